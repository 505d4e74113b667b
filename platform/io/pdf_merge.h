// Merging PDF files (libqpdf).
//
// The output is written to a temporary file beside it and renamed into place
// once complete, so a reader never sees half a file and a failed merge leaves
// whatever stood at the output path untouched. An input may be the output
// itself: the inputs stay open until the new file is in place.
#pragma once

#include <string>
#include <vector>

namespace zanto::io {

// Writes one PDF made of every page of the inputs, input by input, in list
// order. Raises zanto::Exception naming the file that could not be read or
// written; an empty list is an error too (a PDF needs a page).
void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output);

} // namespace zanto::io
