// The printer set-up: the print system's printers and the PDF printer with
// its file name; no page range, no selection (a drawing is one page). The
// page comes preset to the drawing's sheet, its size and its orientation;
// a paper or orientation the user chooses in the printer's properties
// stands. Beside the window layer's common dialogs because only the print
// manager loads the print support.
//
// The test driver answers it as the file dialogs are answered: a queued
// answer stands in for the user and no window opens.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

class QPrinter;

class CPrintDialog {
public:
    // The drawing's sheet, `paperWidth` x `paperHeight` mm (wider than
    // high: landscape).
    CPrintDialog(int paperWidth, int paperHeight);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK with the chosen printer set up, IDCANCEL.
    int DoModal();
    // The printer chosen (once, after IDOK); null otherwise.
    std::unique_ptr<QPrinter> TakePrinter();

private:
    int width_ = 0, height_ = 0;
    std::unique_ptr<QPrinter> printer_;
};

// The next print dialog's answer: a print-system printer by its name, or
// (no name) the PDF printer writing `pdf_file`; nullopt for Cancel.
struct PrintDialogAnswer {
    std::string printer;
    std::string pdf_file;
};
void AnswerNextPrintDialog(std::optional<PrintDialogAnswer> answer);
void ClearPrintDialogAnswers();
// The sheets the print dialogs were opened with ("420x297"), oldest first.
std::vector<std::string> PrintDialogPapers();
