// What a screenshot shows of text and drawing in a rectangle: the rows of
// text lines, and how many pixels stand out from the commonest colour.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdlib>
#include <map>
#include <vector>

namespace screen_rows {

// Whether `p` stands out from `background` (more than 200 steps summed over
// the channels).
inline bool StandsOut(QRgb p, QRgb background) {
    return std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
               std::abs(qBlue(p) - qBlue(background)) >
           200;
}

// The commonest colour of `area` of `shot`.
inline QRgb Background(const QImage& shot, const QRect& area) {
    std::map<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) ++count[shot.pixel(x, y)];
    }
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, n] : count) {
        if (n > most) most = n, background = colour;
    }
    return background;
}

// Lines of text in rows of `area` of `shot` (a pixel line is inked when at
// least three pixels stand out from its commonest colour; gaps of up to two
// lines join a row).
inline int TextRows(const QImage& shot, const QRect& area) {
    std::vector<bool> inked;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb background = Background(shot, QRect(area.left(), y, area.width(), 1));
        int standing = 0;
        for (int x = area.left(); x <= area.right(); ++x) standing += StandsOut(shot.pixel(x, y), background) ? 1 : 0;
        inked.push_back(standing >= 3);
    }
    int rows = 0;
    for (size_t y = 0; y < inked.size();) {
        if (!inked[y]) {
            ++y;
            continue;
        }
        ++rows;
        size_t gap = 0;
        while (y < inked.size() && gap <= 2) {
            gap = inked[y] ? 0 : gap + 1;
            ++y;
        }
    }
    return rows;
}

// The pixels of `image` that stand out from its commonest colour.
inline int InkedPixels(const QImage& image) {
    if (image.isNull()) return 0;
    const QRgb background = Background(image, image.rect());
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += StandsOut(image.pixel(x, y), background) ? 1 : 0;
    }
    return inked;
}

}  // namespace screen_rows
