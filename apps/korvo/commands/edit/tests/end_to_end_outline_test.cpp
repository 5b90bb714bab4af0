// Envelope processing, line cut-out and centre split through the whole
// program: korvo's own main frame with the three commands installed as the
// program installs them, on a drawing opened from a file, started from the
// menu bar, the values typed into the real dialogs and real Qt mouse and key
// events on the drawing window. Each change is undone and made again with
// the keys; then the drawing is saved, opened again and compared. Each case
// runs in a process of its own.
#include "edit/tests/end_to_end_lines.h"

#include <QLineEdit>

#include <cmath>

#include "UndoStack/UndoStack.h"
#include "edit/center_split_command_register.h"
#include "edit/envelope_command_register.h"
#include "edit/line_cut_command_register.h"

namespace {

constexpr uint8_t kSolid = 0;

class OutlineEndToEnd : public LinesEndToEnd {
protected:
    void SetUp() override {
        LinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallEnvelopeCommand();
            InstallLineCutCommand();
            InstallCenterSplitCommand();
        };
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
        ResetLineCutHooks();
        ResetCenterSplitHooks();
        LinesEndToEnd::TearDown();
    }

    // The drawing holds exactly `want` (base coordinates, each either way
    // round), in any order.
    static void ExpectSameLines(const std::vector<Ends>& got, const std::vector<Ends>& want, const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (const Ends& w : want) {
            bool found = false;
            for (const Ends& g : got) {
                auto near = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
                found = found || (near(g[0], w[0]) && near(g[1], w[1]) && near(g[2], w[2]) && near(g[3], w[3])) ||
                        (near(g[0], w[2]) && near(g[1], w[3]) && near(g[2], w[0]) && near(g[3], w[1]));
            }
            EXPECT_TRUE(found) << what << ": no line (" << w[0] << "," << w[1] << ")-(" << w[2] << "," << w[3]
                               << ")";
        }
    }
    static QLineEdit* Field(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        return control != nullptr ? control->findChild<QLineEdit*>() : nullptr;
    }
    // `text` typed over the whole text of edit `id`.
    static void Type(CDialog& dialog, int id, const char* text) {
        QLineEdit* edit = Field(dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
    }
    static void Enter(CDialog& dialog, int id) {
        QLineEdit* edit = Field(dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
    static void Click(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // Ctrl+Z and Ctrl+A on the drawing window: the drawing before the change
    // and after it again.
    static void UndoRedo(QWidget* drawing, const std::vector<Ends>& before, const std::vector<Ends>& after) {
        EXPECT_EQ(CUndoStack::UndoSteps(), 1);
        QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
        Pump();
        ExpectSameLines(StoredLines(), before, "undone");
        QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
        Pump();
        ExpectSameLines(StoredLines(), after, "made again");
    }
};

// 212 from the menu, a window dragged over the middle of a plus of two
// walls' lines: the parts between the crossings go, the outline of the
// cross stays.
TEST_F(OutlineEndToEnd, EnvelopeOpensAPlusOfTwoWallsIntoItsOutline) {
    const std::vector<Ends> plus = {{-40, 0, 50, 0}, {-40, 10, 50, 10}, {0, -40, 0, 50}, {10, -40, 10, 50}};
    QWidget* drawing = StartWithLines(plus, "plus", kSolid);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 212));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 212));
    Pump();
    Window(drawing, At(-10, -10), At(20, 20));
    const std::vector<Ends> outline = {{-40, 0, 0, 0}, {10, 0, 50, 0},  {-40, 10, 0, 10}, {10, 10, 50, 10},
                                       {0, -40, 0, 0}, {0, 10, 0, 50},  {10, -40, 10, 0}, {10, 10, 10, 50}};
    ExpectSameLines(StoredLines(), outline, "envelope");
    EXPECT_EQ(beeps, 0);
    UndoRedo(drawing, plus, outline);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(CWorkList::data.mode, 0);
    ExpectSameLines(SavedAndOpenedAgain(), outline, "opened again");
    EXPECT_TRUE(boxes.empty());
}

// 210 from the menu: a line picked, the distance and the gap typed into the
// dialog, Enter cuts the gap out of the line measured from its end.
TEST_F(OutlineEndToEnd, LineCutOutTakesTheGapTypedIntoTheDialog) {
    const std::vector<Ends> line = {{0, 0, 60, 0}};
    QWidget* drawing = StartWithLines(line, "cut", kSolid);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 210));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 210));
    Pump();
    CLineCutDlg& dlg = CLineCutDlg::Instance();
    EXPECT_FALSE(dlg.Made() && dlg.IsWindowVisible()) << "no line is picked yet";
    Click(drawing, At(20, 0));
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CLineCutDlg::kDistance, "30");
    Type(dlg, CLineCutDlg::kLength, "20");
    Enter(dlg, CLineCutDlg::kLength);
    EXPECT_FALSE(dlg.IsWindowVisible());
    const std::vector<Ends> cut = {{60, 0, 30, 0}, {0, 0, 10, 0}};
    ExpectSameLines(StoredLines(), cut, "cut");
    EXPECT_EQ(beeps, 0);
    UndoRedo(drawing, line, cut);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectSameLines(SavedAndOpenedAgain(), cut, "opened again");
    EXPECT_TRUE(boxes.empty());
}

// 306 from the menu: the offset and the distance typed into the dialog and
// taken with Enter, a click on the base line draws the two lines beside
// it; the values are used up, so the next click asks for them again.
TEST_F(OutlineEndToEnd, CentreSplitDrawsTwoLinesBesideTheBaseLine) {
    const std::vector<Ends> base = {{0, 0, 60, 0}};
    QWidget* drawing = StartWithLines(base, "split", kSolid);
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 306));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 306));
    Pump();
    CCenterSplitDlg& dlg = CCenterSplitDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    Type(dlg, CCenterSplitDlg::kOffset, "2");
    Type(dlg, CCenterSplitDlg::kDistance, "10");
    Enter(dlg, CCenterSplitDlg::kDistance);
    EXPECT_FALSE(dlg.IsWindowVisible());
    Click(drawing, At(30, 0));
    const std::vector<Ends> split = {{0, 0, 60, 0}, {0, 12, 60, 12}, {0, -8, 60, -8}};
    ExpectSameLines(StoredLines(), split, "split");
    EXPECT_EQ(beeps, 0);
    Click(drawing, At(30, 0));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(LiveLines(), 3);
    UndoRedo(drawing, base, split);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    ExpectSameLines(SavedAndOpenedAgain(), split, "opened again");
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
