// Menus: menu bars of top-level windows and popup menus, loaded from the
// program's resources and edited by the program; automatic command enabling
// along the frame's command route; popups tracked at a screen point.
//
// Qt-free. A menu is layer state behind an HMENU id (never reused, 0 is
// none); a backend shows a window's menu bar and the popups (MenuChanged,
// PopupMenu of wnd_backend.h) and reads them through MenuTree. Texts are
// CP932 with "&" before the mnemonic letter ("&&" a literal ampersand) and
// "\t" before the shortcut shown at the right.
//
// Enabling: before a menu of a menu bar opens, each command item is enabled
// exactly when some target on the route of the bar's window has a handler
// for its id (the window's OnCmdMsg is asked with a handler info; a frame
// routes by overriding it). A target may decide an item's state itself by
// answering OnCmdMsg(id, CN_UPDATE_COMMAND_UI, CCmdUI*, nullptr) with TRUE
// after calling the CCmdUI's Enable / SetCheck / SetText. What the program
// set with EnableMenuItem / CheckMenuItem stays: a greyed item is never
// enabled by the route, a checked one keeps its mark unless an update
// handler sets the check. Popups of TrackPopupMenu show the states the
// program gave them; the route does not change them.
#pragma once

#include <string>
#include <vector>

#include "platform/resource.h"
#include "platform/wnd.h"

constexpr UINT MF_UNHILITE = 0x0000;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
// The code of the command-user-interface update, asked of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// What GetMenuItemID / CheckMenuItem / EnableMenuItem / GetMenuState
// answer for no such item.
constexpr UINT kNoMenuItem = 0xFFFFFFFF;

class CMenu {
public:
    CMenu() = default;
    // Destroys the menu it holds (Detach first to keep it).
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = 0;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // The object of a menu, kept by the layer while the menu exists (it does
    // not destroy the menu); null for 0 or a destroyed menu.
    static CMenu* FromHandle(HMENU menu);

    // Builds menu `id` of the registered resources; FALSE when there is
    // none or the object already holds a menu.
    BOOL LoadMenu(UINT id);
    // Destroys the menu and its submenus.
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();

    // -1 (as UINT) for a destroyed menu.
    UINT GetMenuItemCount() const;
    // The command id at the position: 0 for a separator, kNoMenuItem for a
    // popup or no item.
    UINT GetMenuItemID(int position) const;
    // The submenu at the position, null when it is no popup.
    CMenu* GetSubMenu(int position) const;
    // Copies the item's text (cut on a character boundary, terminated);
    // answers the bytes copied, or the text's length with a null buffer.
    int GetMenuString(UINT item, char* buffer, int size, UINT flags) const;
    // MF_CHECKED / MF_GRAYED / MF_DISABLED / MF_SEPARATOR / MF_POPUP as the
    // program set them; kNoMenuItem for no item.
    UINT GetMenuState(UINT item, UINT flags) const;

    // Inserts before the item (by position, or by command id in this menu
    // and its submenus); a position past the end appends. MF_POPUP inserts
    // the menu `idOrMenu`, which the new item owns from then on.
    BOOL InsertMenu(UINT item, UINT flags, UINT idOrMenu = 0, const char* text = nullptr);
    BOOL AppendMenu(UINT flags, UINT idOrMenu = 0, const char* text = nullptr);
    // Removes the item; DeleteMenu also destroys its submenu.
    BOOL RemoveMenu(UINT item, UINT flags);
    BOOL DeleteMenu(UINT item, UINT flags);
    // Answer the previous state (MF_CHECKED or MF_UNCHECKED; MF_ENABLED,
    // MF_GRAYED, MF_DISABLED), kNoMenuItem for no item. By command the
    // first item with the id is found, submenus searched in order.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

    // Shows this menu as a popup at the screen point for `owner` and
    // returns at once: the chosen item arrives later as WM_COMMAND (low word
    // the id) posted to the owner; nothing when the popup is dismissed. The
    // popup shows the menu as it is now, so the menu may be destroyed as
    // soon as this returns. A popup still open is closed first.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* unused = nullptr);

private:
    friend struct MenuAccess;
    bool temporary_ = false;  // made by FromHandle: never destroys the menu
};

HMENU CreateMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// The menu bar of a top-level window. The window owns the menu set on it
// (it is destroyed with the window); a menu replaced by SetMenu goes back
// to the caller. SetMenu and DrawMenuBar show the bar anew; items inside
// the popups show their changes the next time they open.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
BOOL DrawMenuBar(HWND window);

// ---------------------------------------------------------------------------
// Command enabling.

// The user-interface state of one command as the route sets it.
class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    UINT m_nID;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetText(const char* text);

    // Asks the target's route: an update handler first (OnCmdMsg with
    // CN_UPDATE_COMMAND_UI and this object); without one, and with
    // `disableIfNoHandler`, Enable(whether a handler of the command exists).
    // Answers TRUE when an update handler decided.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    // What the route set.
    bool enableSet = false;
    bool enabled = true;
    bool checkSet = false;
    int check = 0;
    bool textSet = false;
    std::string text;  // CP932
};

// Whether command `id` is enabled on the route of `frame` (its OnCmdMsg):
// an update handler's answer, else whether a handler exists. Toolbar
// buttons ask this when idle.
BOOL IsCommandEnabled(CWnd* frame, UINT id);
// Sets the automatic states of the command items of `menu` (one level)
// from the route of `window`, as before the menu opens.
void UpdateMenuEnabling(HWND window, HMENU menu);

// ---------------------------------------------------------------------------
// For the backends and the test driver.

// A menu as shown: items with their effective flags (the program's and
// the route's), popups with their items.
struct MenuTree {
    UINT flags = 0;     // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
    UINT id = 0;        // command id of a command item
    HMENU handle = 0;   // the menu of a popup (0 in a popup's snapshot)
    std::string text;   // CP932
    std::vector<MenuTree> items;
};
// The menu with its items; submenus down to `depth` levels (-1 all).
MenuTree ReadMenu(HMENU menu, int depth = -1);
// Posts WM_COMMAND for the chosen command `id` of the open popup to its
// owner, and closes it (backends call this for a chosen item).
void NotifyPopupMenuChosen(UINT id);
// The open popup was dismissed.
void NotifyPopupMenuEnded();

// Test driver. The open popup (items as shown) and its owner; null when
// none is open.
const MenuTree* OpenPopupMenu(HWND* owner = nullptr);
// Chooses command `id` of the open popup (its submenus included) as a user
// would: FALSE when no popup is open, or the item is missing or greyed.
BOOL ChoosePopupMenuItem(UINT id);
// Chooses command `id` of the window's menu bar as a user would: the popup
// that holds it is brought up to date first; FALSE when the window has no
// such item or it is greyed. The command is posted to the window.
BOOL ChooseMenuBarItem(HWND window, UINT id);
