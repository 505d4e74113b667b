// PDF merging on files made in the test: page order, inherited page sizes,
// and a failure that names the file and leaves the output alone; documents
// held in memory cut into parts and merged with what their pages share
// copied once.
#include "platform/io/pdf_merge.h"

#include "platform/core/error.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/io/tests/pdf_fixture.h"

#include <qpdf/Buffer.hh>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace zanto::io {
namespace {

using testing::HasSubstr;
using testing_io::ReadFile;
using testing_io::TempDir;
using testing_pdf::MakePdf;
using testing_pdf::PageWidths;
namespace fs = std::filesystem;

class PdfMergeTest : public testing::Test {
protected:
    // Only the named files: no temporary left behind.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir_;
};

TEST_F(PdfMergeTest, PagesFollowTheListOrder) {
    const std::string a = dir_.File("a.pdf"), b = dir_.File("b.pdf"), out = dir_.File("Merge.pdf");
    MakePdf(a, {101, 102});
    MakePdf(b, {201});
    MergePdfFiles({b, a, b}, out);
    EXPECT_EQ(PageWidths(out), (std::vector<int>{201, 101, 102, 201}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Merge.pdf", "a.pdf", "b.pdf"}));
}

TEST_F(PdfMergeTest, AnotherReaderCountsThePages) {
    const std::string a = dir_.File("a.pdf"), out = dir_.File("out.pdf");
    MakePdf(a, {300, 301, 302});
    MergePdfFiles({a, a}, out);
    FILE* p = popen(("pdfinfo '" + out + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string info;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p))
        info += buf;
    if (pclose(p) != 0 && info.empty()) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +6\n"));
}

TEST_F(PdfMergeTest, InheritedPageSizeTravelsWithThePage) {
    const std::string a = dir_.File("a.pdf"), out = dir_.File("out.pdf");
    MakePdf(a, {400, 400}, /*inheritSize=*/true);
    ASSERT_EQ(PageWidths(a), (std::vector<int>{0, 0})) << "the fixture's pages have no size of their own";
    MergePdfFiles({a}, out);
    EXPECT_EQ(PageWidths(out), (std::vector<int>{400, 400}));
}

TEST_F(PdfMergeTest, AnInputMayBeTheOutput) {
    const std::string a = dir_.File("a.pdf"), b = dir_.File("b.pdf");
    MakePdf(a, {101});
    MakePdf(b, {201});
    MergePdfFiles({a, b}, a);
    EXPECT_EQ(PageWidths(a), (std::vector<int>{101, 201}));
}

TEST_F(PdfMergeTest, UnreadableInputNamesTheFileAndLeavesTheOutputAlone) {
    const std::string a = dir_.File("a.pdf"), out = dir_.File("Merge.pdf");
    MakePdf(a, {101});
    dir_.Write("Merge.pdf", "previous");
    const std::string notPdf = dir_.Write("not a pdf.pdf", "plain text\n");
    struct Row {
        const char* name;
        std::string file;
    } rows[] = {{"missing", dir_.File("missing.pdf")}, {"not a PDF", notPdf}};
    for (const Row& r : rows) {
        try {
            MergePdfFiles({a, r.file}, out);
            ADD_FAILURE() << r.name << ": no error";
        } catch (const Exception& e) {
            EXPECT_THAT(e.what(), HasSubstr("Não foi possível ler o arquivo PDF \"" + r.file + "\""))
                << r.name;
        }
        EXPECT_EQ(ReadFile(out), "previous") << r.name;
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Merge.pdf", "a.pdf", "not a pdf.pdf"}));
}

TEST_F(PdfMergeTest, OutputFolderThatCannotBeWrittenIsAnError) {
    const std::string a = dir_.File("a.pdf");
    MakePdf(a, {101});
    const std::string out = dir_.File("no/such/folder/Merge.pdf");
    try {
        MergePdfFiles({a}, out);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("Não foi possível gravar o arquivo PDF \"" + out + "\""));
    }
}

TEST_F(PdfMergeTest, EmptyListIsAnError) {
    EXPECT_THROW(MergePdfFiles({}, dir_.File("Merge.pdf")), Exception);
    EXPECT_FALSE(fs::exists(dir_.File("Merge.pdf")));
}

// Pages that all use one font dictionary (its /BaseFont /Marca), as the pages
// of one drawn document share their embedded fonts.
std::string SharedFontPdf(const std::vector<int>& widths) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Marca >>"));
    QPDFPageDocumentHelper pages(pdf);
    for (int width : widths) {
        QPDFObjectHandle page =
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + std::to_string(width) +
                                    " 100] /Resources << /Font << >> >> >>");
        page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
        pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    pdf.getTrailer().replaceKey(
        "/Info", pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (lote) /Creator (ZANTO) >>")));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(PdfMergeTest, DocumentInMemoryCutIntoPartsWithWhatTheyShare) {
    const PdfDocument doc(SharedFontPdf({101, 102, 103}));
    EXPECT_EQ(doc.PageCount(), 3);
    struct Row {
        int first, count;
        std::vector<int> widths;
    } rows[] = {{0, 1, {101}}, {1, 2, {102, 103}}, {0, 3, {101, 102, 103}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.first);
        const std::string path = dir_.Write("parte.pdf", doc.Extract(r.first, r.count, "Título ç"));
        EXPECT_EQ(PageWidths(path), r.widths);
        const std::string bytes = ReadFile(path);
        EXPECT_EQ(Count(bytes, "/Marca"), 1u) << "the shared font, once";
        QPDF part;
        part.processFile(path.c_str());
        QPDFObjectHandle info = part.getTrailer().getKey("/Info");
        EXPECT_EQ(info.getKey("/Title").getUTF8Value(), "Título ç");
        EXPECT_EQ(info.getKey("/Creator").getUTF8Value(), "ZANTO")
            << "the rest of the document's information";
    }
    for (auto [first, count] : {std::pair{-1, 1}, {0, 0}, {2, 2}, {3, 1}})
        EXPECT_THROW(doc.Extract(first, count, ""), Exception) << first << "+" << count;
    EXPECT_THROW(PdfDocument("plain text\n"), Exception);
}

// Two pages sharing a font whose ToUnicode map is written unfiltered, each
// page's content unfiltered too, and unfiltered metadata: as a drawn
// document leaves some of its streams.
std::string UnfilteredStreamsPdf() {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle font =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Marca >>"));
    font.replaceKey("/ToUnicode", QPDFObjectHandle::newStream(&pdf, "/CIDInit /ProcSet findresource"));
    QPDFPageDocumentHelper pages(pdf);
    for (const char* text : {"(um) Tj", "(dois) Tj"}) {
        QPDFObjectHandle page =
            QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 100 100] /Resources << /Font << >> >> >>");
        page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
        page.replaceKey("/Contents",
                        QPDFObjectHandle::newStream(&pdf, std::string("BT /F1 9 Tf ") + text + " ET"));
        pages.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, "<x:xmpmeta/>");
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    pdf.getRoot().replaceKey("/Metadata", metadata);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.setCompressStreams(false);
    writer.write();
    std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return std::string(reinterpret_cast<const char*>(out->getBuffer()), out->getSize());
}

std::string Decoded(QPDFObjectHandle stream) {
    std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

TEST_F(PdfMergeTest, UnfilteredStreamsReachThePartsCompressedAndReadBackTheSame) {
    const std::string bytes = UnfilteredStreamsPdf();
    ASSERT_NE(bytes.find("/CIDInit"), std::string::npos) << "the fixture's map is unfiltered";
    const auto doc = std::make_shared<const PdfDocument>(bytes);
    const std::string merged = dir_.File("Merge.pdf");
    MergePdfParts({{{}, doc, 0, 2}}, merged);
    struct Row {
        std::string path;
        std::vector<std::string> contents;
    } rows[] = {{dir_.Write("p1.pdf", doc->Extract(0, 1, "")), {"BT /F1 9 Tf (um) Tj ET"}},
                {dir_.Write("p2.pdf", doc->Extract(1, 1, "")), {"BT /F1 9 Tf (dois) Tj ET"}},
                {merged, {"BT /F1 9 Tf (um) Tj ET", "BT /F1 9 Tf (dois) Tj ET"}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        QPDF part;
        part.processFile(r.path.c_str());
        std::vector<std::string> contents;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(part).getAllPages()) {
            QPDFObjectHandle content = page.getObjectHandle().getKey("/Contents");
            EXPECT_TRUE(content.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
            contents.push_back(Decoded(content));
            QPDFObjectHandle map = page.getObjectHandle()
                                       .getKey("/Resources")
                                       .getKey("/Font")
                                       .getKey("/F1")
                                       .getKey("/ToUnicode");
            EXPECT_TRUE(map.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
            EXPECT_EQ(Decoded(map), "/CIDInit /ProcSet findresource");
        }
        EXPECT_EQ(contents, r.contents);
    }
}

TEST_F(PdfMergeTest, PartsOfDocumentsAndFilesMergeInOrder) {
    const auto doc = std::make_shared<const PdfDocument>(SharedFontPdf({101, 102, 103}));
    const std::string b = dir_.File("b.pdf"), out = dir_.File("Merge.pdf");
    MakePdf(b, {201});
    MergePdfParts({{{}, doc, 2, 1}, {b, nullptr, 0, 0}, {{}, doc, 0, 2}, {{}, doc, 2, 1}}, out);
    EXPECT_EQ(PageWidths(out), (std::vector<int>{103, 201, 101, 102, 103}));
    EXPECT_EQ(Count(ReadFile(out), "/Marca"), 1u) << "pages of one document share one copy of their font";

    // The same pages cut into files first carry a copy each.
    const std::string p1 = dir_.Write("p1.pdf", doc->Extract(0, 1, "")),
                      p2 = dir_.Write("p2.pdf", doc->Extract(1, 1, ""));
    MergePdfFiles({p1, p2}, out);
    EXPECT_EQ(Count(ReadFile(out), "/Marca"), 2u);

    EXPECT_THROW(MergePdfParts({{{}, doc, 1, 3}}, out), Exception) << "pages outside the document";
    EXPECT_EQ(PageWidths(out), (std::vector<int>{101, 102})) << "the failed merge left the output alone";
}

} // namespace
} // namespace zanto::io
