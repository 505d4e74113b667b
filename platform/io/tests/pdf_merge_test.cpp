// PDF merging on files made in the test: page order, inherited page sizes,
// and a failure that names the file and leaves the output alone.
#include "platform/io/pdf_merge.h"

#include "platform/core/error.h"
#include "platform/io/tests/io_test_support.h"
#include "platform/io/tests/pdf_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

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

} // namespace
} // namespace zanto::io
