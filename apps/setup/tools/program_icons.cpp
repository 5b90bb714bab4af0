// Writes the program icon (icon 128 of the installer's resources) as the
// PNGs the package carries for the desktop's hicolor theme:
// <folder>/korvo-<n>.png for each of the theme's sizes. The package target
// runs it, so the desktop's icon is always the program's own.
//
// The icon is drawn on a small grid: it is first enlarged by whole pixels
// to at least the size asked, so its edges stay sharp, then brought down
// smoothly to that size.
#include <QImage>

#include <cstdio>
#include <string>

#include "setup/registration.h"
#include "setup_resources.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: setup_program_icons <folder>\n");
        return 2;
    }
    RegisterSetupResources();
    const ResImage* icon = FindIconResource(setup_ids::kIcon);
    if (icon == nullptr || icon->width <= 0 || icon->height <= 0) {
        std::fprintf(stderr, "icon %u is not among the installer's resources\n", setup_ids::kIcon);
        return 1;
    }
    const QImage drawn(reinterpret_cast<const uchar*>(icon->pixels), icon->width, icon->height,
                       static_cast<qsizetype>(icon->width) * 4, QImage::Format_ARGB32);
    for (int size : setup::kIconSizes) {
        const int side = std::max(icon->width, icon->height);
        const int times = (size + side - 1) / side;
        const QImage enlarged = drawn.scaled(icon->width * times, icon->height * times, Qt::IgnoreAspectRatio,
                                             Qt::FastTransformation);
        const QImage sized = enlarged.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const std::string path = std::string(argv[1]) + "/korvo-" + std::to_string(size) + ".png";
        if (!sized.save(QString::fromStdString(path), "PNG")) {
            std::fprintf(stderr, "%s was not written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
