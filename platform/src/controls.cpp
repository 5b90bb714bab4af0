// The basic controls' state and messages (controls.h). The state of every
// control lives here, keyed by window id; the wrappers only send messages.
#include "platform/controls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"

namespace {

// Private to the controls: a queued user action (wParam: its number).
constexpr UINT kControlInputMessage = 0x10200;

// The window is kept beside the input so that WindowProc can check that the message reached the
// control it was queued for.
struct Queued {
    HWND window;
    ControlInput input;
};

// One record for all controls. An entry in states lives from WM_CREATE to WM_DESTROY; an entry in
// queued lives from PostControlInput until its message arrives.
struct Controls {
    std::map<HWND, ControlState> states;
    // Borrowed, not owned; null means that nobody is told of changes.
    CControlMirror* mirror = nullptr;
    std::map<WPARAM, Queued> queued;
    WPARAM nextQueued = 1;
};

// Built on the first call, so it can be used whatever the order in which other static objects are
// set up.
Controls& C() {
    static Controls controls;
    return controls;
}

// Null for a window that is no control or is already destroyed. The pointer stays good while other
// controls come and go, since map entries do not move, but it dies with its own entry: look it up
// again after anything that may run the program's handlers.
ControlState* State(HWND window) {
    auto it = C().states.find(window);
    return it == C().states.end() ? nullptr : &it->second;
}

// Does nothing without a state, so on creation the state has to be stored before this is called.
void Mirror(HWND window) {
    if (C().mirror != nullptr && State(window) != nullptr) C().mirror->ControlChanged(window);
}

// Returns a copy, so the caller can still compare with the old text after StoreText has replaced
// it.
std::string TextOf(HWND window) {
    const WindowInfo* info = FindWindowInfo(window);
    return info != nullptr ? info->text : std::string();
}

// Stores the window's text in the layer without passing the control's own
// handling of WM_SETTEXT again.
void StoreText(HWND window, const std::string& text) {
    if (CWnd* wnd = CWnd::FromHandle(window)) {
        wnd->CWnd::DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// Tells the parent: WM_COMMAND with the control's id and the code. A change
// made by a handler of the control's own notification tells no one again,
// so a handler that rewrites the text it is told of cannot recurse.
void Notify(HWND window, UINT code) {
    // The count belongs to one control. If the handler for A changes B, B still tells the parent,
    // and if that handler changes A again, A stays silent, so the two cannot call each other
    // forever.
    ControlState* s = State(window);
    const WindowInfo* info = FindWindowInfo(window);
    if (s == nullptr || info == nullptr || info->parent == kNoWindow || s->notifying > 0) return;
    ++s->notifying;
    ::SendMessage(info->parent, WM_COMMAND, MAKEWPARAM(info->id, static_cast<int>(code)),
                  static_cast<LPARAM>(window));
    if (ControlState* after = State(window)) --after->notifying;  // the handler may have destroyed it
}

// WM_HSCROLL or WM_VSCROLL to the parent with the code and position.
void NotifyScroll(HWND window, bool vertical, UINT code, int pos) {
    // Has no guard against recursion as Notify has. It needs none as long as the messages that set
    // a position, such as TBM_SETPOS and UDM_SETPOS, do not call it.
    const WindowInfo* info = FindWindowInfo(window);
    if (info == nullptr || info->parent == kNoWindow) return;
    ::SendMessage(info->parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<int>(code), pos),
                  static_cast<LPARAM>(window));
}

bool Enabled(HWND window) {
    const WindowInfo* info = FindWindowInfo(window);
    return info != nullptr && info->enabled;
}

// A byte offset moved back onto the start of the character it falls in.
int CharBoundary(const std::string& text, int offset) {
    // With two double-byte characters, offset 3 gives 2: the first character ends at 2, the second
    // would end at 4 and stops the loop. Offset 4 stays 4, the end of the text.
    offset = std::clamp(offset, 0, static_cast<int>(text.size()));
    int boundary = 0;
    for (std::string_view ch : SjisChars(text)) {
        const int next = boundary + static_cast<int>(ch.size());
        if (next > offset) break;
        boundary = next;
    }
    return boundary;
}

// Item order of sorted lists: ASCII letters without case, then bytes.
bool ItemLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Letters are folded to upper case, so characters between the two cases, such as the
        // underscore, sort after all letters.
        auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; };
        const unsigned char ca = fold(static_cast<unsigned char>(a[i]));
        const unsigned char cb = fold(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb;
    }
    // Equal up to the shorter length: the shorter text comes first. Texts that differ only in case
    // are equal here, neither is less.
    return a.size() < b.size();
}

// The button types are numbers within the masked bits, not separate flags, so they must be
// compared as a whole after masking.
UINT ButtonType(const ControlState& s) { return s.style & BS_TYPEMASK; }

bool IsRadio(const ControlState& s) {
    return s.kind == WindowKind::kButton &&
           (ButtonType(s) == BS_RADIOBUTTON || ButtonType(s) == BS_AUTORADIOBUTTON);
}

// True for both kinds of multiple selection. For these lists the selected flags are the selection;
// for the others s.current names the one item as well.
bool MultipleSelection(const ControlState& s) { return (s.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// Radios of the button's group: the siblings from the nearest WS_GROUP at
// or before it up to the next WS_GROUP, in creation (template) order.
std::vector<HWND> GroupOf(HWND window) {
    // For siblings A, B, C, D with WS_GROUP on A and D, the group of C is A, B, C. The result
    // holds every sibling in that span whatever its kind, so the caller has to pick out the
    // radios.
    const WindowInfo* info = FindWindowInfo(window);
    if (info == nullptr) return {};
    const std::vector<HWND> siblings = GetChildWindows(info->parent);
    const auto self = std::find(siblings.begin(), siblings.end(), window);
    if (self == siblings.end()) return {};
    auto first = self;
    // Starts at the button itself: if it carries WS_GROUP it is the first of its own group.
    // Without any WS_GROUP before it the group starts at the first sibling.
    while (first != siblings.begin()) {
        const WindowInfo* w = FindWindowInfo(*first);
        if (w != nullptr && (w->style & WS_GROUP) != 0) break;
        --first;
    }
    // Starts one past the button, so that its own WS_GROUP does not end the group at once.
    auto last = self + 1;
    while (last != siblings.end()) {
        const WindowInfo* w = FindWindowInfo(*last);
        if (w != nullptr && (w->style & WS_GROUP) != 0) break;
        ++last;
    }
    return std::vector<HWND>(first, last);
}

void SetCheck(HWND window, UINT check) {
    ControlState* s = State(window);
    // An unchanged mark is not mirrored. The parent is not told here; ClickButton does that once,
    // after all marks are set.
    if (s == nullptr || s->check == check) return;
    s->check = check;
    Mirror(window);
}

// ---------------------------------------------------------------------------
// The user's actions.

bool Refuse() {
    // Lets a caller refuse an action with a beep and return false in one statement.
    MessageBeep(static_cast<UINT>(-1));
    return false;
}

// Replaces the whole text, not just a typed piece. A negative caret means the end of the text;
// other values are moved onto a character boundary.
bool TypeText(HWND window, ControlState& s, const std::string& text, int caret) {
    const bool combo = s.kind == WindowKind::kComboBox;
    // The low two style bits hold the kind of combo box. A drop-down list has no field to type in.
    if (combo && (s.style & 3) == CBS_DROPDOWNLIST) return false;
    if (s.readOnly) return Refuse();
    // Typing what is already there counts as done, but sends no notification.
    if (TextOf(window) == text) return true;
    StoreText(window, text);
    s.selStart = s.selEnd = caret < 0 ? static_cast<int>(text.size()) : CharBoundary(text, caret);
    Mirror(window);
    // Text and caret are in place before the parent hears of it, so its handler reads the new
    // state. The first handler may destroy the control; from here on only the window id and a
    // local are used, and the second Notify looks the state up again.
    Notify(window, combo ? CBN_EDITUPDATE : EN_UPDATE);
    Notify(window, combo ? CBN_EDITCHANGE : EN_CHANGE);
    return true;
}

bool ClickButton(HWND window, ControlState& s) {
    switch (ButtonType(s)) {
        case BS_GROUPBOX: return false;
        // A box in the third state becomes checked, since only a checked one is cleared.
        case BS_AUTOCHECKBOX: SetCheck(window, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
        // Goes round 0, 1, 2 and back to 0.
        case BS_AUTO3STATE: SetCheck(window, (s.check + 1) % 3); break;
        case BS_AUTORADIOBUTTON:
            // The others are cleared before this one is set, so the mirror is not shown two
            // checked radios along the way.
            for (HWND other : GroupOf(window)) {
                const ControlState* o = State(other);
                if (other != window && o != nullptr && IsRadio(*o)) SetCheck(other, BST_UNCHECKED);
            }
            SetCheck(window, BST_CHECKED);
            break;
        default: break;  // push buttons and the plain kinds leave it to the program
    }
    // Sent for each click, even one on a radio that was already checked.
    Notify(window, BN_CLICKED);
    return true;
}

bool SelectItem(HWND window, ControlState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.items.size())) return false;
    if (s.kind == WindowKind::kComboBox) {
        // A choice closes the list even when it picks the item that is already current.
        s.droppedDown = false;
        if (index == s.current) {
            Mirror(window);
            return true;
        }
        s.current = index;
        // The field shows the chosen item, so its text has to change before the handler of
        // CBN_SELCHANGE reads it.
        StoreText(window, s.items[static_cast<size_t>(index)]);
        Mirror(window);
        Notify(window, CBN_SELCHANGE);
        return true;
    }
    std::vector<bool> selected = s.selected;
    // With LBS_MULTIPLESEL a click flips one item and leaves the rest. Otherwise, extended
    // selection included, it selects this item alone.
    if ((s.style & LBS_MULTIPLESEL) != 0) {
        selected[static_cast<size_t>(index)] = !selected[static_cast<size_t>(index)];
    } else {
        selected.assign(selected.size(), false);
        selected[static_cast<size_t>(index)] = true;
    }
    // Compared before the new values are stored, because LBN_SELCHANGE is sent only for a real
    // change.
    const bool changed = selected != s.selected || (!MultipleSelection(s) && s.current != index);
    s.selected = selected;
    s.caret = index;
    if (!MultipleSelection(s)) s.current = index;
    Mirror(window);
    if (changed) Notify(window, LBN_SELCHANGE);
    return true;
}

// Replaces the whole selection of a multiple-selection list. Indexes outside the list are skipped,
// and an input index outside it leaves the caret where it was.
bool SelectSet(HWND window, ControlState& s, const ControlInput& input) {
    if (s.kind != WindowKind::kListBox || !MultipleSelection(s)) return false;
    std::vector<bool> selected(s.items.size(), false);
    for (int i : input.items) {
        if (i >= 0 && i < static_cast<int>(selected.size())) selected[static_cast<size_t>(i)] = true;
    }
    const bool changed = selected != s.selected;
    s.selected = selected;
    if (input.index >= 0 && input.index < static_cast<int>(s.items.size())) s.caret = input.index;
    Mirror(window);
    if (changed) Notify(window, LBN_SELCHANGE);
    return true;
}

bool Track(HWND window, ControlState& s, const ControlInput& input) {
    const bool vertical = (s.style & TBS_VERT) != 0;
    // The upper bound is never below the lower one, as std::clamp requires. A range from 10 to 5
    // pins the position at 10.
    const int pos = std::clamp(input.index, s.low, std::max(s.low, s.high));
    if (pos != s.pos) {
        s.pos = pos;
        Mirror(window);
    }
    // Told even if the position did not move. While the drag goes on this is TB_THUMBTRACK; at its
    // end TB_THUMBPOSITION and then TB_ENDTRACK follow.
    NotifyScroll(window, vertical, input.done ? TB_THUMBPOSITION : TB_THUMBTRACK, s.pos);
    if (input.done) NotifyScroll(window, vertical, TB_ENDTRACK, 0);
    return true;
}

bool ScrollTrack(HWND window, ControlState& s, UINT code) {
    // A page is a fifth of the range but at least 1: 20 for 0 to 100, and 1 for 0 to 3, where the
    // division gives 0.
    const int page = std::max(1, (s.high - s.low) / 5);
    int pos = s.pos;
    switch (code) {
        case TB_LINEUP: pos -= 1; break;
        case TB_LINEDOWN: pos += 1; break;
        case TB_PAGEUP: pos -= page; break;
        case TB_PAGEDOWN: pos += page; break;
        case TB_TOP: pos = s.low; break;
        case TB_BOTTOM: pos = s.high; break;
        default: return false;
    }
    s.pos = std::clamp(pos, s.low, std::max(s.low, s.high));
    Mirror(window);
    // Read before the parent is told, since its handler may destroy the control and s with it.
    const bool vertical = (s.style & TBS_VERT) != 0;
    // The position sent is 0 for these codes, so the parent has to ask with TBM_GETPOS. Unlike
    // Arrow this is sent even at an end of the range.
    NotifyScroll(window, vertical, code, 0);
    NotifyScroll(window, vertical, TB_ENDTRACK, 0);
    return true;
}

// One step of an up-down: `towardsUpper` for the up (right) arrow. At an
// end nothing moves and nothing is told.
bool Arrow(HWND window, ControlState& s, bool towardsUpper) {
    // The upper end may be the smaller number. With low 100 and high 0 the up arrow gives -1, with
    // low 0 and high 10 it gives 1.
    const int direction = (s.high >= s.low) == towardsUpper ? 1 : -1;
    const int pos = std::clamp(s.pos + direction, std::min(s.low, s.high), std::max(s.low, s.high));
    // Returns true because the input was valid, though it had no effect.
    if (pos == s.pos) return true;
    s.pos = pos;
    Mirror(window);
    // An up-down is vertical unless its style says otherwise, the reverse of the track bar.
    const bool vertical = (s.style & UDS_HORZ) == 0;
    NotifyScroll(window, vertical, SB_THUMBPOSITION, pos);
    NotifyScroll(window, vertical, SB_ENDSCROLL, pos);
    return true;
}

// ---------------------------------------------------------------------------
// Messages per kind.

LRESULT EditMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    const std::string text = TextOf(window);
    switch (message) {
        case EM_SETSEL: {
            int start = static_cast<int>(static_cast<intptr_t>(wParam));
            int end = static_cast<int>(lParam);
            const int size = static_cast<int>(text.size());
            // Offsets count bytes. In a text of 5 bytes, 0 and -1 select 0 to 5, and 4 and 2 are
            // swapped to 2 and 4.
            if (start < 0) {
                start = end = s.selEnd;  // no selection, the caret stays
            } else {
                if (end < 0 || end > size) end = size;
                if (start > size) start = size;
                if (start > end) std::swap(start, end);
            }
            // Both ends are moved back onto a boundary, so a selection cannot cut a double-byte
            // character in half.
            s.selStart = CharBoundary(text, start);
            s.selEnd = CharBoundary(text, end);
            Mirror(window);
            return 0;
        }
        case EM_GETSEL:
            // Both pointers are optional. The packed return value has only 16 bits for each end,
            // so long texts need the pointers.
            if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s.selStart);
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(s.selEnd);
            return MAKELPARAM(s.selStart, s.selEnd);
        case EM_SCROLLCARET:
            // The flag is up only while the mirror is called, which makes it a request for one
            // scroll. The state is looked up again afterwards in case the control is gone.
            s.scrollCaret = true;
            Mirror(window);
            if (ControlState* after = State(window)) after->scrollCaret = false;
            return TRUE;
        case EM_LIMITTEXT:
            // Zero asks for the largest limit. Bigger values are cut to it before the cast, so the
            // limit cannot turn negative.
            s.limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
            return 0;
        case EM_GETLIMITTEXT: return s.limit;
        case EM_SETREADONLY:
            s.readOnly = wParam != 0;
            // The flag is what TypeText tests; the style bit is kept in step with it.
            s.style = s.readOnly ? (s.style | ES_READONLY) : (s.style & ~ES_READONLY);
            Mirror(window);
            return TRUE;
        case WM_SETTEXT: {
            // A change made by the program is told like the user's.
            const char* newText = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
            // Neither the limit nor the read-only flag applies to the program's own text. It may
            // therefore be longer than the limit, which CheckTypedText allows for.
            StoreText(window, newText);
            s.selStart = s.selEnd = 0;
            Mirror(window);
            Notify(window, EN_UPDATE);
            Notify(window, EN_CHANGE);
            return TRUE;
        }
        case WM_SETFOCUS: Notify(window, EN_SETFOCUS); return 0;
        case WM_KILLFOCUS: Notify(window, EN_KILLFOCUS); return 0;
        default: *handled = false; return 0;
    }
}

LRESULT ButtonMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM, bool* handled) {
    switch (message) {
        case BM_GETCHECK: return s.check;
        case BM_SETCHECK: {
            const UINT type = ButtonType(s);
            // Push buttons and group boxes have no mark, so the message is accepted and ignored
            // for them.
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX) {
                SetCheck(window, std::min<UINT>(static_cast<UINT>(wParam), 2));
            }
            return 0;
        }
        case BM_SETSTYLE:
            // Only the type bits are replaced; the other style bits passed in wParam are dropped.
            s.style = (s.style & ~BS_TYPEMASK) | (static_cast<UINT>(wParam) & BS_TYPEMASK);
            Mirror(window);
            return 0;
        // Goes through the same entry as the user's input, so its test for an enabled window
        // applies here too: a disabled button ignores the message.
        case BM_CLICK: ApplyControlInput(window, ControlInput{}); return 0;
        case WM_SETFOCUS: {
            // Focus that lands on an automatic radio other than by a click
            // (the dialog's first focus, the keys) tells the parent once.
            const bool byClick = s.focusByClick;
            s.focusByClick = false;
            if (!byClick && ButtonType(s) == BS_AUTORADIOBUTTON) Notify(window, BN_CLICKED);
            return 0;
        }
        default: *handled = false; return 0;
    }
}

void ItemsChanged(ControlState& s, int at) {
    // The counter grows with each change, so one that leaves the number of items equal, such as a
    // removal followed by an insertion, can still be noticed.
    ++s.itemChanges;
    s.lastItemChange = at;
}

// A negative index appends, and an index equal to the count does the same. One beyond the count
// changes nothing and answers CB_ERR, which has the same value as LB_ERR and so serves list boxes
// too.
int InsertItem(ControlState& s, int index, const char* text) {
    const std::string item = text != nullptr ? text : "";
    const int count = static_cast<int>(s.items.size());
    if (index < 0) {
        index = count;
    } else if (index > count) {
        return CB_ERR;
    }
    s.items.insert(s.items.begin() + index, item);
    // The flags must have one entry per item at all times, because other code uses an item's index
    // on both vectors.
    s.selected.insert(s.selected.begin() + index, false);
    ItemsChanged(s, index);
    // Keeps the same item current: with item 2 current, an insertion at 1 makes it 3. No
    // selection, -1, stays as it is.
    if (s.current >= index) ++s.current;
    // In a list that was empty the caret stays at 0, on the new first item.
    if (count > 0 && s.caret >= index) ++s.caret;
    return index;
}

int SortedIndex(const ControlState& s, const char* text) {
    const std::string item = text != nullptr ? text : "";
    // An item equal to existing ones goes after them, so equal texts keep the order in which they
    // were added. The binary search relies on the items being in ItemLess order.
    return static_cast<int>(std::upper_bound(s.items.begin(), s.items.end(), item, ItemLess) - s.items.begin());
}

// Messages shared by combo and list boxes: items and their texts.
LRESULT ItemMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    const bool combo = s.kind == WindowKind::kComboBox;
    const bool sorted = (s.style & (combo ? CBS_SORT : LBS_SORT)) != 0;
    const int count = static_cast<int>(s.items.size());
    // Not every message carries an index in wParam, so it is only worked out here; the cases that
    // need one inside the list test valid.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    const auto* text = reinterpret_cast<const char*>(lParam);
    const bool valid = index >= 0 && index < count;
    switch (message) {
        case CB_ADDSTRING:
        case LB_ADDSTRING: {
            const int at = InsertItem(s, sorted ? SortedIndex(s, text) : -1, text);
            Mirror(window);
            return at;
        }
        case CB_INSERTSTRING:
        case LB_INSERTSTRING: {
            const int at = InsertItem(s, index, text);
            Mirror(window);
            return at;
        }
        case CB_DELETESTRING:
        case LB_DELETESTRING:
            if (!valid) return CB_ERR;
            s.items.erase(s.items.begin() + index);
            s.selected.erase(s.selected.begin() + index);
            ItemsChanged(s, index);
            if (s.current == index) {
                s.current = -1;
                // A drop-down list shows its current item, so the text goes with it. A combo box
                // with a field keeps what stands there.
                if (combo && (s.style & 3) == CBS_DROPDOWNLIST) StoreText(window, "");
            } else if (s.current > index) {
                --s.current;
            }
            if (s.caret > index) --s.caret;
            // count is still the number before the removal, so the last index left is count - 2.
            // With 3 items and the caret on the last, removing that one moves the caret from 2 to
            // 1; an empty list gives 0.
            s.caret = std::clamp(s.caret, 0, std::max(0, count - 2));
            Mirror(window);
            return count - 1;
        case CB_RESETCONTENT:
        case LB_RESETCONTENT:
            s.items.clear();
            s.selected.clear();
            ItemsChanged(s, 0);
            s.current = -1;
            s.caret = 0;
            // Clears the field as well, whatever the kind of combo box.
            if (combo) StoreText(window, "");
            Mirror(window);
            return 0;
        case CB_GETCOUNT:
        case LB_GETCOUNT: return count;
        case CB_GETLBTEXT:
        case LB_GETTEXT: {
            if (!valid || text == nullptr) return CB_ERR;
            const std::string& item = s.items[static_cast<size_t>(index)];
            // The caller's buffer must have room for the text and its zero byte. The length
            // messages below give the size without the zero, as does the value returned here.
            std::memcpy(reinterpret_cast<char*>(lParam), item.c_str(), item.size() + 1);
            return static_cast<LRESULT>(item.size());
        }
        case CB_GETLBTEXTLEN:
        case LB_GETTEXTLEN: return valid ? static_cast<LRESULT>(s.items[static_cast<size_t>(index)].size()) : CB_ERR;
        default: *handled = false; return 0;
    }
}

LRESULT ComboMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
        case CB_GETCURSEL: return s.current;
        case CB_SETCURSEL: {
            // Out of range (also -1) clears the selection and answers CB_ERR.
            const bool valid = index >= 0 && index < static_cast<int>(s.items.size());
            s.current = valid ? index : -1;
            // The field follows the selection, but no CBN_SELCHANGE is sent: that is for the
            // user's choice in SelectItem.
            StoreText(window, valid ? s.items[static_cast<size_t>(index)] : std::string());
            Mirror(window);
            return valid ? index : CB_ERR;
        }
        case CB_SHOWDROPDOWN:
            s.droppedDown = wParam != 0;
            Mirror(window);
            return TRUE;
        case CB_GETDROPPEDSTATE: return s.droppedDown ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            if (lParam == 0) return FALSE;
            CWnd* wnd = CWnd::FromHandle(window);
            RECT r{};
            if (wnd != nullptr) wnd->GetWindowRect(&r);
            // The list hangs from the top of the control, and its height counts from there. It is
            // never given as less than the control's own height.
            r.bottom = r.top + std::max(s.droppedHeight, static_cast<int>(r.bottom - r.top));
            *reinterpret_cast<RECT*>(lParam) = r;
            return TRUE;
        }
        case WM_SETTEXT: {
            const std::string text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
            if ((s.style & 3) == CBS_DROPDOWNLIST) {
                // A list without a field shows an item: the one of that text.
                const auto it = std::find(s.items.begin(), s.items.end(), text);
                // A text that is no item is refused and leaves selection and text alone. The
                // comparison is exact, case included, and the first of equal items wins.
                if (it == s.items.end()) return CB_ERR;
                s.current = static_cast<int>(it - s.items.begin());
            }
            StoreText(window, text);
            s.selStart = s.selEnd = 0;
            Mirror(window);
            return TRUE;
        }
        default: return ItemMessage(window, s, message, wParam, lParam, handled);
    }
}

LRESULT ListMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    const int count = static_cast<int>(s.items.size());
    const bool multiple = MultipleSelection(s);
    switch (message) {
        case LB_SETCURSEL: {
            if (multiple) return LB_ERR;
            const int index = static_cast<int>(static_cast<intptr_t>(wParam));
            const bool valid = index >= 0 && index < count;
            // Cleared before the index is looked at, so an index out of range leaves nothing
            // selected. The caret stays in that case.
            s.selected.assign(s.items.size(), false);
            s.current = valid ? index : -1;
            if (valid) {
                s.selected[static_cast<size_t>(index)] = true;
                s.caret = index;
            }
            Mirror(window);
            return valid ? index : LB_ERR;
        }
        case LB_GETCURSEL:
            // With multiple selection there is no single current item, so the caret's item is the
            // answer, selected or not.
            if (multiple) return count == 0 ? LB_ERR : s.caret;
            return s.current;
        case LB_SETSEL: {
            if (!multiple) return LB_ERR;
            // Here the index is in lParam and the new state in wParam. Index -1 sets or clears all
            // items at once.
            const int index = static_cast<int>(lParam);
            if (index == -1) {
                s.selected.assign(s.items.size(), wParam != 0);
            } else if (index >= 0 && index < count) {
                s.selected[static_cast<size_t>(index)] = wParam != 0;
            } else {
                return LB_ERR;
            }
            Mirror(window);
            return 0;
        }
        case LB_GETSEL: {
            const int index = static_cast<int>(static_cast<intptr_t>(wParam));
            if (index < 0 || index >= count) return LB_ERR;
            return s.selected[static_cast<size_t>(index)] ? 1 : 0;
        }
        case LB_GETSELCOUNT:
            if (!multiple) return LB_ERR;
            return std::count(s.selected.begin(), s.selected.end(), true);
        case LB_GETSELITEMS: {
            if (!multiple) return LB_ERR;
            // The size of the caller's array in items. Copying stops when it is full, so the
            // result can be less than LB_GETSELCOUNT; a null array gives 0.
            const int most = static_cast<int>(static_cast<intptr_t>(wParam));
            auto* out = reinterpret_cast<int*>(lParam);
            int n = 0;
            for (int i = 0; i < count && n < most && out != nullptr; ++i) {
                if (s.selected[static_cast<size_t>(i)]) out[n++] = i;
            }
            return n;
        }
        case LB_GETCARETINDEX: return s.caret;
        case LB_SETCARETINDEX: {
            const int index = static_cast<int>(static_cast<intptr_t>(wParam));
            if (index < 0 || index >= count) return LB_ERR;
            // Moves the caret only; the selection does not change and the parent is not told.
            s.caret = index;
            Mirror(window);
            return 0;
        }
        default: return ItemMessage(window, s, message, wParam, lParam, handled);
    }
}

LRESULT TrackBarMessage(HWND window, ControlState& s, UINT message, WPARAM, LPARAM lParam, bool* handled) {
    // Runs after each change of position or range, so the order of messages matters: in a range of
    // 0 to 10 a position of 50 becomes 10, and widening the range later does not bring it back.
    const auto clampPos = [&s] { s.pos = std::clamp(s.pos, s.low, std::max(s.low, s.high)); };
    switch (message) {
        case TBM_GETPOS: return s.pos;
        case TBM_GETRANGEMIN: return s.low;
        case TBM_GETRANGEMAX: return s.high;
        case TBM_SETPOS: s.pos = static_cast<int>(lParam); break;
        case TBM_SETRANGE:
            // The two words are signed, so 0xFFFF is -1. Wider ranges need TBM_SETRANGEMIN and
            // TBM_SETRANGEMAX.
            s.low = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            s.high = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
            break;
        case TBM_SETRANGEMIN: s.low = static_cast<int>(lParam); break;
        case TBM_SETRANGEMAX: s.high = static_cast<int>(lParam); break;
        default: *handled = false; return 0;
    }
    clampPos();
    Mirror(window);
    return 0;
}

LRESULT UpDownMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    // An up-down may have its upper end below its lower one, so the bounds are ordered first; the
    // track bar does not do this.
    const auto clampPos = [&s] { s.pos = std::clamp(s.pos, std::min(s.low, s.high), std::max(s.low, s.high)); };
    switch (message) {
        case UDM_SETRANGE:
            // The upper end is in the low word and the lower end in the high word, the other way
            // round from TBM_SETRANGE. UDM_GETRANGE packs them the same way.
            s.high = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            s.low = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
            clampPos();
            Mirror(window);
            return 0;
        case UDM_GETRANGE: return MAKELPARAM(s.high, s.low);
        case UDM_SETRANGE32:
            s.low = static_cast<int>(static_cast<intptr_t>(wParam));
            s.high = static_cast<int>(lParam);
            clampPos();
            Mirror(window);
            return 0;
        case UDM_GETRANGE32:
            if (wParam != 0) *reinterpret_cast<int*>(wParam) = s.low;
            if (lParam != 0) *reinterpret_cast<int*>(lParam) = s.high;
            return 0;
        case UDM_SETPOS: {
            const int previous = s.pos;
            s.pos = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            clampPos();
            Mirror(window);
            return previous;
        }
        // The position is in the low word, so a caller has to read it as a signed 16-bit value to
        // see negative ones. The zero high word means no error.
        case UDM_GETPOS: return MAKELPARAM(s.pos, 0);
        case WM_KEYDOWN: {
            // Without UDS_ARROWKEYS the key is still taken as handled and has no effect.
            if ((s.style & UDS_ARROWKEYS) == 0) return 0;
            if (wParam == VK_UP || wParam == VK_RIGHT) Arrow(window, s, true);
            if (wParam == VK_DOWN || wParam == VK_LEFT) Arrow(window, s, false);
            return 0;
        }
        default: *handled = false; return 0;
    }
}

LRESULT ProgressMessage(HWND window, ControlState& s, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
    // Kept for two uses: it is the answer to the messages that move the bar, and it shows whether
    // the mirror has to be told.
    const int previous = s.pos;
    const auto clampPos = [&s] { s.pos = std::clamp(s.pos, s.low, std::max(s.low, s.high)); };
    switch (message) {
        case PBM_SETRANGE: {
            // The old range is returned in two 16-bit words, even when it was set with
            // PBM_SETRANGE32.
            const LRESULT old = MAKELPARAM(s.low, s.high);
            // Two unsigned 16-bit words: a range given wider wraps.
            s.low = LOWORD(static_cast<uintptr_t>(lParam));
            s.high = HIWORD(static_cast<uintptr_t>(lParam));
            clampPos();
            Mirror(window);
            return old;
        }
        case PBM_SETRANGE32: {
            const LRESULT old = MAKELPARAM(s.low, s.high);
            s.low = static_cast<int>(static_cast<intptr_t>(wParam));
            s.high = static_cast<int>(lParam);
            clampPos();
            Mirror(window);
            return old;
        }
        case PBM_GETRANGE:
            if (lParam != 0) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{s.low, s.high};
            // wParam chooses which end is returned; the structure is filled as well if one is
            // given.
            return wParam != 0 ? s.low : s.high;
        case PBM_GETPOS: return s.pos;
        case PBM_SETPOS: s.pos = static_cast<int>(static_cast<intptr_t>(wParam)); break;
        // Held at the ends by the clamp below, unlike PBM_STEPIT, which wraps round.
        case PBM_DELTAPOS: s.pos += static_cast<int>(static_cast<intptr_t>(wParam)); break;
        case PBM_SETSTEP: {
            const int old = s.step;
            s.step = static_cast<int>(static_cast<intptr_t>(wParam));
            return old;
        }
        case PBM_STEPIT:
            // Past the end the bar starts over.
            s.pos += s.step;
            // In a range of 0 to 10, a step of 3 from 9 gives 12 and so 0. A step of -3 from 0
            // gives -3 and so 10.
            if (s.pos > s.high) s.pos = s.low;
            if (s.pos < s.low) s.pos = s.high;
            break;
        default: *handled = false; return 0;
    }
    clampPos();
    if (s.pos != previous) Mirror(window);
    return previous;
}

// The static kinds that are drawn by the layer in the dialog's pixels.
void PaintStatic(HWND window, const ControlState& s) {
    // Made before the early return, so that painting is begun and ended even for a control without
    // any area.
    CPaintDC dc(CWnd::FromHandle(window));
    RECT r{};
    ::GetClientRect(window, &r);
    const int w = r.right;
    const int h = r.bottom;
    if (w <= 0 || h <= 0) return;
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF gray = RGB(128, 128, 128);
    const COLORREF white = RGB(255, 255, 255);
    // Draws one-pixel lines inside the rectangle. Bottom and right come last, so they own the two
    // corners where the colours meet.
    auto frame = [&dc](int l, int t, int rr, int b, COLORREF topLeft, COLORREF bottomRight) {
        const RECT top{l, t, rr, t + 1};
        const RECT left{l, t, l + 1, b};
        const RECT bottom{l, b - 1, rr, b};
        const RECT right{rr - 1, t, rr, b};
        dc.FillSolidRect(&top, topLeft);
        dc.FillSolidRect(&left, topLeft);
        dc.FillSolidRect(&bottom, bottomRight);
        dc.FillSolidRect(&right, bottomRight);
    };
    switch (s.style & SS_TYPEMASK) {
        case SS_BLACKRECT: dc.FillSolidRect(&r, black); return;
        case SS_GRAYRECT: dc.FillSolidRect(&r, gray); return;
        case SS_WHITERECT: dc.FillSolidRect(&r, white); return;
        case SS_BLACKFRAME: frame(0, 0, w, h, black, black); return;
        case SS_GRAYFRAME: frame(0, 0, w, h, gray, gray); return;
        case SS_WHITEFRAME: frame(0, 0, w, h, white, white); return;
        case SS_ETCHEDFRAME:
            // Two frames one pixel apart look like a groove. The white one is drawn second and
            // wins where the lines cross.
            frame(0, 0, w - 1, h - 1, gray, gray);
            frame(1, 1, w, h, white, white);
            return;
        case SS_BITMAP:
        case SS_ICON: {
            // "bitmap:<id>", "icon:<id>" or the bare id.
            const std::string text = TextOf(window);
            const size_t colon = text.find(':');
            // For "icon:12" the number is read after the colon, for "12" from the start. A text
            // without a number gives 0.
            const UINT id = static_cast<UINT>(std::strtoul(text.c_str() + (colon == std::string::npos ? 0 : colon + 1),
                                                           nullptr, 10));
            const ResImage* image =
                (s.style & SS_TYPEMASK) == SS_ICON ? FindIconResource(id) : FindBitmapResource(id);
            if (image == nullptr) return;
            const bool centre = (s.style & SS_CENTERIMAGE) != 0;
            // An image larger than the control gets a negative start: 48 pixels in 32 begin at -8,
            // so it is cut equally on both sides.
            const int x0 = centre ? (w - image->width) / 2 : 0;
            const int y0 = centre ? (h - image->height) / 2 : 0;
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    const uint32_t argb = image->pixels[static_cast<size_t>(y) * static_cast<size_t>(image->width) +
                                                        static_cast<size_t>(x)];
                    // Pixels are either drawn fully or left out: alpha 0x7F shows what lies below,
                    // 0x80 is solid. Nothing is blended.
                    if ((argb >> 24) < 0x80) continue;
                    dc.SetPixel(x0 + x, y0 + y, RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
                }
            }
            return;
        }
        default:
            // The other kinds get at most the sunken edge here; their text is not drawn by this
            // function.
            if ((s.style & SS_SUNKEN) != 0) frame(0, 0, w, h, gray, white);
            return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

const ControlState* FindControlState(HWND window) { return State(window); }

// Only the pointer is stored. The mirror must live until it is replaced or set to null.
void SetControlMirror(CControlMirror* mirror) { C().mirror = mirror; }

// The one entry for user actions, whether called directly or through the queue. The result is
// false if the window is no control, is disabled, or does not accept this kind of input. The
// parent's handlers run before it returns, so the control may be gone afterwards.
bool ApplyControlInput(HWND window, const ControlInput& input) {
    ControlState* s = State(window);
    if (s == nullptr) return false;
    if (!Enabled(window)) return false;
    using Kind = ControlInput::Kind;
    switch (input.kind) {
        case Kind::kType:
            if (s->kind != WindowKind::kEdit && s->kind != WindowKind::kComboBox) return false;
            return TypeText(window, *s, input.text, input.index);
        case Kind::kClick: return s->kind == WindowKind::kButton && ClickButton(window, *s);
        case Kind::kSelect:
            if (s->kind != WindowKind::kComboBox && s->kind != WindowKind::kListBox) return false;
            return SelectItem(window, *s, input.index);
        case Kind::kSelectSet: return SelectSet(window, *s, input);
        case Kind::kDoubleClick:
            if (s->kind != WindowKind::kListBox || input.index < 0 ||
                input.index >= static_cast<int>(s->items.size())) {
                return false;
            }
            // Only reports the double click; selecting the item is a separate input.
            Notify(window, LBN_DBLCLK);
            return true;
        case Kind::kTrack: return s->kind == WindowKind::kTrackBar && Track(window, *s, input);
        case Kind::kScroll:
            // For this kind the index carries the scroll code, not a position. ScrollTrack refuses
            // codes it does not know.
            return s->kind == WindowKind::kTrackBar && ScrollTrack(window, *s, static_cast<UINT>(input.index));
        case Kind::kArrow: return s->kind == WindowKind::kUpDown && Arrow(window, *s, input.index > 0);
    }
    return false;
}

void PostControlInput(HWND window, const ControlInput& input) {
    Controls& c = C();
    // The message carries just this number, and the input waits in the map. Numbers are counted up
    // and not handed out again when an entry is taken, so a message finds no other input than its
    // own.
    const WPARAM number = c.nextQueued++;
    c.queued[number] = Queued{window, input};
    ::PostMessage(window, kControlInputMessage, number, 0);
}

bool HasPendingControlInput(HWND window) {
    // WindowProc takes an input out of the queue before applying it, so a handler that asks during
    // that time does not see the one being applied.
    for (const auto& [number, q] : C().queued) {
        if (q.window == window) return true;
    }
    return false;
}

// Checks typed text against the edit styles and the limit and converts it to Shift-JIS. It changes
// nothing in the control. *sjis is written only on success and may be null if just the answer is
// wanted.
bool CheckTypedText(HWND window, std::u16string_view typed, std::string* sjis) {
    const ControlState* s = State(window);
    if (s == nullptr) return false;
    std::u16string text;
    // The edit styles' bits mean other things on a combo box.
    const UINT style = s->kind == WindowKind::kEdit ? s->style : 0;
    const bool multiline = (style & ES_MULTILINE) != 0;
    for (char16_t c : typed) {
        // Line ends are stored as a pair. "\r\n" loses its first half below and gets it back here,
        // so it does not become two. A line end also skips the digit test.
        if (multiline && c == u'\n') {
            text += u"\r\n";
            continue;
        }
        if (c == u'\r' && multiline) continue;
        if ((style & ES_UPPERCASE) != 0 && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
        // One character that is no digit refuses the whole text; it is not filtered out.
        if ((style & ES_NUMBER) != 0 && (c < u'0' || c > u'9')) return false;
        text += c;
    }
    std::string out;
    // The limit counts Shift-JIS bytes, so it can be tested only after the conversion. With a
    // limit of 5 and 8 bytes in the control, 7 bytes pass and 9 are refused.
    if (!Utf16ToSjis(text, &out)) return false;
    // Past the limit a text may shrink (the program may have set it longer)
    // but not grow.
    if (s->limit > 0 && static_cast<int>(out.size()) > s->limit && out.size() > TextOf(window).size()) return false;
    if (sjis != nullptr) *sjis = std::move(out);
    return true;
}

void MarkFocusByClick(HWND window) {
    // Has to be set before the focus arrives, since ButtonMessage reads and clears it on
    // WM_SETFOCUS.
    if (ControlState* s = State(window)) s->focusByClick = true;
}

// ---------------------------------------------------------------------------

CControlWnd::~CControlWnd() {
    // Normally WM_DESTROY has removed the state already. This covers an object deleted while its
    // window still belongs to it, and leaves the state alone if the handle now leads to another
    // object.
    if (m_hWnd != kNoWindow && CWnd::FromHandle(m_hWnd) == this) C().states.erase(m_hWnd);
}

BOOL CControlWnd::CreateControl(const char* text, UINT style, const RECT& rect, CWnd* parent, UINT id) {
    // The controls draw in their dialog's pixels and have no background of
    // their own: a frame shows what the dialog drew under it.
    static const char* const className = AfxRegisterWndClass(CS_PARENTDC, IDC_ARROW, nullptr);
    return CreateEx(0, className, text, style | WS_CHILD, rect, parent, id);
}

LRESULT CControlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A copy, because the checks after the handlers still need the id when a notification has
    // destroyed the window.
    const HWND window = m_hWnd;
    if (message == WM_CREATE) {
        const WindowInfo* info = FindWindowInfo(window);
        ControlState s;
        s.kind = GetWindowKind();
        s.style = info != nullptr ? info->style : 0;
        s.readOnly = s.kind == WindowKind::kEdit && (s.style & ES_READONLY) != 0;
        s.limit = s.kind == WindowKind::kEdit ? 32767 : 0;
        // Read only here, so the dropped height must be set on the object before its window is
        // created.
        s.droppedHeight = createDropped_;
        if (s.kind == WindowKind::kUpDown) {
            s.low = 100;  // the up arrow counts down until a range is set
            s.high = 0;
            s.pos = 0;
        }
        // Stored before the base class handles the message, so that whatever it triggers finds a
        // state.
        C().states[window] = s;
        // The text given at creation tells no one.
        Mirror(window);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        // Removed before the base class runs, so during the rest of the destruction State returns
        // null and no notification goes out.
        C().states.erase(window);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    if (message == kControlInputMessage) {
        auto it = C().queued.find(wParam);
        if (it == C().queued.end()) return 0;
        // Copied and taken out before it is applied: handlers run by the input may post further
        // ones and change the map.
        const Queued q = it->second;
        C().queued.erase(it);
        if (q.window == window) ApplyControlInput(window, q.input);
        return 0;
    }
    ControlState* s = State(window);
    if (s == nullptr) return CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_PAINT && s->kind == WindowKind::kStatic) {
        PaintStatic(window, *s);
        return 0;
    }
    // Each handler starts from true and sets false only for a message it does not know, which then
    // goes on to the code below.
    bool handled = true;
    LRESULT result = 0;
    switch (s->kind) {
        case WindowKind::kEdit: result = EditMessage(window, *s, message, wParam, lParam, &handled); break;
        case WindowKind::kButton: result = ButtonMessage(window, *s, message, wParam, lParam, &handled); break;
        case WindowKind::kComboBox: result = ComboMessage(window, *s, message, wParam, lParam, &handled); break;
        case WindowKind::kListBox: result = ListMessage(window, *s, message, wParam, lParam, &handled); break;
        case WindowKind::kTrackBar: result = TrackBarMessage(window, *s, message, wParam, lParam, &handled); break;
        case WindowKind::kUpDown: result = UpDownMessage(window, *s, message, wParam, lParam, &handled); break;
        case WindowKind::kProgress: result = ProgressMessage(window, *s, message, wParam, lParam, &handled); break;
        default: handled = false; break;
    }
    if (handled) {
        // The map may still want the focus messages, unless the parent's
        // handler of the notification destroyed the control meanwhile.
        if ((message == WM_SETFOCUS || message == WM_KILLFOCUS) && CWnd::FromHandle(window) == this) {
            CWnd::WindowProc(message, wParam, lParam);
        }
        return result;
    }
    // Edit and combo boxes have dealt with this message above. The remaining kinds store the text
    // and tell no parent; a static is repainted because the layer draws it itself.
    if (message == WM_SETTEXT) {
        StoreText(window, lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        if (s->kind == WindowKind::kStatic) Invalidate();
        Mirror(window);
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// Returns a new object that has no window yet; the caller has to create the window and see to the
// object's deletion. Kinds that share a class differ only in the style they are created with. An
// unknown kind gives null.
CControlWnd* NewControlOfKind(DialogItemKind kind) {
    switch (kind) {
        case DialogItemKind::kStatic:
        case DialogItemKind::kFrame:
        case DialogItemKind::kPicture: return new CStatic;
        case DialogItemKind::kGroupBox:
        case DialogItemKind::kPushButton:
        case DialogItemKind::kCheckBox:
        case DialogItemKind::kRadio: return new CButton;
        case DialogItemKind::kEdit: return new CEdit;
        case DialogItemKind::kComboBox: return new CComboBox;
        case DialogItemKind::kListBox: return new CListBox;
        case DialogItemKind::kTrackBar: return new CSliderCtrl;
        case DialogItemKind::kUpDown: return new CSpinButtonCtrl;
        case DialogItemKind::kProgress: return new CProgressCtrl;
        default: return nullptr;
    }
}
