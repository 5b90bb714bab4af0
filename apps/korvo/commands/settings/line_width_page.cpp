#include "settings/line_width_page.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/controls.h"
#include "platform/dc.h"
#include "settings/options_apply.h"
#include "shared/colour_palette.h"
#include "shared/number_field.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kPens = "ペン番号";
constexpr const char* kWidths = "線幅(mm)";
constexpr const char* kWidthLabel = "幅";
constexpr const char* kPenLabel = "ペン";
constexpr int kLastLineIndex = 9;
constexpr int kNumberTextBytes = 100;
constexpr const char* kDamagedPlotterFile = "DATA\\IOPARA.DAT が壊れているため、プロッタの設定は書き込みませんでした。";

// This page's palette: 969 and 970 are its labels, so the last four
// swatches are 971 to 974.
const PaletteIds kWidePaletteIds = {956, {957, 958, 959, 960, 961, 962, 963, 964, 965, 966, 967, 968, 971, 972, 973, 974}};

// The record is packed: its fields go through locals.
float WidthAt(const float* field, int i) {
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(field) + sizeof value * i, sizeof value);
    return value;
}
void SetWidthAt(float* field, int i, float value) {
    std::memcpy(reinterpret_cast<char*>(field) + sizeof value * i, &value, sizeof value);
}
int32_t PenAt(const int32_t* field, int i) {
    int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(field) + sizeof value * i, sizeof value);
    return value;
}
void SetPenAt(int32_t* field, int i, int32_t value) {
    std::memcpy(reinterpret_cast<char*>(field) + sizeof value * i, &value, sizeof value);
}

// The leading whole number of `text` that an int32 holds: false, and
// *number as it was, for a text that gives none.
bool ParsePenText(const char* text, int32_t* number) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    *number = static_cast<int32_t>(value);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWide, COptionsPage)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CWide::CWide() : COptionsPage(kLineWidthPageTemplate) {
    // Without a sound file the page starts from a new home's record; the
    // apply never creates the file, so none of it reaches disk unless the
    // file is there.
    record_ = plotter_settings::DefaultRecord();
    read_ = plotter_settings::ReadHome(&record_);
    const _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr) {
        for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
            const double width = t->line_width[i];
            SetWidthAt(record_.line_widths, i, static_cast<float>(width));
        }
    }
}

BOOL CWide::OnInitDialog() {
    COptionsPage::OnInitDialog();
    line_index_ = 0;
    colour_ = kPaletteColours[0];
    pens_ = false;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kShownAs))) {
        list->ResetContent();
        list->AddString(kPens);
        list->AddString(kWidths);
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string item;
            list->GetLBText(i, item);
            if (item == kWidths) list->SetCurSel(i);
        }
    }
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSlider))) {
        slider->SetRange(0, kLastLineIndex);
        slider->SetPos(0);
    }
    ShowAll();
    return TRUE;
}

int CWide::ColourIndex() const { return plotter_settings::ColourNumber(colour_); }

void CWide::ShowValue(int edit) {
    const int index = edit == kText ? plotter_settings::kTextSlot : edit == kLineWidth ? line_index_ : ColourIndex();
    filling_ = true;
    if (pens_) {
        const int32_t pen = PenAt(edit == kColour ? record_.colour_pens : record_.line_pens, index);
        SetDlgItemText(edit, std::to_string(pen).c_str());
    } else {
        const float width = WidthAt(edit == kColour ? record_.colour_widths : record_.line_widths, index);
        ShowNumberField(*this, edit, width);
    }
    filling_ = false;
}

void CWide::ShowAll() {
    SetDlgItemText(kLineLabel, pens_ ? kPenLabel : kWidthLabel);
    SetDlgItemText(kColourLabel, pens_ ? kPenLabel : kWidthLabel);
    for (int edit : {kText, kLineWidth, kColour}) ShowValue(edit);
}

// A value typed: a width with "%f", a pen as a whole number; a text that
// gives none leaves the value where it goes as it was.
void CWide::TakeValue(int edit) {
    const int index = edit == kText ? plotter_settings::kTextSlot : edit == kLineWidth ? line_index_ : ColourIndex();
    char text[kNumberTextBytes] = {};
    GetDlgItemText(edit, text, sizeof text);
    if (pens_) {
        int32_t pen = 0;
        if (ParsePenText(text, &pen)) SetPenAt(edit == kColour ? record_.colour_pens : record_.line_pens, index, pen);
    } else {
        float width = 0;
        if (ParseNumberText(text, &width)) {
            SetWidthAt(edit == kColour ? record_.colour_widths : record_.line_widths, index, width);
        }
    }
}

void CWide::TakeShownAs() {
    const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(kShownAs));
    const int item = list != nullptr ? list->GetCurSel() : -1;
    if (item < 0) return;
    std::string text;
    list->GetLBText(item, text);
    pens_ = text == kPens;
    ShowAll();
}

BOOL CWide::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE && (id == kText || id == kLineWidth || id == kColour)) {
        if (!filling_) TakeValue(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kShownAs) {
        TakeShownAs();
        return TRUE;
    }
    return COptionsPage::OnCommand(wParam, lParam);
}

void CWide::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (const auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(kSlider))) {
        const int at = slider->GetPos();
        if (at >= 0 && at <= kLastLineIndex) line_index_ = at;
        ShowValue(kLineWidth);
        SelectNumberField(*this, kLineWidth);
        if (CWnd* field = GetDlgItem(kLineWidth)) field->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    COptionsPage::OnHScroll(code, pos, bar);
}

void CWide::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintPalette(*this, kWidePaletteIds, colour_);
}

void CWide::OnLButtonDown(UINT /*flags*/, CPoint point) {
    int32_t colour = static_cast<int32_t>(colour_);
    PickPaletteColour(*this, kWidePaletteIds, POINT{point.x, point.y}, &colour);
    colour_ = static_cast<COLORREF>(colour);
    ShowValue(kColour);
    SelectNumberField(*this, kColour);
    Default();
}

int CWide::Apply(int /*answer*/) {
    _TABLE* t = CZemInfo::_tbl;
    if (t != nullptr) {
        // A width that is not positive draws nothing: the drawing keeps its
        // own, though the plotter record keeps what was typed.
        for (int i = 0; i < plotter_settings::kLineWidthSlots; ++i) {
            const float width = WidthAt(record_.line_widths, i);
            if (width > 0) t->line_width[i] = width;
        }
        work_.SetWideInfo();
    }
    COptionsApply* apply = COptionsApply::Current();
    // A damaged file is left as it is, and said: what the page showed
    // instead of it was a new home's record, not the user's settings.
    if (read_ == PlotterFileRead::kDamaged) {
        if (apply != nullptr) apply->Said(kDamagedPlotterFile);
    } else if (plotter_settings::WriteHome(record_) == PlotterFileWrite::kFailed && apply != nullptr) {
        apply->Failed(plotter_settings::kFile);
    }
    init_param::Image* image = apply != nullptr ? apply->InitParam() : nullptr;
    if (image != nullptr && t != nullptr) std::memcpy(image->line_width, t->line_width, kLineWidthBytes);
    return 1;
}
