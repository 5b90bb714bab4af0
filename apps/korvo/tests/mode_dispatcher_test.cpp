// The mode dispatcher: command start, the inline commands, the routers and
// the module registry, with recording test modules registered under the
// table's class names.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dispatcher_services.h"
#include "draw/draw.h"
#include "listcommon/window_surface.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "platform/dc.h"
#include "viewset/viewset.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace {

// Drives dispatchers with command ids, mouse messages and peer records, then checks what reached
// the modules and how the program's static state changed. The recording modules and the service
// hooks write to one shared log, so a case can compare the order of a module call and a service
// call. The fixture rebuilds the static state and the hooks before each case; the case then
// registers the modules it needs, puts an id in the mode field and sends events. Start and Mouse
// make a dispatcher for one event, and its end clears the busy flag, while cases about nesting or
// longer lives hold their own. Steps within a case share the log, so it is cleared where an older
// entry could satisfy a later check.
constexpr HWND kWindow = 0x7c31;
// SetUp passes this one size for each of the eight capacities that AllocateMemory takes.
constexpr int kCapacity = 1000;

// What the test modules and hooks were asked, in order.
std::vector<std::string> g_log;
// dispatcher_busy as a module saw it.
int g_busy_seen = -1;

void TestLog(const std::string& entry) { g_log.push_back(entry); }

// A module that records every call; its start makes the id the current
// mode, as every module's start does.
template <const char* ModuleTag>
class RecordingModule : public CDrawData {
public:
    // Notes the busy flag before anything else, so a case can tell whether the dispatcher had
    // raised it by the time the module was called.
    int Start(int id) {
        g_busy_seen = dispatcher_busy;
        TestLog(std::string(ModuleTag) + ".Start " + std::to_string(id));
        // This write is what changes the mode in these cases. RefusingModule leaves it out, and
        // there the old mode stays, so the dispatcher does not store the id itself.
        CWorkList::data.mode = static_cast<int16_t>(id);
        return 1;
    }
    int OnMouse(int message, unsigned flags, int x, int y) {
        g_busy_seen = dispatcher_busy;
        // A left press at 40,50 without flags reads "CFigureCommand.Mouse 513 0 40,50". The flags
        // are logged as the module receives them, which shows when the dispatcher has changed them
        // on the way.
        TestLog(std::string(ModuleTag) + ".Mouse " + std::to_string(message) + " " + std::to_string(flags) + " " +
            std::to_string(x) + "," + std::to_string(y));
        return 1;
    }
    // Logs the command and the code; a record's length and kind do not show in the log.
    int OnCommand(DDE_BUF* record) {
        g_busy_seen = dispatcher_busy;
        TestLog(std::string(ModuleTag) + ".Command " + std::to_string(record->command) + " " + std::to_string(record->code));
        return 1;
    }
    int Redraw(CDC*) {
        TestLog(std::string(ModuleTag) + ".Redraw");
        return 1;
    }
    // The guide text is the module's own tag, so comparing status[0] with a tag constant tells
    // which module was asked for its guide.
    int GetGuide(char* text) {
        std::strcpy(text, ModuleTag);
        return 1;
    }
    // Leaves the mode field alone, so a mode of 0 after Esc was written by the dispatcher and not
    // by the module.
    int Release() {
        TestLog(std::string(ModuleTag) + ".Release");
        return 1;
    }
    int OnPopup(unsigned id) {
        TestLog(std::string(ModuleTag) + ".Popup " + std::to_string(id));
        return 1;
    }
    // Leaves the mode field alone too. The reset case relies on this: the mode is still 250 after
    // the cancel, so the dispatcher did not change it either.
    int Cancel() {
        TestLog(std::string(ModuleTag) + ".Cancel");
        return 1;
    }
    int HideDialog() {
        TestLog(std::string(ModuleTag) + ".Hide");
        return 1;
    }
    int SyncPen(int type) {
        TestLog(std::string(ModuleTag) + ".Pen " + std::to_string(type));
        return 1;
    }
};

// These are named arrays because a string literal cannot be a template argument. Each array gives
// RecordingModule a class of its own, and its text is both the registry name and the prefix of the
// log entries.
constexpr char kFigure[] = "CFigureCommand";
constexpr char kMirror[] = "CMirrorCommand";
constexpr char kPalette[] = "CPenPaletteCommand";
constexpr char kRuler[] = "CRulerCommand";
constexpr char kDivision[] = "CDivisionPointCommand";
constexpr char kArchSymbol[] = "CArchSymbolCommand";
constexpr char kLibrary[] = "CLibraryCommand";
constexpr char kImage[] = "CImageCommand";
constexpr char kWall[] = "CWallCommand";
constexpr char kHatch[] = "CHatchCommand";
constexpr char kLayerDelete[] = "CLayerDeleteCommand";
constexpr char kSelection[] = "CSelectionMode";

template <const char* Name>
void Use(unsigned never_called = 0) {
    // The assertion needs a void function and returns from this helper only, so a failed
    // registration marks the case as failed but its body still runs on. The bits in never_called
    // name operations the routers must not call; 0 keeps none back.
    ASSERT_EQ(CModuleRegistry::Register(Name, BindModule<RecordingModule<Name>>(), never_called), 1);
}

// A module that refuses every id.
struct RefusingModule : public CDrawData {
    int Start(int id) {
        TestLog("Refusing.Start " + std::to_string(id));
        // Answers 0 and leaves the mode field as it was, the two things that set it apart from the
        // recording modules' start.
        return 0;
    }
};

// Only the calls whose text starts with `prefix`.
std::vector<std::string> Calls(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : g_log) {
        // With a start position of 0, rfind can match at the beginning of the entry and nowhere
        // else, so a module's name further along in an entry does not count.
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
    return out;
}

// Compares whole entries: "UnPrtSign" does not match "UnPrtSign 0,0". Use Calls for a prefix.
bool Logged(const std::string& entry) {
    for (const auto& e : g_log) {
        if (e == entry) return true;
    }
    return false;
}

// Position of an entry in the log; -1 when absent.
int At(const std::string& entry) {
    for (size_t i = 0; i < g_log.size(); ++i) {
        // The first match wins when an entry was logged more than once. The -1 for an absent entry
        // is below every real position, so a less-than check between two positions also passes
        // when the earlier entry is missing; pair it with a check that the position is at least 0.
        if (g_log[i] == entry) return static_cast<int>(i);
    }
    return -1;
}

class DispatcherTest : public zemfile_test::DrawingTest {
protected:
    // The base class goes first, since the table behind CZemInfo::_tbl is written right after it.
    // The rest resets static state that would otherwise carry over from the case before.
    void SetUp() override {
        DrawingTest::SetUp();
        CZemInfo zem;
        _TABLE* table = CZemInfo::_tbl;
        table->head.layers = 4;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int l = 0; l < 4; ++l) table->layer[l].state = kStateEditable;
        std::strcpy(table->head.drawing.paper, "A3");
        table->head.drawing.grid_shown = 0;
        // The numbers in the pan and snap cases come from this size: a fifth of 800 by 600 is 160
        // by 120, the centre is 400,300, and a margin of 60 ends at x 740 and y 540.
        CZemInfo::WndRect = RECT{0, 0, 800, 600};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        // Cases start with the screen counted as freshly painted; the mouse case shows a move
        // setting this back to 0.
        CZemInfo::f_dsp.repainted = 1;
        CZemInfo::ms = MS_LST{};
        CPenSpec::hfig = H_FIG{};
        CDraw::BkColor = 0xFFFFFF;
        CDraw::AgColor = 0;
        CDisplayList::N_zoom = 1;
        CDisplayList::ext_zoom = 0;
        std::memset(&CDisplayList::sgn_navi, 0, sizeof(SGN_NAVI));
        std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
        std::memset(&CWorkList::f_select, 0, sizeof(SELECT_INFO));
        CModeDispatcher::zoom_open = 0;
        dispatcher_busy = 0;
        CZemInfo::b_mdi.count = 1;
        CZemInfo::b_mdi.wnd[0].window = kWindow;
        // Clears the whole path field before the copy, so nothing of a longer earlier path stays
        // behind the terminator.
        std::memset(CZemInfo::b_mdi.wnd[0].path, 0, sizeof CZemInfo::b_mdi.wnd[0].path);
        std::strcpy(CZemInfo::b_mdi.wnd[0].path, "C:\\plans\\dispatch.zem");
        // Drawing on the test window's handle goes to the recording surface from here on, which
        // lets cases count lines or check that nothing was drawn.
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        // The counter is static and keeps rising, so each fixture in the process asks for a new
        // name: "DisplayList.dispatch.1", then "DisplayList.dispatch.2".
        const std::string name = "DisplayList.dispatch." + std::to_string(++sections_);
        const int c = kCapacity;
        ASSERT_EQ(view.AllocateMemory(name.c_str(), c, c, c, c, c, c, c, c), 1);

        g_log.clear();
        g_busy_seen = -1;
        CModuleRegistry::UnregisterAll();
        // The reset has to come before the hooks are set below, or it would wipe them.
        ResetDispatcherServices();
        DispatcherServices& s = Services();
        s.un_prt_message = [] { TestLog("UnPrtMessage"); };
        s.un_prt_sign = [] { TestLog("UnPrtSign"); };
        s.un_prt_sign_at = [](POINT p) { TestLog("UnPrtSign " + std::to_string(p.x) + "," + std::to_string(p.y)); };
        // Logs the position the dispatcher put in the record and returns the answer the case has
        // chosen. seek_answer is static, so the hook needs no capture to read it.
        s.seek = [](NaviRecord* n) {
            TestLog("Seek " + std::to_string(n->x) + "," + std::to_string(n->y));
            return seek_answer;
        };
        s.prt_message = [](NaviRecord*) { TestLog("PrtMessage"); };
        s.prt_windows = [](int code, int task) { TestLog("PrtWindows " + std::to_string(code) + " " + std::to_string(task)); };
        // Pane 0, the guide, goes to status[0] and any other pane to status[1]. The hook holds a
        // pointer to the fixture, so it has to be gone before the fixture is; TearDown resets the
        // services for that.
        s.status_text = [this](int pane, const char* text) { status[pane == 0 ? 0 : 1] = text; };
        s.set_cursor = [](UINT cursor) { TestLog("Cursor " + std::to_string(cursor)); };
        s.track_popup = [](UINT menu) { TestLog("Popup menu " + std::to_string(menu)); };
        s.undo = [] { TestLog("Undo"); return 1; };
        s.redo = [] { TestLog("Redo"); return 1; };
        s.cursor_snap = [](int x, int y) { TestLog("Snap " + std::to_string(x) + "," + std::to_string(y)); return 1; };
        // This handle comes back as the sender of forwarded buttons and as the receiver of
        // acknowledged peer codes.
        s.main_window = [] { return static_cast<HWND>(0x7c00); };
        // Records are handed over as the caller holds them.
        s.receive_text = [](UINT, long, DDE_BUF* record) { return record->command; };
        // By default no command has a companion window. The case on forwarded buttons replaces
        // this hook with one that knows 700.
        s.get_task_hwnd = [](int, HWND* out) {
            *out = 0;
            return 0;
        };
        // Static like the hooks' other state, so an answer of 1 from one case would reach the next
        // without this line.
        seek_answer = 0;
    }
    void TearDown() override {
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
        // A case's envelope switch would make a later case's clicks Shift clicks.
        std::memset(&CWorkList::f_select, 0, sizeof(SELECT_INFO));
        CDisplayList::ext_zoom = 0;
        CModeDispatcher::zoom_open = 0;
        dispatcher_busy = 0;
        view.FreeMemory();
        // The surface is a fixture member and is destroyed after TearDown, so the window must stop
        // pointing to it here.
        listcommon::testing::BindDrawingWindow(kWindow, nullptr);
        DrawingTest::TearDown();
    }

    // The running command, as a module's start left it.
    static void Running(int id) { CWorkList::data.mode = static_cast<int16_t>(id); }
    // Reads the signed 16-bit field as unsigned, so an id above 32767 comes back as it was given:
    // 40000 is held as -25536 and read as 40000.
    static int Mode() { return static_cast<uint16_t>(CWorkList::data.mode); }

    // The dispatcher lives for this one call. It is gone when the helper returns, so a case that
    // reads dispatcher_busy afterwards sees the flag as its end left it.
    static int Start(int id) {
        CModeDispatcher d;
        return d.StartCommand(id);
    }
    // Messages are the platform's: 512 a move, 513 a left press, 516 a right press. Flags combine
    // 1 and 2 for the left and right buttons, 4 for Shift, 8 for Ctrl and 16 for the middle
    // button. The window argument is null throughout.
    static int Mouse(int message, unsigned flags, int x, int y) {
        CModeDispatcher d;
        return d.OnMouse(nullptr, message, flags, x, y);
    }

    // XOR lines on the window since the last look.
    int InvertedOutlines() {
        int n = 0;
        for (const auto& p : surface.Log()) {
            if (p.kind == CRecordingSurface::Kind::Polyline && p.rop2 == R2_NOT) ++n;
        }
        surface.Clear();
        return n;
    }

    // Has the size given to CZemInfo::WndRect in SetUp; change both together.
    CRecordingSurface surface{800, 600};
    CDisplayList view;
    std::string status[2];
    static inline int seek_answer = 0;

private:
    static inline int sections_ = 0;
};

// ---------------------------------------------------------------- registry

TEST_F(DispatcherTest, RegistryRoutesEveryIdToItsOwnModule) {
    struct Case {
        int id;
        ModuleRoute route;
        const char* owner;  // null: no module is reached
    };
    const Case cases[] = {
        {108, ModuleRoute::kStart, "CFigureCommand"},  {141, ModuleRoute::kMode, "CFigureCommand"},
        {110, ModuleRoute::kStart, "CHvLineCommand"},  {250, ModuleRoute::kMode, "CMirrorCommand"},
        {703, ModuleRoute::kStart, "CObjectCommand"},  {1045, ModuleRoute::kStart, "CSurveyPointCommand"},
        // The ruler runs as 303 whichever id started it.
        {317, ModuleRoute::kStart, "CRulerCommand"},   {317, ModuleRoute::kMode, nullptr},
        {303, ModuleRoute::kMode, "CRulerCommand"},    {317, ModuleRoute::kRecord, nullptr},
        // The division points run as 312; Esc also finds them under 313.
        {313, ModuleRoute::kStart, "CDivisionPointCommand"},
        {313, ModuleRoute::kMode, nullptr},
        {313, ModuleRoute::kRelease, "CDivisionPointCommand"},
        // Records reach the architectural symbols except for 640.
        {640, ModuleRoute::kRecord, nullptr},          {641, ModuleRoute::kRecord, "CArchSymbolCommand"},
        {640, ModuleRoute::kStart, "CArchSymbolCommand"},
        // Ids outside the table.
        {129, ModuleRoute::kStart, nullptr},
        // Mode 0 is the selection mode's, which no id starts.
        {0, ModuleRoute::kMode, "CSelectionMode"},     {0, ModuleRoute::kStart, nullptr},
        {323, ModuleRoute::kStart, nullptr},           {1051, ModuleRoute::kStart, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const char* owner = CModuleRegistry::OwnerName(c.id, c.route);
        if (c.owner == nullptr) {
            EXPECT_EQ(owner, nullptr);
        } else {
            ASSERT_NE(owner, nullptr);
            EXPECT_STREQ(owner, c.owner);
        }
    }
    // A class name that the table does not hold is refused with 0, whatever module is bound to it.
    EXPECT_EQ(CModuleRegistry::Register("CNoSuchCommand", BindModule<RefusingModule>()), 0);
}

TEST_F(DispatcherTest, RoutersCallOnlyTheOperationsAModuleOffers) {
    // The module's class has every member, but its registration keeps back
    // its cancel, popup and redraw: only what it offers is called (its
    // dialog is hidden with all the others).
    Use<kLayerDelete>(kOpCancel | kOpPopup | kOpRedraw);
    Running(406);
    CModeDispatcher d;
    d.CancelMode();
    d.OnPopup(560);
    d.Redraw();
    d.ReleaseMode();
    std::vector<std::string> calls;
    for (const std::string& call : Calls("CLayerDeleteCommand")) {
        if (call != "CLayerDeleteCommand.Hide") calls.push_back(call);
    }
    // Compares the full list, so a second Release would fail the case as well as a call to one of
    // the withheld operations.
    EXPECT_EQ(calls, std::vector<std::string>{"CLayerDeleteCommand.Release"});
}

// A table id such as 108 is greyed while its module is missing. Ids the dispatcher handles itself,
// such as 326, 333 and 956, are enabled without any module, and so is 129, which has no start
// route in the table.
TEST_F(DispatcherTest, CommandsGreyedUntilTheirModuleOrDialogIsThere) {
    struct Case {
        int id;
        int enabled;
    };
    // Nothing registered.
    for (const Case& c : {Case{108, 0}, Case{250, 0}, Case{310, 0}, Case{333, 1}, Case{326, 1}, Case{956, 1},
                          Case{345, 0}, Case{380, 0}, Case{129, 1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CModeDispatcher::CommandEnabled(c.id), c.enabled);
    }
    Use<kFigure>();
    // With this hook in place 345 and 346 become enabled, while 380 stays greyed and 250 still
    // waits for its module.
    Services().select_condition = [](int) { return 1; };
    for (const Case& c : {Case{108, 1}, Case{141, 1}, Case{250, 0}, Case{345, 1}, Case{346, 1}, Case{380, 0}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CModeDispatcher::CommandEnabled(c.id), c.enabled);
    }
}

// ---------------------------------------------------------------- command start

TEST_F(DispatcherTest, StartingACommandCancelsTheRunningOneFirst) {
    Use<kFigure>();
    Use<kMirror>();
    Running(250);
    Start(108);
    const int hidden = At("CMirrorCommand.Hide");
    const int cancelled = At("CMirrorCommand.Cancel");
    const int started = At("CFigureCommand.Start 108");
    // Rules out -1 for the first position. The two less-than checks then chain upward from it, so
    // the later entries must be present too.
    ASSERT_GE(hidden, 0);
    EXPECT_LT(hidden, cancelled) << "dialogs are hidden before the module's cancel";
    EXPECT_LT(cancelled, started);
    EXPECT_FALSE(Logged("CFigureCommand.Cancel"));
    EXPECT_EQ(Mode(), 108);
    // The flag is 1 while the module's start runs and 0 once the dispatcher of that event has
    // ended.
    EXPECT_EQ(g_busy_seen, 1);
    EXPECT_EQ(dispatcher_busy, 0) << "the dispatcher's end clears the flag";
    EXPECT_STREQ(status[0].c_str(), kFigure) << "the new command's guide";
    // The plus makes a temporary copy of the field. The macro takes its arguments by reference and
    // so binds to the copy instead of the structure's member; keep it on such fields.
    EXPECT_EQ(+CWorkList::data.wnd, static_cast<uint32_t>(kWindow));
}

TEST_F(DispatcherTest, PaletteLayerAndGroupCommandsLeaveTheRunningCommand) {
    Use<kMirror>();
    Use<kPalette>();
    Running(250);
    // The palette's start is reached with no cancel of the mirror command before it, in contrast
    // to 108 in the case above.
    Start(310);
    EXPECT_FALSE(Logged("CMirrorCommand.Cancel"));
    EXPECT_TRUE(Logged("CPenPaletteCommand.Start 310"));
    // The layer command is not part of the program: nothing at all.
    g_log.clear();
    Start(307);
    EXPECT_TRUE(Calls("CMirrorCommand").empty());
}

TEST_F(DispatcherTest, AnIdWithoutItsModuleChangesOnlyWindowSignAndGuide) {
    Use<kMirror>();
    Running(250);
    CZemInfo::f_dsp.repainted = 0;
    // A value other than 0, so the check below can tell that the buffer was cleared.
    NaviBuffer().x = 7;
    Start(108);  // the figure module is not registered
    EXPECT_TRUE(Calls("CMirrorCommand").empty()) << "the running command is not cancelled";
    // The first entry comes from the hook without a position, the second from the one with a
    // position, which is given the sign record's zeros. Comparing the whole log also shows that no
    // dialog was hidden.
    EXPECT_EQ(g_log, (std::vector<std::string>{"UnPrtSign", "UnPrtSign 0,0"})) << "the square and the cross";
    EXPECT_EQ(NaviBuffer().x, 0);
    EXPECT_EQ(Mode(), 250);
    EXPECT_EQ(+CWorkList::data.wnd, static_cast<uint32_t>(kWindow));
    EXPECT_STREQ(status[0].c_str(), kMirror);

    // On a screen counted fresh too: the guide takes off only the signs it
    // knows are shown, and a repaint has made it forget the wiped ones.
    g_log.clear();
    CZemInfo::f_dsp.repainted = 1;
    Start(4711);
    EXPECT_EQ(g_log, (std::vector<std::string>{"UnPrtSign", "UnPrtSign 0,0"}));
}

TEST_F(DispatcherTest, AModuleThatRefusesItsIdKeepsTheMode) {
    ASSERT_EQ(CModuleRegistry::Register("CFigureCommand", BindModule<RefusingModule>()), 1);
    Running(0);
    Start(108);
    EXPECT_TRUE(Logged("Refusing.Start 108"));
    // The module was asked and refused. Since the mode is still 0, the dispatcher waits for the
    // module to take the id and does not store it in advance.
    EXPECT_EQ(Mode(), 0);
}

TEST_F(DispatcherTest, ResetCancelsTheCommandAndNothingElse) {
    Use<kMirror>();
    Running(250);
    Start(956);
    EXPECT_TRUE(Logged("CMirrorCommand.Cancel"));
    EXPECT_FALSE(Logged("CMirrorCommand.Release"));
    EXPECT_EQ(Mode(), 250);
    // The status text starts empty in each case, so it stays empty only if nothing wrote a guide.
    EXPECT_TRUE(status[0].empty()) << "no guide after the reset";
}

TEST_F(DispatcherTest, EscReleasesTheModeAndEmptiesTheWorkState) {
    Use<kMirror>();
    Use<kFigure>();
    Running(250);
    // This and the lines below fill state with values other than 0, so that the checks after Esc
    // can see it emptied.
    CWorkList::data.pos.count[1] = 12;
    CZemInfo::ms.state = 1;
    CZemInfo::ms.pt[0] = DPT{3, 4};
    CDisplayList::sgn_navi.sign_a = 20;
    CDisplayList::sgn_navi.sign_b = 30;
    Start(323);
    EXPECT_LT(At("CMirrorCommand.Release"), At("CMirrorCommand.Hide"));
    EXPECT_TRUE(Logged("CFigureCommand.Hide")) << "every module's dialogs are hidden";
    // The hook gets 20,30 and the record reads 0 afterwards, so the sign is taken off before its
    // position is cleared. The other order would pass 0,0.
    EXPECT_TRUE(Logged("UnPrtSign 20,30"));
    EXPECT_TRUE(Logged("PrtWindows 341 100"));
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(+CZemInfo::ms.pt[0].x, 0.0);
    EXPECT_EQ(+CDisplayList::sgn_navi.sign_a, 0);
    EXPECT_EQ(status[0], CModeDispatcher::kSelectionGuide) << "the guide of the mode Esc leaves";

    // In the selection mode: the dialogs hidden, the state zeroed, mode 0.
    g_log.clear();
    CZemInfo::ms.state = 1;
    Start(323);
    EXPECT_TRUE(Logged("CMirrorCommand.Hide"));
    // Mode 0 belongs to the selection mode, which is not registered here. Esc therefore has no
    // module to release, although the mirror module's dialogs are still hidden.
    EXPECT_FALSE(Logged("CMirrorCommand.Release"));
    EXPECT_EQ(+CZemInfo::ms.state, 0);
    EXPECT_EQ(Mode(), 0);
}

// A feedback set as the routers see it: what they asked of it.
struct CountingFeedback {
    int taken_off = 0;
    int repainted = 0;
    int repainted_over = 0;
    void TakeOff() { ++taken_off; }
    void Repainted(CDC*) { ++repainted; }
    void RepaintedOver(CDC*) { ++repainted_over; }
};

template <const char* Name>
class FeedbackModule : public RecordingModule<Name> {
public:
    static CountingFeedback& Feedback() {
        // A static local of a template's member gives one set for each Name. The module and the
        // case reach the same object, however many module instances exist.
        static CountingFeedback set;
        return set;
    }
};

// The feedback set of the running module comes off at Esc, at the reset,
// at another command's start and at a window switch (the cancel), and is
// handed every repaint, also where the module's registration has the
// routers call neither its release, its cancel nor its redraw.
TEST_F(DispatcherTest, TheRunningModulesFeedbackComesOffAtEveryEndAndSeesEveryRepaint) {
    struct Case {
        const char* what;
        int end;  // 323 Esc, 956 reset, 108 another command, 0 the window switch's cancel
    };
    const Case cases[] = {{"Esc", 323}, {"reset", 956}, {"another command", 108}, {"window switch", 0}};
    Use<kFigure>();
    ASSERT_EQ(CModuleRegistry::Register(kMirror, BindModule<FeedbackModule<kMirror>>()), 1);
    ASSERT_EQ(CModuleRegistry::Register(kLayerDelete, BindModule<FeedbackModule<kLayerDelete>>(),
                                        kOpRelease | kOpCancel | kOpRedraw),
              1);
    for (const char* name : {kMirror, kLayerDelete}) {
        // Compares the addresses of the arrays, not their text. This works because the loop walks
        // over the same constants.
        const int id = name == kMirror ? 250 : 406;
        CountingFeedback& set = name == kMirror ? FeedbackModule<kMirror>::Feedback() : FeedbackModule<kLayerDelete>::Feedback();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            // Assigns into the existing set instead of replacing it, so the reference taken above
            // stays valid while the counts return to 0.
            set = CountingFeedback{};
            Start(id);
            ASSERT_EQ(Mode(), id);
            {
                // The inner block releases the device context before the command is ended below.
                CClientDC dc(kWindow);
                CModeDispatcher().Redraw(&dc);
            }
            EXPECT_EQ(set.repainted, 1);
            EXPECT_EQ(set.repainted_over, 1) << "the marks over the module's own figures";
            // The start or the repaint may already have taken the feedback off, so the check asks
            // for growth from this point and not for a fixed count.
            const int before = set.taken_off;
            if (c.end == 0) {
                CModeDispatcher().CancelMode();
            } else {
                Start(c.end);
            }
            EXPECT_GT(set.taken_off, before);
            // The reset leaves the mode as it is and another command leaves 108. Going back to 0
            // keeps the next round's start from cancelling what this round left.
            Running(0);
        }
    }
}

TEST_F(DispatcherTest, EscUnderTheDivisionPointsSecondIdReachesThem) {
    Use<kDivision>();
    Running(313);
    // For 313 the table gives no owner under the mode route but one under the release route, so
    // Esc must look the id up by the latter.
    Start(323);
    EXPECT_TRUE(Logged("CDivisionPointCommand.Release"));
}

TEST_F(DispatcherTest, UndoClearsTheSignRecordAndRedoKeepsIt) {
    for (const int id : {326, 327}) {
        SCOPED_TRACE(id);
        g_log.clear();
        CDisplayList::sgn_navi.count = 2;
        CDisplayList::sgn_navi.sign_a = 5;
        CDisplayList::sgn_navi.sign_b = 6;
        NaviBuffer().y = 9;
        Start(id);
        EXPECT_TRUE(Logged("UnPrtSign 5,6"));
        EXPECT_TRUE(Logged(id == 326 ? "Undo" : "Redo"));
        EXPECT_EQ(NaviBuffer().y, 0);
        // Both ids take the sign off and clear the buffer, but the count of 2 becomes 0 for undo
        // (326) and stays 2 for redo (327).
        EXPECT_EQ(+CDisplayList::sgn_navi.count, id == 326 ? 0 : 2);
    }
}

TEST_F(DispatcherTest, ForwardedButtonsGoOnlyToACompanionOfTheRunningCommand) {
    std::vector<DDE_BUF> sent;
    // Replaces the default hook: 700 alone has a companion window. The case can then run the same
    // kind of button with and without a receiver.
    Services().get_task_hwnd = [](int command, HWND* out) {
        *out = command == 700 ? 0x7c77 : 0;
        return command == 700 ? 1 : 0;
    };
    Services().send_text = [&sent](UINT code, HWND to, HWND from, DDE_BUF* record) {
        EXPECT_EQ(code, 997u);
        EXPECT_EQ(to, static_cast<HWND>(0x7c77));
        EXPECT_EQ(from, static_cast<HWND>(0x7c00));
        sent.push_back(*record);
        return 1;
    };
    Running(108);
    Start(901);
    EXPECT_TRUE(sent.empty());
    Running(700);
    Start(902);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].length, 16);
    // The record carries the running command in command and the pressed button in code, so 902
    // pressed under 700 arrives as 700 and 902.
    EXPECT_EQ(sent[0].command, 700);
    EXPECT_EQ(sent[0].code, 902);
    EXPECT_EQ(sent[0].kind, 23);
}

// The menus do not follow the order of the ids: 1111 opens 450, 2222 opens 448 and 3333 opens 449.
TEST_F(DispatcherTest, ToolButtonsOpenTheirCommandMenus) {
    Start(2222);
    Start(1111);
    Start(3333);
    EXPECT_EQ(Calls("Popup menu"),
              (std::vector<std::string>{"Popup menu 448", "Popup menu 450", "Popup menu 449"}));
}

// ---------------------------------------------------------------- view commands

TEST_F(DispatcherTest, ZoomStepsAreHeldWhileTheZoomWindowIsArmed) {
    Use<kFigure>();
    Running(108);
    // A state of 1 means that a first point is held, so the command has feedback to draw again
    // after the view changes.
    CZemInfo::ms.state = 1;
    const double before = CZemInfo::xRate[0];
    Start(329);
    const double enlarged = CZemInfo::xRate[0];
    EXPECT_GT(enlarged, before);
    EXPECT_TRUE(Logged("CFigureCommand.Redraw")) << "the feedback is drawn again after the view change";

    Start(333);
    EXPECT_EQ(CDisplayList::ext_zoom, 1);
    g_log.clear();
    status[0].clear();
    Start(329);
    // Compared exactly and not within a tolerance, because the held step must leave the rate
    // untouched.
    EXPECT_EQ(CZemInfo::xRate[0], enlarged) << "no zoom step while the zoom window is armed";
    // Although the step is held, the redraw and the guide still run; only the change of the rate
    // is left out.
    EXPECT_TRUE(Logged("CFigureCommand.Redraw"));
    EXPECT_FALSE(status[0].empty());
    EXPECT_FALSE(Logged("CFigureCommand.Cancel")) << "view commands leave the running command";
}

TEST_F(DispatcherTest, PanStepsMoveTheViewByAFifthOrToThePointer) {
    struct Case {
        int id;
        double dx, dy;
    };
    // For 335 the pan is the pointer minus the window's centre: 500,400 less 400,300 gives
    // 100,100.
    CZemInfo::ms.pt[2] = DPT{500, 400};
    for (const Case& c : {Case{336, 160, 0}, Case{337, -160, 0}, Case{338, 0, -120}, Case{339, 0, 120},
                          Case{335, 100, 100}}) {
        SCOPED_TRACE(c.id);
        // Back to zero for each row, so that the expected values are single steps and not a
        // running sum.
        CZemInfo::Move = MV_DSP{0, 0};
        g_log.clear();
        Start(c.id);
        EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, c.dx);
        EXPECT_DOUBLE_EQ(+CZemInfo::Move.y, c.dy);
        // The row for 335 comes last and needs the pointer at its starting place, so it also
        // depends on the earlier pans putting it back.
        EXPECT_EQ(+CZemInfo::ms.pt[2].x, 500.0) << "the pointer is put back after the pan";
        EXPECT_EQ(At("UnPrtMessage"), 0) << "the guide goes before the view moves";
    }
    // No pan step while the zoom window is armed.
    CDisplayList::ext_zoom = 1;
    CZemInfo::Move = MV_DSP{0, 0};
    Start(336);
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, 0.0);
}

TEST_F(DispatcherTest, WithoutADrawingWindowViewCommandsAndTheZoomDrawNothing) {
    Use<kFigure>();
    Running(108);
    CZemInfo::_tbl->head.drawing.window = 0;
    for (const int id : {325, 328, 329, 333}) Start(id);
    // Press, move and press again is a complete zoom window gesture. After 333 it would normally
    // draw a rectangle and change the view; without a window it must leave no trace.
    Mouse(513, 0, 100, 100);
    Mouse(512, 0, 300, 300);
    Mouse(513, 0, 300, 300);
    EXPECT_EQ(CDisplayList::ext_zoom, 0);
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_EQ(+CWorkList::data.wnd, 0u);
}

// ---------------------------------------------------------------- mouse

TEST_F(DispatcherTest, MovesReachTheModeAndLeaveTheRubberBandFlagCleared) {
    Use<kFigure>();
    Running(108);
    Mouse(512, 0, 200, 150);
    EXPECT_TRUE(Logged("CFigureCommand.Mouse 512 0 200,150"));
    // SetUp put the flag at 1, so this 0 was written by the move.
    EXPECT_EQ(+CZemInfo::f_dsp.repainted, 0);
    EXPECT_EQ(+CZemInfo::ms.pt[2].x, 200.0);
    EXPECT_FALSE(Logged("Seek 200,150")) << "no hover guide while a command runs";
    EXPECT_EQ(g_busy_seen, 1);
    EXPECT_EQ(dispatcher_busy, 0);

    // A click takes the navigation sign away.
    CDisplayList::sgn_navi.sign_a = 8;
    Mouse(513, 0, 10, 10);
    EXPECT_TRUE(Logged("UnPrtSign 8,0"));
    EXPECT_EQ(+CDisplayList::sgn_navi.sign_a, 0);
}

// Without a drawing window (a start without a drawing) a companion's record
// leaves the guide of that state and no place, not the selection mode's
// guide and the place of a drawing that is not there.
TEST_F(DispatcherTest, WithoutADrawingWindowARecordLeavesTheGuideOfThatState) {
    Use<kLibrary>();
    // An empty window list stands for a program without an open drawing.
    CZemInfo::b_mdi.count = 0;
    // A text that no guide uses, so both panes have to be written. An empty second pane then means
    // that it was cleared, not left alone.
    status[0] = status[1] = "?";
    DDE_BUF record{};
    record.length = 16;
    record.command = 700;
    record.kind = 6;
    CModeDispatcher member;
    EXPECT_EQ(member.OnPeerMessage(999, 0x7c77, 0, &record), 1);
    EXPECT_EQ(status[0], CModeDispatcher::kNoDrawingGuide);
    EXPECT_EQ(status[1], "");
    CZemInfo::b_mdi.count = 1;
}

TEST_F(DispatcherTest, SelectionModeHasTheHoverGuideButNoModule) {
    Use<kFigure>();
    seek_answer = 1;
    // Gives the buffer some text, so that the miss further down has something to empty.
    std::strcpy(NaviBuffer().text, "x");
    Mouse(512, 0, 300, 200);
    EXPECT_TRUE(Logged("Seek 300,200"));
    EXPECT_TRUE(Logged("PrtMessage"));
    EXPECT_TRUE(Calls("CFigureCommand").empty());
    EXPECT_EQ(status[0], CModeDispatcher::kSelectionGuide);
    // The hover also writes the second pane, as two values with " , " between them; the values
    // themselves are not checked.
    EXPECT_NE(status[1].find(" , "), std::string::npos);

    seek_answer = 0;
    g_log.clear();
    Mouse(512, 0, 301, 200);
    EXPECT_TRUE(Logged("UnPrtMessage"));
    EXPECT_EQ(NaviBuffer().text[0], '\0');
}

// With the selection mode registered, mode 0 hands it the mouse, the popup
// items, the repaint, the reset, another command's start and Esc; no id
// starts it.
TEST_F(DispatcherTest, ModeZeroReachesTheSelectionModeWhichNoIdStarts) {
    Use<kSelection>();
    Use<kFigure>();
    Mouse(513, 0, 30, 40);
    EXPECT_TRUE(Logged("CSelectionMode.Mouse 513 0 30,40"));
    // 561 is started like a command, yet it goes to the running mode's popup operation and cancels
    // nothing.
    Start(561);
    EXPECT_TRUE(Logged("CSelectionMode.Popup 561"));
    {
        CModeDispatcher d;
        d.Redraw();
    }
    EXPECT_TRUE(Logged("CSelectionMode.Redraw"));
    g_log.clear();
    Start(956);
    EXPECT_EQ(Calls("CSelectionMode"), std::vector<std::string>{"CSelectionMode.Cancel"});
    g_log.clear();
    Start(323);
    // The full list is compared, so Esc calls the selection mode's release and does not hide its
    // dialogs, as it does for the command modules.
    EXPECT_EQ(Calls("CSelectionMode"), std::vector<std::string>{"CSelectionMode.Release"});
    g_log.clear();
    Start(108);
    EXPECT_LT(At("CSelectionMode.Cancel"), At("CFigureCommand.Start 108"));
    EXPECT_GE(At("CSelectionMode.Cancel"), 0);

    // The start of 108 made it the current mode, so mode 0 has to be put back before asking what
    // id 0 does.
    Running(0);
    g_log.clear();
    Start(0);
    EXPECT_TRUE(Calls("CSelectionMode").empty());
    EXPECT_FALSE(CModuleRegistry::InTable(0));
    // Id 0 is not in the table, and such an id is not greyed, just like 129.
    EXPECT_EQ(CModeDispatcher::CommandEnabled(0), 1);
}

// The rows bracket the margin of 60: x snaps at 61 but not at 60, and at 739 but not at 740, while
// y snaps at 539 and not at 541. The top edge has no row.
TEST_F(DispatcherTest, CursorSnapOnlyAwayFromTheWindowEdge) {
    struct Case {
        int x, y;
        bool snaps;
    };
    constexpr unsigned kCtrlShift = 0x0008 | 0x0004;
    for (const Case& c : {Case{50, 300, false}, Case{60, 300, false}, Case{61, 300, true}, Case{400, 541, false},
                          Case{400, 539, true}, Case{739, 300, true}, Case{740, 300, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        g_log.clear();
        Mouse(512, kCtrlShift, c.x, c.y);
        EXPECT_EQ(Logged("Snap " + std::to_string(c.x) + "," + std::to_string(c.y)), c.snaps);
    }
}

TEST_F(DispatcherTest, ClickHooksAndTheEnvelopeSwitchComeFirst) {
    Use<kFigure>();
    Running(108);
    // A start value that no call passes, so finding 8 afterwards proves that the hook ran and saw
    // the flags as given.
    unsigned hook_flags = 99;
    Services().left_click_hook = [&hook_flags](unsigned flags, int, int) {
        hook_flags = flags;
        return 1;
    };
    Mouse(513, 0x0008, 10, 10);
    EXPECT_EQ(hook_flags, 0x0008u);
    EXPECT_TRUE(Calls("CFigureCommand.Mouse").empty()) << "a consumed click stops there";

    // An answer of 0 lets the click go on to the module, where 1 stopped it above.
    Services().left_click_hook = [](unsigned, int, int) { return 0; };
    CWorkList::f_select.enclose = 1;
    Mouse(513, 0x0008, 10, 10);
    // The press goes in with 8 and arrives with 4: the switch takes Ctrl off and puts Shift in its
    // place.
    EXPECT_TRUE(Logged("CFigureCommand.Mouse 513 4 10,10")) << "the envelope switch makes it a Shift click";

    Services().right_click_hook = [](CWnd*, unsigned, int, int) { return 1; };
    g_log.clear();
    Mouse(516, 0, 10, 10);
    EXPECT_TRUE(Calls("CFigureCommand").empty());
}

TEST_F(DispatcherTest, ZoomWindowDirectionsChooseTheZoom) {
    struct Case {
        const char* name;
        int x, y;
        int outlines;  // rectangles shown while dragging
    };
    const Case cases[] = {
        {"right and down fills the window", 600, 500, 1},
        {"left and up shrinks into the rectangle", 100, 100, 1},
        {"left and down goes back", 100, 500, 0},
        {"right and up fits the paper", 600, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZemInfo zem;
        // The rates are static and each direction changes them, so every row starts again from 1.
        for (int g = 0; g < CZemInfo::_tbl->head.groups; ++g) CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1;
        {
            CModeDispatcher d;
            // Enlarges once from 1, so there is an earlier view to return to. Left and down must
            // then bring back exactly 1, while the fill and shrink rows are compared with the
            // enlarged rate.
            d.ReMagnification(329);  // a view to go back to
        }
        const double zoomed = CZemInfo::xRate[0];
        Start(333);
        // The first press fixes one corner and opens the gesture. The second press at the row's
        // position completes it, and the direction between the two picks the zoom.
        Mouse(513, 0, 300, 300);  // the anchor
        EXPECT_EQ(CModeDispatcher::zoom_open, 1);
        // Drops what was drawn up to the anchor, so the count covers the drag alone. The two
        // directions that need no rectangle must show none.
        surface.Clear();
        Mouse(512, 0, c.x, c.y);
        EXPECT_EQ(InvertedOutlines(), c.outlines);
        Mouse(513, 0, c.x, c.y);
        EXPECT_EQ(CDisplayList::ext_zoom, 0);
        EXPECT_EQ(CModeDispatcher::zoom_open, 0);
        const double rate = CZemInfo::xRate[0];
        // The direction that fits the paper has no check on its rate; for it the case confirms
        // that the gesture ends and that no rectangle is drawn.
        if (c.x > 300 && c.y > 300) {
            EXPECT_GT(rate, zoomed);
        }
        if (c.x < 300 && c.y < 300) {
            EXPECT_LT(rate, zoomed);
        }
        if (c.x < 300 && c.y > 300) {
            EXPECT_DOUBLE_EQ(rate, 1.0) << "the view before the last zoom";
        }
    }
}

TEST_F(DispatcherTest, BothButtonsArmTheZoomAndTheModuleStillSeesTheMove) {
    Use<kFigure>();
    Running(108);
    // Flags 1 and 2 together arm the zoom and set the anchor from a single move, without command
    // 333 or a press. The module gets the same move with flags 3.
    Mouse(512, 0x0001 | 0x0002, 320, 240);
    EXPECT_EQ(CDisplayList::ext_zoom, 1);
    EXPECT_EQ(CModeDispatcher::zoom_open, 1);
    EXPECT_EQ(+CModeDispatcher::zoom_anchor.x, 320.0);
    EXPECT_TRUE(Logged("CFigureCommand.Mouse 512 3 320,240"));

    // A right click abandons the gesture; the module does not see it.
    g_log.clear();
    Mouse(516, 0, 400, 300);
    EXPECT_EQ(CDisplayList::ext_zoom, 0);
    EXPECT_EQ(CModeDispatcher::zoom_open, 0);
    EXPECT_TRUE(Calls("CFigureCommand.Mouse").empty());
}

TEST_F(DispatcherTest, MiddleButtonMovesPanFromTheAnchor) {
    CZemInfo::ms.pt[2] = DPT{100, 100};
    Mouse(512, 0x0010, 90, 130);
    EXPECT_TRUE(Logged("Cursor 395"));
    // The shift is the old anchor minus the pointer: 100 - 90 = 10 across and 100 - 130 = -30
    // down. The pointer then becomes the anchor, so the next move pans by its own distance and not
    // by the total.
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.x, 10.0);
    EXPECT_DOUBLE_EQ(+CZemInfo::Move.y, -30.0);
    EXPECT_EQ(+CZemInfo::ms.pt[2].x, 90.0);
    EXPECT_EQ(+CZemInfo::ms.pt[2].y, 130.0);
}

// ---------------------------------------------------------------- redraw, popup, records

TEST_F(DispatcherTest, RedrawMarksTheScreenFreshAndReachesTheMode) {
    Use<kFigure>();
    Use<kImage>();
    Running(108);
    CZemInfo::f_dsp.repainted = 0;
    CZemInfo::ms.state = 1;
    {
        CModeDispatcher d;
        d.Redraw();
    }
    EXPECT_EQ(+CZemInfo::f_dsp.repainted, 1);
    EXPECT_TRUE(Logged("CFigureCommand.Redraw"));
    // Of these two ids, only 709 leads a redraw to the image module; under 706 it is not called.
    for (const int id : {706, 709}) {
        g_log.clear();
        Running(id);
        CModeDispatcher d;
        d.Redraw();
        EXPECT_EQ(Logged("CImageCommand.Redraw"), id == 709) << id;
    }
    // The selection mode's redraw reaches nothing.
    g_log.clear();
    Running(0);
    CModeDispatcher d;
    d.Redraw();
    // No selection module is registered here, so mode 0 has no receiver. The selection mode's own
    // case shows the redraw arriving once there is one.
    EXPECT_TRUE(g_log.empty());
}

TEST_F(DispatcherTest, PopupItemsGoToTheFigureModuleUnderEachOfItsModes) {
    Use<kFigure>();
    // Three different ids of the same module. The popup follows the module that owns the running
    // mode, not one particular id.
    for (const int mode : {108, 118, 141}) {
        g_log.clear();
        Running(mode);
        Start(565);
        EXPECT_TRUE(Logged("CFigureCommand.Popup 565")) << mode;
        EXPECT_FALSE(Logged("CFigureCommand.Cancel"));
    }
}

TEST_F(DispatcherTest, RecordsReachTheModuleOfTheirCommandId) {
    Use<kArchSymbol>();
    Use<kFigure>();
    Use<kRuler>();
    // A running command with a registered module, so a dropped record that fell through to the
    // current mode would show up in the log.
    Running(108);
    DDE_BUF record{};
    record.length = 16;
    record.kind = 6;
    record.code = 902;
    struct Case {
        int id;
        const char* reached;  // null: dropped
    };
    for (const Case& c : {Case{641, "CArchSymbolCommand.Command 641 902"}, Case{640, nullptr},
                          Case{303, "CRulerCommand.Command 303 902"}, Case{315, nullptr},
                          Case{250, nullptr}, Case{4711, nullptr}}) {
        SCOPED_TRACE(c.id);
        g_log.clear();
        record.command = c.id;
        CModeDispatcher d;
        // The answer is 1 for delivered and for dropped records alike, so it does not tell whether
        // a module was reached; the log does.
        EXPECT_EQ(d.DispatchEvent(c.id, &record), 1);
        // The registered module tags begin with C, so this gathers calls to any of them. "Cursor"
        // entries would match as well.
        const auto calls = Calls("C");
        if (c.reached == nullptr) {
            EXPECT_TRUE(calls.empty());
        } else {
            EXPECT_EQ(calls, std::vector<std::string>{c.reached});
        }
        EXPECT_TRUE(Logged("UnPrtMessage"));
    }
}

TEST_F(DispatcherTest, ANewPalettePenReachesTheThirteenModulesInOrder) {
    Use<kPalette>();
    Use<kFigure>();
    Use<kWall>();
    Use<kHatch>();
    Running(108);
    DDE_BUF record{};
    record.length = 16 + 15;
    record.command = 310;
    record.code = 946;
    record.kind = 12;
    CModeDispatcher d;
    d.DispatchEvent(310, &record);
    // The palette handles its record first and the pens follow. Of the modules that receive the
    // pen, two are registered here; the figure module is registered too but gets no pen call.
    // Comparing the full log fixes the order.
    EXPECT_EQ(g_log, (std::vector<std::string>{"UnPrtMessage", "CPenPaletteCommand.Command 310 946",
                                                "CWallCommand.Pen 4", "CHatchCommand.Pen 4"}));
    // Another palette code: no broadcast.
    g_log.clear();
    // Same record with another code: it still goes to the palette module, but no pen call follows.
    record.code = 947;
    d.DispatchEvent(310, &record);
    EXPECT_TRUE(Calls("CWallCommand").empty());
}

TEST_F(DispatcherTest, ARunRecordCancelsTheRunningCommandNotTheRecordsModule) {
    Use<kFigure>();
    Use<kMirror>();
    Use<kLibrary>();
    // The main frame's own dispatcher, made before the mirror command ran.
    CModeDispatcher member;
    // The mode is set after the dispatcher was made, so the cancel can reach the mirror command
    // only if the dispatcher looks at the mode when the message arrives.
    Running(250);
    DDE_BUF record{};
    record.length = 16;
    record.command = 108;
    record.kind = kRecordKindRun;
    // A run record returns the started command, 108; the record of another kind below returns 1.
    EXPECT_EQ(member.OnPeerMessage(999, 0x7c77, 0, &record), 108);
    EXPECT_TRUE(Logged("CMirrorCommand.Cancel"));
    EXPECT_FALSE(Logged("CFigureCommand.Cancel"));
    EXPECT_LT(At("CMirrorCommand.Cancel"), At("CFigureCommand.Start 108"));
    EXPECT_EQ(Mode(), 108);

    // Any other kind goes to the record's module, then the guide.
    g_log.clear();
    status[0].clear();
    record.command = 700;
    record.kind = 6;
    record.code = 5;
    EXPECT_EQ(member.OnPeerMessage(999, 0x7c77, 0, &record), 1);
    EXPECT_TRUE(Logged("CLibraryCommand.Command 700 5"));
    // The guide comes from the library module, which received the record, although 108 is still
    // the running command.
    EXPECT_EQ(status[0], kLibrary);
    EXPECT_EQ(Mode(), 108) << "a record does not change the running command";
}

TEST_F(DispatcherTest, PeerCodesBesidesRecordsAreAcknowledgedOrRefused) {
    std::vector<UINT> acknowledged;
    Services().receive_code = [&acknowledged](UINT code, long, HWND sender, HWND own) {
        EXPECT_EQ(sender, static_cast<HWND>(0x7c77));
        EXPECT_EQ(own, static_cast<HWND>(0x7c00));
        acknowledged.push_back(code);
        return 1;
    };
    CModeDispatcher d;
    DDE_BUF record{};
    EXPECT_EQ(d.OnPeerMessage(992, 0x7c77, 0, &record), 1);
    EXPECT_EQ(d.OnPeerMessage(996, 0x7c77, 0, &record), 1);
    EXPECT_EQ(d.OnPeerMessage(1000, 0x7c77, 0, &record), 0);
    // 1000 is answered with 0 and never reaches the acknowledging hook, so the list holds the
    // other two codes in the order they were sent.
    EXPECT_EQ(acknowledged, (std::vector<UINT>{992, 996}));
}

// ---------------------------------------------------------------- the drawing window's host

TEST_F(DispatcherTest, TheDrawingWindowsHostHandsEachEventToADispatcherOfItsOwn) {
    Use<kFigure>();
    CDispatcherHost host;
    host.StartCommand(108);
    EXPECT_EQ(Mode(), 108);
    host.OnMouse(nullptr, 513, 0, 40, 50);
    EXPECT_TRUE(Logged("CFigureCommand.Mouse 513 0 40,50"));
    // The host is still alive here, so the flag was cleared by the end of the dispatcher made for
    // the event.
    EXPECT_EQ(dispatcher_busy, 0);

    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    EXPECT_TRUE(host.FirstPointHeld());
    EXPECT_TRUE(host.ScreenFresh());
    // Writes the same point that the pan commands and the middle button read as their starting
    // place.
    host.SetPanAnchor(7, 9);
    EXPECT_EQ(+CZemInfo::ms.pt[2].x, 7.0);
    EXPECT_EQ(+CZemInfo::ms.pt[2].y, 9.0);
    EXPECT_TRUE(host.IsCurrentDrawingWindow(kWindow));
    EXPECT_FALSE(host.IsCurrentDrawingWindow(kWindow + 1));
}

// ---------------------------------------------------------------- busy flag

// A module whose start runs a nested router, as a modal dialog's pump does.
struct NestingModule : public CDrawData {
    int Start(int) {
        {
            // The inner block ends this dispatcher before the flag is read below. Without the
            // block it would still be alive at that point and the case would see a different
            // value.
            CModeDispatcher inner;
            inner.ShowGuide();
        }
        g_busy_seen = dispatcher_busy;
        return 1;
    }
};

TEST_F(DispatcherTest, AnyDispatchersEndClearsTheBusyFlag) {
    ASSERT_EQ(CModuleRegistry::Register("CFigureCommand", BindModule<NestingModule>()), 1);
    CModeDispatcher outer;
    outer.StartCommand(108);
    EXPECT_EQ(g_busy_seen, 0) << "the nested dispatcher's end cleared it while the outer one ran";
    // The outer dispatcher has not ended yet, so this 0 also comes from the nested one.
    EXPECT_EQ(dispatcher_busy, 0);
    // The main frame's member keeps the flag until another dispatcher ends.
    CModeDispatcher member;
    DDE_BUF record{};
    // No module belongs to 4711, so nothing else runs that could change the flag before it is
    // checked.
    record.command = 4711;
    member.OnPeerMessage(999, 0, 0, &record);
    EXPECT_EQ(dispatcher_busy, 1);
    { CModeDispatcher event; }
    // The short-lived dispatcher handled no event; its end alone cleared the flag that the member
    // had left at 1.
    EXPECT_EQ(dispatcher_busy, 0);
}

}  // namespace
