/*
 * Edits a private copy of the global mode block and copies its fields back on apply, so a
 * cancelled sheet leaves the live block alone. The radio buttons are driven by a table of pairs:
 * OnInitDialog marks each pair through Get, and OnCommand finds the clicked pair with PairOf and
 * stores through Set. The delay edit and the palette change the same copy directly.
 */
#include "settings/mode_page.h"

#include <cstdint>
#include <limits>

#include "platform/controls.h"
#include "platform/dc.h"
#include "settings/page_fields.h"
#include "shared/colour_palette.h"
#include "zeminfo/zeminfo.h"

namespace {

// One pair of radio buttons: the field it sets and the values of its first
// and second button.
struct Pair {
    // `first` and `second` are control ids, `on` and `off` the values they store. `first` is also
    // the key by which Get and Set choose the field.
    int first;
    int second;
    int on;
    int off;
};

constexpr Pair kAutoSave{231, 232, 1, 0};
constexpr Pair kBackup{233, 234, 1, 0};
constexpr Pair kWidths{243, 244, 1, 0};
// This field holds the characters '0' and '1', not the numbers: button 247 stores '0' and button
// 248 stores '1'.
constexpr Pair kGuidance{247, 248, '0', '1'};
constexpr Pair kGrey{249, 250, 1, 0};
constexpr Pair kStartGuidance{251, 252, 1, 0};
constexpr Pair kDegrees{253, 254, 1, 0};
// The angle mode's first button is the absolute angle, 0.
constexpr Pair kAngleMode{255, 256, 0, 1};

// The field of the mode block a pair stands for, read and written as int.
int Get(const B_MODE& m, const Pair& p) {
    // The angle mode has no case of its own and falls to default, here and in Set. A new pair
    // needs a case in both, or it would read and write poly_angle_relative.
    switch (p.first) {
        case kAutoSave.first: return m.auto_save;
        case kBackup.first: return m.backup;
        case kWidths.first: return m.line_width_recognition;
        case kGuidance.first: return m.navigation_hidden;
        case kGrey.first: return m.grey_dialogs;
        case kStartGuidance.first: return m.navigation_at_start;
        case kDegrees.first: return m.angle_dms;
        default: return m.poly_angle_relative;
    }
}

// The casts narrow to each field's type; the table's values, 0, 1, '0' and '1', fit them all.
void Set(B_MODE* m, const Pair& p, int value) {
    switch (p.first) {
        case kAutoSave.first: m->auto_save = static_cast<int16_t>(value); break;
        case kBackup.first: m->backup = static_cast<int16_t>(value); break;
        case kWidths.first: m->line_width_recognition = static_cast<int16_t>(value); break;
        case kGuidance.first: m->navigation_hidden = static_cast<char>(value); break;
        case kGrey.first: m->grey_dialogs = static_cast<uint8_t>(value); break;
        case kStartGuidance.first: m->navigation_at_start = static_cast<uint8_t>(value); break;
        case kDegrees.first: m->angle_dms = static_cast<uint8_t>(value); break;
        default: m->poly_angle_relative = static_cast<uint8_t>(value); break;
    }
}

// Both the first marking and the click handling walk this list, so a pair left out would be
// neither shown nor stored.
const Pair* const kPairs[] = {&kAutoSave, &kBackup, &kWidths, &kGuidance, &kGrey, &kStartGuidance, &kDegrees, &kAngleMode};

// Null for an id in no pair, which lets OnCommand go on to its other controls.
const Pair* PairOf(int id) {
    for (const Pair* p : kPairs) {
        if (id == p->first || id == p->second) return p;
    }
    return nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMode, COptionsPage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CMode::CMode() : COptionsPage(kModePageTemplate) { modes_ = CZemInfo::b_mode; }

BOOL CMode::OnInitDialog() {
    // Has to live until the function returns: while filling_ is set, OnCommand does not take the
    // delay's EN_CHANGE as typing.
    CFillingGuard filling(&filling_);
    // A field holding neither value marks the second button, as "off".
    for (const Pair* p : kPairs) CheckRadioButton(p->first, p->second, Get(modes_, *p) == p->on ? p->first : p->second);
    ShowWholeField(*this, kDelay, modes_.message_delay);
    return TRUE;
}

BOOL CMode::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE && id == kDelay) {
        uint32_t value = 0;
        // The limit of 32767 makes the cast to int16_t lossless. When the field cannot be read,
        // the last good delay stays in the copy.
        if (!filling_ && ReadWholeField(*this, id, std::numeric_limits<int16_t>::max(), &value)) {
            modes_.message_delay = static_cast<int16_t>(value);
        }
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (const Pair* p = PairOf(id)) {
            // The clicked side decides the value: 231 sets auto_save to 1, 232 sets it to 0.
            Set(&modes_, *p, id == p->first ? p->on : p->off);
            CheckRadioButton(p->first, p->second, id);
            return TRUE;
        }
        if (id == kOtherColour) {
            // The palette call works on an int32_t, so the unsigned colour passes through a local,
            // which starts as the current colour.
            int32_t colour = static_cast<int32_t>(modes_.selection_colour);
            ChooseOtherColour(*this, kStandardPaletteIds, &colour);
            modes_.selection_colour = static_cast<uint32_t>(colour);
            return TRUE;
        }
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

void CMode::OnPaint() {
    // The object is needed though PaintPalette does not take it: its BeginPaint validates the
    // window, and without that WM_PAINT would keep arriving.
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kStandardPaletteIds, static_cast<COLORREF>(modes_.selection_colour));
}

void CMode::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = static_cast<int32_t>(modes_.selection_colour);
    PickPaletteColour(*this, kStandardPaletteIds, POINT{point.x, point.y}, &colour);
    modes_.selection_colour = static_cast<uint32_t>(colour);
}

int CMode::Apply(int /*answer*/) {
    B_MODE& live = CZemInfo::b_mode;
    // Copied field by field, not as a whole block, so that members this page does not edit keep
    // their live values even if they changed after the page was made.
    live.auto_save = modes_.auto_save;
    live.backup = modes_.backup;
    live.line_width_recognition = modes_.line_width_recognition;
    live.navigation_hidden = modes_.navigation_hidden;
    live.grey_dialogs = modes_.grey_dialogs;
    live.selection_colour = modes_.selection_colour;
    // A delay of 0 keeps the one in force.
    if (modes_.message_delay > 0) live.message_delay = modes_.message_delay;
    live.navigation_at_start = modes_.navigation_at_start;
    live.angle_dms = modes_.angle_dms;
    live.poly_angle_relative = modes_.poly_angle_relative;
    // The timer follows once every page has applied (the main frame), so the
    // size page's interval is the one armed.
    return 1;
}
