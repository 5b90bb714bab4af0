#include "platform/print_dialog.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <deque>

#include "platform/dialog.h"

namespace {

struct Driver {
    std::deque<std::optional<PrintDialogAnswer>> answers;
    std::vector<std::string> papers;
};

Driver& D() {
    static Driver driver;
    return driver;
}

void Preset(QPrinter* printer, const std::string& paper) {
    QPageSize::PageSizeId size = QPageSize::A4;
    if (paper == "A0") size = QPageSize::A0;
    else if (paper == "A1") size = QPageSize::A1;
    else if (paper == "A2") size = QPageSize::A2;
    else if (paper == "A3") size = QPageSize::A3;
    else if (paper != "A4") return;
    printer->setPageSize(QPageSize(size));
    printer->setPageOrientation(QPageLayout::Landscape);
}

}  // namespace

CPrintDialog::CPrintDialog(const std::string& paper) : paper_(paper) {}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal() {
    D().papers.push_back(paper_);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    Preset(printer.get(), paper_);
    if (!D().answers.empty()) {
        const std::optional<PrintDialogAnswer> answer = D().answers.front();
        D().answers.pop_front();
        if (!answer) return IDCANCEL;
        if (answer->printer.empty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(answer->pdf_file));
        } else {
            // A printer brings its own default paper: the drawing's comes after.
            printer->setPrinterName(QString::fromStdString(answer->printer));
            Preset(printer.get(), paper_);
        }
        printer_ = std::move(printer);
        return IDOK;
    }
    QPrintDialog dialog(printer.get());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    // Taking a print-system printer, the dialog gives the page that
    // printer's own paper (it does so again as it closes): the drawing's
    // comes after, unless the user chose another paper in its properties.
    if (printer->outputFormat() == QPrinter::NativeFormat &&
        printer->pageLayout().pageSize().isEquivalentTo(QPrinterInfo(*printer).defaultPageSize())) {
        Preset(printer.get(), paper_);
    }
    printer_ = std::move(printer);
    return IDOK;
}

std::unique_ptr<QPrinter> CPrintDialog::TakePrinter() { return std::move(printer_); }

void AnswerNextPrintDialog(std::optional<PrintDialogAnswer> answer) { D().answers.push_back(std::move(answer)); }

void ClearPrintDialogAnswers() {
    D().answers.clear();
    D().papers.clear();
}

std::vector<std::string> PrintDialogPapers() { return D().papers; }
