#include "platform/propsheet.h"

#include <algorithm>

namespace {

// The sheet's layout in dialog units: the tab strip above the page area,
// OK and Cancel below it at the right.
constexpr int kMargin = 7;
constexpr int kTabHeight = 14;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

bool IsChildTemplate(const ResDialog* t) { return t != nullptr && (t->style & WS_CHILD) != 0; }

}  // namespace

// ---------------------------------------------------------------------------
// Pages.

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), captionId_(captionId) {}

std::string CPropertyPage::GetCaption() const {
    if (captionId_ != 0) {
        char text[256];
        if (LoadString(captionId_, text, sizeof text) > 0) return text;
    }
    const ResDialog* t = FindDialogResource(m_nIDTemplate);
    return t != nullptr && t->caption != nullptr ? t->caption : "";
}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Enter and Esc in a page (IDOK, IDCANCEL without a button of the page
    // behind them) are the sheet's.
    const int id = LOWORD(wParam);
    if ((id == IDOK || id == IDCANCEL) && sheet_ != nullptr && sheet_->GetSafeHwnd() != kNoWindow &&
        GetDlgItem(id) == nullptr) {
        sheet_->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------------------
// The sheet.

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabChange)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage)
    : CDialog(kPropertySheetTemplate, parent), caption_(caption != nullptr ? caption : ""),
      active_(static_cast<int>(selectPage)) {}

CPropertySheet::~CPropertySheet() {
    if (registered_) UnregisterResourceModule(&module_);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (page == nullptr || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) return;
    page->sheet_ = this;
    pages_.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

CTabCtrl* CPropertySheet::GetTabControl() const { return dynamic_cast<CTabCtrl*>(GetDlgItem(AFX_IDC_TAB_CONTROL)); }

bool CPropertySheet::BuildTemplate() {
    int width = 0, height = 0;
    const ResDialog* first = nullptr;
    for (CPropertyPage* page : pages_) {
        const ResDialog* t = FindDialogResource(page->m_nIDTemplate);
        if (!IsChildTemplate(t)) return false;
        if (first == nullptr) first = t;
        width = std::max<int>(width, t->cx);
        height = std::max<int>(height, t->cy);
    }
    if (first == nullptr) return false;
    const int buttonsY = kMargin + kTabHeight + height + kMargin;
    const int cancelX = kMargin + width - kButtonWidth;
    const int okX = cancelX - kButtonGap - kButtonWidth;
    const auto s16 = [](int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    items_ = {
        {DialogItemKind::kTab, AFX_IDC_TAB_CONTROL, "", s16(kMargin), s16(kMargin), s16(width), s16(kTabHeight),
         WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0},
        {DialogItemKind::kPushButton, IDOK, "OK", s16(okX), s16(buttonsY), kButtonWidth, kButtonHeight,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        {DialogItemKind::kPushButton, IDCANCEL, "ｷｬﾝｾﾙ", s16(cancelX), s16(buttonsY), kButtonWidth, kButtonHeight,
         WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0},
    };
    template_ = ResDialog{kPropertySheetTemplate,
                          caption_.c_str(),
                          0,
                          0,
                          s16(width + 2 * kMargin),
                          s16(buttonsY + kButtonHeight + kMargin),
                          false,
                          first->face,
                          first->points,
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                          items_.data(),
                          static_cast<uint32_t>(items_.size())};
    pageArea_ = DialogRectToPixels(kMargin, kMargin + kTabHeight, width, height, first->points);
    module_ = ResourceModule{};
    module_.name = "property sheet";
    module_.dialogs = &template_;
    module_.dialogCount = 1;
    return true;
}

int CPropertySheet::DoModal() {
    if (!BuildTemplate()) return -1;
    if (active_ < 0 || active_ >= GetPageCount()) active_ = 0;
    // The template is lent while the dialog is made (OnInitDialog gives it
    // back), so a sheet opened from a page finds its own.
    RegisterResourceModule(&module_);
    registered_ = true;
    const int result = CDialog::DoModal();
    if (registered_) UnregisterResourceModule(&module_);
    registered_ = false;
    return result;
}

BOOL CPropertySheet::OnInitDialog() {
    if (registered_) UnregisterResourceModule(&module_);
    registered_ = false;
    CDialog::OnInitDialog();
    CTabCtrl* tab = GetTabControl();
    if (tab != nullptr) {
        tab->DeleteAllItems();
        for (int i = 0; i < GetPageCount(); ++i) tab->InsertItem(i, pages_[static_cast<size_t>(i)]->GetCaption().c_str());
    }
    const int first = active_;
    active_ = -1;
    if (!ShowPage(first)) EndDialog(-1);
    return TRUE;
}

bool CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (page == nullptr) return false;
    // The page's window and its OnInitDialog come with the first showing.
    if (page->GetSafeHwnd() == kNoWindow && !page->Create(page->m_nIDTemplate, this)) return false;
    page->MoveWindow(&pageArea_);
    if (CPropertyPage* old = GetPage(active_); old != nullptr && old != page && old->GetSafeHwnd() != kNoWindow) {
        old->ShowWindow(SW_HIDE);
    }
    active_ = index;
    if (CTabCtrl* tab = GetTabControl(); tab != nullptr && tab->GetCurSel() != index) tab->SetCurSel(index);
    page->OnSetActive();
    page->ShowWindow(SW_SHOW);
    return true;
}

bool CPropertySheet::LeavePage() {
    CPropertyPage* page = GetActivePage();
    return page == nullptr || page->GetSafeHwnd() == kNoWindow || page->OnKillActive() != FALSE;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (GetPage(index) == nullptr) return FALSE;
    if (m_hWnd == kNoWindow) {
        active_ = index;
        return TRUE;
    }
    if (index == active_) return TRUE;
    if (!LeavePage()) return FALSE;
    return ShowPage(index) ? TRUE : FALSE;
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) { *result = LeavePage() ? 0 : 1; }

void CPropertySheet::OnTabChange(NMHDR*, LRESULT*) {
    CTabCtrl* tab = GetTabControl();
    if (tab != nullptr && !ShowPage(tab->GetCurSel())) tab->SetCurSel(active_);
}

void CPropertySheet::OnOK() {
    if (!LeavePage()) return;
    for (CPropertyPage* page : pages_) page->OnOK();
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : pages_) page->OnCancel();
    EndDialog(IDCANCEL);
}
