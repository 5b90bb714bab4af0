// The drawing style CDraw paints with: line-kind patterns, pen widths,
// fonts and the selection colour.
//
// The drawing state owns the real tables (the line-kind area, the line-width
// table and the font records of the drawing table, the selection colour of
// the mode settings) and hands them over with the setters below whenever a
// drawing is opened or its settings change. Until then the defaults apply:
//
// - Line kinds (pattern values in millimetres, stroke first):
//     0        solid
//     1..3     dotted            0.3/1.0, scaled by 1, 1.5 and 2 for the three pitches
//     4..6     dashed            3.0/1.0, same pitches
//     7..9     one-dot chain     6.0/1.0/0.3/1.0, same pitches
//     10..12   two-dot chain     6.0/1.0 then 0.3/1.0 twice, same pitches
//     13..15   three-dot chain   6.0/1.0 then 0.3/1.0 three times, same pitches
//     16..31   solid (no pattern)
//     32       the selection pattern 5.0/5.0
//   Any other kind draws solid.
// - Pen widths by width code 0..16 (millimetres): the standard pen series
//   0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0; codes 9..16 repeat 2.0.
//   A code outside 0..16 draws one pixel; with line-width recognition off
//   every line is one pixel. Recognition is on by default.
// - Millimetres become device pixels at 96 dpi (settable for printers).
// - One font: "ＭＳ ゴシック", normal weight, Shift-JIS; the window layer
//   maps it to an installed Japanese font.
// - Selection colour: magenta (0xFF00FF), visible on white and black paper.
#pragma once

#include <array>
#include <vector>

#include "platform/dc.h"
#include "platform/types.h"

class CDrawStyle {
public:
    static constexpr int kLineKinds = 33;  // line kinds 0..32
    static constexpr int kSelectionLineKind = 32;
    static constexpr int kMaxPatternValues = 10;  // values of one line-kind record
    static constexpr int kWidthCodes = 17;        // width codes 0..16
    static constexpr double kScreenDotsPerMm = 96.0 / 25.4;
    static constexpr COLORREF kDefaultSelectionColour = 0xFF00FF;

    CDrawStyle();

    // Pattern of one line kind in millimetres, stroke first; count 0 makes it
    // solid. An odd count is repeated once so that strokes and gaps keep
    // alternating. Refused (false, nothing changed) for a kind outside 0..32,
    // a count outside 0..10, or a value that is negative or not finite.
    bool SetLineKind(int kind, const double* mm, int count);
    // Pen width of one width code in millimetres; refused for a code outside
    // 0..16 or a width that is negative or not finite.
    bool SetLineWidth(int code, double mm);
    // Device pixels per millimetre (screen 96 dpi, a printer its own);
    // refused unless finite and within 0.1..1000.
    bool SetDotsPerMm(double dots);
    void SetWidthRecognition(bool on) { widthRecognition_ = on; }
    // The font list by font number. Each entry gives face name (CP932),
    // weight, italic and character set; sizes and angles are the text's own.
    // An empty list restores the default font. Face names are cut to a
    // terminated 31 bytes on a character boundary.
    void SetFonts(const LOGFONTA* fonts, int count);
    void SetSelectionColour(COLORREF colour) { selectionColour_ = colour & 0xFFFFFF; }

    double DotsPerMm() const { return dotsPerMm_; }
    bool WidthRecognition() const { return widthRecognition_; }
    COLORREF SelectionColour() const { return selectionColour_; }

    // Dash lengths in device pixels (each at least 1) of a line kind; empty
    // for a solid kind and for any kind outside 0..32.
    const std::vector<DWORD>& Dashes(int kind) const;
    // Length of one whole pattern in device pixels; 0 for a solid kind.
    long PatternPeriod(int kind) const;
    // Pen width in device pixels of a width code, at least 1.
    int PenWidth(int code) const;
    // The font of a font number; entry 0 for a number not in the list.
    const LOGFONTA& Font(int number) const;
    int FontCount() const { return static_cast<int>(fonts_.size()); }

private:
    struct Pattern {
        int count = 0;
        double mm[kMaxPatternValues * 2] = {};
    };
    void LoadDefaults();
    void RefreshDashes(int kind);
    void RefreshAllDashes();

    std::array<Pattern, kLineKinds> patterns_;
    std::array<std::vector<DWORD>, kLineKinds> dashes_;
    std::array<long, kLineKinds> periods_{};
    std::array<double, kWidthCodes> widthsMm_{};
    double dotsPerMm_ = kScreenDotsPerMm;
    bool widthRecognition_ = true;
    std::vector<LOGFONTA> fonts_;
    COLORREF selectionColour_ = kDefaultSelectionColour;
};
