// Comparison of a painted image with its golden PNG. With
// KORVO_UPDATE_GOLDENS in the environment the image is written as the new
// golden first (each golden folder's README says when that is right). On a
// mismatch the painted image and a map of the differing pixels are left as
// <name>.out.png and <name>.diff.png in the build's test folder
// (KORVO_TEST_TMP/golden-mismatch, under the golden's own folder path), and
// the failure names both.
#pragma once

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <cstdlib>
#include <functional>
#include <string>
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

// The golden's folder path repeated under the build's test folder, so that
// goldens of one name in two folders keep apart.
inline QString MismatchStem(const QString& golden) {
    const char* tmp = std::getenv("KORVO_TEST_TMP");
    const QFileInfo info(golden);
    const QString folder = QString::fromLocal8Bit(tmp != nullptr ? tmp : "/tmp") +
                           QStringLiteral("/golden-mismatch/") + info.absolutePath();
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + info.completeBaseName();
}

// Writes what was painted and where it differs from the golden (differing
// pixels red, the golden's own pixels faded to grey elsewhere, the part
// only one of the two covers blue), and says where they lie.
inline std::string KeepMismatch(const QImage& got, const QImage& want, const QString& golden) {
    const QString stem = MismatchStem(golden);
    const QString out = stem + QStringLiteral(".out.png");
    const QString diff = stem + QStringLiteral(".diff.png");
    const QImage g = got.convertToFormat(QImage::Format_RGB32);
    const QImage w = want.convertToFormat(QImage::Format_RGB32);
    QImage map(qMax(g.width(), w.width()), qMax(g.height(), w.height()), QImage::Format_RGB32);
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            const bool inG = x < g.width() && y < g.height();
            const bool inW = x < w.width() && y < w.height();
            if (!inG || !inW) {
                map.setPixel(x, y, qRgb(0, 0, 255));
            } else if (g.pixel(x, y) != w.pixel(x, y)) {
                map.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                const int grey = 192 + qGray(w.pixel(x, y)) / 4;
                map.setPixel(x, y, qRgb(grey, grey, grey));
            }
        }
    }
    const bool saved = g.save(out) && map.save(diff);
    if (!saved) return "; cannot write " + out.toStdString() + " or " + diff.toStdString();
    return "; painted: " + out.toStdString() + ", differences: " + diff.toStdString();
}

// How two images of one size are judged: "" when they match, else where not.
using GoldenCompare = std::function<std::string(const QImage& got, const QImage& want)>;

// The image against its golden under the given judgement, both as RGB32.
inline ::testing::AssertionResult MatchesGolden(const QImage& image, const QString& golden,
                                                const GoldenCompare& compare) {
    if (std::getenv("KORVO_UPDATE_GOLDENS") != nullptr) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        if (!image.save(golden)) return ::testing::AssertionFailure() << "cannot write " << golden.toStdString();
    }
    const QImage want = QImage(golden).convertToFormat(QImage::Format_RGB32);
    if (want.isNull()) return ::testing::AssertionFailure() << "no golden image " << golden.toStdString();
    const QImage got = image.convertToFormat(QImage::Format_RGB32);
    std::string wrong;
    if (want.size() != got.size()) {
        wrong = "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + ", golden " +
                std::to_string(want.width()) + "x" + std::to_string(want.height());
    } else {
        wrong = compare(got, want);
    }
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " (" << golden.toStdString() << ")"
                                         << KeepMismatch(got, want, golden);
}

// Pixel for pixel.
inline ::testing::AssertionResult MatchesGoldenImage(const QImage& image, const QString& golden) {
    return MatchesGolden(image, golden, [](const QImage& got, const QImage& want) -> std::string {
        const int differing = DifferingPixels(got, want);
        return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ";
    });
}

}  // namespace korvo_testing
