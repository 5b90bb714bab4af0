/*
 * Turns line kinds, width codes and font numbers into what a drawing surface needs: dash lengths
 * and pen widths in whole pixels, and a LOGFONTA. Patterns and widths are kept in millimetres.
 * Dashes and their periods are worked out ahead, so a change to a pattern or to the resolution
 * must run through RefreshDashes before Dashes or PatternPeriod is read; pen widths are computed
 * on each call. Setters refuse bad input and leave the old state, while getters answer an unknown
 * number with a plain fallback.
 */
#include "draw/draw_style.h"

#include <cmath>
#include <cstring>

#include "text_cells.h"

namespace {

// Longest dash and widest pen we hand to a surface; anything beyond is a
// damaged table, not a drawing.
constexpr double kMaxDashPixels = 10000.0;
constexpr int kMaxPenPixels = 255;

const double kPitchFactors[3] = {1.0, 1.5, 2.0};

// A run of three consecutive line kinds sharing one dash pattern, with `mm` alternating stroke and
// gap. The second and third kinds stretch it by kPitchFactors: kind 6 is family 4 at factor 2.0,
// so {3.0, 1.0} becomes {6.0, 2.0}.
struct Family {
    int firstKind;
    int count;
    double mm[8];
};

// The five patterned families at their first pitch.
const Family kFamilies[] = {
    {1, 2, {0.3, 1.0}},
    {4, 2, {3.0, 1.0}},
    {7, 4, {6.0, 1.0, 0.3, 1.0}},
    {10, 6, {6.0, 1.0, 0.3, 1.0, 0.3, 1.0}},
    {13, 8, {6.0, 1.0, 0.3, 1.0, 0.3, 1.0, 0.3, 1.0}},
};

const double kStandardPensMm[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

LOGFONTA DefaultFont() {
    LOGFONTA lf{};
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
    return lf;
}

bool ValidLength(double v) { return std::isfinite(v) && v >= 0.0; }

}  // namespace

CDrawStyle::CDrawStyle() { LoadDefaults(); }

void CDrawStyle::LoadDefaults() {
    // Clearing first leaves kinds outside the families without values, and an empty pattern means
    // a solid line.
    for (Pattern& p : patterns_) p = Pattern{};
    for (const Family& f : kFamilies) {
        for (int pitch = 0; pitch < 3; ++pitch) {
            Pattern& p = patterns_[f.firstKind + pitch];
            p.count = f.count;
            for (int i = 0; i < f.count; ++i) p.mm[i] = f.mm[i] * kPitchFactors[pitch];
        }
    }
    patterns_[kSelectionLineKind].count = 2;
    patterns_[kSelectionLineKind].mm[0] = 5.0;
    patterns_[kSelectionLineKind].mm[1] = 5.0;

    const int standard = static_cast<int>(sizeof(kStandardPensMm) / sizeof(kStandardPensMm[0]));
    for (int code = 0; code < kWidthCodes; ++code)
        widthsMm_[code] = kStandardPensMm[code < standard ? code : standard - 1];

    fonts_.assign(1, DefaultFont());
    RefreshAllDashes();
}

bool CDrawStyle::SetLineKind(int kind, const double* mm, int count) {
    if (kind < 0 || kind >= kLineKinds || count < 0 || count > kMaxPatternValues) return false;
    if (count > 0 && mm == nullptr) return false;
    for (int i = 0; i < count; ++i)
        if (!ValidLength(mm[i])) return false;
    Pattern p;
    // An odd pattern repeats with strokes and gaps swapped; writing it out
    // twice gives the same dashes with an even count.
    const int copies = (count % 2 == 1) ? 2 : 1;
    p.count = count * copies;
    // With three values 3, 1, 2 this writes 3, 1, 2, 3, 1, 2. A count of 0 skips the loop, so the
    // modulo never divides by zero and the kind becomes solid.
    for (int i = 0; i < p.count; ++i) p.mm[i] = mm[i % count];
    patterns_[kind] = p;
    RefreshDashes(kind);
    return true;
}

bool CDrawStyle::SetLineWidth(int code, double mm) {
    if (code < 0 || code >= kWidthCodes || !ValidLength(mm)) return false;
    widthsMm_[code] = mm;
    return true;
}

bool CDrawStyle::SetDotsPerMm(double dots) {
    if (!std::isfinite(dots) || dots < 0.1 || dots > 1000.0) return false;
    dotsPerMm_ = dots;
    RefreshAllDashes();
    return true;
}

// The list is never left empty, because Font falls back on entry 0.
void CDrawStyle::SetFonts(const LOGFONTA* fonts, int count) {
    if (fonts == nullptr || count <= 0) {
        fonts_.assign(1, DefaultFont());
        return;
    }
    fonts_.assign(fonts, fonts + count);
    for (LOGFONTA& lf : fonts_) {
        const size_t keep = SjisFitLength(lf.lfFaceName, sizeof(lf.lfFaceName));
        std::memset(lf.lfFaceName + keep, 0, sizeof(lf.lfFaceName) - keep);
    }
}

const std::vector<DWORD>& CDrawStyle::Dashes(int kind) const {
    static const std::vector<DWORD> solid;
    if (kind < 0 || kind >= kLineKinds) return solid;
    return dashes_[kind];
}

long CDrawStyle::PatternPeriod(int kind) const {
    if (kind < 0 || kind >= kLineKinds) return 0;
    return periods_[kind];
}

int CDrawStyle::PenWidth(int code) const {
    if (!widthRecognition_ || code < 0 || code >= kWidthCodes) return 1;
    // At 10 dots per mm a 0.5 mm pen is 5 pixels; at 2 dots a 0.13 mm pen rounds to 0 and is
    // raised to 1.
    const long pixels = std::lround(widthsMm_[code] * dotsPerMm_);
    if (pixels < 1) return 1;
    return pixels > kMaxPenPixels ? kMaxPenPixels : static_cast<int>(pixels);
}

const LOGFONTA& CDrawStyle::Font(int number) const {
    if (number < 0 || number >= static_cast<int>(fonts_.size())) return fonts_[0];
    return fonts_[number];
}

void CDrawStyle::RefreshDashes(int kind) {
    const Pattern& p = patterns_[kind];
    std::vector<DWORD>& dashes = dashes_[kind];
    dashes.clear();
    long period = 0;
    for (int i = 0; i < p.count; ++i) {
        double pixels = std::round(p.mm[i] * dotsPerMm_);
        if (pixels < 1.0) pixels = 1.0;
        if (pixels > kMaxDashPixels) pixels = kMaxDashPixels;
        dashes.push_back(static_cast<DWORD>(pixels));
        // The period sums the rounded lengths, not the millimetres, so it matches the dashes
        // really handed out.
        period += static_cast<long>(pixels);
    }
    periods_[kind] = period;
}

void CDrawStyle::RefreshAllDashes() {
    for (int kind = 0; kind < kLineKinds; ++kind) RefreshDashes(kind);
}
