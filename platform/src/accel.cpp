/*
 * Turns key messages into WM_COMMAND by looking them up in accelerator tables, and makes the key
 * messages it later reads. PostKeyInput packs Shift, Ctrl and Alt into lParam bits, KeyModifiers
 * unpacks them, and TranslateAccelerator compares the result with a table's entries. Tables come
 * from resources or are made at run time, and the latter live in a static list until they are
 * destroyed. A second static map ties a frame window to its table, so that MenuBarCaption can drop
 * mnemonics whose Alt key the table already takes.
 */
#include "platform/accel.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/menu.h"
#include "platform/sjis.h"
#include "platform/wnd_backend.h"

namespace {

// Shift and Ctrl travel inside the message itself, so a queued key keeps the modifiers it was
// posted with, whatever is held when it is read. PostKeyInput and KeyModifiers must agree on these
// bits.
constexpr LPARAM kShiftBit = LPARAM{1} << 25;
constexpr LPARAM kControlBit = LPARAM{1} << 26;
constexpr LPARAM kAltBit = LPARAM{1} << 29;
constexpr LPARAM kWasDownBit = LPARAM{1} << 30;
constexpr LPARAM kReleasedBit = LPARAM{1} << 31;
// FVIRTKEY is left out, so an entry's flags can be compared directly with what KeyModifiers
// returns.
constexpr UINT kModifierMask = FSHIFT | FCONTROL | FALT;

std::map<HWND, HACCEL>& BarTables() {
    static std::map<HWND, HACCEL> tables;
    return tables;
}

// Tables made at run time: each keeps its own entries.
struct RuntimeTable {
    ResAccelTable table{};
    std::vector<ResAccel> entries;
};
// A list, because an HACCEL is the address of an element's table member: adding or erasing other
// tables must not move it.
std::list<RuntimeTable>& RuntimeTables() {
    static std::list<RuntimeTable> tables;
    return tables;
}

bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// Whether `window` is `frame` or one of its descendants.
bool Inside(HWND window, HWND frame) {
    for (HWND w = window; w != kNoWindow; w = GetParent(w)) {
        if (w == frame) return true;
    }
    return false;
}

// The letter or digit of a menu text's mnemonic and the offset of its "&".
bool FindMnemonic(const std::string& text, char* letter, size_t* at) {
    for (auto it = SjisChars(text).begin(); it != SjisChars(text).end(); ++it) {
        if (*it != "&") continue;
        auto next = it;
        ++next;
        // A trailing "&" marks nothing.
        if (next == SjisChars(text).end()) return false;
        const std::string_view ch = *next;
        if (ch == "&") {  // a literal ampersand
            it = next;
            continue;
        }
        // A two-byte character after "&" is no mnemonic, and the search ends here without trying a
        // later "&". In "A&&B&C" the pair is skipped, and the result is 'C' with offset 4.
        if (ch.size() != 1) return false;
        char c = ch[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        *letter = c;
        *at = it.offset();
        return true;
    }
    return false;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, UINT id) { return FindAcceleratorResource(id); }

HACCEL CreateAcceleratorTable(const ResAccel* entries, int count) {
    if (entries == nullptr || count <= 0) return nullptr;
    RuntimeTable& made = RuntimeTables().emplace_back();
    made.entries.assign(entries, entries + count);
    made.table.id = 0;
    // Points into this element's own vector, which is never resized afterwards.
    made.table.entries = made.entries.data();
    made.table.count = static_cast<uint32_t>(count);
    return &made.table;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    auto& tables = RuntimeTables();
    // Only tables made by CreateAcceleratorTable are found here; for a resource table the answer
    // is FALSE and nothing is freed.
    auto it = std::find_if(tables.begin(), tables.end(), [table](const RuntimeTable& t) { return &t.table == table; });
    if (table == nullptr || it == tables.end()) return FALSE;
    tables.erase(it);
    return TRUE;
}

int CopyAcceleratorTable(HACCEL table, ResAccel* out, int size) {
    if (table == nullptr) return 0;
    const int count = static_cast<int>(table->count);
    // Without a buffer the call asks for the size. With one, a table of 5 entries and a size of 3
    // copies 3, and a negative size copies none.
    if (out == nullptr) return count;
    const int copied = std::max(0, std::min(count, size));
    std::copy(table->entries, table->entries + copied, out);
    return copied;
}

int TranslateAccelerator(HWND frame, HACCEL table, MSG* msg) {
    if (table == nullptr || msg == nullptr || !IsKeyDown(msg->message)) return FALSE;
    // A key aimed at a window outside the frame's tree must not run the frame's commands.
    if (!IsWindow(frame) || !Inside(msg->hwnd, frame)) return FALSE;
    const UINT modifiers = KeyModifiers(*msg);
    const UINT key = static_cast<UINT>(msg->wParam);
    for (uint32_t i = 0; i < table->count; ++i) {
        const ResAccel& entry = table->entries[i];
        if ((entry.fVirt & FVIRTKEY) == 0 || entry.key != key) continue;
        // The modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        if ((entry.fVirt & kModifierMask) != modifiers) continue;
        // The command runs to its end before this returns, and it may destroy the frame or the
        // table, so neither is touched afterwards. The 1 in the high word marks an accelerator as
        // the source.
        SendMessage(frame, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CAcceleratorTable::Load(CWnd* frame, UINT id) {
    frame_ = frame;
    table_ = LoadAccelerators(nullptr, id);
    if (frame != nullptr && frame->m_hWnd != kNoWindow) SetMenuBarAccelerators(frame->m_hWnd, table_);
    return table_ != nullptr ? TRUE : FALSE;
}

void CAcceleratorTable::Attach(CWnd* frame, HACCEL table) {
    frame_ = frame;
    table_ = table;
    if (frame != nullptr && frame->m_hWnd != kNoWindow) SetMenuBarAccelerators(frame->m_hWnd, table_);
}

BOOL CAcceleratorTable::Translate(MSG* msg) const {
    // The window handle is read at each call, so a table attached before the frame has its window
    // works once the window exists.
    if (frame_ == nullptr) return FALSE;
    return TranslateAccelerator(frame_->m_hWnd, table_, msg) != FALSE ? TRUE : FALSE;
}

void SetMenuBarAccelerators(HWND window, HACCEL table) {
    auto& tables = BarTables();
    // Entries of destroyed windows are dropped on each call, which keeps the map from growing as
    // frames come and go.
    for (auto it = tables.begin(); it != tables.end();) {
        it = IsWindow(it->first) ? std::next(it) : tables.erase(it);
    }
    if (!IsWindow(window)) return;
    if (table != nullptr) {
        tables[window] = table;
    } else {
        tables.erase(window);
    }
    // Captions depend on the table, so the bar is redrawn after the map has changed.
    if (GetMenu(window) != 0) DrawMenuBar(window);
}

HACCEL GetMenuBarAccelerators(HWND window) {
    auto& tables = BarTables();
    auto it = tables.find(window);
    if (it == tables.end()) return nullptr;
    if (!IsWindow(window)) {
        tables.erase(it);
        return nullptr;
    }
    return it->second;
}

std::string MenuBarCaption(const std::string& text, HACCEL table) {
    char letter = 0;
    size_t at = 0;
    if (table == nullptr || !FindMnemonic(text, &letter, &at)) return text;
    for (uint32_t i = 0; i < table->count; ++i) {
        const ResAccel& entry = table->entries[i];
        // Virtual key codes of letters and digits equal their upper-case ASCII codes, which is why
        // FindMnemonic raises the letter. With an Alt+F entry "&File" becomes "File"; without one
        // it stays as it is.
        if ((entry.fVirt & FVIRTKEY) != 0 && (entry.fVirt & FALT) != 0 && (entry.fVirt & FCONTROL) == 0 &&
            entry.key == static_cast<uint16_t>(letter)) {
            return text.substr(0, at) + text.substr(at + 1);
        }
    }
    return text;
}

void PostKeyInput(HWND window, UINT vk, UINT modifiers, bool down, bool repeat) {
    const bool alt = (modifiers & FALT) != 0;
    MSG msg;
    msg.hwnd = window;
    // Any key with Alt held is a system key, also when Ctrl is down.
    msg.message = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = vk & 0xFF;
    // The repeat count is 1. Ctrl+Shift on a first press gives 0x06000001; a release sets both the
    // was-down and the released bit.
    msg.lParam = 1;
    if ((modifiers & FSHIFT) != 0) msg.lParam |= kShiftBit;
    if ((modifiers & FCONTROL) != 0) msg.lParam |= kControlBit;
    if (alt) msg.lParam |= kAltBit;
    if (!down || repeat) msg.lParam |= kWasDownBit;
    if (!down) msg.lParam |= kReleasedBit;
    msg.time = GetTickCount();
    GetCursorPos(&msg.pt);
    PostInputMessage(msg);
}

UINT KeyModifiers(const MSG& msg) {
    UINT modifiers = 0;
    if ((msg.lParam & kShiftBit) != 0) modifiers |= FSHIFT;
    if ((msg.lParam & kControlBit) != 0) modifiers |= FCONTROL;
    if ((msg.lParam & kAltBit) != 0) modifiers |= FALT;
    return modifiers;
}
