// The division commands through the whole program: korvo's own main frame
// with the modules installed as the program installs them, on a drawing
// opened from a file, driven through the menu bar, the values typed into
// the real dialogs, their buttons clicked and real Qt mouse and key events
// on the drawing window; the drawing saved, opened again and compared.
// Each case runs in a process of its own.
#include "edit/tests/end_to_end_lines.h"

#include <QLineEdit>

#include "edit/divide_join_command_register.h"
#include "edit/line_divide_command_register.h"
#include "edit/parallel_divide_command_register.h"
#include "edit/point_on_line_dlg.h"

namespace {

class DivisionEndToEnd : public LinesEndToEnd {
protected:
    void SetUp() override {
        LinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallDivideJoinCommand();
            InstallParallelDivideCommand();
            InstallLineDivideCommand();
        };
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        ResetDivideJoinHooks();
        ResetParallelDivideHooks();
        ResetLineDivideHooks();
        LinesEndToEnd::TearDown();
    }

    // `text` typed over the whole text of edit `id`, then Enter when asked.
    static void Type(CDialog& dialog, int id, const char* text, bool enter = false) {
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr) edit = control->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter) QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
    static void Click(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
};

// 263 from the menu: the count typed into its dialog, four line ends
// clicked; then 264 with its own dialog and two lines picked. Ctrl+Z takes
// both parallel lines away in one step and Ctrl+A brings them back; the
// saved drawing opens with both sets.
TEST_F(DivisionEndToEnd, DivideJoinAndParallelDivideAreSavedAndOpenAgain) {
    const std::vector<Ends> lines{{0, 0, 0, 30}, {40, 0, 40, 30}, {60, 0, 100, 0}, {60, 30, 100, 30}};
    QWidget* drawing = StartWithLines(lines, "divisions");
    ASSERT_NE(drawing, nullptr);
    CZemInfo::b_snap.end = 1;

    ASSERT_TRUE(IsCommandEnabled(frame_, 263));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 263));
    Pump();
    CDivisionCountDlg& join = CDivisionCountDlg::For(263);
    ASSERT_TRUE(join.IsWindowVisible());
    Type(join, CDivisionCountDlg::kCount, "3", true);
    EXPECT_FALSE(join.IsWindowVisible());
    for (const QPoint& p : {At(0, 0), At(0, 30), At(40, 0), At(40, 30)}) Click(drawing, p);
    ASSERT_EQ(LiveLines(), 6);

    ASSERT_TRUE(IsCommandEnabled(frame_, 264));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 264));
    Pump();
    EXPECT_FALSE(join.IsWindowVisible()) << "another command hides the first dialog";
    CDivisionCountDlg& parallel = CDivisionCountDlg::For(264);
    ASSERT_TRUE(parallel.IsWindowVisible());
    Type(parallel, CDivisionCountDlg::kCount, "3");
    ASSERT_TRUE(ClickButton(parallel, CModuleDialog::kDecide));
    Click(drawing, At(80, 0));
    Click(drawing, At(80, 30));
    ASSERT_EQ(LiveLines(), 8);
    std::vector<Ends> want = lines;
    for (const Ends& e : std::vector<Ends>{{0, 10, 40, 10}, {0, 20, 40, 20}, {60, 10, 100, 10}, {60, 20, 100, 20}}) {
        want.push_back(e);
    }
    ExpectLines(StoredLines(), want, 1e-6, "divided");
    EXPECT_EQ(beeps, 0);

    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LiveLines(), 6) << "both parallel lines go in one step";
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(LiveLines(), 8);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(parallel.IsWindowVisible());

    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
}

// 301 from the menu on a clicked segment: count, length and slope typed,
// "表示" shows the lines without adding them, Enter adds them. Then 302 on
// the same segment counted from its end after "基準点". Ctrl+Z and Ctrl+A
// take the last line away and back; the saved drawing opens with the three.
TEST_F(DivisionEndToEnd, LineDivisionAndPointOnLineAreSavedAndOpenAgain) {
    const std::vector<Ends> lines{{0, 0, 90, 0}};
    QWidget* drawing = StartWithLines(lines, "segment");
    ASSERT_NE(drawing, nullptr);
    CZemInfo::b_snap.end = 1;

    ASSERT_TRUE(IsCommandEnabled(frame_, 301));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 301));
    Pump();
    Click(drawing, At(0, 0));
    Click(drawing, At(90, 0));
    CLineDivideDlg& divide = CLineDivideDlg::Instance();
    ASSERT_TRUE(divide.IsWindowVisible());
    Type(divide, CLineDivideDlg::kCount, "3");
    Type(divide, CLineDivideDlg::kLength, "10");
    Type(divide, CLineDivideDlg::kSlope, "90");
    ASSERT_TRUE(ClickButton(divide, CSegmentDialog::kPreview));
    EXPECT_TRUE(divide.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 1) << "the preview adds nothing";
    Type(divide, CLineDivideDlg::kSlope, "90", true);
    EXPECT_FALSE(divide.IsWindowVisible());
    ASSERT_EQ(LiveLines(), 3);

    ASSERT_TRUE(IsCommandEnabled(frame_, 302));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 302));
    Pump();
    Click(drawing, At(0, 0));
    Click(drawing, At(90, 0));
    CPointOnLineDlg& on_line = CPointOnLineDlg::Instance();
    ASSERT_TRUE(on_line.IsWindowVisible());
    Type(on_line, CPointOnLineDlg::kDistance, "20");
    Type(on_line, CPointOnLineDlg::kLength, "10");
    Type(on_line, CPointOnLineDlg::kSlope, "90");
    ASSERT_TRUE(ClickButton(on_line, CPointOnLineDlg::kToggleBase));
    Type(on_line, CPointOnLineDlg::kSlope, "90", true);
    ASSERT_EQ(LiveLines(), 4);
    // Slope 90 counts clockwise: downwards, 20 short of the segment's end.
    const std::vector<Ends> want{{0, 0, 90, 0}, {30, 0, 30, 10}, {60, 0, 60, 10}, {70, 0, 70, -10}};
    ExpectLines(StoredLines(), want, 1e-6, "divided");
    EXPECT_EQ(beeps, 0);

    Key(drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(LiveLines(), 3);
    Key(drawing, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(LiveLines(), 4);
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_FALSE(on_line.IsWindowVisible());

    ExpectLines(SavedAndOpenedAgain(), want, 1e-6, "opened again");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
