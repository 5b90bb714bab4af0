// The tab control: a row of CP932 captions, one of them current. The tabs
// live here; the backend shows them.
#pragma once

#include <string>
#include <vector>

#include "platform/viewctrl.h"

// Notification codes.
constexpr UINT TCN_FIRST = static_cast<UINT>(-550);
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;

// Messages.
constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;

class CTabCtrl : public CViewCtrl {
public:
    ViewType GetViewType() const override { return ViewType::kTabControl; }

    // Answers the new tab's index (past the end appends), -1 for a negative
    // index. The first tab becomes the current one; a tab inserted at or
    // before the current one keeps that one current.
    int InsertItem(int item, const char* text);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(tabs_.size()); }
    std::string GetItemText(int item) const;
    // The current tab, -1 for none. SetCurSel sends no notification and
    // answers the previous one, -1 for an index that is no tab.
    int GetCurSel() const { return current_; }
    int SetCurSel(int item);

    // User input (backend and test driver), queued for the loop: the user
    // chose tab `item`: TCN_SELCHANGING (a nonzero answer keeps the current
    // tab), then the change and TCN_SELCHANGE.
    void ChooseByUser(int item);

protected:
    void OnViewInput(UINT what, LPARAM value) override;
    BOOL OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    std::vector<std::string> tabs_;
    int current_ = -1;
};
