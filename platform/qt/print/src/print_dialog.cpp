#include "platform/print_dialog.h"

#include <QAbstractButton>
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

// The page of a sheet of `width` x `height` mm: its standard size where it
// has one (A4 stays "A4" for the print system), else a size of its own, and
// the orientation the sheet stands in.
QPageLayout SheetLayout(int width, int height) {
    const bool landscape = width > height;
    const QSizeF upright(landscape ? height : width, landscape ? width : height);
    const QPageSize size(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

void Preset(QPrinter* printer, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const QPageLayout layout = SheetLayout(width, height);
    printer->setPageSize(layout.pageSize());
    printer->setPageOrientation(layout.orientation());
}

// Qt's print dialog without what a drawing of one page has no use for:
// its print range (all, pages from-to, the current page, the selection).
class SheetPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        // The dialog shows and hides its own parts as it is shown.
        if (QWidget* range = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) range->hide();
    }
};

}  // namespace

CPrintDialog::CPrintDialog(int paperWidth, int paperHeight) : width_(paperWidth), height_(paperHeight) {}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal() {
    D().papers.push_back(std::to_string(width_) + "x" + std::to_string(height_));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setFullPage(true);
    Preset(printer.get(), width_, height_);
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
            Preset(printer.get(), width_, height_);
        }
        printer_ = std::move(printer);
        return IDOK;
    }
    SheetPrintDialog dialog(printer.get());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    // Taking a print-system printer, the dialog gives the page that
    // printer's own paper (it does so again as it closes): the drawing's
    // comes after, unless the user opened the printer's properties, where
    // the paper and its orientation are chosen; what was chosen there stands.
    bool chosen = false;
    if (auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"))) {
        QObject::connect(properties, &QAbstractButton::clicked, &dialog, [&chosen] { chosen = true; });
    }
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    if (!chosen && printer->outputFormat() == QPrinter::NativeFormat) Preset(printer.get(), width_, height_);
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
