// The property sheet: a modal dialog with one tab per page, OK and Cancel
// (no Apply, no Help). A page is a child dialog on its own template; the
// tab's caption is the template's caption.
//
// A page's window, and so its OnInitDialog, is made only when its tab is
// first shown; the page object exists (and keeps its working copy) from
// before DoModal to after it. Leaving a page asks its OnKillActive (default
// UpdateData(TRUE)); FALSE keeps it. OK asks the shown page the same, then
// gives OnOK to every page added, whether its tab was ever opened or not,
// then ends with IDOK; Cancel gives every page OnCancel and ends with
// IDCANCEL. Enter and Esc inside a page are the sheet's OK and Cancel.
//
// The sheet is a dialog of the dialog layer (dialog.h) on a template it
// makes for itself from its pages' sizes, under the id kPropertySheetTemplate:
// the test driver's AnswerNextDialog(kPropertySheetTemplate, script) and
// PressDialogButton(sheet, IDOK) drive it like any dialog.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/tabctrl.h"

constexpr UINT kPropertySheetTemplate = 0x7FFF0001;
// The id of the sheet's tab control.
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    // The tab's caption: the string `captionId` when given, else the
    // template's caption (CP932).
    std::string GetCaption() const;

    // The page became the shown one (after its window was made); default TRUE.
    virtual BOOL OnSetActive();
    // The page is left (another tab, or OK); default UpdateData(TRUE).
    // FALSE keeps the page.
    virtual BOOL OnKillActive();
    // OK and Cancel of the sheet; by default they do nothing (a page does
    // not end the sheet).
    void OnOK() override;
    void OnCancel() override;


protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class CPropertySheet;
    UINT captionId_ = 0;
    CPropertySheet* sheet_ = nullptr;
};

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
    ~CPropertySheet() override;

    // Pages in tab order; the sheet does not own them. Pages are added
    // before DoModal.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return active_; }
    CPropertyPage* GetActivePage() const { return GetPage(active_); }
    // Shows page `index` as the user's choice of its tab would (the shown
    // page is asked first); FALSE when refused or no such page. Before
    // DoModal it chooses the page shown first.
    BOOL SetActivePage(int index);
    CTabCtrl* GetTabControl() const;

    // IDOK or IDCANCEL; -1 for a sheet without pages or a page template
    // that is missing or no child template.
    int DoModal() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnTabChanging(NMHDR* header, LRESULT* result);
    void OnTabChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    bool BuildTemplate();
    bool ShowPage(int index);
    bool LeavePage();

    std::string caption_;
    std::vector<CPropertyPage*> pages_;
    int active_ = 0;
    RECT pageArea_{0, 0, 0, 0};  // pixels in the sheet's client area
    // The sheet's own template and the module that lends it to the dialog
    // layer while the sheet is being made.
    std::vector<ResDialogItem> items_;
    ResDialog template_{};
    ResourceModule module_{};
    bool registered_ = false;
};
