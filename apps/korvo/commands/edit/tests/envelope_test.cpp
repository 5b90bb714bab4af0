// Envelope processing driven through the module's binding on a recording
// surface, each case a small drawing in window pixels and a window dragged
// over it: open corners closed, overshoots trimmed, a plus and a T of wall
// lines opened into one outline, a box merged with the lines running into
// it, dashed lines and double corners left alone. Each run is one undo step
// of exactly its changes; a run that changes nothing records none; a run
// cuts no more lines than its arrays hold and leaves the rest for the next.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/envelope_command.h"
#include "edit/tests/corner_fixture.h"

namespace envelope_test {

namespace {

constexpr HWND kWindow = 0x5b71;

struct Pt {
    int x, y;
};

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// The cases are drawn at (100, 100)-(500, 500) and shown at half size from
// (100, 40), inside the fixture's 420 x 297 window, which is all the display
// list holds after a commit rebuilds it.
double FitX(double x) { return (x - 100) / 2 + 100; }
double FitY(double y) { return (y - 100) / 2 + 40; }
Seg Fit(const Seg& s) { return Seg{FitX(s.x1), FitY(s.y1), FitX(s.x2), FitY(s.y2)}; }
std::vector<Seg> Fit(const std::vector<Seg>& lines) {
    std::vector<Seg> out;
    for (const Seg& s : lines) out.push_back(Fit(s));
    return out;
}

bool SameWay(const Seg& a, const Seg& b) {
    return Near(a.x1, b.x1) && Near(a.y1, b.y1) && Near(a.x2, b.x2) && Near(a.y2, b.y2);
}
bool SameSeg(const Seg& a, const Seg& b) { return SameWay(a, b) || SameWay(a, Seg{b.x2, b.y2, b.x1, b.y1}); }

class EnvelopeTest : public CornerTest {
protected:
    EnvelopeTest() : CornerTest(kWindow, "/home/user/envelope.zem") {}

    void SetUp() override {
        CornerTest::SetUp();
        module = BindModule<CEnvelopeCommand>();
        ClearUiRecord();
    }

    // Lines drawn with line kind `kinds[i]` (0, solid, where none is given).
    void DrawKinds(const std::vector<Seg>& unfitted, const std::vector<uint8_t>& kinds) {
        const std::vector<Seg> lines = Fit(unfitted);
        std::vector<LINE> stored, shown;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Seg& s = lines[i];
            const DPT a = B(s.x1, s.y1), b = B(s.x2, s.y2);
            LINE base = Ln(0, a.x, a.y, b.x, b.y);
            LINE on_screen = Ln(0, s.x1, s.y1, s.x2, s.y2);
            base.header.id = on_screen.header.id = static_cast<int32_t>(101 + i);
            if (i < kinds.size()) base.header.line_kind = on_screen.header.line_kind = kinds[i];
            stored.push_back(base);
            shown.push_back(on_screen);
        }
        PickWork w;
        w.Store(stored);
        w.Show(shown);
    }

    // The window from a to b dragged and closed.
    void RunWindow(Pt a, Pt b) {
        a = Pt{static_cast<int>(FitX(a.x)), static_cast<int>(FitY(a.y))};
        b = Pt{static_cast<int>(FitX(b.x)), static_cast<int>(FitY(b.y))};
        MoveClick(a.x, a.y);
        EXPECT_TRUE(CEnvelopeCommand::WindowOpen());
        Move((a.x + b.x) / 2, (a.y + b.y) / 2);
        MoveClick(b.x, b.y);
        EXPECT_FALSE(CEnvelopeCommand::WindowOpen());
    }

    void ExpectLines(const std::vector<Seg>& unfitted, const std::string& what, bool same_way = false) {
        const std::vector<Seg> want = Fit(unfitted);
        const std::vector<Seg> got = WindowLines();
        ASSERT_EQ(got.size(), want.size()) << what << ": " << LinesText(got);
        for (const Seg& w : want) {
            bool found = false;
            for (const Seg& g : got) found = found || (same_way ? SameWay(g, w) : SameSeg(g, w));
            EXPECT_TRUE(found) << what << ": no (" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2
                               << ") in " << LinesText(got);
        }
    }
};

TEST_F(EnvelopeTest, OutlinesAsTheTableSays) {
    struct Case {
        const char* name;
        std::vector<Seg> lines;
        std::vector<uint8_t> kinds;
        Pt w1, w2;
        std::vector<Seg> want;
        bool changes;
    };
    const Case cases[] = {
        {"two lines stopping short of their corner are drawn out to it",
         {{100, 300, 280, 300}, {300, 100, 300, 280}}, {}, {250, 250}, {350, 350},
         {{100, 300, 300, 300}, {300, 100, 300, 300}}, true},
        {"lines running past their corner are trimmed back to it",
         {{100, 300, 320, 300}, {300, 100, 300, 330}}, {}, {250, 250}, {350, 350},
         {{100, 300, 300, 300}, {300, 100, 300, 300}}, true},
        {"dashed lines running past their corner stay as they are",
         {{100, 300, 320, 300}, {300, 100, 300, 330}}, {1, 1}, {250, 250}, {350, 350},
         {{100, 300, 320, 300}, {300, 100, 300, 330}}, false},
        {"the open corner of two double-line walls has four free ends and stays open",
         {{100, 300, 270, 300}, {100, 320, 270, 320}, {300, 100, 300, 280}, {320, 100, 320, 280}}, {},
         {250, 250}, {350, 350},
         {{100, 300, 270, 300}, {100, 320, 270, 320}, {300, 100, 300, 280}, {320, 100, 320, 280}}, false},
        {"two walls crossing as a plus lose the parts between their crossings",
         {{100, 280, 500, 280}, {100, 320, 500, 320}, {280, 100, 280, 500}, {320, 100, 320, 500}}, {},
         {250, 250}, {350, 350},
         {{100, 280, 280, 280}, {320, 280, 500, 280}, {100, 320, 280, 320}, {320, 320, 500, 320},
          {280, 100, 280, 280}, {280, 320, 280, 500}, {320, 100, 320, 280}, {320, 320, 320, 500}},
         true},
        {"a T junction opens the through line between the joining lines and trims their overshoots",
         {{100, 300, 500, 300}, {280, 100, 280, 320}, {320, 100, 320, 320}}, {}, {250, 250}, {350, 350},
         {{100, 300, 280, 300}, {320, 300, 500, 300}, {280, 100, 280, 300}, {320, 100, 320, 300}}, true},
        {"a box inside the window takes the wall running into it and splits a line passing through",
         {{260, 260, 340, 260}, {340, 260, 340, 340}, {340, 340, 260, 340}, {260, 340, 260, 260},
          {100, 300, 300, 300}, {100, 320, 300, 320}, {300, 100, 300, 500}},
         {}, {200, 200}, {400, 400},
         {{260, 260, 340, 260}, {340, 260, 340, 340}, {340, 340, 260, 340}, {260, 340, 260, 320},
          {260, 300, 260, 260}, {100, 300, 260, 300}, {100, 320, 260, 320}, {300, 100, 300, 260},
          {300, 340, 300, 500}},
         true},
        {"lines wholly outside the window stay as they are",
         {{100, 300, 180, 300}, {200, 100, 200, 280}}, {}, {400, 400}, {500, 500},
         {{100, 300, 180, 300}, {200, 100, 200, 280}}, false},
    };
    for (const Case& c : cases) {
        DrawKinds(c.lines, c.kinds);
        ASSERT_EQ(module.start(CEnvelopeCommand::kCommand), 1) << c.name;
        const int steps = CUndoStack::UndoSteps();
        RunWindow(c.w1, c.w2);
        ExpectLines(c.want, c.name);
        EXPECT_EQ(Beeps(), 0) << c.name;
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + (c.changes ? 1 : 0)) << c.name;
        if (c.changes) {
            CUndoStack undo;
            for (int round = 0; round < 2; ++round) {
                ASSERT_EQ(undo.Undo(), 1) << c.name;
                ExpectLines(c.lines, std::string(c.name) + " (undone)");
                ASSERT_EQ(undo.Redo(), 1) << c.name;
                ExpectLines(c.want, std::string(c.name) + " (redone)");
            }
        }
        CWorkList::data.mode = 0;
    }
}

// A line whose inner end is its start comes out of the trim with the end
// outside the window first.
TEST_F(EnvelopeTest, ATrimmedLineRunsFromItsOutsideEnd) {
    DrawKinds({{320, 300, 100, 300}, {300, 100, 300, 330}}, {});
    ASSERT_EQ(module.start(CEnvelopeCommand::kCommand), 1);
    RunWindow({250, 250}, {350, 350});
    ExpectLines({{100, 300, 300, 300}, {300, 100, 300, 300}}, "trimmed", true);
}

// The command started again while it runs is refused and keeps its window;
// a right click closes the window without a change, and the band is taken
// off the screen as it was drawn.
TEST_F(EnvelopeTest, ARightClickGivesTheWindowUp) {
    DrawKinds({{100, 300, 280, 300}, {300, 100, 300, 280}}, {});
    ASSERT_EQ(module.start(CEnvelopeCommand::kCommand), 1);
    MoveClick(FitX(250), FitY(250));
    Move(FitX(330), FitY(330));
    EXPECT_EQ(module.start(CEnvelopeCommand::kCommand), 0);
    EXPECT_TRUE(CEnvelopeCommand::WindowOpen());
    EXPECT_FALSE(surface.XorLeft().empty()) << "the band shows";
    EXPECT_EQ(module.cancel(), 1);
    EXPECT_FALSE(CEnvelopeCommand::WindowOpen());
    EXPECT_TRUE(surface.XorLeft().empty()) << "the band is taken off";
    EXPECT_EQ(module.cancel(), 0) << "nothing is open any more";
    MoveClick(FitX(250), FitY(250));
    Move(FitX(330), FitY(330));
    RightClick(330, 330);
    EXPECT_FALSE(CEnvelopeCommand::WindowOpen());
    EXPECT_TRUE(surface.XorLeft().empty());
    ExpectLines({{100, 300, 280, 300}, {300, 100, 300, 280}}, "unchanged");
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(Guide(), "範囲指定を行ってください。");
}

// Sixty lines crossing two others inside the window: one run cuts the
// first fifty and leaves the rest for the next run, which cuts them and the
// two crossed lines.
TEST_F(EnvelopeTest, TheFinalCutTakesFiftyLinesARunAndLeavesTheRestForTheNext) {
    std::vector<Seg> lines;
    for (int k = 0; k < 60; ++k) lines.push_back(Seg{100, 160.0 + 4 * k, 500, 160.0 + 4 * k});
    lines.push_back(Seg{280, 100, 280, 500});
    lines.push_back(Seg{320, 100, 320, 500});
    DrawKinds(lines, {});
    ASSERT_EQ(module.start(CEnvelopeCommand::kCommand), 1);

    RunWindow({250, 150}, {350, 450});
    std::vector<Seg> want;
    for (int k = 0; k < 60; ++k) {
        const double y = 160.0 + 4 * k;
        if (k < CEnvelopeCommand::kCutLines) {
            want.push_back(Seg{100, y, 280, y});
            want.push_back(Seg{320, y, 500, y});
        } else {
            want.push_back(Seg{100, y, 500, y});
        }
    }
    want.push_back(Seg{280, 100, 280, 500});
    want.push_back(Seg{320, 100, 320, 500});
    ExpectLines(want, "first run");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    RunWindow({250, 150}, {350, 450});
    want.clear();
    for (int k = 0; k < 60; ++k) {
        const double y = 160.0 + 4 * k;
        want.push_back(Seg{100, y, 280, y});
        want.push_back(Seg{320, y, 500, y});
    }
    want.push_back(Seg{280, 100, 280, 160});
    want.push_back(Seg{280, 396, 280, 500});
    want.push_back(Seg{320, 100, 320, 160});
    want.push_back(Seg{320, 396, 320, 500});
    ExpectLines(want, "second run");
    EXPECT_EQ(CUndoStack::UndoSteps(), 2);
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    ASSERT_EQ(undo.Undo(), 1);
    ExpectLines(lines, "both runs undone");
}

}  // namespace

}  // namespace envelope_test
