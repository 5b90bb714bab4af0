// The layer and group delete through the whole program: korvo's own main
// frame with the module installed as the program installs it, a drawing
// opened from its file, 406 chosen in the menu bar, its dialog's layer
// switch and list used as a user would, undo by its key; the drawing
// saved, closed and opened again. Each case runs in a process of its own.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "layer/layer_delete_command_register.h"
#include "platform/controls.h"
#include "shared/tests/end_to_end_window_lines.h"
#include "UndoStack/UndoStack.h"
#include "wallset/wallset.h"

namespace {

using Ends = std::array<double, 4>;

class LayerDeleteEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        CKorvoApp::StartHooks().command_modules = [] { InstallLayerDeleteCommand(); };
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        CKorvoApp::StartHooks().command_modules = nullptr;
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
    // A straight wall 10 thick along y from x1 to x2 on `layer`.
    static void Wall(double x1, double x2, double y, int layer) {
        B_WALL wall{};
        wall.layer = static_cast<int16_t>(layer);
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Line(x1, y - 5, x2, y - 5, layer);
            side.lines[1] = Line(x1, y + 5, x2, y + 5, layer);
            side.lines[2] = Line(x1, y - 5, x1, y + 5, layer);
            side.lines[3] = Line(x2, y - 5, x2, y + 5, layer);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    }
    // The program started with a drawing of three lines on layer 0, two
    // on layer 1 and a wall on layer 1, opened from its file; the drawing
    // window's widget.
    QWidget* StartWithTwoLayers() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<LINE> lines = {Line(0, 0, 50, 0, 0), Line(0, 30, 50, 30, 1), Line(0, 60, 50, 60, 0),
                                   Line(0, 90, 50, 90, 1), Line(0, 120, 50, 120, 0)};
        for (size_t i = 0; i < lines.size(); ++i) lines[i].header.id = 700 + static_cast<int32_t>(i);
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        Wall(0, 100, 150, 1);
        if (::testing::Test::HasFatalFailure()) return nullptr;
        path_ = Write("layers") + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    static std::vector<Ends> StoredLines() {
        std::vector<Ends> out;
        for (const LINE& l : LiveLineRecords()) out.push_back({+l.x1, +l.y1, +l.x2, +l.y2});
        std::sort(out.begin(), out.end());
        return out;
    }
    static void Choose(CDialog& dialog, int list, int item) {
        CWnd* control = dialog.GetDlgItem(list);
        ASSERT_NE(control, nullptr);
        ControlInput input;
        input.kind = ControlInput::Kind::kSelect;
        input.index = item;
        ASSERT_TRUE(ApplyControlInput(control->GetSafeHwnd(), input));
        Pump();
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

    CMainFrame* frame_ = nullptr;
    std::string path_;
};

// 406 with the layer switch on layer 1 takes its lines and its wall and
// leaves the dialog open; Ctrl+Z gives them back in one step; a second
// press takes them again, and the file keeps the drawing without them.
TEST_F(LayerDeleteEndToEnd, TheLayerSwitchDeletesALayerAndOneUndoGivesItBack) {
    QWidget* drawing = StartWithTwoLayers();
    ASSERT_NE(drawing, nullptr);
    ASSERT_GE(CZemInfo::_tbl->head.layers, 2);
    const std::vector<Ends> all = StoredLines();
    ASSERT_EQ(all.size(), 5u);
    ASSERT_EQ(+CWallList::No, 1);
    const std::vector<Ends> layer0 = {{0, 0, 50, 0}, {0, 60, 50, 60}, {0, 120, 50, 120}};

    ASSERT_TRUE(IsCommandEnabled(frame_, CLayerDeleteCommand::kCommand));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, CLayerDeleteCommand::kCommand));
    Pump();
    ASSERT_EQ(CWorkList::data.mode, CLayerDeleteCommand::kCommand);
    CLayerDeleteDlg& dlg = CLayerDeleteDlg::Instance();
    ASSERT_TRUE(dlg.IsWindowVisible());
    ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kLayerCheck));
    Choose(dlg, CLayerDeleteDlg::kLayerList, 1);
    ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kDecide));
    Pump();
    EXPECT_EQ(StoredLines(), layer0);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "the dialog stays for the next delete";

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(StoredLines(), all) << "one undo gives everything back";
    EXPECT_EQ(+CWallList::No, 1);

    ASSERT_TRUE(PressDialogButton(dlg, CLayerDeleteDlg::kDecide));
    Pump();
    EXPECT_EQ(StoredLines(), layer0);
    SaveCloseAndOpenAgain(drawing);
    EXPECT_EQ(StoredLines(), layer0);
    EXPECT_EQ(+CWallList::No, 0);
    EXPECT_EQ(beeps, 0);
}

}  // namespace
