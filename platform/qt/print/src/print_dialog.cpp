#include "platform/print_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QTabWidget>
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

// Qt's print dialog, and the printer's properties it opens, without what a
// drawing of one page has no use for: the print range (all, pages from-to,
// the current page, the selection) and several pages on one sheet (which
// would print the drawing below its scale); and in Japanese where Qt's
// translations leave texts in English.
void FitForOneSheet(QWidget* window) {
    for (const char* name : {"gbPrintRange", "pagesPerSheetButtonGroup"}) {
        if (QWidget* part = window->findChild<QWidget*>(QLatin1String(name))) part->hide();
    }
    struct Text {
        const char* name;
        QString text;
    };
    const Text texts[] = {
        {"duplex", QStringLiteral("両面印刷")},       {"noDuplex", QStringLiteral("しない")},
        {"duplexLong", QStringLiteral("長辺とじ")},   {"duplexShort", QStringLiteral("短辺とじ")},
        {"colorMode", QStringLiteral("カラーモード")}, {"color", QStringLiteral("カラー")},
        {"grayscale", QStringLiteral("グレースケール")},
    };
    for (const Text& t : texts) {
        QObject* part = window->findChild<QObject*>(QLatin1String(t.name));
        if (auto* box = qobject_cast<QGroupBox*>(part)) box->setTitle(t.text);
        if (auto* button = qobject_cast<QAbstractButton*>(part)) button->setText(t.text);
    }
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == QLatin1String("Advanced")) tabs->setTabText(i, QStringLiteral("詳細設定"));
        }
    }
}

// While the dialog runs: each of its windows as it shows (the dialog
// shows and hides its own parts as it is shown, and makes the properties
// window anew for each printer chosen).
class OneSheetFilter : public QObject {
public:
    explicit OneSheetFilter(QWidget* dialog) : dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        QWidget* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        for (QObject* up = widget; up != nullptr; up = up->parent()) {
            if (up == dialog_) {
                FitForOneSheet(widget);
                break;
            }
        }
        return false;
    }

private:
    QWidget* dialog_;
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
    QPrintDialog dialog(printer.get());
    OneSheetFilter filter(&dialog);
    qApp->installEventFilter(&filter);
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
    const int answer = dialog.exec();
    qApp->removeEventFilter(&filter);
    if (answer != QDialog::Accepted) return IDCANCEL;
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
