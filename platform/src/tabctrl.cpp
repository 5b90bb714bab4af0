/*
 * Keeps a list of tab labels and the index of the current one, calling Changed after each edit or
 * selection. Selection by code goes straight through SetCurSel, while a user's choice is posted as
 * view input and reaches OnViewInput, which asks for consent before it switches.
 */
#include "platform/tabctrl.h"

#include <algorithm>

int CTabCtrl::InsertItem(int item, const char* text) {
    if (item < 0) return -1;
    item = std::min(item, GetItemCount());
    tabs_.insert(tabs_.begin() + item, text != nullptr ? text : "");
    if (current_ < 0) {
        // The first tab inserted becomes current.
        current_ = 0;
    } else if (item <= current_) {
        // Keeps the same tab selected: with current 1, an insert at 1 moves it to 2.
        ++current_;
    }
    Changed();
    return item;
}

BOOL CTabCtrl::DeleteItem(int item) {
    if (item < 0 || item >= GetItemCount()) return FALSE;
    tabs_.erase(tabs_.begin() + item);
    if (item < current_) {
        --current_;
    } else if (item == current_) {
        // The count is already the reduced one: deleting the last of three tabs while it is
        // current selects index 1.
        current_ = tabs_.empty() ? -1 : std::min(current_, GetItemCount() - 1);
    }
    Changed();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    tabs_.clear();
    current_ = -1;
    Changed();
    return TRUE;
}

std::string CTabCtrl::GetItemText(int item) const {
    return item >= 0 && item < GetItemCount() ? tabs_[static_cast<size_t>(item)] : std::string();
}

int CTabCtrl::SetCurSel(int item) {
    if (item < 0 || item >= GetItemCount()) return -1;
    const int old = current_;
    current_ = item;
    // No TCN_ notification is sent here, unlike in OnViewInput.
    Changed();
    return old;
}

void CTabCtrl::ChooseByUser(int item) { PostViewInput(0, item); }

void CTabCtrl::OnViewInput(UINT, LPARAM value) {
    const int item = static_cast<int>(value);
    if (item < 0 || item >= GetItemCount() || item == current_) {
        Changed();  // the widget shows the current tab again
        return;
    }
    NMHDR changing;
    // A nonzero answer refuses the change; current_ is still the old tab, and Changed is called
    // with it unaltered.
    if (Notify(changing, TCN_SELCHANGING) != 0) {
        Changed();
        return;
    }
    current_ = item;
    Changed();
    NMHDR changed;
    Notify(changed, TCN_SELCHANGE);
}

BOOL CTabCtrl::OnViewMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
    switch (message) {
        case TCM_GETITEMCOUNT: *result = GetItemCount(); return TRUE;
        case TCM_GETCURSEL: *result = GetCurSel(); return TRUE;
        case TCM_SETCURSEL: *result = SetCurSel(static_cast<int>(wParam)); return TRUE;
        default: return FALSE;
    }
}
