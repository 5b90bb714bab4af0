/*
 * Runs the pen palette as a window that is kept and hidden rather than destroyed. FillControls
 * loads the current pen from CPenSpec::hfig into pen_, the control handlers change only that copy,
 * and OnOK turns it into a record for CPenPaletteCommand. Showing the palette again therefore
 * drops edits that were not applied. InstallPenPalette connects all this to the command through
 * its hooks, and only the start hook creates the window.
 */
#include "dialogs/pen_palette_dlg.h"

#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "geomkit/texts.h"
#include "pen_palette_command_register.h"
#include "dialogs/dialog_colours.h"
#include "dialogs/line_kind_names.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

namespace {

// Widths run from 1 to 10 while slider positions run from 0 to 9, so each conversion between them
// adds or subtracts one.
constexpr int kWidths = 10;

// The result is null both when the control is missing and when it is of another class, so callers
// test it before use.
CComboBox* Combo(const CDialog& dialog, int id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }

// The rectangle of control `id` in the dialog's client coordinates.
bool ControlRect(const CDialog& dialog, int id, RECT* rect) {
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr) return false;
    control->GetWindowRect(rect);
    // GetWindowRect answers in screen coordinates, but mouse points arrive in the dialog's client
    // coordinates.
    dialog.ScreenToClient(rect);
    return true;
}

// Fills a frame control with `colour`, framed in black when asked.
void FillSwatch(const CDialog& dialog, int id, COLORREF colour, bool framed) {
    CWnd* control = dialog.GetDlgItem(id);
    if (control == nullptr) return;
    RECT rect{};
    control->GetClientRect(&rect);
    CClientDC dc(control->GetSafeHwnd());
    dc.FillSolidRect(&rect, colour);
    if (framed) {
        CBrush black(RGB(0, 0, 0));
        dc.FrameRect(&rect, &black);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CPenPaletteDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_COMMAND(CPenPaletteDlg::kMoreColours, OnMoreColours)
ON_COMMAND(CPenPaletteDlg::kApply, OnApplyButton)
ON_COMMAND(CPenPaletteDlg::kHide, OnHideButton)
ON_CONTROL(CBN_SELCHANGE, CPenPaletteDlg::kGroups, OnGroupChange)
ON_CONTROL(CBN_SELCHANGE, CPenPaletteDlg::kLayers, OnLayerChange)
ON_CONTROL(CBN_SELCHANGE, CPenPaletteDlg::kLineKinds, OnLineKindChange)
END_MESSAGE_MAP()

CPenPaletteDlg::CPenPaletteDlg() : CDialog(kPenPaletteTemplate, nullptr) {}

CPenPaletteDlg& CPenPaletteDlg::Instance() {
    // Built on the first call and kept until the process ends; the window itself does not exist
    // until CreateOnce.
    static CPenPaletteDlg palette;
    return palette;
}

BOOL CPenPaletteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Read once, when the window is made: later changes of prt_pos do not alter the decimals of
    // the width text.
    decimals_ = CPeerLink::prt_pos;
    group_ = 0;
    layer_ = 0;
    pen_ = H_FIG{};
    pen_.line_width = 1;
    pen_.line_kind = 0;
    pen_.colour = static_cast<int32_t>(RGB(255, 255, 255));
    if (CComboBox* kinds = Combo(*this, kLineKinds)) {
        kinds->ResetContent();
        // The list index is later stored as the line kind, so the order of the names must be the
        // order of the codes.
        for (const char* name : kLineKindNames) kinds->AddString(name);
    }
    if (auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) width->SetRange(0, kWidths - 1);
    return TRUE;
}

std::string CPenPaletteDlg::WidthText(int width) const {
    const _TABLE* t = CZemInfo::_tbl;
    char number[50] = "";
    // Width 3 reads line_width[2]. A width outside 1 to 10, or no table, leaves the number empty
    // and the result is just "mm".
    if (width >= 1 && width <= kWidths && t != nullptr) set_sform(decimals_, number, t->line_width[width - 1]);
    return std::string(number) + "mm";
}

void CPenPaletteDlg::CreateOnce() {
    if (!Made()) Create(kPenPaletteTemplate, nullptr);
    // Tested again because Create may have failed; the other methods then also return without
    // doing anything.
    if (!Made()) return;
    SetDlgItemText(kWidthText, WidthText(CPenSpec::hfig.line_width).c_str());
    if (CPeerLink::Fwnd != nullptr) SetForegroundWindow(CPeerLink::Fwnd->GetSafeHwnd());
}

void CPenPaletteDlg::ShowPalette() {
    if (!Made()) return;
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
}

void CPenPaletteDlg::FillControls() {
    if (!Made()) return;
    pen_ = CPenSpec::hfig;
    // A kind without a list entry shows no selection, yet pen_ keeps it until the user picks
    // another.
    if (CComboBox* kinds = Combo(*this, kLineKinds)) kinds->SetCurSel(pen_.line_kind < 16 ? pen_.line_kind : -1);
    group_ = pen_.group;
    layer_ = pen_.layer;
    const _TABLE* t = CZemInfo::_tbl;
    if (CComboBox* groups = Combo(*this, kGroups)) {
        groups->ResetContent();
        for (int g = 0; g < t->head.groups; ++g) {
            char x[50] = "", y[50] = "", item[160] = "";
            // The table keeps 1/n; the list shows the n.
            set_sform(1, x, GroupScaleDenominator(t->group[g].scale_x));
            set_sform(1, y, GroupScaleDenominator(t->group[g].scale_y));
            std::snprintf(item, sizeof item, "%d  1/%s  1/%s", g, x, y);
            groups->AddString(item);
        }
        // An index beyond the list shows no selection, but group_ keeps its value, so applying
        // without a new choice hands the pen's group on unchanged. The layer list below works
        // alike.
        groups->SetCurSel(group_ < groups->GetCount() ? group_ : -1);
    }
    if (CComboBox* layers = Combo(*this, kLayers)) {
        layers->ResetContent();
        for (int l = 0; l < t->head.layers; ++l) {
            // A name may fill its whole field without a terminator, so its length is bounded by
            // the field size.
            const std::string name(t->layer[l].name, strnlen(t->layer[l].name, sizeof t->layer[l].name));
            layers->AddString((std::to_string(l) + "  " + name).c_str());
        }
        layers->SetCurSel(layer_ < layers->GetCount() ? layer_ : -1);
    }
    if (auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth))) width->SetPos(pen_.line_width - 1);
    InvalidateRect(nullptr, FALSE);
}

int CPenPaletteDlg::HideIfMade() {
    if (!Made()) return 0;
    ShowWindow(SW_HIDE);
    return 1;
}

int CPenPaletteDlg::Selection(int id) const {
    const CComboBox* list = Combo(*this, id);
    // A missing list reads as -1, the same as no selection, and the change handlers ignore both.
    return list != nullptr ? list->GetCurSel() : -1;
}

void CPenPaletteDlg::OnGroupChange() {
    const int i = Selection(kGroups);
    if (i < 0) return;
    group_ = i;
    pen_.group = static_cast<int16_t>(i);
}

void CPenPaletteDlg::OnLayerChange() {
    const int i = Selection(kLayers);
    if (i < 0) return;
    layer_ = i;
    pen_.layer = static_cast<int16_t>(i);
}

void CPenPaletteDlg::OnLineKindChange() {
    const int i = Selection(kLineKinds);
    if (i >= 0) pen_.line_kind = static_cast<uint8_t>(i);
}

void CPenPaletteDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) {
    auto* width = dynamic_cast<CSliderCtrl*>(GetDlgItem(kWidth));
    if (width == nullptr) return;
    // The position is read from the slider itself, so every kind of scroll message is handled
    // alike: position 0 gives width 1, position 9 gives width 10.
    pen_.line_width = static_cast<uint8_t>(width->GetPos() + 1);
    SetDlgItemText(kWidthText, WidthText(pen_.line_width).c_str());
}

void CPenPaletteDlg::ShowCurrentColour() {
    FillSwatch(*this, kCurrentColour, static_cast<COLORREF>(pen_.colour), true);
}

void CPenPaletteDlg::OnPaint() {
    // Constructed even though the swatches draw through their own contexts: CPaintDC validates the
    // window's update region, without which WM_PAINT would keep coming.
    CPaintDC dc(GetSafeHwnd());
    FillSwatch(*this, kCurrentColour, static_cast<COLORREF>(pen_.colour), false);
    for (int i = 0; i < kSwatches; ++i) FillSwatch(*this, kFirstSwatch + i, CPenSpec::kBarColours[i], false);
}

void CPenPaletteDlg::OnLButtonDown(UINT /*flags*/, CPoint point) {
    for (int i = 0; i < kSwatches; ++i) {
        RECT r{};
        if (!ControlRect(*this, kFirstSwatch + i, &r)) continue;
        // Bounds included. The swatch's own colour, which is what the
        // screen shows there at 24 and 32 bits per pixel.
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom) {
            pen_.colour = static_cast<int32_t>(CPenSpec::kBarColours[i]);
            // Since the bounds are included, neighbouring swatches could share an edge; the first
            // match wins.
            break;
        }
    }
    ShowCurrentColour();
}

void CPenPaletteDlg::OnMoreColours() {
    CColorDialog dialog(static_cast<COLORREF>(pen_.colour), 0, this);
    // Leaving the colour dialog without OK keeps the colour chosen before.
    if (dialog.DoModal() == IDOK) pen_.colour = static_cast<int32_t>(dialog.GetColor());
    ShowCurrentColour();
}

void CPenPaletteDlg::OnApplyButton() { OnOK(); }

// Does not call the base class's OnOK, because the window has to stay for the next showing; it is
// only hidden once the command has taken the record.
void CPenPaletteDlg::OnOK() {
    pen_.group = static_cast<int16_t>(group_);
    pen_.layer = static_cast<int16_t>(layer_);
    DDE_BUF record = CPenPaletteCommand::PenRecord(pen_);
    CPenPaletteCommand module;
    module.OnCommand(&record);
    HideIfMade();
}

void CPenPaletteDlg::OnHideButton() { HideIfMade(); }

void CPenPaletteDlg::OnCancel() { HideIfMade(); }

HBRUSH CPenPaletteDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // A null brush means white does not apply here, and the base class chooses the colours.
    if (HBRUSH white = WhiteDialogBrush(dc, kind)) return white;
    return CDialog::OnCtlColor(dc, control, kind);
}

void InstallPenPalette() {
    RegisterPenPaletteCommand();
    PenPaletteHooks& hooks = PenPalette();
    // CreateOnce has to come first, since ShowPalette and FillControls return at once without a
    // window. For the same reason show_again does nothing before the first start.
    hooks.start = [] {
        CPenPaletteDlg& palette = CPenPaletteDlg::Instance();
        palette.CreateOnce();
        palette.ShowPalette();
        palette.FillControls();
    };
    hooks.show_again = [] {
        CPenPaletteDlg& palette = CPenPaletteDlg::Instance();
        palette.ShowPalette();
        palette.FillControls();
    };
    hooks.hide = [] { return CPenPaletteDlg::Instance().HideIfMade(); };
}
