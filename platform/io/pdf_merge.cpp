#include "platform/io/pdf_merge.h"

#include "platform/core/error.h"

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

} // namespace

void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output) {
    if (inputs.empty()) throw Exception("Nenhum arquivo PDF para unir em " + Quoted(output) + ".");

    // Every input stays open until the output is written: pages copied from
    // them read their streams at write time.
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    for (const std::string& input : inputs) {
        try {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(input.c_str());
            // Pages may inherit their size and resources from the page tree,
            // which does not travel with a copied page.
            source->pushInheritedAttributesToPage();
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
            sources.push_back(std::move(source));
        } catch (const std::exception& e) {
            throw Exception("Não foi possível ler o arquivo PDF " + Quoted(input) + ": " + e.what());
        }
    }

    TempFile temp{fs::path(output)};
    try {
        QPDFWriter writer(merged, temp.path.c_str(), temp.file, false);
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

} // namespace zanto::io
