// The list view control: rows of CP932 texts in columns (report style) or
// as a plain list, with single or multiple selection. The rows, texts,
// columns and selection live here; the backend shows them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/viewctrl.h"

// Styles (LVS_, LVS_EX_) are in platform/resource.h, with the templates'.

// Column formats.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// Item states and GetNextItem flags.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;

// Messages.
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;

// Notifications of a list view (NMHDR::code) and what changed of a row.
constexpr UINT LVN_FIRST = static_cast<UINT>(-100);
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVIF_STATE = 0x0008;

// LVN_ITEMCHANGED: the row whose LVIS_ state changed, its states before and
// after (uChanged LVIF_STATE) and the row's data.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{0, 0};
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// NM_CLICK and NM_DBLCLK of a list view: the row clicked (-1 for none) and
// the point in the control's client coordinates.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{0, 0};
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

class CListCtrl : public CViewCtrl {
public:
    struct Column {
        std::string heading;  // CP932
        int format = LVCFMT_LEFT;
        int width = 0;
    };
    struct Item {
        std::vector<std::string> texts;  // CP932, one per column that has one
        UINT state = 0;                   // LVIS_ bits
        uintptr_t data = 0;
    };

    ViewType GetViewType() const override { return ViewType::kListView; }

    // Columns. InsertColumn answers the new column's index, -1 for a
    // negative one; an index past the end appends.
    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnWidth(int column) const;
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }

    // Rows. InsertItem answers the new row's index (an index past the end
    // appends; rows at and after it move down), -1 for a negative index.
    int InsertItem(int item, const char* text);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    BOOL SetItemText(int item, int subItem, const char* text);
    // Copies the text into `buffer` of `size` bytes (cut on a character
    // boundary, always terminated); answers its length.
    int GetItemText(int item, int subItem, char* buffer, int size) const;
    std::string GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, uintptr_t data);
    uintptr_t GetItemData(int item) const;

    // Selection and focus. With LVS_SINGLESEL selecting a row deselects
    // the others; one row at most has the focus.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // The first row after `start` (-1: from the first) whose state has every
    // LVNI_ bit of `flags`; -1 for none.
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;

    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const { return exStyle_; }

    const std::vector<Column>& Columns() const { return columns_; }
    const std::vector<Item>& Items() const { return items_; }

    // User input (backend and test driver), queued for the loop. A click on
    // `item` (-1: below the rows) with MK_SHIFT / MK_CONTROL in `flags`
    // selects as the window system does, then sends NM_CLICK; a double click
    // (the second press) sends NM_DBLCLK. A widget that selected by itself
    // passes `selected` true and only the notification is sent.
    // SelectByUser takes the rows and the focus a widget chose (clicks,
    // arrow keys, Home/End, Space, with Shift or Ctrl): the selection becomes
    // exactly those rows when its turn comes.
    // Every row whose LVIS_SELECTED or LVIS_FOCUSED state the user's input
    // changed is told with LVN_ITEMCHANGED, once the whole change is made
    // (rows that only lost a state first, then the others, each in row
    // order), and before the click's NM_CLICK. What the program sets with
    // SetItemState tells no one: the dialogs set rows while they fill their
    // lists and would take that for the user's choice.
    void Click(int item, UINT flags = 0, bool dbl = false, bool selected = false);
    void SelectByUser(const std::vector<int>& rows, int focus);

protected:
    void OnViewInput(UINT what, LPARAM value) override;
    BOOL OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool Valid(int item) const { return item >= 0 && item < GetItemCount(); }
    bool SingleSelection() const { return (GetStyle() & LVS_SINGLESEL) != 0; }
    void SelectOnly(int item);
    std::vector<UINT> States() const;
    // LVN_ITEMCHANGED for each row whose state differs from `before`.
    void TellChanges(const std::vector<UINT>& before);
    void ApplyWidgetSelection(uint64_t serial);

    // A widget's selection waiting for its turn in the loop; the revision
    // tells whether the program changed the list meanwhile.
    struct WidgetSelection {
        uint64_t serial = 0;
        std::vector<int> rows;
        int focus = -1;
        uint64_t revision = 0;
    };

    std::vector<Column> columns_;
    std::vector<Item> items_;
    DWORD exStyle_ = 0;
    int anchor_ = -1;  // where a Shift click's range starts
    std::deque<WidgetSelection> pending_;
    uint64_t nextSerial_ = 1;
};
