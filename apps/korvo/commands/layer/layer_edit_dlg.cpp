// The layer edit dialog's window: its making, the pages of six previews,
// the picks on the panels, the enabling of the buttons and the paint.
#include "layer/layer_edit_dlg.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "PeerLink/PeerLink.h"
#include "draw/draw.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

// Keeps the dialog's window in step with a small shared state: the page, the picked layer a, the
// second layer b, the cut and exchange flags and the layer count. A click or a button changes that
// state first; the button enabling, captions and frames are then derived from it again. Buttons
// and combos arrive through OnCommand, while paint, mouse, scroll and tree messages go through the
// map. A page change only invalidates the panels and leaves the drawing to OnPaint, whereas a
// click redraws the selection frames at once.
BEGIN_MESSAGE_MAP(CLayerEditDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY(TVN_SELCHANGED, CLayerEditDlg::kPenTree, OnTreeSelChanged)
END_MESSAGE_MAP()

CLayerEditDlg::CLayerEditDlg() : CWhiteDialog(kLayerEditTemplate) {}

CLayerEditDlg::~CLayerEditDlg() = default;

// The object is built on the first call and shared by later callers; its window is made separately
// by MakeWindow.
CLayerEditDlg& LayerEditDialog() {
    static CLayerEditDlg dialog;
    return dialog;
}

// The flag alone would stay true after the window was destroyed, so the handle is tested too.
bool CLayerEditDlg::Made() const { return created_ && IsWindow(GetSafeHwnd()); }

bool CLayerEditDlg::MakeWindow() {
    if (Made()) return true;
    created_ = Create(kLayerEditTemplate, nullptr) != FALSE;
    return created_;
}

BOOL CLayerEditDlg::OnInitDialog() {
    CWhiteDialog::OnInitDialog();
    page = 0;
    InitAttributes();
    ClearSelection();
    UpdateButtons();
    SetTreeImages();
    return TRUE;
}

// Rounds up: 6 layers give 11 / 6 = 1 page, 7 give 12 / 6 = 2, and none give 0. A negative count
// is taken as none.
int CLayerEditDlg::Pages() const { return (std::max(layer_count, 0) + kPanels - 1) / kPanels; }

// ---------------------------------------------------------------- pages

void CLayerEditDlg::ShowPage() {
    char text[40];
    std::snprintf(text, sizeof text, "%d/%d", page + 1, Pages());
    SetDlgItemText(kPageText, text);
    // All six captions are emptied first, or a short last page would keep names of the page
    // before. With 8 layers, page 1 starts at layer 6 and fills two captions.
    for (int k = 0; k < kPanels; ++k) SetDlgItemText(kCaption0 + k, "");
    const int first = page * kPanels;
    for (int i = first; i < first + kPanels && i < layer_count; ++i) {
        const LAYER_REC& layer = layers[i];
        // The length is bounded by the field, since a name that fills it may have no terminating
        // zero.
        const std::string name(layer.name, strnlen(layer.name, sizeof layer.name));
        const std::string caption = std::to_string(i) + " " + name;
        SetDlgItemText(kCaption0 + (i - first), caption.c_str());
    }
}

// The up-down runs from pages - 1 (its lower end) to 0 (its upper end), so
// that its up arrow leads towards the first page.
void CLayerEditDlg::SetPageRange() {
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin));
    if (spin == nullptr) return;
    // Three pages give the range 2 to 0. The range is set before the position, which would
    // otherwise be held to the old limits.
    spin->SetRange(static_cast<short>(std::max(Pages() - 1, 0)), 0);
    spin->SetPos(page);
}

void CLayerEditDlg::OnPageScroll() {
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin));
    if (spin == nullptr) return;
    const int position = spin->GetPos();
    // A negative position would make ShowPage index before the first layer; an unchanged one needs
    // no repaint.
    if (position == page || position < 0) return;
    page = position;
    ShowPage();
    RepaintPanels();
}

void CLayerEditDlg::OnVScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* bar) {
    if (bar != nullptr && reinterpret_cast<CWnd*>(bar) == GetDlgItem(kPageSpin)) OnPageScroll();
}

void CLayerEditDlg::OnHScroll(UINT /*code*/, UINT /*pos*/, CScrollBar* /*bar*/) { OnWidthScroll(); }

// Group box 955 repainted, and with it the six panels.
void CLayerEditDlg::RepaintPanels() {
    CWnd* box = GetDlgItem(kPanelBox);
    if (box == nullptr) return;
    RECT rect{};
    // The box's rectangle comes in screen coordinates, but InvalidateRect takes client ones.
    box->GetWindowRect(&rect);
    ScreenToClient(&rect);
    InvalidateRect(&rect, TRUE);
}

// ---------------------------------------------------------------- buttons

void CLayerEditDlg::UpdateButtons() {
    if (!Made()) return;
    const bool picked = selected == 1;
    const bool armed = cut_armed == 1 || exchange_armed == 1;
    const bool flags = apply_layer == 1 || apply_colour == 1 || apply_width == 1 || apply_kind == 1;
    // Cut and exchange exclude each other: arming one disables the other's button but leaves its
    // own enabled. Execute also needs a second layer different from the first.
    const struct {
        int id;
        bool enabled;
    } buttons[] = {
        {kAttrChange, picked && !armed && flags},
        {kDelete, picked && !armed},
        {kRename, picked},
        {kCut, picked && exchange_armed == 0},
        {kExchange, picked && cut_armed == 0},
        {kExecute, armed && b != a},
        {kAdd, true},
        {kCancelEdit, true},
        {kOkEdit, true},
    };
    for (const auto& button : buttons) {
        if (CWnd* control = GetDlgItem(button.id)) control->EnableWindow(button.enabled ? TRUE : FALSE);
    }
}

// Unchecking the box from code sends no click, so OnArmCut is not run again.
void CLayerEditDlg::AfterPaste() {
    UpdateButtons();
    CheckDlgButton(kCut, BST_UNCHECKED);
    RepaintPanels();
}

void CLayerEditDlg::AfterExchange() {
    UpdateButtons();
    CheckDlgButton(kExchange, BST_UNCHECKED);
    RepaintPanels();
}

BOOL CLayerEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
            case kResponsibility: OnPenSetChanged(); return TRUE;
            case kPenCombo: OnPenChosen(); return TRUE;
            case kTargetCombo: OnTargetChosen(); return TRUE;
            case kKindCombo: OnKindChosen(); return TRUE;
            default: break;
        }
    }
    // The four apply boxes are caught as one range, 221 to 224, so their ids must stay
    // consecutive; kCut (220) and kExchange (225) lie just outside it.
    if (code == BN_CLICKED && id >= kApplyLayer && id <= kApplyColour) {
        OnApplyBox(static_cast<UINT>(id));
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
            case kAttrChange: OnAttrChange(); return TRUE;
            case kDelete: OnDelete(); return TRUE;
            case kAdd: OnAdd(); return TRUE;
            case kRename: OnRename(); return TRUE;
            case kCut: OnArmCut(); return TRUE;
            case kExchange: OnArmExchange(); return TRUE;
            case kExecute: OnExecuteButton(); return TRUE;
            case kOkEdit: OnOkButton(); return TRUE;
            case kCancelEdit: OnCancelButton(); return TRUE;
            default: break;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

// Enter commits nothing: only "ＯＫ" does.
void CLayerEditDlg::OnOK() {}

// Esc and the close box hide the dialog; the edit stays open.
void CLayerEditDlg::OnCancel() { ShowDialog(0); }

// ---------------------------------------------------------------- panels

bool CLayerEditDlg::PanelRect(int k, RECT* rect) const {
    // An index outside 0 to 5 or an absent control returns false and leaves the rectangle
    // untouched.
    CWnd* panel_window = k >= 0 && k < kPanels ? GetDlgItem(kPanel0 + k) : nullptr;
    if (panel_window == nullptr) return false;
    panel_window->GetWindowRect(rect);
    ScreenToClient(rect);
    return true;
}

void CLayerEditDlg::DrawSelectionFrames(CDC* dc, CBrush* brush) {
    if (selected != 1 || dc == nullptr || brush == nullptr) return;
    const auto frame = [&](int index) {
        // Layer 8 on page 1 is panel 2; on page 0 it would be panel 8, so no frame is drawn there.
        const int k = index - page * kPanels;
        RECT rect{};
        if (k < 0 || k >= kPanels || !PanelRect(k, &rect)) return;
        RECT inner{rect.left + kFrameInset, rect.top + kFrameInset, rect.right - kFrameInset, rect.bottom - kFrameInset};
        dc->FrameRect(&inner, brush);
    };
    frame(a);
    if (cut_armed == 1 || exchange_armed == 1) frame(b);
}

void CLayerEditDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    PaintSwatches(&dc);
    RECT panels[kPanels]{};
    // A panel that cannot be found keeps its zeroed, empty rectangle.
    for (int k = 0; k < kPanels; ++k) PanelRect(k, &panels[k]);
    DrawLayerPage(&dc, panels, page);
    CDraw draw(&dc);
    // The frames come after the previews, which would otherwise be drawn over them.
    DrawSelectionFrames(&dc, &CDraw::brush1[0]);
}

void CLayerEditDlg::OnLButtonDown(UINT /*flags*/, CPoint point) { OnLeftClick(point.x, point.y); }

void CLayerEditDlg::OnLeftClick(int x, int y) {
    PickSwatch(x, y);
    CClientDC dc(GetSafeHwnd());
    // The old frames are painted over while a, b and the flags still hold their former values;
    // after the change their places could no longer be found.
    DrawSelectionFrames(&dc, &CDraw::del_brush);
    for (int k = 0; k < kPanels; ++k) {
        RECT rect{};
        const int i = page * kPanels + k;
        // Panels past the last layer take no pick, so a and b are not set here to an index beyond
        // the table.
        if (!PanelRect(k, &rect) || i >= layer_count) continue;
        if (x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) continue;
        // While a cut or exchange is armed, the click picks the second layer and a stays the
        // source.
        if (cut_armed == 1 || exchange_armed == 1) {
            b = i;
        } else {
            a = i;
        }
        selected = 1;
    }
    DrawSelectionFrames(&dc, &CDraw::brush1[0]);
    UpdateButtons();
}
