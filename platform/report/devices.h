// Where a report goes: a PDF file or a printer. Both prepare the report (or
// take pages already prepared) and paint them; the preview is viewer.h.
#pragma once

#include "platform/report/prepared.h"
#include "platform/report/report.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPrinter;

namespace zanto::report {

// Writes the pages to `path` as PDF (1200 dpi, fonts embedded) through
// io::GravarAtomico: every write checked and the file fsynced before it is
// renamed into place, so a failure (a full disk among them) leaves no file
// and an older file of that name untouched; a `path` that is a device, a FIFO
// or a folder is refused. Raises zanto::Exception naming the path on failure. Returns the page count (0: the
// report's BeforePrint cancelled it, nothing written).
int PrintToPdf(TReport& report, const std::string& path);
int PrintToPdf(const TPreparedReport& pages, const std::string& path);
// Writes the pages of every report, report after report, as one PDF document
// held in memory. Qt embeds the fonts anew in every document it writes, which
// is most of the cost of a one-page document; here they are embedded once for
// all the reports. Each report's page size is kept. Raises zanto::Exception
// when a report has no page or the document cannot be written.
std::string PrintToPdfBytes(const std::vector<const TPreparedReport*>& reports);

// Prints on `printer`, honouring its page range (fromPage/toPage, 0 = all);
// the paper and orientation follow the report. Returns the pages printed; 0
// when cancelled by BeforePrint or when the range selects none. Raises
// zanto::Exception when the printer cannot start.
int Print(TReport& report, QPrinter& printer);
int Print(const TPreparedReport& pages, QPrinter& printer);

// ReportBuilder's device names: "PDFFile" (to `path`) and "Printer" (the
// default printer). Anything else raises.
int Output(TReport& report, std::string_view device, const std::string& path = {});

} // namespace zanto::report
