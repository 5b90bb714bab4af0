#include "platform/menu.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/sjis.h"
#include "platform/wnd_backend.h"

struct MenuAccess {
    static void MakeTemporary(CMenu& menu) { menu.temporary_ = true; }
};

namespace {

struct Item {
    UINT flags = 0;     // as the program set them
    UINT id = 0;
    HMENU sub = 0;      // the submenu of a popup item
    std::string text;
    // What the route set when the menu last opened.
    bool autoDisabled = false;
    int autoCheck = -1;
    std::optional<std::string> autoText;
};

struct Menu {
    std::vector<Item> items;
    std::unique_ptr<CMenu> object;  // FromHandle's object
};

struct OpenPopup {
    MenuTree tree;
    HWND owner = kNoWindow;
};

struct Menus {
    HMENU counter = 0;
    std::map<HMENU, Menu> menus;
    std::map<HWND, HMENU> bars;
    std::optional<OpenPopup> popup;
};

Menus& M() {
    static Menus menus;
    return menus;
}

Menu* FindMenu(HMENU menu) {
    auto it = M().menus.find(menu);
    return it == M().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu() {
    Menus& m = M();
    if (m.counter == 0xFFFFFFFEu) return 0;  // handles are never reused
    const HMENU handle = ++m.counter;
    m.menus[handle];
    return handle;
}

// Forgets the menu, its submenus and the bars it was; the windows that
// lose their bar are collected, to be told once all is consistent.
void Forget(HMENU menu, std::vector<HWND>* windows) {
    Menus& m = M();
    auto it = m.menus.find(menu);
    if (it == m.menus.end()) return;
    std::vector<HMENU> subs;
    for (const Item& item : it->second.items) {
        if (item.sub != 0) subs.push_back(item.sub);
    }
    if (it->second.object != nullptr) it->second.object->m_hMenu = 0;
    m.menus.erase(it);
    for (auto bar = m.bars.begin(); bar != m.bars.end();) {
        if (bar->second == menu) {
            windows->push_back(bar->first);
            bar = m.bars.erase(bar);
        } else {
            ++bar;
        }
    }
    for (HMENU sub : subs) Forget(sub, windows);
}

void Destroy(HMENU menu) {
    std::vector<HWND> windows;
    Forget(menu, &windows);
    for (HWND window : windows) GetWindowBackend()->MenuChanged(window);
}

// The item a call names: by position in `menu`, or by command id in
// `menu` and its submenus, depth first.
struct Found {
    Menu* menu = nullptr;
    size_t index = 0;
    Item* item() const { return &menu->items[index]; }
};

// The menus from `menu` down to the one holding command `id`, submenus
// searched depth first.
bool PathTo(HMENU menu, UINT id, std::vector<HMENU>* path) {
    const Menu* m = FindMenu(menu);
    if (m == nullptr) return false;
    path->push_back(menu);
    for (const Item& item : m->items) {
        if (item.sub != 0) {
            if (PathTo(item.sub, id, path)) return true;
        } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            return true;
        }
    }
    path->pop_back();
    return false;
}

std::optional<Found> FindItem(HMENU handle, UINT item, UINT flags) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) return std::nullopt;
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= menu->items.size()) return std::nullopt;
        return Found{menu, item};
    }
    std::vector<HMENU> path;
    if (!PathTo(handle, item, &path)) return std::nullopt;
    Menu* holder = FindMenu(path.back());
    for (size_t i = 0; i < holder->items.size(); ++i) {
        const Item& it = holder->items[i];
        if (it.sub == 0 && (it.flags & MF_SEPARATOR) == 0 && it.id == item) return Found{holder, i};
    }
    return std::nullopt;
}

UINT EffectiveFlags(const Item& item) {
    UINT flags = item.flags;
    if (item.autoDisabled) flags |= MF_GRAYED;
    if (item.autoCheck >= 0) flags = (flags & ~MF_CHECKED) | (item.autoCheck != 0 ? MF_CHECKED : 0);
    return flags;
}

// Builds the menu of resource items [begin, end) at `depth`; answers where it stopped.
size_t BuildFromResource(HMENU handle, const ResMenu& res, size_t begin, uint16_t depth) {
    size_t i = begin;
    while (i < res.count && res.items[i].depth >= depth) {
        const ResMenuItem& r = res.items[i];
        if (r.depth > depth) {  // a stray deeper item: skip it
            ++i;
            continue;
        }
        Item item;
        item.flags = r.flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
        item.id = (item.flags & (MF_POPUP | MF_SEPARATOR)) != 0 ? 0 : r.id;
        item.text = r.text != nullptr ? r.text : "";
        ++i;
        if ((item.flags & MF_POPUP) != 0) {
            item.sub = NewMenu();
            if (item.sub == 0) return res.count;
            i = BuildFromResource(item.sub, res, i, static_cast<uint16_t>(depth + 1));
        }
        Menu* menu = FindMenu(handle);
        if (menu == nullptr) return res.count;
        menu->items.push_back(std::move(item));
    }
    return i;
}

// Drops the bars of windows that are gone, with their menus.
void ForgetDeadBars() {
    std::vector<HMENU> orphans;
    for (auto it = M().bars.begin(); it != M().bars.end();) {
        if (IsWindow(it->first)) {
            ++it;
        } else {
            orphans.push_back(it->second);
            it = M().bars.erase(it);
        }
    }
    for (HMENU menu : orphans) Destroy(menu);
}

bool Chooseable(const MenuTree& item) {
    return (item.flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0;
}

// The command item `id` of a tree, depth first.
const MenuTree* FindCommand(const MenuTree& tree, UINT id) {
    for (const MenuTree& item : tree.items) {
        if ((item.flags & MF_POPUP) != 0) {
            if (const MenuTree* inner = FindCommand(item, id)) return inner;
        } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Menus.

HMENU CreateMenu() { return NewMenu(); }

BOOL DestroyMenu(HMENU menu) {
    if (FindMenu(menu) == nullptr) return FALSE;
    Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr ? TRUE : FALSE; }

CMenu::~CMenu() {
    if (!temporary_) DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU handle) {
    Menu* menu = FindMenu(handle);
    if (menu == nullptr) return nullptr;
    if (menu->object == nullptr) {
        menu->object = std::make_unique<CMenu>();
        MenuAccess::MakeTemporary(*menu->object);
        menu->object->m_hMenu = handle;
    }
    return menu->object.get();
}

BOOL CMenu::LoadMenu(UINT id) {
    if (m_hMenu != 0) return FALSE;
    const ResMenu* res = FindMenuResource(id);
    if (res == nullptr) return FALSE;
    const HMENU handle = NewMenu();
    if (handle == 0) return FALSE;
    BuildFromResource(handle, *res, 0, 0);
    m_hMenu = handle;
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    if (m_hMenu == 0) return FALSE;
    const HMENU handle = m_hMenu;
    m_hMenu = 0;
    return ::DestroyMenu(handle);
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu != 0 || FindMenu(menu) == nullptr) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    const HMENU handle = m_hMenu;
    m_hMenu = 0;
    return handle;
}

UINT CMenu::GetMenuItemCount() const {
    const Menu* menu = FindMenu(m_hMenu);
    return menu != nullptr ? static_cast<UINT>(menu->items.size()) : kNoMenuItem;
}

UINT CMenu::GetMenuItemID(int position) const {
    const Menu* menu = FindMenu(m_hMenu);
    if (menu == nullptr || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return kNoMenuItem;
    const Item& item = menu->items[static_cast<size_t>(position)];
    return item.sub != 0 ? kNoMenuItem : item.id;
}

CMenu* CMenu::GetSubMenu(int position) const {
    const Menu* menu = FindMenu(m_hMenu);
    if (menu == nullptr || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
    return FromHandle(menu->items[static_cast<size_t>(position)].sub);
}

int CMenu::GetMenuString(UINT item, char* buffer, int size, UINT flags) const {
    auto found = FindItem(m_hMenu, item, flags);
    const std::string text = found ? found->item()->text : std::string();
    if (buffer == nullptr) return static_cast<int>(text.size());
    if (size <= 0) return 0;
    CopyTextField(buffer, static_cast<size_t>(size), text.c_str());
    return static_cast<int>(std::strlen(buffer));
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    auto found = FindItem(m_hMenu, item, flags);
    if (!found) return kNoMenuItem;
    const Item& it = *found->item();
    return (it.flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) | (it.sub != 0 ? MF_POPUP : 0);
}

BOOL CMenu::InsertMenu(UINT item, UINT flags, UINT idOrMenu, const char* text) {
    Menu* menu = FindMenu(m_hMenu);
    if (menu == nullptr) return FALSE;
    Item fresh;
    fresh.flags = flags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if ((fresh.flags & MF_POPUP) != 0) {
        // The new item owns the submenu: it must exist, and must not be this
        // menu or already hold it (a menu inside itself).
        if (FindMenu(idOrMenu) == nullptr || idOrMenu == m_hMenu) return FALSE;
        std::vector<HMENU> stack{idOrMenu};
        while (!stack.empty()) {
            const Menu* m = FindMenu(stack.back());
            stack.pop_back();
            if (m == nullptr) continue;
            for (const Item& it : m->items) {
                if (it.sub == m_hMenu) return FALSE;
                if (it.sub != 0) stack.push_back(it.sub);
            }
        }
        fresh.sub = idOrMenu;
    } else if ((fresh.flags & MF_SEPARATOR) == 0) {
        fresh.id = idOrMenu;
    }
    if ((fresh.flags & MF_SEPARATOR) == 0) fresh.text = text != nullptr ? text : "";
    Menu* target = menu;
    size_t index = menu->items.size();
    if ((flags & MF_BYPOSITION) != 0) {
        index = std::min<size_t>(item, menu->items.size());
    } else if (auto found = FindItem(m_hMenu, item, flags)) {
        target = found->menu;
        index = found->index;
    } else if (item != kNoMenuItem) {
        return FALSE;
    }
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), std::move(fresh));
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT idOrMenu, const char* text) {
    return InsertMenu(kNoMenuItem, flags | MF_BYPOSITION, idOrMenu, text);
}

BOOL CMenu::RemoveMenu(UINT item, UINT flags) {
    auto found = FindItem(m_hMenu, item, flags);
    if (!found) return FALSE;
    found->menu->items.erase(found->menu->items.begin() + static_cast<std::ptrdiff_t>(found->index));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags) {
    auto found = FindItem(m_hMenu, item, flags);
    if (!found) return FALSE;
    const HMENU sub = found->item()->sub;
    found->menu->items.erase(found->menu->items.begin() + static_cast<std::ptrdiff_t>(found->index));
    if (sub != 0) Destroy(sub);
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT item, UINT check) {
    auto found = FindItem(m_hMenu, item, check);
    if (!found) return kNoMenuItem;
    Item& it = *found->item();
    const UINT previous = it.flags & MF_CHECKED;
    it.flags = (it.flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
    auto found = FindItem(m_hMenu, item, enable);
    if (!found) return kNoMenuItem;
    Item& it = *found->item();
    const UINT previous = it.flags & (MF_GRAYED | MF_DISABLED);
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner, const RECT*) {
    if (FindMenu(m_hMenu) == nullptr || owner == nullptr || !IsWindow(owner->m_hWnd)) return FALSE;
    Menus& m = M();
    if (m.popup) {
        m.popup.reset();
        GetWindowBackend()->PopupMenuEnded();
    }
    // A snapshot: the caller usually destroys the menu as soon as we return.
    MenuTree tree = ReadMenu(m_hMenu);
    std::vector<MenuTree*> stack{&tree};
    while (!stack.empty()) {
        MenuTree* t = stack.back();
        stack.pop_back();
        t->handle = 0;
        for (MenuTree& item : t->items) stack.push_back(&item);
    }
    m.popup = OpenPopup{std::move(tree), owner->m_hWnd};
    GetWindowBackend()->PopupMenu(m.popup->tree, POINT{x, y}, owner->m_hWnd);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Menu bars.

BOOL SetMenu(HWND window, HMENU menu) {
    if (!IsWindow(window) || GetParent(window) != kNoWindow) return FALSE;
    if (menu != 0 && FindMenu(menu) == nullptr) return FALSE;
    ForgetDeadBars();
    Menus& m = M();
    std::vector<HWND> changed{window};
    if (menu == 0) {
        m.bars.erase(window);
    } else {
        // A menu is the bar of one window at a time.
        for (auto it = m.bars.begin(); it != m.bars.end();) {
            if (it->second == menu && it->first != window) {
                changed.push_back(it->first);
                it = m.bars.erase(it);
            } else {
                ++it;
            }
        }
        m.bars[window] = menu;
    }
    for (HWND w : changed) GetWindowBackend()->MenuChanged(w);
    return TRUE;
}

HMENU GetMenu(HWND window) {
    ForgetDeadBars();
    auto it = M().bars.find(window);
    return it == M().bars.end() ? 0 : it->second;
}

BOOL DrawMenuBar(HWND window) {
    if (GetMenu(window) == 0) return FALSE;
    GetWindowBackend()->MenuChanged(window);
    return TRUE;
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu != nullptr ? menu->m_hMenu : 0); }

void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

// ---------------------------------------------------------------------------
// Command enabling.

void CCmdUI::Enable(BOOL on) {
    enableSet = true;
    enabled = on != FALSE;
}

void CCmdUI::SetCheck(int value) {
    checkSet = true;
    check = value;
}

void CCmdUI::SetText(const char* value) {
    textSet = true;
    text = value != nullptr ? value : "";
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (target == nullptr) return FALSE;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) return TRUE;
    if (disableIfNoHandler) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return FALSE;
}

BOOL IsCommandEnabled(CWnd* frame, UINT id) {
    CCmdUI state(id);
    state.DoUpdate(frame, TRUE);
    return state.enabled ? TRUE : FALSE;
}

void UpdateMenuEnabling(HWND window, HMENU handle) {
    CWnd* target = CWnd::FromHandle(window);
    Menu* menu = FindMenu(handle);
    if (target == nullptr || menu == nullptr) return;
    // Ids first: a handler may edit the menu while it is asked.
    std::vector<UINT> ids;
    for (const Item& item : menu->items) {
        if (item.sub == 0 && (item.flags & MF_SEPARATOR) == 0) ids.push_back(item.id);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        CCmdUI state(ids[i]);
        state.DoUpdate(target, TRUE);
        menu = FindMenu(handle);
        if (menu == nullptr) return;
        for (Item& item : menu->items) {
            if (item.sub != 0 || (item.flags & MF_SEPARATOR) != 0 || item.id != ids[i]) continue;
            item.autoDisabled = state.enableSet && !state.enabled;
            item.autoCheck = state.checkSet ? state.check : -1;
            if (state.textSet) item.autoText = state.text;
        }
    }
}

// ---------------------------------------------------------------------------
// Backends and the test driver.

MenuTree ReadMenu(HMENU handle, int depth) {
    MenuTree tree;
    tree.flags = MF_POPUP;
    tree.handle = handle;
    const Menu* menu = FindMenu(handle);
    if (menu == nullptr) return tree;
    for (const Item& item : menu->items) {
        MenuTree node;
        if (item.sub != 0) {
            node = depth != 0 ? ReadMenu(item.sub, depth < 0 ? -1 : depth - 1) : MenuTree{};
            node.handle = item.sub;
        }
        node.flags = EffectiveFlags(item) | (item.sub != 0 ? MF_POPUP : 0);
        node.id = item.id;
        node.text = item.autoText.value_or(item.text);
        tree.items.push_back(std::move(node));
    }
    return tree;
}

void NotifyPopupMenuChosen(UINT id) {
    Menus& m = M();
    if (!m.popup) return;
    const HWND owner = m.popup->owner;
    m.popup.reset();
    PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
}

void NotifyPopupMenuEnded() { M().popup.reset(); }

const MenuTree* OpenPopupMenu(HWND* owner) {
    Menus& m = M();
    if (m.popup && !IsWindow(m.popup->owner)) m.popup.reset();
    if (owner != nullptr) *owner = m.popup ? m.popup->owner : kNoWindow;
    return m.popup ? &m.popup->tree : nullptr;
}

BOOL ChoosePopupMenuItem(UINT id) {
    const MenuTree* open = OpenPopupMenu();
    if (open == nullptr) return FALSE;
    const MenuTree* item = FindCommand(*open, id);
    if (item == nullptr || !Chooseable(*item)) return FALSE;
    NotifyPopupMenuChosen(id);
    GetWindowBackend()->PopupMenuEnded();
    return TRUE;
}

BOOL ChooseMenuBarItem(HWND window, UINT id) {
    const HMENU bar = GetMenu(window);
    std::vector<HMENU> path;
    if (bar == 0 || !PathTo(bar, id, &path)) return FALSE;
    // The popups down to the item open in turn, each brought up to date; a
    // greyed one does not open.
    for (size_t i = 1; i < path.size(); ++i) {
        const Menu* parent = FindMenu(path[i - 1]);
        if (parent == nullptr) return FALSE;
        for (const Item& item : parent->items) {
            if (item.sub == path[i] && (EffectiveFlags(item) & (MF_GRAYED | MF_DISABLED)) != 0) return FALSE;
        }
        UpdateMenuEnabling(window, path[i]);
    }
    auto found = FindItem(bar, id, MF_BYCOMMAND);
    if (!found || (EffectiveFlags(*found->item()) & (MF_GRAYED | MF_DISABLED)) != 0) return FALSE;
    PostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
    return TRUE;
}
