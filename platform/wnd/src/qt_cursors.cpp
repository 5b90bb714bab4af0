#include "qt_cursors.h"

#include <QPixmap>

#include <map>

namespace qtwnd {

QImage ResourceImage(const ResImage& image) {
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return QImage();
    // Copied: the image would otherwise only borrow the pixels.
    return QImage(reinterpret_cast<const uchar*>(image.pixels), image.width, image.height, image.width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

QCursor ResourceCursor(UINT id) {
    // Made once per picture: a move over a window sets its cursor again.
    static std::map<const ResImage*, QCursor> made;
    const ResImage* image = FindCursorResource(id);
    if (image == nullptr) return QCursor(Qt::CrossCursor);
    auto found = made.find(image);
    if (found != made.end()) return found->second;
    const QImage picture = ResourceImage(*image);
    if (picture.isNull()) return QCursor(Qt::CrossCursor);
    QCursor cursor(QPixmap::fromImage(picture), image->hotX, image->hotY);
    made.emplace(image, cursor);
    return cursor;
}

}  // namespace qtwnd
