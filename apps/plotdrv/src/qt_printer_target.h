// A printer of the print system, or a PDF file, as the target of a job's
// printer side: a QPrinter page drawn through the printer surface.
//
// A print-system printer's document is first written to a file of this
// process (in the printer's own form, its page and margins as the dialog
// chose them) and handed to the print system with `lp` only once the whole
// document is (Deliver, or the target let go after it); a job given up
// (Abort) removes the file, so no part of it reaches the print system.
#pragma once

#include <memory>
#include <string>

#include "win_driver.h"

class QPrinter;
class CPrinterSurface;

class CQtPrinterTarget : public CPrinterTarget {
public:
    // Takes `printer` (set up by the print dialog, or for a PDF file).
    explicit CQtPrinterTarget(std::unique_ptr<QPrinter> printer);
    ~CQtPrinterTarget() override;

    // A PDF file of one sheet of `paperWidth` x `paperHeight` mm, upright
    // or landscape as the sheet stands, at `dpi`.
    static std::unique_ptr<CQtPrinterTarget> Pdf(const std::string& path, int paperWidth, int paperHeight, int dpi);

    CDC& Dc() override;
    bool Abort() override;
    // The document ended into its file; for a print-system printer, handed
    // to `lp`, false when it refused the job.
    bool Deliver() override;

private:
    std::unique_ptr<QPrinter> printer_;
    std::string queue_;  // the print system's printer; empty for a file
    std::string held_;   // the document written for it
    bool aborted_ = false;
    std::unique_ptr<CPrinterSurface> surface_;
    std::unique_ptr<CDC> dc_;
};

// The set-up a job asks with: the print dialog, its page preset to the
// drawing's sheet.
PrinterSetupDialog SystemPrinterSetup();
