// The font description of a text figure.
#include <cstring>

#include "geomkit/texts.h"
#include "platform/sjis.h"
#include "zeminfo/font_style.h"
#include "math/pi.h"

namespace {

using korvo_math::kPi;

// The face of a text whose font record names none.
constexpr char kDefaultFace[] = "ＭＳ ゴシック";
constexpr LONG kDefaultWeight = 100;
constexpr BYTE kShiftJisCharSet = 128;
constexpr BYTE kDefaultOutPrecision = 7;
constexpr BYTE kDefaultPitchAndFamily = 0x22;

// A null record and one whose first name byte is zero count alike, so a record without a face also
// has its weight, italic and precision fields passed over.
bool HasFace(const FONT_REC* font) { return font && font->face_name[0] != 0; }

}  // namespace

extern "C" int32_t SetFontStyle(double width, double height, double angle, const FONT_REC* font,
                                LOGFONTA* out) {
    if (!out) return 1;
    // Orientation and underline are set in neither branch below, and the default branch also
    // leaves italic, strike-out, clip precision and quality at this zero.
    std::memset(out, 0, sizeof(*out));
    out->lfHeight = cutup(height);
    out->lfWidth = cutup(width);
    // The angle comes in radians and lfEscapement counts tenths of a degree: pi / 2 gives 900
    // before cutup.
    out->lfEscapement = cutup(angle * 10 * 180 / kPi);
    if (HasFace(font)) {
        out->lfWeight = font->weight;
        out->lfItalic = font->italic;
        out->lfStrikeOut = font->strike_out;
        out->lfCharSet = font->char_set;
        out->lfOutPrecision = font->out_precision;
        out->lfClipPrecision = font->clip_precision;
        out->lfQuality = font->quality;
        out->lfPitchAndFamily = font->pitch_and_family;
        // The record's face may fill its 32 bytes without a zero.
        char face[sizeof(font->face_name) + 1] = {};
        // Copying all 32 bytes leaves the zero at face[32] in place, so even a full name reaches
        // CopyTextField as a terminated text.
        std::memcpy(face, font->face_name, sizeof(font->face_name));
        CopyTextField(out->lfFaceName, sizeof(out->lfFaceName), face);
    } else {
        out->lfWeight = kDefaultWeight;
        out->lfCharSet = kShiftJisCharSet;
        out->lfOutPrecision = kDefaultOutPrecision;
        out->lfPitchAndFamily = kDefaultPitchAndFamily;
        CopyTextField(out->lfFaceName, sizeof(out->lfFaceName), kDefaultFace);
    }
    return 1;
}
