#include "qt_cursors.h"

#include <QImage>
#include <QPixmap>

#include <map>

#include "platform/resource.h"

namespace qtwnd {

QCursor ResourceCursor(UINT id) {
    const ResImage* image = FindCursorResource(id);
    if (image == nullptr || image->pixels == nullptr || image->width <= 0 || image->height <= 0) {
        return QCursor(Qt::CrossCursor);
    }
    // Made once per picture: a move over a window sets its cursor again.
    static std::map<const ResImage*, QCursor> made;
    auto found = made.find(image);
    if (found != made.end()) return found->second;
    // The resource's pixels are 0xAARRGGBB words, Qt's ARGB32; copied, since
    // the image would otherwise only borrow them.
    const QImage picture = QImage(reinterpret_cast<const uchar*>(image->pixels), image->width, image->height,
                                  image->width * 4, QImage::Format_ARGB32)
                               .copy();
    QCursor cursor(QPixmap::fromImage(picture), image->hotX, image->hotY);
    made.emplace(image, cursor);
    return cursor;
}

}  // namespace qtwnd
