// The hatching commands through the whole program: korvo's own main frame
// with the hatching module installed as the program installs it, on a
// drawing opened from its file, the commands chosen in the menu bar, the
// chooser's decision handed over as the chooser hands it, the boundary
// picked and the right-button menu used with real Qt mouse events; the
// drawing saved, closed and opened again. Each case runs in a process of
// its own.
#include "hatch/tests/hatch_end_to_end.h"

#include <QApplication>
#include <QMenu>

#include <cmath>
#include <string>
#include <vector>

#include "golden_image.h"
#include "hatch/hatch_command_register.h"
#include "hatch/hatch_pattern_dlg.h"
#include "hatchset/hatchset.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "UndoStack/UndoStack.h"

namespace {

class HatchEndToEnd : public HatchFamilyEndToEnd {
protected:
    HatchEndToEnd() : HatchFamilyEndToEnd([] { InstallHatchCommand(); }) {}

    // The program with a drawing of `lines` and `circles` (base
    // coordinates) opened from its file; the drawing window's widget.
    QWidget* StartWith(const std::vector<std::array<double, 4>>& lines, const std::vector<std::array<double, 3>>& circles,
                       const char* name) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<CIRL> circle_records;
        for (const auto& e : circles) {
            CIRL c{};
            c.header.id = 900 + static_cast<int32_t>(circle_records.size());
            c.header.colour = 0xff00ff;
            c.x = e[0];
            c.y = e[1];
            c.radius = e[2];
            circle_records.push_back(c);
        }
        StoreLines(LineRecords(lines, 0x00ffff));
        zemfile_test::AppendToStore(kSingleCircles, circle_records,
                                    [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
        return OpenWritten(name);
    }

    // The right-button menu at `at`: for each item text, whether it is
    // checked and enabled; the menu then closed.
    static std::vector<std::pair<bool, bool>> PopupStates(QWidget* drawing, const QPoint& at,
                                                          const std::vector<const char16_t*>& texts) {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        QApplication::processEvents();
        std::vector<std::pair<bool, bool>> out;
        for (const char16_t* text : texts) {
            QAction* item = PopupAction(QString::fromUtf16(text));
            out.emplace_back(item != nullptr && item->isChecked(), item != nullptr && item->isEnabled());
        }
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
        return out;
    }
    // Saved with Ctrl+S, the window closed and the file opened again.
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
};

// 119, single hatch at 45° over a rectangle with a circle inside: one
// hatching whose lines stay in the rectangle and out of the circle; the
// paint shows it as the golden image does; undo removes it.
TEST_F(HatchEndToEnd, ARegionWithAHoleIsHatchedAndUndone) {
    std::vector<std::array<double, 4>> lines = Rectangle(-60, -40, 60, 40);
    QWidget* drawing = StartWith(lines, {{0, 0, 15}}, "region");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame_, 119));
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 119);
    ASSERT_EQ(Decide(Block(100, 5, 45)), 1);
    ASSERT_EQ(CHatchCommand::step, CHatchCommand::kMakeFrames);

    PickRectangle(drawing, -60, -40, 60, 40);
    ASSERT_EQ(CFrameLine::Pt.lines, 4) << "the rectangle closes";
    Click(drawing, At(15, 0));
    ASSERT_EQ(CFrameLine::Pt.circles, 1) << "the circle is a loop of its own";
    using States = std::vector<std::pair<bool, bool>>;
    EXPECT_EQ(PopupStates(drawing, At(80, 60), {u"作成", u"図形を選択", u"任意点を選択", u"オペレーションバック", u"ハッチングを実行"}),
              (States{{true, true}, {true, true}, {false, true}, {false, false}, {false, true}}));
    ChoosePopupItem(drawing, At(80, 60), u"ハッチングを実行");

    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& h = CHatchingList::data[0];
    ASSERT_GT(+h.line_count, 20);
    for (int32_t k = 0; k < h.line_count; ++k) {
        const LINE l = h.lines[k];
        for (const DPT& p : {DPT{l.x1, l.y1}, DPT{l.x2, l.y2}, DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}}) {
            EXPECT_GE(p.x, -60 - 1e-6);
            EXPECT_LE(p.x, 60 + 1e-6);
            EXPECT_GE(p.y, -40 - 1e-6);
            EXPECT_LE(p.y, 40 + 1e-6);
            EXPECT_GE(std::hypot(p.x, p.y), 15 - 1e-6) << "the hole stays empty";
        }
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(CFrameLine::Pt.lines + CFrameLine::Pt.circles, 0);

    // The repaint of the drawing with its hatching.
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    InvalidateRect(LiveWindow(), nullptr, TRUE);
    Pump();
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(CQtWindowLayer::WindowPixels(LiveWindow()),
                                                  KORVO_COMMAND_GOLDEN_DIR "/hatch_region.png"));

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    EXPECT_EQ(CHatchingList::No, 0);
    EXPECT_EQ(LiveLines(), 4) << "the boundary's own lines stay";
    EXPECT_EQ(beeps, 2) << "only the two notices of a closed loop";
}

// The box's four edges picked one after another leave the loop open: the
// user is shown no closed loop and "ハッチングを実行" stays greyed; picking
// the first edge again closes it, and the execution hatches the box.
TEST_F(HatchEndToEnd, FourEdgesOfABoxCloseOnlyWithTheFirstPickedAgain) {
    QWidget* drawing = StartWith(Rectangle(-60, -40, 60, 40), {}, "box");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    ASSERT_EQ(Decide(Block(100, 5, 45)), 1);
    const QPoint edges[] = {At(0, -40), At(60, 0), At(0, 40), At(-60, 0)};
    const auto guide = [this] { return frame_->StatusBar().GetPaneText(0); };
    EXPECT_EQ(guide().find(CFrameLine::kCloseHint), std::string::npos) << "no loop open yet";
    for (const QPoint& p : edges) {
        Click(drawing, p);
        // While the loop is open the guide says how it closes, after its own text.
        EXPECT_EQ(guide(), std::string("ハッチング枠を選択してください。") + CFrameLine::kCloseHint);
    }
    EXPECT_EQ(CFrameLine::No.lines, 4);
    EXPECT_EQ(CFrameLine::Pt.lines, 0);
    EXPECT_EQ(beeps, 0) << "no closed loop is announced";
    using States = std::vector<std::pair<bool, bool>>;
    EXPECT_EQ(PopupStates(drawing, At(80, 60), {u"ハッチングを実行"}), (States{{false, false}}));

    Click(drawing, edges[0]);
    EXPECT_EQ(CFrameLine::Pt.lines, 4);
    EXPECT_EQ(beeps, 1) << "the notice of the closed loop";
    EXPECT_EQ(guide().find(CFrameLine::kCloseHint), std::string::npos) << guide();
    EXPECT_EQ(PopupStates(drawing, At(80, 60), {u"ハッチングを実行"}), (States{{false, true}}));
    ChoosePopupItem(drawing, At(80, 60), u"ハッチングを実行");
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].boundary_line_count, 4);
    EXPECT_GT(+CHatchingList::data[0].line_count, 20);
}

// A solid fill of a loop given by points; then a single hatch changed to a
// cross by 120 in one undo step, and a change to a strip refused.
TEST_F(HatchEndToEnd, ASolidFillAndAChangeOfPattern) {
    std::vector<std::array<double, 4>> lines = Rectangle(10, -40, 90, 40);
    QWidget* drawing = StartWith(lines, {}, "solid");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    B_HATCH solid{};
    solid.kind = 125;
    solid.size_mode = 1;
    ASSERT_EQ(Decide(solid), 1);
    ChoosePopupItem(drawing, At(-80, 60), u"任意点を選択");
    ASSERT_EQ(CHatchCommand::pick_mode, CHatchCommand::kByPoints);
    for (const QPoint& p : {At(-70, -30), At(-20, -30), At(-20, 30), At(-70, 30), At(-70, -30)}) Click(drawing, p);
    ASSERT_EQ(CHatchingList::No, 1) << "made as the loop closes";
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 125);
    EXPECT_EQ(+CHatchingList::data[0].point_count, 4);

    ChoosePopupItem(drawing, At(-80, 60), u"図形を選択");
    ChoosePopupItem(drawing, At(-80, 60), u"パラメータ変更");
    ASSERT_EQ(Decide(Block(100, 5, 45)), 1);
    PickRectangle(drawing, 10, -40, 90, 40);
    ChoosePopupItem(drawing, At(-80, 60), u"ハッチングを実行");
    ASSERT_EQ(CHatchingList::No, 2);
    const int32_t single_lines = +CHatchingList::data[1].line_count;
    const int steps = CUndoStack::UndoSteps();

    ChoosePopupItem(drawing, At(-80, 60), u"パターン変更");
    ASSERT_EQ(+CWorkList::data.mode, 120);
    const LINE first = CHatchingList::data[1].lines[0];
    Click(drawing, At((first.x1 + first.x2) / 2, (first.y1 + first.y2) / 2));
    ASSERT_EQ(CHatchCommand::step, CHatchCommand::kChangePattern);
    const int beeps_before = beeps;
    ASSERT_EQ(Decide(Block(250, 5, 45)), 0);
    EXPECT_EQ(beeps, beeps_before + 1) << "a strip is refused";
    ASSERT_EQ(Decide(Block(110, 5, 45)), 1);
    ASSERT_EQ(CHatchingList::No, 2);
    int cross = -1;
    for (int i = 0; i < CHatchingList::No; ++i) {
        if (CHatchingList::data[i].head.pattern == 110) cross = i;
    }
    ASSERT_GE(cross, 0);
    EXPECT_GT(+CHatchingList::data[cross].line_count, single_lines);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);

    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(CHatchingList::No, 2);
    int singles = 0;
    for (int i = 0; i < CHatchingList::No; ++i) singles += CHatchingList::data[i].head.pattern == 100 ? 1 : 0;
    EXPECT_EQ(singles, 1) << "one undo brings the single hatch back";
}

// A hatching survives a save and an opening of the file in 5.0.
TEST_F(HatchEndToEnd, AHatchingIsKeptInTheFile) {
    QWidget* drawing = StartWith(Rectangle(-50, -30, 50, 30), {}, "kept");
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
    Pump();
    ASSERT_EQ(Decide(Block(110, 6, 30)), 1);
    PickRectangle(drawing, -50, -30, 50, 30);
    ChoosePopupItem(drawing, At(70, 50), u"ハッチングを実行");
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& made = CHatchingList::data[0];
    std::vector<LINE> lines(made.lines, made.lines + made.line_count);
    const int32_t boundary = made.boundary_line_count;

    SaveCloseAndOpenAgain(drawing);
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& read = CHatchingList::data[0];
    EXPECT_EQ(+read.head.pattern, 110);
    EXPECT_EQ(+read.boundary_line_count, boundary);
    ASSERT_EQ(+read.line_count, static_cast<int32_t>(lines.size()));
    for (size_t k = 0; k < lines.size(); ++k) {
        const LINE a = lines[k], b = read.lines[k];
        EXPECT_NEAR(+a.x1, +b.x1, 1e-9);
        EXPECT_NEAR(+a.y1, +b.y1, 1e-9);
        EXPECT_NEAR(+a.x2, +b.x2, 1e-9);
        EXPECT_NEAR(+a.y2, +b.y2, 1e-9);
    }
}

}  // namespace
