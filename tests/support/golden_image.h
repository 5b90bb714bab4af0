// Pixel-for-pixel comparison of a painted image with its golden PNG.
// With KORVO_UPDATE_GOLDENS in the environment the image is written as the
// new golden first (each golden folder's README says when that is right).
#pragma once

#include <QImage>
#include <QString>
#include <cstdlib>
#include <gtest/gtest.h>

namespace korvo_testing {

// Pixels that differ between two images of one size, compared as RGB32.
inline int DifferingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) differing += x.pixel(col, row) != y.pixel(col, row) ? 1 : 0;
    }
    return differing;
}

inline ::testing::AssertionResult MatchesGoldenImage(const QImage& image, const QString& golden) {
    if (std::getenv("KORVO_UPDATE_GOLDENS") != nullptr && !image.save(golden)) {
        return ::testing::AssertionFailure() << "cannot write " << golden.toStdString();
    }
    const QImage want(golden);
    if (want.isNull()) return ::testing::AssertionFailure() << "no golden image " << golden.toStdString();
    if (want.size() != image.size()) {
        return ::testing::AssertionFailure() << "size " << image.width() << "x" << image.height() << ", golden "
                                             << want.width() << "x" << want.height();
    }
    const int differing = DifferingPixels(image, want);
    if (differing != 0) return ::testing::AssertionFailure() << differing << " pixels differ from " << golden.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace korvo_testing
