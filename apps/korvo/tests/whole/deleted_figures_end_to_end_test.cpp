// What the deletes that take figures from the screen record: undone, each
// deleted figure comes back with the very numbers it was stored with, not
// with the screen's copy of them turned back into millimetres. Each case
// runs in a process of its own.
#include "whole/whole_program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "shared/command_shared.h"
#include "zemfiletest/drawing_fixture.h"

namespace {

class DeletedFiguresEndToEnd : public WholeProgram {
protected:
    struct Probe : CDrawData {
        using CSingleList::GetCircle;
        using CSingleList::GetLine;
    };
    // The store's lines and circles, each as its bytes past its id (an
    // undo gives a figure a new id), in the store's order.
    static std::vector<std::string> Stored() {
        Probe probe;
        std::vector<std::string> out;
        const auto add = [&](const void* r, size_t size) {
            out.emplace_back(static_cast<const char*>(r) + sizeof(int32_t), size - sizeof(int32_t));
        };
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleLines]; ++i) {
            LINE l{};
            EXPECT_EQ(probe.GetLine(i, &l), 1);
            add(&l, sizeof l);
        }
        for (int32_t i = 0; i < CSingleList::data.pos.count[kSingleCircles]; ++i) {
            CIRL c{};
            EXPECT_EQ(probe.GetCircle(i, &c), 1);
            add(&c, sizeof c);
        }
        return out;
    }
    static LINE FirstLine() {
        LINE l{};
        Probe().GetLine(0, &l);
        return l;
    }
    static CIRL FirstCircle() {
        CIRL c{};
        Probe().GetCircle(0, &c);
        return c;
    }
};

// A slanted line and a circle at numbers no pixel gives back exactly, in a
// drawing opened from its file; each way of deleting from the screen, then
// Ctrl+Z: the store holds the same records byte for byte (ids aside), and
// Ctrl+A deletes them again.
TEST_F(DeletedFiguresEndToEnd, AnUndoneDeleteGivesTheStoredNumbersBack) {
    frame_ = StartWithNewDrawing();
    ASSERT_NE(frame_, nullptr);
    LINE line{};
    line.header.id = 700;
    line.header.colour = 0x00ffff;
    line.x1 = -61.234567890123;
    line.y1 = 12.345678901234;
    line.x2 = 48.765432109876;
    line.y2 = -23.456789012345;
    CIRL circle{};
    circle.header.id = 800;
    circle.header.colour = 0x00ffff;
    circle.x = 90.123456789012;
    circle.y = 30.987654321098;
    circle.radius = 17.777777777777;
    circle.end = 6.283185307179586;
    zemfile_test::AppendToStore(kSingleLines, std::vector<LINE>{line}, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                [&] { store.EofLine(); });
    zemfile_test::AppendToStore(kSingleCircles, std::vector<CIRL>{circle},
                                [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); }, [&] { store.EofCircle(); });
    DropFiles(frame_, {Write("figures") + ".zem"});
    ASSERT_TRUE(PumpUntil([] { return CZemInfo::b_mdi.count == 2; }));
    Pump();
    CZemInfo::b_snap = B_SNAP{};
    QWidget* w = CQtWindowLayer::Widget(LiveWindow());
    ASSERT_NE(w, nullptr);
    const std::vector<std::string> drawn = Stored();
    ASSERT_EQ(drawn.size(), 2u);
    {
        // The screen's copy is a hair off the stored numbers, or the case
        // would show nothing.
        const LINE l = FirstLine();
        LINE shown = l;
        CZemInfo().BasToDspLine(&l, &shown);
        LINE back = shown;
        CZemInfo().DspToBasLine(&shown, &back);
        ASSERT_NE(std::memcmp(&back.x1, &l.x1, 4 * sizeof(double)), 0);
    }

    struct Way {
        const char* name;
        size_t taken;
        std::function<void()> remove;
    };
    const Way ways[] = {
        {"single delete of the line", 1,
         [&] {
             Choose(404);
             const LINE l = FirstLine();
             Click(w, Shown((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2));
         }},
        {"single delete of the circle", 1,
         [&] {
             Choose(404);
             const CIRL c = FirstCircle();
             Click(w, Shown(c.x + c.radius, c.y));
         }},
        {"cross delete over both", 2,
         [&] {
             Choose(405);
             const LINE l = FirstLine();
             const CIRL c = FirstCircle();
             // From below the line, across it, to the circle's centre.
             Click(w, Shown(l.x1 + 50, l.y1 - 48));
             Click(w, Shown(c.x, c.y));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const int steps = CUndoStack::UndoSteps();
        way.remove();
        Key(w, Qt::Key_Escape);
        ASSERT_EQ(Stored().size(), drawn.size() - way.taken);
        ASSERT_EQ(CUndoStack::UndoSteps(), steps + 1);
        Key(w, Qt::Key_Z, Qt::ControlModifier);
        std::vector<std::string> back = Stored();
        std::vector<std::string> want = drawn;
        std::sort(back.begin(), back.end());
        std::sort(want.begin(), want.end());
        EXPECT_TRUE(back == want);
        Key(w, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Stored().size(), drawn.size() - way.taken);
        Key(w, Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(CUndoStack::Broken(), 0);
}

}  // namespace
