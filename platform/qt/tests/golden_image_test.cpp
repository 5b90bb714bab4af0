// The golden-image comparison every painting test uses: an equal image
// passes and leaves nothing behind; a mismatch fails with the painted image
// and a map of its differences written where the failure says.
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "golden_image.h"

namespace {

// Each call makes a new folder, under KORVO_TEST_TMP when that is set and the system's temporary
// folder otherwise, so images of an earlier run cannot satisfy the existence checks.
std::string NewFolder() {
    const char* base = std::getenv("KORVO_TEST_TMP");
    std::filesystem::path root = base != nullptr ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(root);
    std::string pattern = (root / "golden-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so afterwards `pattern` holds the name of the folder
    // made.
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

bool Names(const ::testing::AssertionResult& r, const QString& path) {
    return std::string(r.message()).find(path.toStdString()) != std::string::npos;
}

TEST(GoldenImage, AMismatchLeavesThePaintedImageAndItsDifferencesWhereTheFailureSays) {
    if (std::getenv("KORVO_UPDATE_GOLDENS") != nullptr) GTEST_SKIP() << "the goldens are being written anew";
    const QString golden = QString::fromStdString(NewFolder()) + QStringLiteral("/tile.png");
    QImage want(8, 6, QImage::Format_RGB32);
    want.fill(qRgb(255, 255, 255));
    ASSERT_TRUE(want.save(golden));
    const QString stem = korvo_testing::MismatchStem(golden);
    const QString out = stem + QStringLiteral(".out.png");
    const QString diff = stem + QStringLiteral(".diff.png");

    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(want, golden));
    // This has to come before the first mismatch, which writes to this very path.
    EXPECT_FALSE(QFileInfo::exists(out)) << "a match writes nothing";

    QImage painted = want;
    painted.setPixel(3, 2, qRgb(0, 0, 0));
    const ::testing::AssertionResult one = korvo_testing::MatchesGoldenImage(painted, golden);
    ASSERT_FALSE(one);
    EXPECT_NE(std::string(one.message()).find("1 pixels differ"), std::string::npos) << one.message();
    EXPECT_TRUE(Names(one, out) && Names(one, diff)) << one.message();
    // QImage equality also compares formats, and a PNG may load in another one than it was saved
    // from, hence the conversion.
    EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), painted);
    const QImage map = QImage(diff).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(map.size(), want.size());
    // Red marks a pixel that differs; (0, 0) is white in both images and must not be red.
    EXPECT_EQ(map.pixel(3, 2), qRgb(255, 0, 0));
    EXPECT_NE(map.pixel(0, 0), qRgb(255, 0, 0));

    // Another size: said so, and the part only one image covers is marked.
    QImage wider(10, 6, QImage::Format_RGB32);
    // White like the golden, so columns 0 to 7 agree and only columns 8 and 9 have no counterpart.
    wider.fill(qRgb(255, 255, 255));
    const ::testing::AssertionResult size = korvo_testing::MatchesGoldenImage(wider, golden);
    ASSERT_FALSE(size);
    EXPECT_NE(std::string(size.message()).find("size 10x6, golden 8x6"), std::string::npos) << size.message();
    EXPECT_TRUE(Names(size, diff)) << size.message();
    // The golden is the same, so the map is too: its width of 10 shows that the 8-pixel one was
    // replaced.
    const QImage wide_map = QImage(diff).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(wide_map.width(), 10);
    // Blue marks what one image lacks: x = 9 is past the golden's last column, 7.
    EXPECT_EQ(wide_map.pixel(9, 0), qRgb(0, 0, 255));
    EXPECT_NE(wide_map.pixel(0, 0), qRgb(0, 0, 255));
}

}  // namespace
