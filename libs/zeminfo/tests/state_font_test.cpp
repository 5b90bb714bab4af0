// The font description of a text figure from a font record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sjis.h"
#include "zeminfo/font_style.h"

namespace {

// Checks how SetFontStyle turns a font record, or a null pointer, into a LOGFONTA. Both tests hand
// it a description filled with 0x5A bytes, so a checked field that the call failed to write would
// read 0x5A instead of passing as a zero. One test covers the missing face, where fixed values
// replace the record's style; the other a record with a face, whose style is carried over.
LOGFONTA Filled() {
    LOGFONTA lf;
    std::memset(&lf, 0x5A, sizeof(lf));
    return lf;
}

TEST(SetFontStyleTest, ARecordWithoutFaceGivesTheSystemGothic) {
    FONT_REC font{};
    font.weight = 900;  // not taken without a face
    font.italic = 1;
    const FONT_REC* records[] = {&font, nullptr};
    for (const FONT_REC* record : records) {
        LOGFONTA lf = Filled();
        // The angle comes in radians and leaves in tenths of a degree: pi/2 is 90 degrees, hence
        // 900.
        EXPECT_EQ(SetFontStyle(4.4, -12.5, 1.5707963267949, record, &lf), 1);
        EXPECT_EQ(lf.lfHeight, -13);  // halves away from zero
        EXPECT_EQ(lf.lfWidth, 4);
        EXPECT_EQ(lf.lfEscapement, 900);
        EXPECT_EQ(lf.lfOrientation, 0);
        EXPECT_EQ(lf.lfWeight, 100);
        EXPECT_EQ(lf.lfItalic, 0);
        EXPECT_EQ(lf.lfUnderline, 0);
        EXPECT_EQ(lf.lfCharSet, 128);
        EXPECT_EQ(lf.lfOutPrecision, 7);
        EXPECT_EQ(lf.lfQuality, 0);
        EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
        std::string face;
        ASSERT_TRUE(SjisToUtf8(lf.lfFaceName, &face));
        EXPECT_EQ(face, u8"ＭＳ ゴシック");
    }
}

TEST(SetFontStyleTest, ARecordWithFaceGivesItsStyle) {
    FONT_REC font{};
    std::strcpy(font.name, "shown name");
    font.weight = 700;
    font.italic = 1;
    font.strike_out = 2;
    font.char_set = 3;
    font.out_precision = 4;
    font.clip_precision = 5;
    font.quality = 6;
    font.pitch_and_family = 7;
    // A face that fills all 32 bytes: cut to 31 and a zero.
    std::memset(font.face_name, 'f', sizeof(font.face_name));
    LOGFONTA lf = Filled();
    EXPECT_EQ(SetFontStyle(0, 0, -3.1415926535898 / 4, &font, &lf), 1);
    EXPECT_EQ(lf.lfEscapement, -450);
    EXPECT_EQ(lf.lfWeight, 700);
    // Listed in the order of the values 1 to 7 set above, so two swapped fields would fail the
    // loop.
    const BYTE styles[] = {lf.lfItalic, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                           lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(styles[i], i + 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(std::string(lf.lfFaceName), std::string(31, 'f'));
}

}  // namespace
