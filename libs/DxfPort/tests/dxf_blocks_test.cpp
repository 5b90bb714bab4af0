// The BLOCKS section as written: one row per kind of block and per edge of
// its rules (names, base points, the entities in their order), the exact
// lines of the section and of the heads, pieces of a block larger than the
// output buffer, stopping, failures, and a peer reader's audit of a whole
// file built round the section.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_blocks.h"
#include "dxf_write_fixture.h"
#include "zemfiletest/drawing_fixture.h"

namespace dxfport {
namespace {

// ------------------------------------------------------------ the fixture

// The writers' table: group 0 at scale 1, so that entities lie where the
// records hold them; group 1 at twice the x and three times the y scale.
using dxftest::Table;
using dxftest::Lines;
using dxftest::Sink;

// A drawing of vectors, one per kind; the arrays its records point to are
// kept with it.
struct StandIn : DxfDrawingSource {
    // The visit methods below walk these vectors in element order, and a record's position is the
    // number its block name ends with: the second entry of `texts` becomes WORD_1. The records are
    // copied in by value, while the arrays they point to belong to `kept_`.
    std::vector<S_WORD> texts;
    std::vector<STREET> grids;
    std::vector<STEEL> steels;
    std::vector<ARCOBJ> arcObjects;
    std::vector<SIGN> signs;
    std::vector<HATCH> hatchings;
    std::vector<OBJECT> objects;
    std::vector<MEASURE> measures;
    std::vector<SPLN> splines;
    std::vector<POLY> polylines;
    std::vector<LABEL> labels;
    std::vector<BALLOON> balloons;
    std::vector<CONTOUR> contours;
    std::vector<SURVEY> surveys;
    std::vector<SECTION> sections;
    std::vector<PAPER_FRAME> frames;
    std::vector<RCBONE> rebars;
    std::vector<RCBMSR> rebarDims;
    std::vector<RCBSIGN> rebarMarks;
    std::vector<CLOSOID> clothoids;
    std::vector<ROAD> roads;
    // Handed out by Saved(). With it set, the rows expect a painted hatching to give no block of
    // its own and no figures inside a placed object.
    bool saved = false;
    bool failRoads = false;  // the road visit fails after its records, as a damaged file does

    // Gives a record's raw array pointer something to point to. The vector moves into shared
    // storage that lives as long as this source, so the pointer stays valid however often the
    // record itself is copied. Changing a kept array afterwards would show in each copy of the
    // record.
    template <typename T>
    T* Keep(std::vector<T> v) {
        auto kept = std::make_shared<std::vector<T>>(std::move(v));
        kept_.push_back(kept);
        // The address is taken from the stored vector after the move, not from the parameter,
        // which is gone when this method returns. For an empty vector the pointer must not be
        // read; the record's count of 0 goes with it.
        return kept->data();
    }

    // Answers success without touching the table. The tests hand the writer a table of their own
    // through DxfEntityOut, so nothing has to be read here.
    bool ReadTable(_TABLE*) override { return true; }
    // These four kinds visit nothing and answer true, because false would mean a failed or stopped
    // walk and end the whole section with result 0.
    bool Points(const DxfVisit<PTDT>&) override { return true; }
    bool Lines(const DxfVisit<LINE>&) override { return true; }
    bool Circles(const DxfVisit<CIRL>&) override { return true; }
    bool Ellipses(const DxfVisit<DAEN>&) override { return true; }
    bool Texts(const DxfVisit<S_WORD>& v) override { return Each(texts, v); }
    bool Grids(const DxfVisit<STREET>& v) override { return Each(grids, v); }
    bool Steels(const DxfVisit<STEEL>& v) override { return Each(steels, v); }
    bool ArcObjects(const DxfVisit<ARCOBJ>& v) override { return Each(arcObjects, v); }
    bool Signs(const DxfVisit<SIGN>& v) override { return Each(signs, v); }
    bool Hatchings(const DxfVisit<HATCH>& v) override { return Each(hatchings, v); }
    // Placed objects without their masters: each is written as placed.
    bool PlacedBlocks(const DxfVisit<DxfPlacedBlock>& v) override {
        // Only the head is copied up front; the full record comes when the writer calls `placed`.
        // The lambda holds a reference into `objects`, so it may be called only while the vector
        // is unchanged, which holds during the visit.
        for (const OBJECT& o : objects) {
            DxfPlacedBlock b;
            b.head = o.head;
            b.placed = [&o] { return o; };
            // A false from the visitor ends the walk and goes up as false, the same contract as
            // Each().
            if (!v(b)) return false;
        }
        return true;
    }
    bool Measures(const DxfVisit<MEASURE>& v) override { return Each(measures, v); }
    bool Splines(const DxfVisit<SPLN>& v) override { return Each(splines, v); }
    bool Polylines(const DxfVisit<POLY>& v) override { return Each(polylines, v); }
    bool Labels(const DxfVisit<LABEL>& v) override { return Each(labels, v); }
    bool Balloons(const DxfVisit<BALLOON>& v) override { return Each(balloons, v); }
    bool Contours(const DxfVisit<CONTOUR>& v) override { return Each(contours, v); }
    bool Surveys(const DxfVisit<SURVEY>& v) override { return Each(surveys, v); }
    bool CrossSections(const DxfVisit<SECTION>& v) override { return Each(sections, v); }
    bool PaperFrames(const DxfVisit<PAPER_FRAME>& v) override { return Each(frames, v); }
    bool Rebars(const DxfVisit<RCBONE>& v) override { return Each(rebars, v); }
    bool RebarDimensions(const DxfVisit<RCBMSR>& v) override { return Each(rebarDims, v); }
    bool RebarMarks(const DxfVisit<RCBSIGN>& v) override { return Each(rebarMarks, v); }
    bool Clothoids(const DxfVisit<CLOSOID>& v) override { return Each(clothoids, v); }
    bool Roads(const DxfVisit<ROAD>& v) override {
        // The records are visited before the failure is raised, so the writer has already put out
        // ROAD blocks when the source fails. When the visitor itself stops the walk, this returns
        // earlier and sets no reason, which keeps a stop apart from a damaged source.
        if (!Each(roads, v)) return false;
        if (failRoads) Fail("the road section is cut short");
        return !failRoads;
    }
    bool Pillars(const DxfVisit<PILLAR>&) override { return true; }
    bool Walls(const DxfVisit<WALL>&) override { return true; }
    bool Openings(const DxfVisit<OPEN>&) override { return true; }
    bool Stairs(const DxfVisit<STAIR>&) override { return true; }
    bool Bodies(const DxfVisit<KUTAI>&) override { return true; }
    bool MultiTexts(const DxfVisit<MTEXT>&) override { return true; }
    // The count is set before answering true, so the caller never reads an unset number.
    bool CountImages(int* count) override {
        *count = 0;
        return true;
    }
    bool Saved() const override { return saved; }

private:
    // The shared walk of the list-backed kinds. It stops at the first record whose visit answers
    // false and returns that false; an empty list visits nothing and answers true.
    template <typename T>
    static bool Each(const std::vector<T>& records, const DxfVisit<T>& visit) {
        for (const T& r : records) {
            if (!visit(r)) return false;
        }
        return true;
    }
    // Vectors of different element types share this one list. A shared_ptr<void> made from a typed
    // shared_ptr still destroys the object as its real type, so no common base class is needed.
    std::deque<std::shared_ptr<void>> kept_;
};

struct Written {
    // What DxfWriteBlocks answered: 1 for a section written to its end, 0 when it was stopped or
    // when the source or the output failed.
    int result = 0;
    std::string text;
    // The writer's own record of its blocks. Summary() holds it against the blocks parsed back
    // from `text`, so the two have to agree in number, order, name and base point.
    std::vector<DxfWrittenBlock> blocks;
    int ellipses = 0;
};

Written Write(StandIn& source, const std::function<bool()>& goOn = {}) {
    // Table, sink and entity writer are new on each call, so names already used and the ellipse
    // count cannot carry over from one section to the next.
    Table table;
    Sink sink;
    DxfEntityOut dxf{sink.out, table.tbl, table.names};
    Written w;
    w.result = DxfWriteBlocks(dxf, source, goOn, &w.blocks);
    // All() includes what is still in the output buffer as well as the pieces already sent, so a
    // short section that never filled the buffer is seen whole, and no flush is needed here.
    w.text = sink.All();
    w.ellipses = dxf.ellipses;
    return w;
}

// ------------------------------------------------------------ records

using dxftest::Head;

// Figures of group 0 on layer 0 unless a header is given.
LINE MakeLine(double x1, double y1, double x2, double y2, H_FIG h = Head()) {
    return dxftest::MakeLine(h, x1, y1, x2, y2);
}
// The size is a diameter in the output: a point of size 2 is expected as a circle of radius 1, and
// one of size 1 as radius 0.5.
PTDT MakePoint(double x, double y, double size = 2) { return dxftest::MakePoint(Head(), x, y, size); }
// The last two arguments stay 0, and the rows expect a CIRCLE, not an ARC, for such a record.
CIRL MakeCircle(double x, double y, double r) { return dxftest::MakeCircle(Head(), x, y, r, 0, 0); }

// An ellipse gives no entity inside a block. The rows use it to show that nothing is written for
// it, and the ellipse test to show that it is counted.
DAEN MakeEllipse(double x, double y) {
    DAEN e{};
    e.header = Head();
    e.x = x;
    e.y = y;
    e.axis_x = 4;
    e.axis_y = 2;
    return e;
}

// A horizontal text of height 5 and character width 5 whose first corner
// is `c1`.
S_WORD MakeText(DPT c1, const char* text, uint8_t flags = 0, int16_t group = 0, int32_t colour = 0xFF) {
    S_WORD s{};
    s.header.flags = flags;
    s.header.group = group;
    s.header.colour = colour;
    // The length is in bytes, so a character of two bytes takes two widths of 5.
    const double n = static_cast<double>(std::strlen(text));
    // The corners run clockwise from the upper left, with y upwards. For "AB" at (0, 0) they are
    // (0, 0), (10, 0), (10, -5) and (0, -5). The TEXT entity is expected at the fourth corner,
    // which is why the rows show a y 5 below the one given here.
    s.c1 = c1;
    s.c2 = DPT{c1.x + 5 * n, c1.y};
    s.c3 = DPT{c1.x + 5 * n, c1.y - 5};
    s.c4 = DPT{c1.x, c1.y - 5};
    s.height = 5;
    s.width = 5;
    // Copying one byte less than the field leaves the last zero of the cleared record in place, so
    // a text too long for the field is cut but still ends.
    std::strncpy(s.text, text, sizeof s.text - 1);
    return s;
}

// Builds the text item that grids, signs, dimensions and stations hold, from the same geometry as
// MakeText. The byte copy relies on TEXT being no larger than S_WORD and on its leading fields
// lying at the same places; a change to either record must keep that.
TEXT MakeItem(DPT c1, const char* text) {
    const S_WORD s = MakeText(c1, text);
    TEXT t{};
    std::memcpy(&t, &s, sizeof t);
    // The copy may have put bytes of the longer record into this field, so it is cleared before
    // the text is written again to the field's own size.
    std::memset(t.text, 0, sizeof t.text);
    std::strncpy(t.text, text, sizeof t.text - 1);
    return t;
}

// A hatching 10 wide and 4 high that starts at x0. The boundary lines serve only the base point:
// their box runs from (x0, 0) to (x0 + 10, 4), so its middle is (x0 + 5, 2), or (25, 2) for x0 =
// 20. The point and the line at y = 2 are the pattern figures that do get written.
HATCH MakeHatch(StandIn& s, int32_t pattern, double x0) {
    HATCH h{};
    h.head.pattern = pattern;
    h.boundary_line_count = 2;
    h.boundary_lines = s.Keep(std::vector<LINE>{MakeLine(x0, 0, x0 + 10, 0), MakeLine(x0 + 10, 0, x0 + 10, 4)});
    h.point_count = 1;
    h.points = s.Keep(std::vector<PTDT>{MakePoint(x0 + 1, 1)});
    h.line_count = 1;
    h.lines = s.Keep(std::vector<LINE>{MakeLine(x0, 2, x0 + 10, 2)});
    return h;
}

CONTOUR MakeContour(StandIn& s, std::vector<CONTOUR_VERTEX> v) {
    CONTOUR c{};
    c.head.header = Head();
    // The count is read before the vector is moved away on the next line; after the move it would
    // be 0.
    c.head.vertex_count = static_cast<int32_t>(v.size());
    c.vertices = s.Keep(std::move(v));
    return c;
}

POLY MakePoly(StandIn& s, std::vector<DPT> points) {
    POLY p{};
    p.header = Head();
    // As with the contour, the count has to be taken before the move. An empty list gives count 0,
    // and the polyline row expects base (0, 0) for it.
    p.count = static_cast<int32_t>(points.size());
    p.points = s.Keep(std::move(points));
    return p;
}

// ------------------------------------------------------------ reading back

struct Entity {
    std::string type;
    // Code and value pairs in file order. Repeated codes are kept, not merged.
    std::vector<std::pair<std::string, std::string>> groups;
    // Codes are compared as written, with their leading blank, so " 10" is found and "10" is not.
    // The first match wins. A group that is absent answers an empty string, which G() turns into
    // 0.
    std::string Get(const char* code) const {
        for (const auto& g : groups) {
            if (g.first == code) return g.second;
        }
        return "";
    }
};

struct Block {
    std::string name;
    // Kept as the text found in the file, so that Summary() can compare the written digits and not
    // a rounded number.
    std::string x, y;
    size_t headLines = 0;
    std::vector<Entity> entities;
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        // Only the pair CR LF ends a line. A lone LF stays inside its line, and the comparison
        // with the expected text then fails.
        const size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            // A last line without its line end gets a marker, so it cannot pass for a complete
            // one: "A\r\nB" gives "A" and "B<no line end>".
            lines.push_back(text.substr(pos) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// The blocks of a whole BLOCKS section; an error names the first line
// that breaks the section's structure.
std::vector<Block> ParseSection(const std::string& text, std::string* error) {
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<Block> blocks;
    // Sets the error and answers a copy of the blocks read so far, so that each check can leave
    // the parser in one statement.
    auto fail = [&](size_t at, const char* what) {
        *error = std::string(what) + " at line " + std::to_string(at);
        return blocks;
    };
    // The smallest section has six lines: two pairs for its head and one for ENDSEC. An odd number
    // of lines means that a code has lost its value.
    if (lines.size() < 6 || lines.size() % 2 != 0) return fail(0, "not a section of pairs");
    if (lines[0] != " 0" || lines[1] != "SECTION" || lines[2] != " 2" || lines[3] != "BLOCKS")
        return fail(0, "no section head");
    // From here `i` moves in steps of 2 and so stays on a code line, with its value at i + 1. The
    // checks below depend on that.
    size_t i = 4;
    while (i + 1 < lines.size()) {
        if (lines[i] != " 0") return fail(i, "a block does not start with code 0");
        if (lines[i + 1] == "ENDSEC") {
            // ENDSEC has to be the last pair of the text.
            if (i + 2 != lines.size()) return fail(i, "lines after ENDSEC");
            // Cleared on the one successful way out, so a caller may pass a string that still
            // holds an earlier error.
            error->clear();
            return blocks;
        }
        if (lines[i + 1] != "BLOCK") return fail(i, "no BLOCK");
        Block b;
        const size_t head = i;
        i += 2;
        std::string name3;
        // The head runs to the next code 0, which opens either the first entity or the ENDBLK. The
        // order of the groups inside the head is not checked here; the exact-lines test does that.
        for (; i + 1 < lines.size() && lines[i] != " 0"; i += 2) {
            if (lines[i] == " 2") b.name = lines[i + 1];
            if (lines[i] == " 3") name3 = lines[i + 1];
            if (lines[i] == " 10") b.x = lines[i + 1];
            if (lines[i] == " 20") b.y = lines[i + 1];
        }
        // A block's name stands twice in its head, and a name made unique in one place only would
        // be caught here.
        if (name3 != b.name) return fail(head, "groups 2 and 3 differ");
        b.headLines = i - head;
        // Reads entities until ENDBLK. A block without entities has its ENDBLK directly after the
        // head, so the loop body is not entered and the entity list stays empty.
        while (i + 1 < lines.size() && lines[i + 1] != "ENDBLK") {
            if (lines[i] != " 0") return fail(i, "an entity does not start with code 0");
            Entity e;
            e.type = lines[i + 1];
            // Only code lines are compared with " 0", so a value that happens to be a zero, such
            // as a layer name, does not end the entity.
            for (i += 2; i + 1 < lines.size() && lines[i] != " 0"; i += 2) e.groups.emplace_back(lines[i], lines[i + 1]);
            b.entities.push_back(e);
        }
        // The loop above also ends when the text runs out, and this tells that case from a found
        // ENDBLK.
        if (i + 1 >= lines.size()) return fail(i, "no ENDBLK");
        i += 2;
        blocks.push_back(b);
    }
    // Reached when the lines run out after a complete block, as in a section that was stopped
    // before its end.
    return fail(i, "no ENDSEC");
}

// Shortens a written number for the expected strings: "5.590170" becomes "5.59017" and "12.000000"
// becomes "12". Six significant digits remain. A negative zero stays visible as "-0", and an empty
// string becomes "0".
std::string G(const std::string& value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", std::atof(value.c_str()));
    return buf;
}

std::string Describe(const Entity& e, bool typesOnly) {
    // Used where the coordinates would say little or be long to spell out, as for the samples of a
    // spline.
    if (typesOnly) return e.type;
    const std::string at = G(e.Get(" 10")) + "," + G(e.Get(" 20"));
    // Groups 11 and 21 hold the end of a line. An arc below is shown as centre, radius and its two
    // angles from groups 50 and 51.
    if (e.type == "LINE") return "LINE " + at + ">" + G(e.Get(" 11")) + "," + G(e.Get(" 21"));
    if (e.type == "CIRCLE") return "CIRCLE " + at + " " + G(e.Get(" 40"));
    if (e.type == "ARC")
        return "ARC " + at + " " + G(e.Get(" 40")) + " " + G(e.Get(" 50")) + ">" + G(e.Get(" 51"));
    if (e.type == "TEXT") return "TEXT " + at + " '" + e.Get(" 1") + "'";
    // Any other type is named without its figures, so an unexpected entity still makes the summary
    // differ from the expected one.
    return e.type;
}

// One line per block: its name, its base point and its entities, a run of
// equal entities as one with its count; a block written but not placed
// is marked. The blocks recorded must be those written, in order.
std::string Summary(const Written& w, bool typesOnly = false) {
    std::string error;
    const std::vector<Block> blocks = ParseSection(w.text, &error);
    // The messages returned here and below take the place of the summary. They equal no expected
    // string, so a broken section fails its row with the reason shown.
    if (!error.empty()) return "broken section: " + error;
    if (blocks.size() != w.blocks.size()) return "recorded blocks differ from those written";
    std::string s;
    for (size_t k = 0; k < blocks.size(); ++k) {
        const Block& b = blocks[k];
        const DxfWrittenBlock& r = w.blocks[k];
        char base[160];
        // The recorded base point is formatted with six decimals, as the head has it, so the two
        // are compared as text. A recorded value that is no number could not match a written zero.
        std::snprintf(base, sizeof base, "%f,%f", r.base.x, r.base.y);
        if (r.name != b.name || base != b.x + "," + b.y) return "record of " + b.name + " differs";
        if (!s.empty()) s += "\n";
        s += b.name + " " + G(b.x) + "," + G(b.y) + ":";
        std::vector<std::string> parts;
        std::vector<int> counts;
        for (const Entity& e : b.entities) {
            const std::string d = Describe(e, typesOnly);
            // Only neighbours are merged, so the order remains visible: line, circle, line stays
            // three parts, while ten equal lines in a row become one part with x10.
            if (!parts.empty() && parts.back() == d) {
                ++counts.back();
            } else {
                parts.push_back(d);
                counts.push_back(1);
            }
        }
        for (size_t p = 0; p < parts.size(); ++p) {
            // The blank comes with the first part, so a block without entities ends in its colon,
            // as in "POLY_2 0,0:".
            s += (p == 0 ? " " : "; ") + parts[p];
            if (counts[p] > 1) s += " x" + std::to_string(counts[p]);
        }
        if (!r.inserted) s += " (not inserted)";
    }
    return s;
}

// ------------------------------------------------------------ the rows

struct Row {
    const char* name;
    // Puts the row's records into an empty source. It runs after Rows() has returned, so it must
    // not refer to that function's locals.
    std::function<void(StandIn&)> fill;
    // The text Summary() has to give, one line per block. An empty string means that the section
    // has no block.
    std::string expected;
    // Defaults to false, so a row that compares full figures can leave it out.
    bool typesOnly = false;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    // Texts.
    rows.push_back({"three texts decorated 0, 1 and 0 give WORD_1 only",
                    [](StandIn& s) {
                        // The index counts undecorated texts too: "B" is the second text and
                        // becomes WORD_1 although it is the first one written. Its frame goes
                        // round the corners (0, 20), (5, 20), (5, 15), (0, 15) and back to the
                        // first.
                        s.texts = {MakeText({0, 0}, "A"), MakeText({0, 20}, "B", kTextFrame),
                                   MakeText({0, 40}, "C")};
                    },
                    "WORD_1 0,20: TEXT 0,15 'B'; LINE 0,20>5,20; LINE 5,20>5,15; LINE 5,15>0,15; "
                    "LINE 0,15>0,20"});
    // The vertical flag sits in the same flags field as the decorations, so a test for any nonzero
    // flag would wrongly give a block here.
    rows.push_back({"a vertical text without decoration gives no block",
                    [](StandIn& s) { s.texts = {MakeText({0, 0}, "A", kTextVertical)}; }, ""});
    // "AB" is 10 wide and 5 high, so the centre is (5, -2.5) and the radius is half the diagonal,
    // the square root of 25 + 6.25, which is 5.59017.
    rows.push_back({"a circled text: the circle through its corners after the text",
                    [](StandIn& s) { s.texts = {MakeText({0, 0}, "AB", kTextCircle)}; },
                    "WORD_0 0,0: TEXT 0,-5 'AB'; CIRCLE 5,-2.5 5.59017"});
    rows.push_back({"an underlined text: one line from the third corner to the fourth",
                    [](StandIn& s) { s.texts = {MakeText({0, 0}, "A", kTextUnderline)}; },
                    "WORD_0 0,0: TEXT 0,-5 'A'; LINE 5,-5>0,-5"});
    rows.push_back({"underline and frame: the underline replaces the frame; circle first",
                    [](StandIn& s) {
                        // One character makes a square of side 5: its half diagonal is the square
                        // root of 12.5, or 3.53553. A single line follows, not the four of a
                        // frame.
                        s.texts = {MakeText({0, 0}, "A", kTextFrame | kTextUnderline | kTextCircle)};
                    },
                    "WORD_0 0,0: TEXT 0,-5 'A'; CIRCLE 2.5,-2.5 3.53553; LINE 5,-5>0,-5"});
    // Group 1 doubles x and triples y. The fourth corner (1, -4) lands at (2, -12) and the third,
    // (6, -4), at (12, -12), while the base point remains the unscaled (1, 1).
    rows.push_back({"a text of a scaled group: the base point as stored, the figures placed",
                    [](StandIn& s) { s.texts = {MakeText({1, 1}, "A", kTextUnderline, 1)}; },
                    "WORD_0 1,1: TEXT 2,-12 'A'; LINE 12,-12>2,-12"});
    // Grids, steel members, fittings, signs.
    rows.push_back({"a grid: points, lines, circles, then its texts; base at its origin",
                    [](StandIn& s) {
                        // make_unique value-initialises the record and keeps it off the stack.
                        // Counts that a row does not set are therefore 0.
                        auto g = std::make_unique<STREET>();
                        // The origin is far from the figures on purpose of the check: it must
                        // appear as the base point only, and the figures must stay at their own
                        // coordinates and not be shifted by it.
                        g->param.origin = DPT{100, 200};
                        g->point_count = 1;
                        g->points[0] = MakePoint(1, 1);
                        g->line_count = 1;
                        g->lines[0] = MakeLine(0, 0, 0, 50);
                        g->circle_count = 1;
                        g->circles[0] = MakeCircle(0, 60, 5);
                        g->text_count = 1;
                        g->texts[0] = MakeItem({-2, 63}, "X1");
                        s.grids.push_back(*g);
                    },
                    "STREET_0 100,200: CIRCLE 1,1 1; LINE 0,0>0,50; CIRCLE 0,60 5; TEXT -2,58 'X1'"});
    rows.push_back({"a steel member: lines then circles; base at its position",
                    [](StandIn& s) {
                        auto m = std::make_unique<STEEL>();
                        // Position and figures are independent here as well; no figure lies at (7,
                        // 8), so the base can only have come from the parameter.
                        m->param.position = DPT{7, 8};
                        m->counts.line_count = 1;
                        m->lines[0] = MakeLine(0, 0, 1, 0);
                        m->counts.circle_count = 1;
                        m->circles[0] = MakeCircle(3, 3, 1);
                        s.steels.push_back(*m);
                    },
                    "STEEL_0 7,8: LINE 0,0>1,0; CIRCLE 3,3 1"});
    rows.push_back({"a fitting: a line on layer -1 is left out, one on layer 0 written",
                    [](StandIn& s) {
                        auto a = std::make_unique<ARCOBJ>();
                        a->param.corners[0] = DPT{-5, 5};
                        a->counts.line_count = 2;
                        // The second argument of Head is the layer. The counts still include the
                        // figures left out, so the writer has to go past them: the line at slot 1
                        // is written although slot 0 is not.
                        a->lines[0] = MakeLine(0, 0, 9, 9, Head(0, -1));
                        a->lines[1] = MakeLine(0, 0, 1, 1, Head(0, 0));
                        a->counts.circle_count = 2;
                        a->circles[0] = MakeCircle(2, 2, 1);
                        a->circles[1] = MakeCircle(4, 4, 1);
                        // Another negative layer, -3, is left out like -1, so the rule is not tied
                        // to one value.
                        a->circles[1].header.layer = -3;
                        s.arcObjects.push_back(*a);
                    },
                    "ARCOBJ_0 -5,5: LINE 0,0>1,1; CIRCLE 2,2 1"});
    rows.push_back({"a sign: base at its first circle's centre; a count past its slots stops at them",
                    [](StandIn& s) {
                        SIGN g{};
                        // The ten slots are filled alike, so reading stops visibly at x10 in the
                        // expected text. The negative text count further down has to read as none.
                        g.counts.line_count = 99;
                        for (LINE& l : g.lines) l = MakeLine(0, 0, 1, 0);
                        g.counts.circle_count = 1;
                        g.circles[0] = MakeCircle(30, 40, 2);
                        g.counts.text_count = -4;
                        s.signs.push_back(g);
                    },
                    "SIGN_0 30,40: LINE 0,0>1,0 x10; CIRCLE 30,40 2"});
    rows.push_back({"a sign without circles takes its first circle slot all the same",
                    [](StandIn& s) {
                        SIGN g{};
                        // The circle count stays 0, so no CIRCLE is written, yet the centre in
                        // slot 0 is still taken as the base point (3, 4).
                        g.circles[0].x = 3;
                        g.circles[0].y = 4;
                        g.counts.text_count = 1;
                        g.texts[0] = MakeItem({0, 0}, "S");
                        s.signs.push_back(g);
                    },
                    "SIGN_0 3,4: TEXT 0,-5 'S'"});
    // Hatchings.
    rows.push_back({"a hatching: its pattern figures, base at the middle of its boundary's box",
                    [](StandIn& s) {
                        HATCH h = MakeHatch(s, 3, 0);
                        // The figures come as points, lines, then circles, and the ellipse leaves
                        // no trace. The two boundary lines are not among the expected entities;
                        // they only give the base point (5, 2).
                        h.circle_count = 1;
                        h.circles = s.Keep(std::vector<CIRL>{MakeCircle(5, 2, 1)});
                        h.ellipse_count = 1;
                        h.ellipses = s.Keep(std::vector<DAEN>{MakeEllipse(5, 2)});
                        s.hatchings = {h};
                    },
                    "HATCH_0 5,2: CIRCLE 1,1 1; LINE 0,2>10,2; CIRCLE 5,2 1"});
    rows.push_back({"a hatching with only ellipses gives its head and end only",
                    [](StandIn& s) {
                        HATCH h = MakeHatch(s, 3, 0);
                        // With points and lines counted out, only ellipses are left. The block is
                        // still written, empty, so that its name stays defined.
                        h.point_count = 0;
                        h.line_count = 0;
                        h.ellipse_count = 2;
                        h.ellipses = s.Keep(std::vector<DAEN>{MakeEllipse(5, 2), MakeEllipse(6, 2)});
                        s.hatchings = {h};
                    },
                    "HATCH_0 5,2:"});
    rows.push_back({"a hatching whose counts outrun missing arrays writes none of them",
                    [](StandIn& s) {
                        HATCH h = MakeHatch(s, 3, 0);
                        // The counts from MakeHatch stay at 1 point and 2 boundary lines while the
                        // pointers are null. A missing array has to read as empty: no point is
                        // written, and without a boundary the base is (0, 0).
                        h.points = nullptr;
                        h.circle_count = 5;
                        h.boundary_lines = nullptr;
                        s.hatchings = {h};
                    },
                    "HATCH_0 0,0: LINE 0,2>10,2"});
    rows.push_back({"three hatchings, the middle one painted: all three, the painted not placed",
                    [](StandIn& s) {
                        // In a loaded drawing the painted hatching keeps its block and its number,
                        // but is recorded with `inserted` false, which Summary() shows as a note.
                        s.hatchings = {MakeHatch(s, 3, 0), MakeHatch(s, kHatchSolidFill, 20),
                                       MakeHatch(s, 7, 40)};
                    },
                    "HATCH_0 5,2: CIRCLE 1,1 1; LINE 0,2>10,2\n"
                    "HATCH_1 25,2: CIRCLE 21,1 1; LINE 20,2>30,2 (not inserted)\n"
                    "HATCH_2 45,2: CIRCLE 41,1 1; LINE 40,2>50,2"});
    rows.push_back({"a saved file's hatchings of patterns 3, 125 and 7 give HATCH_0 and HATCH_2",
                    [](StandIn& s) {
                        // In a saved file the painted hatching gives no block at all. Its position
                        // still counts, so the third one remains HATCH_2 and both kinds of source
                        // agree on the names.
                        s.saved = true;
                        s.hatchings = {MakeHatch(s, 3, 0), MakeHatch(s, kHatchSolidFill, 20),
                                       MakeHatch(s, 7, 40)};
                    },
                    "HATCH_0 5,2: CIRCLE 1,1 1; LINE 0,2>10,2\n"
                    "HATCH_2 45,2: CIRCLE 41,1 1; LINE 40,2>50,2"});
    // Placed objects.
    auto object = [](StandIn& s, const char* name) {
        // Gives an object with one figure each of the simple kinds, for a row to add to. The
        // arrays belong to the StandIn passed in, so the object must not outlive it.
        OBJECT o{};
        std::strncpy(o.head.name, name, sizeof o.head.name - 1);
        o.head.point = DPT{50, 60};
        o.counts.point_count = 1;
        o.points = s.Keep(std::vector<PTDT>{MakePoint(1, 2)});
        o.counts.line_count = 1;
        o.lines = s.Keep(std::vector<LINE>{MakeLine(0, 0, 3, 0)});
        o.counts.circle_count = 1;
        o.circles = s.Keep(std::vector<CIRL>{MakeCircle(9, 9, 2)});
        o.counts.ellipse_count = 1;
        o.ellipses = s.Keep(std::vector<DAEN>{MakeEllipse(1, 1)});
        o.counts.text_count = 1;
        o.texts = s.Keep(std::vector<S_WORD>{MakeText({0, 30}, "T")});
        return o;
    };
    // The helper is captured by value because it is a local of Rows(), and the fill runs after
    // that function has returned.
    rows.push_back({"a placed object: every kind inside in order, base at its placement point",
                    [object](StandIn& s) {
                        // The 25 lines in a row are 22 of the spline, 2 of the polyline and 1 of
                        // the label's leader. After the label's text, the run of 2 is its
                        // arrowhead line and the balloon's leader. The dimension's line and text
                        // follow the balloon, and the hatching's point and line come last.
                        OBJECT o = object(s, "DOOR");
                        SPLN sp{};
                        sp.header = Head();
                        sp.count = 3;
                        sp.points = s.Keep(std::vector<DPT>{{0, 0}, {10, 10}, {20, 0}});
                        o.counts.spline_count = 1;
                        o.splines = s.Keep(std::vector<SPLN>{sp});
                        o.counts.polyline_count = 1;
                        o.polylines = s.Keep(std::vector<POLY>{MakePoly(s, {{0, 0}, {1, 0}, {1, 1}})});
                        auto label = std::make_unique<LABEL>();
                        label->header = Head();
                        label->leader_count = 2;
                        label->leader_points = s.Keep(std::vector<DPT>{{0, 0}, {5, 5}});
                        label->text = MakeText({5, 10}, "L");
                        label->arrow.line_count = 1;
                        label->arrow.lines[0] = MakeLine(0, 0, 1, 2);
                        o.counts.label_count = 1;
                        // The label is copied into the kept array, but its leader pointer still
                        // leads to the array kept above, so the unique_ptr may go at the end of
                        // the fill.
                        o.labels = s.Keep(std::vector<LABEL>{*label});
                        auto balloon = std::make_unique<BALLOON>();
                        balloon->header = Head();
                        balloon->leader_count = 2;
                        balloon->leader_points = s.Keep(std::vector<DPT>{{0, 0}, {8, 8}});
                        balloon->circle = MakeCircle(10, 10, 3);
                        balloon->text = MakeText({9, 12}, "B");
                        balloon->arrow.point_count = 1;
                        balloon->arrow.points[0] = MakePoint(0, 0);
                        o.counts.balloon_count = 1;
                        o.balloons = s.Keep(std::vector<BALLOON>{*balloon});
                        auto m = std::make_unique<MEASURE>();
                        m->line_count = 1;
                        m->lines[0] = MakeLine(0, -5, 10, -5);
                        m->text_count = 1;
                        m->texts[0] = MakeItem({4, -1}, "10");
                        o.counts.measure_count = 1;
                        o.measures = s.Keep(std::vector<MEASURE>{*m});
                        o.counts.hatch_count = 1;
                        o.hatchings = s.Keep(std::vector<HATCH>{MakeHatch(s, 3, 0)});
                        // The object is copied into the list last, after its counts and pointers
                        // are set; a change to `o` after this line would not reach the source.
                        s.objects = {o};
                    },
                    "DOOR_0 50,60: CIRCLE; LINE; CIRCLE; TEXT; LINE x25; TEXT; LINE x2; CIRCLE; TEXT; "
                    "CIRCLE; LINE; TEXT; CIRCLE; LINE",
                    true});
    rows.push_back({"a placed object of a loaded drawing writes a painted hatching's points",
                    [](StandIn& s) {
                        OBJECT o{};
                        std::strncpy(o.head.name, "FILL", sizeof o.head.name - 1);
                        o.counts.hatch_count = 1;
                        // Inside a placed object there is no separate block to leave out of the
                        // drawing, so a painted hatching's figures appear in the object's own
                        // block, here with one point and one line.
                        o.hatchings = s.Keep(std::vector<HATCH>{MakeHatch(s, kHatchSolidFill, 0)});
                        s.objects = {o};
                    },
                    "FILL_0 0,0: CIRCLE 1,1 1; LINE 0,2>10,2"});
    rows.push_back({"a placed object of a saved file writes nothing of a painted hatching",
                    [](StandIn& s) {
                        s.saved = true;
                        OBJECT o{};
                        std::strncpy(o.head.name, "FILL", sizeof o.head.name - 1);
                        o.counts.hatch_count = 2;
                        // The second hatching shows that the painted one is skipped and does not
                        // end the walk: the figures that start at x = 20 are still written.
                        o.hatchings = s.Keep(std::vector<HATCH>{MakeHatch(s, kHatchSolidFill, 0),
                                                                MakeHatch(s, 3, 20)});
                        s.objects = {o};
                    },
                    "FILL_0 0,0: CIRCLE 21,1 1; LINE 20,2>30,2"});
    rows.push_back({"names are made valid and unique across kinds, ASCII case aside",
                    [](StandIn& s) {
                        auto g = std::make_unique<STREET>();
                        s.grids.push_back(*g);
                        OBJECT a{};
                        std::strncpy(a.head.name, "STREET", sizeof a.head.name - 1);
                        OBJECT b{};
                        std::strncpy(b.head.name, "a/b", sizeof b.head.name - 1);
                        OBJECT c{};
                        std::strncpy(c.head.name, "street_0", sizeof c.head.name - 1);
                        OBJECT d{};  // its index follows c's: no clash
                        std::strncpy(d.head.name, "street", sizeof d.head.name - 1);
                        // The first object wants STREET_0, which the grid has, and becomes
                        // STREET_0_2. The slash in the second turns into an underscore. The third
                        // wants street_0_2, which clashes with STREET_0_2 when case is ignored,
                        // and becomes street_0_2_2. The indices 0 to 3 are the places in this
                        // list.
                        s.objects = {a, b, c, d};
                    },
                    "STREET_0 0,0:\nSTREET_0_2 0,0:\na_b_1 0,0:\nstreet_0_2_2 0,0:\nstreet_3 0,0:"});
    rows.push_back({"an object name of 50 bytes ending in a lone lead byte loses that byte",
                    [](StandIn& s) {
                        OBJECT o{};
                        // The whole field is filled, so the name has no closing zero and the
                        // reader has to stop at the field's size.
                        std::memset(o.head.name, 'N', sizeof o.head.name);
                        // The last byte opens a two-byte character whose second byte does not fit.
                        // Left in, it would join with the underscore after it, so the expected
                        // name has 49 letters.
                        o.head.name[49] = '\x82';
                        s.objects = {o};
                    },
                    std::string(49, 'N') + "_0 0,0:"});
    // Dimensions, splines, polylines, labels, balloons.
    rows.push_back({"a dimension: points, lines, circles, texts by its counts; base at its first definition point",
                    [](StandIn& s) {
                        auto m = std::make_unique<MEASURE>();
                        // The figures lie elsewhere, so the base (-1, -2) can only come from the
                        // first definition point. The eleven lines are unfilled slots and appear
                        // as (0, 0) to (0, 0).
                        m->def_points[0] = DPT{-1, -2};
                        m->point_count = 1;
                        m->points[0] = MakePoint(0, 0, 1);
                        m->line_count = 200;  // past its 11 slots
                        m->circle_count = 1;
                        m->circles[0] = MakeCircle(2, 0, 1);
                        m->text_count = 1;
                        m->texts[0] = MakeItem({0, 10}, "123");
                        s.measures.push_back(*m);
                    },
                    "MEASURE_0 -1,-2: CIRCLE 0,0 0.5; LINE 0,0>0,0 x11; CIRCLE 2,0 1; TEXT 0,5 '123'"});
    rows.push_back({"a spline: the chain through its samples, base at its first control point",
                    [](StandIn& s) {
                        SPLN sp{};
                        sp.header = Head();
                        sp.count = 3;
                        sp.points = s.Keep(std::vector<DPT>{{4, 0}, {10, 10}, {20, 0}});
                        // Three control points give 22 lines, which join 23 points. The row
                        // compares types only, so it pins the number of pieces and the base point,
                        // not the shape of the curve.
                        s.splines = {sp};
                    },
                    "SPLN_0 4,0: LINE x22", true});
    rows.push_back({"a spline without points: base (0, 0), no entity",
                    [](StandIn& s) {
                        SPLN sp{};
                        // The count says 3 but the pointer is null, so the missing array has to
                        // win over the count.
                        sp.count = 3;
                        s.splines = {sp};
                    },
                    "SPLN_0 0,0:"});
    rows.push_back({"a polyline: n - 1 lines; one of one vertex has head and end only",
                    [](StandIn& s) {
                        // Three vertices give two lines. One vertex gives none, but still supplies
                        // the base (3, 4). Without a vertex the base falls back to (0, 0).
                        s.polylines = {MakePoly(s, {{1, 1}, {2, 1}, {2, 2}}), MakePoly(s, {{3, 4}}),
                                       MakePoly(s, {})};
                    },
                    "POLY_0 1,1: LINE 1,1>2,1; LINE 2,1>2,2\nPOLY_1 3,4:\nPOLY_2 0,0:"});
    rows.push_back({"a label: its leader, its text, then its arrowhead's figures",
                    [](StandIn& s) {
                        auto l = std::make_unique<LABEL>();
                        l->header = Head();
                        // Three leader points give two lines, and the first point is the base. The
                        // text's corner (10, 8) is written 5 lower, at (10, 3).
                        l->leader_count = 3;
                        l->leader_points = s.Keep(std::vector<DPT>{{1, 1}, {5, 5}, {9, 5}});
                        l->text = MakeText({10, 8}, "L");
                        l->arrow.point_count = 1;
                        l->arrow.points[0] = MakePoint(1, 1, 1);
                        l->arrow.line_count = 2;
                        l->arrow.lines[0] = MakeLine(1, 1, 2, 3);
                        l->arrow.lines[1] = MakeLine(1, 1, 3, 2);
                        l->arrow.circle_count = 11;  // past its 10 slots: the slots' zero circles
                        s.labels.push_back(*l);
                    },
                    "LABEL_0 1,1: LINE 1,1>5,5; LINE 5,5>9,5; TEXT 10,3 'L'; CIRCLE 1,1 0.5; LINE 1,1>2,3; "
                    "LINE 1,1>3,2; CIRCLE 0,0 0 x10"});
    rows.push_back({"a balloon: its leader, its circle, its text, its arrowhead's figures",
                    [](StandIn& s) {
                        auto b = std::make_unique<BALLOON>();
                        b->header = Head();
                        b->leader_count = 2;
                        b->leader_points = s.Keep(std::vector<DPT>{{2, 2}, {6, 6}});
                        // The balloon's own circle comes between the leader and the text, while
                        // the arrowhead's figures come last, as they do for a label.
                        b->circle = MakeCircle(8, 8, 2);
                        b->text = MakeText({7, 9}, "1");
                        b->arrow.line_count = 1;
                        b->arrow.lines[0] = MakeLine(2, 2, 3, 4);
                        s.balloons.push_back(*b);
                    },
                    "BALLOON_0 2,2: LINE 2,2>6,6; CIRCLE 8,8 2; TEXT 7,4 '1'; LINE 2,2>3,4"});
    rows.push_back({"a label without leader points: base (0, 0)",
                    [](StandIn& s) {
                        auto l = std::make_unique<LABEL>();
                        // A leader count without its array writes no leader line, and the text is
                        // still written.
                        l->leader_count = 4;
                        l->text = MakeText({10, 8}, "L");
                        s.labels.push_back(*l);
                    },
                    "LABEL_0 0,0: TEXT 10,3 'L'"});
    // Contours.
    rows.push_back({"a contour of flags 0, 0, 1, 0: a line P0-P1 and an arc through P1, P2, P3",
                    [](StandIn& s) {
                        // Flag 1 marks the middle point of an arc. The circle through (10, 0),
                        // (20, 10) and (30, 0) has centre (20, 0) and radius 10; the arc runs
                        // counterclockwise from 0 to 180 degrees and passes the middle point at
                        // 90. The first vertex holds 7, and the expected line from it shows that
                        // this value has no effect.
                        s.contours = {MakeContour(s, {{7, {0, 0}}, {0, {10, 0}}, {1, {20, 10}}, {0, {30, 0}}})};
                    },
                    "CONTOUR_0 0,0: LINE 0,0>10,0; ARC 20,0 10 0>180"});
    // An arc needs a point after its middle one. At the end of the list there is none, so a
    // straight line goes to the vertex and nothing is read beyond the array.
    rows.push_back({"a contour whose last vertex has flag 1: a line to it, nothing past it",
                    [](StandIn& s) { s.contours = {MakeContour(s, {{0, {0, 0}}, {0, {10, 0}}, {1, {20, 5}}})}; },
                    "CONTOUR_0 0,0: LINE 0,0>10,0; LINE 10,0>20,5"});
    // Three points on one line have no circle through them, so the arc falls back to the chords
    // between them.
    rows.push_back({"a contour arc through three points on a line: its two lines",
                    [](StandIn& s) { s.contours = {MakeContour(s, {{0, {0, 0}}, {1, {10, 0}}, {0, {20, 0}}})}; },
                    "CONTOUR_0 0,0: LINE 0,0>10,0; LINE 10,0>20,0"});
    rows.push_back({"a contour vertex of flag 2 gives nothing for its pair; none gives base (0, 0)",
                    [](StandIn& s) {
                        // The pair that ends at the flag 2 vertex is dropped, and the next pair
                        // starts from that same vertex. The base is still the first vertex, (1,
                        // 2), although no line begins there.
                        s.contours = {MakeContour(s, {{0, {1, 2}}, {2, {10, 0}}, {0, {20, 0}}}),
                                      MakeContour(s, {})};
                    },
                    "CONTOUR_0 1,2: LINE 10,0>20,0\nCONTOUR_1 0,0:"});
    // Surveys, cross-sections, the paper frame.
    rows.push_back({"a survey: each point's figures in order; base at its first point's position",
                    [](StandIn& s) {
                        SURVEY v{};
                        v.head.point_count = 2;
                        // Points and figures are two parallel arrays under the one point count:
                        // entry k of the figures belongs to point k, and the base comes from the
                        // first point.
                        std::vector<PT_SRV> pts(2);
                        pts[0].position = DPT{100, 100};
                        pts[1].position = DPT{200, 100};
                        v.points = s.Keep(std::move(pts));
                        std::vector<SRV_FIG> figs(2);
                        figs[0].point_count = 1;
                        figs[0].points[0] = MakePoint(100, 100, 2);
                        figs[0].text_count = 1;
                        figs[0].texts[0] = MakeText({101, 105}, "P1");
                        // The count of 9 exceeds the 6 slots, and each slot is filled, so the
                        // expected x6 shows where reading stops.
                        figs[1].line_count = 9;  // past its 6 slots
                        for (LINE& l : figs[1].lines) l = MakeLine(200, 100, 201, 101);
                        figs[1].circle_count = 1;
                        figs[1].circles[0] = MakeCircle(200, 100, 3);
                        v.figures = s.Keep(std::move(figs));
                        s.surveys.push_back(v);
                    },
                    "SURVEY_0 100,100: CIRCLE 100,100 1; TEXT 101,100 'P1'; LINE 200,100>201,101 x6; "
                    "CIRCLE 200,100 3"});
    rows.push_back({"a survey without points: base (0, 0), no entity",
                    [](StandIn& s) {
                        SURVEY v{};
                        // Both the points and the figures are null here, so the count of 3 must
                        // lead to no read of either.
                        v.head.point_count = 3;
                        s.surveys.push_back(v);
                    },
                    "SURVEY_0 0,0:"});
    rows.push_back({"a cross-section: its groups in order, then its used sub-blocks",
                    [](StandIn& s) {
                        SECTION x{};
                        x.line_count = 1;
                        x.lines = s.Keep(std::vector<LINE>{MakeLine(-3, -4, 0, 0)});
                        x.text_count = 1;
                        x.texts = s.Keep(std::vector<S_WORD>{MakeText({0, 10}, "M")});
                        x.table_line_count = 1;
                        x.table_lines = s.Keep(std::vector<LINE>{MakeLine(0, 0, 0, 1)});
                        x.table_text_count = 1;
                        x.table_texts = s.Keep(std::vector<S_WORD>{MakeText({0, 20}, "T")});
                        x.blocks[0].line_count = 1;  // not used: left out
                        x.blocks[0].lines = s.Keep(std::vector<LINE>{MakeLine(9, 9, 9, 9)});
                        // Whether a sub-block is written depends on its `used` mark, not on its
                        // counts: block 0 has a line but no mark and is left out. Block 3 also
                        // counts two texts whose array is null, and only its line appears.
                        x.blocks[3].used = 1;
                        x.blocks[3].line_count = 1;
                        x.blocks[3].lines = s.Keep(std::vector<LINE>{MakeLine(1, 1, 2, 2)});
                        x.blocks[3].text_count = 2;  // its texts are missing
                        s.sections.push_back(x);
                    },
                    "SEC_0 -3,-4: LINE -3,-4>0,0; TEXT 0,5 'M'; LINE 0,0>0,1; TEXT 0,15 'T'; LINE 1,1>2,2"});
    rows.push_back({"a cross-section without lines: base (0, 0)",
                    [](StandIn& s) {
                        SECTION x{};
                        // Two lines are counted but the array is null. The base would come from
                        // the first line's start, so it falls back to (0, 0).
                        x.line_count = 2;
                        s.sections.push_back(x);
                    },
                    "SEC_0 0,0:"});
    rows.push_back({"the paper frame: lines then texts; base at its first line's start",
                    [](StandIn& s) {
                        auto f = std::make_unique<PAPER_FRAME>();
                        f->line_count = 2;
                        // The start of this line, (-210, -148), is the base point, so the order of
                        // the frame's lines matters.
                        f->lines[0] = MakeLine(-210, -148, 210, -148);
                        f->lines[1] = MakeLine(210, -148, 210, 148);
                        f->text_count = 1;
                        f->texts[0] = MakeText({100, -130}, "TITLE");
                        s.frames.push_back(*f);
                    },
                    "PFRM_0 -210,-148: LINE -210,-148>210,-148; LINE 210,-148>210,148; TEXT 100,-135 'TITLE'"});
    // Bars, bar dimensions, bar marks.
    rows.push_back({"a bar whose first item has a point and a line takes the line's start",
                    [](StandIn& s) {
                        RCBONE r{};
                        r.line_count = 1;  // the frame: not written
                        r.lines = s.Keep(std::vector<LINE>{MakeLine(0, 0, 99, 99)});
                        std::vector<RCB_ITEM> items(2);
                        items[0].point_count = 1;
                        // The point comes first in the written order, yet the line's start (1, 2)
                        // is taken as base, since a line goes before a point in that choice. The
                        // bar's own frame line, to (99, 99), must not appear.
                        items[0].points[0] = MakePoint(5, 5, 1);
                        items[0].line_count = 1;
                        items[0].lines[0] = MakeLine(1, 2, 11, 2);
                        items[1].circle_count = 1;
                        items[1].circles[0] = MakeCircle(3, 3, 1);
                        r.item_count = 2;
                        r.items = s.Keep(std::move(items));
                        s.rebars.push_back(r);
                    },
                    "RCB_0 1,2: CIRCLE 5,5 0.5; LINE 1,2>11,2; CIRCLE 3,3 1"});
    rows.push_back({"bar bases: a circle first; a point alone; no figure or no item (0, 0)",
                    [](StandIn& s) {
                        std::vector<RCB_ITEM> a(1);
                        a[0].circle_count = 1;
                        // For the base, a circle goes before a line, although the line is written
                        // first. The order of the choice is circle, line, point, which differs
                        // from the writing order.
                        a[0].circles[0] = MakeCircle(7, 7, 1);
                        a[0].line_count = 1;
                        a[0].lines[0] = MakeLine(1, 2, 11, 2);
                        std::vector<RCB_ITEM> b(1);
                        b[0].point_count = 1;
                        b[0].points[0] = MakePoint(4, 4, 1);
                        std::vector<RCB_ITEM> c(1);
                        c[0].lines[0] = MakeLine(9, 9, 9, 9);  // a slot beyond its count
                        RCBONE r{};
                        r.item_count = 1;
                        r.items = s.Keep(std::move(a));
                        s.rebars.push_back(r);
                        r.items = s.Keep(std::move(b));
                        s.rebars.push_back(r);
                        r.items = s.Keep(std::move(c));
                        s.rebars.push_back(r);
                        // The record is used again with the item count still at 1, so only the
                        // null pointer says that there is no item.
                        r.items = nullptr;
                        s.rebars.push_back(r);
                    },
                    "RCB_0 7,7: LINE 1,2>11,2; CIRCLE 7,7 1\nRCB_1 4,4: CIRCLE 4,4 0.5\nRCB_2 0,0:\nRCB_3 0,0:"});
    rows.push_back({"a bar dimension: points, lines, circles, texts; base at its first text's corner",
                    [](StandIn& s) {
                        RCBMSR m{};
                        m.point_count = 1;
                        m.points[0] = MakePoint(0, 0, 1);
                        m.line_count = 1;
                        m.lines[0] = MakeLine(0, 0, 5, 0);
                        m.circle_count = 1;
                        m.circles[0] = MakeCircle(1, 1, 1);
                        m.text_count = 1;
                        // The text's first corner (2, 6) is the base as stored, while the TEXT
                        // entity itself stands at the fourth corner, (2, 1).
                        m.texts[0] = MakeItem({2, 6}, "@200");
                        s.rebarDims.push_back(m);
                    },
                    "RCBMSR_0 2,6: CIRCLE 0,0 0.5; LINE 0,0>5,0; CIRCLE 1,1 1; TEXT 2,1 '@200'"});
    rows.push_back({"a bar mark: lines, circles, texts; base at its first text's corner",
                    [](StandIn& s) {
                        auto m = std::make_unique<RCBSIGN>();
                        m->line_count = 1;
                        m->lines[0] = MakeLine(0, 0, 5, 5);
                        m->circle_count = 1;
                        m->circles[0] = MakeCircle(6, 6, 1);
                        m->text_count = 2;
                        // Of the two texts only the first gives the base point, (3, 9).
                        m->texts[0] = MakeItem({3, 9}, "A1");
                        m->texts[1] = MakeItem({3, 19}, "D13");
                        s.rebarMarks.push_back(*m);
                    },
                    "RCBSIGN_0 3,9: LINE 0,0>5,5; CIRCLE 6,6 1; TEXT 3,4 'A1'; TEXT 3,14 'D13'"});
    // Clothoids and roads.
    rows.push_back({"a clothoid: the chain through its points with its header",
                    [](StandIn& s) {
                        CLOSOID c{};
                        c.head.header = Head(0, 1);
                        c.head.point_count = 3;
                        c.points = s.Keep(std::vector<DPT>{{1, 0}, {2, 0.1}, {3, 0.4}});
                        s.clothoids.push_back(c);
                        // The same record again without its points: the count of 3 stays, no line
                        // is written, and the base becomes (0, 0).
                        c.points = nullptr;
                        s.clothoids.push_back(c);
                    },
                    "CLSD_0 1,0: LINE 1,0>2,0.1; LINE 2,0.1>3,0.4\nCLSD_1 0,0:"});
    rows.push_back({"a road of three stations: three tick lines and three texts",
                    [](StandIn& s) {
                        ROAD r{};
                        r.head.header = Head();
                        r.head.start = DPT{-10, 0};
                        std::vector<ROAD_STATION> st(3);
                        // Station k lies at x = 10k. Its tick runs from y = 2 to y = -2, and its
                        // label's corner at y = 8 is written at y = 3. Tick and text alternate by
                        // station and are not grouped by type.
                        for (int k = 0; k < 3; ++k) {
                            st[k].point = DPT{10.0 * k, 0};
                            st[k].tick_start = DPT{10.0 * k, 2};
                            st[k].tick_end = DPT{10.0 * k, -2};
                            st[k].label = MakeItem({10.0 * k, 8}, k == 0 ? "0" : k == 1 ? "10" : "20");
                        }
                        r.head.station_count = 3;
                        r.stations = s.Keep(std::move(st));
                        s.roads.push_back(r);
                    },
                    "ROAD_0 -10,0: LINE 0,2>0,-2; TEXT 0,3 '0'; LINE 10,2>10,-2; TEXT 10,3 '10'; "
                    "LINE 20,2>20,-2; TEXT 20,3 '20'"});
    rows.push_back({"a base point that is no number is written and recorded as (0, 0)",
                    [](StandIn& s) {
                        ROAD r{};
                        // Only x is not a number, but y = 1 is dropped with it: the base becomes
                        // (0, 0) as a pair, in the head and in the record alike.
                        r.head.start = DPT{std::nan(""), 1};
                        s.roads.push_back(r);
                    },
                    "ROAD_0 0,0:"});
    return rows;
}

TEST(DxfBlocksTest, EveryRowWritesItsBlocks) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // A new source for each row keeps the lists and the `saved` mark of one row out of the
        // next.
        StandIn source;
        row.fill(source);
        const Written w = Write(source);
        EXPECT_EQ(w.result, 1);
        EXPECT_EQ(Summary(w, row.typesOnly), row.expected);
    }
}

// ------------------------------------------------------------ exact lines

TEST(DxfBlocksTest, AnEmptyDrawingGivesTheSectionLinesOnly) {
    StandIn source;
    const Written w = Write(source);
    EXPECT_EQ(w.result, 1);
    // Head and end are written even when no record was visited, so the file keeps a complete
    // section.
    EXPECT_EQ(w.text, Lines({" 0", "SECTION", " 2", "BLOCKS", " 0", "ENDSEC"}));
    EXPECT_TRUE(w.blocks.empty());
}

TEST(DxfBlocksTest, HeadsHaveSixteenLinesAndAPlacedObjectsFourteen) {
    StandIn source;
    auto l = std::make_unique<LABEL>();
    l->leader_count = 1;
    // One leader point gives the base but no line, and the label's text is empty, so the block is
    // a head followed at once by its ENDBLK. Nine significant digits go in and six decimals come
    // out, 12.345679.
    l->leader_points = source.Keep(std::vector<DPT>{{12.3456789, -0.5}});
    source.labels.push_back(*l);
    OBJECT o{};
    // The name's bytes must come out unchanged. The last one, 0x7b, would be an ASCII brace on its
    // own, so a check of single bytes for valid characters would damage it.
    std::strncpy(o.head.name, "\x93\xfa\x96\x7b", sizeof o.head.name - 1);
    o.head.point = DPT{1e6, -2.25};
    source.objects = {o};
    const Written w = Write(source);
    EXPECT_EQ(w.result, 1);
    // The object's block comes before the label's although the label was added first. The two
    // heads differ by one pair: the label's has group 30, the object's has not.
    EXPECT_EQ(w.text, Lines({" 0", "SECTION", " 2", "BLOCKS",
                             " 0", "BLOCK", " 8", "0", " 2", "\x93\xfa\x96\x7b_0", " 70", "  64",
                             " 10", "1000000.000000", " 20", "-2.250000", " 3", "\x93\xfa\x96\x7b_0",
                             " 0", "ENDBLK",
                             " 0", "BLOCK", " 8", "0", " 2", "LABEL_0", " 70", "  64",
                             " 10", "12.345679", " 20", "-0.500000", " 30", "0.0", " 3", "LABEL_0",
                             " 0", "ENDBLK",
                             " 0", "ENDSEC"}));
    ASSERT_EQ(w.blocks.size(), 2u);
    EXPECT_EQ(w.blocks[0].kind, DxfBlockKind::kObject);
    EXPECT_EQ(w.blocks[1].kind, DxfBlockKind::kLabel);
    EXPECT_EQ(w.blocks[1].base.x, 12.3456789);  // recorded at full precision
}

// The decoration is on layer 0 in the text's colour and group, with the
// plain line kind, whatever the text's layer.
TEST(DxfBlocksTest, ADecorationTakesTheTextsColourAndGroupOnLayerZero) {
    StandIn source;
    // Layer, group and colour all differ from the defaults, so each value found in the decoration
    // shows where it came from.
    S_WORD t = MakeText({0, 0}, "A", kTextFrame | kTextCircle, 1, 0x0000FF);
    t.header.layer = 1;
    source.texts = {t};
    const Written w = Write(source);
    std::string error;
    const std::vector<Block> blocks = ParseSection(w.text, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<Entity>& e = blocks[0].entities;
    // One text, one circle and the four sides of the frame.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].type, "TEXT");
    EXPECT_EQ(e[0].Get(" 8"), "WALL");
    EXPECT_EQ(e[1].type, "CIRCLE");
    for (size_t k = 1; k < e.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(e[k].Get(" 8"), "0");
        EXPECT_EQ(e[k].Get(" 62"), "1");
        EXPECT_EQ(e[k].Get(" 6"), "CONTINUOUS");
    }
    // Group 1 doubles x and triples y: the frame's corner (5, -5) lands at (10, -15).
    EXPECT_EQ(e[3].type, "LINE");
    // Entity 3 is the frame's right side, from the second corner to the third. Scaled, (5, 0) to
    // (5, -5) becomes (10, 0) to (10, -15).
    EXPECT_EQ(e[3].Get(" 10"), "10.000000");
    EXPECT_EQ(e[3].Get(" 20"), "0.000000");
    EXPECT_EQ(e[3].Get(" 21"), "-15.000000");
}

// One record of every kind, in the order of the section, whatever order
// the source's lists come in.
TEST(DxfBlocksTest, TheKindsComeInTheirOrder) {
    StandIn s;
    // The lists are filled roughly from the last kind to the first. Each record is otherwise zero,
    // so this also shows that empty records of these kinds still give their blocks.
    s.roads.resize(1);
    s.clothoids.resize(1);
    s.rebarMarks.resize(1);
    s.rebarDims.resize(1);
    s.rebars.resize(1);
    s.frames.resize(1);
    s.sections.resize(1);
    s.surveys.resize(1);
    s.contours.resize(1);
    s.balloons.resize(1);
    s.labels.resize(1);
    s.polylines.resize(1);
    s.splines.resize(1);
    s.measures.resize(1);
    OBJECT o{};
    std::strncpy(o.head.name, "OBJ", sizeof o.head.name - 1);
    s.objects = {o};
    s.hatchings.resize(1);
    s.signs.resize(1);
    s.arcObjects.resize(1);
    s.steels.resize(1);
    s.grids.resize(1);
    // The undecorated first text gives no block, which makes the one WORD block carry index 1
    // while the other kinds have index 0.
    s.texts = {MakeText({0, 0}, "A"), MakeText({0, 0}, "B", kTextCircle)};
    const Written w = Write(s);
    EXPECT_EQ(w.result, 1);
    std::string names;
    for (const DxfWrittenBlock& b : w.blocks) names += b.name + " ";
    EXPECT_EQ(names,
              "WORD_1 STREET_0 STEEL_0 ARCOBJ_0 SIGN_0 HATCH_0 OBJ_0 MEASURE_0 SPLN_0 POLY_0 LABEL_0 "
              "BALLOON_0 CONTOUR_0 SURVEY_0 SEC_0 PFRM_0 RCB_0 RCBMSR_0 RCBSIGN_0 CLSD_0 ROAD_0 ");
    for (size_t k = 1; k < w.blocks.size(); ++k) {
        // With one block per kind, a block's place in the list has to equal the value of its kind.
        // Adding or reordering a kind changes this test together with the names above.
        EXPECT_EQ(static_cast<int>(w.blocks[k].kind), static_cast<int>(k));
        EXPECT_EQ(w.blocks[k].index, 0);
    }
    EXPECT_EQ(w.blocks[0].index, 1);
}

// ------------------------------------------------------------ size

// A block far larger than the output buffer goes out in pieces none of
// which is larger than the buffer, with the bytes of one whole write.
TEST(DxfBlocksTest, APolylineOfThreeThousandVerticesIsWrittenInPieces) {
    StandIn source;
    std::vector<DPT> points;
    // The coordinates change from vertex to vertex, so a piece lost, doubled or swapped at a
    // buffer border would show in the comparison below.
    for (int k = 0; k < 3000; ++k) points.push_back(DPT{k * 1.5, (k % 7) * 100.25});
    source.polylines = {MakePoly(source, points)};
    Table table;

    Sink pieces;
    DxfEntityOut dxf{pieces.out, table.tbl, table.names};
    std::vector<DxfWrittenBlock> blocks;
    ASSERT_EQ(DxfWriteBlocks(dxf, source, {}, &blocks), 1);
    const std::string text = pieces.All();

    // The second sink has room for the whole section, and its text serves as the reference for the
    // one written in pieces.
    Sink whole(16 * kDxfPieceBytes);
    DxfEntityOut once{whole.out, table.tbl, table.names};
    // The list of written blocks is optional: null is passed here, and the section must still be
    // the same.
    ASSERT_EQ(DxfWriteBlocks(once, source, {}, nullptr), 1);
    ASSERT_EQ(whole.pieces.size(), 0u);  // still all in its buffer

    EXPECT_GT(text.size(), 300000u);
    EXPECT_GE(pieces.pieces.size(), 3u);
    for (const std::string& p : pieces.pieces) EXPECT_LE(p.size(), kDxfPieceBytes);
    EXPECT_EQ(text, whole.All());
    std::string error;
    const std::vector<Block> parsed = ParseSection(text, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(parsed.size(), 1u);
    ASSERT_EQ(parsed[0].entities.size(), 2999u);
    // The last line ends at vertex 2999: x is 2999 * 1.5 = 4498.5, and 2999 % 7 is 3, so y is 3 *
    // 100.25 = 300.75.
    EXPECT_EQ(parsed[0].entities[2998].Get(" 11"), "4498.500000");
    EXPECT_EQ(parsed[0].entities[2998].Get(" 21"), "300.750000");
}

// ------------------------------------------------------------ stops and failures

TEST(DxfBlocksTest, GoOnIsAskedBeforeEachRecordAndStopsTheSection) {
    auto drawing = [](StandIn& s) {
        s.texts = {MakeText({0, 0}, "A"), MakeText({0, 0}, "B", kTextFrame), MakeText({0, 0}, "C")};
        s.polylines = {MakePoly(s, {{0, 0}, {1, 1}}), MakePoly(s, {{2, 2}, {3, 3}})};
    };
    {
        StandIn s;
        drawing(s);
        int asked = 0;
        // Never stops, only counts: three texts and two polylines make five calls.
        const Written w = Write(s, [&asked] { return ++asked > 0; });
        EXPECT_EQ(w.result, 1);
        EXPECT_EQ(asked, 5);  // every text, decorated or not, and every polyline
    }
    {
        StandIn s;
        drawing(s);
        int asked = 0;
        // Answers true four times and false on the fifth, which is the question before the second
        // polyline. By then WORD_1 and POLY_0 are complete.
        const Written w = Write(s, [&asked] { return ++asked < 5; });
        EXPECT_EQ(w.result, 0);
        EXPECT_EQ(asked, 5);
        ASSERT_EQ(w.blocks.size(), 2u);  // WORD_1 and POLY_0, then it stopped
        EXPECT_EQ(w.blocks[1].name, "POLY_0");
        // A stopped section is left without its end, so a caller must look at the result and not
        // take the text as finished.
        EXPECT_EQ(w.text.find("ENDSEC"), std::string::npos);
        EXPECT_EQ(w.text.find("POLY_1"), std::string::npos);
    }
}

TEST(DxfBlocksTest, AFailedSourceOrWriteAnswersZero) {
    {
        StandIn s;
        s.roads.resize(1);
        // The road is visited before the source fails, so the writer cannot tell from the visits
        // alone; it has to pass on the false answer of the walk.
        s.failRoads = true;
        const Written w = Write(s);
        EXPECT_EQ(w.result, 0);
        EXPECT_EQ(s.Reason(), "the road section is cut short");
        EXPECT_EQ(w.text.find("ENDSEC"), std::string::npos);
    }
    {
        // The first piece fails to be written; nothing after it is tried.
        StandIn s;
        // The number of vertices matters here, not their places: the lines have to overflow the
        // buffer so that a piece is really sent and fails.
        std::vector<DPT> points(3000, DPT{1, 2});
        s.polylines = {MakePoly(s, points), MakePoly(s, points)};
        Table table;
        Sink sink;
        sink.fail = true;
        DxfEntityOut dxf{sink.out, table.tbl, table.names};
        int asked = 0;
        EXPECT_EQ(DxfWriteBlocks(dxf, s, [&asked] { return ++asked > 0; }, nullptr), 0);
        // One question for two polylines: after the failed write the second is not even asked for.
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(sink.out.ok());
    }
}

// Ellipses inside blocks write nothing but are counted for the export
// message.
TEST(DxfBlocksTest, EllipsesInBlocksAreCounted) {
    StandIn s;
    HATCH h = MakeHatch(s, 3, 0);
    // Each ellipse counts, so one hatching with two of them adds 2 to the total. MakeHatch itself
    // adds none.
    h.ellipse_count = 2;
    h.ellipses = s.Keep(std::vector<DAEN>{MakeEllipse(1, 1), MakeEllipse(2, 2)});
    s.hatchings = {h};
    const Written w = Write(s);
    EXPECT_EQ(w.ellipses, 2);
}

// ------------------------------------------------------------ a peer reader

// The section inside a whole file, with an INSERT for every block to be
// placed: ezdxf's audit finds no error, every block is defined with its
// entities, and a placed block shows its figures where the drawing has them.
TEST(DxfBlocksTest, PeerReaderAuditsAFileOfEveryKindClean) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    StandIn s;
    // One drawing of many kinds at once, names clashing across kinds.
    for (const Row& row : Rows()) {
        // The rows that set the `saved` mark are left out, because this drawing is to be written
        // as a loaded one. The others share one source: a fill that assigns a list replaces what
        // earlier rows put there, and one that uses push_back adds to it.
        if (std::string(row.name).find("saved") != std::string::npos) continue;
        row.fill(s);
    }
    s.saved = false;
    OBJECT soft{};  // a name whose trail byte is a backslash
    std::strncpy(soft.head.name, "\x83\x5c\x83\x74\x83\x67", sizeof soft.head.name - 1);
    // Added after the rows, since a fill that assigns `objects` would drop it.
    s.objects.push_back(soft);
    Table table;
    std::strncpy(table.tbl.head.drawing.paper, "A3", sizeof table.tbl.head.drawing.paper);
    table.tbl.head.drawing.orientation = kLandscape;
    std::string file;
    // The output writes through this buffer, so the buffer is declared first and is destroyed
    // after it.
    std::vector<char> buffer(kDxfPieceBytes);
    CDxfOut out(buffer.data(), buffer.size(), [&file](const char* d, size_t n) {
        file.append(d, n);
        return true;
    });
    DxfEntityOut dxf{out, table.tbl, table.names};
    std::vector<DxfWrittenBlock> blocks;
    ASSERT_EQ(DxfWriteHeader(out, table.tbl), 1);
    ASSERT_EQ(DxfWriteTables(out, kDxfContinuous, table.names), 1);
    // The size of `file` marks the start of the section only once the bytes still in the buffer
    // have been sent.
    ASSERT_TRUE(out.Flush());
    const size_t sectionStart = file.size();
    ASSERT_EQ(DxfWriteBlocks(dxf, s, {}, &blocks), 1);
    // Flushed again before the cut, so that the copied part ends with the section's own last line.
    ASSERT_TRUE(out.Flush());
    const std::string section = file.substr(sectionStart);
    out.Group(" 0", "SECTION");
    out.Group(" 2", "ENTITIES");
    int inserts = 0;
    for (const DxfWrittenBlock& b : blocks) {
        // Blocks not to be placed stay defined without an INSERT, so the number of inserts may be
        // smaller than the number of blocks.
        if (!b.inserted) continue;
        char x[64], y[64];
        // The insertion point equals the block's base point. The two cancel out, so the figures
        // appear at the coordinates they have in the block.
        std::snprintf(x, sizeof x, "%f", b.base.x);
        std::snprintf(y, sizeof y, "%f", b.base.y);
        out.Group(" 0", "INSERT");
        out.Group(" 8", "0");
        out.Group(" 2", b.name);
        out.Group(" 10", x);
        out.Group(" 20", y);
        out.Group(" 30", "0.0");
        ++inserts;
    }
    out.Group(" 0", "ENDSEC");
    out.Group(" 0", "EOF");
    ASSERT_TRUE(out.Flush());

    const std::string dir = ::testing::TempDir();
    // The process number in the names keeps test runs that go on at the same time from using each
    // other's files.
    const std::string tag = std::to_string(::getpid());
    const std::string path = dir + "/dxf_blocks_" + tag + ".dxf";
    const std::string script = dir + "/dxf_blocks_" + tag + ".py";
    const std::string report = dir + "/dxf_blocks_" + tag + ".txt";
    {
        // This unnamed stream closes at the end of its statement, and `py` closes with the
        // enclosing braces, so both files are complete before Python starts.
        std::ofstream(path, std::ios::binary) << file;
        std::ofstream py(script, std::ios::binary);
        // Names starting with an asterisk are the reader's layout blocks and are not counted. The
        // second line of ROAD_0, placed by its INSERT, is the tick of the station at x = 10. The
        // search for the decoded name finds nothing if its backslash byte was treated as a
        // character of its own.
        py << "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "auditor = doc.audit()\n"
              "msp = doc.modelspace()\n"
              "names = [b.name for b in doc.blocks if not b.name.startswith('*')]\n"
              "entities = sum(len(doc.blocks.get(n)) for n in names)\n"
              "ins = msp.query('INSERT')\n"
              "road = [i for i in ins if i.dxf.name == 'ROAD_0'][0]\n"
              "line = [e for e in road.virtual_entities() if e.dxftype() == 'LINE'][1]\n"
              "soft = [n for n in names if n.startswith('\\u30bd\\u30d5\\u30c8_')]\n"
              "with open(sys.argv[2], 'w') as f:\n"
              "    f.write('errors %d\\n' % len(auditor.errors))\n"
              "    f.write('blocks %d entities %d inserts %d\\n' % (len(names), entities, len(ins)))\n"
              "    f.write('soft %d\\n' % len(soft))\n"
              "    f.write('line %.3f %.3f %.3f %.3f\\n' % (line.dxf.start.x, line.dxf.start.y,\n"
              "        line.dxf.end.x, line.dxf.end.y))\n";
    }
    const int rc = std::system(("/usr/bin/python3 " + script + " " + path + " " + report).c_str());
    std::ifstream in(report);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The files are removed before the first check that can leave the test, so a failing run
    // leaves none of them behind.
    std::remove(script.c_str());
    std::remove(path.c_str());
    std::remove(report.c_str());
    // The script fails when the file cannot be read, and this stops the test before an empty
    // report is compared.
    ASSERT_EQ(rc, 0);
    std::string error;
    const std::vector<Block> parsed = ParseSection(section, &error);
    ASSERT_EQ(error, "");
    size_t entities = 0;
    // The number of entities comes from the parser above and is compared with the reader's own
    // count, so an entity that the reader drops or splits would show.
    for (const Block& b : parsed) entities += b.entities.size();
    std::ostringstream expected;
    expected << "errors 0\n"
             << "blocks " << blocks.size() << " entities " << entities << " inserts " << inserts << "\n"
             << "soft 1\n"
             << "line 10.000 2.000 10.000 -2.000\n";
    EXPECT_EQ(got, expected.str());
}

// ------------------------------------------------------------ the real sources

// A drawing of every kind, loaded, and the same drawing saved as 5.0: both
// sources give the same section, and every kind of element gets its block.
class DxfBlocksDrawingTest : public zemfile_test::DrawingTest {
protected:
    std::string Section(DxfDrawingSource& source, std::vector<DxfWrittenBlock>* blocks) {
        // The layer names come from the program's global table, so the drawing has to be built
        // before this is called.
        const std::vector<std::string> names = DxfLayerNames(*CZemInfo::_tbl);
        Sink sink;
        DxfEntityOut dxf{sink.out, *CZemInfo::_tbl, names};
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. When it
        // fails, the source's reason is printed.
        EXPECT_EQ(DxfWriteBlocks(dxf, source, {}, blocks), 1) << source.Reason();
        return sink.All();
    }
};

TEST_F(DxfBlocksDrawingTest, TheLoadedDrawingAndItsSavedFileGiveTheSameBlocks) {
    // The drawing has to exist before it is written out, as both sources must describe the same
    // contents.
    BuildEveryKind();
    const std::string path = PathOf("dxf_blocks.zem");
    ASSERT_EQ(file.WriteFile(path.c_str(), CZemInfo::_tbl), 1);
    std::vector<DxfWrittenBlock> fromLoaded;
    std::vector<DxfWrittenBlock> fromSaved;
    const std::string loaded = Section(*DxfLoadedDrawing(), &fromLoaded);
    const std::string saved = Section(*DxfSavedDrawing(path), &fromSaved);
    EXPECT_EQ(loaded, saved);
    std::string kinds;
    for (const DxfWrittenBlock& b : fromLoaded) {
        const std::string kind = std::to_string(static_cast<int>(b.kind));
        // Adds a kind only when it differs from the last one in the string, so several blocks of
        // one kind in a row give one number. A kind that came back after another would be added
        // again and break the comparison, which makes this a check of the order too.
        if (kinds.empty() || kinds.substr(kinds.rfind(' ') + 1) != kind) kinds += " " + kind;
    }
    EXPECT_EQ(kinds, " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20");
    std::string error;
    // Only the error matters here; the parsed blocks are dropped. Since both texts are equal,
    // checking one of them covers the other.
    ParseSection(loaded, &error);
    EXPECT_EQ(error, "");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace dxfport
