// The window stretch of a hatched rectangle through the whole program:
// korvo's own main frame with the hatching command, its rebuild and the
// stretch installed as the program installs them, on a drawing opened from
// its file; the rectangle hatched from the menu bar, then one of its sides
// stretched with real Qt mouse events. The hatching's pattern is made
// again inside the moved boundary, and one undo brings the old one back.
// Each case runs in a process of its own.
#include "hatch/tests/hatch_end_to_end.h"

#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "edit/stretch_command_register.h"
#include "hatch/hatch_command_register.h"
#include "hatch/hatch_commit_register.h"
#include "hatch/hatch_pattern_dlg.h"
#include "hatchset/hatchset.h"
#include "shared/command_shared.h"
#include "shared/hatch_regeneration.h"
#include "shared/module_record.h"
#include "UndoStack/UndoStack.h"

namespace {

constexpr double kPitch = 5;

// An axis-aligned box in base coordinates.
struct Box {
    double x0, y0, x1, y1;
    bool Holds(double x, double y, double slack = 1e-6) const {
        return x >= x0 - slack && x <= x1 + slack && y >= y0 - slack && y <= y1 + slack;
    }
};

// What a case compares before and after: a hatching's boundary and lines.
struct Snapshot {
    int pattern = 0;
    std::vector<LINE> boundary;
    std::vector<LINE> lines;
};

Snapshot Take(const HATCH& h) {
    Snapshot s;
    s.pattern = h.head.pattern;
    const int32_t nb = h.boundary_line_count, nl = h.line_count;
    const LINE* bl = h.boundary_lines;
    const LINE* pl = h.lines;
    if (bl != nullptr) s.boundary.assign(bl, bl + nb);
    if (pl != nullptr) s.lines.assign(pl, pl + nl);
    return s;
}

bool SameEnds(const LINE& a, const LINE& b) {
    return std::fabs(a.x1 - b.x1) < 1e-9 && std::fabs(a.y1 - b.y1) < 1e-9 && std::fabs(a.x2 - b.x2) < 1e-9 &&
           std::fabs(a.y2 - b.y2) < 1e-9;
}

// The box the boundary's lines span.
Box BoundaryBox(const Snapshot& s) {
    Box b{1e300, 1e300, -1e300, -1e300};
    for (const LINE& l : s.boundary) {
        b.x0 = std::min({b.x0, +l.x1, +l.x2});
        b.y0 = std::min({b.y0, +l.y1, +l.y2});
        b.x1 = std::max({b.x1, +l.x1, +l.x2});
        b.y1 = std::max({b.y1, +l.y1, +l.y2});
    }
    return b;
}

// The distance from (x, y) to the nearest pattern line.
double NearestLine(const Snapshot& s, double x, double y) {
    double best = 1e300;
    for (const LINE& l : s.lines) {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((x - l.x1) * dx + (y - l.y1) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(x - (l.x1 + t * dx), y - (l.y1 + t * dy)));
    }
    return best;
}

class HatchStretchEndToEnd : public HatchFamilyEndToEnd {
protected:
    HatchStretchEndToEnd()
        : HatchFamilyEndToEnd([] {
              InstallStretchCommand();
              InstallHatchCommand();
              InstallHatchRegeneration();
          }) {}

    void TearDown() override {
        command_shared::HatchRegeneration() = nullptr;
        HatchFamilyEndToEnd::TearDown();
    }

    // The program with the rectangle `r` and the `guides` (lines outside
    // it whose ends the stretch's placing click snaps to) opened from its
    // file; the drawing window's widget.
    QWidget* StartWith(const Box& r, const std::vector<std::array<double, 4>>& guides) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<std::array<double, 4>> lines = Rectangle(r.x0, r.y0, r.x1, r.y1);
        lines.insert(lines.end(), guides.begin(), guides.end());
        StoreLines(LineRecords(lines, 0x00ffff));
        return OpenWritten("stretch");
    }

    // 119 from the menu bar, a single hatch at `angle` chosen, the four
    // sides picked and the hatching run from the right-button menu.
    void Hatch(QWidget* drawing, const Box& r, double angle) {
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 119));
        Pump();
        ASSERT_EQ(Decide(Block(100, kPitch, angle)), 1);
        PickRectangle(drawing, r.x0, r.y0, r.x1, r.y1);
        ASSERT_EQ(CFrameLine::Pt.lines, 4) << "the rectangle closes";
        ChoosePopupItem(drawing, At(r.x1 + 20, r.y1 + 20), u"ハッチングを実行");
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        ASSERT_EQ(static_cast<int>(CWorkList::data.mode), 0);
        ASSERT_EQ(CHatchingList::No, 1);
    }

    // 209 from the menu bar, a window from `c1` to `c2`, the base point
    // snapped to the end at `base` and placed on the end at `place`.
    void Stretch(QWidget* drawing, const DPT& c1, const DPT& c2, const DPT& base, const DPT& place) {
        CZemInfo::b_snap.end = 1;
        ASSERT_TRUE(IsCommandEnabled(frame_, CStretchCommand::kCommand));
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, CStretchCommand::kCommand));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(c1.x, c1.y));
        Pump();
        QTest::mouseMove(drawing, At(c2.x, c2.y));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(c2.x, c2.y));
        Pump();
        ASSERT_EQ(CStretchCommand::Step(), 3) << "the window took the side and the hatching";
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(base.x, base.y));
        Pump();
        ASSERT_EQ(CStretchCommand::Step(), 4) << "the base point snapped to the corner";
        const QPoint to = At(place.x, place.y);
        QTest::mouseMove(drawing, to - QPoint(10, 10));
        Pump();
        QTest::mouseMove(drawing, to);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, to);
        Pump();
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        ASSERT_EQ(static_cast<int>(CWorkList::data.mode), 0);
    }

    // Every pattern line of `s` lies in `inside`, and every point of the
    // sample grid over `filled` lies within a pitch of one.
    static void ExpectHatched(const Snapshot& s, const Box& inside, const Box& filled, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(s.lines.empty());
        for (const LINE& l : s.lines) {
            for (const DPT& p : {DPT{l.x1, l.y1}, DPT{l.x2, l.y2}, DPT{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2}}) {
                EXPECT_TRUE(inside.Holds(p.x, p.y)) << p.x << ", " << p.y;
            }
        }
        int bare = 0;
        for (double x = filled.x0 + 1; x < filled.x1 - 0.5; x += 2) {
            for (double y = filled.y0 + 1; y < filled.y1 - 0.5; y += 2) bare += NearestLine(s, x, y) > kPitch ? 1 : 0;
        }
        EXPECT_EQ(bare, 0) << "points of the area no pattern line comes near";
    }
};

// The right side of a rectangle hatched at 45° stretched 30 to the right:
// still one hatching, its boundary's right side at the new x, its lines all
// inside the wider rectangle, reaching over the added strip and drawn with
// the hatching's pen; one undo brings back the boundary and lines as they
// were.
TEST_F(HatchStretchEndToEnd, AWiderRectanglesHatchingFillsTheAddedStripAndOneUndoRestoresIt) {
    const Box r{-60, -40, 60, 40};
    // The placing click snaps to this line's end, 30 right of the corner.
    QWidget* drawing = StartWith(r, {{90, 40, 110, 60}});
    ASSERT_NE(drawing, nullptr);
    Hatch(drawing, r, 45);
    ASSERT_FALSE(HasFailure());
    const Snapshot before = Take(CHatchingList::data[0]);
    ExpectHatched(before, r, r, "hatched");
    const int steps = CUndoStack::UndoSteps();
    // The user's pen changed since the hatching: the rebuilt lines keep the
    // hatching's own.
    const H_FIG pen = before.lines[0].header;
    CPenSpec::hfig.colour = pen.colour ^ 0x00ff00;
    CPenSpec::hfig.line_kind = static_cast<uint8_t>(pen.line_kind + 1);

    Stretch(drawing, DPT{40, -60}, DPT{80, 55}, DPT{60, 40}, DPT{90, 40});
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(CHatchingList::No, 1);
    const Snapshot after = Take(CHatchingList::data[0]);
    EXPECT_EQ(after.pattern, 100);
    ASSERT_EQ(after.boundary.size(), 4u);
    const Box moved = BoundaryBox(after);
    EXPECT_NEAR(moved.x0, -60, 1e-6);
    EXPECT_NEAR(moved.x1, 90, 1e-6) << "the boundary's right side moved";
    EXPECT_NEAR(moved.y0, -40, 1e-6);
    EXPECT_NEAR(moved.y1, 40, 1e-6);
    ExpectHatched(after, Box{-60, -40, 90, 40}, Box{60, -40, 90, 40}, "stretched");
    EXPECT_GT(after.lines.size(), before.lines.size());
    for (const LINE& l : after.lines) {
        const H_FIG h = l.header;
        EXPECT_EQ(+h.colour, +pen.colour);
        EXPECT_EQ(+h.line_kind, +pen.line_kind);
        EXPECT_EQ(+h.layer, +pen.layer);
    }
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1) << "the stretch is one undo step";

    QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
    Pump();
    ASSERT_EQ(CHatchingList::No, 1);
    const Snapshot undone = Take(CHatchingList::data[0]);
    ASSERT_EQ(undone.boundary.size(), before.boundary.size());
    for (size_t k = 0; k < before.boundary.size(); ++k) {
        EXPECT_TRUE(SameEnds(undone.boundary[k], before.boundary[k])) << "boundary line " << k;
    }
    ASSERT_EQ(undone.lines.size(), before.lines.size());
    for (size_t k = 0; k < before.lines.size(); ++k) {
        EXPECT_TRUE(SameEnds(undone.lines[k], before.lines[k])) << "pattern line " << k;
    }
    EXPECT_EQ(LiveLines(), 5) << "the rectangle and the guide, once each";
    EXPECT_EQ(beeps, 1) << "only the notice of the closed loop";
}

// The top side of a rectangle hatched at 30° stretched 20 down: the lines
// of the part the boundary gave up are gone, the rest stays filled.
TEST_F(HatchStretchEndToEnd, ALowerRectanglesHatchingLeavesTheGivenUpPartEmpty) {
    const Box r{-60, -40, 60, 40};
    // The placing click snaps to this line's end, 20 below the corner.
    QWidget* drawing = StartWith(r, {{-90, 20, -60, 20}});
    ASSERT_NE(drawing, nullptr);
    Hatch(drawing, r, 30);
    ASSERT_FALSE(HasFailure());
    const size_t lines_before = static_cast<size_t>(CHatchingList::data[0].line_count);

    Stretch(drawing, DPT{-75, 28}, DPT{75, 60}, DPT{-60, 40}, DPT{-60, 20});
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(CHatchingList::No, 1);
    const Snapshot after = Take(CHatchingList::data[0]);
    const Box moved = BoundaryBox(after);
    EXPECT_NEAR(moved.y1, 20, 1e-6) << "the boundary's top side moved";
    EXPECT_NEAR(moved.y0, -40, 1e-6);
    EXPECT_NEAR(moved.x0, -60, 1e-6);
    EXPECT_NEAR(moved.x1, 60, 1e-6);
    ExpectHatched(after, Box{-60, -40, 60, 20}, Box{-60, -40, 60, 20}, "stretched");
    EXPECT_LT(after.lines.size(), lines_before);
}

}  // namespace
