// The object module's contract driven through its binding as the routers
// drive it, on the pick fixture's drawing (rate 1: window = base x + 210,
// 148.5 - base y) with the recording surface: the next state, guide and
// marks of every sub-command, state and event, the right-button menus'
// checks and greying, the picks with and without Shift, the one-thing
// refusal, the records' codes, and the withholding of the symbol commands
// while no parts-library manager is installed.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "korvo_resources.h"
#include "module_registry.h"
#include "navigate/navigate.h"
#include "objects/object_command.h"
#include "objects/object_command_hooks.h"
#include "objects/object_command_register.h"
#include "objset/objset.h"
#include "wallset/wallset.h"
#include "PeerLink/PeerLink.h"
#include "platform/wnd.h"
#include "shared/object_highlight_entry.h"
#include "shared/tests/command_surface_fixture.h"

namespace object_command_test {

namespace {

// Sends starts, mouse messages, menu items and records to the object module and compares its state
// with fixed expectations. The main fixture puts three lines into the pick list, binds the module,
// and hooks its menus, started commands and hover calls into vectors. Tests then drive it through
// Start, Left, Right and Window, and read the outcome from ObjectState, the work list and the
// surface's log. Much of this is static state shared by the whole process, so SetUp and TearDown
// clear it and table tests release or overwrite it between rows. A second fixture checks which
// commands are ready with and without an executable manager.
constexpr HWND kWindow = 0x5e35;

// Window points of the scene. Lines A (0,0)-(20,0) and B (0,10)-(20,10)
// lie at window y 148.5 and 138.5 between x 210 and 230; line C
// (100,50)-(120,50) lies alone at window y 98.5 between x 310 and 330.
constexpr POINT kCorner1{200, 160};  // a window round A and B: both wholly inside
// With kCorner1 this spans x 200 to 240 and y 130 to 160, which encloses both ends of A and B (x
// 210 to 230, y 148.5 and 138.5).
constexpr POINT kCorner2{240, 130};
// The window ends at x 215, inside the lines' run from 210 to 230, so their left ends are in and
// their right ends are out.
constexpr POINT kCrossing{215, 130};  // from kCorner1: crosses A and B, holds neither
constexpr POINT kLoneCorner1{300, 105};
constexpr POINT kLoneCorner2{340, 90};
constexpr POINT kEmpty{380, 250};

// The Win32 mouse-message flags for the Shift key and, below, the middle button. The window table
// expects the same picking rule from either.
constexpr unsigned kShift = 0x4;
constexpr unsigned kMiddle = 0x10;

// One popup as it was offered: its entries with their flags, and the point it was asked to open
// at.
struct ShownMenu {
    std::vector<MenuTree> items;
    POINT at{};
};

// Builds the scene and replaces what the module would reach outside itself with recorders. The
// helpers below send input in the order a user would produce it, so tests state only points and
// expected results.
class ObjectCommandTest : public CommandSurfaceTest {
protected:
    ObjectCommandTest() : CommandSurfaceTest(kWindow, "/home/user/objects.zem") {}

    // SetUp registers and TearDown unregisters from this one list, so the two stay paired. Without
    // korvo_resources the right-button menu of 704 cannot be had, as a test below shows.
    static inline const ResourceModule* const kResources[] = {&korvo_resources};

    // Order matters: lists, state and hooks are cleared first, the recorders go in next, and the
    // module is bound once the pick data is loaded. The UI record is cleared last, so nothing done
    // here counts in a test.
    void SetUp() override {
        CommandSurfaceTest::SetUp();
        for (const ResourceModule* m : kResources) RegisterResourceModule(m);
        CObjectList().FreeMemory();
        ResetObjectState();
        ResetObjectHooks();
        ObjectCommandHooks& hooks = ObjectHooks();
        // The menu is read at the moment it would open, so the checks and greying recorded are the
        // ones shown. Nothing is chosen here; tests send the item themselves through on_popup.
        hooks.track = [this](CMenu& popup, int x, int y) {
            menus.push_back(ShownMenu{ReadMenu(popup.GetSafeHmenu()).items, POINT{x, y}});
            return 1;
        };
        hooks.start_command = [this](int id) { started.push_back(id); };
        // Saved before the entry is overwritten on the next line. TearDown puts it back, since the
        // entry is shared beyond this test.
        saved_hover_ = TheObjectHighlightEntry();
        // The lambda captures nothing, unlike the two hooks above, so it writes to a static log
        // instead of a member of the test. That log outlives the test and has to be cleared by
        // hand.
        TheObjectHighlightEntry().highlight = [](int x, int y) {
            HoverLog().push_back(POINT{x, y});
            return 1;
        };
        HoverLog().clear();
        ClearTouchFlags();
        // White serves as the colour of wiping: Wiped counts paints in it. It must differ from
        // kLineColour, or drawing a line would count as painting it over.
        CDraw::BkColor = 0xffffff;
        std::vector<LINE> lines = {Ln(0, 0, 0, 20, 0), Ln(0, 0, 10, 20, 10), Ln(0, 100, 50, 120, 50)};
        for (size_t i = 0; i < lines.size(); ++i) {
            // Lines A, B and C get the ids 101, 102 and 103.
            lines[i].header.id = static_cast<int32_t>(101 + i);
            lines[i].header.colour = kLineColour;
        }
        pick.Store(lines);
        pick.GetDataFromList();
        module = BindModule<CObjectCommand>();
        ClearUiRecord();
    }
    // Releases the module while its hooks and resources are still installed, then puts the hover
    // entry back and empties the shared lists, flags and navigation buffer.
    void TearDown() override {
        // A setup that stopped before binding leaves the binding empty, so release may be null
        // here.
        if (module.release) module.release();
        module = ModuleBinding{};
        TheObjectHighlightEntry() = saved_hover_;
        ResetObjectHooks();
        ResetObjectState();
        CObjectList().FreeMemory();
        CWallList().FreeMemory();
        ClearTouchFlags();
        CNavigate::buf_navi = MSG_NAVI{};
        for (const ResourceModule* m : kResources) UnregisterResourceModule(m);
        ClearUiRecord();
        CommandSurfaceTest::TearDown();
    }

    // The touch flags are reached through a temporary CZemInfo, here and in the two readers below,
    // so they do not belong to one instance and would carry over from one table row to the next.
    static void ClearTouchFlags() {
        CZemInfo zem;
        zem.ClearTouchLayerFlag();
        zem.ClearTouchAttrFlag();
    }
    static int TouchLayer() { return CZemInfo().TouchedLayer(); }
    static int TouchAttr() { return CZemInfo().TouchedAttr(); }

    static std::vector<POINT>& HoverLog() {
        static std::vector<POINT> log;
        return log;
    }

    // Clears the record after the start, so beeps are counted from here on. A failed ASSERT
    // returns from this helper alone; the calling test runs on.
    void Start(int id) {
        ASSERT_EQ(module.start(id), 1);
        ClearUiRecord();
    }
    // Sends a move to the point before the button, as a real mouse does. A press therefore also
    // produces a hover where the command hovers, which the event table counts on.
    void Press(int message, POINT p, unsigned flags = 0) {
        module.on_mouse(WM_MOUSEMOVE, flags, p.x, p.y);
        // Cleared between the two messages, so the button press does not start with a repaint flag
        // left by the move.
        CZemInfo::f_dsp.repainted = 0;
        module.on_mouse(message, flags, p.x, p.y);
    }
    void Left(POINT p, unsigned flags = 0) { Press(WM_LBUTTONDOWN, p, flags); }
    // Sends the button without a move first, so nothing reaches the hover log through a move. The
    // event table uses Press instead because it checks the hover too.
    void Right(POINT p) { module.on_mouse(WM_RBUTTONDOWN, 0, p.x, p.y); }
    // A window dragged from `a` to `b`, closed by a left click at `b`.
    void Window(POINT a, POINT b, unsigned flags = 0) {
        Left(a, flags);
        Left(b, flags);
    }

    static int State() { return ObjectState().state; }
    static int Exclude() { return ObjectState().exclude; }
    // Adds up the work list's counts over the element kinds: with lines A and B selected the
    // result is 2.
    static int Held() {
        int n = 0;
        for (int k = 0; k < kWorkKinds; ++k) n += CWorkList::data.pos.count[k];
        return n;
    }

    // Paints since log entry `from` in the selection colour (marks and box
    // shown) and in the background colour (box taken off).
    size_t Mark() const { return surface.Log().size(); }
    // Counts log entries from a mark taken earlier, so what was drawn before the mark is left out.
    // Tests take the mark right before the action they measure.
    int Painted(size_t from, COLORREF colour) const {
        int n = 0;
        const auto& log = surface.Log();
        for (size_t i = from; i < log.size(); ++i) n += log[i].colour == colour ? 1 : 0;
        return n;
    }
    int Shown(size_t from) const { return Painted(from, CDraw::style.SelectionColour()); }
    int Wiped(size_t from) const { return Painted(from, CDraw::BkColor); }

    static constexpr int32_t kLineColour = 0x0000ff;

    std::vector<ShownMenu> menus;
    std::vector<int> started;

private:
    ObjectHighlightEntry saved_hover_{};
};

// ---- Sub-command x state x event ----

enum class From { kWaiting, kCorner, kSelected, kExcluding };
// kReset, kExclude, kPen, kLayer, kTouchLayer and kTouchAttr are sent as menu items 560, 561, 566,
// 567, 568 and 569. kEsc calls the binding's release, and the codes go in as records. Items 562 to
// 565 have tests of their own further down.
enum class Event { kLeft, kRight, kMove, kReset, kExclude, kPen, kLayer, kTouchLayer, kTouchAttr, kEsc, kCode10,
                   kCode948, kCode323 };

// A starting point, one event and what must hold after it. Fields that the event should leave
// alone are listed with their old value, so an unwanted change fails as well.
struct Row {
    const char* name;
    int sub;
    From from;
    Event event;
    int state;       // after the event
    int exclude;     // after the event
    int ms;          // the rubber band's flag after the event
    int mode;        // the dispatcher's mode after the event
    int beeps;
    bool shows;      // marks or the box drawn by the event
    bool wipes;      // the box painted over by the event (a band is drawn once more, inverting)
    int menu_items;  // items of the menu shown, 0 for none
    const char* guide;
};

// Shared by 270 and 704 while they wait for a window or drag one. It also returns after a reset,
// since a reset leads back to waiting.
const char kPickGuide[] = "オブジェクト化するデータを選択してください。";
// Expected for 270 with a selection. It sends the user to the menu's decide item, which is 562,
// while the text for 704 below asks for a base point by left click.
const char kMakeGuide[] =
    "ＯＫ場合は右ボタンメニューで「確定」を選んでください、選択したデータを除外したい場合は右ボタンメニューで「除外」を"
    "選んでください。";
const char kRegisterGuide[] =
    "基準点を左クリックで指定して下さい、選択したデータを除外したい場合は右ボタンメニューで「除外」を選んでください。";
// Replaces the guide of 270 or 704 while exclusion is on. Choosing the same menu item again
// switches exclusion off and brings the selection's guide back.
const char kExcludeGuide[] =
    "除外したい部分を範囲指定して下さい、作業が済んだらもう一度右ボタンメニューで「除外」を選んでください。";
const char kReleaseGuide[] = "オブジェクトを選択してください。";
// Used for 703 while it waits, and also for 704 once the selection has been handed over.
const char kCallGuide[] = "パラメータを入力して「決定」ボタンを押してください。";

// 703, 704 and 705 are the sub-commands behind menu items 563, 564 and 565. The switch test relies
// on both runs being consecutive when it computes kCall + (item - 563).
constexpr int kMake = 270, kRelease = 271, kCall = 703, kRegister = 704, kRefer = 705;
// The module's steps, short for the tables.
constexpr int kWaits = CObjectCommand::kWaiting, kFirst = CObjectCommand::kFirstCorner,
              kShown = CObjectCommand::kSelectionShown, kFollows = CObjectCommand::kSymbolFollows,
              kTurning = CObjectCommand::kTurning, kHanded = CObjectCommand::kHandedOver,
              kPlaced = CObjectCommand::kSymbolPlaced;

// clang-format off
const Row kRows[] = {
    // name                         sub        from                 event              st ex ms mode beeps shows  wipes  menu guide
    {"make, left begins",          kMake,     From::kWaiting,   Event::kLeft,       kFirst, 0, 1, kMake, 0, false, false, 0, kPickGuide},
    {"make, left closes window",   kMake,     From::kCorner,    Event::kLeft,       kShown, 0, 0, kMake, 0, true,  false, 0, kMakeGuide},
    {"make, second pick ignored",  kMake,     From::kSelected,  Event::kLeft,       kShown, 0, 0, kMake, 0, false, false, 0, kMakeGuide},
    {"make, left while excluding", kMake,     From::kExcluding, Event::kLeft,       kShown, 1, 1, kMake, 0, false, false, 0, kExcludeGuide},
    {"make, right shows 118",      kMake,     From::kWaiting,   Event::kRight,      kWaits, 0, 0, kMake, 0, false, false, 6, kPickGuide},
    {"make, right drops window",   kMake,     From::kCorner,    Event::kRight,      kWaits, 0, 0, kMake, 0, false, false, 0, kPickGuide},
    {"make, right on selection",   kMake,     From::kSelected,  Event::kRight,      kShown, 0, 0, kMake, 0, false, false, 6, kMakeGuide},
    {"make, move drags band",      kMake,     From::kCorner,    Event::kMove,       kFirst, 0, 1, kMake, 0, false, false, 0, kPickGuide},
    {"make, reset",                kMake,     From::kSelected,  Event::kReset,      kWaits, 0, 0, kMake, 0, false, true,  0, kPickGuide},
    {"make, exclude refused",      kMake,     From::kWaiting,   Event::kExclude,    kWaits, 0, 0, kMake, 1, false, false, 0, kPickGuide},
    {"make, exclude on",           kMake,     From::kSelected,  Event::kExclude,    kShown, 1, 0, kMake, 0, true,  true,  0, kExcludeGuide},
    {"make, exclude off",          kMake,     From::kExcluding, Event::kExclude,    kShown, 0, 0, kMake, 0, true,  false, 0, kMakeGuide},
    {"make, pen palette",          kMake,     From::kSelected,  Event::kPen,        kShown, 0, 0, kMake, 0, false, false, 0, kMakeGuide},
    {"make, layer setting",        kMake,     From::kSelected,  Event::kLayer,      kShown, 0, 0, kMake, 0, false, false, 0, kMakeGuide},
    {"make, touch layer",          kMake,     From::kSelected,  Event::kTouchLayer, kShown, 0, 0, kMake, 0, false, false, 0, kMakeGuide},
    {"make, touch attribute",      kMake,     From::kSelected,  Event::kTouchAttr,  kShown, 0, 0, kMake, 0, false, false, 0, kMakeGuide},
    {"make, Esc",                  kMake,     From::kSelected,  Event::kEsc,        kWaits, 0, 0, 0,     0, false, true,  0, kPickGuide},
    {"make, code 10",              kMake,     From::kSelected,  Event::kCode10,     kShown, 0, 0, kMake, 0, false, false, 0, kMakeGuide},
    {"make, code 948",             kMake,     From::kExcluding, Event::kCode948,    kShown, 1, 0, kMake, 0, false, false, 0, kExcludeGuide},
    {"make, code 323 ends",        kMake,     From::kSelected,  Event::kCode323,    kWaits, 0, 0, 0,     0, false, true,  0, kPickGuide},
    {"register, left begins",      kRegister, From::kWaiting,   Event::kLeft,       kFirst, 0, 1, kRegister, 0, false, false, 0, kPickGuide},
    {"register, left closes",      kRegister, From::kCorner,    Event::kLeft,       kShown, 0, 0, kRegister, 0, true, false, 0, kRegisterGuide},
    {"register, right shows 114",  kRegister, From::kSelected,  Event::kRight,      kShown, 0, 0, kRegister, 0, false, false, 10, kRegisterGuide},
    {"register, right drops",      kRegister, From::kCorner,    Event::kRight,      kWaits, 0, 0, kRegister, 0, false, false, 0, kPickGuide},
    {"register, exclude on",       kRegister, From::kSelected,  Event::kExclude,    kShown, 1, 0, kRegister, 0, true, true,  0, kExcludeGuide},
    {"register, exclude refused",  kRegister, From::kWaiting,   Event::kExclude,    kWaits, 0, 0, kRegister, 1, false, false, 0, kPickGuide},
    {"register, reset",            kRegister, From::kExcluding, Event::kReset,      kWaits, 0, 0, kRegister, 0, false, true, 0, kPickGuide},
    {"register, Esc",              kRegister, From::kCorner,    Event::kEsc,        kWaits, 0, 0, 0,     0, false, false, 0, kPickGuide},
    {"release, click on nothing",  kRelease,  From::kWaiting,   Event::kLeft,       kFirst, 0, 1, kRelease, 0, false, false, 0, kReleaseGuide},
    {"release, right shows none",  kRelease,  From::kWaiting,   Event::kRight,      kWaits, 0, 0, kRelease, 0, false, false, 0, kReleaseGuide},
    {"release, right drops band",  kRelease,  From::kCorner,    Event::kRight,      kWaits, 0, 0, kRelease, 0, false, false, 0, kReleaseGuide},
    {"release, exclude refused",   kRelease,  From::kCorner,    Event::kExclude,    kFirst, 0, 1, kRelease, 1, false, false, 0, kReleaseGuide},
    {"release, reset",             kRelease,  From::kCorner,    Event::kReset,      kWaits, 0, 0, kRelease, 0, false, false, 0, kReleaseGuide},
    {"release, Esc",               kRelease,  From::kWaiting,   Event::kEsc,        kWaits, 0, 0, 0,     0, false, false, 0, kReleaseGuide},
    {"call, right shows 114",      kCall,     From::kWaiting,   Event::kRight,      kWaits, 0, 0, kCall, 0, false, false, 10, kCallGuide},
    {"call, exclude refused",      kCall,     From::kWaiting,   Event::kExclude,    kWaits, 0, 0, kCall, 1, false, false, 0, kCallGuide},
    {"call, code 10",              kCall,     From::kWaiting,   Event::kCode10,     kWaits, 0, 0, kCall, 0, false, false, 0, kCallGuide},
    {"call, code 323 ends",        kCall,     From::kWaiting,   Event::kCode323,    kWaits, 0, 0, 0,     0, false, false, 0, kCallGuide},
    {"refer, right shows 114",     kRefer,    From::kWaiting,   Event::kRight,      kWaits, 0, 0, kRefer, 0, false, false, 10, ""},
    {"refer, move hovers",         kRefer,    From::kWaiting,   Event::kMove,       kWaits, 0, 0, kRefer, 0, false, false, 0, ""},
    {"refer, Esc",                 kRefer,    From::kWaiting,   Event::kEsc,        kWaits, 0, 0, 0,     0, false, false, 0, ""},
};
// clang-format on

TEST_F(ObjectCommandTest, EverySubCommandStateAndEventGivesItsStateGuideMarksAndMenu) {
    // Rows run one after another in the same fixture, so each one brings the module to its
    // starting state by real input, clears the recorders, sends one event and compares everything
    // the event could have touched.
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        ResetObjectState();
        Start(r.sub);
        // The first click opens a window at kCorner1. Rows for 703 and 705 all start from waiting,
        // so they never come through here.
        if (r.from != From::kWaiting) Left(kCorner1);
        // The second click closes the window round A and B. Rows that start with exclusion on need
        // this selection too, because item 561 is refused with a beep when nothing is selected.
        if (r.from == From::kSelected || r.from == From::kExcluding) {
            Left(kCorner2);
            ASSERT_EQ(State(), kShown);
        }
        if (r.from == From::kExcluding) {
            ASSERT_EQ(module.on_popup(561), 1);
        }
        // The clicks that led to the starting state have left menus, hovers and paints behind.
        // Clearing here and taking the mark afterwards leaves the event's own effects to be
        // compared.
        menus.clear();
        started.clear();
        HoverLog().clear();
        ClearUiRecord();
        ClearTouchFlags();
        const size_t from = Mark();
        switch (r.event) {
            // The point is the same for every starting state, but its meaning differs: from
            // waiting it becomes the first corner, and after kCorner1 it closes the window round A
            // and B.
            case Event::kLeft: Left(kCorner2); break;
            case Event::kRight: Press(WM_RBUTTONDOWN, kCorner2); break;
            case Event::kMove: EXPECT_EQ(module.on_mouse(WM_MOUSEMOVE, 0, kCorner2.x, kCorner2.y), 1); break;
            case Event::kReset: EXPECT_EQ(module.on_popup(560), 1); break;
            case Event::kExclude: EXPECT_EQ(module.on_popup(561), 1); break;
            case Event::kPen: EXPECT_EQ(module.on_popup(566), 1); break;
            case Event::kLayer: EXPECT_EQ(module.on_popup(567), 1); break;
            case Event::kTouchLayer: EXPECT_EQ(module.on_popup(568), 1); break;
            case Event::kTouchAttr: EXPECT_EQ(module.on_popup(569), 1); break;
            // Esc arrives as the binding's release. It sets the mode to 0, as record 323 does,
            // whereas the reset item empties the selection and keeps the mode, so the command can
            // go on.
            case Event::kEsc: EXPECT_EQ(module.release(), 1); break;
            case Event::kCode10: EXPECT_EQ(SendRecord(r.sub, 10), 1); break;
            case Event::kCode948: EXPECT_EQ(SendRecord(r.sub, 948), 1); break;
            case Event::kCode323: EXPECT_EQ(SendRecord(r.sub, 323), 1); break;
        }
        EXPECT_EQ(State(), r.state);
        EXPECT_EQ(Exclude(), r.exclude);
        // The unary plus promotes the byte to int, so a failed comparison prints a number and not
        // a character.
        EXPECT_EQ(+CZemInfo::ms.state, r.ms);
        EXPECT_EQ(+CWorkList::data.mode, r.mode);
        EXPECT_EQ(ObjectState().sub_command, r.sub);
        EXPECT_EQ(Beeps(), r.beeps);
        // What matters is whether anything was painted in that colour. The number of strokes is
        // left open, so drawing a mark differently does not break the table.
        EXPECT_EQ(Shown(from) > 0, r.shows);
        EXPECT_EQ(Wiped(from) > 0, r.wipes);
        // ASSERT and not EXPECT: the lines below index menus[0], which would be out of range if no
        // menu had been shown.
        ASSERT_EQ(menus.size(), r.menu_items > 0 ? 1u : 0u);
        if (r.menu_items > 0) {
            EXPECT_EQ(menus[0].items.size(), static_cast<size_t>(r.menu_items));
            EXPECT_EQ(menus[0].at.x, kCorner2.x);
            EXPECT_EQ(menus[0].at.y, kCorner2.y);
        }
        EXPECT_EQ(Guide(), r.guide);
        // What the event reached outside the module.
        EXPECT_EQ(started, r.event == Event::kPen ? std::vector<int>{310}
                           : r.event == Event::kLayer ? std::vector<int>{307} : std::vector<int>{});
        EXPECT_EQ(TouchLayer(), r.event == Event::kTouchLayer ? 1 : 0);
        EXPECT_EQ(TouchAttr(), r.event == Event::kTouchAttr ? 1 : 0);
        // The hover follows the moves of 705, and of 271 while no window is
        // dragged.
        const bool moves = r.event == Event::kMove || r.event == Event::kLeft || r.event == Event::kRight;
        // A press counts as a move because Press sends one first. For 271 the starting state
        // decides: from waiting the move still hovers, even though the click after it opens a
        // window.
        const bool hovers = r.sub == kRefer || (r.sub == kRelease && r.from == From::kWaiting);
        // Giving the command up takes the hover's marks off.
        const bool gives_up = r.event == Event::kReset || r.event == Event::kEsc || r.event == Event::kCode323;
        std::vector<POINT> hovered;
        if (moves && hovers) hovered.push_back(kCorner2);
        // The marks are taken off by a hover call at a point far outside the window. This is
        // expected of 271 with a window being dragged as well, although moves do not hover then.
        if (gives_up && (r.sub == kRefer || r.sub == kRelease)) hovered.push_back(POINT{-32000, -32000});
        ASSERT_EQ(HoverLog().size(), hovered.size());
        for (size_t i = 0; i < hovered.size(); ++i) {
            EXPECT_EQ(HoverLog()[i].x, hovered[i].x);
            EXPECT_EQ(HoverLog()[i].y, hovered[i].y);
        }
        // A module back to waiting holds no selection.
        if (r.state == kWaits) {
            EXPECT_EQ(Held(), 0);
        }
        // Ends the command so that the next row starts from a released module. After the Esc rows
        // this is a second release, and its result is not checked.
        module.release();
    }
}

// ---- The guides where only the manager leads ----

TEST_F(ObjectCommandTest, GuidesFollowTheTableInOrder) {
    // The rows write sub-command, state and exclusion straight into ObjectState and send no input.
    // That reaches steps such as a turning or placed symbol without a manager having to answer.
    struct G {
        int sub, state, exclude;
        const char* guide;  // null: the caller's text is left
    };
    const G rows[] = {
        {kRelease, kFirst, 0, kReleaseGuide},
        {kCall, kWaits, 0, kCallGuide},
        {kCall, kFollows, 0, "マウスを移動して任意の位置で左ボタンを押してください。"},
        {kCall, kTurning, 0, "回転角度を指定して下さい。"},
        {kCall, kPlaced, 0, nullptr},
        {kMake, kFirst, 0, kPickGuide},
        {kMake, kShown, 0, kMakeGuide},
        {kMake, kWaits, 1, kExcludeGuide},  // the exclusion text whatever the state
        {kMake, kHanded, 0, nullptr},
        {kRegister, kWaits, 0, kPickGuide},
        {kRegister, kShown, 0, kRegisterGuide},
        {kRegister, kHanded, 0, kCallGuide},
        {kRegister, kHanded, 1, kExcludeGuide},
        {kRefer, kWaits, 0, nullptr},
    };
    for (const G& g : rows) {
        SCOPED_TRACE(std::to_string(g.sub) + " state " + std::to_string(g.state) + " exclude " +
                     std::to_string(g.exclude));
        ObjectState().sub_command = g.sub;
        ObjectState().state = g.state;
        ObjectState().exclude = g.exclude;
        // The text put in first shows whether GetGuide wrote at all: where no guide is due it must
        // return 1 and leave "kept" alone. In UTF-8 kMakeGuide, the longest guide, takes 65
        // characters of three bytes, 195 in all plus the closing null, so the 200 bytes leave
        // hardly any room for a longer text.
        char text[200] = "kept";
        EXPECT_EQ(CObjectCommand().GetGuide(text), 1);
        EXPECT_STREQ(text, g.guide != nullptr ? g.guide : "kept");
    }
    ResetObjectState();
}

// ---- The right-button menus ----

TEST_F(ObjectCommandTest, MenusAreCheckedAndGreyedForTheStateTheyShowIn) {
    // Checks are given by position and greying by id. In the menu of 270 position 2 is item 561;
    // in the longer menu positions 2, 3 and 4 are items 563 to 565 and position 6 is 561. So {3,
    // 6} means that 704 is current and exclusion is on. Item 562 stays grey for 704 even with a
    // selection.
    struct M {
        const char* name;
        int sub;
        From from;
        std::vector<size_t> checked;  // positions
        std::vector<UINT> greyed;     // ids
    };
    const M rows[] = {
        {"make, empty", kMake, From::kWaiting, {}, {561, 562}},
        {"make, selected", kMake, From::kSelected, {}, {}},
        {"make, excluding", kMake, From::kExcluding, {2}, {}},
        {"call", kCall, From::kWaiting, {2}, {561, 562}},
        {"register, empty", kRegister, From::kWaiting, {3}, {561, 562}},
        {"register, selected", kRegister, From::kSelected, {3}, {562}},
        {"register, excluding", kRegister, From::kExcluding, {3, 6}, {562}},
        {"refer", kRefer, From::kWaiting, {4}, {561, 562}},
    };
    for (const M& r : rows) {
        SCOPED_TRACE(r.name);
        ResetObjectState();
        Start(r.sub);
        if (r.from != From::kWaiting) Window(kCorner1, kCorner2);
        if (r.from == From::kExcluding) module.on_popup(561);
        menus.clear();
        // The click lies away from the drawing, so the menu depends on the selection already made
        // and not on what is under the cursor.
        Right(kEmpty);
        ASSERT_EQ(menus.size(), 1u);
        const std::vector<MenuTree>& items = menus[0].items;
        for (size_t p = 0; p < items.size(); ++p) {
            const bool checked = std::find(r.checked.begin(), r.checked.end(), p) != r.checked.end();
            EXPECT_EQ((items[p].flags & MF_CHECKED) != 0, checked) << "position " << p;
            // Entries with id 0 carry no command, so their greying is not compared. Their check
            // mark has been compared above.
            if (items[p].id == 0) continue;
            const bool greyed = std::find(r.greyed.begin(), r.greyed.end(), items[p].id) != r.greyed.end();
            EXPECT_EQ((items[p].flags & MF_GRAYED) != 0, greyed) << "item " << items[p].id;
        }
        module.release();
    }
}

// Fixes the order that the position numbers of the previous test depend on: an entry inserted into
// either menu shifts the checked positions there too.
TEST_F(ObjectCommandTest, MenusHoldTheirItemsInOrder) {
    auto ids = [](const std::vector<MenuTree>& items) {
        std::vector<UINT> out;
        // A submenu is written as 1 whatever id it reports, so the expected lists can name its
        // place without depending on that id.
        for (const MenuTree& i : items) out.push_back((i.flags & MF_POPUP) != 0 ? 1u : i.id);
        return out;
    };
    Start(kMake);
    Right(kEmpty);
    Start(kRegister);
    Right(kEmpty);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(ids(menus[0].items), (std::vector<UINT>{560, 0, 561, 562, 0, 1}));
    EXPECT_EQ(ids(menus[1].items), (std::vector<UINT>{560, 0, 563, 564, 565, 0, 561, 562, 0, 1}));
    // Both menus end in the same submenu. Using back() reaches it at position 5 in the short menu
    // and at position 9 in the long one.
    for (const ShownMenu& m : menus) {
        EXPECT_EQ(ids(m.items.back().items), (std::vector<UINT>{566, 567, 0, 568, 569}));
    }
}

// Taking the resource module away makes the menu of 704 impossible to load. The right click must
// then act as a cancel: no menu, back to waiting and nothing held.
TEST_F(ObjectCommandTest, SymbolMenuThatCannotBeHadCancelsTheSelection) {
    Start(kRegister);
    Window(kCorner1, kCorner2);
    ASSERT_EQ(State(), kShown);
    UnregisterResourceModule(&korvo_resources);
    Right(kEmpty);
    // Registered again before the checks, so that a failing one cannot leave later tests without
    // resources and TearDown finds the module to unregister.
    RegisterResourceModule(&korvo_resources);
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(State(), kWaits);
    EXPECT_EQ(Held(), 0);
}

// ---- Picks by window ----

TEST_F(ObjectCommandTest, WindowTakesWhatCrossesItOrWithShiftWhatLiesInside) {
    // Each row drags one window in a fresh 270. The state, the number of elements held and the
    // beeps go together: a refused window gives waiting, 0 and 1.
    struct P {
        const char* name;
        POINT a, b;
        unsigned flags;
        int state, held, beeps;
    };
    const P rows[] = {
        {"crossing takes both lines", kCorner1, kCrossing, 0, kShown, 2, 0},
        {"Shift: crossing holds none", kCorner1, kCrossing, kShift, kWaits, 0, 1},
        {"middle button: as Shift", kCorner1, kCrossing, kMiddle, kWaits, 0, 1},
        {"Shift: both wholly inside", kCorner1, kCorner2, kShift, kShown, 2, 0},
        {"drawn either way", kCorner2, kCorner1, 0, kShown, 2, 0},
        {"one thing is refused", kLoneCorner1, kLoneCorner2, 0, kWaits, 0, 1},
        {"nothing is refused", kEmpty, POINT{kEmpty.x + 10, kEmpty.y + 10}, 0, kWaits, 0, 1},
    };
    for (const P& r : rows) {
        SCOPED_TRACE(r.name);
        Start(kMake);
        // The flags go with both corners and with the moves before them, as when the key is held
        // through the whole drag.
        Window(r.a, r.b, r.flags);
        EXPECT_EQ(State(), r.state);
        EXPECT_EQ(Held(), r.held);
        EXPECT_EQ(Beeps(), r.beeps);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        module.release();
    }
}

TEST_F(ObjectCommandTest, MakeLeavesBlocksOutOfTheSelectionAndRegisterNestsThem) {
    // A block of A and B, then a window over it and the lone line C.
    Start(kMake);
    Window(kCorner1, kCorner2);
    ASSERT_EQ(module.on_popup(562), 1);
    // The block made from A and B is the ground for what follows, so the test stops here if it was
    // not made.
    ASSERT_EQ(CObjectList::No, 1);
    // Spans x 195 to 345 and y 85 to 165, which takes in the block at y 138.5 and 148.5 as well as
    // line C at y 98.5.
    const POINT around1{195, 165}, around2{345, 85};
    for (int sub : {kMake, kRegister}) {
        SCOPED_TRACE(sub);
        Start(sub);
        Window(around1, around2);
        EXPECT_EQ(State(), sub == kMake ? kWaits : kShown);  // 270 keeps line C alone: one thing
        // For 704 the block counts as one thing and line C as another, so the window holds two and
        // is accepted.
        EXPECT_EQ(CWorkList::obj.num[kObjObject], sub == kMake ? 0 : 1);
        module.release();
    }
}

// Exclusion works like a selection in reverse: the same two-corner window is dragged, but what it
// catches leaves the work list.
TEST_F(ObjectCommandTest, ExcludeTakesWhatASecondWindowCatchesOutOfTheSelection) {
    Start(kMake);
    Window(kCorner1, kCorner2);
    ASSERT_EQ(Held(), 2);
    ASSERT_EQ(module.on_popup(561), 1);
    // A window over line A only (window y 148.5).
    Window(POINT{205, 152}, POINT{235, 145});
    // The window runs from y 145 to 152, so it catches A at 148.5 and misses B at 138.5. B alone
    // remains and the selection still stands: the refusal of a single thing applies to picking,
    // not to exclusion.
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(State(), kShown);
    ASSERT_EQ(module.on_popup(561), 1);
    EXPECT_EQ(Exclude(), 0);
    EXPECT_EQ(Guide(), kMakeGuide);
}

// Compares numbers of paints, not positions: the marks with the box must give more strokes in the
// selection colour than the marks alone.
TEST_F(ObjectCommandTest, RepaintShowsTheSelectionAgainWithItsBoxUnlessExcluding) {
    Start(kMake);
    Window(kCorner1, kCorner2);
    CDC dc(&surface);
    size_t from = Mark();
    EXPECT_EQ(module.redraw(&dc), 1);
    const int with_box = Shown(from);
    EXPECT_GT(with_box, 0);
    module.on_popup(561);
    from = Mark();
    module.redraw(&dc);
    EXPECT_GT(Shown(from), 0);
    EXPECT_LT(Shown(from), with_box);  // the marks without the box
    // The reset empties the selection, after which a repaint must add nothing at all to the log,
    // in whatever colour.
    module.on_popup(560);
    from = Mark();
    module.redraw(&dc);
    EXPECT_EQ(Mark(), from);
}

// Item 562 turns the two lines into one block and leaves 270 running, ready for the next window:
// waiting, with the pick guide shown again.
TEST_F(ObjectCommandTest, DecideMakesOneBlockAndEmptiesTheSelection) {
    Start(kMake);
    Window(kCorner1, kCorner2);
    ASSERT_EQ(module.on_popup(562), 1);
    EXPECT_EQ(CObjectList::No, 1);
    EXPECT_EQ(State(), kWaits);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Guide(), kPickGuide);
}

// ---- The release click ----

TEST_F(ObjectCommandTest, ReleaseWindowTakesTheClickAsItsSecondCorner) {
    // A click that hits no object opens a window instead. The corners are stored in base
    // coordinates: the click at (380, 250) becomes (170, -101.5), and the second one at (200, 160)
    // becomes (-10, -11.5).
    Start(kRelease);
    Left(kEmpty);
    ASSERT_EQ(State(), kFirst);
    const DPT first = ObjectState().first_corner;
    EXPECT_DOUBLE_EQ(first.x, kEmpty.x - 210.0);
    EXPECT_DOUBLE_EQ(first.y, 148.5 - kEmpty.y);
    Left(kCorner1);
    EXPECT_EQ(State(), kWaits);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_DOUBLE_EQ(ObjectState().second_corner.x, kCorner1.x - 210.0);
    EXPECT_DOUBLE_EQ(ObjectState().second_corner.y, 148.5 - kCorner1.y);
    // The move in 271 hovers only while no window is dragged.
    HoverLog().clear();
    module.on_mouse(WM_MOUSEMOVE, 0, 10, 20);
    ASSERT_EQ(HoverLog().size(), 1u);
    EXPECT_EQ(HoverLog()[0].x, 10);
    EXPECT_EQ(HoverLog()[0].y, 20);
}

// A window given up by Esc or by another command's start leaves no band on
// the screen: drawn once more inverting, not painted over in the
// background's colour, which would cut the figures it crossed.
TEST_F(ObjectCommandTest, GivingUpADraggedWindowTakesItsBandOff) {
    // Both ways of giving up are tried for the three commands that drag a window. The move to
    // kCorner2 matters, because it stretches the band to a size that would be noticed if it
    // stayed.
    for (int sub : {kMake, kRegister, kRelease}) {
        for (bool esc : {true, false}) {
            SCOPED_TRACE(std::to_string(sub) + (esc ? " Esc" : " cancel"));
            Start(sub);
            Left(kCorner1);
            module.on_mouse(WM_MOUSEMOVE, 0, kCorner2.x, kCorner2.y);
            const size_t from = Mark();
            EXPECT_EQ(esc ? module.release() : module.cancel(), 1);
            // Recognises the band by its corner at (200, 130), which mixes the x of one click with
            // the y of the other. No line of the scene has an end there, so a hit can only be the
            // band.
            const auto at_corner = [](const CRecordingSurface::Primitive& p) {
                for (const POINT& q : p.points) {
                    if (q.x == kCorner1.x && q.y == kCorner2.y) return true;
                }
                return false;
            };
            bool left = false;
            // Looks at the inverting strokes still showing. The search of the log below is needed
            // besides, because painting the band over in the background colour would be a
            // different way of hiding it.
            for (const auto& p : surface.XorLeft()) left = left || at_corner(p);
            EXPECT_FALSE(left) << "the band is off the screen";
            bool painted_over = false;
            const auto& log = surface.Log();
            for (size_t i = from; i < log.size(); ++i) {
                painted_over = painted_over || (log[i].colour == CDraw::BkColor && at_corner(log[i]));
            }
            EXPECT_FALSE(painted_over);
            EXPECT_EQ(+CZemInfo::ms.state, 0);
            EXPECT_EQ(State(), kWaits);
        }
    }
}

// ---- The navigation under the cursor ----

TEST_F(ObjectCommandTest, MovesSeekTheNavigationPointAndForgetItWhereThereIsNone) {
    // Switches on seeking of end points. The move below goes to (210, 148), half a unit from line
    // A's left end, and must find it; the move to kEmpty must then clear the result.
    CZemInfo::b_snap.end = 1;
    Start(kMake);
    // Line A's left end is window (210, 148.5).
    EXPECT_EQ(module.on_mouse(WM_MOUSEMOVE, 0, 210, 148), 1);
    EXPECT_EQ(CNavigate::buf_navi.found, 1);
    EXPECT_EQ(CNavigate::buf_navi.kind, kNaviEnd);
    EXPECT_EQ(module.on_mouse(WM_MOUSEMOVE, 0, kEmpty.x, kEmpty.y), 1);
    EXPECT_EQ(CNavigate::buf_navi.found, 0);
    EXPECT_EQ(CNavigate::buf_navi.x, 0);
    // While a window is dragged the band follows the cursor instead.
    Left(kCorner1);
    // Emptied by hand, so that a zero after the next move shows that no seek took place. The
    // cursor is again at A's end, where a seek would find something.
    CNavigate::buf_navi = MSG_NAVI{};
    EXPECT_EQ(module.on_mouse(WM_MOUSEMOVE, 0, 210, 148), 1);
    EXPECT_EQ(CNavigate::buf_navi.found, 0);
    // The band's moving corner is kept in window coordinates, (210, 148) here, unlike first_corner
    // and second_corner in ObjectState, which are base coordinates.
    EXPECT_DOUBLE_EQ(CZemInfo::ms.pt[1].x, 210);
    EXPECT_DOUBLE_EQ(CZemInfo::ms.pt[1].y, 148);
}

// ---- A called symbol given up ----

TEST_F(ObjectCommandTest, CancelOfATurningSymbolWipesItAndItsGuideLine) {
    // The state is written directly, as a called symbol would otherwise need the manager. The
    // first two rows both have the flag ms at 1, so it is the turning state and not the flag that
    // decides whether the guide line is wiped.
    struct C {
        const char* name;
        int state, ms;
        bool guide_wiped;
    };
    const C rows[] = {
        {"turning", kTurning, 1, true},
        {"following the cursor", kFollows, 1, false},
        {"not yet called", kWaits, 0, false},
    };
    for (const C& r : rows) {
        SCOPED_TRACE(r.name);
        ObjectModuleState& s = ObjectState();
        s.sub_command = kCall;
        s.state = r.state;
        // Exclusion and the touched index are given values that differ from their reset ones, so
        // the checks after the cancel show that it really put them back to 0 and -1.
        s.exclude = 1;
        s.touched.index[0] = 3;
        CZemInfo::ms.state = static_cast<uint8_t>(r.ms);
        // Placement point (50, 50) to the cursor at (80, 50): window x 260 to
        // 290 at y 98.5.
        s.guide = Ln(0, 50, 50, 80, 50);
        s.guide.header.colour = kLineColour;
        const size_t from = Mark();
        EXPECT_EQ(module.cancel(), 1);
        bool wiped = false;
        const auto& log = surface.Log();
        for (size_t i = from; i < log.size(); ++i) {
            const auto& p = log[i];
            // Keeps two-point strokes in the background colour, the form in which a wiped line
            // appears in the log.
            if (p.colour != CDraw::BkColor || p.points.size() != 2) continue;
            // Base x 50 and 80 plus 210 give window x 260 and 290. One unit of slack allows for
            // rounding on the way to the surface.
            wiped = wiped || (std::abs(p.points[0].x - 260) <= 1 && std::abs(p.points[1].x - 290) <= 1);
        }
        EXPECT_EQ(wiped, r.guide_wiped);
        EXPECT_EQ(State(), kWaits);
        EXPECT_EQ(Exclude(), 0);
        EXPECT_EQ(+CZemInfo::ms.state, 0);
        EXPECT_EQ(s.touched.index[0], -1);
    }
    ResetObjectState();
}

// ---- Records ----

TEST_F(ObjectCommandTest, RecordsAnswerForTheirCodesAndKeepTheLastCode) {
    // The return value tells whether the module took the event: 1 for codes 10 and 948, and 0 for
    // code 5. The last code is stored in either case, and the selection survives all three.
    Start(kMake);
    Window(kCorner1, kCorner2);
    for (int code : {10, 948}) {
        EXPECT_EQ(SendRecord(kMake, code), 1);
        EXPECT_EQ(ObjectState().last_code, code);
        EXPECT_EQ(State(), kShown);
    }
    EXPECT_EQ(SendRecord(kMake, 5), 0);
    EXPECT_EQ(ObjectState().last_code, 5);
    EXPECT_EQ(State(), kShown);
    // Values just outside what the module takes: its menu items run from 560 to 569 and its first
    // two commands are 270 and 271. A button release is not its business either.
    EXPECT_EQ(module.on_popup(559), 0);
    EXPECT_EQ(module.on_popup(570), 0);
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 1, 1), 0);
    EXPECT_EQ(module.start(272), 0);
}

// Starts 271 on top of a running 270 with a selection and exclusion on, without releasing first.
// The start itself has to clear what the earlier command left behind.
TEST_F(ObjectCommandTest, StartEmptiesTheBufferAndAsksNoProgramForTheObjectCommands) {
    Start(kMake);
    Window(kCorner1, kCorner2);
    ASSERT_EQ(Held(), 2);
    module.on_popup(561);
    Start(kRelease);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(State(), kWaits);
    EXPECT_EQ(Exclude(), 0);
    EXPECT_EQ(+CWorkList::data.mode, kRelease);
    EXPECT_EQ(ObjectState().sub_command, kRelease);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(ObjectCommandTest, ManagerRepliesGoToTheReplyHandlerAndSwitchesKeepTheMode) {
    // The reply codes 901 and 902 are answered with 1 even though their content is refused. The
    // refusal shows as a single beep, counted afresh for each code.
    Start(kCall);
    // A reply too short to hold the symbol parameters is refused there.
    for (int code : {901, 902}) {
        ClearUiRecord();
        EXPECT_EQ(SendRecord(kCall, code), 1);
        EXPECT_EQ(ObjectState().last_code, code);
        EXPECT_EQ(Beeps(), 1) << code;
    }
    // The menu's switches change the sub-command only; the routers keep
    // sending the events here under the mode the start set.
    for (unsigned item : {565u, 564u, 563u}) {
        EXPECT_EQ(module.on_popup(item), 1);
        // Item 565 gives 703 + 2 = 705, then 564 gives 704 and 563 gives 703, so the switches end
        // where the start began.
        EXPECT_EQ(ObjectState().sub_command, static_cast<int>(kCall + (item - 563)));
        EXPECT_EQ(+CWorkList::data.mode, kCall);
    }
}

// The wall's outline runs from base (100, 35) to (120, 45), that is window x 310 to 330 and y
// 103.5 to 113.5, just below line C at y 98.5. One window can therefore catch both.
TEST_F(ObjectCommandTest, ElementsABlockCannotHoldAreDroppedAndNotCounted) {
    B_WALL wall{};
    wall.start = DPT{100, 40};
    wall.end = DPT{120, 40};
    FRAME1 frame{};
    // All sides of the frame get the same closed outline of four lines, enough for MakeWall to
    // accept the wall.
    for (STRAIGHT_SIDE& side : frame.sides) {
        side.lines[0] = Ln(0, 100, 35, 120, 35);
        side.lines[1] = Ln(0, 100, 45, 120, 45);
        side.lines[2] = Ln(0, 100, 35, 100, 45);
        side.lines[3] = Ln(0, 120, 35, 120, 45);
    }
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    // Reads the pick data again now that the wall is in the list; SetUp's reading was done before
    // it existed.
    pick.GetDataFromList();
    // A window over line C and the wall below it: one thing a block holds.
    const POINT corner1{295, 120}, corner2{345, 90};
    for (int sub : {kMake, kRegister}) {
        SCOPED_TRACE(sub);
        Start(sub);
        Left(corner1);
        module.on_mouse(WM_MOUSEMOVE, 0, corner2.x, corner2.y);
        // The take itself, seen before the count empties the buffer.
        Left(corner2);
        // With the wall dropped, line C is left alone, and a single thing is refused: back to
        // waiting with one beep.
        EXPECT_EQ(State(), kWaits);
        EXPECT_EQ(Beeps(), 1);
        EXPECT_EQ(CWorkList::obj.num[kObjWall], 0);
        // Dropping the wall concerns the selection only. It must not be deleted from the wall
        // list.
        EXPECT_EQ(CWallList::No, 1) << "the wall stays in the drawing";
        module.release();
    }
    // With line A beside them the window holds two things; the wall is not
    // among them.
    Start(kMake);
    Window(POINT{195, 165}, corner2);
    EXPECT_EQ(State(), kShown);
    // The window spans x 195 to 345 and y 90 to 165, so the three elements held are lines A, B and
    // C. The wall is inside as well but is not counted.
    EXPECT_EQ(Held(), 3);
    EXPECT_EQ(CWorkList::obj.num[kObjWall], 0);
    module.release();
    CWallList().FreeMemory();
}

// ---- Registration ----

class ObjectCommandInstallTest : public ::testing::Test {
protected:
    // Registration, withheld commands and the program folder are shared by the whole process. They
    // are put back here, so that tests running later do not find 703 to 705 withheld.
    void TearDown() override {
        CModuleRegistry::Unregister("CObjectCommand");
        CModuleRegistry::Withhold(kCall, kRefer, false);
        CPeerLink::SetProgramFolder("");
        std::filesystem::remove_all(folder_);
    }
    // The process id keeps apart the folders of test runs going on at the same time, since
    // TearDown removes the whole folder.
    std::string folder_ = ::testing::TempDir() + "object-install-" + std::to_string(getpid());
};

// Installs three times with the folder in a different condition: no manager, a manager file
// without execute permission, and an executable one. Each install looks again, so commands
// withheld before become ready.
TEST_F(ObjectCommandInstallTest, SymbolCommandsWaitForTheManagerBesideTheProgram) {
    std::filesystem::create_directories(folder_);
    CPeerLink::SetProgramFolder(folder_);
    InstallObjectCommand();
    for (int id : {kMake, kRelease}) EXPECT_TRUE(CModuleRegistry::Ready(id)) << id;
    for (int id : {kCall, kRegister, kRefer}) EXPECT_FALSE(CModuleRegistry::Ready(id)) << id;

    // A manager that is no program does not count.
    const std::string manager = folder_ + "/libmanager";
    { std::ofstream(manager) << "#!/bin/sh\n"; }
    // The stream was closed at the end of its block, so the script is complete on disk. A newly
    // created file has no execute permission, which is why 703 must still be withheld.
    InstallObjectCommand();
    EXPECT_FALSE(CModuleRegistry::Ready(kCall));
    // The permission is all that changes before the last install, so it alone makes the difference
    // between a withheld and a ready command.
    chmod(manager.c_str(), 0755);
    InstallObjectCommand();
    for (int id : {kMake, kRelease, kCall, kRegister, kRefer}) EXPECT_TRUE(CModuleRegistry::Ready(id)) << id;
}

}  // namespace

}  // namespace object_command_test
