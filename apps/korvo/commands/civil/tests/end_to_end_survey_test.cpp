// The survey points through the whole program: korvo's main frame with the
// civil commands installed as the program installs them, 1003 chosen in the
// menu bar, the point table dialog worked with the mouse and its file
// dialogs answered as a user answers them. A SIMA file read and plotted in
// survey axes; the table written as CSV; a damaged file refused with the
// rows typed before kept; names too long for a point cut and counted; an
// open traverse from two clicked points; the name moved, a table of two
// points, a leader and a measure made with the mouse after dialog 276,
// saved and opened again, and shown by the real program on a virtual X
// server.
#include <QAbstractButton>
#include <QFileDialog>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "SurveyPtList/SurveyPtList.h"
#include "UndoStack/UndoStack.h"
#include "polyset/polyset.h"
#include "civil/civil_settings_register.h"
#include "civil/survey_point_command_register.h"
#include "civil/survey_table_dlg.h"
#include "civil/survey_text_dlg.h"
#include "civil/survey_traverse.h"
#include "civil/survey_traverse_dlg.h"
#include "golden_image.h"
#include "real_screen_end.h"
#include "civil/tests/civil_dialog_steps.h"
#include "civil/tests/civil_end_to_end.h"
#include "shared/command_shared.h"
#include "shared/tests/dialog_input.h"

namespace end_to_end_survey_test {

namespace {

using D = CSurveyPointTableDlg;

class SurveyEndToEnd : public CivilEndToEnd {
protected:
    void SetUp() override {
        CivilEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallCivilSettingsDialogs();
            InstallSurveyPointCommand();
        };
        RegisterResourceModule(&korvo_dialogs_b);
    }
    void TearDown() override {
        if (D::Instance().Made()) D::Instance().DestroyWindow();
        if (CTraverseDlg::Instance().Made()) CTraverseDlg::Instance().DestroyWindow();
        UnregisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = nullptr;
        CSurveyPtList().FreeMemory();
        CivilEndToEnd::TearDown();
    }

    // The program with a new drawing, 1003 chosen in the menu bar: its
    // table dialog shown.
    QWidget* StartSurvey() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr || !IsCommandEnabled(frame_, CSurveyPointCommand::kCreate)) return nullptr;
        if (!ChooseMenuBarItem(*frame_, CSurveyPointCommand::kCreate)) return nullptr;
        Pump();
        if (!D::Instance().IsWindowVisible()) return nullptr;
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // The dialog's button clicked with the mouse.
    static void ClickButton(int id) {
        civil_dialog_steps::ClickButton(D::Instance(), id);
        Pump();
    }
    static void AnswerFileDialog(const std::string& path) { civil_dialog_steps::AnswerFileDialog(path); }
    // SIMA入力 with the file of `bytes`.
    void ReadSima(const std::string& bytes) {
        const std::string path = folder + "points.sim";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        AnswerFileDialog(path);
        ClickButton(D::kSima);
    }
    static std::string Cell(int row, int column) { return D::Instance().List()->GetItemText(row, column); }
    static int Rows() { return D::Instance().List()->GetItemCount(); }
};

constexpr const char* kFivePoints =
    "G00,01,points,\r\nZ00,coordinates,\r\nA00,\r\n"
    "A01,1,P1,100.000,200.000,10.5,\r\nA01,2,P2,200.000,200.000,11.0,\r\nA01,3,P3,100.000,400.000,,\r\n"
    "A01,4,P4,200.000,400.000,12.25,\r\nA01,5,P5,150.000,300.000,9.75,\r\nA99,\r\n";

// Read, plotted in survey axes: five points in the current pen's group of
// 1:1000, whose axes are exchanged and whose origin puts their centre at its
// zero point; painted as the golden image; Ctrl+Z takes the points and gives the
// group back, Ctrl+A makes them again.
TEST_F(SurveyEndToEnd, ASimaFileIsPlottedInSurveyAxesAndUndone) {
    QWidget* drawing = StartSurvey();
    ASSERT_NE(drawing, nullptr);
    ReadSima(kFivePoints);
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(Cell(2, 3), "");
    // The pen's group drawn at 1:1000, as a survey plan is, its display
    // rates as the scale's setting leaves them.
    const int group = CPenSpec::hfig.group;
    CZemInfo::_tbl->group[group].scale_x *= 0.001;
    CZemInfo::_tbl->group[group].scale_y *= 0.001;
    CZemInfo::xRate[group] *= 0.001;
    CZemInfo::yRate[group] *= 0.001;
    const GROUP_REC before = CZemInfo::_tbl->group[group];
    ClickButton(CSurveyPointCommand::kSurveyAxes);
    ASSERT_EQ(CSurveyPtList::No, 1);
    EXPECT_FALSE(D::Instance().IsWindowVisible());
    const SURVEY& s = CSurveyPtList::data[0];
    ASSERT_EQ(+s.head.point_count, 5);
    const double hand[5][3] = {{100, 200, 10.5}, {200, 200, 11}, {100, 400, 0}, {200, 400, 12.25}, {150, 300, 9.75}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.points[i].name, "P" + std::to_string(i + 1));
        EXPECT_EQ(+s.points[i].position.x, hand[i][0]);
        EXPECT_EQ(+s.points[i].position.y, hand[i][1]);
        EXPECT_EQ(+s.points[i].elevation, hand[i][2]);
        // Metres: the figures lie at a thousand times the coordinates.
        EXPECT_NEAR(+s.figures[i].position.x, hand[i][0] * 1000, 1e-6);
    }
    const GROUP_REC& g = CZemInfo::_tbl->group[group];
    EXPECT_EQ(g.flags & 0x10, 0x10);
    EXPECT_NEAR(+g.origin_x, -300000 * before.scale_y, 1e-6);
    EXPECT_NEAR(+g.origin_y, -150000 * before.scale_x, 1e-6);
    QTest::mouseMove(drawing, QPoint(-20, -20));
    Pump();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/survey_plot.png"));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CSurveyPtList::No, 0);
        EXPECT_EQ(std::memcmp(&CZemInfo::_tbl->group[group], &before, sizeof before), 0);
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
        EXPECT_EQ(CSurveyPtList::No, 1);
        EXPECT_EQ(CZemInfo::_tbl->group[group].flags & 0x10, 0x10);
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

TEST_F(SurveyEndToEnd, TheTableIsWrittenAsCsv) {
    ASSERT_NE(StartSurvey(), nullptr);
    ReadSima(kFivePoints);
    const std::string path = folder + "points.csv";
    AnswerFileDialog(path);
    ClickButton(D::kCsv);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes,
              "測点名,Ｘ座標,Ｙ座標,標高\r\nP1,100.000,200.000,10.5\r\nP2,200.000,200.000,11.0\r\n"
              "P3,100.000,400.000,\r\nP4,200.000,400.000,12.25\r\nP5,150.000,300.000,9.75\r\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SurveyEndToEnd, ADamagedFileIsRefusedNamingItsLineAndTheRowsStay) {
    ASSERT_NE(StartSurvey(), nullptr);
    ReadSima(kFivePoints);
    ASSERT_EQ(Rows(), 5);
    ReadSima("A00,\r\nA01,1,P1,1,2,3,\r\nA01,2,P2,1,2,3,\r\nA01,3,P3,1,2,3,\r\nA01,4,P4,1,2,3,\r\n"
             "A01,5,P5,1,2,3,\r\nA01,6,P6,12,3a,3,\r\nA99,\r\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("7行目"), std::string::npos) << boxes[0];
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(Cell(0, 1), "100.000");
    EXPECT_TRUE(D::Instance().GetDlgItem(CSurveyPointCommand::kSurveyAxes)->IsWindowEnabled());
}

TEST_F(SurveyEndToEnd, NamesTooLongForAPointAreCutAndCounted) {
    ASSERT_NE(StartSurvey(), nullptr);
    const std::string name(60, 'N');
    ReadSima("A00,\r\nA01,1," + name + ",1,2,3,\r\nA01,2,short,1,2,3,\r\nA01,3," + name + ",1,2,3,\r\nA01,4," + name +
             ",1,2,3,\r\nA99,\r\n");
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Cell(0, 0), std::string(48, 'N'));
    EXPECT_EQ(Cell(1, 0), "short");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("3個", 0), 0u) << boxes[0];
    EXPECT_NE(boxes[0].find("（2、4、5行目）"), std::string::npos) << boxes[0];
}

// 1013 in a group of 1:1000: the back-sight and the station clicked,
// 90 degrees and 10 m typed in dialog 278, "OK": the point lies a quarter
// turn from the direction back to the back-sight, 10 m from the station,
// with its leg drawn.
TEST_F(SurveyEndToEnd, AnOpenTraversePlacesThePointByAngleAndDistance) {
    frame_ = StartWithNewDrawing();
    ASSERT_NE(frame_, nullptr);
    const int group = CPenSpec::hfig.group;
    CZemInfo::_tbl->group[group].scale_x *= 0.001;
    CZemInfo::_tbl->group[group].scale_y *= 0.001;
    CZemInfo::xRate[group] *= 0.001;
    CZemInfo::yRate[group] *= 0.001;
    ASSERT_TRUE(IsCommandEnabled(frame_, CSurveyPointCommand::kOpenTraverse));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CSurveyPointCommand::kOpenTraverse));
    Pump();
    QWidget* drawing = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(drawing, nullptr);
    const QPoint back(200, 250), station(400, 250);
    for (const QPoint& at : {back, station}) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    CTraverseDlg& traverse = CTraverseDlg::Instance();
    ASSERT_TRUE(traverse.IsWindowVisible());
    dialog_input::Type(traverse, CTraverseDlg::kDegrees, "90");
    dialog_input::Type(traverse, CTraverseDlg::kDistance, "10000");
    const int lines = LiveLines();
    civil_dialog_steps::ClickButton(traverse, CModuleDialog::kDecide);
    Pump();
    ASSERT_EQ(CSurveyPtList::No, 1);
    const DPT s = command_shared::ToBase(back.x(), back.y(), group);
    const DPT e = command_shared::ToBase(station.x(), station.y(), group);
    const DPT p = survey_traverse::OpenPoint(s, e, std::acos(-1.0) / 2, 10000);
    const SURVEY& made = CSurveyPtList::data[0];
    EXPECT_NEAR(+made.points[0].position.x, p.x, 1e-3);
    EXPECT_NEAR(+made.points[0].position.y, p.y, 1e-3);
    EXPECT_NEAR(std::hypot(p.x - e.x, p.y - e.y), 10000, 1e-6);
    EXPECT_EQ(LiveLines(), lines + 1) << "the leg";
    EXPECT_TRUE(traverse.IsWindowVisible()) << "ready for the next point";
    EXPECT_TRUE(boxes.empty());
}

// The commands that write texts from survey points, each chosen in the
// menu bar and worked with the mouse on the five points plotted in survey
// axes at 1:1000: the name of P1 moved and turned (1006); a table of P2
// and P5 (1009, after "ＯＫ" of dialog 276) of twelve texts and nine lines;
// a leader from P3 (1010) and the angle and distance from P1 to P2 (1012).
class SurveyTextsEndToEnd : public SurveyEndToEnd {
protected:
    void TearDown() override {
        if (CSurveyTextSetDlg::Instance().Made()) CSurveyTextSetDlg::Instance().DestroyWindow();
        CPolyList().FreeMemory();
        SurveyEndToEnd::TearDown();
    }
    static int Texts() { return static_cast<int>(CSingleList::data.pos.count[4]); }
    static QPoint On(int i) {
        const SURVEY& s = CSurveyPtList::data[0];
        const DPT w = command_shared::ToWindow(s.figures[i].position, s.head.figure_group);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void ClickAt(QPoint at) {
        QTest::mouseMove(drawing_, at);
        Pump();
        QTest::mouseClick(drawing_, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    void Choose(int id, bool texts) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id));
        Pump();
        if (!texts) return;
        CSurveyTextSetDlg& settings = CSurveyTextSetDlg::Instance();
        ASSERT_TRUE(settings.IsWindowVisible());
        civil_dialog_steps::ClickButton(settings, CModuleDialog::kDecide);
        Pump();
        ASSERT_FALSE(settings.IsWindowVisible());
    }
    void MakeTheTexts() {
        drawing_ = StartSurvey();
        ASSERT_NE(drawing_, nullptr);
        ReadSima(kFivePoints);
        const int group = CPenSpec::hfig.group;
        CZemInfo::_tbl->group[group].scale_x *= 0.001;
        CZemInfo::_tbl->group[group].scale_y *= 0.001;
        CZemInfo::xRate[group] *= 0.001;
        CZemInfo::yRate[group] *= 0.001;
        ClickButton(CSurveyPointCommand::kSurveyAxes);
        ASSERT_EQ(CSurveyPtList::No, 1);
        texts_ = Texts();
        lines_ = LiveLines();

        ASSERT_NO_FATAL_FAILURE(Choose(CSurveyPointCommand::kTextMove, false));
        const DPT name_before = CSurveyPtList::data[0].figures[0].texts[0].c1;
        ClickAt(On(0));
        ClickAt(On(0) + QPoint(30, -30));
        ClickAt(On(0) + QPoint(90, -30));
        EXPECT_NE(+CSurveyPtList::data[0].figures[0].texts[0].c1.x, name_before.x);
        EXPECT_EQ(CUndoStack::UndoSteps(), 2);

        ASSERT_NO_FATAL_FAILURE(Choose(CSurveyPointCommand::kListTable, true));
        ClickAt(On(1));
        ClickAt(On(4));
        ClickAt(QPoint(40, 40));
        QTest::mouseMove(drawing_, QPoint(60, 60));
        Pump();
        ClickAt(QPoint(80, 80));
        EXPECT_EQ(Texts(), texts_ + 12);
        EXPECT_EQ(LiveLines(), lines_ + 9);

        ASSERT_NO_FATAL_FAILURE(Choose(CSurveyPointCommand::kLeader, true));
        ClickAt(On(2));
        ClickAt(On(2) + QPoint(60, 0));
        ClickAt(On(2) + QPoint(100, -40));
        ASSERT_EQ(CPolyList::No, 1);
        EXPECT_EQ(+CPolyList::data[0].count, 3);
        EXPECT_EQ(Texts(), texts_ + 14);

        ASSERT_NO_FATAL_FAILURE(Choose(CSurveyPointCommand::kAngleDistance, true));
        ClickAt(On(0));
        ClickAt(On(1));
        EXPECT_EQ(LiveLines(), lines_ + 10);
        ClickAt(On(1) + QPoint(0, -20));
        EXPECT_EQ(Texts(), texts_ + 16);
        EXPECT_EQ(CUndoStack::UndoSteps(), 6);
        EXPECT_TRUE(boxes.empty());
        // The command let go, the cursor off the window: nothing of it shows.
        QTest::keyClick(drawing_, Qt::Key_Escape);
        QTest::mouseMove(drawing_, QPoint(-20, -20));
        Pump();
    }
    QWidget* drawing_ = nullptr;
    int texts_ = 0, lines_ = 0;
};

// Each is one step (two for the measure); Ctrl+Z takes the measure's texts
// off and Ctrl+A brings them back; the drawing saved and opened again
// holds them all and paints as its golden.
TEST_F(SurveyTextsEndToEnd, TheTextCommandsWorkWithTheMouseAndAreSavedWhole) {
    ASSERT_NO_FATAL_FAILURE(MakeTheTexts());
    QTest::keyClick(drawing_, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Texts(), texts_ + 14) << "the measure's texts undone, its line stays";
    EXPECT_EQ(LiveLines(), lines_ + 10);
    QTest::keyClick(drawing_, Qt::Key_A, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(Texts(), texts_ + 16);

    const DPT moved = CSurveyPtList::data[0].figures[0].texts[0].c1;
    const std::string stem = folder + "survey_texts";
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen(stem));
    EXPECT_EQ(Texts(), texts_ + 16);
    EXPECT_EQ(LiveLines(), lines_ + 10);
    EXPECT_EQ(CPolyList::No, 1);
    ASSERT_EQ(CSurveyPtList::No, 1);
    EXPECT_NEAR(+CSurveyPtList::data[0].figures[0].texts[0].c1.x, moved.x, 1e-6);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/survey_texts.png"));
}

// The same drawing opened by the real program on a virtual X server shows
// as its offscreen golden: 95 % of its drawn pixels and 99 % of its white
// ones, each channel within 8 steps.
TEST_F(SurveyTextsEndToEnd, TheTextsShowOnARealScreenAsTheirGolden) {
    ASSERT_NO_FATAL_FAILURE(MakeTheTexts());
    const std::string stem = HomeDir() + "survey_texts";
    ASSERT_NO_FATAL_FAILURE(SaveAndClose(stem));
    const real_screen::Shown shown = EndThenShowOnARealScreen(
        frame_, [&] { return PumpUntil([&] { return Closed(); }); }, [&] { app.ExitInstance(); }, stem + ".zem",
        KORVO_COMMAND_GOLDEN_DIR "/survey_texts.png", HomeDir());
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

}  // namespace

}  // namespace end_to_end_survey_test
