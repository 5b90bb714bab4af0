// The side views of the twenty bolt and screw kinds against hand-computed
// figures: what each kind stores and where it is anchored, the shank cut by
// the nut stack in each of its cases, the washers and the nut placed from
// the grip length, the dialog's rules per kind group, and the heads whose
// proportions leave no figure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "machine/bolt_side_figures.h"
#include "shared/part_drawing.h"

namespace bolt_side_figures_test {

namespace {

using bolt_side_figures::BlockName;
using bolt_side_figures::Build;
using bolt_side_figures::BuildAboutAnchor;
using bolt_side_figures::NutStackHeight;
using bolt_side_figures::Preset;
using bolt_side_figures::StemOf;
using bolt_side_figures::TakesNut;
using bolt_side_figures::ValuesPass;
using bolt_side_figures::kKindNames;
using bolt_side_figures::kKinds;
using bolt_side_figures::kStems;
using part_figures::Figures;

// Tolerance for figures that come out exact in the sizes' own arithmetic; a figure written to four
// decimals is compared with kShown instead, half a unit of its last place.
constexpr double kEps = 1e-9;
constexpr double kShown = 5e-5;  // the four decimals the hand figures give

// Takes the lengths first and then the widths, so a kind without an L4 still has to pass 0 in its
// place. Left alone, grip and with_nut describe a bolt without a nut.
B_BOLT Bolt(const char* kind, double l1, double l2, double l3, double l4, double w1, double w2, double w3,
            double grip = 0, int with_nut = 0) {
    B_BOLT b{};
    // One byte less than the field is copied, so the zero left by the initialiser ends the string;
    // a longer name would be cut without notice.
    std::strncpy(b.kind, kind, sizeof b.kind - 1);
    b.with_nut = with_nut;
    b.L1 = l1, b.L2 = l2, b.L3 = l3, b.L4 = l4, b.W1 = w1, b.W2 = w2, b.W3 = w3, b.grip_len = grip;
    return b;
}

// The washer's name goes into `text`. The sizes are the nut's width, its height and the domed
// cap's extra height, then the flat washer's width, the washer thickness and a last width, in the
// order of `value`.
B_PART Nut(const char* kind, const char* washer, double w, double h, double h2, double ww, double wh, double ww2) {
    B_PART n{};
    std::strncpy(n.kind, kind, sizeof n.kind - 1);
    std::strncpy(n.text, washer, sizeof n.text - 1);
    n.option = 800;
    const double v[6] = {w, h, h2, ww, wh, ww2};
    for (int k = 0; k < 6; ++k) n.value[k] = v[k];
    return n;
}

// Holds one result of Build. The figures are on the heap behind a unique_ptr, so a Built can be
// moved but not copied.
struct Built {
    bool ok;
    DPT anchor;
    std::unique_ptr<Figures> f = std::make_unique<Figures>();
};
// Runs Build with an optional nut. The return value is kept in `ok`, so a test can expect a
// failure; a test that reads the lines of a doubtful case asserts `ok` first.
Built Make(const B_BOLT& b, const B_PART* nut = nullptr) {
    Built r{};
    r.ok = Build(b, nut, r.f.get(), &r.anchor);
    return r;
}

// Counts the lines of one width, and of one line kind too unless `kind` is negative. Width 2 is
// the outline.
int CountLines(const Figures& f, int width, int kind = -1) {
    int n = 0;
    for (int k = 0; k < f.line_count; ++k) {
        if (f.lines[k].header.line_width == width && (kind < 0 || f.lines[k].header.line_kind == kind)) ++n;
    }
    return n;
}
// Line kind 4 is the hidden one. Lines and arcs are added together because a hidden recess can be
// either: the cross-recessed round head's is an arc, the socket head bolt's is three lines.
int Hidden(const Figures& f) {
    int n = 0;
    for (int k = 0; k < f.line_count; ++k) n += f.lines[k].header.line_kind == 4;
    for (int k = 0; k < f.circle_count; ++k) n += f.circles[k].header.line_kind == 4;
    return n;
}

// The ends are compared in their stored order, so a line drawn from the other end fails. That pins
// the direction as well as the place.
void ExpectLine(const LINE& l, double x1, double y1, double x2, double y2, double eps = kEps) {
    EXPECT_NEAR(l.x1, x1, eps);
    EXPECT_NEAR(l.y1, y1, eps);
    EXPECT_NEAR(l.x2, x2, eps);
    EXPECT_NEAR(l.y2, y2, eps);
}
void ExpectArc(const CIRL& c, double x, double y, double r, double start, double end, double eps = kShown) {
    EXPECT_NEAR(c.x, x, eps);
    EXPECT_NEAR(c.y, y, eps);
    EXPECT_NEAR(c.radius, r, eps);
    EXPECT_NEAR(c.start, start, eps);
    EXPECT_NEAR(c.end, end, eps);
}
// The point on the circle at the start angle. It lets a test check where an arc meets its
// neighbour more tightly than four decimals of an angle allow.
DPT StartOf(const CIRL& c) { return DPT{c.x + c.radius * std::cos(c.start), c.y + c.radius * std::sin(c.start)}; }
DPT EndOf(const CIRL& c) { return DPT{c.x + c.radius * std::cos(c.end), c.y + c.radius * std::sin(c.end)}; }

// The sizes of one kind group: the bolts and machine screws; the three set
// screws each have their own rules.
B_BOLT Typical(const char* kind) {
    // Each set screw's sizes must pass its own rule: here W1 > W2 > W3 (12, 8, 1), for the slotted
    // one W1 from W2 to W3 (1, 1.5, 8), for the socket one L3 past L1 + L2 (20 against 5).
    if (std::strcmp(kind, "四角止めネジ") == 0) return Bolt(kind, 5, 10, 20, 0, 12, 8, 1);
    if (std::strcmp(kind, "スリワリ付き止めネジ") == 0) return Bolt(kind, 2, 20, 1, 0, 1.5, 1, 8);
    if (std::strcmp(kind, "六角穴付き止めネジ") == 0) return Bolt(kind, 3, 2, 20, 0, 4, 8, 1);
    // L4 is given to kinds that don't use it too, as the rules ignore it there. L1 and L2 differ,
    // so an anchor at L1 (3) can't be mistaken for one at L1 + L2 (13).
    return Bolt(kind, 3, 10, 20, 15, 4, 8, 0.5);
}

TEST(BoltSideFigures, EveryKindStoresItsFiguresAndNamesItsAnchor) {
    struct Case {
        const char* kind;
        int lines, arcs, wide, hidden;
        double anchor_x;  // as a sum of the typical sizes
        bool on_axis;     // the set screws' axis is y = 0
    };
    // Typical sizes: L1 3, L2 10 (set screws differ), W2 8.
    const Case cases[] = {
        {"六角ボルト", 17, 3, 11, 0, 3, false},
        {"六角穴付きボルト", 21, 0, 12, 3, 3, false},
        {"さらボルト", 23, 0, 17, 0, 3, false},
        {"丸小ネジ（＋）", 12, 2, 6, 1, 3, false},
        {"丸小ネジ（－）", 15, 2, 9, 0, 3, false},
        {"サラ小ネジ（＋）", 18, 1, 12, 1, 3, false},
        {"サラ小ネジ（－）", 23, 0, 17, 0, 3, false},
        {"平小ネジ（－）", 19, 0, 13, 0, 3, false},
        {"丸平小ネジ（－）", 18, 2, 12, 0, 13, false},
        {"丸サラ小ネジ（＋）", 18, 2, 12, 1, 13, false},
        {"丸サラ小ネジ（－）", 21, 2, 15, 0, 13, false},
        {"バインド小ネジ（＋）", 15, 2, 9, 1, 13, false},
        {"バインド小ネジ（－）", 18, 2, 12, 0, 13, false},
        {"なべ小ネジ（＋）", 14, 4, 8, 1, 3, false},
        {"なべ小ネジ（－）", 17, 4, 11, 0, 3, false},
        {"トラス小ネジ（＋）", 15, 2, 9, 1, 13, false},
        {"トラス小ネジ（－）", 18, 2, 12, 0, 13, false},
        {"四角止めネジ", 16, 4, 10, 0, 5, true},
        {"スリワリ付き止めネジ", 17, 0, 12, 0, 0, true},
        {"六角穴付き止めネジ", 19, 0, 8, 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const B_BOLT b = Typical(c.kind);
        // Checked before building, so sizes that break the kind's rules are reported as such and
        // not as wrong counts.
        ASSERT_TRUE(ValuesPass(b));
        const Built r = Make(b);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.f->line_count, c.lines);
        EXPECT_EQ(r.f->circle_count, c.arcs);
        EXPECT_EQ(CountLines(*r.f, 2), c.wide) << "outline lines";
        EXPECT_EQ(Hidden(*r.f), c.hidden);
        EXPECT_NEAR(r.anchor.x, c.anchor_x, kEps);
        // Bolts and machine screws are drawn downwards from y = 0 to -W2, which puts the axis at
        // -W2/2, here -4. The set screws lie about y = 0.
        EXPECT_NEAR(r.anchor.y, c.on_axis ? 0 : -b.W2 / 2, kEps);
        // Every figure is symmetric about the axis: each line has its mirror.
        const double axis = c.on_axis ? 0 : -b.W2 / 2;
        // Searches for the mirror of each line, including the line itself, so one that crosses the
        // axis squarely is its own mirror. The arcs are not covered by this search.
        for (int k = 0; k < r.f->line_count; ++k) {
            const LINE& l = r.f->lines[k];
            bool mirrored = false;
            for (int j = 0; j < r.f->line_count && !mirrored; ++j) {
                const LINE& m = r.f->lines[j];
                // Two points mirror each other when their x agree and their y add up to twice the
                // axis: about -4, a point at y = 0 pairs with one at -8.
                auto same = [&](double ax, double ay, double bx, double by) {
                    return std::fabs(ax - bx) < 1e-9 && std::fabs(2 * axis - ay - by) < 1e-9;
                };
                // The mirror may be stored from either end. A face from (0, -2) to (0, -14) about
                // -8 matches itself only with its ends swapped.
                mirrored = (same(l.x1, l.y1, m.x1, m.y1) && same(l.x2, l.y2, m.x2, m.y2)) ||
                           (same(l.x1, l.y1, m.x2, m.y2) && same(l.x2, l.y2, m.x1, m.y1));
            }
            EXPECT_TRUE(mirrored) << "line " << k;
        }
    }
}

TEST(BoltSideFigures, TheSlottedCountersunkScrewIsTheCountersunkBolt) {
    const Built bolt = Make(Typical("さらボルト")), screw = Make(Typical("サラ小ネジ（－）"));
    ASSERT_EQ(bolt.f->line_count, screw.f->line_count);
    // Compares the whole LINE records, headers included, so pen width and line kind must agree as
    // well as the coordinates, to the last bit. The count asserted above keeps both reads within
    // the stored lines.
    EXPECT_EQ(std::memcmp(bolt.f->lines, screw.f->lines, sizeof(LINE) * bolt.f->line_count), 0);
}

TEST(BoltSideFigures, HeadsMatchTheirHandComputedFigures) {
    {
        SCOPED_TRACE("hexagon bolt: the face edges at a quarter of W2, up to the cosine of 60 degrees");
        const Built r = Make(Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1));
        // W2/4 is 4, so the edges lie at -4 and -(16 - 4) = -12. The tolerance is tighter than
        // kEps, so a cosine taken from a shortened value of pi would show.
        ExpectLine(r.f->lines[4], 1, -4, 5, -4, 1e-12);
        ExpectLine(r.f->lines[5], 1, -12, 5, -12, 1e-12);
        ExpectLine(r.f->lines[0], 0, -2, 0, -14, 1e-12);
    }
    {
        SCOPED_TRACE("socket head bolt: the crown face in front of the top, the socket as deep as L1/2");
        const Built r = Make(Bolt("六角穴付きボルト", 6, 10, 20, 0, 8, 12, 1));
        ExpectLine(r.f->lines[4], -0.4, -0.4, -0.4, -11.6);
        // The socket starts on the crown face at -0.4 and is 6/2 = 3 deep, which gives 2.6. It is
        // W1 = 8 wide about the axis at -6, hence -2 to -10.
        ExpectLine(r.f->lines[8], 2.6, -2, 2.6, -10);
    }
    {
        SCOPED_TRACE("square head set screw, L1 10, W1 8");
        const Built r = Make(Bolt("四角止めネジ", 10, 10, 20, 0, 8, 6, 1));
        // The arc is centred at y = 2 and its ends lie 2.5 x 0.8 = 2 above and below, so it spans
        // y from 0 to 4, half of W1. The right-hand arc spans the same height.
        ExpectArc(r.f->circles[0], 2.5, 2, 2.5, 2.2143, -2.2143);
        ExpectArc(r.f->circles[2], 7.5, 2, 2.5, -0.9273, 0.9273);
        // The cosine of 2.2143 is -0.6, so the end lies at 2.5 - 1.5 = 1; the opposite arc mirrors
        // it at 7.5 + 1.5 = 9.
        EXPECT_NEAR(EndOf(r.f->circles[0]).x, 1, kEps);
        EXPECT_NEAR(StartOf(r.f->circles[2]).x, 9, kEps);
    }
    {
        SCOPED_TRACE("socket set screw, W1 3: the socket's inner edges");
        const Built r = Make(Bolt("六角穴付き止めネジ", 3, 2, 20, 0, 3, 8, 1));
        // These are the last two of this kind's nineteen lines, one on each side of the axis at y
        // = 0.
        EXPECT_NEAR(r.f->lines[17].y1, 0.5490, kShown);
        EXPECT_NEAR(r.f->lines[18].y1, -0.5490, kShown);
    }
    {
        SCOPED_TRACE("binding head, L1 2, W2 10, W1 4");
        const Built cross = Make(Bolt("バインド小ネジ（＋）", 2, 1, 10, 10, 4, 10, 0.5));
        // The radius follows from the dome's height 2 and half chord 4.9: (2 x 2 + 4.9 x 4.9) / (2
        // x 2) = 7.0025. A centre at x equal to the radius puts the crown on x = 0.
        ExpectArc(cross.f->circles[0], 7.0025, -5, 7.0025, 2.3665, -2.3665);
        // The recess bulges the other way: -5.0722 + 6.0722 = 1, so its floor is at L1/2. Its ends
        // are 2.5 from the axis, a quarter of W2, where the dome has reached x = 0.4615.
        ExpectArc(cross.f->circles[1], -5.0722, -5, 6.0722, std::atan2(-2.5, 0.4615 + 5.0722),
                  std::atan2(2.5, 0.4615 + 5.0722), 1e-4);
        EXPECT_NEAR(StartOf(cross.f->circles[1]).x, 0.4615, kShown);
        EXPECT_NEAR(StartOf(cross.f->circles[1]).y, -7.5, kEps);
        // The unary plus passes a promoted copy of the header's field to the macro instead of a
        // reference to the field itself.
        EXPECT_EQ(+cross.f->circles[1].header.line_kind, 4);
        EXPECT_EQ(+cross.f->circles[1].header.line_width, 0);
        const Built slot = Make(Bolt("バインド小ネジ（－）", 2, 1, 10, 10, 4, 10, 0.5));
        // The slot's edge is 0.2 from the axis, so the dome's upper piece stops at pi - asin(0.2 /
        // 7.0025) = 3.1130. There the dome is at x = 0.0029, where the slot's edge starts before
        // running to L1/2 = 1.
        EXPECT_NEAR(slot.f->circles[0].end, 3.1130, kShown);
        ExpectLine(slot.f->lines[4], 0.0029, -4.8, 1, -4.8, kShown);
    }
    {
        SCOPED_TRACE("pan head, L1 3, W2 8, W1 4");
        const Built cross = Make(Bolt("なべ小ネジ（＋）", 3, 10, 20, 0, 4, 8, 0.5));
        ASSERT_TRUE(cross.ok);
        const Figures& f = *cross.f;
        // The dome ends at 2.6592, the same angle at which the fillet below ends. The two circles
        // touch from inside: their centres are 3.5232 apart, the difference of the radii 5.8721
        // and 2.3489.
        ExpectArc(f.circles[0], 5.8721, -4, 5.8721, 2.6592, -2.6592);
        ExpectArc(f.circles[1], 2.7509, -2.3655, 2.3489, 1.6241, 2.6592);
        // The lower fillet is the upper one mirrored about y = -4: the centres' y add up to -8,
        // and the angles change sign and swap places to keep the arc's sense.
        ExpectArc(f.circles[2], 2.7509, -5.6345, 2.3489, -2.6592, -1.6241);
        EXPECT_NEAR(f.lines[1].x2, 2.6258, kShown) << "the side ends where the fillet touches it";
        EXPECT_NEAR(f.lines[1].y2, -0.0200, kShown);
        EXPECT_NEAR(EndOf(f.circles[1]).x, 0.6701, kShown) << "the fillet meets the dome";
        EXPECT_NEAR(EndOf(f.circles[1]).y, -1.2758, kShown);
        // With the dome at index 0 and the fillets at 1 and 2, the recess comes fourth. Its ends
        // are W2/4 = 2 from the axis, where the dome stands at x = 0.3511.
        EXPECT_NEAR(StartOf(f.circles[3]).x, 0.3511, kShown);
        EXPECT_NEAR(StartOf(f.circles[3]).y, -6, kEps);
        EXPECT_NEAR(EndOf(f.circles[3]).y, -2, kEps);
        const Built slot = Make(Bolt("なべ小ネジ（－）", 3, 10, 20, 0, 4, 8, 0.5));
        // The slot splits the dome into two arcs, which take indices 0 and 1, so the upper fillet
        // moves to index 2. The slot's half width 0.1 gives pi - asin(0.1 / 5.8721) = 3.1246.
        EXPECT_NEAR(slot.f->circles[0].end, 3.1246, kShown);
        EXPECT_NEAR(slot.f->circles[1].start, -3.1246, kShown);
        ExpectArc(slot.f->circles[2], 2.7509, -2.3655, 2.3489, 1.6241, 2.6592);
        ExpectLine(slot.f->lines[3], 0.0009, -3.9, 1.5, -3.9, kShown);
    }
    {
        SCOPED_TRACE("truss head, L1 1, W2 10, W1 4");
        const Built cross = Make(Bolt("トラス小ネジ（＋）", 1, 1, 10, 10, 4, 10, 0.5));
        // Height 1 and half chord 5 give the radius (1 + 25) / 2 = 13.
        ExpectArc(cross.f->circles[0], 13, -5, 13, 2.7468, -2.7468);
        // The recess reaches -11.7716 + 12.2716 = 0.5, which is L1/2, as on the binding head.
        EXPECT_NEAR(cross.f->circles[1].x, -11.7716, kShown);
        EXPECT_NEAR(cross.f->circles[1].radius, 12.2716, kShown);
        EXPECT_NEAR(StartOf(cross.f->circles[1]).x, 0.2426, kShown);
        const Built slot = Make(Bolt("トラス小ネジ（－）", 1, 1, 10, 10, 4, 10, 0.5));
        EXPECT_NEAR(slot.f->circles[0].end, 3.1262, kShown);
        ExpectLine(slot.f->lines[4], 0.0015, -4.8, 0.5, -4.8, kShown);
    }
    {
        SCOPED_TRACE("round head: the slot's gap as wide as the slot, the recess meeting the dome at L1/5");
        const Built slot = Make(Bolt("丸小ネジ（－）", 3, 10, 20, 0, 4, 8, 0.5));
        // The dome's two pieces stop at the slot's edges, 0.2 to each side of the axis at -4. The
        // slot's floor, the line checked below, closes the same gap.
        EXPECT_NEAR(EndOf(slot.f->circles[0]).y, -3.8, kEps);
        EXPECT_NEAR(StartOf(slot.f->circles[1]).y, -4.2, kEps);
        ExpectLine(slot.f->lines[2], 1.5, -3.8, 1.5, -4.2);
        const Built cross = Make(Bolt("丸小ネジ（＋）", 3, 10, 20, 0, 4, 8, 0.5));
        // L1/5 is 3/5 = 0.6. Both ends are checked because the recess has to meet the dome on
        // either side of the axis.
        EXPECT_NEAR(StartOf(cross.f->circles[1]).x, 0.6, kEps);
        EXPECT_NEAR(EndOf(cross.f->circles[1]).x, 0.6, kEps);
    }
    {
        SCOPED_TRACE("raised countersunk head: the band W1/20 long whatever the head");
        const Built r = Make(Bolt("丸サラ小ネジ（＋）", 1, 3, 10, 10, 4, 10, 0.5));
        // 4/20 gives 0.2, so the band runs from L1 = 1 to 1.2. The cone then goes down to x = L1 +
        // L2 = 4 at the shank's edge, y = -(10 - 4)/2 = -3.
        ExpectLine(r.f->lines[0], 1, 0, 1.2, 0);
        ExpectLine(r.f->lines[4], 1.2, 0, 4, -3);
    }
}

// The shank of a hexagon bolt with L1 5, L2 10, L3 20, W1 8, W2 16, W3 1:
// it starts at x = 5, its thread at 15, its chamfer at 34, its end at 35.
class ShankWithNut : public ::testing::Test {
protected:
    // The bolt stays fixed and the grip and nut vary. L2 = 10 and L3 = 20 allow grips from 10 to
    // 30. With no washer named, `washer_h` is still stored but adds nothing to the stack.
    static Built WithNut(double grip, double nut_h, const char* nut = "一種３型", const char* washer = "座金無し",
                         double washer_h = 2, double h2 = 3) {
        // Static, so the nut outlives the call; each call overwrites the one before it.
        static B_PART n;
        n = Nut(nut, washer, 12, nut_h, h2, 20, washer_h, 16);
        return Make(Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, grip, 1), &n);
    }
    // The bolt's own lines: the head's six and the shank's.
    static int BoltLines(const Built& r, int nut_lines) { return r.f->line_count - nut_lines; }
};

TEST_F(ShankWithNut, TheStackCutsTheShankInEachOfItsCases) {
    struct Case {
        const char* what;
        double grip, nut_h;
        int shank_lines;
        bool end_face;
    };
    // The near face is at 5 + grip and the far face 8 further. The far face falls at 25, 34, 34.5
    // and 35 in turn, against a chamfer at 34 and an end at 35.
    const Case cases[] = {
        {"the end clears the nut by more than the chamfer", 12, 8, 15, true},
        {"the chamfer begins exactly on the far face", 21, 8, 12, true},
        {"the chamfer begins inside the stack", 21.5, 8, 12, true},
        {"the end hidden in the stack", 22, 8, 7, false},
    };
    Built plain = WithNut(12, 8);
    // A cut hexagon bolt has 21 lines: the 17 it has without a nut, plus one for each of the two
    // shank edges and two thread roots that the stack splits. What remains belongs to the nut.
    const int nut_lines = plain.f->line_count - 21;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Built r = WithNut(c.grip, c.nut_h);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(BoltLines(r, nut_lines) - 6, c.shank_lines);
        bool end_face = false;
        // Starts after the head's six lines, which the stack leaves alone, and stops before the
        // nut's.
        for (int k = 6; k < 6 + c.shank_lines; ++k) {
            const LINE& l = r.f->lines[k];
            // Comparing doubles with == works here because 5 + 10 + 20 is exact.
            end_face = end_face || (l.x1 == 35 && l.x2 == 35);
            if (!c.end_face) {
                // A line may be stored from either end, so the larger x is tested. With the end
                // hidden, the limit is the near face, 27 for a grip of 22, because the far part of
                // the shank is dropped.
                const double right = l.x1 > l.x2 ? l.x1 : l.x2;
                EXPECT_LE(right, 5 + c.grip + 1e-9) << "nothing past the stack";
            }
        }
        EXPECT_EQ(end_face, c.end_face);
    }
    // Order P then X: S1a, S1b, S2a, S2b, E, C1, C2, K, TE, U1, U2, R1a, R2a, R1b, R2b.
    const Figures& f = *plain.f;
    // 4 - 8 is W1/2 less W2/2, the shank's upper edge about the axis at -8. The edge stops at the
    // near face 17 and resumes at the far face 25; the thread roots lie W3 = 1 further in, at -5.
    ExpectLine(f.lines[6], 5, 4 - 8, 17, 4 - 8);
    ExpectLine(f.lines[7], 25, -4, 34, -4);
    ExpectLine(f.lines[17], 15, -5, 17, -5);
    ExpectLine(f.lines[19], 25, -5, 35, -5);
    // Exactly on the far face: the chamfers start at their own corner.
    const Built exact = WithNut(21, 8);
    // The edge pieces beyond the stack would have no length here and are left out, so the first
    // chamfer moves from index 11 to 9.
    ExpectLine(exact.f->lines[9], 34, -4, 35, -5);
    // Half a unit inside: the chamfer starts on the far face, half a unit down.
    const Built clipped = WithNut(21.5, 8);
    ExpectLine(clipped.f->lines[9], 34.5, -4.5, 35, -5);
    ExpectLine(clipped.f->lines[10], 34.5, -11.5, 35, -11);
}

TEST_F(ShankWithNut, AGripAtTheThreadsStartLeavesZeroLengthRoots) {
    // The smallest grip the rules allow puts the near face at 5 + 10 = 15, where the thread
    // starts. The empty root pieces are still stored, which keeps the later indices as in the full
    // order.
    const Built r = WithNut(10, 8);
    ASSERT_TRUE(r.ok);
    // R1a and R2a: from the thread's start to the stack's near face, both at 15.
    ExpectLine(r.f->lines[17], 15, -5, 15, -5);
    ExpectLine(r.f->lines[18], 15, -11, 15, -11);
}

TEST_F(ShankWithNut, TheStackHeightCountsTheWashersAndTheDomedCap) {
    struct Case {
        const char* nut;
        const char* washer;
        double height;
    };
    // A flat or spring washer adds 2 to the nut's 8 and the pair adds 4. The domed type adds its
    // cap of 3 as well: 8 + 3 + 4 = 15.
    const Case cases[] = {
        {"一種３型", "座金無し", 8},
        {"一種３型", "平座金", 10},
        {"二種２型", "ばね座金", 10},
        {"三種３型", "平＋ばね座金", 12},
        {"１型", "座金無し", 11},
        {"１型", "平＋ばね座金", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nut) + c.washer);
        EXPECT_DOUBLE_EQ(NutStackHeight(Nut(c.nut, c.washer, 12, 8, 3, 20, 2, 16)), c.height);
    }
}

TEST_F(ShankWithNut, TheWashersStandAtTheGripAndTheNutAfterThem) {
    // From the grip outwards the stack is the flat washer from 17 to 19, the spring washer from 19
    // to 21 and the nut from 21 to 29.
    const Built r = WithNut(12, 8, "一種３型", "平＋ばね座金");
    ASSERT_TRUE(r.ok);
    // The bolt's 21 lines, the nut's six, the flat washer's four, the spring
    // washer's four and its slit.
    ASSERT_EQ(r.f->line_count, 21 + 6 + 4 + 5);
    ASSERT_EQ(r.f->circle_count, 3 + 3);
    const double face = 5 + 12;  // the anchor's x and the grip
    SCOPED_TRACE("the nut after both washers");
    // The nut is stored directly after the bolt, at index 21, although it stands behind both
    // washers, so storage order is not the order along the axis.
    ExpectLine(r.f->lines[21], face + 4, -8 + 6, face + 4, -8 - 6);
    SCOPED_TRACE("the flat washer at the grip");
    ExpectLine(r.f->lines[27], face, -8 + 10, face, -8 - 10);
    SCOPED_TRACE("the spring washer, as wide as W2");
    ExpectLine(r.f->lines[31], face + 2, -8 + 8, face + 2, -8 - 8);
    SCOPED_TRACE("its slit by the nut's width");
    // The slit crosses the washer's thickness of 2 and leans by 12/20 = 0.6 to each side of the
    // axis.
    ExpectLine(r.f->lines[35], face + 2, -8 - 0.6, face + 4, -8 + 0.6);
    EXPECT_EQ(+r.f->lines[35].header.line_width, 0);
    // The shank's gap ends on the nut's far face.
    ExpectLine(r.f->lines[7], face + 4 + 8, -4, 34, -4);
}

// A set screw's shank is not cut by the stack: the nut's six lines are added after an unchanged
// screw.
TEST(BoltSideFigures, SetScrewsIgnoreTheGripButCarryTheNut) {
    B_BOLT b = Typical("四角止めネジ");
    const Built alone = Make(b);
    b.with_nut = 1;
    b.grip_len = 3;
    const B_PART nut = Nut("一種３型", "座金無し", 12, 8, 3, 20, 2, 16);
    const Built with = Make(b, &nut);
    ASSERT_TRUE(with.ok);
    // The screw's lines come first in both results, so comparing as many as the lone screw has
    // covers exactly its part.
    EXPECT_EQ(std::memcmp(alone.f->lines, with.f->lines, sizeof(LINE) * alone.f->line_count), 0);
    EXPECT_EQ(with.f->line_count, alone.f->line_count + 6);
    EXPECT_NEAR(with.f->lines[alone.f->line_count].x1, 5 + 3, kEps) << "the nut at the anchor plus the grip";
}

TEST(BoltSideFigures, ImpossibleHeadsBuildNothing) {
    // A round head taller than 1.118 of its width: the recess misses the dome.
    EXPECT_FALSE(Make(Bolt("丸小ネジ（＋）", 12, 10, 20, 0, 4, 10, 0.5)).ok);
    // 11/10 = 1.1 stays just under the limit that 12/10 = 1.2 exceeds, so the two cases bracket
    // it.
    EXPECT_TRUE(Make(Bolt("丸小ネジ（＋）", 11, 10, 20, 0, 4, 10, 0.5)).ok);
    // A pan head far taller than wide: its fillets find no place.
    EXPECT_FALSE(Make(Bolt("なべ小ネジ（＋）", 20, 10, 20, 0, 1, 2, 0.1)).ok);
    EXPECT_FALSE(Make(Bolt("なべ小ネジ（－）", 20, 10, 20, 0, 1, 2, 0.1)).ok);
    // A name outside the list builds nothing.
    EXPECT_FALSE(Make(Bolt("ボルト", 3, 10, 20, 0, 4, 8, 0.5)).ok);
    // A nut the nut dialog would not send.
    const B_PART bad = Nut("一種３型", "座金無し", 0, 8, 3, 20, 2, 16);
    // This bolt's grip of 12 is within 10 to 30, and the nut's width of 0 is the one size out of
    // order, so the failure comes from the nut.
    EXPECT_FALSE(Make(Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, 12, 1), &bad).ok);
}

TEST(BoltSideFigures, TheDialogsRulesFollowTheKindsGroup) {
    struct Case {
        const char* what;
        B_BOLT bolt;
        bool passes;
    };
    // The grip limits are inclusive and apply only with a nut: L2 to L2 + L3 for the bolts, L3 to
    // L3 + L4 for the binding head. The not-a-number case matters because comparisons with it are
    // false, so a rule that only rejects bad orderings would let it through; an infinite W2
    // likewise satisfies W1 < W2.
    const Case cases[] = {
        {"bolt, grip at L2", Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, 10, 1), true},
        {"bolt, grip at L2 + L3", Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, 30, 1), true},
        {"bolt, grip below L2", Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, 9.999, 1), false},
        {"bolt, grip past L2 + L3", Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, 30.001, 1), false},
        {"bolt without nut, grip not tested", Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, -5, 0), true},
        {"bolt, W1 equal to W2", Bolt("六角ボルト", 5, 10, 20, 0, 8, 8, 1), false},
        {"bolt, W3 zero", Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 0), false},
        {"bolt, L4 not used", Bolt("なべ小ネジ（－）", 3, 10, 20, -1, 4, 8, 0.5), true},
        {"binding head, L4 zero", Bolt("バインド小ネジ（＋）", 2, 1, 10, 0, 4, 10, 0.5), false},
        {"binding head, grip within L3 .. L3 + L4", Bolt("バインド小ネジ（＋）", 2, 1, 10, 10, 4, 10, 0.5, 20, 1), true},
        {"binding head, grip below L3", Bolt("バインド小ネジ（＋）", 2, 1, 10, 10, 4, 10, 0.5, 9, 1), false},
        {"square set screw, W1 > W2 > W3", Bolt("四角止めネジ", 5, 10, 20, 0, 12, 8, 1), true},
        {"square set screw, W2 equal to W3", Bolt("四角止めネジ", 5, 10, 20, 0, 12, 1, 1), false},
        {"slotted set screw, W1 equal to W2", Bolt("スリワリ付き止めネジ", 2, 20, 1, 0, 1, 1, 8), true},
        {"slotted set screw, W1 past W3", Bolt("スリワリ付き止めネジ", 2, 20, 1, 0, 9, 1, 8), false},
        {"socket set screw, L3 equal to L1 + L2", Bolt("六角穴付き止めネジ", 3, 2, 5, 0, 4, 8, 1), false},
        {"socket set screw, L3 past L1 + L2", Bolt("六角穴付き止めネジ", 3, 2, 5.5, 0, 4, 8, 1), true},
        {"a length that is not a number", Bolt("六角ボルト", NAN, 10, 20, 0, 8, 16, 1), false},
        {"a width that is infinite", Bolt("六角ボルト", 5, 10, 20, 0, 8, INFINITY, 1), false},
        {"a kind not in the list", Bolt("六角ナット", 5, 10, 20, 0, 8, 16, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ValuesPass(c.bolt), c.passes);
    }
}

TEST(BoltSideFigures, TheBlockIsNamedByTheKindTheNutAndTheWasher) {
    const B_BOLT plain = Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1, 12, 0);
    const B_PART nut = Nut("一種３型", "座金無し", 12, 8, 3, 20, 2, 16);
    EXPECT_EQ(BlockName(plain, nullptr), "六角ボルト");
    EXPECT_EQ(BlockName(plain, &nut), "六角ボルト") << "the nut is not wanted";
    B_BOLT with = plain;
    with.with_nut = 1;
    // The parts are joined by plus signs, and the washer's name is kept even when it says there is
    // no washer.
    EXPECT_EQ(BlockName(with, &nut), "六角ボルト+一種３型+座金無し");
    // The longest name fits the block's name.
    const B_BOLT longest = Bolt("バインド小ネジ（－）", 2, 1, 10, 10, 4, 10, 0.5, 12, 1);
    const B_PART long_nut = Nut("一種３型", "平＋ばね座金", 12, 8, 3, 20, 2, 16);
    // size() counts bytes, not characters. At two bytes a character the name takes 20 + 1 + 8 + 1
    // + 12 = 42, exactly the limit, so a longer kind or washer name would not fit.
    EXPECT_LE(BlockName(longest, &long_nut).size(), 42u);
}

TEST(BoltSideFigures, BuiltAboutTheAnchorTheAnchorIsTheOrigin) {
    const B_BOLT b = Bolt("六角ボルト", 5, 10, 20, 0, 8, 16, 1);
    auto f = std::make_unique<Figures>();
    ASSERT_TRUE(BuildAboutAnchor(b, nullptr, f.get()));
    SCOPED_TRACE("the bearing face through the origin");
    // Build puts this bolt's anchor at (5, -8). Taking that away moves the bearing face from x =
    // 5, y 0 to -16, onto x = 0, y 8 to -8.
    ExpectLine(f->lines[2], 0, 8, 0, -8);
}

TEST(BoltSideFigures, EveryKindsPresetPassesItsRulesAndBuilds) {
    for (int k = 0; k < kKinds; ++k) {
        SCOPED_TRACE(kKindNames[k]);
        B_BOLT b = Preset(k);
        EXPECT_STREQ(b.kind, kKindNames[k]);
        EXPECT_TRUE(ValuesPass(b));
        EXPECT_TRUE(Make(b).ok);
        // Kinds that take no nut are tested alone. For the others, setting with_nut brings in the
        // grip rule, which a bolt without a nut skips.
        if (TakesNut(k)) {
            // The preset's grip holds a nut of the nut dialog's sizes.
            b.with_nut = 1;
            EXPECT_TRUE(ValuesPass(b));
            // Nut and flat washer together are 4 + 1 = 5 high.
            const B_PART nut = Nut("一種３型", "平座金", 12, 4, 3, 20, 1, 16);
            EXPECT_TRUE(Make(b, &nut).ok);
        }
    }
}

TEST(BoltSideFigures, TheShippedPicturesAndPresetsAreTheKinds) {
    for (int k = 0; k < kKinds; ++k) {
        const std::string stem = kStems[k];
        SCOPED_TRACE(stem);
        EXPECT_EQ(StemOf(kKindNames[k]), stem);
        part_drawing::Figures figures;
        // Asserted, since a picture that can't be read leaves nothing to look at in the next
        // check.
        ASSERT_TRUE(part_drawing::Read(std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + stem + ".zem",
                                       part_drawing::kAllKinds, &figures));
        EXPECT_FALSE(figures.lines.empty());
        std::ifstream in(std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + stem + ".dat", std::ios::binary);
        // The extra parentheses round the first iterator keep the line from being parsed as a
        // function declaration.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The size must be right before the memcmp below, which reads 80 bytes from the buffer.
        ASSERT_EQ(bytes.size(), 80u);
        const B_BOLT preset = Preset(k);
        // The preset file holds the raw bytes of B_BOLT from L1 onwards. Reordering, resizing or
        // inserting fields in that stretch changes the file format and breaks the shipped presets.
        EXPECT_EQ(std::memcmp(bytes.data(), reinterpret_cast<const char*>(&preset) + offsetof(B_BOLT, L1), 80), 0);
    }
    // A kind outside the list gets an empty stem, not some other kind's files.
    EXPECT_EQ(StemOf("六角ナット"), "");
}

}  // namespace

}  // namespace bolt_side_figures_test
