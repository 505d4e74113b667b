#include "platform/io/pdf_merge.h"

#include "platform/core/error.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>

#include <fcntl.h>
#include <unistd.h>

namespace zanto::io {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// A new file beside the output, created exclusively with the usual mode
// (0666 less the umask) so the renamed result has ordinary permissions.
struct TempFile {
    std::string path;
    FILE* file = nullptr;

    explicit TempFile(const fs::path& output) {
        fs::path dir = output.parent_path();
        std::random_device rd;
        for (int attempt = 0; attempt < 100; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(rd()));
            fs::path candidate = dir / ("." + output.filename().string() + "." + suffix + ".tmp");
            int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                throw Exception("Não foi possível gravar o arquivo PDF " + Quoted(output.string()) + ": " +
                                std::strerror(errno));
            }
            file = fdopen(fd, "wb");
            if (!file) {
                close(fd);
                unlink(candidate.c_str());
                throw Exception("Não foi possível gravar o arquivo PDF " + Quoted(output.string()) + ": " +
                                std::strerror(errno));
            }
            path = candidate.string();
            return;
        }
        throw Exception("Não foi possível gravar o arquivo PDF " + Quoted(output.string()) +
                        ": nenhum nome temporário livre");
    }
    ~TempFile() {
        if (file) std::fclose(file);
        if (!path.empty()) unlink(path.c_str());
    }
    // Flushes to disk and closes; false when any write failed.
    bool Close() {
        bool ok = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
        return ok;
    }
    void Keep() { path.clear(); }
};

// Writes the document to `output` through a temporary file renamed into
// place. Streams are copied as they are: decoding and compressing the fonts
// again would be most of the work and change nothing in the pages.
void WritePdf(QPDF& pdf, const std::string& output) {
    TempFile temp{fs::path(output)};
    try {
        QPDFWriter writer(pdf, temp.path.c_str(), temp.file, false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
    } catch (const std::exception& e) {
        throw Exception("Não foi possível gravar o arquivo PDF " + Quoted(output) + ": " + e.what());
    }
    if (!temp.Close())
        throw Exception("Não foi possível gravar o arquivo PDF " + Quoted(output) + ": " +
                        std::strerror(errno));
    if (std::rename(temp.path.c_str(), output.c_str()) != 0)
        throw Exception("Não foi possível gravar o arquivo PDF " + Quoted(output) + ": " +
                        std::strerror(errno));
    temp.Keep();
}

// Qt leaves some streams of a document unfiltered (the fonts' ToUnicode maps
// and CID sets, which every page shares). A writer compresses them in each
// file it writes; compressed here once, every part cut out copies them as
// they are. The metadata stays readable as it is.
void CompressUnfiltered(QPDF& pdf) {
    for (QPDFObjectHandle& object : pdf.getAllObjects()) {
        if (!object.isStream()) continue;
        QPDFObjectHandle dict = object.getDict();
        if (dict.hasKey("/Filter") || dict.getKey("/Type").isNameAndEquals("/Metadata")) continue;
        std::string compressed;
        Pl_String out("compressed", nullptr, compressed);
        Pl_Flate flate("deflate", &out, Pl_Flate::a_deflate);
        object.pipeStreamData(&flate, 0, qpdf_dl_none);
        object.replaceStreamData(compressed, QPDFObjectHandle::newName("/FlateDecode"),
                                 QPDFObjectHandle::newNull());
    }
}

} // namespace

PdfDocument::PdfDocument(std::string bytes, std::string description)
    : bytes_(std::move(bytes)), description_(std::move(description)), pdf_(std::make_unique<QPDF>()) {
    try {
        pdf_->setSuppressWarnings(true);
        // qpdf reads from the buffer without copying it: bytes_ lives as long.
        pdf_->processMemoryFile(description_.c_str(), bytes_.data(), bytes_.size());
        pdf_->pushInheritedAttributesToPage();
        CompressUnfiltered(*pdf_);
        pages_ = pdf_->getAllPages();
    } catch (const std::exception& e) {
        throw Exception("Não foi possível ler o " + description_ + ": " + e.what());
    }
}

PdfDocument::~PdfDocument() = default;

int PdfDocument::PageCount() const { return static_cast<int>(pages_.size()); }

std::string PdfDocument::Extract(int first, int count, const std::string& title) const {
    if (first < 0 || count < 1 || first + count > PageCount())
        throw Exception("Páginas " + std::to_string(first + 1) + " a " + std::to_string(first + count) +
                        " fora do " + description_ + " de " + std::to_string(PageCount()) + " páginas.");
    try {
        QPDF part;
        part.emptyPDF();
        QPDFPageDocumentHelper target(part);
        for (int i = first; i < first + count; ++i)
            target.addPage(QPDFPageObjectHelper(pages_[static_cast<std::size_t>(i)]), false);
        QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
        QPDFObjectHandle source = pdf_->getTrailer().getKey("/Info");
        if (source.isDictionary())
            for (const std::string& key : source.getKeys())
                if (source.getKey(key).isString())
                    info.replaceKey(key, QPDFObjectHandle::newString(source.getKey(key).getStringValue()));
        info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
        part.getTrailer().replaceKey("/Info", part.makeIndirectObject(info));
        // Written straight into the string handed back: no second copy.
        std::string bytes;
        Pl_String out("part", nullptr, bytes);
        QPDFWriter writer(part);
        writer.setOutputPipeline(&out);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        return bytes;
    } catch (const std::exception& e) {
        throw Exception("Não foi possível separar as páginas do " + description_ + ": " + e.what());
    }
}

void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output) {
    std::vector<PdfPart> parts;
    parts.reserve(inputs.size());
    for (const std::string& input : inputs)
        parts.push_back(PdfPart{input, nullptr, 0, 0});
    MergePdfParts(parts, output);
}

void MergePdfParts(const std::vector<PdfPart>& parts, const std::string& output) {
    if (parts.empty()) throw Exception("Nenhum arquivo PDF para unir em " + Quoted(output) + ".");

    // Every input stays open until the output is written: pages copied from
    // them read their streams at write time.
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    for (const PdfPart& part : parts) {
        if (part.document) {
            const PdfDocument& doc = *part.document;
            if (part.first < 0 || part.count < 1 || part.first + part.count > doc.PageCount())
                throw Exception("Páginas fora do " + doc.description_ + " ao unir em " + Quoted(output) +
                                ".");
            try {
                for (int i = part.first; i < part.first + part.count; ++i)
                    target.addPage(QPDFPageObjectHelper(doc.pages_[static_cast<std::size_t>(i)]), false);
            } catch (const std::exception& e) {
                throw Exception("Não foi possível ler o " + doc.description_ + ": " + e.what());
            }
            continue;
        }
        try {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(part.file.c_str());
            // Pages may inherit their size and resources from the page tree,
            // which does not travel with a copied page.
            source->pushInheritedAttributesToPage();
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
            sources.push_back(std::move(source));
        } catch (const std::exception& e) {
            throw Exception("Não foi possível ler o arquivo PDF " + Quoted(part.file) + ": " + e.what());
        }
    }
    WritePdf(merged, output);
}

} // namespace zanto::io
