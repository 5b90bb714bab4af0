/*
 * Checks how posted key input becomes commands through an accelerator table, and which keys pass
 * on to the windows. The frame offers its messages to the table; a match arrives as a command
 * through its message map and is logged, while other keys reach the logging child window. The
 * fixture registers the resource module before it loads table 157 from it, and Press posts a key
 * down and up and empties the queue. The last test uses the same table without windows, for menu
 * captions.
 */
#include "platform/accel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"

namespace {

constexpr uint8_t V = FVIRTKEY;

// Part of the main frame's table, in its order: Alt+D twice (the first
// wins), Z with and without Shift, the Delete variants, Alt+F4.
const ResAccel kKeys[] = {
    {V | FCONTROL, 'A', 327},
    {V | FALT, 'D', 17},
    {V | FALT, 'D', 432},
    {V, 'Z', 333},
    {V | FSHIFT, 'Z', 334},
    {V, VK_DELETE, 429},
    {V | FCONTROL, VK_DELETE, 422},
    {V | FSHIFT | FCONTROL, VK_DELETE, 633},
    {V | FALT, VK_F1 + 3, 103},
    {V, VK_RETURN, 902},
    {V | FSHIFT, VK_RETURN, 901},
    {V | FALT, 'S', 303},
    {V | FCONTROL, 'F', 539},
};
const ResAccelTable kTables[] = {{157, kKeys, sizeof(kKeys) / sizeof(kKeys[0])}};
const ResMenuItem kBarItems[] = {
    {0, MF_POPUP, 0, "File(&F)"},
    {1, MF_STRING, 351, "Open"},
    {0, MF_POPUP, 0, "Edit(&D)"},
    {1, MF_STRING, 17, "Copy"},
};
// The 4 is the length of kBarItems and must be changed along with it; the accelerator count above
// is computed.
const ResMenu kMenus[] = {{157, kBarItems, 4}};
// Each array is followed by its length: one menu, one accelerator table, and null with 0 for the
// rest.
const ResourceModule kModule = {"accel_test", kMenus, 1, kTables, 1, nullptr, 0, nullptr, 0,
                                nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0};

// A frame that translates its keys in PreTranslateMessage and writes the
// commands that reach it.
class CKeyFrame : public CWnd {
public:
    CAcceleratorTable accelerators;
    std::vector<UINT> commands;
    // TRUE means the message is used up, so a key that matches is not dispatched to its window.
    BOOL PreTranslateMessage(MSG* msg) override { return accelerators.Translate(msg); }
    // Through the map: an accelerator's command reaches ON_COMMAND handlers.
    void OnAny(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};
// The range takes every nonzero 16-bit id, so a wrong command is logged too instead of going
// unnoticed.
BEGIN_MESSAGE_MAP(CKeyFrame, CWnd)
    ON_COMMAND_RANGE(1, 0xFFFF, OnAny)
END_MESSAGE_MAP()

// A window that writes the keys that reach it.
class CKeyWnd : public CWnd {
public:
    std::vector<std::string> keys;
    std::vector<MSG> messages;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The range runs from 256 to 261 and so includes WM_CHAR (258): a character message would
        // show up in the log as well.
        if (message >= WM_KEYDOWN && message <= WM_SYSKEYUP) {
            keys.push_back(std::to_string(message) + ":" + std::to_string(wParam));
            // Stored as a copy, because the tests read it after the dispatch has ended.
            if (const MSG* current = GetCurrentMessage()) messages.push_back(*current);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class AccelTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&kModule);
        ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        // As a child of the frame, the view has its keys offered to the frame's table first.
        ASSERT_TRUE(view.Create(nullptr, "view", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 0xE900));
        ASSERT_TRUE(frame.accelerators.Load(&frame, 157));
    }
    void TearDown() override {
        // The reverse of SetUp: the windows go before the module whose table they loaded.
        DestroyAllWindows();
        UnregisterResourceModule(&kModule);
    }
    // Returns what the frame received, whichever window got the key, so an empty result for
    // another window means the frame was left out. Only the commands are cleared; the view's key
    // log grows from call to call.
    std::vector<UINT> Press(HWND window, UINT vk, UINT modifiers) {
        frame.commands.clear();
        PostKeyInput(window, vk, modifiers, true);
        PostKeyInput(window, vk, modifiers, false);
        DispatchPendingMessages();
        return frame.commands;
    }
    CKeyFrame frame;
    CKeyWnd view;
};

TEST_F(AccelTest, TheFirstEntryMatchingKeyAndModifiersExactlyWins) {
    struct Case {
        const char* what;
        UINT vk;
        UINT modifiers;
        std::vector<UINT> commands;
    };
    // VK_F1 + 3 is F4. The rows without commands use keys that do have entries with other
    // modifiers: if Alt were ignored, Alt+Delete would give 429 instead of nothing.
    const Case cases[] = {
        {"Alt+D: the first of two entries", 'D', FALT, {17}},
        {"Z", 'Z', 0, {333}},
        {"Shift+Z", 'Z', FSHIFT, {334}},
        {"Ctrl+Z: no entry", 'Z', FCONTROL, {}},
        {"Delete", VK_DELETE, 0, {429}},
        {"Ctrl+Delete", VK_DELETE, FCONTROL, {422}},
        {"Ctrl+Shift+Delete", VK_DELETE, FCONTROL | FSHIFT, {633}},
        {"Alt+Delete: no entry here", VK_DELETE, FALT, {}},
        {"Alt+F4 is kept", VK_F1 + 3, FALT, {103}},
        {"Enter", VK_RETURN, 0, {902}},
        {"Shift+Enter", VK_RETURN, FSHIFT, {901}},
        {"D alone", 'D', 0, {}},
    };
    for (const Case& c : cases) {
        // The whole list is compared, so a second command, from the key's release or from the
        // later Alt+D entry 432, would fail the row.
        EXPECT_EQ(Press(view, c.vk, c.modifiers), c.commands) << c.what;
    }
}

TEST_F(AccelTest, KeysReachTheFocusWindowWhenNoAcceleratorTakesThem) {
    // Q is 81 and has no entry, so Ctrl+Q logs 256:81 and 257:81. Z is 90 and its press becomes
    // command 333, which leaves 257:90. With Alt, Q arrives as the system messages 260 and 261.
    Press(view, 'Q', FCONTROL);
    Press(view, 'Z', 0);
    Press(view, 'Q', FALT);
    // The accelerator's press is taken; its release and the others arrive.
    EXPECT_EQ(view.keys, (std::vector<std::string>{"256:81", "257:81", "257:90", "260:81", "261:81"}));
}

TEST_F(AccelTest, AModelessDialogKeepsItsKeys) {
    CKeyWnd dialog;  // a top-level window of its own
    ASSERT_TRUE(dialog.Create(nullptr, "dialog", WS_POPUP | WS_VISIBLE, CRect(10, 10, 110, 60), nullptr, 0));
    // Alt+D and Enter both have entries in the frame's table, so nothing but the target window can
    // explain the empty result.
    EXPECT_TRUE(Press(dialog, 'D', FALT).empty());
    EXPECT_TRUE(Press(dialog, VK_RETURN, 0).empty());
    // Two keys, each with a press and a release.
    EXPECT_EQ(dialog.keys.size(), 4u);
    // Translating it on the frame's behalf does nothing either.
    MSG msg{};
    msg.hwnd = dialog;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_FALSE(TranslateAccelerator(frame, frame.accelerators.GetSafeHandle(), &msg));
    // The counterpart: the same Enter sent to the frame gives 902, so the table was loaded and
    // working all along.
    EXPECT_EQ(Press(frame, VK_RETURN, 0), std::vector<UINT>{902});  // the frame itself
}

TEST_F(AccelTest, KeyMessagesCarryTheirModifiersAsWin32Does) {
    struct Case {
        UINT modifiers;
        bool down;
        bool repeat;
        UINT message;
        LPARAM high;  // bits 29 (Alt), 30 (was down), 31 (released)
    };
    // The last number adds 1 for Alt, 2 for was down and 4 for released. A release was always down
    // before, so Ctrl+Q going up gives 2 + 4 = 6, and with Alt 7; a repeated press gives 2.
    const Case cases[] = {
        {0, true, false, WM_KEYDOWN, 0},
        {FSHIFT | FCONTROL, true, true, WM_KEYDOWN, 2},
        {FALT, true, false, WM_SYSKEYDOWN, 1},
        {FALT | FSHIFT, false, false, WM_SYSKEYUP, 7},
        {FCONTROL, false, false, WM_KEYUP, 6},
    };
    for (const Case& c : cases) {
        view.keys.clear();
        view.messages.clear();
        PostKeyInput(view, 'Q', c.modifiers, c.down, c.repeat);
        DispatchPendingMessages();
        // Stops the test here if nothing arrived, since the next line reads the first element.
        ASSERT_EQ(view.messages.size(), 1u);
        const MSG& m = view.messages[0];
        EXPECT_EQ(m.message, c.message);
        EXPECT_EQ(m.wParam, WPARAM{'Q'});
        EXPECT_EQ(m.lParam & 0xFFFF, 1);  // repeat count
        EXPECT_EQ((m.lParam >> 29) & 7, c.high);
        // Shift and Ctrl do not show in the three bits above, so this is the check that they
        // travel with the message.
        EXPECT_EQ(KeyModifiers(m), c.modifiers);
    }
}

TEST(MenuBarCaptionTest, AMnemonicAnAltKeyTakesIsDropped) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // Only the '&' goes; the letter stays in the caption. The table's Alt entries are D, F4 and S,
    // which is why F and Z keep their mnemonics.
    const Case cases[] = {
        {"Edit(&D)", "Edit(D)"},              // Alt+D is an accelerator
        {"Snap(&s)", "Snap(s)"},              // letters compare in either case
        {"File(&F)", "File(&F)"},             // Ctrl+F does not take Alt+F
        {"A&&B(&Z)", "A&&B(&Z)"},             // Z has no Alt entry
        {"A&&D", "A&&D"},                     // a literal ampersand is no mnemonic
        {"\x95\xD2\x8F\x57(&D)", "\x95\xD2\x8F\x57(D)"},  // 編集(&D)
        {"No mnemonic", "No mnemonic"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarCaption(c.text, &kTables[0]), c.shown) << c.text;
        // Without a table no Alt key is taken, so each caption comes back unchanged, "Edit(&D)"
        // included.
        EXPECT_EQ(MenuBarCaption(c.text, nullptr), c.text) << c.text;
    }
}

}  // namespace
