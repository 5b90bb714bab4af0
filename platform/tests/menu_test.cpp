/*
 * Tests menus from the resource table to the command that reaches a window. A small resource
 * module is registered for each case; LoadMenu builds nested menus from it, and the cases edit
 * them, hang them on windows or open them as popups. Before items are shown, UpdateMenuEnabling
 * asks the window's command route about them and greys those without a handler. A choice from a
 * bar or popup is posted, so a case must call DispatchPendingMessages before it can see the
 * command arrive. Ownership runs through it all: once a window has taken a menu, the CMenu object
 * has to be detached from it.
 */
#include "platform/menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/frame.h"
#include "platform/wnd_backend.h"

namespace menu_test {

namespace {

// A menu bar like the program's: a File popup with a nested popup and a
// place for recent files, a View popup, and a right-button popup menu.
const ResMenuItem kBarItems[] = {
    {0, MF_POPUP, 0, "\x83\x74\x83\x40\x83\x43\x83\x8B(&F)"},  // ファイル(&F)
    {1, MF_STRING, 360, "New\tCtrl+N"},
    {1, MF_STRING, 351, "Open"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, "Import"},
    {2, MF_STRING, 365, "DXF"},
    {2, MF_STRING, 368, "JWC"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_STRING, 353, "Save all and exit"},
    {1, MF_STRING, 355, "Exit"},
    {0, MF_POPUP, 0, "View(&V)"},
    {1, MF_STRING, 59393, "Status bar"},
    {1, MF_STRING, 357, "Cascade"},
};
// The first number of a row is its depth: the rows after a popup that are one deeper are its
// items. "FloatingMenu" at depth 0 only wraps the menu, so the cases take GetSubMenu(0) to reach
// "Move". "Layer" is greyed in the resource itself, which two cases rely on.
const ResMenuItem kPopupItems[] = {
    {0, MF_POPUP, 0, "FloatingMenu"},
    {1, MF_STRING, 560, "Move"},
    {1, MF_STRING, 561, "Copy"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_POPUP, 0, "Interrupt"},
    {2, MF_STRING, 565, "Pen"},
    {2, MF_STRING | MF_GRAYED, 566, "Layer"},
};
// The leading numbers are the ids that LoadMenu takes. The item counts come from the arrays, so
// rows can be added without touching this table.
const ResMenu kMenus[] = {
    {157, kBarItems, sizeof(kBarItems) / sizeof(kBarItems[0])},
    {130, kPopupItems, sizeof(kPopupItems) / sizeof(kPopupItems[0])},
};
// The 2 is the number of entries in kMenus and has to follow it by hand. The module brings no
// other resources.
const ResourceModule kModule = {"menu_test", kMenus, 2, nullptr, 0, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

// The flags say whether item is a position or a command id. The buffer takes 63 bytes of text and
// the terminator.
std::string Text(const CMenu& menu, UINT item, UINT flags) {
    char buffer[64];
    menu.GetMenuString(item, buffer, sizeof(buffer), flags);
    return buffer;
}

// The texts of a menu's items, "-" for separators, "id:text" for commands.
std::string Items(const CMenu& menu) {
    std::string out;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (!out.empty()) out += " ";
        // Asked by position, since separators and popups have no command id of their own to ask
        // by.
        const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            out += "-";
        } else if ((state & MF_POPUP) != 0) {
            out += "[" + Text(menu, i, MF_BYPOSITION) + "]";
        } else {
            out += std::to_string(menu.GetMenuItemID(static_cast<int>(i))) + ":" + Text(menu, i, MF_BYPOSITION);
        }
    }
    return out;
}

class MenuTest : public ::testing::Test {
protected:
    // LoadMenu finds the test's menus only while the module is registered, so this comes before
    // any load.
    void SetUp() override { RegisterResourceModule(&kModule); }
    void TearDown() override {
        // Windows a case left behind go first, while the module their menus came from is still
        // registered.
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }
};

TEST_F(MenuTest, LoadsTheResourceAsNestedMenus) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(157));
    EXPECT_FALSE(bar.LoadMenu(157));  // already holds one
    EXPECT_EQ(bar.GetMenuItemCount(), 2u);
    EXPECT_EQ(bar.GetMenuItemID(0), kNoMenuItem);  // a popup
    CMenu* file = bar.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Items(*file), "360:New\tCtrl+N 351:Open - [Import] - 353:Save all and exit 355:Exit");
    // Separators count as positions: New is 0, Open 1, the separator 2 and Import 3.
    EXPECT_EQ(Items(*file->GetSubMenu(3)), "365:DXF 368:JWC");
    // A command has no submenu, so the answer is null and not an empty menu.
    EXPECT_EQ(file->GetSubMenu(0), nullptr);
    EXPECT_EQ(bar.GetSubMenu(0), file);  // one object per menu
    EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), "\x83\x74\x83\x40\x83\x43\x83\x8B(&F)");
    // By command the submenus are searched.
    EXPECT_EQ(Text(bar, 368, MF_BYCOMMAND), "JWC");
    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(999));
    // A failed load leaves the object without a menu.
    EXPECT_EQ(missing.GetSafeHmenu(), 0u);
}

TEST_F(MenuTest, GetMenuStringCutsOnACharacterBoundary) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(157));
    char buffer[4];
    // "ファイル" is two bytes a character: three bytes hold one of them.
    EXPECT_EQ(bar.GetMenuString(0, buffer, sizeof(buffer), MF_BYPOSITION), 2);
    EXPECT_EQ(std::string(buffer), "\x83\x74");
    // Without a buffer the full length comes back: four characters of two bytes and the four bytes
    // of "(&F)" make 12.
    EXPECT_EQ(bar.GetMenuString(0, nullptr, 0, MF_BYPOSITION), 12);
}

TEST_F(MenuTest, InsertMenuPlacesItems) {
    struct Case {
        const char* what;
        UINT item;
        UINT flags;
        const char* expected;
    };
    // A position counts the items as they stand before the insertion: 5 is "Save all and exit", so
    // the new item lands ahead of it. The popup has seven items, so 7 already means the end.
    const Case cases[] = {
        {"first", 0, MF_BYPOSITION, "1:a 360:New\tCtrl+N 351:Open - [Import] - 353:Save all and exit 355:Exit"},
        {"in the middle", 5, MF_BYPOSITION,
         "360:New\tCtrl+N 351:Open - [Import] - 1:a 353:Save all and exit 355:Exit"},
        {"last", 7, MF_BYPOSITION, "360:New\tCtrl+N 351:Open - [Import] - 353:Save all and exit 355:Exit 1:a"},
        {"past the end appends", 40, MF_BYPOSITION,
         "360:New\tCtrl+N 351:Open - [Import] - 353:Save all and exit 355:Exit 1:a"},
        {"before a command", 353, MF_BYCOMMAND,
         "360:New\tCtrl+N 351:Open - [Import] - 1:a 353:Save all and exit 355:Exit"},
    };
    // Each case loads the menu anew, since the insertion changes it.
    for (const Case& c : cases) {
        CMenu bar;
        ASSERT_TRUE(bar.LoadMenu(157));
        CMenu* file = bar.GetSubMenu(0);
        EXPECT_TRUE(file->InsertMenu(c.item, c.flags | MF_STRING, 1, "a")) << c.what;
        EXPECT_EQ(Items(*file), c.expected) << c.what;
    }
    // By command inside a submenu: the item goes into that submenu.
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(157));
    // The bar itself holds only popups; the search goes down through File into Import to find 368.
    EXPECT_TRUE(bar.InsertMenu(368, MF_BYCOMMAND | MF_STRING, 367, "JWK"));
    EXPECT_EQ(Items(*bar.GetSubMenu(0)->GetSubMenu(3)), "365:DXF 367:JWK 368:JWC");
    // An unknown command id is refused, unlike a position past the end, which appends.
    EXPECT_FALSE(bar.InsertMenu(4242, MF_BYCOMMAND | MF_STRING, 1, "x"));
}

TEST_F(MenuTest, RecentFilesGoInAtTheirPositionsAndShowOnTheBar) {
    CWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(157));
    ASSERT_TRUE(frame.SetMenu(&menu));
    menu.Detach();  // the window owns it now
    const char* files[] = {"1 a.zmf", "2 b.zmf"};
    for (int i = 0; i < 2; ++i) {
        // Positions 5 and 6 lie between the second separator and "Save all and exit". The second
        // file goes to 6 because the first now stands at 5. The ids are 1 and 2.
        EXPECT_TRUE(frame.GetMenu()->GetSubMenu(0)->InsertMenu(5 + i, MF_BYPOSITION | MF_STRING, i + 1, files[i]));
    }
    // Setting the bar the window already has must not destroy it; the tree is read from it next.
    frame.SetMenu(frame.GetMenu());
    const MenuTree tree = ReadMenu(GetMenu(frame), -1);
    ASSERT_EQ(tree.items.size(), 2u);
    const MenuTree& file = tree.items[0];
    // Seven items from the resource and the two files.
    ASSERT_EQ(file.items.size(), 9u);
    EXPECT_EQ(file.items[5].id, 1u);
    EXPECT_EQ(file.items[5].text, "1 a.zmf");
    EXPECT_EQ(file.items[6].id, 2u);
    EXPECT_EQ(file.items[3].items.size(), 2u);  // the nested popup comes whole
}

TEST_F(MenuTest, CheckAndEnableAnswerThePreviousState) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(130));
    CMenu* popup = bar.GetSubMenu(0);
    // The cases run in order on one popup, and each builds on the state left by those before it.
    // "disable on grey", for one, expects MF_GRAYED because the case above it greyed 561. Moving
    // or dropping a case changes what the later ones must expect.
    struct Case {
        const char* what;
        bool check;  // CheckMenuItem, else EnableMenuItem
        UINT item;
        UINT flags;
        UINT previous;
        UINT state;  // GetMenuState(item, flags) after the call
    };
    const Case cases[] = {
        {"check by command", true, 560, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
        {"check again", true, 560, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED, MF_CHECKED},
        {"uncheck by position", true, 0, MF_BYPOSITION | MF_UNCHECKED, MF_CHECKED, 0},
        {"grey by command", false, 561, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED},
        {"disable on grey", false, 561, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED, MF_GRAYED,
         MF_DISABLED | MF_GRAYED},
        {"enable by position", false, 1, MF_BYPOSITION | MF_ENABLED, MF_DISABLED | MF_GRAYED, 0},
        {"greyed in the resource, in a submenu", false, 566, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, 0},
        {"no such command", true, 4242, MF_BYCOMMAND | MF_CHECKED, kNoMenuItem, kNoMenuItem},
        {"no such position", false, 9, MF_BYPOSITION | MF_GRAYED, kNoMenuItem, kNoMenuItem},
    };
    for (const Case& c : cases) {
        // The flags carry both the way the item is named and its new state; the answer is the
        // state before the call, or kNoMenuItem if there is no such item.
        const UINT previous = c.check ? popup->CheckMenuItem(c.item, c.flags) : popup->EnableMenuItem(c.item, c.flags);
        EXPECT_EQ(previous, c.previous) << c.what;
        // Only the way of naming the item is passed on. MF_BYCOMMAND is 0, so masking with
        // MF_BYPOSITION keeps either choice.
        EXPECT_EQ(popup->GetMenuState(c.item, c.flags & MF_BYPOSITION), c.state) << c.what;
    }
}

TEST_F(MenuTest, DeleteDestroysTheSubmenuRemoveKeepsIt) {
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(157));
    CMenu* file = bar.GetSubMenu(0);
    // Taken before the removal: afterwards position 3 is the separator, and the popup can be
    // reached only by its handle.
    const HMENU import = file->GetSubMenu(3)->GetSafeHmenu();
    ASSERT_TRUE(file->RemoveMenu(3, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(import));
    EXPECT_EQ(Items(*file), "360:New\tCtrl+N 351:Open - - 353:Save all and exit 355:Exit");
    // Puts the popup back into the tree, which gives the next check its loop to refuse: import
    // lies in File, and File lies in the bar.
    ASSERT_TRUE(file->InsertMenu(0, MF_BYPOSITION | MF_POPUP, import, "Import"));
    // A menu cannot go inside itself.
    EXPECT_FALSE(CMenu::FromHandle(import)->InsertMenu(0, MF_BYPOSITION | MF_POPUP, bar.GetSafeHmenu(), "x"));
    // Position 0 is the popup just put back. Unlike RemoveMenu above, this destroys it with its
    // item.
    ASSERT_TRUE(file->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(import));
    EXPECT_FALSE(file->DeleteMenu(355 + 1, MF_BYCOMMAND));
    // Destroying the bar destroys its popups; their objects let go.
    const HMENU fileHandle = file->GetSafeHmenu();
    // Only the bar is destroyed by hand; File goes because it hangs in it.
    ASSERT_TRUE(bar.DestroyMenu());
    EXPECT_FALSE(IsMenu(fileHandle));
    EXPECT_EQ(CMenu::FromHandle(fileHandle), nullptr);
}

TEST_F(MenuTest, AWindowOwnsItsMenuBar) {
    auto frame = std::make_unique<CWnd>();
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD, CRect(0, 0, 10, 10), frame.get(), 1));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(157));
    EXPECT_FALSE(child.SetMenu(&menu));  // only top-level windows have bars
    ASSERT_TRUE(frame->SetMenu(&menu));
    // The window has the menu now. Without Detach the CMenu object would destroy it at the end of
    // its scope.
    const HMENU handle = menu.Detach();
    EXPECT_EQ(GetMenu(*frame), handle);
    // Replaced: the old menu goes back to the caller, alive.
    CMenu other;
    ASSERT_TRUE(other.LoadMenu(130));
    ASSERT_TRUE(frame->SetMenu(&other));
    EXPECT_TRUE(IsMenu(handle));
    // The window gave this menu up when it was replaced, so the caller has to destroy it.
    DestroyMenu(handle);
    other.Detach();
    // Read while the window lives; afterwards the window no longer leads to its bar.
    const HMENU owned = GetMenu(*frame);
    frame->DestroyWindow();
    EXPECT_EQ(GetMenu(kNoWindow), 0u);  // looking forgets the gone window's bar
    EXPECT_FALSE(IsMenu(owned));
}

// Routing as the frames do it: the active child target first, then the frame.
class CChildTarget : public CCmdTarget {
public:
    void OnDraw() {}
    DECLARE_MESSAGE_MAP()
};
// 365 is handled by the frame below as well, but 561 only here, so 561 shows whether the child is
// on the route.
BEGIN_MESSAGE_MAP(CChildTarget, CCmdTarget)
    ON_COMMAND(365, OnDraw)
    ON_COMMAND(561, OnDraw)
END_MESSAGE_MAP()

class CRouteFrame : public CWnd {
public:
    // Not owned. A case sets it back to null before its child goes out of scope.
    CChildTarget* active = nullptr;
    bool statusShown = true;
    // The ids that reached OnFrame, in the order of their arrival.
    std::vector<UINT> commands;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // The status bar switch is checked while the bar shows.
        if (code == CN_UPDATE_COMMAND_UI && id == 59393) {
            // extra is a CCmdUI only in an update query, so the code is tested before the cast.
            // Returning TRUE ends the route here, with no handler looked up.
            static_cast<CCmdUI*>(extra)->SetCheck(statusShown ? 1 : 0);
            return TRUE;
        }
        // The child is asked first; the frame's own map is consulted only for what the child
        // leaves unhandled.
        if (active != nullptr && active->OnCmdMsg(id, code, extra, info)) return TRUE;
        return CWnd::OnCmdMsg(id, code, extra, info);
    }
    void OnFrame(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};
// A range of one id is used because range handlers are given the id, so one method can record all
// four commands.
BEGIN_MESSAGE_MAP(CRouteFrame, CWnd)
    ON_COMMAND_RANGE(351, 351, OnFrame)
    ON_COMMAND_RANGE(355, 355, OnFrame)
    ON_COMMAND_RANGE(59393, 59393, OnFrame)
    ON_COMMAND_RANGE(365, 365, OnFrame)
END_MESSAGE_MAP()

class MenuRouteTest : public MenuTest {
protected:
    void SetUp() override {
        // The base registers the resource module, without which the load below would fail.
        MenuTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(157));
        ASSERT_TRUE(frame.SetMenu(&menu));
        menu.Detach();
    }
    // "id:g" greyed, "id:c" checked, as the File's Import popup and View show.
    std::string Shown(int popup, int sub = -1) {
        CMenu* menu = frame.GetMenu()->GetSubMenu(popup);
        if (sub >= 0) menu = menu->GetSubMenu(sub);
        // The update comes before the reading, so the flags read below already hold the route's
        // answers.
        UpdateMenuEnabling(frame, *menu);
        std::string out;
        for (const MenuTree& item : ReadMenu(*menu, 0).items) {
            // Popups and separators carry no command, so they are left out of the text.
            if ((item.flags & (MF_POPUP | MF_SEPARATOR)) != 0) continue;
            out += (out.empty() ? "" : " ") + std::to_string(item.id);
            if ((item.flags & MF_GRAYED) != 0) out += ":g";
            if ((item.flags & MF_CHECKED) != 0) out += ":c";
        }
        return out;
    }
    // A member, so the object is still there when TearDown destroys its window.
    CRouteFrame frame;
};

TEST_F(MenuRouteTest, ItemsAreEnabledExactlyWhenTheRouteHasAHandler) {
    // No child: only the frame's commands.
    EXPECT_EQ(Shown(0), "360:g 351 353:g 355");
    // 365 has a handler in the frame's map, 368 has none on this route.
    EXPECT_EQ(Shown(0, 3), "365 368:g");
    EXPECT_FALSE(IsCommandEnabled(&frame, 368));
    EXPECT_TRUE(IsCommandEnabled(&frame, 351));
    // A child on the route adds its commands.
    CChildTarget child;
    frame.active = &child;
    // 561 is not on the bar at all: the question goes to the route and not to a menu.
    EXPECT_TRUE(IsCommandEnabled(&frame, 561));
    frame.active = nullptr;
    EXPECT_FALSE(IsCommandEnabled(&frame, 561));
}

TEST_F(MenuRouteTest, WhatTheProgramSetStaysAndUpdateHandlersDecide) {
    CMenu* file = frame.GetMenu()->GetSubMenu(0);
    // The frame has a handler for 351, so any grey seen on it comes from this call and not from
    // the route.
    file->EnableMenuItem(351, MF_BYCOMMAND | MF_GRAYED);
    file->CheckMenuItem(355, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_EQ(Shown(0), "360:g 351:g 353:g 355:c");
    // The program's own state answers as it set it, whatever the route said.
    EXPECT_EQ(file->EnableMenuItem(351, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    // 360 was shown greyed for want of a handler, yet the program never greyed it, so the previous
    // state is MF_ENABLED. Enabling it does not help either: the next update shows it greyed
    // again.
    EXPECT_EQ(file->EnableMenuItem(360, MF_BYCOMMAND | MF_ENABLED), MF_ENABLED);
    EXPECT_EQ(Shown(0), "360:g 351 353:g 355:c");
    EXPECT_EQ(Shown(1), "59393:c 357:g");
    frame.statusShown = false;
    // The check follows statusShown at each update. 59393 is never greyed, as the frame answers
    // for it.
    EXPECT_EQ(Shown(1), "59393 357:g");
}

TEST_F(MenuRouteTest, ChoosingFromTheBarPostsTheCommandToTheWindow) {
    // TRUE means only that the command was accepted and posted; the handler has not run yet.
    EXPECT_TRUE(ChooseMenuBarItem(frame, 365));
    EXPECT_FALSE(ChooseMenuBarItem(frame, 368));  // greyed: no handler
    EXPECT_FALSE(ChooseMenuBarItem(frame, 4242));
    EXPECT_TRUE(frame.commands.empty());  // posted, not sent
    DispatchPendingMessages();
    EXPECT_EQ(frame.commands, std::vector<UINT>{365});
    // A greyed popup does not open: nothing inside it can be chosen.
    frame.GetMenu()->GetSubMenu(0)->EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED);
    // Position 3 is Import, which holds 365. The frame still handles that command, but the way to
    // it is closed, while 351 lies outside and can be chosen.
    EXPECT_FALSE(ChooseMenuBarItem(frame, 365));
    EXPECT_TRUE(ChooseMenuBarItem(frame, 351));
}

// The program's route: the active child frame's view, the child frame, the
// main frame, the application.
class CMdiView : public CWnd {
public:
    void OnHere() {}
    DECLARE_MESSAGE_MAP()
};
// The view, child frame, main frame and application each handle one id of their own: 365, 368, 351
// and 355. The enabled ids therefore tell which of them the route reached. The handlers are empty
// because their presence is all that counts.
BEGIN_MESSAGE_MAP(CMdiView, CWnd)
    ON_COMMAND(365, OnHere)
END_MESSAGE_MAP()

class CMdiChild : public CMDIChildWnd {
public:
    CMdiView view;
    // The base class goes first, then the view is made as a child window of this frame. Either
    // failure returns -1, which makes the creation of the frame fail.
    int OnCreate(LPCREATESTRUCT cs) {
        if (CMDIChildWnd::OnCreate(cs) == -1) return -1;
        return view.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST) ? 0 : -1;
    }
    void OnHere() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMdiChild, CMDIChildWnd)
    ON_WM_CREATE()
    ON_COMMAND(368, OnHere)
END_MESSAGE_MAP()

class CMdiMain : public CMDIFrameWnd {
public:
    void OnHere() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMdiMain, CMDIFrameWnd)
    ON_COMMAND(351, OnHere)
END_MESSAGE_MAP()

class CMdiApp : public CWinApp {
public:
    void OnHere() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMdiApp, CWinApp)
    ON_COMMAND(355, OnHere)
END_MESSAGE_MAP()

TEST_F(MenuTest, WithoutADrawingOnlyTheFramesAndTheApplicationsCommandsAreEnabled) {
    // Nothing hands the application to the main frame; it is enough that the object exists for the
    // route to end at it.
    CMdiApp app;
    CMdiMain main;
    // The last argument is the id of the menu that becomes the frame's bar.
    ASSERT_TRUE(main.Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 157));
    CMenu* file = main.GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    // Lists only the enabled commands, File's first and then those of its Import popup, so the
    // text is ordered by popup and not by place in the menu.
    auto shown = [&] {
        std::string out;
        for (HMENU popup : {file->GetSafeHmenu(), file->GetSubMenu(3)->GetSafeHmenu()}) {
            UpdateMenuEnabling(main, popup);
            for (const MenuTree& item : ReadMenu(popup, 0).items) {
                if ((item.flags & (MF_POPUP | MF_SEPARATOR)) != 0) continue;
                if ((item.flags & MF_GRAYED) == 0) out += (out.empty() ? "" : " ") + std::to_string(item.id);
            }
        }
        return out;
    };
    // With no child frame the route has just the main frame and the application, so both Import
    // commands are greyed.
    EXPECT_EQ(shown(), "351 355");
    EXPECT_FALSE(ChooseMenuBarItem(main, 365));
    CMdiChild child;
    // Creating the child is enough to put it and its view on the route; no call activates it.
    ASSERT_TRUE(child.Create(nullptr, "drawing", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), &main));
    EXPECT_EQ(shown(), "351 355 365 368");
    EXPECT_TRUE(ChooseMenuBarItem(main, 365));
    // Once its window is gone the child leaves the route, although the object itself still exists.
    child.DestroyWindow();
    EXPECT_EQ(shown(), "351 355");
}

class COwnerWnd : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> commands;  // id, notification code
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The low word is the command id and the high word the notification code, which is 0 for a
        // menu. TRUE reports the command as handled, so no message map is searched for it.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
};

TEST_F(MenuTest, APopupsChoiceArrivesLaterAsACommandToItsOwner) {
    COwnerWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(130));
        CMenu* popup = menu.GetSubMenu(0);
        // Both states are set before the popup opens, since it is shown as it stands at that
        // moment.
        popup->CheckMenuItem(560, MF_BYCOMMAND | MF_CHECKED);
        popup->EnableMenuItem(561, MF_BYCOMMAND | MF_GRAYED);
        // Returns with the popup open and does not wait for a choice.
        EXPECT_TRUE(popup->TrackPopupMenu(TPM_RIGHTBUTTON, 40, 50, &owner));
        // The menu goes as the caller returns; the popup stays as it was shown.
    }
    HWND shownFor = kNoWindow;
    const MenuTree* open = OpenPopupMenu(&shownFor);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(shownFor, owner.GetSafeHwnd());
    // Move, Copy, the separator and Interrupt; Pen and Layer lie one level down.
    ASSERT_EQ(open->items.size(), 4u);
    EXPECT_EQ(open->items[0].flags & MF_CHECKED, MF_CHECKED);
    EXPECT_FALSE(ChoosePopupMenuItem(561));  // greyed by the program
    EXPECT_FALSE(ChoosePopupMenuItem(566));  // greyed in the resource
    EXPECT_FALSE(ChoosePopupMenuItem(4242));
    // The refused choices above left the popup open. This one closes it and posts the command, so
    // the owner has seen nothing yet.
    EXPECT_TRUE(ChoosePopupMenuItem(565));   // in the submenu
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(OpenPopupMenu(), nullptr);
    EXPECT_FALSE(ChoosePopupMenuItem(560));  // closed by the choice
    DispatchPendingMessages();
    // Exactly one command: the refused choices posted nothing.
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0], std::make_pair(565u, 0u));
}

TEST_F(MenuTest, ADismissedOrOrphanedPopupChoosesNothing) {
    auto owner = std::make_unique<COwnerWnd>();
    ASSERT_TRUE(owner->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(130));
    // A popup without an owner has nobody to send its command to and is refused.
    EXPECT_FALSE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, nullptr));
    ASSERT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, owner.get()));
    // Tells the menu code that the popup was closed without a choice; after that 560 can no longer
    // be chosen, though it is enabled.
    NotifyPopupMenuEnded();
    EXPECT_FALSE(ChoosePopupMenuItem(560));
    // The same menu can be opened again after a dismissal.
    ASSERT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, owner.get()));
    owner.reset();  // the owner goes while its popup is open
    EXPECT_EQ(OpenPopupMenu(), nullptr);
    EXPECT_FALSE(ChoosePopupMenuItem(560));
}

}  // namespace

}  // namespace menu_test
