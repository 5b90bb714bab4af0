#include "platform/listview.h"

#include <algorithm>
#include <cstring>

#include "platform/sjis.h"

namespace {

// Input kinds of PostViewInput: the low byte; the MK_ flags above it.
constexpr UINT kClick = 1;
constexpr UINT kDoubleClick = 2;
constexpr UINT kWidgetSelection = 3;  // value: the serial of the waiting selection
constexpr UINT kSelectedByWidget = 0x80;

}  // namespace

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int) {
    if (column < 0) return -1;
    column = std::min(column, GetColumnCount());
    Column c;
    c.heading = heading != nullptr ? heading : "";
    c.format = format;
    c.width = width < 0 ? 0 : width;
    columns_.insert(columns_.begin() + column, c);
    // Texts of the columns at and after it move with their columns.
    for (Item& item : items_) {
        if (static_cast<int>(item.texts.size()) > column) item.texts.insert(item.texts.begin() + column, std::string());
    }
    Changed();
    return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
    if (column < 0 || column >= GetColumnCount()) return FALSE;
    columns_.erase(columns_.begin() + column);
    for (Item& item : items_) {
        if (static_cast<int>(item.texts.size()) > column) item.texts.erase(item.texts.begin() + column);
    }
    Changed();
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? columns_[static_cast<size_t>(column)].width : 0;
}

int CListCtrl::InsertItem(int item, const char* text) {
    if (item < 0) return -1;
    item = std::min(item, GetItemCount());
    Item row;
    row.texts.push_back(text != nullptr ? text : "");
    items_.insert(items_.begin() + item, row);
    if (anchor_ >= item) ++anchor_;
    Changed();
    return item;
}

BOOL CListCtrl::DeleteItem(int item) {
    if (!Valid(item)) return FALSE;
    items_.erase(items_.begin() + item);
    if (anchor_ == item) {
        anchor_ = -1;
    } else if (anchor_ > item) {
        --anchor_;
    }
    Changed();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    items_.clear();
    anchor_ = -1;
    Changed();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const char* text) {
    // A sub-item needs its column (the first text is the row's own).
    if (!Valid(item) || subItem < 0 || (subItem > 0 && subItem >= GetColumnCount())) return FALSE;
    auto& texts = items_[static_cast<size_t>(item)].texts;
    if (static_cast<int>(texts.size()) <= subItem) texts.resize(static_cast<size_t>(subItem) + 1);
    texts[static_cast<size_t>(subItem)] = text != nullptr ? text : "";
    Changed();
    return TRUE;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    if (!Valid(item) || subItem < 0) return std::string();
    const auto& texts = items_[static_cast<size_t>(item)].texts;
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(subItem)] : std::string();
}

int CListCtrl::GetItemText(int item, int subItem, char* buffer, int size) const {
    if (buffer == nullptr || size <= 0) return 0;
    CopyTextField(buffer, static_cast<size_t>(size), GetItemText(item, subItem).c_str());
    return static_cast<int>(std::strlen(buffer));
}

BOOL CListCtrl::SetItemData(int item, uintptr_t data) {
    if (!Valid(item)) return FALSE;
    items_[static_cast<size_t>(item)].data = data;
    return TRUE;
}

uintptr_t CListCtrl::GetItemData(int item) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].data : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    // Item -1 sets the state of every row; the focus, and a selection of a
    // single-selection list, cannot go to every row and are left alone.
    if (item == -1) {
        UINT m = mask & (LVIS_FOCUSED | LVIS_SELECTED);
        if ((state & m & LVIS_FOCUSED) != 0) m &= ~LVIS_FOCUSED;
        if ((state & m & LVIS_SELECTED) != 0 && SingleSelection()) m &= ~LVIS_SELECTED;
        for (Item& i : items_) i.state = (i.state & ~m) | (state & m);
        Changed();
        return TRUE;
    }
    if (!Valid(item)) return FALSE;
    mask &= LVIS_FOCUSED | LVIS_SELECTED;
    const UINT on = state & mask;
    for (int i = 0; i < GetItemCount(); ++i) {
        if (i == item) continue;
        UINT& other = items_[static_cast<size_t>(i)].state;
        if ((on & LVIS_FOCUSED) != 0) other &= ~LVIS_FOCUSED;
        if ((on & LVIS_SELECTED) != 0 && SingleSelection()) other &= ~LVIS_SELECTED;
    }
    UINT& s = items_[static_cast<size_t>(item)].state;
    s = (s & ~mask) | on;
    if ((on & LVIS_FOCUSED) != 0) anchor_ = item;
    Changed();
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    return Valid(item) ? items_[static_cast<size_t>(item)].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
    for (int i = std::max(start + 1, 0); i < GetItemCount(); ++i) {
        if ((items_[static_cast<size_t>(i)].state & wanted) == wanted) return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(std::count_if(items_.begin(), items_.end(),
                                           [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; }));
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    const DWORD old = exStyle_;
    exStyle_ = exStyle;
    Changed();
    return old;
}

void CListCtrl::SelectOnly(int item) {
    for (int i = 0; i < GetItemCount(); ++i) {
        UINT& s = items_[static_cast<size_t>(i)].state;
        s &= ~(LVIS_SELECTED | LVIS_FOCUSED);
        if (i == item) s |= LVIS_SELECTED | LVIS_FOCUSED;
    }
}

void CListCtrl::Click(int item, UINT flags, bool dbl, bool selected) {
    PostViewInput((flags << 8) | (dbl ? kDoubleClick : kClick) | (selected ? kSelectedByWidget : 0), item);
}

void CListCtrl::SelectByUser(const std::vector<int>& rows, int focus) {
    WidgetSelection w;
    w.serial = nextSerial_++;
    w.rows = rows;
    w.focus = focus;
    w.revision = Revision();
    pending_.push_back(std::move(w));
    PostViewInput(kWidgetSelection, static_cast<LPARAM>(pending_.back().serial));
}

std::vector<UINT> CListCtrl::States() const {
    std::vector<UINT> states;
    states.reserve(items_.size());
    for (const Item& i : items_) states.push_back(i.state & (LVIS_SELECTED | LVIS_FOCUSED));
    return states;
}

void CListCtrl::TellChanges(const std::vector<UINT>& before) {
    // What is told is this change: the states and data are read now, before
    // a handler rebuilds the list.
    const std::vector<UINT> after = States();
    const size_t rows = std::min(before.size(), after.size());
    std::vector<NMLISTVIEW> told;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < rows; ++i) {
            if (before[i] == after[i]) continue;
            const bool onlyLost = (after[i] & ~before[i]) == 0;
            if (onlyLost != (pass == 0)) continue;
            NMLISTVIEW n;
            n.iItem = static_cast<int>(i);
            n.uOldState = before[i];
            n.uNewState = after[i];
            n.uChanged = LVIF_STATE;
            n.lParam = static_cast<LPARAM>(items_[i].data);
            told.push_back(n);
        }
    }
    const HWND self = m_hWnd;
    for (NMLISTVIEW& n : told) {
        // A handler may have closed the dialog.
        if (!::IsWindow(self)) return;
        Notify(n.hdr, LVN_ITEMCHANGED);
    }
}

void CListCtrl::ApplyWidgetSelection(uint64_t serial) {
    // Selections of a window destroyed before their turn never come; their
    // entries go with the next one's.
    while (!pending_.empty() && pending_.front().serial < serial) pending_.pop_front();
    if (pending_.empty() || pending_.front().serial != serial) return;
    const WidgetSelection w = std::move(pending_.front());
    pending_.pop_front();
    const std::vector<UINT> before = States();
    for (Item& i : items_) i.state &= ~(LVIS_SELECTED | LVIS_FOCUSED);
    for (int r : w.rows) {
        if (!Valid(r)) continue;
        items_[static_cast<size_t>(r)].state |= LVIS_SELECTED;
        if (SingleSelection()) break;
    }
    if (Valid(w.focus)) {
        items_[static_cast<size_t>(w.focus)].state |= LVIS_FOCUSED;
        anchor_ = w.focus;
    }
    // The widget shows it already, unless the program changed the list
    // while it waited: then the widget is shown the state anew.
    if (w.revision != Revision()) Changed();
    TellChanges(before);
}

void CListCtrl::OnViewInput(UINT what, LPARAM value) {
    if ((what & 0x7F) == kWidgetSelection) {
        ApplyWidgetSelection(static_cast<uint64_t>(value));
        return;
    }
    int item = static_cast<int>(value);
    if (!Valid(item)) item = -1;
    const UINT flags = what >> 8;
    const bool dbl = (what & 0x7F) == kDoubleClick;
    if ((what & kSelectedByWidget) == 0 && !dbl) {
        const std::vector<UINT> before = States();
        const bool multi = !SingleSelection();
        if (item < 0) {
            // A click below the rows deselects (the focus stays).
            for (Item& i : items_) i.state &= ~LVIS_SELECTED;
        } else if (multi && (flags & MK_SHIFT) != 0 && Valid(anchor_)) {
            const int from = std::min(anchor_, item);
            const int to = std::max(anchor_, item);
            for (int i = 0; i < GetItemCount(); ++i) {
                UINT& s = items_[static_cast<size_t>(i)].state;
                s &= ~LVIS_FOCUSED;
                if ((flags & MK_CONTROL) == 0) s &= ~LVIS_SELECTED;
                if (i >= from && i <= to) s |= LVIS_SELECTED;
            }
            items_[static_cast<size_t>(item)].state |= LVIS_FOCUSED;
        } else if (multi && (flags & MK_CONTROL) != 0) {
            for (Item& i : items_) i.state &= ~LVIS_FOCUSED;
            items_[static_cast<size_t>(item)].state ^= LVIS_SELECTED;
            items_[static_cast<size_t>(item)].state |= LVIS_FOCUSED;
            anchor_ = item;
        } else {
            SelectOnly(item);
            anchor_ = item;
        }
        Changed();
        const HWND self = m_hWnd;
        TellChanges(before);
        if (!::IsWindow(self)) return;
    }
    NMITEMACTIVATE n;
    n.iItem = item;
    n.uKeyFlags = flags;
    Notify(n.hdr, dbl ? NM_DBLCLK : NM_CLICK);
}

BOOL CListCtrl::OnViewMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case LVM_GETITEMCOUNT: *result = GetItemCount(); return TRUE;
        case LVM_DELETEITEM: *result = DeleteItem(static_cast<int>(wParam)); return TRUE;
        case LVM_DELETEALLITEMS: *result = DeleteAllItems(); return TRUE;
        case LVM_GETNEXTITEM:
            *result = GetNextItem(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(LOWORD(lParam)));
            return TRUE;
        case LVM_GETITEMSTATE:
            *result = static_cast<LRESULT>(GetItemState(static_cast<int>(wParam), static_cast<UINT>(lParam)));
            return TRUE;
        case LVM_GETSELECTEDCOUNT: *result = static_cast<LRESULT>(GetSelectedCount()); return TRUE;
        default: return FALSE;
    }
}
