// Merging PDF files and cutting documents held in memory into parts (libqpdf).
//
// The output is written to a temporary file beside it and renamed into place
// once complete, so a reader never sees half a file and a failed merge leaves
// whatever stood at the output path untouched. An input may be the output
// itself: the inputs stay open until the new file is in place.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QPDF;
class QPDFObjectHandle;

namespace zanto::io {

// Writes one PDF made of every page of the inputs, input by input, in list
// order. Raises zanto::Exception naming the file that could not be read or
// written; an empty list is an error too (a PDF needs a page).
void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output);

struct PdfPart;

// A PDF document held in memory, read once. Its pages can be cut into
// documents of their own or merged, and whatever the pages share (the
// embedded fonts) is copied, never rebuilt.
class PdfDocument {
public:
    // Raises zanto::Exception when the bytes are not a readable PDF.
    explicit PdfDocument(std::string bytes, std::string description = "documento PDF");
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int PageCount() const;
    // A PDF of pages [first, first + count) with what they use, titled
    // `title` (its other document information as this one's). Raises
    // zanto::Exception for a range outside the document.
    std::string Extract(int first, int count, const std::string& title) const;

private:
    friend void MergePdfParts(const std::vector<PdfPart>& parts, const std::string& output);
    std::string bytes_;
    std::string description_;
    std::unique_ptr<QPDF> pdf_;
    std::vector<QPDFObjectHandle> pages_;
};

// One input of a merge: the file at `file`, or with a `document`, its
// pages [first, first + count).
struct PdfPart {
    std::string file;
    std::shared_ptr<const PdfDocument> document;
    int first = 0;
    int count = 0;
};

// MergePdfFiles over parts. Pages of one document share the copies of
// their fonts in the output, so a run's slips merged from the document
// they were drawn into carry each font once.
void MergePdfParts(const std::vector<PdfPart>& parts, const std::string& output);

} // namespace zanto::io
