// The label and balloon exchanges both ways with hand values: the head on
// the first leader segment with the leader's attributes, arrow scales in
// scaled groups, leaders too short for a head, the balloon's circle, and
// the text block placed from the native text record.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "sxf_exchange_fixture.h"

namespace sxfexchangetest {
namespace sxf_exchange_leaders_test {
namespace {

// Fills SXF and native label and balloon records by hand, passes them through the port's Exchange
// overloads and compares single fields of the result. An overload with a leading group converts
// the arrow scale by that group's scale, and one without leaves it as it is. Most tests read an
// SXF record into a native one, and several write that same record back to see what survives.
// Reading gives the native record a leader array that the test releases with delete[], while
// writing gives the SXF record lists that SxfFreeLists releases.
constexpr double kPi = 3.1415926535898;

// A label's SXF record on the given leader, its text "AB" of height 3 and
// width 8 anchored bottom-left at (20, 5).
struct SxfLabel {
    // The storage behind s.vertex_x and s.vertex_y. The record only borrows it, so this object
    // must outlive every use of s, and a copy's s would still point into the original's vectors.
    std::vector<double> x, y;
    Label_StructDF s{};

    SxfLabel(std::vector<DPT> leader, int code, double scale) {
        for (const DPT& p : leader) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        // SXF codes, not native values: the port looks them up, and the first test below expects
        // layer 1, colour 0x0000FF00, line kind 3 and width 1 from them.
        s.layer = 6;
        s.color = 17;
        s.type = 21;
        s.line_width = 11;
        s.vertex_number = static_cast<int32_t>(leader.size());
        // Taken only after the last push_back, since a growing vector may move its elements and
        // leave an earlier pointer dangling.
        s.vertex_x = x.data();
        s.vertex_y = y.data();
        s.arr_code = code;
        s.arr_r = scale;
        s.text.flag = 1;
        s.text.font = 2;
        std::strcpy(s.text.str, "AB");
        s.text.text_x = 20;
        s.text.text_y = 5;
        s.text.height = 3;
        s.text.width = 8;
        s.text.b_pnt = 1;
        s.text.direct = 1;
    }
};

// Compares a figure's header with its owner's, except that id and flag must be 0 in the figure
// whatever the owner holds. The unary plus makes a temporary of each field, because the macros
// bind their arguments by reference and a packed field can't be bound that way.
void ExpectSameHeader(const H_FIG& a, const H_FIG& b, bool shapeToo = true) {
    EXPECT_EQ(+a.id, 0);
    EXPECT_EQ(+a.flag, 0);
    EXPECT_EQ(+a.group, +b.group);
    EXPECT_EQ(+a.layer, +b.layer);
    EXPECT_EQ(+a.colour, +b.colour);
    if (shapeToo) {
        EXPECT_EQ(+a.line_kind, +b.line_kind);
    }
    EXPECT_EQ(+a.line_width, +b.line_width);
}

using LeaderExchangeTest = ExchangeTest;

TEST_F(LeaderExchangeTest, ALabelCarriesItsHeadOnTheFirstSegment) {
    SxfLabel in({{0, 0}, {10, 0}, {10, 5}}, 1, 2);
    LABEL r;
    // Every byte starts as rubbish, so a field the exchange forgets to set shows up. It also means
    // the old leader_points is no valid pointer and must be overwritten, not freed.
    std::memset(&r, 0x5A, sizeof r);
    EXPECT_EQ(port_.Exchange(kDoubleGroup, &in.s, &r), 1);
    ASSERT_EQ(+r.leader_count, 3);
    ExpectPoint(r.leader_points[2], 10, 5);
    EXPECT_EQ(+r.arrow.kind1, 1);
    EXPECT_EQ(+r.arrow.kind2, 0);
    EXPECT_EQ(+r.arrow.dir1, 0);
    EXPECT_DOUBLE_EQ(+r.arrow.scale1, 1);  // 2 in a group drawn at 2
    // The tips are the first two vertices. The third, (10, 5), belongs to the leader but has no
    // part in the head.
    ExpectPoint(r.arrow.tip1, 0, 0);
    ExpectPoint(r.arrow.tip2, 10, 0);
    EXPECT_EQ(+r.leader_flag, 1);

    // The leader's attributes through the lookups, on every head figure.
    EXPECT_EQ(+r.header.group, kDoubleGroup);
    EXPECT_EQ(+r.header.layer, 1);
    EXPECT_EQ(+r.header.colour, 0x0000FF00);
    EXPECT_EQ(+r.header.line_kind, 3);
    EXPECT_EQ(+r.header.line_width, 1);
    // Without a line the loop below would check nothing and still pass.
    ASSERT_GT(+r.arrow.line_count, 0);
    for (int i = 0; i < r.arrow.line_count; ++i) ExpectSameHeader(r.arrow.lines[i].header, r.header);

    // The text, placed by the text reader in the same group.
    EXPECT_STREQ(r.text.text, "AB");
    // The box spans 20 to 20 + 8 across and 5 to 5 + 3 upwards. The group's scale of 2 divides the
    // arrow scale only, not the text's position or size.
    ExpectPoint(r.text.c1, 20, 8);
    ExpectPoint(r.text.c3, 28, 5);
    EXPECT_EQ(+r.text.header.group, kDoubleGroup);
    EXPECT_EQ(+r.text.header.layer, 1);
    EXPECT_EQ(+r.text.header.font, 1);
    delete[] r.leader_points;
}

TEST_F(LeaderExchangeTest, HeadFiguresKeepTheirOwnShapes) {
    // A dot head is a point whose line-kind byte is its shape.
    SxfLabel in({{0, 0}, {10, 0}}, 7, 1);
    in.s.type = 0;  // line kind 0, unlike the dot's shape
    LABEL r;
    port_.Exchange(&in.s, &r);
    ASSERT_EQ(+r.arrow.point_count, 1);
    EXPECT_EQ(+r.arrow.points[0].header.line_kind, kPointDot);
    // The shape is left out because the point's line kind is kPointDot while the leader's is 0;
    // the other attributes must still agree.
    ExpectSameHeader(r.arrow.points[0].header, r.header, false);
    delete[] r.leader_points;
}

// Reading divides the scale by the group's and writing multiplies by it. In the quad group 2
// becomes 2 / 4 = 0.5 and returns as 0.5 * 4 = 2, but written back by the plain variant it stays
// 0.5.
TEST_F(LeaderExchangeTest, ArrowScaleFollowsTheGroupBothWays) {
    struct Case {
        int readGroup;  // -1: the plain variants
        double scale1;
        int writeGroup;
        double written;
    };
    const Case cases[] = {
        {kQuadGroup, 0.5, kQuadGroup, 2},
        {kQuadGroup, 0.5, -1, 0.5},
        {-1, 2, -1, 2},
        // A group scale of 0 or not finite is never divided by.
        {kZeroGroup, 2, kZeroGroup, 2},
        {kNanGroup, 2, kNanGroup, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readGroup);
        // Labels and balloons have separate overloads, so each row runs through both and must give
        // the same numbers.
        for (bool balloon : {false, true}) {
            SxfLabel in({{0, 0}, {10, 0}, {10, 5}}, 1, 2);
            double written = 0, read = 0;
            // Read in c.readGroup, written back in c.writeGroup.
            const auto through = [&](auto* s, auto r, auto out) {
                // The arguments r and out are taken by value: they serve as working records and
                // select the overload by their type.
                if (c.readGroup < 0) port_.Exchange(s, &r);
                else port_.Exchange(c.readGroup, s, &r);
                // Kept before the write, so that a fault in reading can be told from one in
                // writing.
                read = r.arrow.scale1;
                if (c.writeGroup < 0) port_.Exchange(&r, &out);
                else port_.Exchange(c.writeGroup, &r, &out);
                written = out.arr_r;
                EXPECT_EQ(out.arr_code, 1);
                SxfFreeLists(out);
                delete[] r.leader_points;
            };
            if (balloon) {
                Balloon_StructDF b{};
                // The balloon borrows the label's vertex lists, so the label has to stay alive
                // until the exchange is done.
                b.vertex_number = in.s.vertex_number;
                b.vertex_x = in.s.vertex_x;
                b.vertex_y = in.s.vertex_y;
                b.arr_code = 1;
                b.arr_r = 2;
                through(&b, BALLOON{}, Balloon_StructDF{});
            } else {
                through(&in.s, LABEL{}, Label_StructDF{});
            }
            EXPECT_DOUBLE_EQ(read, c.scale1) << balloon;
            EXPECT_DOUBLE_EQ(written, c.written) << balloon;
        }
    }
}

// A zero scale is a value in its own right and isn't replaced by a default: both ends of each head
// line fall on the first vertex, (3, 4).
TEST_F(LeaderExchangeTest, AnArrowScaleOfZeroMakesAHeadWithoutExtent) {
    SxfLabel in({{3, 4}, {10, 4}}, 1, 0);
    LABEL r;
    port_.Exchange(&in.s, &r);
    EXPECT_EQ(+r.arrow.scale1, 0);
    for (int i = 0; i < r.arrow.line_count; ++i) {
        ExpectPoint(DPT{r.arrow.lines[i].x1, r.arrow.lines[i].y1}, 3, 4);
        ExpectPoint(DPT{r.arrow.lines[i].x2, r.arrow.lines[i].y2}, 3, 4);
    }
    delete[] r.leader_points;
}

TEST_F(LeaderExchangeTest, ALeaderOfFewerThanTwoVerticesGetsNoHead) {
    for (size_t n : {size_t{0}, size_t{1}}) {
        std::vector<DPT> leader(n, DPT{5, 6});
        SxfLabel in(leader, 1, 2);
        LABEL r;
        port_.Exchange(kDoubleGroup, &in.s, &r);
        ASSERT_EQ(+r.leader_count, static_cast<int32_t>(n));
        // Even an empty leader must get a real array, not a null pointer.
        ASSERT_NE(+r.leader_points, nullptr);
        // The record was not cleared beforehand, so the exchange has to set these counts to 0
        // itself even when it builds no head.
        EXPECT_EQ(+r.arrow.point_count, 0);
        EXPECT_EQ(+r.arrow.line_count, 0);
        EXPECT_EQ(+r.arrow.circle_count, 0);
        if (n == 1) ExpectPoint(r.arrow.tip1, 5, 6);
        // Code and scale are kept for the way back.
        Label_StructDF out{};
        port_.Exchange(kDoubleGroup, &r, &out);
        EXPECT_EQ(out.arr_code, 1);
        // The scale was halved to 1 on reading and is doubled again here, although no head was
        // ever drawn with it.
        EXPECT_DOUBLE_EQ(out.arr_r, 2);
        EXPECT_EQ(out.vertex_number, static_cast<int32_t>(n));
        SxfFreeLists(out);
        delete[] r.leader_points;
    }
    // Lists the library could not back read as none.
    SxfLabel broken({{0, 0}, {1, 1}}, 1, 2);
    // The vertex count still says 2, so the reader must test both list pointers before trusting
    // it.
    broken.s.vertex_y = nullptr;
    LABEL r;
    port_.Exchange(&broken.s, &r);
    EXPECT_EQ(+r.leader_count, 0);
    delete[] r.leader_points;
}

// A native circle is whole when its start and end angles are both 0. Centre and radius pass
// through unchanged, even in the quad group, since only the arrow scale depends on the group.
TEST_F(LeaderExchangeTest, ABalloonsCircleIsWholeWithTheBalloonsHeader) {
    SxfLabel in({{0, 0}, {10, 0}}, 1, 2);
    Balloon_StructDF b{};
    b.layer = in.s.layer;
    b.color = in.s.color;
    b.type = in.s.type;
    b.line_width = in.s.line_width;
    b.vertex_number = in.s.vertex_number;
    b.vertex_x = in.s.vertex_x;
    b.vertex_y = in.s.vertex_y;
    b.center_x = 14;
    b.center_y = 1;
    b.radius = 4;
    b.arr_code = 1;
    b.arr_r = 2;
    b.text = in.s.text;
    BALLOON r;
    std::memset(&r, 0x5A, sizeof r);
    port_.Exchange(kQuadGroup, &b, &r);
    // Comparing bytes covers every header field at once, including any that the checks below don't
    // name.
    EXPECT_EQ(std::memcmp(&r.circle.header, &r.header, sizeof(H_FIG)), 0);
    EXPECT_EQ(+r.circle.header.group, kQuadGroup);
    EXPECT_EQ(+r.circle.header.layer, 1);
    EXPECT_EQ(+r.circle.x, 14);
    EXPECT_EQ(+r.circle.y, 1);
    EXPECT_EQ(+r.circle.radius, 4);
    EXPECT_EQ(+r.circle.start, 0);
    EXPECT_EQ(+r.circle.end, 0);
    EXPECT_STREQ(r.text.text, "AB");

    Balloon_StructDF out{};
    port_.Exchange(&r, &out);
    EXPECT_EQ(out.center_x, 14);
    EXPECT_EQ(out.center_y, 1);
    EXPECT_EQ(out.radius, 4);
    // Written codes are not the ones read: layer code 6 was read as layer 1 and goes out as 101.
    // Line kind 3 likewise becomes 203 and width 1 becomes 301.
    EXPECT_EQ(out.layer, 101);
    EXPECT_EQ(out.type, 203);
    EXPECT_EQ(out.line_width, 301);
    EXPECT_EQ(out.text.flag, 1);
    EXPECT_STREQ(out.text.str, "AB");
    SxfFreeLists(out);
    delete[] r.leader_points;
}

// A native label on the given leader with a text record of its own.
struct NativeLabel {
    // Owns the points that r.leader_points refers to, so unlike a record filled by the reader this
    // one must not have its leader passed to delete[].
    std::vector<DPT> leader;
    LABEL r{};

    explicit NativeLabel(std::vector<DPT> points) : leader(std::move(points)) {
        r.header.layer = 4;
        r.header.line_kind = 2;
        r.header.line_width = 9;
        r.leader_count = static_cast<int32_t>(leader.size());
        r.leader_points = leader.data();
        r.leader_flag = 1;
        r.arrow.kind1 = 6;
        r.arrow.scale1 = 1.5;
        r.text.header.font = 3;
        // The corners run from top-left clockwise and make a box 12 wide and 3 high. Four
        // characters of 2.5 with three gaps of 0.5 would give only 11.5, which shows whether a
        // length comes from the corners or from the character size.
        r.text.c1 = DPT{0, 10};
        r.text.c2 = DPT{12, 10};
        r.text.c3 = DPT{12, 7};
        r.text.c4 = DPT{0, 7};
        r.text.height = 3;
        r.text.width = 2.5;
        r.text.spacing = 0.5;
        r.text.slant = 10;
        std::strcpy(r.text.text, "ABCD");
    }
};

// The length along the text is the c1-c2 edge, 12, and the size across it comes from the record:
// height 3 when horizontal, width 2.5 when vertical. The anchor is c1 in every row, called
// top-left (7) for horizontal text and top-right (9) for vertical. Angles are brought into one
// turn, so -90 degrees gives 270 and 450 gives 90.
TEST_F(LeaderExchangeTest, WritingPlacesTheTextFromTheTextRecord) {
    struct Case {
        const char* name;
        uint8_t flags;
        double angle;
        int direct, anchor;
        double height, width, sxfAngle;
    };
    const Case cases[] = {
        // The height is the character height, not the p1-p4 edge.
        {"horizontal", 0, 0, 1, 7, 3, 12, 0},
        {"vertical", kTextVertical, 0, 2, 9, 12, 2.5, 0},
        // The angle is the record's, normalised, not the corners'.
        {"turned back", 0, -kPi / 2, 1, 7, 3, 12, 270},
        {"turned on", 0, 5 * kPi / 2, 1, 7, 3, 12, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeLabel in({{0, 0}, {0, 0}, {5, 5}, {5, 5}});
        in.r.text.header.flags = c.flags;
        in.r.text.angle = c.angle;
        Label_StructDF out{};
        port_.Exchange(&in.r, &out);
        EXPECT_EQ(out.text.direct, c.direct);
        EXPECT_EQ(out.text.b_pnt, c.anchor);
        EXPECT_NEAR(out.text.height, c.height, 1e-12);
        EXPECT_NEAR(out.text.width, c.width, 1e-12);
        EXPECT_NEAR(out.text.angle, c.sxfAngle, 1e-9);
        EXPECT_EQ(out.text.text_x, 0);
        EXPECT_EQ(out.text.text_y, 10);
        EXPECT_EQ(out.text.spc, 0.5);
        EXPECT_EQ(out.text.slant, 10);
        EXPECT_EQ(out.text.font, 403);
        EXPECT_EQ(out.text.flag, 1);
        EXPECT_STREQ(out.text.str, "ABCD");
        // Repeated leader vertices are all kept, unlike a polyline's.
        ASSERT_EQ(out.vertex_number, 4);
        EXPECT_EQ(out.vertex_x[1], 0);
        EXPECT_EQ(out.vertex_y[3], 5);
        EXPECT_EQ(out.arr_code, 6);
        EXPECT_EQ(out.layer, 104);
        EXPECT_EQ(out.type, 202);
        EXPECT_EQ(out.line_width, 305);  // width 9 takes the code of width 5
        SxfFreeLists(out);
    }
}

// A label has room for a single SXF text, so what exceeds 256 bytes is dropped and counted. With
// 255 single bytes a double-byte character would need bytes 256 and 257, so it goes entirely and
// 255 remain; after 254 it just fits.
TEST_F(LeaderExchangeTest, ALongLabelTextIsCutOnAWholeCharacter) {
    struct Case {
        std::string text;
        size_t kept;
        int cut;
    };
    const std::string wide = "\x82\xa0";
    const Case cases[] = {
        {std::string(256, 'A'), 256, 0},
        {std::string(300, 'A'), 256, 1},
        {std::string(255, 'A') + wide + "B", 255, 1},
        {std::string(254, 'A') + wide + wide, 256, 1},
    };
    for (const Case& c : cases) {
        NativeLabel in({{0, 0}, {1, 0}});
        std::memcpy(in.r.text.text, c.text.data(), c.text.size());
        in.r.text.text[c.text.size()] = '\0';
        // The count accumulates over the rows because they share one port, so only the difference
        // belongs to this row.
        const int before = port_.skipped_.cutNames;
        Label_StructDF out{};
        port_.Exchange(kDoubleGroup, &in.r, &out);
        EXPECT_EQ(std::strlen(out.text.str), c.kept) << c.text.size();
        EXPECT_EQ(std::string(out.text.str), c.text.substr(0, c.kept));
        EXPECT_EQ(port_.skipped_.cutNames - before, c.cut);
        SxfFreeLists(out);
    }
}

}  // namespace
}  // namespace sxf_exchange_leaders_test
}  // namespace sxfexchangetest
