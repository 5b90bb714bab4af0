// Linear dimensions through the whole program: korvo's own main frame with
// the linear dimension command installed as the program installs it, on a
// drawing holding a wall opened from its file, driven through the menu
// bar, dialog 312, the right-button menu 164 and real Qt mouse and key
// events. Each dimension is one undo step; the dimensions saved come back
// unchanged when the drawing is read again. Each case runs in a process of
// its own.
#include "dimension/tests/dimension_end_to_end.h"

#include <QApplication>
#include <QImage>
#include <QMenu>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "shared/tests/wall_frames.h"
#include "dimension/dimension_command_register.h"
#include "dimension/dimension_dlg.h"
#include "measureset/measureset.h"
#include "navigate/navigate.h"
#include "shared/command_shared.h"
#include "UndoStack/UndoStack.h"

namespace {

// What a reader compares of one stored dimension: its kind, value text and
// measured points.
struct Dimension {
    int kind;
    std::string value;
    double points[4];
    bool operator==(const Dimension& o) const {
        if (kind != o.kind || value != o.value) return false;
        for (int k = 0; k < 4; ++k) {
            if (std::fabs(points[k] - o.points[k]) > 1e-9) return false;
        }
        return true;
    }
};

std::vector<Dimension> LiveDimensions() {
    std::vector<Dimension> out;
    for (int32_t i = 0; i < CMeasureList::No; ++i) {
        const MEASURE& m = CMeasureList::data[i];
        const DPT a = m.def_points[0], b = m.def_points[1];
        out.push_back(Dimension{m.kind, m.texts[0].text, {a.x, a.y, b.x, b.y}});
    }
    return out;
}

class DimensionEndToEnd : public DimensionFamilyEndToEnd {
protected:
    DimensionEndToEnd() : DimensionFamilyEndToEnd([] { InstallDimensionCommand(); }) {}

    // The program with a drawing holding a wall 10 thick from (-50, 0) to
    // (50, 0), opened from its file; the drawing window's widget.
    QWidget* StartWithWall() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        if (MakeStraightWall(DPT{-50, 0}, DPT{50, 0}, 5) != 1) return nullptr;
        QWidget* drawing = OpenWritten("wall");
        CZemInfo::msr_pos = 1;
        return drawing;
    }
};

// 500 on two corners of a wall line: one dimension of the wall's length;
// then a 並列 chain of three from the same corner; three undos take the
// chain's dimensions back one by one, redos bring them again.
TEST_F(DimensionEndToEnd, AWallDimensionedSinglyAndInAParallelChainIsUndoneOneByOne) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    Choose(500, DimensionDialog());

    Click(drawing, At(-50, 5));
    Click(drawing, At(50, 5));
    ChooseFromMenu(drawing, At(0, 40), u8"直列");
    Click(drawing, At(0, 30));
    Click(drawing, At(0, 34));
    std::vector<std::vector<Dimension>> states = {{}, LiveDimensions()};
    ASSERT_EQ(states[1].size(), 1u);
    EXPECT_EQ(states[1][0].kind, 500);
    EXPECT_EQ(states[1][0].value, "100");

    Click(drawing, At(-50, -5));
    Click(drawing, At(50, -5));
    Click(drawing, At(50, 5));
    Click(drawing, At(-50, 5));
    ChooseFromMenu(drawing, At(0, -40), u8"並列");
    for (int e = 0; e < 3; ++e) {
        Click(drawing, At(0, -30));
        Click(drawing, At(0, -34));
        states.push_back(LiveDimensions());
        ASSERT_EQ(states.back().size(), static_cast<size_t>(2 + e));
    }
    EXPECT_EQ(states[2].back().value, "100");
    EXPECT_EQ(states[3].back().value, "100.5");  // the diagonal, one decimal
    EXPECT_EQ(states[4].back().value, "10");
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);

    for (int round = 0; round < 2; ++round) {
        for (int k = 3; k >= 1; --k) {
            QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
            Pump();
            EXPECT_TRUE(LiveDimensions() == states[static_cast<size_t>(k)]) << "undo to " << k << " in " << round;
        }
        for (int k = 2; k <= 4; ++k) {
            QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
            Pump();
            EXPECT_TRUE(LiveDimensions() == states[static_cast<size_t>(k)]) << "redo to " << k << " in " << round;
        }
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

// Esc after the dimension line is placed and before its text is: the
// command ends without the dimension, nothing to undo, and the window shows
// the drawing as it was before the command, the fixed line and heads gone.
TEST_F(DimensionEndToEnd, EscBeforeTheTextLeavesNoDimensionOnScreenOrInTheDrawing) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    const QRect above(At(-60, 45).x(), At(-60, 45).y(), At(60, 3).x() - At(-60, 45).x(),
                      At(60, 3).y() - At(-60, 45).y());
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow()).copy(above);
    Choose(500, DimensionDialog());
    Click(drawing, At(-50, 5));
    Click(drawing, At(50, 5));
    ChooseFromMenu(drawing, At(0, 40), u8"直列");
    Click(drawing, At(0, 30));
    ASSERT_NE(CQtWindowLayer::WindowPixels(LiveWindow()).copy(above), before) << "the fixed line is shown";
    MoveTo(drawing, At(0, 36));
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    EXPECT_EQ(+CWorkList::data.mode, 0);
    EXPECT_EQ(CMeasureList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(CQtWindowLayer::WindowPixels(LiveWindow()).copy(above), before);
}

// A 直列合計 chain along the wall's face and its total, saved in 5.0 and read
// again: the same dimensions, texts and lines.
TEST_F(DimensionEndToEnd, DimensionsSurviveASaveAndAReadOfTheDrawing) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    Choose(501, DimensionDialog());
    Click(drawing, At(-50, 5));
    Click(drawing, At(50, 5));
    Click(drawing, At(50, -5));
    ChooseFromMenu(drawing, At(0, 40), u8"直列合計");
    Click(drawing, At(0, 30));
    Click(drawing, At(0, 34));
    Click(drawing, At(0, 45));
    Click(drawing, At(0, 49));
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
    const std::vector<Dimension> made = LiveDimensions();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].value, "100");
    EXPECT_EQ(made[1].value, "0");
    EXPECT_EQ(made[2].value, "100");
    std::vector<MEASURE> records(CMeasureList::data, CMeasureList::data + CMeasureList::No);

    ASSERT_TRUE(ChooseMenuBarItem(*frame_, 356));
    Pump();
    CMeasureList().FreeMemory();
    ASSERT_EQ(store.ReadFile(path_.c_str(), CZemInfo::_tbl), 1);
    EXPECT_TRUE(LiveDimensions() == made);
    ASSERT_EQ(CMeasureList::No, 3);
    for (int i = 0; i < 3; ++i) {
        MEASURE a = records[static_cast<size_t>(i)], b = CMeasureList::data[i];
        // Ids are given anew by every read.
        for (MEASURE* m : {&a, &b}) {
            for (LINE& l : m->lines) l.header.id = 0;
            for (PTDT& p : m->points) p.header.id = 0;
            for (CIRL& c : m->circles) c.header.id = 0;
            for (TEXT& t : m->texts) t.header.id = 0;
        }
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i;
    }
}

// The pointer brought onto a wall corner shows the guide's square there;
// clicked without moving on, the corner becomes the chain's first point and
// its pick mark shows at once, square and all, not only once the pointer
// leaves (two like inverting squares would cancel, and the user would click
// again, taking the corner twice). Each pair of marks on every corner, with
// the pointer on it.
TEST_F(DimensionEndToEnd, APickedCornerShowsItsMarkWhileThePointerStaysOnIt) {
    QWidget* drawing = StartWithWall();
    ASSERT_NE(drawing, nullptr);
    Choose(501, DimensionDialog());
    int picked = 0;
    for (const DPT corner : {DPT{-50, 5}, DPT{50, 5}}) {
        SCOPED_TRACE(corner.x);
        const QPoint at = At(corner);
        MoveTo(drawing, at + QPoint(3, 2));
        MoveTo(drawing, at);
        ASSERT_TRUE(CNavigate::SquareShown()) << "the guide finds the corner";
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
        ++picked;
        // The mark's top side, a row above the corner, clear of the walls'
        // lines and of the cursor's cross (its diagonals meet that row at
        // the side's ends only).
        const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
        int inverted = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -5; dy <= -3; ++dy) {
                if ((shown.pixel(at.x() + dx, at.y() + dy) & 0xffffffu) != 0xffffffu) ++inverted;
            }
        }
        EXPECT_GE(inverted, 5) << "no mark shows on the picked corner";
    }
    EXPECT_EQ(CDimensionCommand::Segments(), picked - 1);
    QTest::keyClick(drawing, Qt::Key_Escape);
    Pump();
}

}  // namespace
