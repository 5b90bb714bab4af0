// The survey commands that make texts, through the module's binding on the
// recording surface over the real survey list, work buffer and undo
// store: the list table of picked points (1009), the leader with the
// point's coordinates (1010), the angle and distance of two points (1012)
// and the move of a point's name (1006). Each commit is one undo step,
// undone and redone twice; each cancel leaves nothing inverted and the
// picked points in their own colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "civil/survey_point_command.h"
#include "civil/survey_work_file.h"
#include "civil/tests/survey_command_fixture.h"
#include "polyset/polyset.h"
#include "shared/command_shared.h"

namespace survey_text_commands_test {

using survey_test::C;
using survey_test::kGroup;

class SurveyTextCommandTest : public survey_test::SurveyPickTest {
protected:
    void SetUp() override {
        SurveyPickTest::SetUp();
        decimals_ = CPeerLink::prt_pos;
        CPeerLink::prt_pos = 2;
        mode_ = CZemInfo::b_mode;
        CZemInfo::b_mode.dim_text_offset = 0.5;
        // The group's display rates as its scale of 1:100 gives them, so
        // that the points lie on the window.
        rates_[0] = CZemInfo::xRate[kGroup];
        rates_[1] = CZemInfo::yRate[kGroup];
        CZemInfo::xRate[kGroup] *= 0.01;
        CZemInfo::yRate[kGroup] *= 0.01;
    }
    void TearDown() override {
        CPeerLink::prt_pos = decimals_;
        CZemInfo::b_mode = mode_;
        CZemInfo::xRate[kGroup] = rates_[0];
        CZemInfo::yRate[kGroup] = rates_[1];
        CPolyList().FreeMemory();
        SurveyPickTest::TearDown();
    }
    // The command started and its text settings (2 x 3 mm, font 1) taken.
    void StartWithTexts(int command) {
        ASSERT_EQ(module.start(command), 1);
        const std::string path = survey_work::Path();
        ASSERT_TRUE(survey_work::WriteTextSettings(path, {1, 2.0, 3.0}));
        ASSERT_EQ(SendRecord(command, C::kSurveyAxes, path.c_str(), path.size() + 1), 1);
        ASSERT_EQ(C::Step(), C::kStepSecond);
    }
    void Pick(POINT p) { MoveClick(p.x, p.y); }
    static int32_t Texts() { return CSingleList::data.pos.count[4]; }
    S_WORD StoredText(int32_t i) {
        struct Probe : CDrawData {
            using CSingleList::GetWord;
        } probe;
        S_WORD t{};
        EXPECT_EQ(probe.GetWord(i, &t), 1);
        return t;
    }
    std::vector<std::string> TextStrings() {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < Texts(); ++i) texts.push_back(StoredText(i).text);
        return texts;
    }
    size_t InvertedLeft() const { return surface.XorLeft().size(); }
    // The base point in the pen's group of window point p.
    static DPT Base(POINT p) { return command_shared::ToBase(p.x, p.y, kGroup); }
    // Undo and redo of the last step, twice: `undone` and `done` check the
    // drawing before and after it.
    template <typename Undone, typename Done>
    void UndoRedoTwice(Undone undone, Done done) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            undone();
            ASSERT_EQ(undo.Redo(), 1);
            done();
        }
    }

private:
    int decimals_ = 0;
    B_MODE mode_{};
    double rates_[2] = {};
};

// ---- 1009: the list table ----

TEST_F(SurveyTextCommandTest, AListTableListsEachPointOnceInTheOrderOfTheFirstPicks) {
    ThreePoints();
    StartWithTexts(C::kListTable);
    EXPECT_EQ(Guide(), "左クリックで測量点を選択してください。");
    Pick(OnPoint(2));
    Pick(OnPoint(0));
    Pick(OnPoint(2));
    EXPECT_EQ(C::Picks(), (std::vector<int>{2, 0}));
    EXPECT_EQ(Guide(), "左クリックで測量点を選択してください、選択が済んだら任意の位置で左クリックを行って下さい。");

    const int32_t texts = Texts(), lines = Lines();
    const POINT empty{600, 500}, placed{650, 550};
    Pick(empty);
    ASSERT_EQ(C::Step(), C::kStepThird);
    EXPECT_TRUE(C::Picks().empty());
    Move(620, 520);
    Move(placed.x, placed.y);
    Click(placed.x, placed.y);
    EXPECT_EQ(C::Step(), C::kStepSecond) << "the next table can be picked at once";
    EXPECT_EQ(InvertedLeft(), 0u);
    ASSERT_EQ(Texts(), texts + 12);
    ASSERT_EQ(Lines(), lines + 9);
    const std::vector<std::string> all = TextStrings();
    const std::vector<std::string> made(all.begin() + texts, all.end());
    EXPECT_EQ(made, (std::vector<std::string>{"測点", "Ｘ", "Ｙ", "標高", "P3", "30.00", "30.00", "0.00", "P1",
                                              "10.00", "20.00", "0.00"}));
    // The table lands where the click puts its anchor, the first heading's corner.
    const S_WORD first = StoredText(texts);
    const DPT at = Base(placed);
    EXPECT_NEAR(+first.c1.x, at.x, 1e-6);
    EXPECT_NEAR(+first.c1.y, at.y, 1e-6);
    EXPECT_NEAR(+first.width, 200.0, 1e-9) << "2 mm in a group of 1:100";
    EXPECT_EQ(+first.header.font, 1);

    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    UndoRedoTwice([&] { EXPECT_EQ(Texts(), texts); EXPECT_EQ(Lines(), lines); },
                  [&] { EXPECT_EQ(Texts(), texts + 12); EXPECT_EQ(Lines(), lines + 9); });
}

// A table holds the points of one record and no more than one page of the
// work buffer: a point of another record, or a 25th, beeps and is not
// taken. A click with nothing picked and nothing under the cursor does
// nothing.
TEST_F(SurveyTextCommandTest, AListTableRefusesAnotherRecordsPointAndA25th) {
    std::vector<SurveyTableRow> rows;
    for (int i = 0; i < 25; ++i) rows.push_back({"Q" + std::to_string(i), std::to_string(i), std::to_string(i % 5), "", 3});
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kMathAxes, rows, survey_plot::kNamesShown), 1);
    ASSERT_EQ(Plot(C::kMathAxes, {{"R1", "100", "100", "", 3}}, survey_plot::kNamesShown), 1);
    StartWithTexts(C::kListTable);
    Click(5, 5);
    EXPECT_EQ(C::Step(), C::kStepSecond);
    for (int i = 0; i < 24; ++i) Pick(OnPoint(i));
    ASSERT_EQ(C::Picks().size(), 24u);
    EXPECT_EQ(Beeps(), 0);
    Pick(OnPoint(24));
    Pick(OnPoint(0, 1));
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(C::Picks().size(), 24u);
    EXPECT_EQ(C::Step(), C::kStepSecond);
}

// The picked points show in the selection colour, again after a repaint;
// a cancel at any step gives them their own colours, takes the drag image
// off and records nothing.
TEST_F(SurveyTextCommandTest, AListTableCancelledLeavesTheDrawingAsItWas) {
    ThreePoints();
    CZemInfo::b_mode.selection_colour = 0x00FF00;
    const int32_t texts = Texts(), lines = Lines();
    for (int drag = 0; drag < 2; ++drag) {
        SCOPED_TRACE(drag);
        StartWithTexts(C::kListTable);
        surface.Clear();
        Pick(OnPoint(1));
        const auto green = [this] {
            int n = 0;
            for (const auto& p : surface.Log()) n += p.colour == 0x00FF00 && p.rop2 == R2_COPYPEN ? 1 : 0;
            return n;
        };
        const int painted = green();
        EXPECT_GT(painted, 0);
        surface.Clear();
        CZemInfo::f_dsp.repainted = 1;
        CDC repaint(&surface);
        ASSERT_EQ(module.redraw(&repaint), 1);
        EXPECT_EQ(green(), painted) << "the repaint shows the pick again";
        if (drag == 1) {
            Pick(POINT{600, 500});
            Move(650, 550);
            ASSERT_GT(InvertedLeft(), 0u);
        }
        if (drag == 0) surface.Clear();
        RightClick(5, 5);
        EXPECT_EQ(C::Step(), C::kStepFirst);
        EXPECT_EQ(InvertedLeft(), 0u);
        EXPECT_TRUE(C::Feedback().Empty());
        if (drag == 0) {
            bool own = false;
            for (const auto& p : surface.Log()) own = own || (p.colour != 0x00FF00 && p.rop2 == R2_COPYPEN);
            EXPECT_TRUE(own) << "the point is drawn in its own colours again";
        }
    }
    EXPECT_EQ(Texts(), texts);
    EXPECT_EQ(Lines(), lines);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// In a group whose axes are exchanged (the survey's, as a plot in survey
// axes leaves the pen's group) the table, the leader's and the measure's
// texts are laid out as the window shows the group: the headings in one
// row from left to right, the measure's texts along its line. The angle
// stays the line's own: north is 0.
TEST_F(SurveyTextCommandTest, InExchangedAxesTheTextsReadAsTheWindowShowsThem) {
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kSurveyAxes, {{"P1", "10", "20", "", 3}, {"P2", "20", "20", "", 3}, {"P3", "30", "30", "", 3}},
                   survey_plot::kNamesShown),
              1);
    ASSERT_EQ(Group().flags & 0x10, 0x10);
    CZemInfo zem;
    const auto shown = [&](int32_t i) {
        const S_WORD t = StoredText(i);
        S_WORD w = t;
        EXPECT_EQ(zem.BasToDspWord(&t, &w), 1);
        return w;
    };
    const int32_t texts = Texts();
    StartWithTexts(C::kListTable);
    Pick(OnPoint(0));
    Pick(POINT{500, 400});
    Move(520, 420);
    Click(520, 420);
    ASSERT_EQ(Texts(), texts + 8);
    double left = -1e9;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const S_WORD heading = shown(texts + k);
        EXPECT_NEAR(+heading.c1.y, +shown(texts).c1.y, 1e-6);
        EXPECT_GT(+heading.c1.x, left);
        EXPECT_GT(+heading.c2.x, +heading.c1.x) << "it reads to the right";
        EXPECT_GT(+heading.c4.y, +heading.c1.y) << "upright";
        left = heading.c1.x;
    }
    EXPECT_GT(+shown(texts + 4).c1.y, +shown(texts).c1.y) << "the point's row below the headings";

    StartWithTexts(C::kAngleDistance);
    Pick(OnPoint(0));
    Pick(OnPoint(1));
    ASSERT_EQ(C::Step(), C::kStepTexts);
    const POINT p1 = OnPoint(0), p2 = OnPoint(1);
    ASSERT_EQ(p1.x, p2.x) << "north runs up the window";
    Move(p2.x, (p1.y + p2.y) / 2);
    Click(p2.x, (p1.y + p2.y) / 2);
    ASSERT_EQ(Texts(), texts + 10);
    const S_WORD angle = shown(texts + 8), distance = shown(texts + 9);
    EXPECT_STREQ(angle.text, "0.00");
    for (const S_WORD* t : {&angle, &distance}) {
        EXPECT_NEAR(+t->c1.x, +t->c2.x, 1e-6) << "along the line";
        EXPECT_LT(+t->c2.y, +t->c1.y) << "reading up it, from the start towards the end";
    }
    EXPECT_LT(+angle.c1.x, p1.x) << "the angle on the left of the line";
    EXPECT_GT(+distance.c1.x, p1.x);
}

// ---- 1010: the leader ----

TEST_F(SurveyTextCommandTest, ALeaderIsAPolylineWithTheCoordinatesAlongItsSecondSegment) {
    ThreePoints();
    const int32_t texts = Texts();
    StartWithTexts(C::kLeader);
    const POINT on = OnPoint(1);
    Pick(on);
    ASSERT_EQ(C::Step(), C::kStepThird);
    EXPECT_EQ(Guide(), "マウスカーソルを移動し左クリックで位置決めを行って下さい。");
    // 3 degrees off the horizontal: the bend lands on it.
    const POINT bend{on.x + 100, on.y - 5};
    Move(bend.x, bend.y);
    Click(bend.x, bend.y);
    ASSERT_EQ(C::Step(), C::kStepTexts);
    const POINT end{bend.x + 60, bend.y - 60};
    Move(end.x - 20, end.y);
    Move(end.x, end.y);
    Click(end.x, end.y);
    EXPECT_EQ(C::Step(), C::kStepSecond);
    EXPECT_EQ(InvertedLeft(), 0u);

    ASSERT_EQ(CPolyList::No, 1);
    const POLY& leader = CPolyList::data[0];
    ASSERT_EQ(+leader.count, 3);
    const DPT v0 = CSurveyPtList::data[0].figures[1].position;
    EXPECT_NEAR(+leader.points[0].x, v0.x, 1e-6);
    EXPECT_NEAR(leader.points[1].y, v0.y, 1e-6) << "the bend locked to the horizontal";
    const DPT d = Base(bend);
    EXPECT_NEAR(leader.points[1].x - v0.x, std::hypot(d.x - v0.x, d.y - v0.y), 1e-6) << "at the same distance";
    // The texts give the drawing position in millimetres: 20 m is 20000.
    ASSERT_EQ(Texts(), texts + 2);
    const S_WORD x = StoredText(texts), y = StoredText(texts + 1);
    EXPECT_STREQ(x.text, "X=20000.00");
    EXPECT_STREQ(y.text, "Y=20000.00");
    EXPECT_GT((x.c1.y + x.c3.y) / 2, (y.c1.y + y.c3.y) / 2) << "X= above the segment at 45 degrees";

    ASSERT_EQ(CUndoStack::UndoSteps(), 2) << "the polyline and its texts are one step";
    UndoRedoTwice([&] { EXPECT_EQ(CPolyList::No, 0); EXPECT_EQ(Texts(), texts); },
                  [&] { EXPECT_EQ(CPolyList::No, 1); EXPECT_EQ(Texts(), texts + 2); });
}

TEST_F(SurveyTextCommandTest, ALeaderCancelledAtEachStepLeavesNothing) {
    ThreePoints();
    for (int clicks = 0; clicks < 3; ++clicks) {
        SCOPED_TRACE(clicks);
        StartWithTexts(C::kLeader);
        const POINT on = OnPoint(0);
        if (clicks > 0) Pick(on);
        if (clicks > 1) Pick(POINT{on.x + 80, on.y + 30});
        Move(on.x + 90, on.y - 70);
        if (clicks > 0) {
            EXPECT_GT(InvertedLeft(), 0u);
        }
        RightClick(5, 5);
        EXPECT_EQ(C::Step(), C::kStepFirst);
        EXPECT_EQ(InvertedLeft(), 0u);
    }
    EXPECT_EQ(CPolyList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

// ---- 1012: angle and distance ----

TEST_F(SurveyTextCommandTest, AMeasureCommitsTheLineThenItsTexts) {
    ThreePoints();
    const int32_t texts = Texts(), lines = Lines();
    StartWithTexts(C::kAngleDistance);
    EXPECT_EQ(Guide(), "測量点から始点を左クリックで選択してください。");
    Pick(OnPoint(0));
    ASSERT_EQ(C::Step(), C::kStepThird);
    // The hover never finds the start again.
    Move(OnPoint(0).x, OnPoint(0).y);
    EXPECT_EQ(C::Record(), -1);
    Pick(OnPoint(1));
    ASSERT_EQ(C::Step(), C::kStepTexts);
    ASSERT_EQ(Lines(), lines + 1);
    const LINE l = StoredLine(lines);
    EXPECT_NEAR(+l.length, 10000, 1e-6) << "P1 to P2, 10 m";
    EXPECT_NEAR(+l.angle, 0, 1e-12);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);

    const POINT at{OnPoint(1).x + 40, OnPoint(1).y - 30};  // past the end
    Move(at.x, at.y);
    EXPECT_GT(InvertedLeft(), 0u);
    Click(at.x, at.y);
    EXPECT_EQ(InvertedLeft(), 0u);
    EXPECT_EQ(C::Step(), C::kStepSecond) << "the next measure needs no settings";
    ASSERT_EQ(Texts(), texts + 2);
    const S_WORD angle = StoredText(texts), distance = StoredText(texts + 1);
    EXPECT_STREQ(angle.text, "0.00");
    EXPECT_STREQ(distance.text, "10000.00");
    // The longer text ends at the cursor's foot on the extended line.
    EXPECT_NEAR(+distance.c2.x, Base(at).x, 1e-6);
    EXPECT_GT(+angle.c1.y, +l.y1) << "the angle on the left of the line";
    EXPECT_LT(+distance.c1.y, +l.y1);
    ASSERT_EQ(CUndoStack::UndoSteps(), 3);
    UndoRedoTwice([&] { EXPECT_EQ(Texts(), texts); EXPECT_EQ(Lines(), lines + 1); },
                  [&] { EXPECT_EQ(Texts(), texts + 2); });
}

// The end is another point of the start's record; a cancel while the
// texts are placed keeps the committed line and takes the frames off.
TEST_F(SurveyTextCommandTest, AMeasureEndsInTheStartsRecordAndACancelKeepsTheLine) {
    ThreePoints();
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kMathAxes, {{"R1", "15", "25", "", 3}}, survey_plot::kNamesShown), 1);
    const int32_t lines = Lines();
    StartWithTexts(C::kAngleDistance);
    Pick(OnPoint(0));
    Move(OnPoint(0, 1).x, OnPoint(0, 1).y);
    EXPECT_EQ(C::Record(), -1) << "no point of another record";
    Click(OnPoint(0, 1).x, OnPoint(0, 1).y);
    EXPECT_EQ(C::Step(), C::kStepThird);
    Pick(OnPoint(2));
    ASSERT_EQ(C::Step(), C::kStepTexts);
    Move(300, 300);
    EXPECT_GT(InvertedLeft(), 0u);
    RightClick(300, 300);
    EXPECT_EQ(InvertedLeft(), 0u);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_EQ(Lines(), lines + 1);
}

// ---- 1006: the name text moved ----

// In a record in metres the anchor is the new corner in metres; in one in
// millimetres the corner itself.
TEST_F(SurveyTextCommandTest, ANameMovedKeepsItsIdAndStoresItsAnchor) {
    const struct {
        uint8_t kind;
        const char* x;
        double unit;
    } cases[] = {{survey_plot::kNamesShown, "20", 1000},
                 {survey_plot::kNamesShown | survey_plot::kMillimetres, "25000", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_EQ(module.start(C::kCreate), 1);
        ASSERT_EQ(Plot(C::kMathAxes, {{"P1", "10", "20", "", 3}, {"P2", c.x, c.x, "", 3}}, c.kind), 1);
        const int rec = CSurveyPtList::No - 1;
        const S_WORD before = CSurveyPtList::data[rec].figures[1].texts[0];
        const int steps = CUndoStack::UndoSteps();
        ASSERT_EQ(module.start(C::kTextMove), 1);
        Click(5, 5);
        EXPECT_EQ(C::Step(), C::kStepFirst) << "nothing under the cursor";
        Pick(OnPoint(1, rec));
        ASSERT_EQ(C::Step(), C::kStepSecond);
        Move(400, 300);
        EXPECT_GT(InvertedLeft(), 0u);
        Click(400, 300);
        ASSERT_EQ(C::Step(), C::kStepThird);
        EXPECT_EQ(InvertedLeft(), 0u);
        // Within 5 pixels of the base's row: the frame lies level; the click
        // itself is not locked.
        Move(500, 303);
        Click(500, 340);
        EXPECT_EQ(C::Step(), C::kStepFirst);
        EXPECT_EQ(InvertedLeft(), 0u);

        const SURVEY& s = CSurveyPtList::data[rec];
        const S_WORD& after = s.figures[1].texts[0];
        EXPECT_EQ(+after.header.id, +before.header.id);
        EXPECT_STREQ(after.text, "P2");
        EXPECT_EQ(+after.header.font, +before.header.font);
        const DPT base = command_shared::ToBase(400, 300, s.head.figure_group);
        EXPECT_NEAR(+after.c1.x, base.x, 1e-6);
        EXPECT_NEAR(+after.c1.y, base.y, 1e-6);
        EXPECT_NEAR(+after.angle, std::atan2(-40.0, 100.0), 1e-9) << "turned to the click";
        // Two characters of the record's width.
        EXPECT_NEAR(std::hypot(after.c2.x - after.c1.x, after.c2.y - after.c1.y), 2 * s.head.char_width, 1e-6);
        EXPECT_NEAR(+s.points[1].anchor.x, base.x / c.unit, 1e-9);
        EXPECT_NEAR(+s.points[1].anchor.y, base.y / c.unit, 1e-9);

        ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
        UndoRedoTwice([&] { EXPECT_EQ(+CSurveyPtList::data[rec].figures[1].texts[0].c1.x, +before.c1.x); },
                      [&] { EXPECT_NEAR(+CSurveyPtList::data[rec].figures[1].texts[0].c1.x, base.x, 1e-6); });
    }
}

TEST_F(SurveyTextCommandTest, ANameMoveCancelledLeavesTheRecord) {
    ThreePoints();
    const S_WORD before = CSurveyPtList::data[0].figures[0].texts[0];
    for (int clicks = 1; clicks <= 2; ++clicks) {
        SCOPED_TRACE(clicks);
        ASSERT_EQ(module.start(C::kTextMove), 1);
        Pick(OnPoint(0));
        if (clicks > 1) Click(400, 300);
        Move(450, 320);
        RightClick(450, 320);
        EXPECT_EQ(C::Step(), C::kStepFirst);
        EXPECT_EQ(InvertedLeft(), 0u);
    }
    EXPECT_EQ(std::memcmp(&CSurveyPtList::data[0].figures[0].texts[0], &before, sizeof before), 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
}

}  // namespace survey_text_commands_test
