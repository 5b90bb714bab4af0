/*
 * Runs the catalogue window in which the user picks a kind of door or window. Mouse presses go
 * through HitCell, which keeps the choice as a stem, a cell id and a framed rectangle. Decide
 * turns that choice into a size dialog and then a decide record, CancelDialog into a cancel
 * record, and both leave through Send to the bound delivery function. Setup has to make the window
 * before ShowDialog can show it; after that it is hidden and shown again, not destroyed.
 */
#include "fitting/fitting_dlg.h"

#include <cstring>

#include "draw/draw.h"
#include "fitting/fitting_presets.h"
#include "fitting/fitting_preview.h"
#include "fitting/fitting_size_dlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/ui.h"
#include "shared/module_record.h"

namespace {

constexpr int kCells = CFittingDlg::kLastCell - CFittingDlg::kFirstCell + 1;
static_assert(kCells == fitting_presets::kPresetKinds, "one cell a kind");

// The captions of the kinds, in kind (and cell) order.
const char* const kCaptions[kCells] = {
    "片開き",         "両開き",         "スイング",       "回転",           "折戸（２枚）",   "折戸（４枚）",
    "出入り口一般",   "片引き",         "引き違い（１）", "引き違い（２）", "引き違い（３）", "引き違い（４）",
    "引き違い（５）", "窓一般",         "はめごろし窓",   "上げ下げ窓",
};

}  // namespace

BEGIN_MESSAGE_MAP(CFittingDlg, CWhiteDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CFittingDlg::CFittingDlg() : CWhiteDialog(kFittingTemplate) {}

const char* CFittingDlg::KindCaption(const char* stem) {
    const int kind = fitting_presets::KindOfStem(stem);
    return kind >= 0 ? kCaptions[kind] : "";
}

// The cell's distance from the first is the kind number: 956 gives kind 0 and 960 gives kind 4.
const char* CFittingDlg::CellStem(int cell) {
    const char* stem = fitting_presets::StemOfKind(cell - kFirstCell);
    return stem != nullptr ? stem : "";
}

BOOL CFittingDlg::PreCreateWindow(CREATESTRUCT& cs) {
    // A second press on a cell must arrive as a double click. No class
    // brush: the dialog fills its own background, as every dialog does.
    static const char* const kClass = AfxRegisterWndClass(CS_DBLCLKS, IDC_ARROW, nullptr);
    cs.lpszClass = kClass;
    return CWhiteDialog::PreCreateWindow(cs);
}

BOOL CFittingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::memset(sel_stem_, 0, sizeof sel_stem_);
    sel_cell_ = 0;
    sel_rect_ = RECT{};
    cell_bg_ = 0xFFFFFF;
    ink_ = 0;
    // Cell 956 gets its caption in control 975, and cell 971 in 990.
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        SetDlgItemText(cell + kCaptionOffset, KindCaption(CellStem(cell)));
    }
    return TRUE;
}

// The flag alone is not enough: it stays 1 after the window is destroyed, so the handle is tested
// too and the window made anew. The result is 1 even when creation fails; ShowDialog then answers
// 0.
int CFittingDlg::Setup() {
    if (created_ == 0 || !IsWindow(GetSafeHwnd())) created_ = Create(kFittingTemplate, nullptr) != FALSE ? 1 : 0;
    BringMainWindowToFront();
    return 1;
}

// A value other than 0 or 1 leaves the visibility as it is and still returns 1.
int CFittingDlg::ShowDialog(int show) {
    if (created_ == 0 || !IsWindow(GetSafeHwnd())) return 0;
    if (show == 0) {
        ShowWindow(SW_HIDE);
    } else if (show == 1) {
        Activate();
    }
    return 1;
}

int CFittingDlg::SetParams(const B_ARCOBJ&) {
    ShowDialog(1);
    return 1;
}

void CFittingDlg::Activate() {
    ShowWindow(SW_SHOW);
    SetForegroundWindow(GetSafeHwnd());
}

RECT CFittingDlg::CellRect(int cell) const {
    RECT r{};
    CWnd* item = GetDlgItem(cell);
    if (item == nullptr) return r;
    item->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
}

int CFittingDlg::HitCell(POINT at) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const RECT r = CellRect(cell);
        if (!(r.left <= at.x && at.x <= r.right && r.top <= at.y && at.y <= r.bottom)) continue;
        if (::IsWindow(GetSafeHwnd())) {
            CClientDC dc(GetSafeHwnd());
            const RECT none{};
            // An all-zero rectangle means that no cell is framed. The old frame is taken off
            // before the new one is drawn, so a second press on the same cell, or one on a
            // neighbour sharing an edge, ends with a whole frame.
            if (std::memcmp(&sel_rect_, &none, sizeof none) != 0) dc.FrameRect(&sel_rect_, &CDraw::del_brush);
            dc.FrameRect(&r, &CDraw::brush1[0]);
        }
        sel_cell_ = cell;
        std::memset(sel_stem_, 0, sizeof sel_stem_);
        // The buffer was just cleared and its last byte is not written, so the stem stays
        // terminated.
        std::strncpy(sel_stem_, CellStem(cell), sizeof sel_stem_ - 1);
        sel_rect_ = r;
        return 1;
    }
    return 0;
}

// The record lives on this stack frame, so the receiver may use the pointer only during the call.
int CFittingDlg::Send(int code, const void* payload, size_t bytes) {
    DDE_BUF record = DialogRecord(kCommand, code, payload, bytes);
    return deliver_ ? deliver_(&record) : 0;
}

void CFittingDlg::Decide() {
    if (fitting_presets::KindOfStem(sel_stem_) < 0) {
        MessageBeep(static_cast<UINT>(-1));
        MessageBox(GetSafeHwnd(), "建具が選択されていません。", "注意", MB_OK);
        return;
    }
    CFittingSizeDlg size;
    size.stem = sel_stem_;
    if (size.DoModal() != IDOK) return;  // the choice and its frame stay
    // The stem is cleared only now, because the size dialog was given it. The cell and rectangle
    // stay, so the next HitCell can still take the old frame off. The record goes out last, when
    // the catalogue is already hidden.
    std::memset(sel_stem_, 0, sizeof sel_stem_);
    ShowWindow(SW_HIDE);
    const B_ARCOBJ param = FittingSizeParam();
    Send(kDecide, &param, sizeof param);
}

void CFittingDlg::CancelDialog() {
    std::memset(sel_stem_, 0, sizeof sel_stem_);
    sel_cell_ = 0;
    sel_rect_ = RECT{};
    Send(kCancel, nullptr, 0);
    ShowWindow(SW_HIDE);
}

// None of these three calls CDialog's own handler, which would end the dialog; the window must
// survive for the next showing.
void CFittingDlg::OnOK() { Decide(); }
void CFittingDlg::OnCancel() { CancelDialog(); }
void CFittingDlg::OnClose() { CancelDialog(); }

BOOL CFittingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kDecide) {
            Decide();
            return TRUE;
        }
        if (LOWORD(wParam) == kCancel) {
            CancelDialog();
            return TRUE;
        }
    }
    return CWhiteDialog::OnCommand(wParam, lParam);
}

void CFittingDlg::OnPaint() {
    // The paint DC also validates the window; without it WM_PAINT would keep coming.
    CPaintDC paint(GetSafeHwnd());
    const fitting_preview::Colours colours{cell_bg_, ink_};
    CBrush fill(cell_bg_);
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        const RECT r = CellRect(cell);
        paint.FillRect(&r, &fill);
        fitting_preview::DrawFittingPreview(&paint, fitting_preview::Variant::kCatalogue, CellStem(cell), r, colours,
                                            &sel_rect_);
    }
}

void CFittingDlg::OnLButtonDown(UINT flags, CPoint at) {
    HitCell(POINT{at.x, at.y});
    CWhiteDialog::OnLButtonDown(flags, at);
}

void CFittingDlg::OnLButtonDblClk(UINT flags, CPoint at) {
    // The hit is tested again so that a double click between the cells does not decide an earlier
    // choice.
    if (HitCell(POINT{at.x, at.y}) == 1) Decide();
    CWhiteDialog::OnLButtonDblClk(flags, at);
}
