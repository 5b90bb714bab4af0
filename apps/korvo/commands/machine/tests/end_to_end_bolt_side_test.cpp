// The bolt and screw side view through the whole program: korvo's main
// frame with the module installed as the program installs it, command 800
// chosen in the menu bar, dialog 214 filled from the new home's presets,
// the nut dialog answered, the part placed with real Qt mouse events on
// the drawing window, painted as its golden image and taken back with
// Ctrl+Z; every kind placed, saved and opened again. Each case runs in a
// process of its own, in a home of its own.
#include "machine/tests/machine_end_to_end.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/bolt_side_figures.h"
#include "machine/nut_command.h"
#include "machine/nut_dlg.h"
#include "platform/controls.h"
#include "real_screen_end.h"
#include "shared/tests/dialog_input.h"

namespace end_to_end_bolt_side_test {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The machine family's fixture; the side view's cases place their parts by
// window pixels.
class BoltSideEndToEnd : public machine_end_to_end::MachineEndToEnd {
protected:
    QWidget* Start() { return StartDrawing(); }
    void Choose800() { Choose(CBoltSideCommand::kCommand); }
    // The pointer moved to window (x, y) and the left button clicked there.
    static void ClickAt(QWidget* drawing, int x, int y) {
        QTest::mouseMove(drawing, QPoint(x, y));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        Pump();
    }
    // The kind `item` chosen in list 266 as the user picks it.
    static void ChooseKind(int item) {
        QWidget* control = CQtWindowLayer::Widget(*BoltSideDialog().GetDlgItem(266));
        auto* list = qobject_cast<QComboBox*>(control);
        if (list == nullptr) list = control->findChild<QComboBox*>();
        ASSERT_NE(list, nullptr);
        // As a pick from the opened list: the list reports the activation.
        list->setCurrentIndex(item);
        list->activated(item);
        Pump();
        ASSERT_STREQ(BoltSideDialog().Record().kind, bolt_side_figures::kKindNames[item]);
    }
    // Placed with its anchor on window (x, y), turned towards (tx, ty).
    static void Place(QWidget* drawing, int x, int y, int tx, int ty) {
        QTest::mouseMove(drawing, QPoint(x + 5, y + 5));
        Pump();
        ClickAt(drawing, x, y);
        QTest::mouseMove(drawing, QPoint(tx + 3, ty + 3));
        Pump();
        ClickAt(drawing, tx, ty);
    }

    // The twenty kinds at their presets, in five columns, each placed level.
    void PlaceEveryKind(QWidget* drawing) {
        Choose800();
        for (int k = 0; k < bolt_side_figures::kKinds; ++k) {
            SCOPED_TRACE(bolt_side_figures::kKindNames[k]);
            if (k > 0) ClickAt(drawing, 20, 20);  // the dialog shown again
            ChooseKind(k);
            dialog_input::Press(BoltSideDialog(), 902);
            ASSERT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepPosition);
            const int x = 80 + 150 * (k % 5), y = 80 + 120 * (k / 5);
            Place(drawing, x, y, x + 100, y);
            ASSERT_EQ(CObjectList::No, k + 1);
        }
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
};

TEST_F(BoltSideEndToEnd, AHexagonBoltWithItsNutAndWasherIsPlacedAt30DegreesAndUndone) {
    QWidget* drawing = Start();
    ASSERT_NE(drawing, nullptr);
    Choose800();
    CBoltSideDlg& dialog = BoltSideDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    // The new home's preset of the hexagon bolt.
    char text[32] = {};
    dialog.GetDlgItem(CBoltSideDlg::kL1)->GetWindowText(text, sizeof text);
    EXPECT_STREQ(text, "5.00");
    dialog_input::Press(dialog, CBoltSideDlg::kWithNut);
    // The nut dialog's own presets: the nut "一種３型" on the flat washer.
    AnswerNextDialog(CNutCommand::kDialog, [](CDialog& nut) { EXPECT_TRUE(PressDialogButton(nut, 902)); });
    dialog_input::Press(dialog, 902);
    EXPECT_FALSE(dialog.IsWindowVisible());
    const int x = 300, y = 300;
    Place(drawing, x, y, x + static_cast<int>(std::lround(200 * std::cos(kPi / 6))),
          y - static_cast<int>(std::lround(200 * std::sin(kPi / 6))));
    ASSERT_EQ(CObjectList::No, 1);
    const LINK& placed = CObjectList::insert[0];
    EXPECT_STREQ(placed.head.name, "六角ボルト+一種３型+平座金");
    EXPECT_NEAR(+placed.head.angle, kPi / 6, 0.005);
    const DPT at = command_shared::ToBase(x, y, 0);
    EXPECT_NEAR(+placed.head.point.x, at.x, 1e-6);
    EXPECT_NEAR(+placed.head.point.y, at.y, 1e-6);
    // The block unturned about the insertion point: the bolt's 21 lines
    // and 3 arcs, the nut's 6 and 3, the washer's 4; the bearing face
    // (W2 14) through the point, the washer at the grip (15), the nut on
    // the washer (2 thick, nut W 12).
    const OBJECT& master = CObjectList::master[0];
    ASSERT_EQ(+master.counts.line_count, 31);
    EXPECT_EQ(+master.counts.circle_count, 6);
    const LINE face = master.lines[2], nut = master.lines[21], washer = master.lines[27];
    EXPECT_NEAR(+face.x1 - at.x, 0, 1e-9);
    EXPECT_NEAR(+face.y1 - at.y, 7, 1e-9);
    EXPECT_NEAR(+face.y2 - at.y, -7, 1e-9);
    EXPECT_NEAR(+washer.x1 - at.x, 15, 1e-9);
    EXPECT_NEAR(+washer.y1 - at.y, 10, 1e-9);
    EXPECT_NEAR(+nut.x1 - at.x, 17, 1e-9);
    EXPECT_NEAR(+nut.y1 - at.y, 6, 1e-9);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/bolt_side_nut_30.png"));
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(beeps, 0);
}

TEST_F(BoltSideEndToEnd, EveryKindIsPlacedSavedAndOpenedAgain) {
    QWidget* drawing = Start();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaceEveryKind(drawing));
    EXPECT_EQ(CUndoStack::UndoSteps(), bolt_side_figures::kKinds);
    const std::vector<std::string> placed = Blocks();
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(SaveUnder(folder + "bolt_kinds.zem", &saved));
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    boxes.clear();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    ASSERT_TRUE(OpenByDialog(saved));
    EXPECT_EQ(Blocks(), placed);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/bolt_side_every_kind.png"));
    EXPECT_EQ(beeps, 0);
}

// The every-kind drawing opened by the real program on a virtual X server
// shows as its offscreen golden.
TEST_F(BoltSideEndToEnd, EveryKindShowsOnARealScreenAsItsGolden) {
    QWidget* drawing = Start();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaceEveryKind(drawing));
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(SaveUnder(HomeDir() + "bolt_kinds.zem", &saved));
    const real_screen::Shown shown = EndThenShowOnARealScreen(
        frame_, [&] { return PumpUntil([&] { return Closed(); }); }, [&] { app.ExitInstance(); }, saved,
        KORVO_COMMAND_GOLDEN_DIR "/bolt_side_every_kind.png", HomeDir());
    EXPECT_GE(shown.match.drawn, 0.95) << shown.where;
    EXPECT_GE(shown.match.blank, 0.99) << shown.where;
}

TEST_F(BoltSideEndToEnd, AnImpossiblePanHeadBeepsAndStoresNothing) {
    QWidget* drawing = Start();
    ASSERT_NE(drawing, nullptr);
    Choose800();
    CBoltSideDlg& dialog = BoltSideDialog();
    ChooseKind(13);  // なべ小ネジ（＋）
    const std::pair<int, const char*> fields[] = {{106, "20"}, {109, "10"}, {107, "20"}, {108, "1"},
                                                  {110, "2"},  {112, "0.1"}};
    for (const auto& [id, value] : fields) Type(dialog, id, value);
    const int before = beeps;
    dialog_input::Press(dialog, 902);
    EXPECT_EQ(beeps, before + 1);
    EXPECT_TRUE(dialog.IsWindowVisible() != FALSE);
    EXPECT_EQ(CBoltSideCommand::Shared().step, placed_part::kStepParameters);
    ClickAt(drawing, 300, 300);
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace
}  // namespace end_to_end_bolt_side_test
