// The hatching commits on the pick fixture's drawing (group 0, rate 1), the
// boundary a 100 x 100 square with a 20 x 20 hole: what a commit stores
// against what the generator makes, its undo step, the refusals that keep
// boundary and pattern, the work files that fail, the solid fill's walk,
// the replacement of a hatching in one step, and the rebuild in place of a
// hatching whose boundary moved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

#include "framelines/framelines.h"
#include "hatch/hatch_commit.h"
#include "hatch/hatch_commit_register.h"
#include "hatch/hatch_generators.h"
#include "hatch/hatch_work_files.h"
#include "hatchset/hatchset.h"
#include "platform/memory.h"
#include "shared/hatch_regeneration.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

constexpr HWND kWindow = 0x5e71;
constexpr double kDeg = 3.1415926535898 / 180;

using hatch::CommitOutcome;

LINE Side(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.length = std::hypot(x2 - x1, y2 - y1);
    l.angle = std::atan2(y2 - y1, x2 - x1);
    return l;
}

std::vector<LINE> Rect(double x0, double y0, double x1, double y1) {
    return {Side(x0, y0, x1, y0), Side(x1, y0, x1, y1), Side(x1, y1, x0, y1), Side(x0, y1, x0, y0)};
}

// Closed loops of lines (and then circles) as the frame keeps them.
void SetLoops(const std::vector<std::vector<LINE>>& loops, const std::vector<CIRL>& circles = {}) {
    CFrameLine().Clear();
    int n = 0, mark = 1;
    for (const auto& loop : loops) {
        for (const LINE& l : loop) CFrameLine::b_line[n++] = l;
        CFrameLine::p_frm.line_marks[mark++] = static_cast<int16_t>(n);
    }
    for (size_t i = 0; i < circles.size(); ++i) {
        CFrameLine::b_cirl[i] = circles[i];
        CFrameLine::p_frm.line_marks[mark] = static_cast<int16_t>(n);
        CFrameLine::p_frm.arc_marks[mark++] = static_cast<int16_t>(i + 1);
    }
    CFrameLine::Pt = B_PTR{n, static_cast<int32_t>(circles.size())};
    CFrameLine::p_frm.loop_count = static_cast<uint8_t>(mark - 1);
}

void SquareWithHole() { SetLoops({Rect(0, 0, 100, 100), Rect(15, 15, 35, 35)}); }

// The strip of the half circles: edge A at y 60, edge B at y 67.
void Strip() {
    CFrameLine().Clear();
    CFrameLine::b_line[0] = Side(0, 60, 100, 60);
    CFrameLine::b_line[1] = Side(0, 67, 100, 67);
    CFrameLine::Pt = B_PTR{2, 0};
}

bool InsideSquareOutsideHole(double x, double y) {
    const double e = 1e-6;
    const bool in_square = x > -e && x < 100 + e && y > -e && y < 100 + e;
    const bool in_hole = x > 15 + e && x < 35 - e && y > 15 + e && y < 35 - e;
    return in_square && !in_hole;
}

std::string WorkPath(int kind) { return hatch::WorkFilePath(kind); }
bool AnyWorkFile() {
    for (int k = 0; k < hatch::kWorkKinds; ++k)
        if (std::filesystem::exists(WorkPath(k))) return true;
    return false;
}

// A stored hatching as the tests compare it: kind, counts and geometry.
struct Seen {
    int kind;
    std::vector<double> numbers;
    bool operator==(const Seen& o) const { return kind == o.kind && numbers == o.numbers; }
};
std::vector<Seen> Stored() {
    std::vector<Seen> out;
    for (int32_t i = 0; i < CHatchingList::No; ++i) {
        const HATCH& h = CHatchingList::data[i];
        Seen s{h.head.pattern, {}};
        s.numbers = {double(h.boundary_line_count), double(h.boundary_circle_count), double(h.point_count),
                     double(h.line_count), double(h.circle_count), double(h.ellipse_count)};
        for (int32_t k = 0; k < h.line_count; ++k) {
            const LINE l = h.lines[k];
            s.numbers.insert(s.numbers.end(), {l.x1, l.y1, l.x2, l.y2});
        }
        for (int32_t k = 0; k < h.circle_count; ++k) {
            const CIRL c = h.circles[k];
            s.numbers.insert(s.numbers.end(), {c.x, c.y, c.radius, c.start, c.end});
        }
        for (int32_t k = 0; k < h.point_count; ++k) {
            const PTDT p = h.points[k];
            s.numbers.insert(s.numbers.end(), {p.x, p.y});
        }
        out.push_back(s);
    }
    return out;
}

class HatchCommitTest : public CommandSurfaceTest {
protected:
    HatchCommitTest() : CommandSurfaceTest(kWindow, "/tmp/hatch_commit_test.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        CHatchingList().FreeMemory();
        CFrameLine().Clear();
        hatch::DeleteWorkFiles();
        ClearUiRecord();
        fig.group = 0;
        fig.layer = 3;
        fig.colour = 0x0000FF;
        fig.line_kind = 1;
        fig.line_width = 2;
        saved_scale_ = CZemInfo::_tbl->group[0].scale_x;
    }
    void TearDown() override {
        CZemInfo::_tbl->group[0].scale_x = saved_scale_;
        for (int k = 0; k < hatch::kWorkKinds; ++k) std::filesystem::remove_all(WorkPath(k));
        CHatchingList().FreeMemory();
        CFrameLine().Clear();
        CommandSurfaceTest::TearDown();
    }

    hatch::HatchRun Run(int command = 119) {
        return hatch::HatchRun{doc, frame, pattern, fig, write, n_pt, n_line, n_cirl, n_daen, command};
    }
    void Pattern(int kind, std::function<void(B_HATCH&)> set = nullptr) {
        pattern = B_HATCH{};
        pattern.kind = kind;
        if (set) set(pattern);
    }
    // What the generator makes of the pattern over the frame as it is.
    hatch::Figures Expected() {
        CFrameLine f;
        f.GetFrameExtent();
        hatch::PatternParams p;
        p.count = pattern.count, p.style = pattern.style, p.len1 = pattern.len1, p.len2 = pattern.len2;
        p.len3 = pattern.len3, p.len4 = pattern.len4, p.angle1 = pattern.angle1, p.angle2 = pattern.angle2;
        hatch::Figures out;
        EXPECT_EQ(hatch::Generate(pattern.kind, f, p, fig, nullptr, &out), hatch::Outcome::kMade);
        return out;
    }
    // A directory where the kind's work file must go: it cannot be created.
    void BlockWorkFile(int kind) {
        std::filesystem::remove_all(WorkPath(kind));
        std::filesystem::create_directories(WorkPath(kind));
    }

    CDrawData doc;
    CFrameLine frame;
    B_HATCH pattern{};
    H_FIG fig{};
    int write = 0;
    int32_t n_pt = 0, n_line = 0, n_cirl = 0, n_daen = 0;

private:
    double saved_scale_ = 1;
};

// Every kind family's commit stores exactly what its generator makes, the
// boundary the frame held and the pattern block, leaves no work file and
// is one undo step: undone and redone twice, the drawing is as after the
// commit, and undone it is as before.
TEST_F(HatchCommitTest, CommitStoresTheGeneratedFiguresAsOneUndoStep) {
    struct Case {
        const char* what;
        int kind;
        std::function<void(B_HATCH&)> set;
        std::function<void()> boundary;
        bool area;
    };
    const Case cases[] = {
        {"single at 45 degrees", 100, [](B_HATCH& b) { b.len3 = 10, b.angle1 = 45 * kDeg; }, SquareWithHole, true},
        {"cross", 110, [](B_HATCH& b) { b.len3 = 5, b.len4 = 10, b.angle2 = 90 * kDeg; }, SquareWithHole, true},
        {"circles", 200, [](B_HATCH& b) { b.len1 = 4, b.len3 = 2, b.len4 = 2; }, SquareWithHole, true},
        {"points", 210, [](B_HATCH& b) { b.len1 = 1, b.len3 = 10, b.len4 = 10; }, SquareWithHole, true},
        {"half circles", 180, nullptr, Strip, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHatchingList().FreeMemory();
        CUndoStack().FreeMemory();
        ClearUiRecord();
        Pattern(c.kind, c.set);
        c.boundary();
        const hatch::Figures want = Expected();
        ASSERT_FALSE(want.empty());
        const B_PTR boundary = CFrameLine::Pt;

        hatch::HatchRun run = Run();
        bool cancelled = false;
        run.cancel = [&] { cancelled = true; };
        EXPECT_EQ(hatch::Generate(run), 1);
        EXPECT_EQ(hatch::LastOutcome(), CommitOutcome::kCommitted);
        EXPECT_EQ(Beeps(), 0);
        EXPECT_EQ(cancelled, c.area) << "an area commit ends in the module's Cancel";
        if (!c.area) {
            EXPECT_EQ(+CFrameLine::Pt.lines, 0) << "a strip commit empties the boundary itself";
        }
        EXPECT_FALSE(AnyWorkFile());
        EXPECT_EQ(write, 0);
        EXPECT_EQ(n_line + n_cirl + n_pt + n_daen, 0) << "counters cleared after the run";

        ASSERT_EQ(CHatchingList::No, 1);
        const HATCH& h = CHatchingList::data[0];
        EXPECT_EQ(+h.head.pattern, c.kind);
        EXPECT_EQ(+h.boundary_line_count, +boundary.lines);
        EXPECT_EQ(+h.boundary_circle_count, +boundary.circles);
        ASSERT_EQ(+h.line_count, static_cast<int32_t>(want.lines.size()));
        ASSERT_EQ(+h.circle_count, static_cast<int32_t>(want.circles.size()));
        ASSERT_EQ(+h.point_count, static_cast<int32_t>(want.points.size()));
        for (int32_t k = 0; k < h.line_count; ++k) {
            const LINE got = h.lines[k], w = want.lines[k];
            EXPECT_DOUBLE_EQ(+got.x1, +w.x1);
            EXPECT_DOUBLE_EQ(+got.y2, +w.y2);
            EXPECT_EQ(+got.header.layer, +fig.layer);
            EXPECT_EQ(+got.header.flag, CHatchingList::kKindCode);
            EXPECT_NE(+got.header.id, 0);
            EXPECT_TRUE(InsideSquareOutsideHole((+got.x1 + +got.x2) / 2, (+got.y1 + +got.y2) / 2));
        }
        for (int32_t k = 0; k < h.circle_count; ++k) {
            const CIRL got = h.circles[k], w = want.circles[k];
            EXPECT_DOUBLE_EQ(+got.x, +w.x);
            EXPECT_DOUBLE_EQ(+got.radius, +w.radius);
            EXPECT_FALSE(+got.x == 0 && +got.y == 0 && +got.radius == 0) << "no zero record";
        }
        for (int32_t k = 0; k < h.point_count; ++k) {
            const PTDT got = h.points[k], w = want.points[k];
            EXPECT_DOUBLE_EQ(+got.x, +w.x);
            EXPECT_DOUBLE_EQ(+got.y, +w.y);
        }
        EXPECT_GT(CDisplayList::data.count[c.area && c.kind != 200 && c.kind != 210 ? 1 : (c.kind == 210 ? 0 : 2)], 0)
            << "the display list rebuilt with the new figures";
        EXPECT_GE(listcommon::testing::IndexOf(surface.Log(), listcommon::testing::DrawnIn(0x0000FF)), 0)
            << "the new figures shown on the view";
        surface.Clear();

        const std::vector<Seen> after = Stored();
        CUndoStack undo;
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(CHatchingList::No, 0);
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(Stored(), after);
        }
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CHatchingList::No, 0);
        EXPECT_EQ(undo.Undo(), 0) << "one step only";
    }
}

// What a commit refuses: a beep, no hatching, no work file, no undo step,
// and the boundary and the pattern as they were.
TEST_F(HatchCommitTest, RefusedCommitsKeepBoundaryAndPattern) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        CommitOutcome why;
    };
    const Case cases[] = {
        {"empty boundary", [] { CFrameLine().Clear(); }, CommitOutcome::kRefused},
        {"rubber band on screen", [] { CZemInfo::ms.state = 1; }, CommitOutcome::kRefused},
        {"pitch 0", [this] { pattern.len3 = 0; }, CommitOutcome::kNothingMade},
        {"negative pitch", [this] { pattern.len3 = -5; }, CommitOutcome::kNothingMade},
        {"count past a million", [this] { pattern.len3 = 1e-4; }, CommitOutcome::kTooMany},
        {"group x scale 0", [] { CZemInfo::_tbl->group[0].scale_x = 0; }, CommitOutcome::kBadScale},
        {"group x scale not finite", [] { CZemInfo::_tbl->group[0].scale_x = NAN; },
         CommitOutcome::kBadScale},
        {"line file cannot be created", [this] { BlockWorkFile(hatch::kWorkLines); },
         CommitOutcome::kWorkFileFailed},
        {"unknown kind", [this] { pattern.kind = 290; }, CommitOutcome::kNotAKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern(100, [](B_HATCH& b) { b.len3 = 10, b.angle1 = 30 * kDeg; });
        SquareWithHole();
        c.arrange();
        const B_HATCH before = pattern;
        const B_PTR boundary = CFrameLine::Pt;
        const int steps = CUndoStack::UndoSteps();
        ClearUiRecord();

        hatch::HatchRun run = Run();
        EXPECT_EQ(hatch::Generate(run), 1);
        EXPECT_EQ(hatch::LastOutcome(), c.why);
        EXPECT_EQ(Beeps(), c.why == CommitOutcome::kNotAKind ? 0 : 1);
        EXPECT_EQ(CHatchingList::No, 0);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps);
        EXPECT_EQ(std::memcmp(&before, &pattern, sizeof before), 0);
        EXPECT_EQ(+CFrameLine::Pt.lines, +boundary.lines);
        EXPECT_EQ(+CFrameLine::Pt.circles, +boundary.circles);
        EXPECT_EQ(n_line, 0) << "no counted figure survives a refused run";
        for (int k = 0; k < hatch::kWorkKinds; ++k) {
            if (!std::filesystem::is_directory(WorkPath(k))) {
                EXPECT_FALSE(std::filesystem::exists(WorkPath(k)));
            }
        }
        CZemInfo::ms.state = 0;
        CZemInfo::_tbl->group[0].scale_x = 1;
        for (int k = 0; k < hatch::kWorkKinds; ++k) std::filesystem::remove_all(WorkPath(k));
    }
    // Called directly, the commits refuse a loop still being picked, and a
    // strip without its two edges.
    Pattern(100, [](B_HATCH& b) { b.len3 = 10; });
    SquareWithHole();
    CFrameLine::No = B_PTR{1, 0};
    ClearUiRecord();
    hatch::HatchRun picking = Run();
    EXPECT_EQ(hatch::CommitArea(picking), 0);
    EXPECT_EQ(hatch::CommitSolid(picking), 0);
    CFrameLine::No = B_PTR{0, 0};
    Pattern(180);
    CFrameLine().Clear();
    CFrameLine::b_line[0] = Side(0, 60, 100, 60);
    CFrameLine::Pt = B_PTR{1, 0};
    EXPECT_EQ(hatch::CommitLine(picking), 0);
    EXPECT_EQ(Beeps(), 3);
    EXPECT_EQ(CHatchingList::No, 0);

    // With the work file's way clear again the same boundary commits.
    Pattern(100, [](B_HATCH& b) { b.len3 = 10; });
    SquareWithHole();
    hatch::HatchRun run = Run();
    EXPECT_EQ(hatch::CommitArea(run), 1);
    EXPECT_EQ(CHatchingList::No, 1);
}

// The work files: the first record creates its file with count 1 and the
// record at 4, the tenth leaves count 10 and its record at 571; a read is
// answered only for exactly the records asked for.
TEST_F(HatchCommitTest, WorkFilesHoldTheirCountAndRecordsAndAreReadStrictly) {
    std::vector<LINE> lines;
    {
        hatch::WorkFileWriter w;
        for (int i = 1; i <= 10; ++i) {
            LINE l = Side(i, 0, i, 10);
            l.header.id = i;
            lines.push_back(l);
            ASSERT_TRUE(+w.Line(l));
        }
        ASSERT_TRUE(+w.Finish());
    }
    std::ifstream in(WorkPath(hatch::kWorkLines), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 4u + 10 * 63);
    int32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    EXPECT_EQ(count, 10);
    LINE tenth{};
    std::memcpy(&tenth, bytes.data() + 571, sizeof tenth);
    EXPECT_EQ(+tenth.header.id, 10);
    EXPECT_DOUBLE_EQ(+tenth.x1, 10);

    std::vector<LINE> back(10);
    EXPECT_TRUE(hatch::ReadWorkRecords(hatch::kWorkLines, 10, back.data()));
    EXPECT_EQ(std::memcmp(back.data(), lines.data(), 10 * sizeof(LINE)), 0);
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkLines, 9, back.data())) << "count disagrees";
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkLines, 11, back.data())) << "more than it holds";
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkLines, -1, back.data()));
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkCircles, 1, back.data())) << "no file";
    EXPECT_TRUE(hatch::ReadWorkRecords(hatch::kWorkCircles, 0, nullptr)) << "nothing asked";

    // Cut short by one byte, or one that claims more than it holds.
    std::filesystem::resize_file(WorkPath(hatch::kWorkLines), bytes.size() - 1);
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkLines, 10, back.data()));
    {
        std::ofstream out(WorkPath(hatch::kWorkLines), std::ios::binary | std::ios::trunc);
        const int32_t claim = 10;
        out.write(reinterpret_cast<const char*>(&claim), 4);
        out.write(bytes.data() + 4, 9 * 63);
    }
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkLines, 10, back.data()));

    // A writer that cannot create its file fails the run and stays failed.
    BlockWorkFile(hatch::kWorkPoints);
    hatch::WorkFileWriter w;
    EXPECT_FALSE(+w.Point(PTDT{}));
    EXPECT_FALSE(+w.Line(lines[0]));
    EXPECT_FALSE(+w.Finish());

    // The earth and stone layout: the records from offset 0, no count.
    std::filesystem::remove_all(WorkPath(hatch::kWorkPoints));
    {
        hatch::WorkFileWriter plain(false);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(plain.Line(lines[i]));
        ASSERT_TRUE(plain.Finish());
    }
    EXPECT_EQ(std::filesystem::file_size(WorkPath(hatch::kWorkLines)), 3u * 63);
    EXPECT_TRUE(hatch::ReadWorkRecords(hatch::kWorkLines, 3, back.data(), false));
    EXPECT_EQ(std::memcmp(back.data(), lines.data(), 3 * sizeof(LINE)), 0);
    EXPECT_FALSE(hatch::ReadWorkRecords(hatch::kWorkLines, 3, back.data())) << "not the counted layout";

    hatch::DeleteWorkFiles();
    EXPECT_FALSE(std::filesystem::exists(WorkPath(hatch::kWorkLines)));
}

// An earth and stone mark through the entry the earth and stone command
// calls: one hatching of its figures, no ellipses, one undo step.
TEST_F(HatchCommitTest, AnEarthAndStoneMarkIsCommittedThroughHatchWithPattern) {
    SquareWithHole();
    B_HATCH block{};
    block.kind = 275;
    block.len1 = 10;
    std::snprintf(block.name, sizeof block.name, "cvl_mark_4");
    hatch::HatchRun run = Run();
    int cancels = 0;
    run.cancel = [&] { ++cancels; };
    EXPECT_EQ(hatch::HatchWithPattern(run, &block), 1);
    EXPECT_EQ(hatch::LastOutcome(), CommitOutcome::kCommitted);
    EXPECT_EQ(cancels, 1);
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& h = CHatchingList::data[0];
    EXPECT_EQ(+h.head.pattern, 275);
    EXPECT_GT(+h.point_count + +h.line_count + +h.circle_count, 0);
    EXPECT_EQ(+h.ellipse_count, 0);
    EXPECT_FALSE(AnyWorkFile());
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    // A cell of 0 makes nothing: a beep, the boundary kept.
    CHatchingList().FreeMemory();
    SquareWithHole();
    block.len1 = 0;
    ClearUiRecord();
    hatch::HatchRun none = Run();
    EXPECT_EQ(hatch::HatchWithPattern(none, &block), 1);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(CHatchingList::No, 0);
    EXPECT_EQ(+CFrameLine::Pt.lines, 8);
}

// The solid fill of two lines and a half-circle arc stores 92 points (2
// lines and 90 chords of 2 degrees) in walking order; a gap wider than 0.08
// ends the walk there.
TEST_F(HatchCommitTest, SolidFillWalksTheBoundaryIntoItsPolygon) {
    CIRL arc{};
    arc.x = 50, arc.y = 50, arc.radius = 50, arc.start = 0, arc.end = 180 * kDeg;
    const std::vector<LINE> sides = {Side(0, 50, 0, 0), Side(0, 0, 100, 0)};
    // The lines run (0,50)-(0,0)-(100,0); the arc closes from (100,50) over the top.
    std::vector<LINE> with_riser = sides;
    with_riser.push_back(Side(100, 0, 100, 50));
    SetLoops({with_riser}, {arc});
    Pattern(125);
    hatch::HatchRun run = Run();
    ASSERT_EQ(hatch::CommitSolid(run), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    const HATCH& h = CHatchingList::data[0];
    EXPECT_EQ(+h.head.pattern, kHatchSolidFill);
    EXPECT_EQ(+h.point_count, 3 + 90);
    EXPECT_EQ(+h.line_count + +h.circle_count + +h.ellipse_count, 0);
    EXPECT_EQ(+h.boundary_line_count, 3);
    EXPECT_EQ(+h.boundary_circle_count, 1) << "the boundary's own arc, not its chords";
    // V0 is the first edge's end shared with the second: (0,0); then away
    // from the first edge.
    const PTDT v0 = h.points[0], v1 = h.points[1], v2 = h.points[2], last = h.points[h.point_count - 1];
    EXPECT_NEAR(+v0.x, 0, 1e-9);
    EXPECT_NEAR(+v0.y, 0, 1e-9);
    EXPECT_NEAR(+v1.x, 100, 1e-9);
    EXPECT_NEAR(+v2.y, 50, 1e-9);
    EXPECT_NEAR(+last.x, 0, 1e-6);
    EXPECT_NEAR(+last.y, 50, 1e-6);
    EXPECT_EQ(+v0.header.colour, +fig.colour);
    EXPECT_GE(listcommon::testing::IndexOf(surface.Log(), listcommon::testing::FilledWith(0x0000FF)), 0)
        << "the filled polygon shown at once";

    // The same with a gap: the riser stops 1 short of the arc.
    CUndoStack().FreeMemory();
    CHatchingList().FreeMemory();
    with_riser[2] = Side(100, 0, 100, 49);
    SetLoops({with_riser}, {arc});
    hatch::HatchRun again = Run();
    ASSERT_EQ(hatch::CommitSolid(again), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].point_count, 3) << "(0,0), (100,0), (100,49), then nothing meets";
}

// A replacement (120) stores the new hatching, then records and deletes the
// old one, in one step; a run that fails leaves the old one in place.
TEST_F(HatchCommitTest, ReplacementIsOneStepAndAFailedRunKeepsTheOld) {
    Pattern(100, [](B_HATCH& b) { b.len3 = 10; });
    SquareWithHole();
    hatch::HatchRun first = Run();
    ASSERT_EQ(hatch::CommitArea(first), 1);
    const std::vector<Seen> old = Stored();

    // The old hatching's boundary back in the frame, as the module puts it.
    SquareWithHole();
    Pattern(110, [](B_HATCH& b) { b.len3 = 5, b.len4 = 5, b.angle2 = 90 * kDeg; });
    BlockWorkFile(hatch::kWorkLines);
    hatch::HatchRun failing = Run(120);
    failing.replace = 0;
    const int steps = CUndoStack::UndoSteps();
    EXPECT_EQ(hatch::CommitArea(failing), 0);
    EXPECT_EQ(Stored(), old);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);

    std::filesystem::remove_all(WorkPath(hatch::kWorkLines));
    hatch::HatchRun change = Run(120);
    change.replace = 0;
    ASSERT_EQ(hatch::CommitArea(change), 1);
    ASSERT_EQ(CHatchingList::No, 1);
    EXPECT_EQ(+CHatchingList::data[0].head.pattern, 110);
    const std::vector<Seen> changed = Stored();
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(Stored(), old) << "one undo brings the old one back and takes the new one away";
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(Stored(), changed);
}

// A record whose boundary moved gets its pattern rebuilt inside the new
// boundary, in arrays of the page allocator as the work buffer's; the pen
// comes back; solid records and failed rebuilds keep their figures.
TEST_F(HatchCommitTest, RegenerateRebuildsThePatternInsideAMovedBoundary) {
    auto page_copy = [](const auto& v) {
        using T = typename std::decay_t<decltype(v)>::value_type;
        if (v.empty()) return static_cast<T*>(nullptr);
        T* p = static_cast<T*>(VirtualAlloc(nullptr, v.size() * sizeof(T), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        std::memcpy(static_cast<void*>(p), v.data(), v.size() * sizeof(T));
        return p;
    };
    auto release = [](HATCH& h) {
        for (void* p : {static_cast<void*>(h.boundary_lines), static_cast<void*>(h.points),
                        static_cast<void*>(h.lines), static_cast<void*>(h.circles)}) {
            if (p != nullptr) VirtualFree(p, 0, MEM_RELEASE);
        }
    };
    // A single hatching of the 100 x 100 square, its right side then
    // stretched to x 150.
    Pattern(100, [](B_HATCH& b) { b.len3 = 10; });
    SetLoops({Rect(0, 0, 100, 100)});
    H_FIG pen = fig;
    pen.colour = 0x00FF00;
    const H_FIG module_pen = fig;
    fig = pen;
    const hatch::Figures before = Expected();
    fig = module_pen;
    const std::vector<LINE> moved = Rect(0, 0, 150, 100);
    HATCH rec{};
    rec.head = HeadOfBlock(pattern);
    rec.loops = CFrameLine::p_frm;
    rec.boundary_line_count = 4;
    rec.boundary_lines = page_copy(moved);
    rec.line_count = static_cast<int32_t>(before.lines.size());
    rec.lines = page_copy(before.lines);
    pattern = B_HATCH{};

    hatch::HatchRun run = Run();
    ASSERT_EQ(hatch::RegenerateHatch(run, &rec), 1);
    EXPECT_EQ(+rec.line_count, static_cast<int32_t>(before.lines.size())) << "one line per pitch still";
    bool reaches = false;
    for (int32_t k = 0; k < rec.line_count; ++k) {
        const LINE l = rec.lines[k];
        EXPECT_GE(std::min(+l.x1, +l.x2), -1e-6);
        EXPECT_LE(std::max(+l.x1, +l.x2), 150 + 1e-6);
        reaches |= std::max(+l.x1, +l.x2) > 149;
        EXPECT_EQ(+l.header.colour, +pen.colour) << "the record's own pen";
        EXPECT_NE(+l.header.id, 0) << "ids of the work-file writers";
    }
    EXPECT_TRUE(reaches) << "the lines run to the moved side";
    EXPECT_EQ(std::memcmp(&fig, &module_pen, sizeof fig), 0) << "the module's pen restored";
    EXPECT_EQ(+CFrameLine::Pt.lines, 0);
    EXPECT_FALSE(AnyWorkFile());

    // A failed rebuild keeps what the record had.
    const LINE first = rec.lines[0];
    const int32_t count = rec.line_count;
    BlockWorkFile(hatch::kWorkLines);
    EXPECT_EQ(hatch::RegenerateHatch(run, &rec), 0);
    EXPECT_EQ(+rec.line_count, count);
    const LINE* kept = rec.lines;
    EXPECT_EQ(std::memcmp(kept, &first, sizeof first), 0);
    std::filesystem::remove_all(WorkPath(hatch::kWorkLines));

    // A solid record is left as it is.
    HATCH solid = rec;
    solid.head.pattern = kHatchSolidFill;
    EXPECT_EQ(hatch::RegenerateHatch(run, &solid), 1);
    EXPECT_EQ(+solid.lines, +rec.lines);

    // The rebuild other families call is this one once installed, and
    // leaves the module's state alone.
    command_shared::HatchRegeneration() = nullptr;
    InstallHatchRegeneration();
    ASSERT_TRUE(static_cast<bool>(command_shared::HatchRegeneration()));
    const std::vector<LINE> narrower = Rect(0, 0, 120, 100);
    std::memcpy(static_cast<void*>(rec.boundary_lines), narrower.data(), 4 * sizeof(LINE));
    pattern.kind = 999;
    EXPECT_TRUE(command_shared::HatchRegeneration()(&rec));
    command_shared::HatchRegeneration() = nullptr;
    EXPECT_EQ(+pattern.kind, 999);
    const LINE* rebuilt = rec.lines;
    for (int32_t k = 0; k < rec.line_count; ++k) EXPECT_LE(std::max(+rebuilt[k].x1, +rebuilt[k].x2), 120 + 1e-6);
    release(rec);
}

}  // namespace
