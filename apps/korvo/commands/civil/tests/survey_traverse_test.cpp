// The traverses: the points set off by angle and distance (against hand
// values), the two commands through the module's binding on the recording
// surface (the base given by clicks, each OK a point with its leg, one undo
// step, the next point from the last), and dialog 278's values as the
// working file carries them.
#include "civil/survey_traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PeerLink/PeerLink.h"
#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "civil/survey_plot.h"
#include "civil/survey_traverse_dlg.h"
#include "civil/survey_work_file.h"
#include "civil/tests/civil_dialog_fixture.h"
#include "civil/tests/survey_command_fixture.h"
#include "korvo_resources.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "qt_test_app.h"
#include "shared/command_shared.h"

namespace survey_traverse_test {

namespace {

using survey_test::C;
using survey_test::kGroup;
using survey_traverse::Angle;
using survey_traverse::OpenPoint;
using survey_traverse::RadialPoint;

TEST(TraverseGeometry, PointsAreSetOffAsTheSurveyorTurns) {
    const double quarter = std::acos(-1.0) / 2;
    const struct {
        const char* name;
        DPT s, e;
        double angle, distance;
        DPT p;
    } cases[] = {
        {"no turn: back towards the back-sight", {0, 0}, {10, 0}, 0, 5, {5, 0}},
        {"a quarter turn, line to the right", {0, 0}, {10, 0}, quarter, 5, {10, -5}},
        {"a quarter turn, line to the left: negated", {10, 0}, {0, 0}, quarter, 5, {0, -5}},
        {"a vertical line upwards: negated", {0, 0}, {0, 10}, quarter, 5, {-5, 10}},
        {"a vertical line downwards", {0, 10}, {0, 0}, quarter, 5, {-5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DPT p = OpenPoint(c.s, c.e, c.angle, c.distance);
        EXPECT_NEAR(p.x, c.p.x, 1e-9);
        EXPECT_NEAR(p.y, c.p.y, 1e-9);
    }
    // Radial: from the first axis, which is y where the group exchanges them.
    const DPT b{100, 200};
    EXPECT_NEAR(RadialPoint(b, 0, 7, false).x, 107, 1e-12);
    EXPECT_NEAR(RadialPoint(b, 0, 7, true).y, 207, 1e-12);
    EXPECT_NEAR(RadialPoint(b, 0, 7, true).x, 100, 1e-12);
    // 30 degrees 30 minutes.
    EXPECT_NEAR(Angle(30, 30, 0), 0.53232542185827, 1e-13);
    EXPECT_NEAR(Angle(-1, 0, 3600), 0, 1e-15) << "summed as typed";
}

class TraverseCommandTest : public SurveyCommandTest {
protected:
    void SetUp() override {
        SurveyCommandTest::SetUp();
        SurveyHooks().show_traverse = [this](int mode) { traverse_shown.push_back(mode); };
    }
    int Ok(double angle, double distance, int draw_line = 1, const char* name = "T1") {
        SurveyTraverse t;
        t.name = name;
        t.kind = 2;
        t.draw_line = draw_line;
        t.angle = angle;
        t.distance = distance;
        t.point_size = 2;
        t.width = 2.5;
        t.height = 3;
        t.elevation = 4.5;
        EXPECT_TRUE(survey_work::WriteTraverse(survey_work::Path(), t));
        return SendRecord(C::kOpenTraverse, 902);
    }
    std::vector<int> traverse_shown;
};

// 1013 on a drawing without records: two clicks give the base line, each
// OK a one-point record in millimetres and its leg, one undo step each;
// the next point goes on from the last leg.
TEST_F(TraverseCommandTest, AnOpenTraverseGoesOnFromItsLastLeg) {
    ASSERT_EQ(module.start(C::kOpenTraverse), 1);
    EXPECT_EQ(Ok(0, 5), 0) << "no base yet";
    MoveClick(100, 300);
    MoveClick(300, 300);
    ASSERT_EQ(C::Step(), C::kStepThird);
    EXPECT_EQ(traverse_shown, std::vector<int>{1});
    EXPECT_EQ(C::Record(), -1) << "no record to go into";
    const DPT s = command_shared::ToBase(100, 300, kGroup), e = command_shared::ToBase(300, 300, kGroup);
    const int lines = Lines();
    const double quarter = std::acos(-1.0) / 2;
    ASSERT_EQ(Ok(quarter, 5000), 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    const DPT p = OpenPoint(s, e, quarter, 5000);
    const SURVEY& made = CSurveyPtList::data[0];
    EXPECT_EQ(+made.head.options, 0x10) << "millimetres, names hidden";
    EXPECT_NEAR(+made.points[0].position.x, p.x, 1e-9);
    EXPECT_NEAR(+made.points[0].position.y, p.y, 1e-9);
    EXPECT_EQ(+made.points[0].elevation, 4.5);
    EXPECT_EQ(+made.points[0].style, 2);
    EXPECT_DOUBLE_EQ(+made.head.symbol_size, 200.0) << "2 mm in a group of 1:100";
    EXPECT_DOUBLE_EQ(+made.head.char_height, 300.0);
    ASSERT_EQ(Lines(), lines + 1);
    const LINE leg = StoredLine(Lines() - 1);
    EXPECT_NEAR(+leg.x1, e.x, 1e-9);
    EXPECT_NEAR(+leg.y2, p.y, 1e-9);
    EXPECT_EQ(C::Step(), 4);
    EXPECT_EQ(Guide(), "") << "no guide from step 4 on";

    // The next leg turns from the direction back to the old station.
    ASSERT_EQ(Ok(quarter, 5000, 0), 1);
    const DPT q = OpenPoint(e, p, quarter, 5000);
    ASSERT_EQ(CSurveyPtList::No, 2);
    EXPECT_NEAR(+CSurveyPtList::data[1].points[0].position.x, q.x, 1e-9);
    EXPECT_EQ(Lines(), lines + 1) << "no leg asked for";
    EXPECT_EQ(C::Step(), 5);

    ASSERT_EQ(CUndoStack::UndoSteps(), 2);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CSurveyPtList::No, 0);
    EXPECT_EQ(Lines(), lines);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(CSurveyPtList::No, 1);
    EXPECT_EQ(Lines(), lines + 1);
}

// 1014 from a point of a record in metres: the point joins the record in
// metres; the next OK goes on from the point just made.
TEST_F(TraverseCommandTest, ARadialTraverseAddsToThePickedRecordInItsUnit) {
    ASSERT_EQ(module.start(C::kCreate), 1);
    ASSERT_EQ(Plot(C::kMathAxes, {{"P1", "10", "20", "", 3}, {"P2", "30", "40", "", 3}}), 1);
    ASSERT_EQ(module.start(C::kRadialTraverse), 1);
    Click(5, 5);
    EXPECT_EQ(C::Step(), C::kStepFirst) << "no point under the cursor";
    const SURVEY& s = CSurveyPtList::data[0];
    const DPT b = s.figures[0].position;
    const DPT w = command_shared::ToWindow(b, s.head.figure_group);
    MoveClick(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    ASSERT_EQ(C::Step(), C::kStepSecond);
    ASSERT_EQ(Ok(0, 1500), 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    ASSERT_EQ(+CSurveyPtList::data[0].head.point_count, 3);
    const PT_SRV& added = CSurveyPtList::data[0].points[2];
    EXPECT_STREQ(added.name, "T1");
    EXPECT_NEAR(+added.position.x, (b.x + 1500) / 1000, 1e-9);
    EXPECT_NEAR(+added.position.y, b.y / 1000, 1e-9);
    ASSERT_EQ(Ok(0, 1500), 1);
    EXPECT_NEAR(+CSurveyPtList::data[0].points[3].position.x, (b.x + 3000) / 1000, 1e-9) << "from the last point";
    EXPECT_EQ(C::Step(), 4);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(+CSurveyPtList::data[0].head.point_count, 3);
}

TEST_F(TraverseCommandTest, AnOkThatCannotPlaceAPointChangesNothing) {
    ASSERT_EQ(module.start(C::kOpenTraverse), 1);
    MoveClick(100, 300);
    MoveClick(300, 300);
    const int beeps = Beeps();
    EXPECT_EQ(Ok(0, 5000, 1, std::string(49, 'N').c_str()), 0) << "a name too long";
    EXPECT_EQ(Ok(0, 0), 0) << "no distance";
    EXPECT_EQ(Beeps(), beeps + 2);
    std::ofstream(survey_work::Path(), std::ios::binary | std::ios::trunc) << std::string(100, '\0');
    EXPECT_EQ(SendRecord(C::kOpenTraverse, 902), 0);
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find(survey_work::Path()), std::string::npos);
    EXPECT_EQ(CSurveyPtList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(C::Step(), C::kStepThird);
}

// Dialog 278 as the program binds it: its first values, the angle of the
// degrees, minutes and seconds typed, every number through single
// precision, and "OK" placing a point with the dialog left open.
class TraverseDlgTest : public CivilDialogTest<SurveyCommandTest> {
protected:
    TraverseDlgTest() : CivilDialogTest(0x5e5f) {}
    void SetUp() override {
        CivilDialogTest::SetUp();
        ResetSurveyHooks();
        InstallTraverseDialog();
    }
    std::vector<CDialog*> Dialogs() const override { return {&CTraverseDlg::Instance()}; }
};

TEST_F(TraverseDlgTest, OkSendsTheTypedPointAndStaysOpen) {
    using D = CTraverseDlg;
    D& d = D::Instance();
    ASSERT_EQ(module.start(C::kOpenTraverse), 1);
    EXPECT_FALSE(d.IsWindowVisible()) << "hidden until the base is given";
    MoveClick(100, 300);
    MoveClick(300, 300);
    ASSERT_TRUE(d.IsWindowVisible());
    EXPECT_EQ(DialogItemText(d, D::kPointSize), "1.500");
    EXPECT_EQ(d.IsDlgButtonChecked(D::kDrawLine), BST_CHECKED);
    EXPECT_EQ(d.IsDlgButtonChecked(D::kHideName), BST_CHECKED);
    ASSERT_TRUE(SetDialogEditText(d, D::kDegrees, "30"));
    ASSERT_TRUE(SetDialogEditText(d, D::kMinutes, "30"));
    ASSERT_TRUE(SetDialogEditText(d, D::kDistance, "1234.56789"));
    ASSERT_TRUE(SetDialogEditText(d, D::kName, "T9"));
    ASSERT_TRUE(PressDialogButton(d, D::kShowName));
    EXPECT_NEAR(d.Values().angle, 0.53232542185827, 1e-13);
    EXPECT_EQ(d.Values().distance, 1234.56787109375);
    EXPECT_EQ(d.Values().show_name, 1);
    ASSERT_TRUE(PressDialogButton(d, CModuleDialog::kDecide));
    EXPECT_TRUE(d.IsWindowVisible());
    ASSERT_EQ(CSurveyPtList::No, 1);
    EXPECT_STREQ(CSurveyPtList::data[0].points[0].name, "T9");
    EXPECT_EQ(+CSurveyPtList::data[0].head.options, 0x11);
    ASSERT_TRUE(PressDialogButton(d, CModuleDialog::kDecide));
    EXPECT_EQ(CSurveyPtList::No, 2) << "one point per press";
    ASSERT_TRUE(PressDialogButton(d, CModuleDialog::kCancel));
    EXPECT_EQ(CWorkList::data.mode, 0);
    EXPECT_FALSE(d.IsWindowVisible());
}

}  // namespace

}  // namespace survey_traverse_test
