// The dimension change (508, 509) as the routers drive it, on the pick
// fixture's drawing (rate 1: window = base x + 210, 148.5 - base y) with
// recording stand-ins for its two dialogs: the hover mark, each kind
// changed by either command as one undo step, the placements of a linear
// dimension's line and of a value text, the cancel that puts the picked
// dimension back from the module's own copy, and the refusals that change
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shared/tests/command_surface_fixture.h"
#include "dimension/dim_change_command.h"
#include "dimension/dimension_build.h"
#include "dimension/tests/dim_change_fixture.h"
#include "measureset/measureset.h"
#include "module_registry.h"
#include "zeminfo/zeminfo.h"

namespace {

// Runs the dimension change from pick to stored result and checks the drawing, undo stack, step
// number, beeps and leftover drag drawing after it. A test stores a dimension with Put, starts the
// module with 508 or 509, picks with mouse events in window coordinates and answers the dialog
// with a 902 record; some changes then need placement clicks. The dialog hooks push the shown
// record onto the opened list, and the decide helpers send its last entry back, so a pick must
// come before a decide. The dimension list, undo stack and decimals setting are static, so fixture
// and loops reset them between runs.
constexpr HWND kWindow = 0x5080;

// A record with its ids and the ids' kind code left out, for comparing a
// dimension put back or brought back by an undo with the one stored before.
MEASURE WithoutIds(MEASURE m) {
    // The record came in by value, so clearing the ids leaves the stored dimension alone.
    for (PTDT& p : m.points) p.header.id = 0;
    for (LINE& l : m.lines) l.header.id = 0;
    for (CIRL& c : m.circles) c.header.id = 0;
    for (TEXT& t : m.texts) t.header.id = 0;
    return m;
}
bool SameRecord(const MEASURE& a, const MEASURE& b) {
    const MEASURE x = WithoutIds(a), y = WithoutIds(b);
    // The comparison is by bytes, not within a tolerance: a dimension that was recalculated
    // instead of restored can fail on the last bit of one coordinate.
    return std::memcmp(&x, &y, sizeof x) == 0;
}

class DimChangeTest : public CommandSurfaceTest {
protected:
    DimChangeTest() : CommandSurfaceTest(kWindow, "/home/user/dim_change.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ClearUiRecord();
        CMeasureList().FreeMemory();
        // The number of decimals is a global setting. It is kept here and put back in TearDown so
        // that other tests see the value they had.
        kept_decimals_ = CZemInfo::msr_pos;
        CZemInfo::msr_pos = 1;
        module = BindModule<CDimChangeCommand>();
        dim_change_command::Hooks& hooks = dim_change_command::DialogHooks();
        // Both dialogs record into the same list, so a test reads what was shown in the same way
        // for 508 and 509.
        hooks.open_attributes = [this](const MEASURE& m) { opened.push_back(m); };
        hooks.open_value = [this](const MEASURE& m) { opened.push_back(m); };
        hooks.hide = [this] { ++hidden; };
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        // The hooks capture this test object, so they must be gone before it is destroyed; a later
        // call would otherwise reach a dead object.
        dim_change_command::ResetHooks();
        CMeasureList().FreeMemory();
        CZemInfo::msr_pos = kept_decimals_;
    }

    // MakeMeasure takes a pointer to a record it may write to, hence the parameter by value. A
    // failed ASSERT here leaves only this helper, and the test body runs on.
    void Put(MEASURE m) { ASSERT_EQ(+CMeasureList().MakeMeasure(&m), 1); }
    // This refers to the live list entry, so tests that need the state before a change copy it
    // into a MEASURE first.
    static const MEASURE& Stored(int i) { return CMeasureList::data[i]; }
    // A window point on base point (x, y).
    static POINT At(double x, double y) {
        // Window y grows downwards and whole pixels lose the half: base (50, 30) gives window
        // (260, 119), since 118.5 rounds away from zero, and that pixel is base y 29.5. Checks on
        // placed lines therefore allow 0.5.
        return POINT{static_cast<LONG>(std::lround(x + 210)), static_cast<LONG>(std::lround(148.5 - y))};
    }
    // The window point of a kind's fixture that lies on one of its lines.
    static POINT OnDimension(int kind) {
        // The points follow the fixture's geometry: (15, 20) is halfway along the leader from (0,
        // 0) to (30, 40), and the angles 0.25 and 0.7 lie inside the arcs of radius 20 and 15,
        // which end at about 0.52 and 1.57.
        switch (kind) {
            case 502: return At(-10, 50);
            case 503:
            case 506: return At(5, 0);
            case 504: return At(15, 20);
            case 505: return At(20 * std::cos(0.25), 20 * std::sin(0.25));
            case 507: return At(15 * std::cos(0.7), 15 * std::sin(0.7));
            default: return At(50, 10);
        }
    }
    void PickAt(POINT p) { MoveClick(p.x, p.y); }

    // The parameter dialog's decide for 508: the block shown, changed by
    // `edit`, with the tolerance and the font name behind it.
    int DecideAttributes(const std::function<void(B_MEASURE&)>& edit, const char* font = "") {
        // ASSERT can't be used in a function that returns a value, so the failure is only noted
        // and an empty block is sent on instead of reading from an empty list.
        EXPECT_FALSE(opened.empty());
        B_MEASURE block{};
        // Copying the leading bytes relies on MEASURE beginning with the same layout as B_MEASURE.
        if (!opened.empty()) std::memcpy(&block, &opened.back(), sizeof block);
        edit(block);
        // The payload is 75 bytes of block, 41 of tolerance and 256 of font name, so the name
        // starts at 75 + 41 = 116. At most 255 bytes of it are copied, which keeps the last byte
        // zero as terminator.
        std::vector<char> payload(75 + 41 + 256, 0);
        std::memcpy(payload.data(), &block, sizeof block);
        std::strncpy(payload.data() + 116, font, 255);
        return SendRecord(508, 902, payload.data(), payload.size());
    }
    // The text dialog's decide for 509: the record shown, changed by `edit`.
    int DecideValue(const std::function<void(MEASURE&)>& edit, const char* font = "") {
        EXPECT_FALSE(opened.empty());
        MEASURE m = opened.empty() ? MEASURE{} : opened.back();
        edit(m);
        // Unlike 508, this payload carries the whole record, with the font name directly behind
        // it.
        std::vector<char> payload(sizeof(MEASURE) + 256, 0);
        std::memcpy(payload.data(), &m, sizeof m);
        std::strncpy(payload.data() + sizeof m, font, 255);
        return SendRecord(509, 902, payload.data(), payload.size());
    }
    // Expects a list of one dimension and an undo stack that was empty before the change. The
    // second round shows that undo and redo can be repeated, and the last redo leaves the changed
    // dimension stored for the caller to go on with.
    void ExpectOneUndoStepRestores(const MEASURE& before, const MEASURE& after) {
        // Taking the old dimension out and storing the new one must count together as one step;
        // two steps would leave the drawing without the dimension after a single undo.
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(undo.Undo(), 1);
            ASSERT_EQ(CMeasureList::No, 1);
            EXPECT_TRUE(SameRecord(Stored(0), before));
            ASSERT_EQ(undo.Redo(), 1);
            ASSERT_EQ(CMeasureList::No, 1);
            EXPECT_TRUE(SameRecord(Stored(0), after));
        }
    }

    std::vector<MEASURE> opened;
    int hidden = 0;

private:
    int16_t kept_decimals_ = 0;
};

TEST_F(DimChangeTest, TheFirstDimensionInListOrderIsMarkedAndMovingOffTakesTheMarkAway) {
    Put(dim_change_fixture::Linear(501));
    // Both dimensions lie on exactly the same place, so the point hits both and only list order
    // can decide between them.
    Put(dim_change_fixture::Linear(501));
    ASSERT_EQ(module.start(508), 1);
    EXPECT_EQ(+CWorkList::data.mode, 508);
    const POINT on = OnDimension(501);
    Move(on.x, on.y);
    EXPECT_EQ(dim_change_command::Picked(), 0);
    Move(700, 500);
    EXPECT_EQ(dim_change_command::Picked(), -1);
    // A click off every dimension does nothing.
    Click(700, 500);
    // Step 1 waits for a pick and step 2 for the dialog. Step 3 lays the line for 508 or the text
    // for 509, and step 6 lays the text for 508 once its line is placed.
    EXPECT_EQ(dim_change_command::Step(), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Guide(), "左クリックで寸法線を指定して下さい。");
    // A click on a dimension picks it without a move before it.
    Click(on.x, on.y);
    EXPECT_EQ(dim_change_command::Step(), 2);
    EXPECT_EQ(opened.size(), 1u);
    // In step 2 clicks wait for the dialog.
    Click(700, 500);
    EXPECT_EQ(dim_change_command::Step(), 2);
}

TEST_F(DimChangeTest, AttributeChangeOnEachKindRewritesItsValueAsOneUndoStep) {
    struct Case {
        int kind;
        // The expected values come from the geometry, not from the fixture's texts: the leader
        // gives hypot(30, 40) = 50, and the arc length is taken on the drawn arc, 15 * pi / 2 =
        // 23.56, not on the circle of radius 10.
        const char* value;
    } cases[] = {{500, "100.00"}, {501, "100.00"}, {502, "100.00"}, {503, "R10.00"},
                 {504, "50.00"},  {506, "φ20.00"}, {505, "30.00°"}, {507, "23.56"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CMeasureList().FreeMemory();
        // Steps left from the kind before would break the count of exactly one undo step.
        CUndoStack::FreeMemory(kWindow);
        opened.clear();
        Put(dim_change_fixture::OfKind(c.kind));
        const MEASURE before = Stored(0);
        ASSERT_EQ(module.start(508), 1);
        PickAt(OnDimension(c.kind));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(dim_change_command::Step(), 2);
        EXPECT_EQ(Guide(), "パラメータを入力し「OK」ボタンを押してください。");
        // The dialog shows paper millimetres: group 0's scale is 1 here.
        EXPECT_DOUBLE_EQ(opened[0].text_height, 3);
        // The setting changes between the pick and the decide, so the text must be written with
        // the decimals in force at the decide: the stored "100" becomes "100.00".
        CZemInfo::msr_pos = 2;
        ASSERT_EQ(DecideAttributes([](B_MEASURE& b) {
                      b.text_height = 4;
                      // With this flag on, a linear dimension is stored at once; with it off, the
                      // command goes on to lay the line and the text by mouse.
                      b.ext_len_on = 1;
                  }),
                  1);
        ASSERT_EQ(CMeasureList::No, 1);
        const MEASURE after = Stored(0);
        EXPECT_STREQ(after.texts[0].text, c.value);
        EXPECT_DOUBLE_EQ(+after.texts[0].height, 4);
        EXPECT_EQ(dim_change_command::Step(), 1);
        // A drag figure drawn in XOR is erased by drawing it a second time, so nothing may remain
        // once the command is back at step 1.
        EXPECT_TRUE(surface.XorLeft().empty());
        ExpectOneUndoStepRestores(before, after);
        // The rebuilt dimension is there to be picked again.
        const POINT again = OnDimension(c.kind);
        Move(again.x, again.y);
        EXPECT_EQ(dim_change_command::Picked(), 0);
        CZemInfo::msr_pos = 1;
        module.release();
    }
}

TEST_F(DimChangeTest, ALinearDimensionWithoutFixedLengthsIsLaidAgainLineThenText) {
    Put(dim_change_fixture::Linear(501));
    const MEASURE before = Stored(0);
    ASSERT_EQ(module.start(508), 1);
    PickAt(OnDimension(501));
    ASSERT_EQ(DecideAttributes([](B_MEASURE& b) { b.ext_len_on = 0; }), 1);
    // The picked dimension is out of the list while it is being laid, and the new one enters with
    // the last click.
    EXPECT_EQ(CMeasureList::No, 0);
    EXPECT_EQ(dim_change_command::Step(), 3);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し任意の位置で左クリックで寸法線を配置して下さい。");
    const POINT line = At(50, 30);
    Move(line.x, line.y);
    Move(line.x + 1, line.y);
    EXPECT_FALSE(surface.XorLeft().empty());
    Click(line.x, line.y);
    EXPECT_EQ(dim_change_command::Step(), 6);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し任意の位置で左クリックで寸法文字を配置して下さい。");
    // The placed line is checked before the dimension is stored, so it is read from the command's
    // working record, not from the list.
    EXPECT_NEAR(+dim_change_command::Rebuilt().def_points[2].y, 30, 0.5);
    // The text beyond the right end slides out with a piece of line under it.
    const POINT text = At(140, 35);
    Move(text.x, text.y);
    MoveClick(text.x, text.y);
    ASSERT_EQ(CMeasureList::No, 1);
    const MEASURE after = Stored(0);
    EXPECT_EQ(dim_change_command::Step(), 1);
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_NEAR(+after.lines[0].y1, 30, 0.5);
    EXPECT_NEAR(+after.lines[3].x1, 100, 1e-9);
    EXPECT_GT(+after.texts[0].c1.x, 100);
    EXPECT_STREQ(after.texts[0].text, "100");
    ExpectOneUndoStepRestores(before, after);
}

TEST_F(DimChangeTest, ARepaintWhileLayingTakesTheDragOffAndShowsTheDimensionWithoutItsText) {
    Put(dim_change_fixture::Linear(501));
    ASSERT_EQ(module.start(509), 1);
    PickAt(OnDimension(501));
    {
        // Picked: the repaint shows it selected.
        surface.Clear();
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
        EXPECT_FALSE(surface.Log().empty());
    }
    ASSERT_EQ(DecideValue([](MEASURE&) {}), 1);
    const POINT p = At(50, 20);
    Move(p.x, p.y);
    surface.Clear();
    // The cleared surface and this flag act as a freshly painted window. The old drag figure is no
    // longer on it, so a stroke meant to erase that figure would draw it again and show up in
    // XorLeft.
    CZemInfo::f_dsp.repainted = 1;
    {
        CClientDC dc(kWindow);
        EXPECT_EQ(module.redraw(&dc), 1);
    }
    EXPECT_FALSE(surface.Log().empty()) << "the dimension without its text";
    EXPECT_TRUE(surface.XorLeft().empty());
    Move(p.x + 3, p.y);
    EXPECT_EQ(surface.XorLeft().size(), 5u) << "the line under the text and the box's four edges";
    module.release();
    EXPECT_TRUE(surface.XorLeft().empty());
    // Releasing in the middle of the placement puts the picked dimension back, so the list holds
    // one again.
    EXPECT_EQ(CMeasureList::No, 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
}

TEST_F(DimChangeTest, ValueChangeOnEachKindTakesTheNewTextAndLaysItAgain) {
    for (int kind : {500, 501, 502, 503, 504, 506, 505, 507}) {
        SCOPED_TRACE(kind);
        CMeasureList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        opened.clear();
        Put(dim_change_fixture::OfKind(kind));
        const MEASURE before = Stored(0);
        ASSERT_EQ(module.start(509), 1);
        PickAt(OnDimension(kind));
        ASSERT_EQ(opened.size(), 1u);
        ASSERT_EQ(DecideValue([](MEASURE& m) {
                      std::strcpy(m.texts[0].text, "ABC");
                      m.text_width = 2.5;
                  }),
                  1);
        // The angle and arc-length kinds are stored straight from the decide, with no placement by
        // mouse.
        const bool curved = kind == 505 || kind == 507;
        if (!curved) {
            EXPECT_EQ(dim_change_command::Step(), 3);
            EXPECT_EQ(Guide(), "マウスカーソルを移動し任意の位置で左クリックで文字を配置して下さい。");
            EXPECT_EQ(CMeasureList::No, 0);
            const POINT p = OnDimension(kind);
            // Subtracting 5 from window y moves the cursor up, 5 units higher in base coordinates.
            Move(p.x, p.y - 5);
            MoveClick(p.x, p.y - 5);
        }
        ASSERT_EQ(CMeasureList::No, 1);
        const MEASURE after = Stored(0);
        EXPECT_STREQ(after.texts[0].text, "ABC");
        EXPECT_DOUBLE_EQ(+after.texts[0].width, 2.5);
        EXPECT_DOUBLE_EQ(+after.text_width, 2.5);
        EXPECT_EQ(dim_change_command::Step(), 1);
        EXPECT_TRUE(surface.XorLeft().empty());
        if (curved) {
            // Left where it was: the box about its old centre.
            const TEXT& was = before.texts[0];
            const TEXT& now = after.texts[0];
            // c1 and c3 are opposite corners, so their mean is the box's centre, which must stay
            // although the text's length and cell width change.
            EXPECT_NEAR(+(now.c1.x + now.c3.x) / 2, +(was.c1.x + was.c3.x) / 2, 1e-9);
            EXPECT_NEAR(+(now.c1.y + now.c3.y) / 2, +(was.c1.y + was.c3.y) / 2, 1e-9);
            // The side from c1 to c2 is the text's length: three characters of width 2.5 make 7.5.
            EXPECT_NEAR(+std::hypot(now.c2.x - now.c1.x, now.c2.y - now.c1.y), 7.5, 1e-9);
        } else {
            // Laid on the cursor's side of its line, the line under it a
            // piece of the dimension line.
            const LINE& under = after.lines[kind <= 502 ? 3 : 1];
            EXPECT_GT(+under.length, 0);
        }
        ExpectOneUndoStepRestores(before, after);
        module.release();
    }
}

TEST_F(DimChangeTest, ACancelAfterTheDecidePutsThePickedDimensionBackWithoutAnUndoStep) {
    struct Case {
        const char* name;
        int mode;
        // Each action runs after the decide and one mouse move, when the dimension is out of the
        // list and a drag figure may be on the screen.
        std::function<void()> end;
    } cases[] = {
        {"509, right button", 509, [this] { RightClick(300, 300); }},
        {"509, the dialog's cancel", 509, [this] { SendRecord(509, 323); }},
        {"508, Esc while laying the line", 508, [this] { module.release(); }},
        {"509, started again", 509, [this] { module.start(509); }},
        {"508, cancel while laying the text", 508,
         [this] {
             const POINT line = At(50, 30);
             // This click places the line and takes 508 from step 3 to step 6, so the cancel is
             // also tried in the text placement.
             MoveClick(line.x, line.y);
             Move(line.x, line.y + 10);
             module.cancel();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMeasureList().FreeMemory();
        opened.clear();
        hidden = 0;
        Put(dim_change_fixture::Linear(501));
        const MEASURE before = Stored(0);
        ASSERT_EQ(module.start(c.mode), 1);
        PickAt(OnDimension(501));
        if (c.mode == 508) {
            ASSERT_EQ(DecideAttributes([](B_MEASURE& b) { b.ext_len_on = 0; }), 1);
        } else {
            ASSERT_EQ(DecideValue([](MEASURE& m) { std::strcpy(m.texts[0].text, "9"); }), 1);
        }
        ASSERT_EQ(CMeasureList::No, 0);
        const POINT p = At(50, 20);
        Move(p.x, p.y);
        c.end();
        ASSERT_EQ(CMeasureList::No, 1);
        EXPECT_TRUE(SameRecord(Stored(0), before));
        // The undo stack is not cleared between these cases, so a step left by any of them would
        // show here.
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        EXPECT_EQ(dim_change_command::Step(), 1);
        EXPECT_GE(hidden, 1);
        EXPECT_TRUE(surface.XorLeft().empty());
        module.release();
    }
}

TEST_F(DimChangeTest, RefusedChangesBeepAndLeaveTheDrawingAsItWas) {
    struct Case {
        const char* name;
        int mode;
        std::function<int()> decide;
    } cases[] = {
        {"a value past 19 bytes", 509,
         [this] {
             // The fill covers the whole array and leaves no terminator, so the length has to be
             // judged within the array's bounds.
             return DecideValue([](MEASURE& m) { std::memset(m.texts[0].text, '1', sizeof m.texts[0].text); });
         }},
        {"a text height of no number", 509,
         [this] { return DecideValue([](MEASURE& m) { m.text_height = std::nan(""); }); }},
        {"a value past 19 bytes from the new decimals", 508,
         [this] {
             // The length of 1234567890123 has 13 digits; with a point and 16 decimals it needs 30
             // bytes, while one decimal gives 15 and fits.
             CZemInfo::msr_pos = 16;
             return DecideAttributes([](B_MEASURE& b) { b.ext_len_on = 1; });
         }},
        {"the picked dimension changed under the dialog", 509,
         [this] {
             // The stored record now differs from the one shown when the dialog opened, which must
             // be noticed at the decide. The shift is taken back afterwards so that the final
             // comparison sees only what the command did.
             CMeasureList::data[0].texts[0].c1.x += 1;
             const int answer = DecideValue([](MEASURE&) {});
             CMeasureList::data[0].texts[0].c1.x -= 1;
             return answer;
         }},
        {"an endless length", 508,
         [this] {
             return DecideAttributes([](B_MEASURE& b) {
                 b.ext_len_on = 1;
                 b.dist1 = HUGE_VAL;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMeasureList().FreeMemory();
        CUndoStack::FreeMemory(kWindow);
        opened.clear();
        ClearUiRecord();
        MEASURE big = dim_change_fixture::Linear(501, {0, 0}, {1234567890123, 0}, {0, 10}, {1234567890123, 10});
        Put(big);
        const MEASURE before = Stored(0);
        ASSERT_EQ(module.start(c.mode), 1);
        PickAt(OnDimension(501));
        ASSERT_EQ(opened.size(), 1u);
        // A refused decide still counts as handled and returns 1; the beep and the unchanged
        // drawing tell it from an accepted one.
        EXPECT_EQ(c.decide(), 1);
        EXPECT_EQ(Beeps(), 1);
        ASSERT_EQ(CMeasureList::No, 1);
        // The ids are compared too, unlike in SameRecord: a refused change must leave the entry
        // itself alone, not take it out and store it anew.
        EXPECT_EQ(std::memcmp(&Stored(0), &before, sizeof before), 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), 0);
        EXPECT_EQ(dim_change_command::Step(), 1);
        // One case raises the decimals to 16, which must not carry over to the next.
        CZemInfo::msr_pos = 1;
        module.release();
    }
}

TEST_F(DimChangeTest, AGroupOfScaleZeroIsRefusedAtThePickAndADecideOutsideTheDialogIsIgnored) {
    MEASURE m = dim_change_fixture::Linear(501);
    Put(m);
    ASSERT_EQ(module.start(508), 1);
    const DDE_BUF early = DialogRecord(508, 902);
    DDE_BUF copy = early;
    // No dimension is picked yet, so the record is not taken and the answer is 0, unlike a refused
    // decide, which returns 1.
    EXPECT_EQ(module.on_command(&copy), 0);
    GROUP_REC& group = CZemInfo::_tbl->group[0];
    const double kept = group.scale_x;
    const POINT on = OnDimension(501);
    Move(on.x, on.y);
    // The scale is zero only during the click, after a normal hover, so the refusal comes from the
    // pick itself. The group table is shared, so the old value goes back at once.
    group.scale_x = 0;
    Click(on.x, on.y);
    group.scale_x = kept;
    EXPECT_EQ(Beeps(), 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(dim_change_command::Step(), 1);
    EXPECT_EQ(module.release(), 1);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    // The module starts for 508 and 509 but turns down the neighbouring number.
    EXPECT_EQ(module.start(510), 0);
}

}  // namespace
