/*
 * Draws a job's page through a QPrinter and sees the finished document to its destination. The
 * constructor decides the route: a printer of the print system is redirected into a temporary
 * file, while any other output goes straight to the file the printer already names. Drawing then
 * runs from the CDC through the surface into the printer. Deliver ends the document and passes a
 * held file to `lp`; Abort marks the target so that nothing is submitted afterwards. The
 * destructor calls Deliver too, so a target released without either call still submits what was
 * drawn.
 */
#include "qt_printer_target.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <atomic>
#include <vector>

#include "platform/dialog.h"
#include "platform/print_dialog.h"
#include "platform/printer_surface.h"

extern char** environ;

namespace {

// Hands `file` to the print system's `queue` as one job titled `title`,
// with the options the dialog chose; true when `lp` took it.
bool SubmitJob(const std::string& queue, const std::string& file, const QPrinter& printer) {
    // The arguments go to `lp` as separate strings with no shell between, so blanks or quotes in a
    // title or path need no escaping.
    std::vector<std::string> args = {"lp", "-s", "-d", queue, "-t", printer.docName().toStdString()};
    const QString media = printer.pageLayout().pageSize().key();
    if (!media.isEmpty()) args.insert(args.end(), {"-o", "media=" + media.toStdString()});
    // One copy is what `lp` makes unasked. Three collated copies add "-n 3 -o collate=true".
    if (printer.copyCount() > 1) {
        args.insert(args.end(), {"-n", std::to_string(printer.copyCount())});
        if (printer.collateCopies()) args.insert(args.end(), {"-o", "collate=true"});
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: args.insert(args.end(), {"-o", "sides=one-sided"}); break;
    case QPrinter::DuplexLongSide: args.insert(args.end(), {"-o", "sides=two-sided-long-edge"}); break;
    case QPrinter::DuplexShortSide: args.insert(args.end(), {"-o", "sides=two-sided-short-edge"}); break;
    // No option is given, so the queue's own default decides.
    case QPrinter::DuplexAuto: break;
    }
    args.push_back(file);
    std::vector<char*> argv;
    // argv points into the strings of `args`, so `args` must not change from here until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Blocks until `lp` has exited; a wait broken by a signal is taken up again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    // An `lp` killed by a signal counts as a refusal, like a non-zero exit status.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

CQtPrinterTarget::CQtPrinterTarget(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)) {
    // For a PDF or a print to a file the test fails, and queue_ and held_ stay empty, which
    // Deliver reads as nothing to submit.
    if (printer_->outputFormat() == QPrinter::NativeFormat && printer_->outputFileName().isEmpty() &&
        !printer_->printerName().isEmpty()) {
        // The printer's own form to a file: a name without ".pdf" keeps the
        // format (and the printer's page) as it is.
        static std::atomic<int> serial{0};
        // A name can carry an instance after a slash: "office/draft" gives the queue "office".
        queue_ = printer_->printerName().section('/', 0, 0).toStdString();
        // The process id keeps processes apart and the serial keeps apart the targets of one
        // process.
        held_ = QDir::tempPath().toStdString() + "/korvo-print-" + std::to_string(getpid()) + "-" +
                std::to_string(++serial) + ".job";
        printer_->setOutputFileName(QString::fromStdString(held_));
    }
    // The surface draws on the printer and the CDC on the surface. The members are declared in
    // that order, so they are destroyed in reverse and none outlives what it uses.
    surface_ = std::make_unique<CPrinterSurface>(printer_.get());
    dc_ = std::make_unique<CDC>(surface_.get());
}

CQtPrinterTarget::~CQtPrinterTarget() { Deliver(); }

bool CQtPrinterTarget::Deliver() {
    // Asked before End, while an open document still shows as active; the file test covers one
    // already ended. A target never drawn on has neither and submits nothing.
    const bool written = surface_->Active() || QFile::exists(QString::fromStdString(held_));
    surface_->End();
    if (held_.empty()) return !aborted_;
    const bool submitted = written && !aborted_ && SubmitJob(queue_, held_, *printer_);
    QFile::remove(QString::fromStdString(held_));
    // Clearing the name makes a second call, such as the destructor's, skip the submission.
    held_.clear();
    return submitted;
}

std::unique_ptr<CQtPrinterTarget> CQtPrinterTarget::Pdf(const std::string& path, int paperWidth, int paperHeight,
                                                        int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setResolution(dpi);
    const bool landscape = paperWidth > paperHeight;
    // The page size is given upright and turned by the orientation: a 420 x 297 sheet becomes 297
    // x 420 with Landscape. A square sheet counts as portrait.
    const QSizeF upright(landscape ? paperHeight : paperWidth, landscape ? paperWidth : paperHeight);
    printer->setPageSize(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setFullPage(true);
    return std::make_unique<CQtPrinterTarget>(std::move(printer));
}

CDC& CQtPrinterTarget::Dc() { return *dc_; }

bool CQtPrinterTarget::Abort() {
    aborted_ = true;
    // When the printer aborts by itself, a held file is left to the destructor's Deliver, which
    // removes it unsubmitted because aborted_ is set.
    if (printer_->abort()) return true;
    // The document is ended into its file, which is then removed: a PDF
    // file begun, or the print system's job before it was handed over.
    const QString file = printer_->outputFileName();
    // Ended first, so that nothing is written to the file after its removal.
    surface_->End();
    if (!file.isEmpty()) QFile::remove(file);
    return true;
}


// A cancelled dialog and a dialog without a printer both give a null target.
PrinterSetupDialog SystemPrinterSetup() {
    return [](int paperWidth, int paperHeight) -> std::unique_ptr<CPrinterTarget> {
        CPrintDialog dialog(paperWidth, paperHeight);
        if (dialog.DoModal() != IDOK) return nullptr;
        std::unique_ptr<QPrinter> printer = dialog.TakePrinter();
        if (printer == nullptr) return nullptr;
        return std::make_unique<CQtPrinterTarget>(std::move(printer));
    };
}
