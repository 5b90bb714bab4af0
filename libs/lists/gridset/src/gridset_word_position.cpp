// Laying a text box centred on a line, on the side of a window point: the
// grid's dimension texts and the texts of the dimension, label, civil and
// reinforcement commands are placed this way.
#include <cmath>
#include <cstring>

#include "geomkit/geometry.h"
#include "geomkit/texts.h"
#include "gridset/gridset.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

namespace {

constexpr double kPi = korvo_math::kPiExact;

// The angle, counter-clockwise on the screen in [0, 2π), at which a text
// reads along the shown line: left to right when `pt` lies above (left of)
// the line, half a turn round when below (right of) it. A vertical line
// (and one of no length) decides by x, a horizontal one by y. On the
// borders between the two halves of a sloped line the turned reading wins.
double ReadingAngle(POINT pt, const LINE& shown) {
    const double px = pt.x;
    const double py = pt.y;
    if (shown.x1 == shown.x2) return px <= shown.x1 ? kPi / 2 : 3 * kPi / 2;
    if (shown.y1 == shown.y2) return py <= shown.y1 ? 0 : kPi;

    const double t = std::atan(-(shown.y2 - shown.y1) / (shown.x2 - shown.x1));
    const bool firstIsLeft = shown.x1 < shown.x2;
    const double ex = firstIsLeft ? shown.x1 : shown.x2;
    const double ey = firstIsLeft ? shown.y1 : shown.y2;
    const double phi = std::atan2(-(py - ey), px - ex);
    auto within = [phi](double lo, double hi) { return phi >= lo && phi <= hi; };

    double angle = 0;
    if (t > 0 && t < kPi / 2) {
        if (within(t, kPi) || within(-kPi, t - kPi)) angle = t;
        if (within(0, t) || within(t - kPi, 0)) angle = t + kPi;
    } else if (t < 0 && t > -kPi / 2) {
        if (within(0, t + kPi) || within(t, 0)) angle = t + 2 * kPi;
        if (within(-kPi, t) || within(t + kPi, kPi)) angle = t + kPi;
    }
    return angle;
}

// Characters of a fixed text field, which need not hold its zero.
template <size_t N>
int32_t CharacterCount(const char (&field)[N]) {
    char text[N + 1] = {};
    std::memcpy(text, field, N);
    return str_length(reinterpret_cast<const unsigned char*>(text));
}

template <typename Text>
int PlaceWord(POINT pt, Text* word, const LINE* line) {
    if (word == nullptr || line == nullptr) return 0;
    CZemInfo zem;
    LINE shown{};
    if (!zem.BasToDspLine(line, &shown)) return 0;
    const double rate = CZemInfo::xRate[line->header.group];

    const DPT mid{(shown.x1 + shown.x2) / 2, (shown.y1 + shown.y2) / 2};
    const double halfLength = CharacterCount(word->text) * rate * word->width / 2;
    const double halfHeight = rate * word->height / 2;
    DPT* corners[4] = {&word->c1, &word->c2, &word->c3, &word->c4};
    const DPT box[4] = {{mid.x - halfLength, mid.y - halfHeight},
                        {mid.x + halfLength, mid.y - halfHeight},
                        {mid.x + halfLength, mid.y + halfHeight},
                        {mid.x - halfLength, mid.y + halfHeight}};

    // Turned about the line's middle and lifted off the line, towards the
    // top of the text, by half the height and the dimension text offset.
    const double angle = ReadingAngle(pt, shown);
    const double lift = halfHeight + CZemInfo::b_mode.dim_text_offset;
    word->angle = angle;
    for (int k = 0; k < 4; ++k) {
        const DPT turned = PtRotate(-angle, &mid, &box[k]);
        *corners[k] = DPT{turned.x - lift * std::sin(angle), turned.y - lift * std::cos(angle)};
    }
    return 1;
}

}  // namespace

int CStreetList::GetWordPosition(POINT pt, S_WORD* word, const LINE* line) {
    return PlaceWord(pt, word, line);
}

int CStreetList::GetWordPosition(POINT pt, TEXT* word, const LINE* line) {
    return PlaceWord(pt, word, line);
}
