// The reinforcing-bar drawing module driven through its binding: the ids it
// owns and the dialogs each start sets up and shows, the decide of a bar
// dialog (a polyline bar loses its pitch and hooks, the angle turns to
// radians, group and layer come from the bar pen), the typed length and
// angle that fix the bar end in either order, the offset refused outside
// its step, the guide of each step, and the reset and release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "framelines/framelines.h"
#include "rebar/rebar_command.h"
#include "shared/feedback.h"
#include "shared/tests/command_surface_fixture.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace rebar_command_test {

namespace {

// Runs the bar module without real dialogs: hooks put in by the fixture note which dialog the
// module sets up, shows or hides, and the tests send the records a dialog would send. A command
// goes from start, which waits for parameters, through a decide to its first pick; typed numbers,
// clicks, a right click or a release then act on that step. Results are read from the module's one
// shared state, the guide text, the work list's mode and the pen. Since state and hooks are
// global, the fixture resets them around each test.
constexpr HWND kWindow = 0x5b60;
constexpr double kPi = 3.14159265358979323846;

class RebarCommandTest : public CommandSurfaceTest {
protected:
    RebarCommandTest() : CommandSurfaceTest(kWindow, "/home/user/rebar.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetRebarHooks();
        // Dialog and command id are packed into one number so that a single list keeps both and
        // their order: dialog 362 set up for 1029 is noted as 3621029. This stays unambiguous as
        // long as ids are below 10000.
        RebarHooks().setup_dialog = [this](int dialog, int id) { set_up.push_back(dialog * 10000 + id); };
        RebarHooks().show_dialog = [this](int dialog) { shown.push_back(dialog); };
        RebarHooks().hide_dialogs = [this] { ++hidden; };
        RebarHooks().bar_setup = [this](int id) { bar_ids.push_back(id); };
        RebarHooks().bar_show = [this](int on) { bar_shown.push_back(on); };
        module = BindModule<CRebarCommand>();
        CFrameLine().Clear();
    }
    void TearDown() override {
        // The cancel comes first, while the hooks still point at a live fixture. They capture
        // this, so they must be reset before the fixture is destroyed, or a later call would write
        // into freed memory.
        module.cancel();
        ResetRebarHooks();
        // A test may have set the frame's loop count by hand, and that would change the guide of
        // the next one.
        CFrameLine().Clear();
        CommandSurfaceTest::TearDown();
    }

    // Empties only the notes taken by the hooks and leaves the module's state alone, so a test can
    // bring the command to a step and then count just what the next action causes.
    void Forget() {
        set_up.clear();
        shown.clear();
        hidden = 0;
        bar_ids.clear();
        bar_shown.clear();
    }
    // The decide of a bar dialog set up for `id`.
    int Decide(int id, const B_RCBDECIDE& values) {
        return SendRecord(id, CRebarCommand::kDecide, &values, sizeof values);
    }
    int SendNumber(int id, int code, double value) { return SendRecord(id, code, &value, sizeof value); }
    // Parameters with a distinct value in each place: the two hooks have different shapes, so an
    // exchange of start and end would show, and the angle is in degrees, as a dialog gives it.
    static B_RCBDECIDE Values() {
        B_RCBDECIDE v{};
        v.bar.layout = 1;
        v.bar.angle = 30;
        v.bar.pitch = 200;
        v.bar.radius = 10;
        v.bar.group = 7;
        v.bar.layer = 9;
        v.start.shape = 1;
        v.end.shape = 2;
        return v;
    }
    static const RebarState& S() { return CRebarCommand::State(); }

    std::vector<int> set_up;  // dialog * 10000 + id
    std::vector<int> shown;
    int hidden = 0;
    std::vector<int> bar_ids;
    std::vector<int> bar_shown;
};

// Id 1034 is the odd one: it sets up two dialogs but shows neither, since the bar to change must
// be picked first. Ids 1031 and 1039 work without a dialog and guide straight to a pick, though
// their step is the same parameter step as the others'.
TEST_F(RebarCommandTest, EachIdStartsWithItsOwnDialogs) {
    struct Case {
        int id;
        std::vector<int> set_up;
        std::vector<int> shown;
        const char* guide;
    } const cases[] = {
        {1029, {362}, {362}, "パラメータを設定し「ＯＫ」ボタンを押してください。"},
        {1030, {358}, {358}, "パラメータを設定し「ＯＫ」ボタンを押してください。"},
        {1031, {}, {}, "左クリックで配筋線を選択して下さい。"},
        {1032, {369}, {369}, "パラメータを入力し「ＯＫ」ボタンを押して下さい。"},
        {1033, {369}, {369}, "パラメータを入力し「ＯＫ」ボタンを押して下さい。"},
        {1034, {358, 362}, {}, "マウスカーソルを移動し左クリックで該当する配筋を選択してください。"},
        {1035, {365}, {365}, "フック形状を設定し「ＯＫ」ボタンを押してください。"},
        {1036, {367}, {367}, "パラメータを入力し「ＯＫ」ボタンを押して下さい。"},
        {1039, {}, {}, "削除する配筋図形を左クリックで選択して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The notes of the start before would otherwise be added to this one's, and the lists are
        // compared whole.
        Forget();
        ASSERT_EQ(module.start(c.id), 1);
        std::vector<int> expected;
        for (int dialog : c.set_up) expected.push_back(dialog * 10000 + c.id);
        EXPECT_EQ(set_up, expected);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(bar_ids, std::vector<int>{c.id}) << "the constraint bar is set up for the id";
        EXPECT_EQ(S().step, kParameters);
        EXPECT_EQ(CWorkList::data.mode, c.id);
        EXPECT_EQ(Guide(), c.guide);
    }
}

// The module starts 1029 to 1037 and 1039. The ids tried here are the neighbours on both sides and
// the gap at 1038.
TEST_F(RebarCommandTest, IdsOfOtherModulesAreNotStarted) {
    for (int id : {1028, 1038, 1040, 1041}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(module.start(id), 0);
    }
}

TEST_F(RebarCommandTest, TheIdWithoutAMenuEntryShowsNothingAndIgnoresClicks) {
    ASSERT_EQ(module.start(1037), 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(set_up.empty());
    char text[200];
    // The buffer is filled with a known character so that any text written to it would show in its
    // first place. The call still answers 1, so a caller cannot tell from the result that no guide
    // was given.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(module.get_guide(text), 1);
    EXPECT_EQ(text[0], 'x') << "the guide is left untouched";
    Click(100, 100);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(S().step, kParameters);
}

// Two rules apply independently. The polyline flag clears the pitch and both hooks for whichever
// of these ids carries it, 1035 included. The angle is turned to radians for 1029 and 1030 only,
// 30 becoming about 0.5236, while 1032 and 1035 keep the plain 30.
TEST_F(RebarCommandTest, DecideTakesTheDialogValues) {
    struct Case {
        const char* what;
        int id;
        uint8_t polyline;
        double pitch;        // after the decide
        uint8_t start_hook;  // after the decide
        double angle;        // after the decide
    } const cases[] = {
        {"bars by points", 1030, 0, 200, 1, 30 * kPi / 180},
        {"polyline bar: no pitch, no hooks", 1030, 1, 0, 0, 30 * kPi / 180},
        {"bars in a frame", 1029, 0, 200, 1, 30 * kPi / 180},
        {"section bars keep their numbers", 1032, 0, 200, 1, 30},
        {"hook change of a polyline flag", 1035, 1, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(module.start(c.id), 1);
        B_RCBDECIDE v = Values();
        v.bar.polyline = c.polyline;
        ASSERT_EQ(Decide(c.id, v), 1);
        EXPECT_EQ(S().step, kFirstPick);
        EXPECT_DOUBLE_EQ(+S().bar.pitch, c.pitch);
        EXPECT_EQ(+S().start_hook.shape, c.start_hook);
        EXPECT_EQ(+S().end_hook.shape, c.polyline ? 0 : 2);
        EXPECT_NEAR(+S().bar.angle, c.angle, 1e-12);
        EXPECT_DOUBLE_EQ(+S().bar.radius, 10);
        // Group and layer are the bar pen's, not the dialog's.
        EXPECT_EQ(+S().bar.group, +S().pen.group);
        EXPECT_EQ(+S().bar.layer, +S().pen.layer);
    }
}

// The pick mode belongs to the popup and is no part of the decide record, so a decide must not put
// it back to a default.
TEST_F(RebarCommandTest, TheFramesPickModeChosenInThePopupOutlivesTheDecide) {
    ASSERT_EQ(module.start(1029), 1);
    // Going to points and back to figures makes each mode follow the other at least once, so
    // neither passes merely because it was the starting value.
    for (unsigned item : {CRebarCommand::kByFiguresItem, CRebarCommand::kByPointsItem, CRebarCommand::kByFiguresItem}) {
        SCOPED_TRACE(item);
        module.on_popup(item);
        ASSERT_EQ(Decide(1029, Values()), 1);
        EXPECT_EQ(S().pick_mode, item == CRebarCommand::kByPointsItem ? CRebarCommand::kFrameByPoints
                                                                       : CRebarCommand::kFrameByFigures);
    }
}

// Read as a bar record, the set flag would be taken for a polyline and would clear the pitch. The
// pitch of 1000 that comes through shows that 1036 is handled as a joint.
TEST_F(RebarCommandTest, JointDecideTakesItsSeriesFlagAsSuchAndNamesNoBar) {
    ASSERT_EQ(module.start(1036), 1);
    B_RCBDECIDE v{};
    B_RCBJOINT joint{};
    joint.kind = 3;
    joint.series = 1;  // where the bar dialogs keep the polyline flag
    joint.a = 40;
    joint.pitch = 1000;
    joint.group = 5;
    std::memcpy(&v.bar, &joint, sizeof joint);
    ASSERT_EQ(Decide(1036, v), 1);
    EXPECT_EQ(S().step, kFirstPick);
    EXPECT_EQ(+S().joint.kind, 3);
    EXPECT_EQ(+S().joint.series, 1);
    EXPECT_DOUBLE_EQ(+S().joint.a, 40);
    EXPECT_DOUBLE_EQ(+S().joint.pitch, 1000);
    EXPECT_EQ(+S().joint.group, +S().pen.group);
    // No bar is marked with -1 because 0 is a valid index, that of the first bar in the list. The
    // record arrives with zeros here, so the module has to write the -1 itself.
    EXPECT_EQ(+S().joint.bar, -1);
    EXPECT_EQ(+S().joint.item, -1);
    EXPECT_EQ(+S().joint.index, -1);
}

// Code 915 carries a length, 914 an angle in radians, and 10 frees both. One value alone only sets
// its constraint, and the end is fixed when the second arrives. Freeing afterwards drops the
// constraint but keeps the end where it was, which is why the last case still expects a bar of
// 500.
TEST_F(RebarCommandTest, ATypedLengthAndAngleFixTheEndInEitherOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> events;
        RebarConstraint constraint;
        bool end_fixed;
    } const cases[] = {
        {"length alone", {{915, 500}}, RebarConstraint::kLength, false},
        {"angle alone", {{914, kPi / 2}}, RebarConstraint::kAngle, false},
        {"length, then angle", {{915, 500}, {914, kPi / 2}}, RebarConstraint::kBoth, true},
        {"angle, then length", {{914, kPi / 2}, {915, 500}}, RebarConstraint::kBoth, true},
        {"both, then freed", {{914, kPi / 2}, {915, 500}, {10, 0}}, RebarConstraint::kNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(module.start(1030), 1);
        ASSERT_EQ(Decide(1030, Values()), 1);
        for (const auto& [code, value] : c.events) EXPECT_EQ(SendNumber(1030, code, value), 1);
        EXPECT_EQ(S().constraint, c.constraint);
        const DPT start = CRebarCommand::BarStart(), end = CRebarCommand::BarEnd();
        if (c.end_fixed) {
            // The bar is 500 long; typed last, the angle (against the x
            // axis of a group turned by 0) also gives its direction.
            EXPECT_NEAR(std::hypot(end.x - start.x, end.y - start.y), 500, 1e-9);
            // The direction is checked only where the angle came last: a length of 500 at a right
            // angle ends 0 across and 500 up from the start. Where the length comes last, just the
            // distance is checked. Indexing the second event is valid because the cases with a
            // fixed end have at least two.
            if (c.events[1].first == 914) {
                EXPECT_NEAR(end.x - start.x, 0, 1e-9);
                EXPECT_NEAR(end.y - start.y, 500, 1e-9);
            }
        } else {
            // With one value still missing the end has not moved off the start, so the bar has no
            // length yet.
            EXPECT_DOUBLE_EQ(end.x, start.x);
            EXPECT_DOUBLE_EQ(end.y, start.y);
        }
    }
}

// The group's turn is taken off the typed angle: 90 degrees in a group turned by 30 gives 60 in
// the result, so a length of 100 ends 50 across and about 86.6 up.
TEST_F(RebarCommandTest, ATypedAngleIsTakenAgainstTheDrawingInATurnedGroup) {
    ASSERT_NE(CZemInfo::_tbl, nullptr);
    GROUP_REC& group = CZemInfo::_tbl->group[0];
    const double saved = group.angle;
    group.angle = kPi / 6;
    ASSERT_EQ(module.start(1030), 1);
    ASSERT_EQ(Decide(1030, Values()), 1);
    // The length goes first so that the angle is the value that fixes the end, and with it the
    // direction.
    SendNumber(1030, 915, 100);
    SendNumber(1030, 914, kPi / 2);
    // The group table is shared with other tests, so its angle is put back. The end is read only
    // after this and must still show the turn, so it has to be worked out when the angle arrives,
    // not when it is asked for.
    group.angle = saved;
    const DPT start = CRebarCommand::BarStart(), end = CRebarCommand::BarEnd();
    EXPECT_NEAR(end.x - start.x, 100 * std::cos(kPi / 3), 1e-9);
    EXPECT_NEAR(end.y - start.y, 100 * std::sin(kPi / 3), 1e-9);
}

// After a decide these commands wait for their first pick, where an offset has nothing to apply
// to. The refusal is a result of 0, and neither the flag nor the value may have been touched.
TEST_F(RebarCommandTest, OffsetIsRefusedOutsideTheEndPick) {
    for (int id : {1029, 1030, 1032, 1033, 1036}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(module.start(id), 1);
        ASSERT_EQ(Decide(id, Values()), 1);
        EXPECT_EQ(SendNumber(id, CRebarCommand::kOffset, 50), 0);
        EXPECT_EQ(S().offset_flag, 0);
        EXPECT_DOUBLE_EQ(S().offset, 0);
    }
}

// The decide alone must change the guide from the dialog's text to that of the first pick, with no
// mouse move in between.
TEST_F(RebarCommandTest, EachIdGuidesItsFirstPick) {
    struct Case {
        int id;
        const char* guide;
    } const cases[] = {
        {1029, "左クリックで枠指定を行って下さい。"},
        {1030, "左クリックで始点を選択して下さい。"},
        {1032, "左クリックで始点を選択して下さい。"},
        {1033, "左クリックで円弧を選択して下さい。"},
        {1035, "配筋の端点を範囲指定して下さい。"},
        {1036, "マウスカーソルを配筋線の上に移動し、左クリックで決定して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(module.start(c.id), 1);
        ASSERT_EQ(Decide(c.id, Values()), 1);
        EXPECT_EQ(Guide(), c.guide);
    }
}

TEST_F(RebarCommandTest, AClosedLoopAddsTheWayToLayTheBars) {
    ASSERT_EQ(module.start(1029), 1);
    ASSERT_EQ(Decide(1029, Values()), 1);
    // The loop count is set by hand in place of picking a whole frame. The step stays the same, so
    // the guide has to look at the frame as well as at the step to add its second sentence.
    CFrameLine::p_frm.loop_count = 1;
    EXPECT_EQ(Guide(), "左クリックで枠指定を行って下さい。"
                       "  枠の選択が終了したら右ボタンメニューで「実行」を選んでください。");
}

// A right click is the softer way out: the step, the typed length and the dialogs are reset, but
// the work list keeps its mode. That is what lets the next left click bring up the section dialog
// again without a new start.
TEST_F(RebarCommandTest, TheRightButtonResetsAndTheNextClickShowsTheDialogAgain) {
    ASSERT_EQ(module.start(1032), 1);
    ASSERT_EQ(Decide(1032, Values()), 1);
    // A length is typed first so that the reset has a constraint and a value to clear.
    ASSERT_EQ(SendNumber(1032, 915, 300), 1);
    Forget();
    RightClick(100, 100);
    EXPECT_EQ(S().step, kParameters);
    EXPECT_EQ(S().constraint, RebarConstraint::kNone);
    EXPECT_DOUBLE_EQ(S().fixed_length, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(bar_shown, std::vector<int>{0});
    EXPECT_EQ(CWorkList::data.mode, 1032) << "the command stays current";
    Click(100, 100);
    EXPECT_EQ(shown, std::vector<int>{kSectionBarDialog});
}

// Unlike the right click, both of these ways also set the work list's mode to 0, so no command
// stays current. Esc is the direct release call and the dialog's cancel arrives as a record
// without values, and both must leave the same state.
TEST_F(RebarCommandTest, EscapeAndTheDialogCancelEndTheCommand) {
    for (bool from_dialog : {false, true}) {
        SCOPED_TRACE(from_dialog ? "the dialog's cancel" : "Esc");
        ASSERT_EQ(module.start(1030), 1);
        ASSERT_EQ(Decide(1030, Values()), 1);
        Forget();
        if (from_dialog) {
            EXPECT_EQ(SendRecord(1030, CRebarCommand::kRelease), 1);
        } else {
            EXPECT_EQ(module.release(), 1);
        }
        EXPECT_EQ(S().step, kParameters);
        EXPECT_EQ(CWorkList::data.mode, 0);
        EXPECT_EQ(CZemInfo::f_dsp.repainted, 1);
        EXPECT_EQ(hidden, 1);
    }
}

// Hiding is neither a reset nor a release: the dialogs and the constraint bar go away, but the
// command still waits for its first pick with the values decided.
TEST_F(RebarCommandTest, HidingTheDialogsKeepsTheStep) {
    ASSERT_EQ(module.start(1035), 1);
    ASSERT_EQ(Decide(1035, Values()), 1);
    Forget();
    EXPECT_EQ(module.hide_dialog(), 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(bar_shown, std::vector<int>{0});
    EXPECT_EQ(S().step, kFirstPick);
}

// The layer shows the whole path. It starts at 2, a synced change makes it 4 in the bar pen, the
// parameters and the kept user pen, and an unsynced 6 is then written to the current pen. The
// release brings back 4, neither the 2 from the start nor the 6, and the colour returns as it was.
TEST_F(RebarCommandTest, TheBarPenFollowsThePenBarAndTheUsersPenComesBack) {
    H_FIG user{};
    user.group = 3;
    user.layer = 2;
    user.colour = 0x123456;
    CPenSpec::hfig = user;
    ASSERT_EQ(module.start(1030), 1);
    ASSERT_EQ(Decide(1030, Values()), 1);
    EXPECT_EQ(+S().bar.group, 3) << "a decide takes the bar pen's group";
    // A group and a layer picked on the pen bar while the command runs
    // reach the next bar's figures and its parameters alike.
    CPenSpec::hfig.group = 1;
    // The argument tells the module which part of the pen has changed: 2 goes with the group here
    // and 3 with the layer below. The parameters follow at once, without another decide.
    ASSERT_EQ(module.sync_pen(2), 1);
    CPenSpec::hfig.layer = 4;
    ASSERT_EQ(module.sync_pen(3), 1);
    EXPECT_EQ(+S().pen.group, 1);
    EXPECT_EQ(+S().bar.group, 1);
    EXPECT_EQ(+S().pen.layer, 4);
    EXPECT_EQ(+S().bar.layer, 4);
    CPenSpec::hfig.layer = 6;  // the bar pen as the user would see it
    module.release();
    EXPECT_EQ(+CPenSpec::hfig.layer, 4) << "the pen kept at the last change comes back";
    EXPECT_EQ(+CPenSpec::hfig.colour, 0x123456);
}

}  // namespace

}  // namespace rebar_command_test
