// Architectural symbols through the whole program: korvo's main frame with
// the symbol module installed as the program installs it, the commands
// chosen in the menu bar, dialogs 328 and 244 decided with their buttons
// and the symbols placed with real Qt mouse events: a fitting mark lined
// up on a door and an opening mark on an opening, each of the six symbols
// of 641-646, and symbols deleted by a window; each row undone and redone
// twice against the drawing before and after it. Each case runs in a
// process of its own.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "end_to_end_fixture.h"
#include "openset/openset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "signset/signset.h"
#include "structure/arch_symbol_command_register.h"
#include "structure/arch_symbol_dlg.h"
#include "structure/fitting_mark_dlg.h"

namespace {

class SymbolsEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallArchSymbolCommand();
        };
        SetMessageBeepHook([this](UINT) { ++beeps; });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        if (FittingMarkDialog().Made()) FittingMarkDialog().DestroyWindow();
        if (ArchSymbolDialog().Made()) ArchSymbolDialog().DestroyWindow();
        ResetArchSymbolHooks();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CSignList().FreeMemory();
        CArcObjList().FreeMemory();
        COpenwallList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing, every snap off; u is one pixel of its
    // view in drawing units. The drawing window's widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
        return CQtWindowLayer::Widget(LiveWindow());
    }
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(DPT{x * u_, y * u_}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void Move(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const {
        Move(drawing, x + 1, y);
        Move(drawing, x, y);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    static void ClickButton(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        QWidget* control = CQtWindowLayer::Widget(*item);
        ASSERT_NE(control, nullptr) << id;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    static void Select(CDialog& dialog, int id, int index) {
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = index;
        ASSERT_TRUE(ApplyControlInput(dialog.GetDlgItem(id)->GetSafeHwnd(), pick));
        Pump();
    }
    // The x scale of group 0: sizes typed in millimetres on the sheet are
    // stored divided by it.
    static double Scale() {
        const double s = CZemInfo::_tbl->group[0].scale_x;
        return s != 0 ? s : 1;
    }
    // Every sign's kind, counts and figures, in sorted order: a sign put
    // back by an undo comes back at the list's end.
    static std::string Snapshot() {
        std::vector<std::string> signs;
        for (int32_t i = 0; i < CSignList::No; ++i) {
            const SIGN& s = CSignList::data[i];
            const int lines = s.counts.line_count, circles = s.counts.circle_count, texts = s.counts.text_count;
            char b[128];
            std::snprintf(b, sizeof b, "%d %d/%d/%d", s.param.type, lines, circles, texts);
            std::string out = b;
            for (int k = 0; k < lines && k < kSignLines; ++k) {
                const LINE l = s.lines[k];
                std::snprintf(b, sizeof b, " %.4f,%.4f-%.4f,%.4f", l.x1, l.y1, l.x2, l.y2);
                out += b;
            }
            for (int k = 0; k < circles && k < kSignCircles; ++k) {
                const CIRL c = s.circles[k];
                std::snprintf(b, sizeof b, " (%.4f,%.4f r%.4f)", c.x, c.y, c.radius);
                out += b;
            }
            for (int k = 0; k < texts && k < kSignTexts; ++k) out += std::string(" ") + s.texts[k].text;
            signs.push_back(out);
        }
        std::sort(signs.begin(), signs.end());
        std::string all;
        for (const std::string& s : signs) all += s + "\n";
        return all;
    }
    static void UndoRedoTwice(QWidget* drawing, int steps, const std::string& before, const std::string& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), before) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(Snapshot(), after) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
    // Dialog 244 decided for the started symbol with size A typed.
    void DecideSymbol(int id, const char* a) {
        Choose(id);
        CArchSymbolDlg& dialog = ArchSymbolDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE) << id;
        ASSERT_EQ(dialog.Command(), id);
        ASSERT_TRUE(SetDialogEditText(dialog, 106, a));
        ClickButton(dialog, CArchSymbolDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
    int beeps = 0;
};

TEST_F(SymbolsEndToEnd, FittingMarkLinesUpOnADoorAndOpeningMarkOnAnOpening) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const double u = u_;
    // A door 100 pixels wide between x = -250 and -150, and an opening
    // between x = 100 and 180, both 20 deep.
    B_ARCOBJ door{};
    door.corners[0] = DPT{-250 * u, 0};
    door.corners[1] = DPT{-150 * u, 0};
    door.corners[2] = DPT{-150 * u, 20 * u};
    door.corners[3] = DPT{-250 * u, 20 * u};
    LINE leaf{};
    leaf.x1 = -250 * u, leaf.x2 = -150 * u;
    ASSERT_EQ(CArcObjList().MakeArcObject(&door, 1, &leaf, 0, nullptr), 1);
    B_OPEN opening{};
    opening.width = 80 * u;
    FRAME1 frame{};
    const DPT a{100 * u, 20 * u}, b{180 * u, 20 * u}, c{180 * u, 0}, d{100 * u, 0};
    for (auto& side : frame.sides) {
        side.lines[0] = LINE{{}, a.x, a.y, b.x, b.y, 0, 0};
        side.lines[1] = LINE{{}, d.x, d.y, c.x, c.y, 0, 0};
        side.lines[2] = LINE{{}, a.x, a.y, d.x, d.y, 0, 0};
        side.lines[3] = LINE{{}, b.x, b.y, c.x, c.y, 0, 0};
    }
    ASSERT_EQ(COpenwallList().MakeOpenwall(&opening, &frame), 1);
    const std::string before = Snapshot();

    Choose(CArchSymbolCommand::kMarks);
    CFittingMarkDlg& dialog = FittingMarkDialog();
    ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
    ClickButton(dialog, CFittingMarkDlg::kDecide);  // "SD", "1", radius 5
    EXPECT_FALSE(dialog.IsWindowVisible());
    Click(drawing, -230, 80);
    ASSERT_EQ(+CSignList::No, 1);
    {
        const SIGN s = CSignList::data[0];
        const double x = s.circles[0].x, y = s.circles[0].y, r = s.circles[0].radius;
        EXPECT_NEAR(x, -200 * u, 1e-6 * u) << "on the door's cross axis";
        EXPECT_NEAR(y, 80 * u, 1.5 * u);
        EXPECT_NEAR(r, 5 / Scale(), 1e-6 / Scale());
        EXPECT_STREQ(s.texts[0].text, "SD");
    }
    // The opening mark: the dialog asked for again through the menu.
    Key(drawing, Qt::Key_Escape);
    Choose(CArchSymbolCommand::kMarks);
    Select(dialog, CFittingMarkDlg::kKind, 1);
    ASSERT_TRUE(SetDialogEditText(dialog, CFittingMarkDlg::kText1, "AW"));
    ClickButton(dialog, CFittingMarkDlg::kDecide);
    Click(drawing, 110, -60);
    ASSERT_EQ(+CSignList::No, 2);
    {
        const SIGN s = CSignList::data[1];
        const double x = s.circles[0].x;
        EXPECT_EQ(+s.param.type, 1);
        EXPECT_EQ(+s.counts.text_count, 3);
        EXPECT_NEAR(x, 140 * u, 1e-6 * u) << "on the opening's cross axis";
        EXPECT_STREQ(s.texts[0].text, "AW");
    }
    Key(drawing, Qt::Key_Escape);
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    UndoRedoTwice(drawing, 2, before, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(SymbolsEndToEnd, EachOfTheSixSymbolsIsPlaced) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const std::string before = Snapshot();
    struct Row {
        int id;
        int clicks;  // 2: a first point, then the direction
        int lines, circles;
    } rows[] = {{641, 1, 0, 1}, {642, 2, 3, 0}, {643, 2, 3, 0}, {644, 2, 5, 0}, {645, 2, 7, 0}, {646, 1, 3, 1}};
    double x = -300;
    for (const Row& row : rows) {
        ASSERT_NO_FATAL_FAILURE(DecideSymbol(row.id, "4"));
        Click(drawing, x, 0);
        if (row.clicks == 2) Click(drawing, x + 60, 5);
        ASSERT_EQ(+CSignList::No, row.id - 640) << row.id;
        const SIGN s = CSignList::data[CSignList::No - 1];
        EXPECT_EQ(+s.param.type, row.id);
        EXPECT_EQ(+s.counts.line_count, row.lines) << row.id;
        EXPECT_EQ(+s.counts.circle_count, row.circles) << row.id;
        EXPECT_EQ(+s.counts.text_count, 0) << row.id;
        Key(drawing, Qt::Key_Escape);
        x += 100;
    }
    // The ring and the compass at the sizes typed, in drawing units.
    const SIGN ring = CSignList::data[0], compass = CSignList::data[5];
    const double ring_r = ring.circles[0].radius, compass_r = compass.circles[0].radius;
    EXPECT_NEAR(ring_r, 4 / Scale(), 1e-6 / Scale());
    EXPECT_NEAR(compass_r, 2 / Scale(), 1e-6 / Scale());
    EXPECT_EQ(CUndoStack::UndoSteps(), 6);
    UndoRedoTwice(drawing, 6, before, Snapshot());
    EXPECT_EQ(beeps, 0);
}

TEST_F(SymbolsEndToEnd, SymbolsAreDeletedByAWindow) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    ASSERT_NO_FATAL_FAILURE(DecideSymbol(646, "4"));
    Click(drawing, -200, 0);
    Click(drawing, 0, 0);
    Click(drawing, 200, 0);
    ASSERT_EQ(+CSignList::No, 3);
    Key(drawing, Qt::Key_Escape);
    const std::string three = Snapshot();
    const int steps = CUndoStack::UndoSteps();

    Choose(CArchSymbolCommand::kDelete);
    Click(drawing, -260, 120);
    EXPECT_EQ(CArchSymbolCommand::sym_window.open, 1);
    Move(drawing, 60, -120);
    Click(drawing, 60, -120);
    EXPECT_EQ(CArchSymbolCommand::sym_window.open, 0);
    ASSERT_EQ(+CSignList::No, 1);
    const double left = CSignList::data[0].circles[0].x;
    EXPECT_GT(left, 100 * u_);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "one step for the window";
    UndoRedoTwice(drawing, 1, three, Snapshot());
    EXPECT_EQ(beeps, 0);
}

}  // namespace
