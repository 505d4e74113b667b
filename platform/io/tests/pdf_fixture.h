// Small PDFs made with qpdf for tests: one blank page per entry, each page as
// wide as its entry says so that the order of merged pages can be read back.
#pragma once

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>
#include <vector>

namespace zanto::testing_pdf {

// With `inheritSize` the pages carry no MediaBox of their own: they inherit
// it (the width of the first entry) from the page tree.
inline void MakePdf(const std::string& path, const std::vector<int>& widths, bool inheritSize = false) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int width : widths) {
        std::string dict = "<< /Type /Page /Resources << >>";
        if (!inheritSize) dict += " /MediaBox [0 0 " + std::to_string(width) + " 100]";
        dict += " >>";
        pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(QPDFObjectHandle::parse(dict))), false);
    }
    if (inheritSize && !widths.empty())
        pdf.getRoot().getKey("/Pages").replaceKey(
            "/MediaBox", QPDFObjectHandle::parse("[0 0 " + std::to_string(widths.front()) + " 100]"));
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
}

// The width of each page, in order; a page without a size of its own reads 0.
inline std::vector<int> PageWidths(const std::string& path) {
    QPDF pdf;
    pdf.processFile(path.c_str());
    std::vector<int> widths;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        QPDFObjectHandle box = page.getObjectHandle().getKey("/MediaBox");
        widths.push_back(box.isArray() ? box.getArrayItem(2).getIntValueAsInt() : 0);
    }
    return widths;
}

} // namespace zanto::testing_pdf
