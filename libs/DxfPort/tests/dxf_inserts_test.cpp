// INSERT expansion: placing a block's figures by scale, rotation and base
// point, nesting to ten levels, the figure cap and the cancel test, the
// refusals of untrusted groups, and the insertions of dimension blocks.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_inserts.h"

namespace dxfport {
namespace {

// Differs from pi by less than 1e-14, far below the tolerance of the checks.
constexpr double kPi = 3.1415926535898;
constexpr double kEps = 1e-9;

// Hands a record's field to the checks as a copy. EXPECT_EQ takes its arguments by reference, and
// a reference can't be bound to a misaligned field of a packed record.
template <typename T>
T V(T value) {
    return value;
}

std::string Num(double v) {
    char b[64];
    // 17 significant digits bring a double back exactly when it is read again, so the text adds no
    // rounding of its own to the results.
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string Block(const std::string& name, double bx, double by, const std::string& body) {
    // The body goes in unchanged before the closing "0\nENDBLK", so it must be made of whole
    // groups and end with a line break; otherwise codes and values would change places from there
    // on.
    return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n" + Num(bx) + "\n20\n" + Num(by) +
           "\n30\n0\n3\n" + name + "\n" + body + "0\nENDBLK\n8\n0\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& extra = "") {
    // The extra groups come after the layer and before the points. They must be complete pairs of
    // code and value, each line ended.
    return "0\nLINE\n8\n0\n" + extra + "10\n" + Num(x1) + "\n20\n" + Num(y1) + "\n11\n" +
           Num(x2) + "\n21\n" + Num(y2) + "\n";
}

std::string Insert(const std::string& name, double x, double y, const std::string& extra = "") {
    // The extra groups come last, so a second group 8 in them follows the layer "0" written here.
    // The later one counts, which is how tests give an INSERT another layer.
    return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n" + Num(x) + "\n20\n" + Num(y) + "\n" + extra;
}

// A whole file of the blocks and entities given, indexed as the reader
// indexes it.
struct Dxf {
    // Owns the characters that blockText looks into. A copy of a Dxf would keep a view of the
    // first one's text, so it should be built where it is used.
    std::string text;
    std::string_view blockText;
    std::vector<dxflines::BlockEntry> blocks;
    std::vector<dxflines::Entity> entities;

    Dxf(const std::string& blocksBody, const std::string& entitiesBody) {
        text = "0\nSECTION\n2\nBLOCKS\n" + blocksBody + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
               entitiesBody + "0\nENDSEC\n0\nEOF\n";
        // Both sections are written above even when their bodies are empty, so Find has something
        // to return for each and the pointers are used without a test.
        const dxflines::SectionIndex index = dxflines::IndexSections(text);
        const dxflines::Section* b = index.Find("BLOCKS");
        const dxflines::Section* e = index.Find("ENTITIES");
        // The view begins at the section's name line, not at the start of the file. The expander
        // gets this view together with the block entries, while the INSERT itself is read against
        // the whole text.
        blockText = std::string_view(text).substr(b->nameLine);
        blocks = dxflines::IndexBlocks(text, *b);
        dxflines::EntityReader reader(text, *e);
        dxflines::Entity entity;
        while (reader.Next(&entity)) entities.push_back(entity);
    }
};

DxfInsertStatus ExpandFirst(const Dxf& dxf, DxfInsertObject* out, DxfReadContext context = {},
                            size_t cap = kDxfExpansionCap) {
    // A new expander for each call, so neither the running count nor the blocks already read carry
    // over. Tests about several insertions of one file make their own and keep it.
    DxfInsertExpander expander(dxf.blockText, dxf.blocks, context, nullptr, cap);
    return expander.Expand(dxf.text, dxf.entities.at(0), out);
}

// Placement of one line of a block: base point onto the insertion point,
// scale, then rotate about it, all less the drawing centre.
TEST(DxfInsertPlace, LineRows) {
    struct Row {
        const char* what;
        double bx, by, x1, y1, x2, y2;  // block
        std::string groups;             // of the INSERT after its point
        double px, py;
        double ex1, ey1, ex2, ey2, angle;
    };
    const double q = kPi / 2;
    // Second row: (20,10) less the base (10,10) is (10,0); doubled (20,0); turned 90 degrees
    // (0,20); put at (100,50) it ends at (100,70). The y scale of -2 takes (3,4) to (3,-8) and
    // leaves x alone. A vertical line drawn downward gets the angle pi/2, not -pi/2. Counts of 3
    // and 4 with spacings of 10 still give a single line.
    const std::vector<Row> rows = {
        {"moved only", 0, 0, 0, 0, 10, 0, "", 100, 50, 100, 50, 110, 50, 0},
        {"base point onto P, x2, 90 degrees", 10, 10, 10, 10, 20, 10,
         "41\n2\n42\n1\n50\n90\n", 100, 50, 100, 50, 100, 70, q},
        {"y scale only", 0, 0, 0, 0, 3, 4, "42\n-2\n", 0, 0, 0, 0, 3, -8, std::atan(-8.0 / 3)},
        {"vertical drawn downward keeps pi/2", 0, 0, 0, 10, 0, 0, "", 5, 5, 5, 15, 5, 5, q},
        {"row and column counts place one copy", 0, 0, 0, 0, 1, 0,
         "70\n3\n71\n4\n44\n10\n45\n10\n30\n7\n", 0, 0, 0, 0, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Dxf dxf(Block("B", r.bx, r.by, Line(r.x1, r.y1, r.x2, r.y2)),
                      Insert("B", r.px, r.py, r.groups));
        // The second pass moves the drawing centre to (7,-7). The signs differ, so a mix-up of
        // xcen and ycen would show: the point (100,50) has to come out as (93,57).
        for (double cx : {0.0, 7.0}) {
            DxfReadContext context;
            context.xcen = cx;
            context.ycen = -cx;
            DxfInsertObject obj;
            ASSERT_EQ(ExpandFirst(dxf, &obj, context), DxfInsertStatus::kDone);
            ASSERT_EQ(obj.lines.size(), 1u);
            const LINE l = obj.lines[0];
            EXPECT_NEAR(V(l.x1), r.ex1 - cx, kEps);
            EXPECT_NEAR(V(l.y1), r.ey1 + cx, kEps);
            EXPECT_NEAR(V(l.x2), r.ex2 - cx, kEps);
            EXPECT_NEAR(V(l.y2), r.ey2 + cx, kEps);
            EXPECT_NEAR(V(l.angle), r.angle, kEps);
            // Taken from the points before the centre is subtracted, since moving a line does not
            // change its length.
            EXPECT_NEAR(V(l.length), std::hypot(r.ex2 - r.ex1, r.ey2 - r.ey1), kEps);
            // The object's own point is less the centre too, like its figures.
            EXPECT_NEAR(obj.point.x, r.px - cx, kEps);
            EXPECT_NEAR(obj.point.y, r.py + cx, kEps);
            EXPECT_EQ(obj.name, "B");
        }
    }
}

TEST(DxfInsertPlace, ArcsCirclesAndTexts) {
    const std::string body =
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\n5\n50\n0\n51\n90\n"
        "0\nCIRCLE\n8\n0\n10\n10\n20\n0\n40\n1\n"
        "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2\n1\nAB\n";
    {
        SCOPED_TRACE("turned 90 degrees, scaled 3");
        // Scale 3 and a quarter turn: the radius 5 becomes 15 and the arc 0 to 90 degrees becomes
        // 90 to 180. The circle's centre (10,0) goes to (30,0), then (0,30), then (100,30).
        const Dxf dxf(Block("B", 0, 0, body), Insert("B", 100, 0, "41\n3\n42\n3\n50\n90\n"));
        DxfInsertObject obj;
        ASSERT_EQ(ExpandFirst(dxf, &obj), DxfInsertStatus::kDone);
        ASSERT_EQ(obj.arcs.size(), 2u);
        const CIRL arc = obj.arcs[0], circle = obj.arcs[1];
        EXPECT_NEAR(V(arc.x), 100, kEps);
        EXPECT_NEAR(V(arc.radius), 15, kEps);
        EXPECT_NEAR(V(arc.start), kPi / 2, 1e-9);
        // The end lies at 180 degrees, where atan2 may answer pi or -pi depending on the sign of a
        // rounding error, so the sign is left out.
        EXPECT_NEAR(std::fabs(V(arc.end)), kPi, 1e-9);  // atan2, not normalised
        EXPECT_NEAR(V(circle.x), 100, kEps);
        EXPECT_NEAR(V(circle.y), 30, kEps);
        EXPECT_NEAR(V(circle.radius), 3, kEps);
        // A whole circle keeps its whole sweep, not a sliver.
        const double sweep = V(circle.end) - V(circle.start);
        // Either way of storing a full circle is accepted: equal angles, or angles one turn apart.
        EXPECT_TRUE(sweep == 0 || std::fabs(std::fabs(sweep) - 2 * kPi) < 0.001) << sweep;
        ASSERT_EQ(obj.texts.size(), 1u);
        const S_WORD w = obj.texts[0];
        const DPT c4 = w.c4, c1 = w.c1, c2 = w.c2;
        EXPECT_NEAR(c4.x, 100, 1e-9);  // the insertion point
        EXPECT_NEAR(c4.y, 0, 1e-9);
        // The height 2 times 3 is 6. Unturned, this corner would lie 6 above the insertion point;
        // the quarter turn puts it 6 to the left, at 100 - 6 = 94.
        EXPECT_NEAR(c1.x, 94, 1e-9);
        EXPECT_NEAR(c2.x, 94, 1e-9);  // writing now runs up the page
        EXPECT_GT(c2.y, 0);
        EXPECT_NEAR(V(w.height), 6, kEps);
        EXPECT_NEAR(V(w.angle), kPi / 2, 1e-9);
    }
    {
        SCOPED_TRACE("mirrored in x: the arc runs the other way round");
        const Dxf dxf(Block("B", 0, 0, body), Insert("B", 0, 0, "41\n-1\n"));
        DxfInsertObject obj;
        ASSERT_EQ(ExpandFirst(dxf, &obj), DxfInsertStatus::kDone);
        const CIRL arc = obj.arcs.at(0);
        // Mirroring takes the ends 0 and 90 degrees to 180 and 90. Start and end have to be
        // exchanged as well, or the arc would cover the other three quarters of the circle.
        EXPECT_NEAR(V(arc.start), kPi / 2, 1e-9);
        EXPECT_NEAR(V(arc.end), kPi, 1e-9);
    }
}

TEST(DxfInsertNesting, ThreeLevelsPlaceInnermostFirst) {
    // A's line (0,0)-(1,0); B puts A at (10,0) turned 90; C puts B at the
    // origin scaled 2; the drawing puts C at (100,0).
    const Dxf dxf(Block("A", 0, 0, Line(0, 0, 1, 0)) +
                      Block("B", 0, 0, Insert("A", 10, 0, "50\n90\n")) +
                      Block("C", 0, 0, Insert("b", 0, 0, "41\n2\n42\n2\n") + Line(0, 0, 0, 1)),
                  Insert("c", 100, 0));
    // Traced outward, the line is (0,0)-(1,0) in A, (10,0)-(10,1) in B, (20,0)-(20,2) in C and
    // (120,0)-(120,2) in the drawing. Applying the outer placements first would give another
    // result.
    DxfInsertObject obj;
    ASSERT_EQ(ExpandFirst(dxf, &obj), DxfInsertStatus::kDone);
    ASSERT_EQ(obj.lines.size(), 2u);
    // Figures come in the order of the block's body: C inserts B before it draws its own line.
    const LINE nested = obj.lines[0], own = obj.lines[1];
    EXPECT_NEAR(V(nested.x1), 120, kEps);
    EXPECT_NEAR(V(nested.y1), 0, kEps);
    EXPECT_NEAR(V(nested.x2), 120, kEps);
    EXPECT_NEAR(V(nested.y2), 2, kEps);
    EXPECT_NEAR(V(own.x1), 100, kEps);
    EXPECT_NEAR(V(own.y2), 1, kEps);
    // The name is spelled as in the INSERT, not as in the block "C" it was matched to.
    EXPECT_EQ(obj.name, "c");
}

TEST(DxfInsertNesting, SelfInsertingBlockStopsAtTenLevels) {
    const Dxf dxf(Block("S", 0, 0, Line(0, 0, 1, 0) + Insert("S", 1, 0)), Insert("S", 0, 0));
    DxfInsertObject obj;
    // Reaching the depth limit is no error: what was placed down to there is kept and the status
    // is kDone.
    ASSERT_EQ(ExpandFirst(dxf, &obj), DxfInsertStatus::kDone);
    ASSERT_EQ(obj.lines.size(), static_cast<size_t>(kDxfInsertDepth));
    const LINE deepest = obj.lines.back();
    // Every level moves one unit to the right and the outermost starts at 0, so the tenth line
    // starts at 9. It is the last because the block draws its line before it inserts itself.
    EXPECT_NEAR(V(deepest.x1), kDxfInsertDepth - 1, kEps);
}

// A block holding one line and n INSERTs of itself.
Dxf SelfInserting(int n) {
    std::string self;
    for (int i = 0; i < n; ++i) self += Insert("S", i, 0);
    // Two equal insertions, so a test can expand the second with the same expander. The Dxf is
    // returned as a temporary and built directly in the caller's variable, which keeps its view
    // valid.
    return Dxf(Block("S", 0, 0, Line(0, 0, 1, 0) + self), Insert("S", 0, 0) + Insert("S", 0, 0));
}

// The whole expansion is counted before any of it is placed, each block
// read from its text once per depth, however many times it is placed.
TEST(DxfInsertNesting, SelfInsertingBlocksAreCountedBeforeAnythingIsPlaced) {
    // Three self-inserts over ten levels: 29,524 lines and 29,523 nested
    // insertions, each counted as one.
    constexpr size_t kLines3 = 29524, kMade3 = kLines3 + 29523;
    struct Row {
        const char* what;
        int selfInserts;
        size_t cap;
        DxfInsertStatus status;
        size_t lines;
    };
    // Three inserts over ten levels make 1 + 3 + 9 + ... + 19683 = 29524 visits, each with one
    // line; all but the outermost are nested insertions, so the count is 59047. Ten inserts would
    // make more than 1.1 thousand million lines, which is why the count has to come before the
    // placing.
    const Row rows[] = {
        {"ten self-inserts pass the cap by far", 10, kDxfExpansionCap, DxfInsertStatus::kTooLarge, 0},
        {"three fit the cap", 3, kDxfExpansionCap, DxfInsertStatus::kDone, kLines3},
        {"three fit a cap of exactly their count", 3, kMade3, DxfInsertStatus::kDone, kLines3},
        {"three pass a cap one below it", 3, kMade3 - 1, DxfInsertStatus::kTooLarge, 0},
    };
    for (const Row& row : rows) {
        const Dxf dxf = SelfInserting(row.selfInserts);
        DxfInsertExpander expander(dxf.blockText, dxf.blocks, {}, nullptr, row.cap);
        DxfInsertObject obj;
        EXPECT_EQ(expander.Expand(dxf.text, dxf.entities[0], &obj), row.status) << row.what;
        // An expansion that is too large leaves no lines at all, not the part that would have
        // fitted.
        EXPECT_EQ(obj.lines.size(), row.lines) << row.what;
        // Once to count, then once per level at most: never once per visit.
        const size_t entities = 1 + static_cast<size_t>(row.selfInserts);
        // For three self-inserts the block holds 4 entities, so at most 4 * 11 = 44 are read,
        // although the block is placed 29524 times.
        EXPECT_LE(expander.EntitiesRead(), entities * (1 + kDxfInsertDepth)) << row.what;
        // The second insertion reads nothing again; a refused file stays
        // refused.
        const size_t read = expander.EntitiesRead();
        // The count goes on from the first insertion. Under the default cap twice 59047 still
        // fits; under a cap of exactly 59047 the second insertion passes it.
        EXPECT_EQ(expander.Expand(dxf.text, dxf.entities[1], &obj),
                  row.status == DxfInsertStatus::kDone && row.cap == kDxfExpansionCap
                      ? DxfInsertStatus::kDone
                      : DxfInsertStatus::kTooLarge)
            << row.what;
        EXPECT_EQ(expander.EntitiesRead(), read) << row.what;
    }
}

TEST(DxfInsertNesting, CancelStopsAnExpansionWithinTheCap) {
    const Dxf dxf = SelfInserting(4);  // 349,525 lines
    int asked = 0;
    // The callback answers no three times and yes from the fourth call on, so the expansion has
    // already begun when it is stopped.
    DxfInsertExpander expander(dxf.blockText, dxf.blocks, {}, [&asked] { return ++asked > 3; },
                               kDxfExpansionCap);
    DxfInsertObject obj;
    EXPECT_EQ(expander.Expand(dxf.text, dxf.entities[0], &obj), DxfInsertStatus::kCancelled);
    // A cancelled expansion hands over nothing of what it had done by then.
    EXPECT_TRUE(obj.lines.empty());
    EXPECT_EQ(expander.Expand(dxf.text, dxf.entities[1], &obj), DxfInsertStatus::kCancelled);
}

TEST(DxfInsertNesting, CountsAddUpOverTheFilesInsertions) {
    const Dxf small(Block("L", 0, 0, Line(0, 0, 1, 0) + Line(0, 0, 0, 1)),
                    Insert("L", 0, 0) + Insert("L", 0, 0));
    // Each insertion adds two lines: after the first the count is 2 of 3, and the second would
    // make it 4.
    DxfInsertExpander expander(small.blockText, small.blocks, {}, nullptr, 3);
    DxfInsertObject obj;
    EXPECT_EQ(expander.Expand(small.text, small.entities[0], &obj), DxfInsertStatus::kDone);
    EXPECT_EQ(expander.Expand(small.text, small.entities[1], &obj), DxfInsertStatus::kTooLarge);
}

TEST(DxfInsertUntrusted, Rows) {
    struct Row {
        const char* what;
        std::string blocks, entities;
        DxfInsertStatus status;
        size_t lines, arcs;
        const char* name;
    };
    const std::string line = Line(0, 0, 1, 0);
    // An INSERT whose numbers can't be used is kRefused and leaves the name empty; one that merely
    // yields nothing, such as an unknown block or a zero scale, is kDone and keeps its name. 1e400
    // is beyond a double, so the INSERT is refused; 1e308 can be read, but times 10 it overflows
    // and just that line is dropped. Two blocks of the same name hold one line and two, so the
    // count tells which was taken. The bulge of 1 makes the first polyline segment an arc and the
    // second stays a line.
    const std::vector<Row> rows = {
        {"no such block", Block("B", 0, 0, line), Insert("X", 0, 0), DxfInsertStatus::kDone, 0,
         0, "X"},
        {"no group 2", Block("B", 0, 0, line), "0\nINSERT\n8\n0\n10\n1\n20\n1\n",
         DxfInsertStatus::kDone, 0, 0, ""},
        {"zero x scale", Block("B", 0, 0, line), Insert("B", 0, 0, "41\n0\n"),
         DxfInsertStatus::kDone, 0, 0, "B"},
        {"nan point", Block("B", 0, 0, line), "0\nINSERT\n2\nB\n10\nnan\n20\n0\n",
         DxfInsertStatus::kRefused, 0, 0, ""},
        {"overflowing scale", Block("B", 0, 0, line), Insert("B", 0, 0, "41\n1e400\n"),
         DxfInsertStatus::kRefused, 0, 0, ""},
        {"refused nested insert adds nothing",
         Block("B", 0, 0, line + "0\nINSERT\n2\nB\n50\nx\n"), Insert("B", 0, 0),
         DxfInsertStatus::kDone, 1, 0, "B"},
        {"huge scale drops what is not finite", Block("B", 0, 0, Line(0, 0, 10, 0)),
         Insert("B", 0, 0, "41\n1e308\n"), DxfInsertStatus::kDone, 0, 0, "B"},
        {"value lines LINE and INSERT are data",
         Block("B", 0, 0, "0\nCIRCLE\n8\nLINE\n1\nINSERT\n10\n0\n20\n0\n40\n1\n"),
         Insert("B", 0, 0), DxfInsertStatus::kDone, 0, 1, "B"},
        {"names ignore case, the first of two wins",
         Block("blk", 0, 0, line) + Block("BLK", 0, 0, line + line), Insert("Blk", 0, 0),
         DxfInsertStatus::kDone, 1, 0, "Blk"},
        {"a polyline adds straight and bulged segments",
         Block("P", 0, 0,
               "0\nPOLYLINE\n8\n0\n66\n1\n70\n0\n0\nVERTEX\n8\n0\n10\n0\n20\n0\n42\n1\n"
               "0\nVERTEX\n8\n0\n10\n2\n20\n0\n0\nVERTEX\n8\n0\n10\n2\n20\n5\n0\nSEQEND\n8\n0\n"),
         Insert("P", 0, 0), DxfInsertStatus::kDone, 1, 1, "P"},
        {"block without ENDBLK at the section's end",
         "0\nBLOCK\n2\nE\n10\n0\n20\n0\n" + line, Insert("E", 0, 0), DxfInsertStatus::kDone, 1,
         0, "E"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Dxf dxf(r.blocks, r.entities);
        DxfInsertObject obj;
        EXPECT_EQ(ExpandFirst(dxf, &obj), r.status);
        EXPECT_EQ(obj.lines.size(), r.lines);
        EXPECT_EQ(obj.arcs.size(), r.arcs);
        EXPECT_EQ(obj.name, r.name);
        // Checks the lines that were kept: no infinity or NaN may reach the drawing, in the length
        // and angle either.
        for (const LINE& l : obj.lines) {
            const double vals[] = {l.x1, l.y1, l.x2, l.y2, l.length, l.angle};
            for (double v : vals) EXPECT_TRUE(std::isfinite(v));
        }
    }
}

TEST(DxfInsertHead, LongNameCutOnWholeCharacter) {
    const std::string ascii(60, 'N');
    // 48 single bytes, then a double-byte character across the 49th byte.
    const std::string cp932 = std::string(48, 'K') + "\x88\x9f" + "ZZ";
    for (const std::string& name : {ascii, cp932}) {
        const Dxf dxf(Block(name, 0, 0, Line(0, 0, 1, 0)), Insert(name, 0, 0));
        DxfInsertObject obj;
        ASSERT_EQ(ExpandFirst(dxf, &obj), DxfInsertStatus::kDone);
        EXPECT_EQ(obj.lines.size(), 1u);
        // The name is kept to 49 bytes. In the second case the 49th byte is the first half of a
        // two-byte character, so the cut moves back to 48 rather than leave half a character. The
        // block is found in both cases.
        EXPECT_EQ(obj.name, name.substr(0, name == ascii ? 49 : 48));
    }
}

// Attributes that make every answer visible: colour n is n, a layer's
// template carries its name's length as its layer and colour 900.
class Attributes : public DxfEntityAttributes {
public:
    // None of these values is zero, so a header taken from the template can be told from one that
    // was left empty.
    H_FIG LayerTemplate(std::string_view layer) const override {
        H_FIG h{};
        h.layer = static_cast<int16_t>(layer.size());
        h.colour = 900;
        h.line_kind = 1;
        h.line_width = 2;
        return h;
    }
    // The length serves as the answer: "DASHED" gives 6 and "BYBLOCK" would give 7, so a test can
    // see which name was asked for.
    uint8_t LineKind(std::string_view lineType, std::string_view) const override {
        return static_cast<uint8_t>(lineType.size());
    }
    int32_t Colour(int number, std::string_view) const override { return number; }
};

TEST(DxfInsertAttributes, ByBlockTakesTheInsertsColourAndLineKind) {
    const Attributes attributes;
    DxfReadContext context;
    // The context holds a pointer, so the attributes object has to outlive every expansion that
    // uses it.
    context.attributes = &attributes;
    const Dxf dxf(Block("B", 0, 0,
                        Line(0, 0, 1, 0, "62\n0\n6\nBYBLOCK\n") + Line(0, 0, 1, 0, "62\n5\n") +
                            Insert("C", 0, 0, "62\n0\n")) +
                      Block("C", 0, 0, Line(0, 0, 1, 0, "62\n0\n")),
                  Insert("B", 0, 0, "62\n3\n6\nDASHED\n8\nLAYERNAME\n"));
    DxfInsertObject obj;
    ASSERT_EQ(ExpandFirst(dxf, &obj, context), DxfInsertStatus::kDone);
    ASSERT_EQ(obj.lines.size(), 3u);
    const H_FIG byBlock = obj.lines[0].header, own = obj.lines[1].header,
                nested = obj.lines[2].header;
    // Colour 0 stands for by block, so the INSERT's 3 takes its place.
    EXPECT_EQ(V(byBlock.colour), 3);
    EXPECT_EQ(V(byBlock.line_kind), 6);  // "DASHED"
    // "LAYERNAME" would have given 9.
    EXPECT_EQ(V(byBlock.layer), 1);      // its own layer "0", not the INSERT's
    EXPECT_EQ(V(own.colour), 5);
    // The line in C asks the INSERT of C, which has colour 0 itself and passes the question on to
    // the INSERT of B with its 3.
    EXPECT_EQ(V(nested.colour), 3);  // by block through a by-block INSERT
}

// A block met again with another colour by block is not given the first
// one's figures.
TEST(DxfInsertAttributes, EachPlacementOfABlockKeepsItsOwnColourByBlock) {
    const Attributes attributes;
    DxfReadContext context;
    context.attributes = &attributes;
    const Dxf dxf(Block("B", 0, 0, Insert("C", 0, 0, "62\n1\n") + Insert("C", 5, 0, "62\n2\n")) +
                      Block("C", 0, 0, Line(0, 0, 1, 0, "62\n0\n")),
                  Insert("B", 0, 0, "62\n3\n") + Insert("C", 0, 0, "62\n4\n"));
    // One expander for both insertions, as blocks already read are used again within it. C is
    // placed three times here, with the colours 1, 2 and 4, and is reached at two different
    // depths.
    DxfInsertExpander expander(dxf.blockText, dxf.blocks, context, nullptr);
    DxfInsertObject b, c;
    ASSERT_EQ(expander.Expand(dxf.text, dxf.entities[0], &b), DxfInsertStatus::kDone);
    ASSERT_EQ(expander.Expand(dxf.text, dxf.entities[1], &c), DxfInsertStatus::kDone);
    ASSERT_EQ(b.lines.size(), 2u);
    ASSERT_EQ(c.lines.size(), 1u);
    EXPECT_EQ(V(b.lines[0].header.colour), 1);
    EXPECT_EQ(V(b.lines[1].header.colour), 2);
    // The second line comes from the INSERT at x = 5, so position and colour belong to the same
    // placement.
    EXPECT_NEAR(V(b.lines[1].x1), 5, kEps);
    EXPECT_EQ(V(c.lines[0].header.colour), 4);
}

TEST(DxfDimensionInsert, ArrowBlockTurnedOnTheInsertsLayer) {
    const Attributes attributes;
    DxfReadContext context;
    context.attributes = &attributes;
    const std::string arrow =
        Block("ARROW", 0, 0,
              Line(0, 0, 3, 1, "62\n4\n") + Line(0, 0, 3, -1) +
                  "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n2\n1\nT\n" + Insert("ARROW2", 0, 0) +
                  "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n");
    const std::string other = Block("ARROW2", 0, 0, Line(5, 5, 6, 6));
    // Lies at (100,10) and is turned 180 degrees: the arrow's end (3,1) becomes (-3,-1) and then
    // (97,9), and (3,-1) becomes (97,11). The layer given here replaces the "0" that Insert writes
    // first.
    const std::string dim = Block("*D1", 0, 0, Line(0, 10, 100, 10) +
                                                   Insert("ARROW", 100, 10, "8\nDIMLAYER\n50\n180\n"));
    const Dxf dxf(arrow + other + dim, "");
    const dxflines::BlockEntry* block = DxfFindBlock(dxf.blocks, "*D1");
    ASSERT_NE(block, nullptr);
    DxfDimensionFigures figures;
    // The collector takes the dimension block's own figures and hands its INSERTs to the hook,
    // which adds the arrow's figures to the same result.
    DxfCollectDimensionBlock(dxf.blockText, *block, context,
                             DxfDimensionInsertHook(dxf.blockText, dxf.blocks, context),
                             &figures);
    EXPECT_TRUE(figures.texts.empty());
    // The arrow's text and the INSERT of ARROW2 inside it are left out; following that INSERT
    // would have added a fourth line.
    ASSERT_EQ(figures.lines.size(), 3u);  // its own line and the two arrow lines
    ASSERT_EQ(figures.arcs.size(), 1u);
    const LINE a = figures.lines[1], b = figures.lines[2];
    EXPECT_NEAR(V(a.x1), 100, kEps);
    EXPECT_NEAR(V(a.x2), 97, kEps);
    EXPECT_NEAR(V(a.y2), 9, kEps);
    EXPECT_NEAR(V(b.y2), 11, kEps);
    // Figures of the arrow take their header from the layer of the INSERT: the first line's own
    // colour 4 gives way to the template's 900.
    for (const H_FIG h : {a.header, b.header, figures.arcs[0].header}) {
        EXPECT_EQ(V(h.layer), 8);  // "DIMLAYER"
        EXPECT_EQ(V(h.colour), 900);
        EXPECT_EQ(V(h.line_width), 2);
    }
    // Without a known layer the header is all zero.
    DxfDimensionFigures bare;
    const Dxf plain(arrow, "0\nINSERT\n2\nARROW\n");
    // Called directly, with a context that has no attributes to ask and an INSERT that names no
    // layer. The two lines are still added, with nothing in their headers.
    DxfExpandDimensionInsert(plain.blockText, plain.blocks, DxfReadContext{}, plain.text,
                             plain.entities[0], &bare);
    ASSERT_EQ(bare.lines.size(), 2u);
    const H_FIG zero = bare.lines[0].header;
    EXPECT_EQ(V(zero.colour), 0);
    EXPECT_EQ(V(zero.layer), 0);
}

}  // namespace
}  // namespace dxfport
