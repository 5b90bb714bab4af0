// The pick gestures taken before the running command: touch layer, touch
// attribute, the modified right clicks, cursor snap, and the selection
// conditions, on a small drawing with the dialogs answered by the driver.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/layer_switch_dlg.h"
#include "dialogs/select_condition_dlg.h"
#include "dialogs/touch_attr_dlg.h"
#include "dispatcher_services.h"
#include "app_dialog_fixture.h"
#include "drawset/drawdata.h"
#include "geomkit/texts.h"
#include "listcommon/window_surface.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "pick_hooks.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

// Feeds clicks and menu commands to the pick hooks and checks what they leave in the layer table,
// the pen, the selection record and the display list. These are static, so the fixture resets them
// before a test runs and installs the hooks afterwards. A typical test stores and displays a line,
// queues an answer with AnswerNextDialog, then makes the call that opens the dialog, so the
// queueing has to come first. A hook's result of 1 means the click is used up; 0 hands it on to
// the running module.
constexpr HWND kWindow = 0x7c41;
constexpr int kCapacity = 1000;
constexpr int kLayers = 4;

// The display list's own appends, for figures the store could not hold.
class TestView : public CDisplayList {
public:
    // Makes `lines` the whole line list of the display list.
    void OnlyLines(std::vector<LINE> lines) {
        // Zeroing the counters first drops the lines shown so far, so SaveLine writes from the
        // front of the list. The lines go in as window coordinates and skip the checks a drawing
        // file would apply to them.
        data.count[kDspLines] = 0;
        data.page[kDspLines] = 0;
        data.window[kDspLines] = 0;
        SaveLine(static_cast<int>(lines.size()), lines.data());
        data.count[kDspLines] = static_cast<int32_t>(lines.size());
        EofLine();
    }
};

// The window a click arrived in: the drawing table's window or another.
struct ClickWindow {
    explicit ClickWindow(HWND h) { window.m_hWnd = h; }
    // The handle is borrowed. It is cleared here because the body of a destructor runs before the
    // members are destroyed, so the CWnd goes away without holding a window.
    ~ClickWindow() { window.m_hWnd = kNoWindow; }
    CWnd window;
};

// Kept outside the spy because BindModule is given a type and no object, which leaves the test no
// instance to ask for its count.
int g_cancels = 0;
struct CancelSpy : public CDrawData {
    int Cancel() { return ++g_cancels; }
};

class PickHooksTest : public AppDialogTest {
protected:
    // Puts the shared state back to known values in an order that matters: drawing and tables
    // first, then the memory sections, then the services and hooks that work on them.
    void SetUp() override {
        AppDialogTest::SetUp();
        listcommon::testing::UsePlainDrawing(4);
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = kLayers;
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        // State 1 means shown and pickable, so a line on one of the four layers can be hit without
        // further setup.
        for (int l = 0; l < kLayers; ++l) CZemInfo::_tbl->layer[l].state = 1;
        std::strcpy(CZemInfo::_tbl->head.drawing.paper, "A3");
        CZemInfo::_tbl->head.drawing.grid_shown = 0;
        CZemInfo::WndRect = RECT{0, 0, 800, 600};
        CZemInfo::Move = MV_DSP{0, 0};
        CZemInfo::f_dsp = F_DSP{};
        CZemInfo::ms = MS_LST{};
        CZemInfo::b_snap = B_SNAP{};
        CPenSpec::hfig = H_FIG{};
        CDisplayList::R_CROSS = 5;
        CDisplayList::ext_zoom = 0;
        // The selection conditions start all off and the lists empty; a condition left on by an
        // earlier test could otherwise keep the line from being picked.
        std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
        std::memset(&CWorkList::f_select, 0, sizeof(SELECT_INFO));
        zem.ClearTouchLayerFlag();
        zem.ClearTouchAttrFlag();
        CPickHooks::touch_layer_last = 0;
        CPickHooks::platform_name_for_testing.clear();
        listcommon::testing::BindDrawingWindow(kWindow, &surface);
        // The number makes a new section name for each test, PickStore.1 and PickView.1 and then
        // .2, so a test does not attach to the records of the one before.
        const std::string n = std::to_string(++sections_);
        ASSERT_EQ(store.AllocateMemory(("PickStore." + n).c_str(), 100, 100, 100, 100, 100), 1);
        ASSERT_EQ(view.AllocateMemory(("PickView." + n).c_str(), kCapacity, kCapacity, kCapacity, kCapacity,
                                      kCapacity, kCapacity, kCapacity, kCapacity),
                  1);
        CModuleRegistry::UnregisterAll();
        // The reset has to precede the stubs and InstallPickHooks, since it would throw away
        // services filled in earlier. The stubs do nothing, which lets a click erase its message
        // and sign without a real screen.
        ResetDispatcherServices();
        Services().un_prt_message = [] {};
        Services().un_prt_sign = [] {};
        Services().un_prt_sign_at = [](POINT) {};
        InstallPickHooks();
        std::string data;
        ASSERT_TRUE(HomePath("DATA\\", &data));
        CreateDirectories(data.c_str());
        // Without this file the touch attribute dialog opens as on a fresh installation, with all
        // five boxes ticked. Removing it here keeps the ticks of one test out of the next.
        ASSERT_TRUE(HomePath(CTouchAttrDlg::kFile, &attr_file_));
        ::remove(attr_file_.c_str());
        g_cancels = 0;
        SetMessageBeepHook([this](UINT) { ++beeps_; });
    }
    void TearDown() override {
        // The hook captured this fixture, so it has to go before the fixture does; a later beep
        // would otherwise count into a destroyed object.
        SetMessageBeepHook(nullptr);
        ::remove(attr_file_.c_str());
        CModuleRegistry::UnregisterAll();
        ResetDispatcherServices();
        std::memset(&CWorkList::data, 0, sizeof(WRK_LST));
        std::memset(&CWorkList::f_select, 0, sizeof(SELECT_INFO));
        CPickHooks::platform_name_for_testing.clear();
        view.FreeMemory();
        store.FreeMemory();
        // The surface is a member and dies with the fixture, so the window must stop pointing to
        // it.
        listcommon::testing::BindDrawingWindow(kWindow, nullptr);
        AppDialogTest::TearDown();
    }

    // A drawing of one line on layer 2 of group 0, displayed; its window
    // ends into a and b.
    void OneLineOnLayer2() {
        // The line goes through the store and is read back by GetDataFromList, so the display list
        // holds it as it would after loading a drawing.
        LINE line = listcommon::testing::MakeLine(0, 50, 50, 150, 50);
        line.header.layer = 2;
        line.header.colour = 0x0000FF;
        zemfile_test::AppendToStore(
            kSingleLines, std::vector<LINE>{line}, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
            [&] { store.EofLine(); });
        ASSERT_EQ(view.GetDataFromList(), 1);
        CZemInfo zem;
        LINE shown{};
        // The ends are worked out with the drawing's own conversion and rounded by cutup, so the
        // tests click on computed points and carry no pixel numbers that depend on the scale.
        zem.BasToDspLine(&line, &shown);
        a = POINT{cutup(shown.x1), cutup(shown.y1)};
        b = POINT{cutup(shown.x2), cutup(shown.y2)};
        ASSERT_EQ(view.data.count[kDspLines], 1);
    }
    // Lies on the line but away from both ends, so a click here hits the line even while end
    // snapping is on and does not snap.
    POINT Middle() const { return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}; }
    // Whether the selection picks reach the line: its end snaps.
    bool Pickable() const {
        // The switch is on just for this one call. Left on, it would turn later clicks near an end
        // into snap points, which the touch gestures leave to the module.
        CZemInfo::b_snap.end = 1;
        CDrawData d;
        DPT out{};
        const bool snapped = d.Snap(a, &out) != -1;
        CZemInfo::b_snap.end = 0;
        return snapped;
    }
    int Beeps() const { return beeps_; }
    // The file holds one byte per box with the value 0 or 1; adding '0' makes it readable, so the
    // bytes 1, 1, 0, 1, 1 come out as "11011". A file that cannot be opened gives "missing".
    std::string AttrFile() const {
        CFile in;
        std::string bytes;
        if (!in.Open(attr_file_.c_str(), CFile::modeRead)) return "missing";
        char buffer[16] = {};
        bytes.assign(buffer, in.Read(buffer, sizeof buffer));
        for (char& c : bytes) c = static_cast<char>('0' + c);
        return bytes;
    }

    CRecordingSurface surface{800, 600};
    zemfile_test::DrawingFile store;
    TestView view;
    POINT a{}, b{};
    std::string attr_file_;
    int beeps_ = 0;
    // Static because the test framework builds a new fixture object for each test; a plain member
    // would start at 0 again and repeat the section names.
    static inline int sections_ = 0;
};

// With the left button these keys pick attributes for the pen; with the right button they switch
// the layer of the picked figure.
constexpr unsigned kCtrlShift = MK_CONTROL | MK_SHIFT;

TEST_F(PickHooksTest, CtrlShiftRightClickSwitchesThePickedLayer) {
    // State 11 leaves the line on the display but out of reach of picks, 0 takes it off the
    // display as well, and 1 gives both back. Cancel must not even record the layer, so last stays
    // 0 there.
    const struct {
        int button;
        int state;
        bool shown;
        bool pickable;
        int last;
    } cases[] = {
        {CLayerSwitchDlg::kShowOnlyButton, 11, true, false, 2},
        {CLayerSwitchDlg::kHideButton, 0, false, false, 2},
        {CLayerSwitchDlg::kShowButton, 1, true, true, 2},
        {IDCANCEL, 1, true, true, 0},  // nothing changes
    };
    OneLineOnLayer2();
    const POINT m = Middle();
    ClickWindow click(kWindow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each round starts from a visible line again. After the hide case the display list is
        // empty, and without the refill the next click would hit nothing.
        CZemInfo::_tbl->layer[2].state = 1;
        CPickHooks::touch_layer_last = 0;
        ASSERT_EQ(view.GetDataFromList(), 1);
        AnswerNextDialog(kLayerSwitchTemplate, [&](CDialog& d) { PressDialogButton(d, c.button); });
        EXPECT_EQ(CPickHooks::RightClickHook(&click.window, kCtrlShift, m.x, m.y), 1);
        EXPECT_EQ(CZemInfo::_tbl->layer[2].state, c.state);
        EXPECT_EQ(view.data.count[kDspLines] > 0, c.shown);
        EXPECT_EQ(Pickable(), c.pickable);
        EXPECT_EQ(CPickHooks::touch_layer_last, c.last);
        for (int l : {0, 1, 3}) EXPECT_EQ(CZemInfo::_tbl->layer[l].state, 1);
    }
}

TEST_F(PickHooksTest, ArmedTouchLayerOnNothingOffersTheLastLayerAndPassesTheClick) {
    OneLineOnLayer2();
    // Layer 3 differs from the line's layer 2, so the state that changes tells whether the dialog
    // worked on the remembered layer or on the figure.
    CPickHooks::touch_layer_last = 3;
    CZemInfo zem;
    zem.SetTouchLayerFlag();
    AnswerNextDialog(kLayerSwitchTemplate, [](CDialog& d) { PressDialogButton(d, CLayerSwitchDlg::kHideButton); });
    // The armed flag stands in for the modifier keys, so the click carries none. The layer is
    // switched, yet the result is 0 because no figure was picked.
    EXPECT_EQ(CPickHooks::LeftClickHook(0, 400, 500), 0) << "the module gets the click";
    EXPECT_EQ(CZemInfo::_tbl->layer[3].state, 0);
    EXPECT_EQ(CZemInfo::_tbl->layer[2].state, 1);
    // The flag is spent by one click; if it stayed, the next plain click would ask for a dialog
    // again.
    EXPECT_EQ(zem.TouchedLayer(), 0);
    // The next plain click is the module's again.
    EXPECT_EQ(CPickHooks::LeftClickHook(0, 400, 500), 0);
}

TEST_F(PickHooksTest, ModifiedRightClicksRepaintOrResetTheCommand) {
    ASSERT_EQ(CModuleRegistry::Register("CFigureCommand", BindModule<CancelSpy>()), 1);
    // With this mode running, a reset reaches the spy registered as CFigureCommand, so g_cancels
    // shows whether the command was told to start over.
    CWorkList::data.mode = 108;
    // A plain click in the drawing window belongs to the module, so the result is 0. The handle
    // 0x7c42 is a different window, and its click is swallowed with 1 although nothing is
    // repainted or cancelled.
    const struct {
        const char* what;
        unsigned flags;
        HWND window;
        int result;
        bool repainted;
        int cancels;
    } cases[] = {
        {"plain", 0, kWindow, 0, false, 0},
        {"plain in another window", 0, 0x7c42, 1, false, 0},
        {"Shift repaints", MK_SHIFT, kWindow, 1, true, 0},
        {"Ctrl resets the command", MK_CONTROL, kWindow, 1, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_cancels = 0;
        CZemInfo::f_dsp.repainted = 0;
        ClickWindow click(c.window);
        EXPECT_EQ(CPickHooks::RightClickHook(&click.window, c.flags, 300, 300), c.result);
        EXPECT_EQ(CZemInfo::f_dsp.repainted == 1, c.repainted);
        EXPECT_EQ(g_cancels, c.cancels);
        EXPECT_EQ(CWorkList::data.mode, 108) << "the command keeps its mode";
    }
}

TEST_F(PickHooksTest, TouchAttributeTakesTheTickedAttributesAndRemembersThem) {
    OneLineOnLayer2();
    const POINT m = Middle();
    CZemInfo::_tbl->head.groups = 4;
    // The line's header as the display list holds it, made distinct from the pen.
    CPenSpec::hfig = H_FIG{0, 0, 1, 1, 0x00FF00, 3, 4};
    std::vector<int> ticks;
    AnswerNextDialog(kTouchAttrTemplate, [&](CDialog& d) {
        // Read before any button is pressed, so ticks holds the state the dialog opened with and
        // not the one it is closed with.
        for (int box : CTouchAttrDlg::kBoxes) ticks.push_back(static_cast<int>(d.IsDlgButtonChecked(box)));
        PressDialogButton(d, 224);  // colour off
        PressDialogButton(d, IDOK);
    });
    EXPECT_EQ(CPickHooks::LeftClickHook(kCtrlShift, m.x, m.y), 1);
    EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1, 1, 1})) << "a fresh installation ticks everything";
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.layer), 2);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.group), 0);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.colour), 0x00FF00) << "colour unticked";
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.line_kind), 1);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.line_width), 0);
    // The digits follow the order of kBoxes; the third is the colour box, which was unticked.
    EXPECT_EQ(AttrFile(), "11011");

    // Opened again: colour unticked; Cancel changes neither pen nor file.
    CPenSpec::hfig = H_FIG{0, 0, 1, 1, 0x00FF00, 3, 4};
    ticks.clear();
    AnswerNextDialog(kTouchAttrTemplate, [&](CDialog& d) {
        for (int box : CTouchAttrDlg::kBoxes) ticks.push_back(static_cast<int>(d.IsDlgButtonChecked(box)));
        // One more box is flipped before Cancel, so a dialog that saved on Cancel would leave
        // something other than 11011 in the file.
        PressDialogButton(d, 220);
        PressDialogButton(d, IDCANCEL);
    });
    CZemInfo zem;
    // The armed flag also works with a plain right click, which would otherwise go to the module.
    zem.SetTouchAttrFlag();
    ClickWindow click(kWindow);
    EXPECT_EQ(CPickHooks::RightClickHook(&click.window, 0, m.x, m.y), 1);
    EXPECT_EQ(ticks, (std::vector<int>{1, 1, 0, 1, 1}));
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.layer), 1);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.line_kind), 3);
    EXPECT_EQ(AttrFile(), "11011");
    // Cancelling uses up the armed flag just as OK does.
    EXPECT_EQ(zem.TouchedAttr(), 0);
}

TEST_F(PickHooksTest, TicksApplyToThePickEvenWhenTheyCannotBeKept) {
    OneLineOnLayer2();
    const POINT m = Middle();
    // A folder of the same name makes opening the file for writing fail, whatever rights the user
    // running the test has.
    ASSERT_TRUE(CreateDirectory(attr_file_.c_str()));  // the settings file cannot be written
    AnswerNextDialog(kTouchAttrTemplate, [](CDialog& d) {
        PressDialogButton(d, 221);  // layer off
        PressDialogButton(d, IDOK);
    });
    CPenSpec::hfig = H_FIG{0, 0, 1, 1, 0x00FF00, 3, 4};
    EXPECT_EQ(CPickHooks::LeftClickHook(kCtrlShift, m.x, m.y), 1);
    RemoveDirectory(attr_file_.c_str());
    // The layer stays at the pen's 1 because its box was unticked, while the colour comes from the
    // line. The choice made in the dialog counts for this pick although saving it failed.
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.layer), 1);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.colour), 0x0000FF);
    EXPECT_EQ(AttrFile(), "missing");
}

TEST_F(PickHooksTest, TouchAttributeLeavesSnapPointsAndEnvelopeClicksToTheModule) {
    OneLineOnLayer2();
    CZemInfo::b_snap.end = 1;
    EXPECT_EQ(CPickHooks::LeftClickHook(kCtrlShift, a.x, a.y), 0) << "an end point snaps: no dialog";
    // The envelope switch makes every left click a plain Shift click.
    CWorkList::f_select.enclose = 1;
    CModeDispatcher d;
    const POINT m = Middle();
    // The middle is no snap point, so the same keys would open the attribute dialog here if the
    // switch were off. The result 1 has to come about without one.
    EXPECT_EQ(d.OnMouse(nullptr, CModeDispatcher::kLeftClick, kCtrlShift, m.x, m.y), 1);
    // No dialog was answered: PendingDialogAnswers stays 0 in TearDown.
}

TEST_F(PickHooksTest, LayerAndGroupOutsideTheTableNeverIndexItOrEnterThePen) {
    LINE stray = listcommon::testing::MakeLine(0, 100, 100, 300, 100);
    // Group 7 and layer 9 lie past the ends of the drawing's tables, whose layers run from 0 to 3.
    stray.header.group = 7;
    stray.header.layer = kLayers + 5;
    stray.header.colour = 0x123456;
    // Records behind the counts, as a table cut shorter leaves them.
    CZemInfo::_tbl->group[7].flags = 0x01;
    CZemInfo::_tbl->layer[kLayers + 5].state = 1;
    view.OnlyLines({stray});
    CPenSpec::hfig = H_FIG{0, 0, 2, 3, 0, 0, 0};
    // One pixel below a line that runs from x 100 to 300 at y 100, so the click is close enough
    // and the line is refused for its numbers, not for its distance.
    EXPECT_EQ(CPickHooks::LeftClickHook(kCtrlShift, 200, 101), 0) << "not picked, no dialog";
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.group), 2);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.layer), 3);
    EXPECT_EQ(static_cast<int>(CPenSpec::hfig.colour), 0);

    // The layer of the last pick, which the drawing now live lacks: a beep,
    // no dialog, the click goes on.
    for (int last : {kLayers, kLayers + 5, -1}) {
        // The values are 4, the first one past the end, 9, whose leftover record still has state
        // 1, and -1 below the start.
        CPickHooks::touch_layer_last = last;
        ClickWindow click(kWindow);
        EXPECT_EQ(CPickHooks::RightClickHook(&click.window, kCtrlShift, 200, 101), 0) << last;
        EXPECT_EQ(CZemInfo::_tbl->layer[kLayers + 5].state, 1);
    }
    // One beep for each of the three refused layers.
    EXPECT_EQ(Beeps(), 3);
    for (int l = 0; l < kLayers; ++l) EXPECT_EQ(CZemInfo::_tbl->layer[l].state, 1);
}

TEST_F(PickHooksTest, CursorSnapMovesThePointerOntoTheSnapPointExceptUnderWayland) {
    OneLineOnLayer2();
    CZemInfo::b_snap.end = 1;
    // Parks the pointer far from the line, so both a move and the lack of one can be read from its
    // position.
    SetCursorPos(1, 1);
    EXPECT_EQ(CPickHooks::CursorSnap(a.x + 2, a.y - 2), 1);
    // Snap points are window coordinates while the pointer is placed in screen coordinates, hence
    // the conversion before comparing.
    POINT expected = a;
    ClientToScreen(kWindow, &expected);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, expected.x);
    EXPECT_EQ(cursor.y, expected.y);

    SetCursorPos(1, 1);
    const POINT m = Middle();
    EXPECT_EQ(CPickHooks::CursorSnap(m.x, m.y), 0) << "no snap point: the cursor stays";
    CPickHooks::platform_name_for_testing = "wayland";
    // The same position snapped a moment ago, so the 0 comes from the platform name alone, and the
    // pointer stays at 1, 1.
    EXPECT_EQ(CPickHooks::CursorSnap(a.x + 2, a.y - 2), 0);
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 1);
    EXPECT_EQ(cursor.y, 1);

    const struct {
        const char* name;
        bool wayland;
    } names[] = {{"wayland", true}, {"wayland-egl", true}, {"xcb", false}, {"offscreen", false}, {"", false}};
    for (const auto& n : names) EXPECT_EQ(CPickHooks::IsNativeWayland(n.name), n.wayland) << n.name;
}

// ---------------------------------------------------------------- selection conditions

CListBox* ListOf(CDialog& d, int id) { return dynamic_cast<CListBox*>(d.GetDlgItem(id)); }

std::vector<int> SelectedRows(CDialog& d, int id) {
    std::vector<int> out;
    CListBox* list = ListOf(d, id);
    // A missing list gives no rows. GetSel returns a negative value on an error, so the test is
    // for more than 0 and not for nonzero.
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
        if (list->GetSel(i) > 0) out.push_back(i);
    }
    return out;
}

TEST_F(PickHooksTest, SelectionConditionsOkRewritesTheListsInListOrder) {
    std::strcpy(CZemInfo::_tbl->group[1].name, "plan");
    SELECT_INFO& s = CWorkList::f_select;
    s.mode = 1;
    s.kind_on = 1;
    s.layer_on = 1;
    s.kind_count = 2;
    // Code 4 selects row 7 and code 82 row 1. OK reads the rows from the top, so the stored order
    // 4, 82 comes back as 82, 4.
    s.kinds[0] = 4;  // stored as "オブジェクト", comes back as "ハッチング"
    s.kinds[1] = 82;
    s.colour_count = 1;
    s.colours[0] = 0x0000FF;
    s.line_kind_count = 1;
    s.line_kinds[0] = 3;
    s.width_count = 1;
    s.widths[0] = 2;
    s.group_count = 2;
    s.groups[0] = 9;  // no longer in the drawing
    s.groups[1] = 1;
    s.layer_count = 1;
    s.layers[0] = 2;
    std::vector<std::vector<int>> shown;
    std::vector<int> boxes;
    AnswerNextDialog(kSelectConditionTemplate, [&](CDialog& d) {
        // The lists come as kinds, colours, line kinds, widths, groups, layers. Group 9 has no row
        // to select, which is why the fifth one shows just row 1.
        for (int id : {275, 270, 271, 274, 272, 273}) shown.push_back(SelectedRows(d, id));
        // Mode 1 ticks 227 and leaves its counterpart 226 clear; the other two ticks, 222 and 228,
        // come from layer_on and kind_on.
        for (int id : {220, 221, 222, 223, 224, 225, 226, 227, 228}) boxes.push_back(static_cast<int>(d.IsDlgButtonChecked(id)));
        EXPECT_EQ(ListOf(d, 272)->GetCount(), 4);
        EXPECT_EQ(ListOf(d, 273)->GetCount(), kLayers);
        PressDialogButton(d, CSelectConditionDlg::kOkButton);
    });
    CModeDispatcher dispatcher;
    EXPECT_EQ(CModeDispatcher::CommandEnabled(345), 1);
    EXPECT_EQ(dispatcher.StartCommand(345), 1);
    EXPECT_EQ(shown, (std::vector<std::vector<int>>{{1, 7}, {0}, {3}, {2}, {1}, {2}}));
    EXPECT_EQ(boxes, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(s.kind_count, 2);
    EXPECT_EQ(s.kinds[0], 82);
    EXPECT_EQ(s.kinds[1], 4);
    EXPECT_EQ(s.group_count, 1) << "a group the drawing lacks drops out";
    EXPECT_EQ(s.groups[0], 1);
    EXPECT_EQ(s.colour_count, 1);
    EXPECT_EQ(s.colours[0], 0x0000FF);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.kind_on, 1);
    EXPECT_EQ(s.layer_on, 1);
}

TEST_F(PickHooksTest, SelectionConditionSwitchesCancelAndTheKindRoom) {
    SELECT_INFO& s = CWorkList::f_select;
    // Cancel after flipping every switch leaves the conditions.
    AnswerNextDialog(kSelectConditionTemplate, [&](CDialog& d) {
        for (int id : {220, 221, 222, 223, 224, 225, 228, 226}) PressDialogButton(d, id);
        PressDialogButton(d, CSelectConditionDlg::kCancelButton);
    });
    EXPECT_EQ(CPickHooks::SelectCondition(345), 1);
    const SELECT_INFO none{};
    // Compares the whole record, so the counts and lists must be as untouched as the switches.
    EXPECT_EQ(std::memcmp(&s, &none, sizeof none), 0);

    // Every switch on, AND, every kind selected: the record takes 20.
    std::vector<int> checked;
    AnswerNextDialog(kSelectConditionTemplate, [&](CDialog& d) {
        for (int id : {220, 221, 222, 223, 224, 225, 228, 227}) PressDialogButton(d, id);
        for (int id : {226, 227}) checked.push_back(static_cast<int>(d.IsDlgButtonChecked(id)));
        // An index of -1 selects all rows of a multiple selection list at once.
        ListOf(d, 275)->SetSel(-1, TRUE);
        PressDialogButton(d, CSelectConditionDlg::kOkButton);
    });
    EXPECT_EQ(CPickHooks::SelectCondition(345), 1);
    EXPECT_EQ(checked, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.kind_count, kSelectKinds);
    // The array is filled from the top of the list until its kSelectKinds places are used, so the
    // last place holds the code at the same index in kKinds.
    EXPECT_EQ(s.kinds[kSelectKinds - 1], CSelectConditionDlg::kKinds[kSelectKinds - 1].code);
    for (uint8_t on : {s.mode, s.colour_on, s.line_kind_on, s.group_on, s.layer_on, s.width_on, s.kind_on, s.enclose}) {
        EXPECT_EQ(on, 1);
    }

    // 346 switches every condition off, the element kinds' too, and keeps
    // the lists.
    CModeDispatcher dispatcher;
    EXPECT_EQ(dispatcher.StartCommand(346), 1);
    for (uint8_t off : {s.mode, s.colour_on, s.line_kind_on, s.group_on, s.layer_on, s.width_on, s.kind_on, s.enclose}) {
        EXPECT_EQ(off, 0);
    }
    // The lists outlive the switches, so opening the conditions again can show the earlier
    // selection.
    EXPECT_EQ(s.kind_count, kSelectKinds);
}

TEST_F(PickHooksTest, GroupEntriesShowBothScales) {
    // A scale below 1 is written as 1 over its reciprocal, so 0.02 gives 1/50 and 0.4 gives 1/2.5;
    // from 1 upwards it is written over 1. The gap before the second scale is two blanks when that
    // scale is above 1, and one otherwise.
    const struct {
        double x, y;
        const char* entry;
    } cases[] = {
        // The table keeps 1/n: 0.01 is 1:100, 2 is the enlargement 2:1.
        {0.01, 2, "1 plan  1/100  2/1"},
        {0.01, 0.01, "1 plan  1/100 1/100"},
        {2, 0.02, "1 plan  2/1 1/50"},
        {0.4, 2.5, "1 plan  1/2.5  2.5/1"},
        {1, 1, "1 plan  1/1 1/1"},
        {0, 0, "1 plan  1/0 1/0"},  // no division by a zero scale
    };
    std::strcpy(CZemInfo::_tbl->group[1].name, "plan");
    for (const auto& c : cases) {
        listcommon::testing::SetGroupScales(1, c.x, c.y);
        EXPECT_EQ(CSelectConditionDlg::GroupEntry(1), c.entry) << c.x << " by " << c.y;
    }
}

}  // namespace
