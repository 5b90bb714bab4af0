// The layer setting through the whole program: korvo's own main frame with
// the layer command and the drawing commands installed as the program
// installs them, a drawing opened from its file, the commands chosen in the
// menu bar and in the commands' right-button menus, real Qt mouse events on
// the drawing window; the drawing saved, closed and opened again. Each case
// runs in a process of its own.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/figure_command_register.h"
#include "drawing/hv_line_command.h"
#include "drawing/hv_line_command_register.h"
#include "drawing/mirror_command_register.h"
#include "layer/layer_command_register.h"
#include "layer/layer_name_dlg.h"
#include "layer/layer_set_dlg.h"
#include "layer/layer_states.h"
#include "shared/command_shared.h"
#include "platform/listview.h"
#include "shared/tests/dialog_input.h"
#include "shared/tests/end_to_end_window_lines.h"

namespace {

class LayerSetEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        // The dialogs' templates, as the program registers them.
        RegisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallFigureCommand();
            InstallHvLineCommand();
            InstallMirrorCommand();
            InstallLayerCommand();
        };
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_a);
        WindowLinesEndToEnd::TearDown();
    }

    static LINE Line(double x1, double y1, double x2, double y2, int layer) {
        LINE l{};
        l.header.line_kind = 1;
        l.header.colour = 0x00ffff;
        l.header.layer = static_cast<int16_t>(layer);
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        l.length = std::hypot(x2 - x1, y2 - y1);
        return l;
    }
    // The program started with `lines` (base millimetres, each on its layer)
    // opened from the file `name`.zem; the drawing window's widget.
    QWidget* StartWith(const char* name, const std::vector<LINE>& lines) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr || CZemInfo::_tbl->head.layers < 4) return nullptr;
        std::vector<LINE> records = lines;
        for (size_t i = 0; i < records.size(); ++i) records[i].header.id = 700 + static_cast<int32_t>(i);
        zemfile_test::AppendToStore(kSingleLines, records, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    // Esc, Ctrl+S, the window closed, the file opened again.
    void SaveCloseAndOpenAgain(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        QTest::keyClick(drawing, Qt::Key_S, Qt::ControlModifier);
        Pump();
        answer = IDNO;
        LiveFrame()->SendMessage(WM_CLOSE);
        Pump();
        ASSERT_EQ(CMainFrame::OpenFile(path_.c_str()), 1);
        Pump();
    }
    // Whether a snap at window point `at` finds the endpoint `end` there.
    static bool SnapsTo(const QPoint& at, const QPoint& end) {
        CDrawData view;
        DPT found{};
        if (view.Snap(POINT{at.x(), at.y()}, &found) < 0) return false;
        return std::abs(found.x - end.x()) < 1.5 && std::abs(found.y - end.y()) < 1.5;
    }
    static CListCtrl& List() {
        return *dynamic_cast<CListCtrl*>(LayerSetDialog().GetDlgItem(CLayerSetDlg::kList));
    }
    static void ClickRow(int row) {
        List().Click(row);
        Pump();
    }
    static uint8_t State(int layer) { return CZemInfo::_tbl->layer[layer].state; }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// 307 while the line command waits for its second point: layer 2 hidden,
// layer 3 provisional (still drawn, no longer snapped to), and the second
// click still ends the line. A set registered under a name is in the file
// the drawing was saved to, and comes back with it.
TEST_F(LayerSetEndToEnd, TheLayerSettingRunsBesideALineAndItsSetsTravelWithTheDrawing) {
    QWidget* drawing = StartWith("layers", {Line(-150, 100, -120, 100, 2), Line(-150, 60, -120, 60, 3),
                                            Line(-150, 20, -120, 20, 0)});
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(CDisplayList::data.count[1], 3);
    const QPoint layer3_end = At(-120, 60);
    ASSERT_TRUE(SnapsTo(layer3_end + QPoint(2, 1), layer3_end)) << "an editable layer is snapped to";

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 108));
    Pump();
    const QPoint from = At(0, -40), to = At(80, -40);
    Click(drawing, from.x(), from.y());
    ASSERT_EQ(CZemInfo::ms.state, 1) << "waiting for the second point";

    ASSERT_TRUE(IsCommandEnabled(frame_, 307));
    EXPECT_TRUE(IsCommandEnabled(frame_, 308)) << "the layer edit is live too";
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 307));
    Pump();
    CLayerSetDlg& dialog = LayerSetDialog();
    ASSERT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(CWorkList::data.mode, 108) << "the line command stays current";
    EXPECT_EQ(List().GetItemCount(), CZemInfo::_tbl->head.layers);
    ClickRow(2);
    dialog_input::Press(dialog, CLayerSetDlg::kHidden);
    ClickRow(3);
    dialog_input::Press(dialog, CLayerSetDlg::kProvisional);
    EXPECT_EQ(State(2), 0);
    EXPECT_EQ(State(3), 11);
    EXPECT_EQ(List().GetItemText(2, 1), "×");
    EXPECT_EQ(List().GetItemText(3, 1), "△");
    EXPECT_EQ(CDisplayList::data.count[1], 2) << "the hidden layer left the window, the provisional one stays";
    EXPECT_FALSE(SnapsTo(layer3_end + QPoint(2, 1), layer3_end)) << "a provisional layer is not snapped to";

    // The second click ends the line, the dialog still open.
    Click(drawing, to.x(), to.y());
    ASSERT_EQ(LiveLines(), 4);
    EXPECT_TRUE(dialog.IsWindowVisible());

    // A set registered under a name becomes current.
    AnswerNextDialog(kLayerStateNameTemplate, [](CDialog& d) {
        EXPECT_TRUE(SetDialogEditText(d, CLayerStateNameDlg::kName, "plan"));
        EXPECT_TRUE(PressDialogButton(d, IDOK));
    });
    dialog_input::Press(dialog, CLayerSetDlg::kRegister);
    dialog_input::Press(dialog, CLayerSetDlg::kEnd);
    EXPECT_FALSE(dialog.IsWindowVisible());

    SaveCloseAndOpenAgain(drawing);
    EXPECT_EQ(LiveLines(), 4);
    EXPECT_EQ(State(2), 0);
    EXPECT_EQ(State(3), 11);
    CLayerStateFile file;
    ASSERT_TRUE(file.Load());
    const int set = file.Find("plan");
    ASSERT_GE(set, 0) << "the set came back with the drawing";
    EXPECT_EQ(file.CurrentName(), "plan");
    EXPECT_EQ(file.State(set, 2), 0);
    EXPECT_EQ(file.State(set, 3), 11);
    EXPECT_EQ(file.State(set, 0), 1);
    EXPECT_EQ(boxes.size(), 1u) << "only the question of the window's close";
    EXPECT_EQ(beeps, 0);
}

// "レイア設定" of a running command's right-button menu opens 307 and the
// command stays current, whichever command's menu it is; the horizontal
// and vertical line then goes on: its next two clicks still make its line.
TEST_F(LayerSetEndToEnd, TheLayerItemOfACommandsMenuOpensTheSettingAndTheCommandGoesOn) {
    QWidget* drawing = StartWith("popup", {Line(-150, 20, -120, 20, 1)});
    ASSERT_NE(drawing, nullptr);
    struct Case {
        const char* what;
        int command;
        unsigned item;  // "レイア設定" in the command's menu
    };
    const Case cases[] = {
        {"mirror move (menu 130)", 250, 566},
        {"horizontal and vertical line (menu 177)", CHvLineCommand::kCommand, CHvLineCommand::kLayer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerSetDialog().Hide();
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, c.command));
        Pump();
        ASSERT_EQ(CWorkList::data.mode, c.command);
        const QPoint at = At(0, 0);
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        Pump();
        ASSERT_NE(OpenPopupMenu(), nullptr);
        ASSERT_TRUE(ChoosePopupMenuItem(c.item)) << "the item is there and not greyed";
        Pump();
        ASSERT_TRUE(LayerSetDialog().IsWindowVisible());
        EXPECT_EQ(CWorkList::data.mode, c.command);
    }

    ClickRow(1);
    dialog_input::Press(LayerSetDialog(), CLayerSetDlg::kHidden);
    EXPECT_EQ(State(1), 0);
    const QPoint base = At(0, -40), end = At(80, -40);
    Click(drawing, base.x(), base.y());
    Click(drawing, end.x(), end.y());
    EXPECT_EQ(LiveLines(), 2) << "the horizontal line committed";
    EXPECT_EQ(CWorkList::data.mode, CHvLineCommand::kCommand);

    SaveCloseAndOpenAgain(drawing);
    EXPECT_EQ(LiveLines(), 2);
    EXPECT_EQ(State(1), 0);
    EXPECT_EQ(boxes.size(), 1u) << "only the question of the window's close";
    EXPECT_EQ(beeps, 0);
}

}  // namespace
