// The clipboard's image through QClipboard: what the program copies is
// what other programs paste, and the other way round.
#include "qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

// Converts between the program's PixelImage, rows of COLORREF packed top to bottom without
// padding, and Qt's 32-bit QImage, whose rows are reached through scanLine. Both directions go
// pixel by pixel because the two formats order their colour bytes differently.
void QtPutClipboardImage(const PixelImage* image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image == nullptr || image->width <= 0 || image->height <= 0) {
        clipboard->clear();
        return;
    }
    QImage out(image->width, image->height, QImage::Format_RGB32);
    for (int y = 0; y < image->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The size is not checked against the buffer: pixels must hold at least width * height
        // entries.
        const COLORREF* source = image->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image->width);
        for (int x = 0; x < image->width; ++x) {
            // COLORREF keeps red in its lowest byte, QRgb blue: 0x000000FF, pure red, becomes
            // 0xFFFF0000.
            row[x] = qRgb(GetRValue(source[x]), GetGValue(source[x]), GetBValue(source[x]));
        }
    }
    clipboard->setImage(out);
}

bool QtGetClipboardImage(PixelImage* image) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (image == nullptr) {
        // Asking only: no need to decode the image.
        const QMimeData* data = clipboard->mimeData();
        // True does not promise that decoding succeeds.
        return data != nullptr && data->hasImage();
    }
    const QImage held = clipboard->image();
    // On failure the caller's image stays untouched.
    if (held.isNull() || held.width() <= 0 || held.height() <= 0) return false;
    // Transparent pixels show what lies under them on a white page.
    QImage flat(held.size(), QImage::Format_RGB32);
    // A new QImage is uninitialised, so the fill must precede the drawing.
    flat.fill(Qt::white);
    {
        // The scope ends the painter before the pixels are read.
        QPainter painter(&flat);
        painter.drawImage(0, 0, held);
    }
    image->width = flat.width();
    image->height = flat.height();
    image->pixels.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        COLORREF* out = image->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image->width);
        for (int x = 0; x < image->width; ++x) {
            out[x] = RGB(static_cast<uint8_t>(qRed(row[x])), static_cast<uint8_t>(qGreen(row[x])),
                         static_cast<uint8_t>(qBlue(row[x])));
        }
    }
    return true;
}
