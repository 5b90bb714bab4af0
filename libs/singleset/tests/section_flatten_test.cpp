// The elements that versions 3.56 and 2.0 have no section for, flattened
// into the figures of the single-figure section; checked in the written
// bytes, at the offsets of the old record forms.
#include <memory>

#include "section_fixture.h"

namespace section_test {
namespace {

// Half of pi, as atan2 gives it for a piece running straight up.
constexpr double kQuarterTurn = 1.5707963267948966;

// Where the section begins in a 3.56 file without layer sets and pens.
constexpr size_t kSection356 = 100 + 15 + 510 + 258650 + 104 + 4;

// The figure records of a written 3.56 or 2.0 section, by the offsets of
// the old record forms.
class WrittenSection {
public:
    // In 2.0 the section opens the file and the header follows it, so offsets count from 0; in
    // 3.56 they count from the end of the header.
    WrittenSection(std::vector<uint8_t> bytes, bool v20)
        : bytes_(std::move(bytes)), v20_(v20), base_(v20 ? 0 : kSection356) {}

    // The section begins with one 4-byte count per slot, so the count of slot 5 stands 20 bytes
    // in.
    int32_t Count(int slot) const { return At<int32_t>(bytes_, base_ + 4 * slot); }
    size_t Record(int slot, int i) const {
        size_t at = base_ + (v20_ ? 80 : 24);
        for (int s = 0; s < slot; ++s) {
            size_t n = static_cast<size_t>(Count(s));
            if (v20_) n = (n + 99) / 100 * 100;
            at += n * Size(s);
        }
        return at + static_cast<size_t>(i) * Size(slot);
    }
    std::vector<int32_t> Ids(int slot) const {
        std::vector<int32_t> ids;
        // The id is the first field of a record in both versions, hence no offset.
        for (int i = 0; i < Count(slot); ++i) ids.push_back(At<int32_t>(bytes_, Record(slot, i)));
        return ids;
    }
    double Field(int slot, int i, size_t offset) const {
        return At<double>(bytes_, Record(slot, i) + offset);
    }
    // Offsets of the line fields x1, y1, x2, y2, length and angle; of the
    // centre and of the point's x, y and size.
    size_t LineField(int k) const { return (v20_ ? 18 : 19) + 8 * k; }
    // k = 0 and 1 give the centre, k = 2 the radius that follows it: offset 35 in 3.56 and 34 in
    // 2.0.
    size_t CentreField(int k) const { return (v20_ ? 18 : 19) + 8 * k; }
    // k = 2 is the size, the last 8 bytes of the record: 13 + 16 + 8 = 37 in 3.56 and 12 + 16 + 8
    // = 36 in 2.0, the record sizes given below.
    size_t PointField(int k) const { return (v20_ ? 12 : 13) + 8 * k; }
    // In 2.0 the text field runs to the end of the record, 98 + 101 = 199; in 3.56 it ends at 296,
    // five bytes before the end.
    std::string Text(int i) const {
        return TextAt(bytes_, Record(5, i) + (v20_ ? 98 : 100), v20_ ? 101 : 196);
    }

private:
    // Bytes per record, indexed by slot. Slot 4 needs its size too, although no test reads it: the
    // way to the texts in slot 5 leads across it.
    size_t Size(int slot) const {
        static const size_t k356[6] = {37, 67, 59, 75, 78, 301};
        static const size_t k20[6] = {36, 66, 58, 66, 77, 199};
        return v20_ ? k20[slot] : k356[slot];
    }

    std::vector<uint8_t> bytes_;
    bool v20_;
    size_t base_;
};

// The values are positions in the file's counts and record sizes, not the store's kinds; 4 is left
// out because no test looks at that slot.
enum Slot { kPointSlot = 0, kLineSlot = 1, kCircleSlot = 2, kEllipseSlot = 3, kTextSlot = 5 };

class FlattenTest : public SectionTest {
protected:
    // The version is set before the save, as it decides which form is written. Each call
    // overwrites the same file, but the bytes are held in memory, so an earlier result stays
    // readable.
    WrittenSection Written(const char* tag) {
        UseVersion(tag);
        const std::string path = FilePath("flat.zem");
        EXPECT_EQ(Save(path, CZemInfo::_tbl), 1);
        return WrittenSection(ReadFileBytes(path), std::strcmp(tag, kTag20) == 0);
    }
};

bool IsTwoZero(const char* tag) { return std::strcmp(tag, kTag20) == 0; }

// Four polylines cover the edge cases: three points give two lines, a single point gives none, a
// count of 4 with a null pointer gives none, and two equal points still give one line.
TEST_F(FlattenTest, PolylinesGiveOneLinePerPairOfNeighbours) {
    DPT bent[3] = {{210, 148.5}, {220, 148.5}, {220, 158.5}};
    DPT alone[1] = {{1, 1}};
    DPT still[2] = {{215, 150}, {215, 150}};
    POLY polys[4] = {};
    polys[0] = POLY{Header(42), 3, bent};
    polys[1] = POLY{Header(43), 1, alone};
    polys[2] = POLY{Header(44), 4, nullptr};
    polys[3] = POLY{Header(45), 2, still};
    CPolyList::data = polys;
    CPolyList::No = 4;
    SPLN unknown{};  // a spline of no known type gives nothing
    unknown.type = 2;
    unknown.count = 3;
    unknown.points = bent;
    CSplineList::data = &unknown;
    CSplineList::No = 1;

    // Both versions are written from the same lists, so a first write that changed the elements
    // would show in the second.
    for (const char* tag : {kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        WrittenSection s = Written(tag);
        ASSERT_EQ(s.Ids(kLineSlot), (std::vector<int32_t>{42, 42, 45}));
        // Moved to the sheet's centre with y downwards.
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 1, s.LineField(0)), 10);
        // Field 3 is y2. The second piece ends at (220, 158.5); less the centre (210, 148.5) that
        // is (10, 10), and turning y downwards makes it (10, -10).
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 1, s.LineField(3)), -10);
        // The first piece runs level from x = 210 to 220: length 10, angle 0.
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 0, s.LineField(4)), 10);
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 0, s.LineField(5)), 0);
        // A vertical piece: a quarter turn, its sign by the version's rule.
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 1, s.LineField(5)), IsTwoZero(tag) ? kQuarterTurn : -kQuarterTurn);
        // A piece without length has no direction.
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 2, s.LineField(4)), 0);
        EXPECT_DOUBLE_EQ(s.Field(kLineSlot, 2, s.LineField(5)), 0);
    }
}

TEST_F(FlattenTest, ContoursWalkTheirVertices) {
    // The first three points of the bow lie on a circle; the straight ones have no circle through
    // them.
    const DPT bow[4] = {{210, 148.5}, {220, 158.5}, {230, 148.5}, {240, 148.5}};
    const DPT straight[3] = {{210, 148.5}, {220, 148.5}, {230, 148.5}};
    struct Case {
        const char* what;
        std::vector<uint8_t> kinds;
        const DPT* points;
        int lines;
        int circles;
    };
    // A vertex of kind 1 joins its neighbours into one arc, so 0, 1, 0, 0 gives a circle over the
    // first three points and a line for the last piece. Kind 2 in that place gives nothing for
    // those points and leaves one line. At the end, with no vertex after it, kind 1 falls back to
    // a straight piece (two lines), while kind 2 drops its piece (one line). An arc whose points
    // lie in a row becomes two lines.
    const Case cases[] = {
        {"straight pieces", {0, 0, 0, 0}, bow, 3, 0},
        {"an arc in the middle", {0, 1, 0, 0}, bow, 1, 1},
        {"a spline piece", {0, 2, 0, 0}, bow, 1, 0},
        {"an arc vertex at the end", {0, 0, 1}, bow, 2, 0},
        {"a spline vertex at the end", {0, 0, 2}, bow, 1, 0},
        {"an arc through three points in a row", {0, 1, 0}, straight, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t n = c.kinds.size();
        auto vertices = std::make_unique<CONTOUR_VERTEX[]>(n);  // exactly n: nothing past them
        for (size_t i = 0; i < n; ++i) vertices[i] = CONTOUR_VERTEX{c.kinds[i], c.points[i]};
        CONTOUR contour{};
        contour.head.header = Header(77);
        contour.head.vertex_count = static_cast<int32_t>(n);
        contour.vertices = vertices.get();
        // The list borrows a contour that lives for one turn of the loop, so the file is written
        // within the same turn, and the next turn sets the pointer anew.
        CIsoLineList::data = &contour;
        CIsoLineList::No = 1;

        WrittenSection s = Written(kTag356);
        EXPECT_EQ(s.Count(kLineSlot), c.lines);
        // Fatal, since the checks below read circle 0.
        ASSERT_EQ(s.Count(kCircleSlot), c.circles);
        if (c.circles == 1) {
            // Through (210, 148.5), (220, 158.5) and (230, 148.5): centre
            // (220, 148.5), radius 10.
            EXPECT_NEAR(s.Field(kCircleSlot, 0, s.CentreField(0)), 10, 1e-9);
            // The centre's y of 148.5 is the sheet's own centre, hence 0; its x gives 220 - 210 =
            // 10.
            EXPECT_NEAR(s.Field(kCircleSlot, 0, s.CentreField(1)), 0, 1e-9);
            EXPECT_NEAR(s.Field(kCircleSlot, 0, s.CentreField(2)), 10, 1e-9);
            EXPECT_EQ(s.Ids(kCircleSlot), std::vector<int32_t>{77});
        }
    }
}

TEST_F(FlattenTest, DimensionPointsAndTextItems) {
    MEASURE dim{};
    dim.point_count = 1;
    // Ten to the right of the sheet's centre and five above it, so it is written as (10, -5).
    dim.points[0] = Point(5, 220, 153.5, 4);
    dim.text_count = 1;
    dim.texts[0].header.id = 6;
    // All 20 bytes are letters, so a reader that looks for a closing zero would run on into the
    // next item.
    std::memcpy(dim.texts[0].text, "ABCDEFGHIJKLMNOPQRST", kTextItemBytes);  // no zero byte
    // In memory this id is the letter Z four times; a text read too far would end in "TZZZZ".
    dim.texts[1].header.id = 0x5A5A5A5A;  // what follows the item's text field
    dim.line_count = 200;  // beyond its 11 slots: taken as 11 empty lines
    CMeasureList::data = &dim;
    CMeasureList::No = 1;
    for (const char* tag : {kTag356, kTag20}) {
        SCOPED_TRACE(tag);
        WrittenSection s = Written(tag);
        ASSERT_EQ(s.Count(kPointSlot), 1);
        EXPECT_DOUBLE_EQ(s.Field(kPointSlot, 0, s.PointField(0)), 10);
        EXPECT_DOUBLE_EQ(s.Field(kPointSlot, 0, s.PointField(1)), -5);
        // The size of 4 is written as half of it.
        EXPECT_DOUBLE_EQ(s.Field(kPointSlot, 0, s.PointField(2)), 2);
        // The lines are all zero, as dim was zeroed, and are still written: empty lines count, and
        // the limit is the number of slots, not the 200 given.
        EXPECT_EQ(s.Count(kLineSlot), kMeasureLines);
        ASSERT_EQ(s.Count(kTextSlot), 1);
        EXPECT_EQ(s.Text(0), "ABCDEFGHIJKLMNOPQRST");  // the item's 20 bytes, nothing beyond
    }
}

TEST_F(FlattenTest, HiddenOpeningsGiveNothing) {
    // make_unique zeroes the array, so the counts and figures not set below are empty.
    auto openings = std::make_unique<OPEN[]>(2);
    // A sill of 0 keeps the whole opening out, though its counts say two lines and a circle. Were
    // it written, ids of 0 would stand before 8 and 9 in the results.
    openings[0].param.sill = 0;
    openings[0].line_count = 2;
    openings[0].circle_count = 1;
    openings[1].param.sill = 1;
    openings[1].line_count = 1;
    openings[1].lines[0] = Line(8, 0, 0, 1, 1);
    openings[1].circle_count = 1;
    openings[1].circles[0] = Circle(9, 0, 0, 1);
    COpenwallList::data = openings.get();
    COpenwallList::No = 2;
    WrittenSection s = Written(kTag20);
    EXPECT_EQ(s.Ids(kLineSlot), std::vector<int32_t>{8});
    EXPECT_EQ(s.Ids(kCircleSlot), std::vector<int32_t>{9});
    // The same openings leave no line in the figures of 3.56.
    EXPECT_EQ(Written(kTag356).Count(kLineSlot), 0);  // openings have a section of their own
}

// A CR LF pair ends a line and belongs to neither text, so two pairs give three texts, in reading
// order.
TEST_F(FlattenTest, EveryLineOfAMultiLineTextIsAText) {
    char text[] = "first\r\nsecond\r\nthird";
    MTEXT mtext{};
    mtext.head.header.id = 12;
    mtext.head.c1 = {210, 178.5};
    mtext.head.c2 = {260, 178.5};
    mtext.head.c3 = {260, 148.5};
    mtext.head.c4 = {210, 148.5};
    mtext.head.height = 8;
    // sizeof counts the closing zero as well: 20 characters and the zero make 21.
    mtext.head.text_bytes = sizeof text;
    mtext.text = text;
    CMtextList::data = &mtext;
    CMtextList::No = 1;
    WrittenSection s = Written(kTag356);
    ASSERT_EQ(s.Count(kTextSlot), 3);
    EXPECT_EQ(s.Text(0), "first");
    EXPECT_EQ(s.Text(1), "second");
    EXPECT_EQ(s.Text(2), "third");
}

// ---------------------------------------------------------------- order of sources

// One element of every kind the old writers flatten. The id of each figure
// tells where it came from.
enum Source : int32_t {
    // Each value is both the id of a figure and its index in the arrays of Everything, so a new
    // one must be unused and stay below 60. The sources inside the block begin at 40, which keeps
    // them apart from the same kinds outside it.
    kStore = 1, kGrid, kHatch, kWall = 5, kPillar, kArcObj, kOpening, kSteel, kSign, kStair,
    kBody, kDim, kSpline, kPolyline, kLabelLeader, kLabelArrow, kBalloonLeader, kBalloonCircle,
    kBalloonArrow, kContour, kMtext, kLabelText, kBalloonText,
    kBlock = 40, kBlockLabelLeader, kBlockLabelArrow, kBlockBalloonLeader, kBlockBalloonCircle,
    kBlockBalloonArrow, kBlockDim, kBlockHatch, kBlockSpline, kBlockPolyline, kBlockLabelText,
    kBlockBalloonText,
};

// Many members point at others of the same object, and after Install the lists point into it as
// well. It must therefore stay where it was built and outlive every write that uses the lists.
struct Everything {
    // Two points make one line, so each polyline and each leader that uses them adds its id once.
    DPT pair[2] = {{0, 0}, {1, 1}};
    DPT control[4] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};  // a cubic spline: 20 pieces
    PTDT point[60];
    LINE line[60];
    CIRL circle[60];
    DAEN ellipse[60];
    S_WORD text[60];

    STAIR stair{};
    std::unique_ptr<KUTAI> body = std::make_unique<KUTAI>();
    MEASURE dim{};
    SPLN spline{};
    POLY poly{};
    std::unique_ptr<LABEL> label = std::make_unique<LABEL>();
    std::unique_ptr<BALLOON> balloon = std::make_unique<BALLOON>();
    // The first two vertices give a line. The third, of kind 1, makes an arc of the points (220,
    // 158.5), (230, 148.5) and (240, 158.5), with radius 10. The contour thus adds its id once to
    // the lines and once to the circles.
    CONTOUR_VERTEX vertices[4] = {{0, {210, 148.5}}, {0, {220, 158.5}}, {1, {230, 148.5}},
                                  {0, {240, 158.5}}};
    CONTOUR contour{};
    char lines[5] = "line";
    MTEXT mtext{};
    HATCH hatch{};
    std::unique_ptr<WALL> wall = std::make_unique<WALL>();
    std::unique_ptr<PILLAR> pillar = std::make_unique<PILLAR>();
    std::unique_ptr<ARCOBJ> arcobj = std::make_unique<ARCOBJ>();
    std::unique_ptr<OPEN> opening = std::make_unique<OPEN>();
    std::unique_ptr<STEEL> steel = std::make_unique<STEEL>();
    std::unique_ptr<SIGN> sign = std::make_unique<SIGN>();

    // Inside the block.
    OBJECT block{};
    SPLN blockSpline{};
    POLY blockPoly{};
    std::unique_ptr<LABEL> blockLabel = std::make_unique<LABEL>();
    std::unique_ptr<BALLOON> blockBalloon = std::make_unique<BALLOON>();
    MEASURE blockDim{};
    HATCH blockHatch{};

    Everything() {
        // Figure n carries id n, so line[kWall] is a line that names the wall as its source.
        for (int32_t id = 0; id < 60; ++id) {
            point[id] = Point(id, 1, 1);
            line[id] = Line(id, 0, 0, 1, 1);
            circle[id] = Circle(id, 0, 0, 1);
            ellipse[id] = Ellipse(id, 0, 0);
            text[id] = Word(id, "t");
        }
        // The stair points into the arrays above, while the body and most elements below hold
        // copies of their figures.
        stair = STAIR{STAIR_HEAD{}, 1, 1, &line[kStair], &circle[kStair]};
        body->line_count = 1;
        body->lines[0] = line[kBody];
        body->circle_count = 1;
        body->circles[0] = circle[kBody];
        Dimension(&dim, kDim);
        Spline(&spline, kSpline);
        poly = POLY{Header(kPolyline), 2, pair};
        Label(label.get(), kLabelLeader, kLabelArrow, kLabelText);
        Balloon(balloon.get(), kBalloonLeader, kBalloonCircle, kBalloonArrow, kBalloonText);
        contour.head.header = Header(kContour);
        contour.head.vertex_count = 4;
        contour.vertices = vertices;
        // One line of text, so this element gives exactly one text with its id.
        mtext.head.header.id = kMtext;
        mtext.head.text_bytes = sizeof lines;
        mtext.text = lines;
        Hatch(&hatch, kHatch);
        wall->line_count = wall->circle_count = 1;
        wall->lines[0] = line[kWall];
        wall->circles[0] = circle[kWall];
        pillar->line_count = pillar->circle_count = 1;
        pillar->lines[0] = line[kPillar];
        pillar->circles[0] = circle[kPillar];
        arcobj->counts = ARC_NO{1, 1};
        arcobj->lines[0] = line[kArcObj];
        arcobj->circles[0] = circle[kArcObj];
        // An opening with a sill of 0 would give no figures and be missing from the expected
        // order.
        opening->param.sill = 1;
        opening->line_count = opening->circle_count = 1;
        opening->lines[0] = line[kOpening];
        opening->circles[0] = circle[kOpening];
        steel->counts = STL_NO{1, 1};
        steel->lines[0] = line[kSteel];
        steel->circles[0] = circle[kSteel];
        sign->counts = SGN_NO{1, 1, 1};
        sign->lines[0] = line[kSign];
        sign->circles[0] = circle[kSign];
        // Of a text item only the id is set; its text stays empty and the item is still written.
        sign->texts[0].header.id = kSign;

        // The grid record belongs to the street list, not to this object, so the list's storage
        // must exist before the constructor runs. It counts as present only once Install sets the
        // list's number to 1.
        STREET& grid = CStreetList::data[0];
        grid.point_count = grid.line_count = grid.circle_count = grid.text_count = 1;
        grid.points[0] = point[kGrid];
        grid.lines[0] = line[kGrid];
        grid.circles[0] = circle[kGrid];
        grid.texts[0].header.id = kGrid;

        // Eleven ones for the eleven arrays filled below, from points to hatchings; a count
        // without its pointer would send the writer to null.
        block.counts = OBJ_COUNT{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        block.points = &point[kBlock];
        block.lines = &line[kBlock];
        block.circles = &circle[kBlock];
        block.ellipses = &ellipse[kBlock];
        block.texts = &text[kBlock];
        Spline(&blockSpline, kBlockSpline);
        block.splines = &blockSpline;
        blockPoly = POLY{Header(kBlockPolyline), 2, pair};
        block.polylines = &blockPoly;
        Label(blockLabel.get(), kBlockLabelLeader, kBlockLabelArrow, kBlockLabelText);
        block.labels = blockLabel.get();
        Balloon(blockBalloon.get(), kBlockBalloonLeader, kBlockBalloonCircle, kBlockBalloonArrow,
                kBlockBalloonText);
        block.balloons = blockBalloon.get();
        Dimension(&blockDim, kBlockDim);
        block.measures = &blockDim;
        Hatch(&blockHatch, kBlockHatch);
        block.hatchings = &blockHatch;
    }

    // Sets one figure of each kind under a single id, for the dimension outside the block and the
    // one inside it. Lines and circles share the id, as the slots are compared separately.
    void Dimension(MEASURE* m, int32_t id) {
        m->point_count = m->line_count = m->circle_count = m->text_count = 1;
        m->points[0] = point[id];
        m->lines[0] = line[id];
        m->circles[0] = circle[id];
        m->texts[0].header.id = id;
    }
    // Type 1 with four control points gives 20 lines, all with the spline's id.
    void Spline(SPLN* s, int32_t id) {
        s->header = Header(id);
        s->type = 1;
        s->count = 4;
        s->points = control;
    }
    void Hatch(HATCH* h, int32_t id) {
        h->point_count = h->line_count = h->circle_count = h->ellipse_count = 1;
        // A hatching borrows its figures by pointer, so they must stay in the arrays for as long
        // as it is used.
        h->points = &point[id];
        h->lines = &line[id];
        h->circles = &circle[id];
        h->ellipses = &ellipse[id];  // pattern ellipses are never written
    }
    template <typename Leader>
    void Arrow(Leader* l, int32_t leader, int32_t arrow, int32_t words) {
        // Leader, arrow and text get ids of their own, so the test sees where each part lands.
        // Labels and balloons are different types with the same fields here, hence the template.
        l->header = Header(leader);
        l->leader_count = 2;
        l->leader_points = pair;
        l->arrow.point_count = l->arrow.line_count = l->arrow.circle_count = 1;
        l->arrow.points[0] = point[arrow];
        l->arrow.lines[0] = line[arrow];
        l->arrow.circles[0] = circle[arrow];
        l->text = text[words];
    }
    void Label(LABEL* l, int32_t leader, int32_t arrow, int32_t words) { Arrow(l, leader, arrow, words); }
    void Balloon(BALLOON* b, int32_t leader, int32_t own, int32_t arrow, int32_t words) {
        Arrow(b, leader, arrow, words);
        // A balloon has a circle of its own beside the arrow's, and a separate id tells which of
        // the two is written first.
        b->circle = circle[own];
    }

    // Needs the fixture's SetUp behind it, which allocates the store and empties the lists; the
    // store's one record per kind goes in through Fill like any other.
    void Install(SectionStore& store) {
        Fill(store, std::vector<PTDT>{point[kStore]});
        Fill(store, std::vector<LINE>{line[kStore]});
        Fill(store, std::vector<CIRL>{circle[kStore]});
        Fill(store, std::vector<DAEN>{ellipse[kStore]});
        Fill(store, std::vector<S_WORD>{text[kStore]});
        CStreetList::No = 1;
        CStairList::data = &stair;
        CKutaiList::data = body.get();
        CMeasureList::data = &dim;
        CSplineList::data = &spline;
        CPolyList::data = &poly;
        CLabelList::data = label.get();
        CBalloonList::data = balloon.get();
        CIsoLineList::data = &contour;
        CMtextList::data = &mtext;
        CHatchingList::data = &hatch;
        CWallList::data = wall.get();
        CPillarList::data = pillar.get();
        CArcObjList::data = arcobj.get();
        COpenwallList::data = opening.get();
        CSteelList::data = steel.get();
        CSignList::data = sign.get();
        CObjectList::data = &block;
        // The counts go to 1 after the data pointers are set. The street list isn't among them,
        // because its number is set above and its data pointer is left as it was.
        for (int32_t* no : {&CStairList::No, &CKutaiList::No, &CMeasureList::No, &CSplineList::No,
                            &CPolyList::No, &CLabelList::No, &CBalloonList::No, &CIsoLineList::No,
                            &CMtextList::No, &CHatchingList::No, &CWallList::No, &CPillarList::No,
                            &CArcObjList::No, &COpenwallList::No, &CSteelList::No, &CSignList::No,
                            &CObjectList::No})
            *no = 1;
    }
};

// Joins the parts in order, so that runs from Times can stand between single ids.
std::vector<int32_t> Ids(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> ids;
    for (const auto& part : parts) ids.insert(ids.end(), part.begin(), part.end());
    return ids;
}
// The same id n times over: Times(kSpline, 20) stands for the pieces of one spline.
std::vector<int32_t> Times(int32_t id, int n) { return std::vector<int32_t>(n, id); }

TEST_F(FlattenTest, EachKindTakesItsSourcesInTheVersionsOrder) {
    // Declared in the test body, so it lives through both writes below.
    Everything everything;
    everything.Install(store);
    const int pieces = 20;  // of each cubic spline

    WrittenSection v356 = Written(kTag356);
    // Whole lists are compared, so a missing source, an extra one and a wrong order all fail. In
    // 3.56 no id of the grid, the hatching, the wall or the block may appear in any slot.
    EXPECT_EQ(v356.Ids(kPointSlot), Ids({{kStore, kDim, kLabelArrow, kBalloonArrow}}));
    EXPECT_EQ(v356.Ids(kLineSlot),
              Ids({{kStore, kStair, kBody, kDim}, Times(kSpline, pieces),
                   {kPolyline, kLabelLeader, kLabelArrow, kBalloonLeader, kBalloonArrow, kContour}}));
    EXPECT_EQ(v356.Ids(kCircleSlot), Ids({{kStore, kStair, kBody, kDim, kLabelArrow, kBalloonCircle,
                                           kBalloonArrow, kContour}}));
    // The hatching's ellipse must not turn up here, nor in 2.0 below.
    EXPECT_EQ(v356.Ids(kEllipseSlot), Ids({{kStore}}));
    // The multi-line text comes before the dimension's text, although in the lines the dimension
    // stands ahead of the contour and the leaders.
    EXPECT_EQ(v356.Ids(kTextSlot), Ids({{kStore, kMtext, kDim, kLabelText, kBalloonText}}));

    WrittenSection v20 = Written(kTag20);
    EXPECT_EQ(v20.Ids(kPointSlot),
              Ids({{kStore, kGrid, kHatch, kBlock, kBlockLabelArrow, kBlockBalloonArrow, kBlockDim,
                    kBlockHatch, kDim, kLabelArrow, kBalloonArrow}}));
    // The hatching outside the block follows the block here, whereas among points and circles it
    // precedes it. Within the block, spline and polyline come before the dimension; outside it
    // they come after.
    EXPECT_EQ(v20.Ids(kLineSlot),
              Ids({{kStore, kGrid, kBlock}, Times(kBlockSpline, pieces),
                   {kBlockPolyline, kBlockLabelLeader, kBlockLabelArrow, kBlockBalloonLeader,
                    kBlockBalloonArrow, kBlockDim, kBlockHatch, kHatch, kWall, kPillar, kArcObj,
                    kOpening, kSteel, kSign, kStair, kBody, kDim},
                   Times(kSpline, pieces),
                   {kPolyline, kLabelLeader, kLabelArrow, kBalloonLeader, kBalloonArrow, kContour}}));
    // A balloon's own circle comes before that of its arrow, inside the block and outside it.
    EXPECT_EQ(v20.Ids(kCircleSlot),
              Ids({{kStore, kGrid, kHatch, kBlock, kBlockLabelArrow, kBlockBalloonCircle,
                    kBlockBalloonArrow, kBlockDim, kBlockHatch, kWall, kPillar, kArcObj, kOpening,
                    kSteel, kSign, kStair, kBody, kDim, kLabelArrow, kBalloonCircle, kBalloonArrow,
                    kContour}}));
    // The block's own ellipse is added in 2.0; those of the two hatchings are left out.
    EXPECT_EQ(v20.Ids(kEllipseSlot), Ids({{kStore, kBlock}}));
    // The sign's text appears only in this version, between the block's texts and the multi-line
    // text.
    EXPECT_EQ(v20.Ids(kTextSlot), Ids({{kStore, kGrid, kBlock, kBlockLabelText, kBlockBalloonText,
                                        kBlockDim, kSign, kMtext, kDim, kLabelText, kBalloonText}}));
}

}  // namespace
}  // namespace section_test
