#include "civil/earth_pattern_dlg.h"

#include <cstring>

#include "civil/earth_pattern_preview.h"
#include "draw/draw.h"
#include "platform/controls.h"
#include "platform/progress.h"
#include "platform/ui.h"
#include "shared/library_preview.h"
#include "shared/number_field.h"

BEGIN_MESSAGE_MAP(CSoilPatternDlg, CModuleDialog)
ON_WM_PAINT()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CSoilPatternDlg::CSoilPatternDlg() : CModuleDialogOf(kSoilPatternTemplate) { SetFocusField(kSize); }

CSoilPatternDlg& CSoilPatternDlg::Instance() {
    static CSoilPatternDlg dialog;
    return dialog;
}

BOOL CSoilPatternDlg::OnInitDialog() {
    CModuleDialogOf::OnInitDialog();
    chosen_.clear();
    chosen_cell_ = 0;
    size_ = 5.0;
    SetDlgItemText(kSize, "5");
    page_ = 1;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin))) {
        spin->SetRange(-1, 0);
        spin->SetPos(0);
    }
    SetDlgItemText(kPageText, "1/2");
    return TRUE;
}

int CSoilPatternDlg::Prepare() {
    if (Open() == 0) return 0;
    chosen_.clear();
    chosen_cell_ = 0;
    BringMainWindowToFront();
    return 1;
}

std::string CSoilPatternDlg::PatternOf(int cell) const {
    if (cell < kFirstCell || cell > kLastCell) return std::string();
    return earth_pattern::Name(cell - kFirstCell + 1 + (page_ == 2 ? 9 : 0));
}

bool CSoilPatternDlg::CellRect(int cell, RECT* rect) const { return library_preview::CellRect(*this, cell, rect); }

void CSoilPatternDlg::FrameCell(CDC* dc, int cell, CBrush* brush) const {
    RECT rect{};
    if (dc != nullptr && cell != 0 && CellRect(cell, &rect)) dc->FrameRect(&rect, brush);
}

void CSoilPatternDlg::ShowPage(int page) {
    if (page != 1 && page != 2) return;
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin))) spin->SetPos(page == 1 ? 0 : -1);
    if (page == page_) return;
    page_ = page;
    SetDlgItemText(kPageText, page == 1 ? "1/2" : "2/2");
    chosen_.clear();
    chosen_cell_ = 0;
    RECT first{}, last{};
    if (CellRect(kFirstCell, &first) && CellRect(kLastCell, &last)) {
        const RECT all{first.left, first.top, last.right, last.bottom};
        InvalidateRect(&all, TRUE);
    }
}

void CSoilPatternDlg::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kPageSpin))) ShowPage(spin->GetPos() == 0 ? 1 : 2);
    CModuleDialogOf::OnVScroll(code, pos, bar);
}

void CSoilPatternDlg::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        RECT rect{};
        if (!CellRect(cell, &rect)) continue;
        CBrush white(kBackground);
        dc.FillRect(&rect, &white);
        earth_pattern::DrawPatternPreview(&dc, PatternOf(cell), rect, kBackground, kReplacement);
    }
    if (!chosen_.empty()) {
        CDraw draw(&dc);
        FrameCell(&dc, chosen_cell_, &CDraw::brush1[0]);
    }
}

bool CSoilPatternDlg::SelectCellAt(int x, int y) {
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        RECT rect{};
        if (!CellRect(cell, &rect) || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) continue;
        CClientDC dc(GetSafeHwnd());
        FrameCell(&dc, chosen_cell_, &CDraw::del_brush);
        chosen_ = PatternOf(cell);
        chosen_cell_ = cell;
        FrameCell(&dc, chosen_cell_, &CDraw::brush1[0]);
        return true;
    }
    return false;
}

void CSoilPatternDlg::OnLButtonDown(UINT flags, CPoint point) {
    SelectCellAt(point.x, point.y);
    CModuleDialogOf::OnLButtonDown(flags, point);
}

void CSoilPatternDlg::OnLButtonDblClk(UINT, CPoint point) {
    SelectCellAt(point.x, point.y);
    SendPattern();
}

// The size is not checked: the pattern's generator refuses one it cannot
// lay.
bool CSoilPatternDlg::ValuesPass(int) const { return !chosen_.empty(); }

std::vector<uint8_t> CSoilPatternDlg::Payload(int) const {
    std::vector<uint8_t> payload = PayloadOf(size_);
    char name[120] = {};
    std::strncpy(name, chosen_.c_str(), sizeof name - 1);
    AppendBytes(&payload, name, sizeof name);
    return payload;
}

int CSoilPatternDlg::SendPattern() {
    if (chosen_.empty()) {
        MessageBeep(static_cast<UINT>(-1));
        ::MessageBox(GetSafeHwnd(), "パターンが選択されていません。", "注意", MB_OK);
        return 0;
    }
    return SendParameters(kDecide);
}

void CSoilPatternDlg::OnOK() { SendPattern(); }

void CSoilPatternDlg::OnCancel() {
    chosen_.clear();
    chosen_cell_ = 0;
    SendCancel();
}

BOOL CSoilPatternDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = static_cast<int>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    if ((code == EN_UPDATE || code == EN_CHANGE) && id == kSize) {
        char text[256] = {};
        GetDlgItemText(kSize, text, sizeof text);
        float value = 0;
        if (ParseNumberText(text, &value)) size_ = value;
        return TRUE;
    }
    if (code == BN_CLICKED && id == kSend) {
        SendPattern();
        return TRUE;
    }
    if (code == BN_CLICKED && id == kQuit) {
        OnCancel();
        return TRUE;
    }
    return CModuleDialogOf::OnCommand(wParam, lParam);
}

void InstallSoilPatternDialog() {
    SoilPatternHooks& hooks = SoilPatternDialogHooks();
    hooks.prepare = [] { CSoilPatternDlg::Instance().Prepare(); };
    hooks.show = [](int mode) {
        CSoilPatternDlg& d = CSoilPatternDlg::Instance();
        if (mode == 1 && d.Command() != CSoilPatternCommand::kCommand) {
            d.ShowFor(CSoilPatternCommand::kCommand);
        } else {
            d.ShowDialog(mode);
        }
    };
    hooks.notice = [](const char* text, int milliseconds) {
        ShowTransientMessage(text, static_cast<DWORD>(milliseconds));
    };
}
