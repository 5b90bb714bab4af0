#include "qt_printer_target.h"

#include <QFile>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>

#include "platform/dialog.h"
#include "platform/print_dialog.h"
#include "platform/printer_surface.h"

CQtPrinterTarget::CQtPrinterTarget(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer)),
      surface_(std::make_unique<CPrinterSurface>(printer_.get())),
      dc_(std::make_unique<CDC>(surface_.get())) {}

CQtPrinterTarget::~CQtPrinterTarget() { surface_->End(); }

std::unique_ptr<CQtPrinterTarget> CQtPrinterTarget::Pdf(const std::string& path, const std::string& paper, int dpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setResolution(dpi);
    QPageSize::PageSizeId size = QPageSize::A4;
    if (paper == "A0") size = QPageSize::A0;
    if (paper == "A1") size = QPageSize::A1;
    if (paper == "A2") size = QPageSize::A2;
    if (paper == "A3") size = QPageSize::A3;
    printer->setPageSize(QPageSize(size));
    printer->setPageOrientation(QPageLayout::Landscape);
    printer->setFullPage(true);
    return std::make_unique<CQtPrinterTarget>(std::move(printer));
}

CDC& CQtPrinterTarget::Dc() { return *dc_; }

bool CQtPrinterTarget::Abort() {
    if (printer_->abort()) return true;
    const QString file = printer_->outputFileName();
    if (file.isEmpty()) {
        // A print system's job is handed over when the document ends; with
        // no printer named the spooled copy is dropped instead.
        printer_->printEngine()->setProperty(QPrintEngine::PPK_PrinterName, QString());
    }
    surface_->End();
    if (!file.isEmpty()) QFile::remove(file);
    return true;
}


PrinterSetupDialog SystemPrinterSetup(const std::string& paper) {
    return [paper]() -> std::unique_ptr<CPrinterTarget> {
        CPrintDialog dialog(paper);
        if (dialog.DoModal() != IDOK) return nullptr;
        std::unique_ptr<QPrinter> printer = dialog.TakePrinter();
        if (printer == nullptr) return nullptr;
        return std::make_unique<CQtPrinterTarget>(std::move(printer));
    };
}
