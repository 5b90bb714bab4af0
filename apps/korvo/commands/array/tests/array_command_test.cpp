// The array command driven through its binding as the dispatcher's routers
// drive it, on the recording surface over the real work buffer, lists and
// undo history: the steps and what each event does in them, the range and
// its removal, the apply as a move or a copy with its one undo step, and
// the refusals that leave the drawing, the history and the selection.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "array/array_command.h"
#include "array/array_elements.h"
#include "array/array_figures.h"
#include "bitmapset/bitmapset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "measureset/measureset.h"
#include "SheetFrameList/SheetFrameList.h"
#include "platform/file.h"
#include "platform/window.h"
#include "singleset/paged_section.h"
#include "splineset/splineset.h"
#include "shared/tests/range_scene.h"

namespace {

constexpr HWND kWindow = 0x5a58;
// Flag bits of a Windows mouse message, MK_SHIFT and MK_MBUTTON, passed with the second click to
// ask for figures wholly inside the range.
constexpr unsigned kShift = 4;
constexpr unsigned kMiddle = 0x10;

// Replaces the dialog, the popup and the starting of other commands with hooks that only record,
// so a test can compare what the command asked for. Events go in through the bound module, as
// messages, dialog records and popup items.
class ArrayCommandTest : public RangeSceneTest {
protected:
    ArrayCommandTest() : RangeSceneTest(kWindow, "/home/user/array.zem") {}

    void SetUp() override {
        RangeSceneTest::SetUp();
        // The hooks are shared by all tests, so they go back to their defaults before this fixture
        // sets its own, and nothing from an earlier test stays behind.
        array_command::ResetHooks();
        array_command::Hooks& hooks = array_command::DialogHooks();
        hooks.open_dialog = [this](int command) { opened.push_back(command); };
        hooks.show_dialog = [this] { ++shown; };
        hooks.hide_dialog = [this] { ++hidden; };
        hooks.popup = [this](int, int, const array_command::PopupState& state) {
            popups.push_back(state);
            return 1;
        };
        hooks.start_command = [this](int id) { started.push_back(id); };
        module = BindModule<CArrayCommand>();
    }
    void TearDown() override {
        // The hooks capture this fixture by pointer, so they must be gone before it is destroyed.
        array_command::ResetHooks();
        RangeSceneTest::TearDown();
    }

    void Mouse(int message, int x, int y, unsigned flags = 0) { module.on_mouse(message, flags, x, y); }
    // The range from (x1, y1) to (x2, y2), window pixels.
    void Range(int x1, int y1, int x2, int y2, unsigned flags = 0) {
        // Both corners are reached by a move before the click, since the command takes the second
        // corner from the last drag and not from the click itself. The flags go with the closing
        // click alone.
        Mouse(WM_MOUSEMOVE, x1, y1);
        Mouse(WM_LBUTTONDOWN, x1, y1);
        Mouse(WM_MOUSEMOVE, (x1 + x2) / 2, (y1 + y2) / 2);
        Mouse(WM_MOUSEMOVE, x2, y2);
        Mouse(WM_LBUTTONDOWN, x2, y2, flags);
    }
    // Sends the parameters as the dialog's record and hands back the command's answer: in these
    // tests 0 when the apply is refused and the selection stays, 1 otherwise, even when the apply
    // was stopped by a failure.
    int Decide(int code, const ARRAY_COPY_PARAM& p) {
        DDE_BUF r = DialogRecord(CArrayCommand::Command(), code, &p, sizeof p);
        r.kind = 7;
        return module.on_command(&r);
    }
    int Event(int code) {
        DDE_BUF r = DialogRecord(CArrayCommand::Command(), code);
        return module.on_command(&r);
    }
    // Counts the message boxes in the whole record so far, so a test with two refusals expects 1
    // and then 2.
    static int Messages() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kMessageBox ? 1 : 0;
        return n;
    }
    // Later boxes overwrite earlier ones in the loop; the text is empty when none was shown.
    static std::string LastMessage() {
        std::string text;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) text = e.text;
        }
        return text;
    }
    // Kinds are numbered as in array_figures: 1 for lines, 2 for circles, 4 for texts.
    static int32_t Held(int kind) { return CWorkList::data.pos.count[kind]; }

    // Two lines, a circle and a text inside (100..200, 100..200); one line
    // outside.
    void Scene() {
        // The third line, from (400, 400), lies outside the ranges the tests draw about the rest,
        // so it shows that figures outside the selection are left alone.
        Draw({{110, 110, 150, 110}, {120, 130, 120, 180}, {400, 400, 450, 400}}, {{160, 160, 10}}, {{130, 190, 20, 5}});
    }

    std::vector<int> opened;
    int shown = 0;
    int hidden = 0;
    std::vector<array_command::PopupState> popups;
    std::vector<int> started;
};

// ---- Steps and events ----

// The state a row starts from.
enum From { kStep1, kStep2, kStep3, kRemoving, kRemovingAnchored };
// What the row does.
enum Do { kMoveMouse, kLeft, kRight, k560, k561, k562, k563, k948, k901, k10, k323, kPopup570 };

// One line of the table: a starting state, one event, and the whole visible state expected
// afterwards.
struct Row {
    From from;
    Do event;
    int step;           // afterwards
    bool removing;      // afterwards
    int mode;           // CWorkList::data.mode afterwards
    const char* guide;  // afterwards
};

// Walks a table of state and event pairs. Each row starts the command anew and builds its state by
// real clicks, so a row does not depend on the step the row before it ended in.
TEST_F(ArrayCommandTest, EachEventInEachStep) {
    const char* range = "範囲指定を行ってください。";
    const char* decide = "パラメータを入力し「決定」を押してください。";
    const char* removal = "除去する部分を範囲指定してください。(右ボタンを押すと除去作業を中止)";
    const Row rows[] = {
        {kStep1, kMoveMouse, 1, false, 257, range},
        {kStep1, kLeft, 2, false, 257, range},
        {kStep1, kRight, 1, false, 257, range},  // the popup
        {kStep1, k563, 1, false, 257, range},    // refused
        {kStep1, k901, 1, false, 257, range},    // nothing held
        {kStep1, k323, 1, false, 0, range},
        {kStep2, kMoveMouse, 2, false, 257, range},
        {kStep2, kLeft, 3, false, 257, decide},
        {kStep2, kRight, 1, false, 257, range},  // the rectangle given up
        {kStep2, k948, 2, false, 257, range},    // refused
        {kStep2, k10, 1, false, 257, range},
        {kStep3, kLeft, 3, false, 257, decide},
        {kStep3, kRight, 3, false, 257, decide},  // the popup
        {kStep3, k563, 3, true, 257, removal},
        {kStep3, k948, 3, true, 257, removal},
        {kStep3, k560, 1, false, 256, range},  // the selection dropped
        {kStep3, k561, 1, false, 257, range},
        {kStep3, k562, 1, false, 257, range},
        {kStep3, k10, 1, false, 257, range},
        {kStep3, k901, 1, false, 257, range},
        {kStep3, k323, 1, false, 0, range},
        {kStep3, kPopup570, 3, false, 257, decide},  // not the module's item
        {kRemoving, kLeft, 3, true, 257, removal},   // the removal anchored
        {kRemoving, k563, 3, false, 257, decide},
        {kRemoving, k901, 1, false, 257, range},
        {kRemovingAnchored, kRight, 3, true, 257, removal},
        {kRemovingAnchored, k563, 3, true, 257, removal},  // refused
        {kRemovingAnchored, kLeft, 3, true, 257, removal},
    };
    // Drawn once for all rows. The rows that apply add their copies to this drawing, so the table
    // compares steps, mode and guide text but not numbers of figures.
    Scene();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " / " + std::to_string(row.event));
        ASSERT_EQ(module.start(257), 1);
        // The states build on each other: the first click anchors the range, the second closes it,
        // popup item 563 starts the removal. The comparisons with kStep3 and kRemoving rely on the
        // order of the enum.
        if (row.from != kStep1) {
            Mouse(WM_MOUSEMOVE, 90, 90);
            Mouse(WM_LBUTTONDOWN, 90, 90);
        }
        if (row.from >= kStep3) {
            Mouse(WM_MOUSEMOVE, 210, 210);
            Mouse(WM_LBUTTONDOWN, 210, 210);
            ASSERT_EQ(CArrayCommand::Step(), 3);
        }
        if (row.from >= kRemoving) {
            ASSERT_EQ(module.on_popup(563), 1);
        }
        // One click without a drag is enough to anchor the removal rectangle; the row then tests
        // what happens while it is open.
        if (row.from == kRemovingAnchored) Mouse(WM_LBUTTONDOWN, 100, 100);
        const size_t popups_before = popups.size();
        switch (row.event) {
            case kMoveMouse: Mouse(WM_MOUSEMOVE, 150, 150); break;
            case kLeft:
                Mouse(WM_MOUSEMOVE, 150, 150);
                Mouse(WM_LBUTTONDOWN, 150, 150);
                break;
            case kRight: Mouse(WM_RBUTTONDOWN, 150, 150); break;
            case k560: EXPECT_EQ(module.on_popup(560), 1); break;
            case k561: EXPECT_EQ(module.on_popup(561), 1); break;
            case k562: EXPECT_EQ(module.on_popup(562), 1); break;
            case k563: EXPECT_EQ(module.on_popup(563), 1); break;
            case k948: EXPECT_EQ(Event(948), 1); break;
            case k901: Decide(901, ARRAY_COPY_PARAM{10, 0, 0, 1, 0}); break;
            case k10: EXPECT_EQ(Event(10), 1); break;
            case k323: EXPECT_EQ(Event(323), 1); break;
            // A return of 0 tells that the item was not handled, where the module's own items give
            // 1.
            case kPopup570: EXPECT_EQ(module.on_popup(570), 0); break;
        }
        EXPECT_EQ(CArrayCommand::Step(), row.step);
        EXPECT_EQ(CArrayCommand::Removing(), row.removing);
        EXPECT_EQ(static_cast<int>(CWorkList::data.mode), row.mode);
        EXPECT_EQ(Guide(), row.guide);
        // The right button opens the popup only when no rectangle is open: in step 2 it gives the
        // range up and in an anchored removal it drops the rectangle.
        const bool popup = row.event == kRight && (row.from == kStep1 || row.from == kStep3);
        EXPECT_EQ(popups.size(), popups_before + (popup ? 1 : 0)) << "the popup";
        // Released before the check, because the command may still have a rubber band on the
        // surface in the middle of a step.
        module.release();
        EXPECT_TRUE(surface.XorLeft().empty()) << "nothing inverted is left after Esc";
    }
}

TEST_F(ArrayCommandTest, PopupChecksAndGreying) {
    // Started with nothing drawn or selected, so the popup's state must say that the buffer is
    // empty and that no removal runs.
    ASSERT_EQ(module.start(256), 1);
    Mouse(WM_RBUTTONDOWN, 10, 10);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].command, 256);
    EXPECT_TRUE(popups[0].empty);
    EXPECT_FALSE(popups[0].removal);
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    // Starts the removal, so the second popup must report both a filled buffer and a running
    // removal.
    module.on_popup(563);
    Mouse(WM_RBUTTONDOWN, 10, 10);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].command, 257);
    EXPECT_FALSE(popups[1].empty);
    EXPECT_TRUE(popups[1].removal);
    // The pen palette and the layer setting leave the array current.
    EXPECT_EQ(module.on_popup(564), 1);
    EXPECT_EQ(module.on_popup(565), 1);
    // The hook only records the ids, in the order of the two popup items; that the array command
    // stays current is read from its step and mode below.
    EXPECT_EQ(started, (std::vector<int>{310, 307}));
    EXPECT_EQ(CArrayCommand::Step(), 3);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 257);
}

// ---- The range ----

TEST_F(ArrayCommandTest, RangesInEveryDirectionTakeTheSameFigures) {
    Scene();
    // The same square dragged from each of its four corners; a range that was not put in order
    // first would miss figures in three of them.
    const int corners[4][4] = {{90, 90, 210, 210}, {210, 210, 90, 90}, {210, 90, 90, 210}, {90, 210, 210, 90}};
    for (const auto& c : corners) {
        ASSERT_EQ(module.start(257), 1);
        Range(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(CArrayCommand::Step(), 3);
        EXPECT_EQ(Held(1), 2);
        EXPECT_EQ(Held(2), 1);
        EXPECT_EQ(Held(4), 1);
        EXPECT_EQ(shown, 1);
        // The counter runs on over the whole test, so it is cleared to let each direction expect
        // exactly one showing of the dialog.
        shown = 0;
        module.on_popup(562);
    }
}

// The Shift case is what tells the two corners apart. Up to (160, 140) the second line, which ends
// at y = 180, is only touched, so one line is held; a rectangle up to the click at (300, 300)
// would hold both lines whole.
TEST_F(ArrayCommandTest, TheSecondCornerIsWhereTheBandWasLastDragged) {
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Mouse(WM_LBUTTONDOWN, 90, 90);
    Mouse(WM_MOUSEMOVE, 160, 140);  // the band's corner: only the first line inside
    Mouse(WM_LBUTTONDOWN, 300, 300);  // a click elsewhere
    EXPECT_EQ(Held(1), 2) << "both lines touch the rectangle up to (160, 140)";
    module.on_popup(562);
    Mouse(WM_LBUTTONDOWN, 90, 90);
    Mouse(WM_MOUSEMOVE, 160, 140);
    Mouse(WM_LBUTTONDOWN, 300, 300, kShift);
    EXPECT_EQ(Held(1), 1) << "with Shift only the line wholly inside";
    module.on_popup(562);
    Mouse(WM_LBUTTONDOWN, 90, 90);
    Mouse(WM_MOUSEMOVE, 160, 140);
    Mouse(WM_LBUTTONDOWN, 300, 300, kMiddle);
    EXPECT_EQ(Held(1), 1) << "the middle button as Shift";
}

TEST_F(ArrayCommandTest, AnEmptyRangeGoesBackToTheFirstStep) {
    Scene();
    ASSERT_EQ(module.start(256), 1);
    // Nothing lies in this corner of the window, so the command returns to step 1 without showing
    // the dialog or a message.
    Range(600, 500, 650, 550);
    EXPECT_EQ(CArrayCommand::Step(), 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Messages(), 0);
}

TEST_F(ArrayCommandTest, RemovalTakesPartsOutAndOnlyTheRestIsCopied) {
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(hidden, 1) << "the dialog hides while parts are taken out";
    Mouse(WM_LBUTTONDOWN, 100, 100);
    Mouse(WM_MOUSEMOVE, 175, 175);
    // The circle spans 150 to 170 and fits into the rectangle up to 175, as does the first line.
    // The second line runs on to y = 180 and the text sits near y = 190, so those two stay
    // selected.
    Mouse(WM_LBUTTONDOWN, 175, 175, kShift);  // the first line and the circle wholly inside
    EXPECT_EQ(Held(1), 1);
    EXPECT_EQ(Held(2), 0);
    ASSERT_EQ(module.on_popup(563), 1);
    EXPECT_EQ(shown, 2) << "shown again once removal ends";
    const int32_t lines = Lines();
    // Two places for the line and the text that are left: two more lines, 1 + 2 = 3 texts, and
    // still one circle, because it was taken out.
    ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{100, 0, 0, 2, 0}), 1);
    EXPECT_EQ(Lines(), lines + 2);
    EXPECT_EQ(Circles(), 1);
    EXPECT_EQ(Texts(), 3);
}

// ---- The apply ----

TEST_F(ArrayCommandTest, CopyAddsEveryPlaceInOneUndoStep) {
    Scene();
    const std::vector<Seg> before = WindowLines();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    const int steps = CUndoStack::UndoSteps();
    // Pitch y 15 and count 1, pitch x 20 and count 2, angle 0: five places.
    ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{20, 15, 0, 2, 1}), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    EXPECT_EQ(Lines(), 3 + 2 * 5);
    EXPECT_EQ(Circles(), 1 + 5);
    EXPECT_EQ(Texts(), 1 + 5);
    std::vector<Seg> after = before;
    // The offsets in the order EachPlace hands them out: the row along x without the selection's
    // own place, then the row one pitch along y with its place at x = 0 included.
    const double places[5][2] = {{20, 0}, {40, 0}, {0, 15}, {20, 15}, {40, 15}};
    for (const auto& p : places) {
        // Window y grows downwards.
        after.push_back(Seg{110 + p[0], 110 - p[1], 150 + p[0], 110 - p[1]});
        after.push_back(Seg{120 + p[0], 130 - p[1], 120 + p[0], 180 - p[1]});
    }
    ExpectLines(after, "copied");
    EXPECT_EQ(CArrayCommand::Step(), 1);
    EXPECT_EQ(static_cast<int>(CWorkList::data.mode), 257);
    EXPECT_EQ(CWorkList().ExistData(), 0) << "the buffer cleared";
    // Takes the single step back and forward again, comparing with both sets of lines.
    UndoRedo(before, after);
}

// A copy whose places run far past the window: every copy reaches the
// drawing, and what reaches the screen is what painting the whole of block
// 2 shows there, in the same order (texts, then lines, then circles).
TEST_F(ArrayCommandTest, CopiesFarOffTheWindowAreCommittedAndTheRestShowAsBefore) {
    Scene();
    const std::vector<Seg> before = WindowLines();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    // 30 places 150 apart along x: only the first few can show on the
    // 800-pixel window.
    const ARRAY_COPY_PARAM p{150, 0, 0, 30, 0};
    // Place i starts at 110 + 150 * i. The ninth, at 1,460, is still left of 1,600, while the
    // tenth, at 1,610, is past the window's margin.
    const std::vector<char> keep = array_figures::PlacesInView(array_positions::kCopyX, p, 800, 600);
    ASSERT_EQ(keep.size(), 30u);
    EXPECT_EQ(std::count(keep.begin(), keep.end(), 1), 9) << "the boxes from x = 260 to 1,460 meet [-800, 1,600]";

    // What painting the whole array's block 2 puts on the window.
    const POS taken = CWorkList::data.pos;
    ASSERT_EQ(array_figures::Copy(array_positions::kCopyX, p), 1);
    CRecordingSurface whole(800, 600);
    {
        CDC dc(&whole);
        struct Painter : CDrawData {} painter;
        painter.PrtWrkList2(&dc, static_cast<unsigned long>(-1));
    }
    CWorkList::data.pos = taken;
    // Keeps primitives whose bounds meet the 800 by 600 window, with pixel 0 inside and pixels 800
    // and 600 outside.
    const auto onWindow = [](const CRecordingSurface::Primitive& prim) {
        // Vertices where the primitive has them, else its box.
        LONG x1 = prim.box.left, y1 = prim.box.top, x2 = prim.box.right, y2 = prim.box.bottom;
        if (!prim.points.empty()) {
            x1 = x2 = prim.points[0].x;
            y1 = y2 = prim.points[0].y;
        }
        for (const POINT& pt : prim.points) {
            x1 = std::min(x1, pt.x), y1 = std::min(y1, pt.y);
            x2 = std::max(x2, pt.x), y2 = std::max(y2, pt.y);
        }
        return x2 >= 0 && x1 < 800 && y2 >= 0 && y1 < 600;
    };
    std::vector<CRecordingSurface::Primitive> shown;
    for (const auto& prim : whole.Log()) {
        if (onWindow(prim)) shown.push_back(prim);
    }
    ASSERT_FALSE(shown.empty());

    // Drops what selecting has drawn, so only the decide's own paint is compared.
    surface.Clear();
    ASSERT_EQ(Decide(901, p), 1);
    // Each of those in the decide's paint, in order.
    size_t next = 0;
    // A match in order that allows others in between: next advances only when the awaited
    // primitive turns up. A primitive missing or out of order leaves next short of the full
    // number.
    for (const auto& prim : surface.Log()) {
        if (next < shown.size() && prim == shown[next]) ++next;
    }
    EXPECT_EQ(next, shown.size()) << "painted in view: " << next << " of " << shown.size();

    EXPECT_EQ(Lines(), 3 + 2 * 30);
    EXPECT_EQ(Circles(), 1 + 30);
    EXPECT_EQ(Texts(), 1 + 30);
    std::vector<Seg> after = before;
    for (int i = 1; i <= 30; ++i) {
        after.push_back(Seg{110.0 + 150 * i, 110, 150.0 + 150 * i, 110});
        after.push_back(Seg{120.0 + 150 * i, 130, 120.0 + 150 * i, 180});
    }
    ExpectLines(after, "copied");
    UndoRedo(before, after);
}

// Applies each move to a fresh scene. Window y grows downwards, so a shift up the drawing appears
// as a negative dy.
TEST_F(ArrayCommandTest, MoveShiftsByOnePitchAlongEachDirection) {
    struct MoveCase {
        double pitch_x, pitch_y, angle;
        double dx, dy;  // window pixels
    };
    // For 100 along an axis turned by 30 degrees the shift is 100 * cos 30 = 86.60 across and 100
    // * sin 30 = 50 up.
    const MoveCase cases[] = {
        {10, 0, 0, 10, 0},
        {100, 0, 30.0 / 180 * 3.1415926535898, 86.602540378443, -50},
        {0, 10, 0, 0, -10},
    };
    for (const MoveCase& c : cases) {
        Scene();
        const std::vector<Seg> before = WindowLines();
        ASSERT_EQ(module.start(256), 1);
        Range(90, 90, 210, 210);
        const int steps = CUndoStack::UndoSteps();
        // Both counts are 0, as a move does not read them and always has one place.
        ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{c.pitch_x, c.pitch_y, c.angle, 0, 0}), 1);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        std::vector<Seg> after = {{110 + c.dx, 110 + c.dy, 150 + c.dx, 110 + c.dy},
                                  {120 + c.dx, 130 + c.dy, 120 + c.dx, 180 + c.dy},
                                  {400, 400, 450, 400}};
        ExpectLines(after, "moved");
        // Only this case is exact: with pitch y and angle 0 the terms are 0 + 10 and 0 + 0. A
        // pitch along y is multiplied by the cosine of a quarter turn, which is tiny but not zero
        // in doubles, so x may differ in its last digits.
        if (c.pitch_y == 0 && c.angle == 0) {
            EXPECT_EQ(+StoredLine(0).x1, B(110, 110).x + 10) << "exactly";
            EXPECT_EQ(+StoredLine(0).y1, B(110, 110).y);
        }
        UndoRedo(before, after);
        // The history and the figure counts are emptied so that the next case draws onto an empty
        // drawing and StoredLine(0) is again its first line.
        CUndoStack::FreeMemory(kWindow);
        for (int kind = 0; kind < kWorkKinds; ++kind) CSingleList::data.pos.count[kind] = 0;
    }
}

TEST_F(ArrayCommandTest, PenAttributesGoToTheCopies) {
    Scene();
    CPenSpec::hfig.layer = 5;
    CPenSpec::hfig.colour = 0x123456;
    CPenSpec::hfig.line_kind = 3;
    CPenSpec::hfig.line_width = 2;
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    // Code 902 applies with the current pen's attributes, where 901 keeps those of the selection.
    ASSERT_EQ(Decide(902, ARRAY_COPY_PARAM{50, 0, 0, 1, 0}), 1);
    ASSERT_EQ(Lines(), 5);
    // The copies follow the three lines of the scene, so they are at indexes 3 and 4.
    for (int32_t i = 3; i < 5; ++i) {
        const LINE l = StoredLine(i);
        // The unary plus makes a temporary of the value, so that the macro's reference does not
        // bind to the field itself.
        EXPECT_EQ(+l.header.layer, 5);
        EXPECT_EQ(+l.header.colour, 0x123456);
        EXPECT_EQ(+l.header.line_kind, 3);
        EXPECT_EQ(+l.header.line_width, 2);
    }
    EXPECT_EQ(+StoredLine(0).header.colour, 0x0000ff) << "the selection keeps its own";
}

TEST_F(ArrayCommandTest, WallsAreCopiedAndTheCopiesUndone) {
    AddWall(B(100, 300), B(200, 300));
    ASSERT_EQ(CWallList::No, 1);
    ASSERT_EQ(module.start(257), 1);
    Range(90, 280, 210, 320);
    ASSERT_EQ(CWorkList::obj.num[kObjWall], 1);
    ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{0, 40, 0, 0, 3}), 1);
    ASSERT_EQ(CWallList::No, 4);
    // The copies follow the original in the order of their places, so index k is k pitches of 40
    // away.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(+CWallList::data[k].param.start.y, B(100, 300).y + 40 * k);
        EXPECT_EQ(+CWallList::data[k].param.start.x, B(100, 300).x);
    }
    // Run twice, to show that a redo leaves the history ready for another undo.
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CWallList::No, 1);
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(CWallList::No, 4);
    }
}

// Elements copied far past the window: their copies are painted at the
// places that can show alone, and what reaches the window is what painting
// the whole of block 2 shows there, kind by kind in the same order. Walls,
// pillars and openings paint lines and arcs alone: their places count
// within the widest pen's reach of the window; a hatching's point marks
// keep a whole window's margin; a spline in the selection (a curve laid
// through its points can reach past their box) has every copy painted.
TEST_F(ArrayCommandTest, ElementCopiesFarOffTheWindowShowAsTheWholeBlockShows) {
    // Each extra changes which places may be left unpainted, so the three runs cover the narrow
    // margin, the whole window's margin and no leaving out.
    enum Extra { kNone, kMarks, kSpline };
    for (const Extra extra : {kNone, kMarks, kSpline}) {
        const bool spline = extra == kSpline;
        SCOPED_TRACE(extra == kNone ? "walls, a pillar and an opening" : spline ? "with a spline" : "with point marks");
        AddWall(B(100, 300), B(200, 300));
        AddWall(B(100, 340), B(200, 340));
        AddPillar(B(150, 320), 5);
        AddOpening(B(150, 300).x, B(150, 300).y, 20);
        DPT points[3] = {B(110, 330), B(150, 310), B(190, 330)};
        if (spline) {
            SPLN s{};
            s.header.line_kind = 1;
            s.count = 3;
            s.points = points;
            ASSERT_EQ(CSplineList().MakeSpline(&s), 1);
        }
        if (extra == kMarks) {
            const DPT a = B(140, 310), b = B(160, 330);
            LINE sides[4] = {};
            // The first corner is repeated at the end, so that the fourth side closes the loop
            // without a special case.
            const DPT corners[5] = {a, DPT{b.x, a.y}, b, DPT{a.x, b.y}, a};
            for (int k = 0; k < 4; ++k) {
                sides[k].header.line_kind = 1;
                sides[k].x1 = corners[k].x, sides[k].y1 = corners[k].y;
                sides[k].x2 = corners[k + 1].x, sides[k].y2 = corners[k + 1].y;
            }
            PTDT mark{};
            mark.header.line_kind = 1;
            mark.x = (a.x + b.x) / 2, mark.y = (a.y + b.y) / 2;
            HATCH h{};
            h.head.pattern = 100;
            h.loops.loop_count = 1;
            // The one loop's marks run from 0 to 4, in step with the four boundary lines given
            // below.
            h.loops.line_marks[1] = 4;
            h.boundary_line_count = 4;
            h.boundary_lines = sides;
            h.point_count = 1;
            h.points = &mark;
            ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);
        }
        ASSERT_EQ(module.start(257), 1);
        Range(90, 280, 210, 350);
        ASSERT_EQ(CWorkList::obj.num[kObjWall], 2);
        ASSERT_EQ(CWorkList::obj.num[kObjPillar], 1);
        ASSERT_EQ(CWorkList::obj.num[kObjOpen], 1);
        ASSERT_EQ(CWorkList::obj.num[kObjSpline], spline ? 1 : 0);
        ASSERT_EQ(CWorkList::obj.num[kObjHatch], extra == kMarks ? 1 : 0);
        const ARRAY_COPY_PARAM p{150, 0, 0, 30, 0};
        const std::vector<char> keep = array_elements::PlacesInView(array_positions::kCopyX, p, 800, 600);
        if (spline) {
            // An empty answer here is no failure but means that no places are picked out, so every
            // copy is painted.
            EXPECT_TRUE(keep.empty());
        } else {
            ASSERT_EQ(keep.size(), 30u);
            if (extra == kMarks) {
                // The tenth place starts at 100 + 1,500 = 1,600, exactly on the margin's edge, and
                // counts because the edge is included; the eleventh would start at 1,750.
                EXPECT_EQ(std::count(keep.begin(), keep.end(), 1), 10) << "the boxes from x = 250 to 1,700 meet [-800, 1,600]";
            } else {
                // With the narrower margin the sixth place, from 1,000, still meets the limit of
                // 1,056, and the seventh, from 1,150, does not.
                EXPECT_EQ(std::count(keep.begin(), keep.end(), 1), 6) << "the boxes from x = 250 to 1,000 meet [-256, 1,056]";
            }
        }

        // What painting the whole of block 2's elements puts on the window.
        int32_t taken[kObjKinds];
        // The trial copy raises the element counts; they are put back below so that the decide
        // copies the selection and not its thirty copies.
        std::memcpy(taken, CWorkList::obj.num, sizeof taken);
        ASSERT_EQ(array_elements::Copy(array_positions::kCopyX, p), 1);
        CRecordingSurface whole(800, 600);
        {
            CDC dc(&whole);
            struct Painter : CDrawData {} painter;
            painter.PrtObjList2(&dc, -1L);
        }
        std::memcpy(CWorkList::obj.num, taken, sizeof taken);
        std::vector<CRecordingSurface::Primitive> shown;
        for (const auto& prim : whole.Log()) {
            LONG x1 = prim.box.left, y1 = prim.box.top, x2 = prim.box.right, y2 = prim.box.bottom;
            if (!prim.points.empty()) {
                x1 = x2 = prim.points[0].x;
                y1 = y2 = prim.points[0].y;
            }
            for (const POINT& pt : prim.points) {
                x1 = std::min(x1, pt.x), y1 = std::min(y1, pt.y);
                x2 = std::max(x2, pt.x), y2 = std::max(y2, pt.y);
            }
            if (x2 >= 0 && x1 < 800 && y2 >= 0 && y1 < 600) shown.push_back(prim);
        }
        ASSERT_FALSE(shown.empty());

        surface.Clear();
        ASSERT_EQ(Decide(901, p), 1);
        EXPECT_EQ(Messages(), 0) << LastMessage();
        size_t next = 0;
        for (const auto& prim : surface.Log()) {
            if (next < shown.size() && prim == shown[next]) ++next;
        }
        EXPECT_EQ(next, shown.size()) << "painted in view: " << next << " of " << shown.size();
        // The original and its 30 copies make 31 of each element, and there were two walls.
        EXPECT_EQ(CWallList::No, 2 * 31);
        EXPECT_EQ(CPillarList::No, 31);
        EXPECT_EQ(COpenwallList::No, 31);
        EXPECT_EQ(CSplineList::No, spline ? 31 : 0);
        // The command is ended before the lists are emptied, and the pick data is read again last,
        // so that the next run starts from an empty drawing.
        Event(323);
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        CSplineList().FreeMemory();
        CHatchingList().FreeMemory();
        pick.GetDataFromList();
    }
}

// Images are never part of an array's selection; a copy leaves the paper
// frame out too (a drawing holds one), while a move takes it along.
TEST_F(ArrayCommandTest, ImagesAndThePaperFrameAreLeftAlone) {
    // Two rows of two 24-bit pixels: 6 bytes each, padded to 8 as the bitmap format asks, make 16.
    std::vector<uint8_t> pixels(16, 0x40);
    BMPDATA b{};
    const DPT corners[4] = {B(120, 160), B(140, 160), B(140, 140), B(120, 140)};
    for (int k = 0; k < 4; ++k) b.corners[k] = corners[k];
    b.file_header.bfType = 0x4D42;
    b.info_header.biSize = 40;
    b.info_header.biWidth = 2;
    b.info_header.biHeight = 2;
    b.info_header.biPlanes = 1;
    b.info_header.biBitCount = 24;
    b.pixels = pixels.data();
    ASSERT_EQ(CBitmapList().MakeBitmap(&b), 1);
    auto frame = std::make_unique<PAPER_FRAME>();
    frame->paper_width = 420;
    frame->paper_height = 297;
    ASSERT_EQ(CSheetFrameList().MakePframe(frame.get()), 1);
    // The frame's outline drawn about the scene.
    PAPER_FRAME& made = CSheetFrameList::data[0];
    made.line_count = 1;
    const DPT a = B(20, 20), c = B(400, 20);
    made.lines[0] = Ln(0, a.x, a.y, c.x, c.y);
    made.lines[0].header.id = 990;
    Scene();
    // The image and the frame were made through their lists, so the pick data has to be read again
    // before a range can be tested against them.
    pick.GetDataFromList();

    ASSERT_EQ(module.start(257), 1);
    Range(0, 0, 430, 310);
    // The range covers both, so a count of 0 shows they were left out by kind and not by position.
    EXPECT_EQ(CWorkList::obj.num[kObjBitmap], 0);
    EXPECT_EQ(CWorkList::obj.num[kObjFrame], 0);
    ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{10, 0, 0, 1, 0}), 1);
    EXPECT_EQ(Messages(), 0) << LastMessage();
    EXPECT_EQ(CBitmapList::No, 1);
    EXPECT_EQ(CSheetFrameList::No, 1);
    EXPECT_EQ(Lines(), 3 + 2);

    // Read before the move, as the expected value is this one plus the pitch.
    const double x = CSheetFrameList::data[0].lines[0].x1;
    // Item 560 changes from copy to move and drops the selection, so the same range has to be
    // taken again.
    ASSERT_EQ(module.on_popup(560), 1);
    Range(0, 0, 430, 310);
    EXPECT_EQ(CWorkList::obj.num[kObjFrame], 1) << "a move takes the frame";
    EXPECT_EQ(CWorkList::obj.num[kObjBitmap], 0);
    ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{10, 0, 0, 0, 0}), 1);
    EXPECT_EQ(Messages(), 0) << LastMessage();
    EXPECT_EQ(CSheetFrameList::No, 1);
    EXPECT_DOUBLE_EQ(+CSheetFrameList::data[0].lines[0].x1, x + 10);
    EXPECT_EQ(CBitmapList::No, 1);
    EXPECT_EQ(+CBitmapList::data[0].corners[0].x, corners[0].x) << "the image stays";
    CSheetFrameList().FreeMemory();
    CBitmapList().FreeMemory();
}

// One element of a kind copied twice along y: the lists hold three, the
// commit reported nothing left out, and the step is undone and redone
// twice.
TEST_F(ArrayCommandTest, ElementKindsAreCopiedWholeAndUndone) {
    // One kind of element: how to make it and how to count what its list holds.
    struct Row {
        const char* name;
        std::function<void()> make;
        std::function<int32_t()> count;
    };
    const Row rows[] = {
        {"wall", [] { AddWall(B(100, 300), B(200, 300)); }, [] { return CWallList::No; }},
        {"pillar", [] { AddPillar(B(150, 300), 5); }, [] { return CPillarList::No; }},
        {"opening", [] { AddOpening(B(150, 300).x, B(150, 300).y, 20); }, [] { return COpenwallList::No; }},
        {"dimension",
         [] {
             MEASURE m{};
             m.kind = 501;
             m.line_count = 1;
             const DPT a = B(120, 300), b = B(180, 300);
             m.lines[0] = Ln(0, a.x, a.y, b.x, b.y);
             // A failing ASSERT leaves only this lambda, not the test; the count of 1 asserted in
             // the loop then stops the test.
             ASSERT_EQ(CMeasureList().MakeMeasure(&m), 1);
         },
         [] { return CMeasureList::No; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.make();
        pick.GetDataFromList();
        ASSERT_EQ(r.count(), 1);
        ASSERT_EQ(module.start(257), 1);
        Range(90, 270, 210, 330);
        const int steps = CUndoStack::UndoSteps();
        // Each kind is alone in the drawing, so its list goes from 1 to 3 in a single undo step.
        ASSERT_EQ(Decide(901, ARRAY_COPY_PARAM{0, 60, 0, 0, 2}), 1);
        EXPECT_EQ(Messages(), 0) << LastMessage();
        EXPECT_EQ(r.count(), 3);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        for (int round = 0; round < 2; ++round) {
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(r.count(), 1);
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(r.count(), 3);
        }
        // The command lets go before the history and the lists are emptied, which leaves nothing
        // of this kind for the next row.
        module.release();
        CUndoStack::FreeMemory(kWindow);
        CWallList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        CMeasureList().FreeMemory();
    }
}

// ---- Refusals and failures ----

TEST_F(ArrayCommandTest, CopiesBeyondTheBufferAreRefusedAndTheSelectionStays) {
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    const int steps = CUndoStack::UndoSteps();
    // The grid has 100,001 * 100,001 - 1 = 10,000,200,000 places, far beyond the 1,073,741,823
    // that two lines allow.
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{1, 1, 0, 100000, 100000}), 0);
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(CArrayCommand::Step(), 3);
    EXPECT_EQ(Held(1), 2) << "the selection stays";
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    // An offset beyond a double's range.
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{1e308, 0, 0, 10, 0}), 0);
    EXPECT_EQ(Messages(), 2);
    EXPECT_EQ(Lines(), 3);
    // The same selection then copies.
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{10, 0, 0, 1, 0}), 1);
    EXPECT_EQ(Lines(), 5);
}

TEST_F(ArrayCommandTest, ASixthGridIsRefusedBeforeAnythingIsBuilt) {
    for (int g = 0; g < 4; ++g) {
        STREET s{};
        s.param.origin = B(600 + 10 * g, 500);
        CStreetList::data[g] = s;
    }
    // The count is set by hand to go with the four entries filled above; with the two copies asked
    // for that makes six, against the five named in the message.
    CStreetList::No = 4;
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    // The selection counted as holding one grid, which two copies would
    // make the drawing's sixth and seventh.
    CWorkList::obj.num[kObjStreet] = 1;
    const int steps = CUndoStack::UndoSteps();
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{10, 0, 0, 2, 0}), 0);
    EXPECT_NE(LastMessage().find("５"), std::string::npos);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(Lines(), 3);
    // Both counts were set by hand, so they are taken back by hand before the fixture clears the
    // drawing.
    CWorkList::obj.num[kObjStreet] = 0;
    CStreetList::No = 0;
}

TEST_F(ArrayCommandTest, ASpillFileThatCannotBeWrittenStopsTheApply) {
    // 150 lines over the 200-record buffer's window (100 of block 1).
    std::vector<Seg> many;
    // The lines stand half a pixel apart from x = 100 to 174.5, all inside the range, and are more
    // than one half of the buffer holds.
    for (int i = 0; i < 150; ++i) many.push_back(Seg{100.0 + i * 0.5, 100, 100.0 + i * 0.5, 120});
    Draw(many);
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    ASSERT_EQ(Held(1), 150);
    const int steps = CUndoStack::UndoSteps();
    // A folder where the line spill file goes.
    std::string path;
    ASSERT_TRUE(pagedsection::SpillPath(CWorkList::Name, "line", &path));
    DeleteFile(path.c_str());
    // A folder of the same name cannot be opened as a file for writing, which makes the spill
    // fail. Three copies of 150 lines are 450 records, so the copy has to spill.
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{100, 0, 0, 3, 0}), 1);
    // Removed before the checks, so that the path is free again whatever they find.
    rmdir(path.c_str());
    EXPECT_EQ(Messages(), 1);
    EXPECT_NE(LastMessage().find("TEMP"), std::string::npos);
    EXPECT_EQ(Lines(), 150);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    // Unlike a refusal, which keeps step 3 and the selection, a failure during the apply drops
    // both; the drawing and the history are untouched in either case.
    EXPECT_EQ(CArrayCommand::Step(), 1);
    EXPECT_EQ(CWorkList().ExistData(), 0);
}

// Block 2's slots that cannot be had stop the copy before anything reaches
// the drawing.
TEST_F(ArrayCommandTest, SlotsThatCannotBeHadStopTheCopy) {
    AddWall(B(100, 300), B(200, 300));
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 320);
    ASSERT_EQ(CWorkList::obj.num[kObjWall], 1);
    // A copy of the growth function, put back straight after the decide so that a failing check
    // cannot leave the replacement in place for other tests.
    const auto grow = array_elements::Growth();
    array_elements::Growth() = [](OBJ_NO* want) {
        // A kind asked for more slots than memory has: the growth fails.
        want->no[kObjFrame] = INT32_MAX;
        struct Grow : CDrawData {} g;
        g.ExtendObjMemory(want);
    };
    const int steps = CUndoStack::UndoSteps();
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{0, 40, 0, 0, 2}), 1);
    array_elements::Growth() = grow;
    EXPECT_EQ(Messages(), 1);
    EXPECT_EQ(CWallList::No, 1);
    // The figures were selected along with the wall, and they must not reach the drawing either
    // when only the elements fail.
    EXPECT_EQ(Lines(), 3);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(CWorkList().ExistData(), 0);
    EXPECT_EQ(CArrayCommand::Step(), 1);
}

// The copies in view are painted before the whole array is built: when
// the elements' slots then cannot be had, the window is painted anew, so
// that it shows no copy the drawing does not hold. A copy that painted
// nothing beforehand asks for no repaint.
TEST_F(ArrayCommandTest, ACopyStoppedAfterItsPaintAsksForTheWindowAgain) {
    struct Row {
        ARRAY_COPY_PARAM p;
        bool repaint;
    };
    const Row rows[] = {
        {ARRAY_COPY_PARAM{150, 0, 0, 30, 0}, true},  // places far past the window
        {ARRAY_COPY_PARAM{0, 40, 0, 0, 2}, false},   // every place in view
    };
    AddWall(B(100, 300), B(200, 300));
    Scene();
    const auto grow = array_elements::Growth();
    // Both rows fail in the same way and leave the drawing as it was, so the scene serves twice;
    // they differ only in whether copies were painted beforehand.
    for (const Row& row : rows) {
        ASSERT_EQ(module.start(257), 1);
        Range(90, 90, 210, 320);
        ASSERT_EQ(CWorkList::obj.num[kObjWall], 1);
        array_elements::Growth() = [](OBJ_NO* want) {
            want->no[kObjFrame] = INT32_MAX;
            struct Grow : CDrawData {} g;
            g.ExtendObjMemory(want);
        };
        // Cleared just before the decide, so that requests made while selecting are not taken for
        // its repaint.
        ClearWindowRequests();
        EXPECT_EQ(Decide(901, row.p), 1);
        array_elements::Growth() = grow;
        bool repainted = false;
        for (const WindowRequest& r : WindowRequests()) {
            // Only a request for the whole of this window counts; a partial one would not be sure
            // to remove every painted copy.
            repainted = repainted || (r.kind == WindowRequest::Kind::kInvalidate && r.window == kWindow && r.whole);
        }
        EXPECT_EQ(repainted, row.repaint);
        EXPECT_EQ(CWallList::No, 1);
        EXPECT_EQ(Lines(), 3);
        EXPECT_EQ(CWorkList().ExistData(), 0);
    }
}

TEST_F(ArrayCommandTest, AnApplyOnAnEmptiedBufferRecordsNothing) {
    Scene();
    ASSERT_EQ(module.start(257), 1);
    Range(90, 90, 210, 210);
    module.on_popup(563);
    Mouse(WM_LBUTTONDOWN, 80, 80);
    // The removal rectangle is larger than the range was, so it takes out everything that was
    // selected.
    Mouse(WM_MOUSEMOVE, 220, 220);
    Mouse(WM_LBUTTONDOWN, 220, 220);
    EXPECT_EQ(CWorkList().ExistData(), 0);
    const int steps = CUndoStack::UndoSteps();
    // With nothing left to copy the apply still answers 1 and ends the removal and the step, but
    // adds no undo step that would do nothing.
    EXPECT_EQ(Decide(901, ARRAY_COPY_PARAM{10, 0, 0, 1, 0}), 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(CArrayCommand::Step(), 1);
    EXPECT_FALSE(CArrayCommand::Removing());
    EXPECT_EQ(Lines(), 3);
}

}  // namespace
