// The object section in the 5.0, 4.0 and 3.5x layouts: byte images, what
// is filed and what is left out, placed objects rebuilt on reading, the
// section walk agreeing with the writers, and damaged sections refused.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "block_fixture.h"
#include "sectionchain/chain_file.h"
#include "sectionchain/chain_checks.h"
#include "sectionchain/section_file.h"
#include "zeminfo/native_header.h"

namespace blocks_test {
namespace {

using listcommon::testing::ScopedVersion;
using sectionchain::ReadOutcome;

// A section image built record by record.
struct Image {
    // Appends the raw object bytes of the value, so the argument's type decides how many bytes are
    // filed: a double literal adds 8 and an int literal 4. A record given here must have no
    // padding, or the later offsets would shift. Returning the image lets records be chained in
    // file order.
    template <typename T>
    Image& Add(const T& value) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
        return *this;
    }
    // The parameter type converts first, so four bytes are added whatever integer type the caller
    // passes.
    Image& Int32(int32_t v) { return Add(v); }
    std::vector<uint8_t> bytes;
};

// Write and Read work on the same list and on the static arrays and counts of CObjectList. A Read
// therefore replaces what a test built before it, and anything to be compared afterwards has to be
// copied out first.
class BlockSectionTest : public BlockTest {
protected:
    // The version tag is set for this one call, because the writer takes its layout from the
    // current version and not from an argument. The writer's return value goes to result if the
    // caller asks for it.
    std::vector<uint8_t> Write(const char* tag, int* result = nullptr) {
        ScopedVersion version(tag);
        return sectionchain::WrittenBytes(std::string("write-") + tag, [&](CFile* f) { return list.WriteZemformat(f); },
                                          result);
    }
    ReadOutcome Read(const char* tag, const std::vector<uint8_t>& bytes) {
        ScopedVersion version(tag);
        return sectionchain::ReadFromBytes(std::string("read-") + tag, bytes,
                                           [&](CFile* f) { return list.ReadZemformat(f); });
    }
    // Saves the store and reads it back.
    void RoundTrip(const char* tag) {
        // An ASSERT that fails in here leaves this helper alone and the calling test runs on, so
        // callers check the master and link counts again before they index the store.
        const std::vector<uint8_t> bytes = Write(tag);
        const ReadOutcome read = Read(tag, bytes);
        ASSERT_EQ(read.result, 1);
        // The reader has to stop exactly behind the last record; a position short of it or past it
        // would put a following section out of step.
        ASSERT_EQ(read.position, bytes.size());
    }
};

#pragma pack(push, 1)
// The fixed part of a 5.0 spline, packed so that it can be added as it stands: a 15-byte figure
// header, two single bytes, then the count at byte 17, 21 bytes in all. The points follow it in
// the image as separate DPT records.
struct SplineHead {
    H_FIG header;
    uint8_t type;
    uint8_t reserved;
    int32_t count;
};
#pragma pack(pop)

// One master (a point and a spline of two points) and one link with a level
// of one nested head naming the same master.
struct SmallSection {
    SmallSection() {
        master = Head("P", 1, 2);
        // The link and the nested head below carry this reg_no, which is how they name the master.
        // The link's obj_no of 78 differs on purpose and does not keep it from being found.
        master.reg_no = master.obj_no = master.nest_no = 77;
        point = Point(3, 4, 2);
        point.header.id = 5;
        spline = {point.header, 1, 0, 2};
        // The master's base point is (1, 2), so this link moves its figures by (100, 0), and the
        // point at (3, 4) lands on x 103. The nested head at (1, 52) moves them by (0, 50)
        // instead, which gives y 54.
        link = Head("P", 101, 2);
        link.reg_no = 77;
        link.obj_no = 78;
        nested = Head("P", 1, 52);
        nested.reg_no = 77;
        OBJ_COUNT counts{};
        counts.point_count = 1;
        counts.spline_count = 1;
        // The master part in file order: master count, head (114 bytes), count block (44), point
        // (47), spline head (21) and the spline's two points (32).
        image.Int32(1).Add(master).Add(counts).Add(point).Add(spline).Add(DPT{0, 0}).Add(DPT{1, 1});
        // The link part: the link count, then for the link its level count, its own head, and for
        // its level a head count and the heads. The level count stands before the link's head.
        image.Int32(1).Int32(1).Add(link).Int32(1).Add(nested);
    }
    OBJ_PARAM master;
    PTDT point;
    SplineHead spline;
    OBJ_PARAM link;
    OBJ_PARAM nested;
    Image image;
};

TEST_F(BlockSectionTest, AFiftySectionIsReadIntoMastersLinksAndRebuiltPlacedObjectsAndWrittenBackByteForByte) {
    const SmallSection s;
    const ReadOutcome read = Read(kTag50, s.image.bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, s.image.bytes.size());
    ASSERT_EQ(CObjectList::no_mstr, 1);
    ASSERT_EQ(CObjectList::No, 1);
    // The unary plus hands the macro a copy of the value. EXPECT_EQ takes its arguments by
    // reference, and a field of a packed record may lie at an address not aligned for such a
    // reference.
    EXPECT_EQ(+Master(0).splines[0].count, 2);
    EXPECT_EQ(+Master(0).points[0].header.id, 5) << "masters keep their ids";
    const OBJECT& p = Placed(0);
    EXPECT_TRUE(SameHead(p.head, CObjectList::insert[0].head));
    ASSERT_EQ(+p.counts.point_count, 2) << "the link's master and the nested one";
    EXPECT_EQ(+p.points[0].x, 103.0);
    EXPECT_EQ(+p.points[1].y, 54.0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(+p.points[k].header.id, k) << "rebuilt figures are numbered by their index";
        EXPECT_EQ(+p.points[k].header.flag, CObjectList::kKindCode);
    }
    // The nested copy of the spline: its second point (1, 1) moved by (0, 50).
    EXPECT_EQ(+p.splines[1].points[1].y, 51.0);
    // Placed objects are not in the section, so the ids they were given on reading cannot show up
    // in the bytes. The master still files its id of 5.
    EXPECT_EQ(Write(kTag50), s.image.bytes);
}

// A 4.0 section: a point and a polyline of two points with 4.0 headers and
// the master in place, one link moved to the sheet centre (420 x 297 mm,
// group 0 of scale 1 through its master's first figure).
TEST_F(BlockSectionTest, AFortySectionIsReadAndWrittenBackByteForByte) {
    OBJ_PARAM master = Head("Q", 1, 2);
    master.reg_no = master.obj_no = master.nest_no = 40;
    OBJ_COUNT counts{};
    counts.point_count = 1;
    counts.polyline_count = 1;
#pragma pack(push, 1)
    // Packed like the file records: a 14-byte 4.0 header followed directly by the doubles. With
    // normal alignment the compiler would put padding between them and the image would be wrong.
    struct {
        H_FIG40 header;
        double x, y, size, angle;
    } point{{9, 0, 0, 3, 0x00FF00, 1, 2}, 3, 4, 2, 0.5};
    struct {
        H_FIG40 header;
        int32_t count;
    } poly{{10, 0, 0, 3, 0x00FF00, 1, 2}, 2};
#pragma pack(pop)
    OBJ_PARAM link = Head("Q", 211, 150.5);
    link.reg_no = 40;
    link.obj_no = 41;
    // The file holds the link relative to the sheet centre (210, 148.5): 211 - 210 = 1 and 150.5 -
    // 148.5 = 2. The store is expected to hold the unmoved link.
    OBJ_PARAM filedLink = link;
    filedLink.point = {1, 2};
    Image image;
    image.Int32(1).Add(master).Add(counts).Add(point).Add(poly).Add(DPT{0, 0}).Add(DPT{5, 5});
    image.Int32(1).Int32(0).Add(filedLink);
    static_assert(sizeof point == 46 && sizeof poly == 18, "4.0 point and polyline head");

    const ReadOutcome read = Read(kTag40, image.bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.position, image.bytes.size());
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_TRUE(SameHead(CObjectList::insert[0].head, link));
    const PTDT& p = Master(0).points[0];
    EXPECT_EQ(+p.header.layer, 3);
    EXPECT_EQ(+p.header.colour, 0x00FF00);
    EXPECT_EQ(+p.angle, 0.5);
    EXPECT_EQ(+Placed(0).points[0].x, 213.0) << "placed 210 and 148.5 from where it was drawn";
    // The link lies (210, 148.5) from the master's base point (1, 2), so the polyline's second
    // point (5, 5) gets y 5 + 148.5 = 153.5.
    EXPECT_EQ(+Placed(0).polylines[0].points[1].y, 153.5);
    EXPECT_EQ(Write(kTag40), image.bytes);
}

// A 3.56 section written from the store: the 164-byte heads, y downwards,
// half the symbol size, the link moved to the sheet centre.
TEST_F(BlockSectionTest, AThirtyFiveSixSectionIsWrittenAsTheLayoutSays) {
    Block b;
    b.head = Head("R", 1, 2);
    b.points = {Point(3, 4, 2)};
    const OBJ_PARAM link = Make(b);
    CZemInfo zem;
    H_FIG35 header{};
    zem.GetOldFigHeader(&Master(0).points[0].header, &header);
    // Builds the 3.56 head field by field, since its widths differ from those of OBJ_PARAM: 100
    // name bytes, three 4-byte numbers, four 2-byte fields, a 4-byte colour and five doubles make
    // 164. The caller passes x and y already moved and mirrored.
    auto head35 = [](Image* image, const OBJ_PARAM& h, double x, double y) {
        // Zeroed first so that the bytes behind the name are defined; the whole section is
        // compared byte by byte.
        char name[100] = {};
        std::memcpy(name, h.name, std::strlen(h.name));
        image->Add(name).Int32(h.reg_no).Int32(h.obj_no).Int32(h.nest_no);
        // The braces make plain copies of exactly two bytes and would not compile if a field
        // became wider, which keeps the expected layout from changing unnoticed.
        image->Add(int16_t{h.group}).Add(int16_t{h.layer}).Add(int16_t{h.line_kind}).Add(int16_t{h.line_width});
        image->Int32(h.colour).Add(x).Add(y).Add(double{h.angle}).Add(double{h.x_scale}).Add(double{h.y_scale});
    };
    Image image;
    image.Int32(1);
    // The master's base point is only mirrored, (1, 2) to (1, -2), and not moved to the sheet
    // centre as the link is.
    head35(&image, b.head, 1, -2);
    // The count block of this layout has six entries, here one point and five zeros.
    image.Int32(1).Int32(0).Int32(0).Int32(0).Int32(0).Int32(0);
    // The point (3, 4) with size 2 is filed as 3, -4 and 1. No angle follows, unlike in the 4.0
    // and 5.0 records.
    image.Add(header).Add(3.0).Add(-4.0).Add(1.0);
    image.Int32(1).Int32(0);
    // The link stays on its master's base point (1, 2). Moving comes before mirroring: x is 1 -
    // 210 = -209, and y is -(2 - 148.5) = 146.5.
    head35(&image, link, 1 - 210, 148.5 - 2);
    EXPECT_EQ(Write(kTag356), image.bytes);
}

TEST_F(BlockSectionTest, AnEmptyStoreIsTwoZeroCounts) {
    EXPECT_EQ(Write(kTag50), Image().Int32(0).Int32(0).bytes);
    // The store is filled first, so the zero counts after the read show that reading an empty
    // section clears it.
    Block b = Square("S", 0, 0);
    Make(b);
    const ReadOutcome read = Read(kTag50, Image().Int32(0).Int32(0).bytes);
    EXPECT_EQ(read.result, 1);
    EXPECT_EQ(CObjectList::no_mstr, 0);
    EXPECT_EQ(CObjectList::No, 0);
    // Masters without links leave no placed object.
    Block m = Square("M", 0, 0);
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    // The link is needed although it is cut off again below: a master that nothing names would not
    // be filed at all.
    Link l(o.head);
    ASSERT_EQ(list.AddObject(&l.link), 1);
    std::vector<uint8_t> noLinks = Write(kTag50);
    // Keeps the master count (4), the head and count block (114 + 44 = 158) and the square's four
    // lines of 63 bytes. The four zero bytes added next are a link count of 0.
    noLinks.resize(4 + 158 + 4 * 63);  // the master, then no links
    noLinks.insert(noLinks.end(), {0, 0, 0, 0});
    ASSERT_EQ(Read(kTag50, noLinks).result, 1);
    EXPECT_EQ(CObjectList::no_mstr, 1);
    EXPECT_EQ(CObjectList::No, 0);
}

TEST_F(BlockSectionTest, OnlyMastersThatAreNamedAndLinksWhoseMasterExistsAreFiled) {
    Block unused = Square("UNUSED", 0, 0);
    OBJECT u = unused.Object();
    ASSERT_EQ(list.AddMaster(&u), 1);
    Block inner = Square("INNER", 0, 0);
    OBJECT i = inner.Object();
    ASSERT_EQ(list.AddMaster(&i), 1);
    Block outer = Square("OUTER", 50, 0);
    OBJECT o = outer.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    Link placed(o.head);
    // INNER is named here and nowhere else, so it is filed only if the search for used masters
    // also looks into the levels of a link.
    placed.AddLevel({i.head});
    ASSERT_EQ(list.AddObject(&placed.link), 1);
    OBJ_PARAM orphanHead = o.head;
    // No master has this number, so the link finds none although its name is still OUTER.
    orphanHead.reg_no = 31337;
    Link orphan(orphanHead);
    ASSERT_EQ(list.AddObject(&orphan.link), 1);
    EXPECT_EQ(list.EnabledMaster(0), 0);
    EXPECT_EQ(list.EnabledMaster(1), 1) << "named by a nested head only";
    EXPECT_EQ(list.EnabledInsert(1), 0);
    EXPECT_EQ(+Placed(1).counts.line_count, 0) << "a link without its master keeps an empty placed object";

    RoundTrip(kTag50);
    // UNUSED is gone from the file, so INNER and OUTER move up from index 1 and 2 to 0 and 1.
    ASSERT_EQ(CObjectList::no_mstr, 2);
    EXPECT_STREQ(Master(0).head.name, "INNER");
    EXPECT_STREQ(Master(1).head.name, "OUTER");
    ASSERT_EQ(CObjectList::No, 1);
    // Four lines of OUTER's square and four of INNER's from the nested head.
    EXPECT_EQ(+Placed(0).counts.line_count, 8);
}

// Every kind survives a 5.0 save whole, and a 4.0 save as far as its
// layout holds it.
TEST_F(BlockSectionTest, EveryKindOfElementIsFiledInTheFiftyAndFortyLayouts) {
    for (const char* tag : {kTag50, kTag40}) {
        SCOPED_TRACE(tag);
        // Without this the second pass would add its block behind the one read back in the first,
        // and the checks on Master(0) would look at the old block.
        list.FreeMemory();
        Block b;
        b.head = Head("ALL", 0, 0);
        b.points = {Point(1, 2, 3)};
        b.ellipses = {Ellipse(5, 5, 4, 2, 0.5, 1.5, 0.25)};
        b.texts = {Word(0, 0, 3, 1, "TEXT")};
        b.AddSpline({{0, 0}, {1, 2}, {3, 0}}, 1);
        // A polyline without points must come back with a count of 0 and a null pointer.
        b.AddPolyline({});
        LABEL& label = b.AddLabel({{0, 0}, {4, 4}, {8, 4}}, Word(8, 4, 2, 1, "L"));
        label.arrow.kind1 = 6;
        label.arrow.point_count = 3;
        label.arrow.line_count = 2;
        label.arrow.circle_count = 1;
        for (int k = 0; k < 3; ++k) label.arrow.points[k] = Point(k, 0);
        // Filled in the second slot while the first stays zero, so a reader that keeps the first
        // slot alone is noticed. The measure below does the same with its lines.
        label.arrow.lines[1] = Line(0, 0, 2, 2);
        label.arrow.circles[0] = Circle(1, 1, 0.5);
        b.AddBalloon({{0, 0}}, Circle(9, 9, 2), Word(8, 8, 2, 1, "B"));
        MEASURE m{};
        m.kind = 501;
        m.ext_len_flag = 1;
        m.ext_len1 = 3;
        m.line_count = 2;
        m.lines[1] = Line(0, 0, 10, 0);
        m.text_count = 1;
        m.texts[0].c1 = {5, 1};
        std::strcpy(m.texts[0].text, "10");
        b.measures.push_back(m);
        // The arguments are outline lines, outline circles, inner points and inner lines.
        b.AddHatching({Line(0, 0, 1, 0)}, {Circle(0, 0, 1, 0, 1)}, {Point(0.5, 0.5)}, {Line(0, 0.2, 1, 0.2)});
        const OBJ_PARAM link = Make(b);
        // The head and counts of this copy serve for comparison after the read; the figures are
        // checked against the values they were built with.
        const OBJECT before = Master(0);
        RoundTrip(tag);
        ASSERT_EQ(CObjectList::no_mstr, 1);
        const OBJECT& after = Master(0);
        EXPECT_EQ(std::memcmp(&after.counts, &before.counts, sizeof after.counts), 0);
        EXPECT_TRUE(SameHead(after.head, before.head));
        EXPECT_TRUE(SameHead(CObjectList::insert[0].head, link));
        EXPECT_EQ(+after.points[0].size, 3.0);
        EXPECT_EQ(+after.ellipses[0].tilt, 0.25);
        EXPECT_STREQ(after.texts[0].text, "TEXT");
        EXPECT_EQ(+after.splines[0].type, 1);
        EXPECT_EQ(+after.splines[0].points[1].y, 2.0);
        EXPECT_EQ(+after.polylines[0].count, 0);
        EXPECT_EQ(+after.polylines[0].points, nullptr);
        const LABEL& l = after.labels[0];
        EXPECT_EQ(+l.leader_points[2].x, 8.0);
        EXPECT_STREQ(l.text.text, "L");
        EXPECT_EQ(+l.arrow.kind1, 6);
        EXPECT_EQ(+l.arrow.points[2].x, 2.0);
        EXPECT_EQ(+l.arrow.lines[1].x2, 2.0);
        EXPECT_EQ(+l.arrow.circles[0].radius, 0.5);
        EXPECT_EQ(+after.balloons[0].circle.x, 9.0);
        EXPECT_STREQ(after.balloons[0].text.text, "B");
        const MEASURE& d = after.measures[0];
        EXPECT_EQ(+d.kind, 501);
        EXPECT_EQ(+d.lines[1].x2, 10.0);
        EXPECT_STREQ(d.texts[0].text, "10");
        const bool is40 = std::strcmp(tag, kTag40) == 0;
        EXPECT_EQ(+d.ext_len_flag, is40 ? 0 : 1) << "4.0 has no extension lengths";
        EXPECT_EQ(+d.ext_len1, is40 ? 0.0 : 3.0);
        const HATCH& h = after.hatchings[0];
        EXPECT_EQ(+h.boundary_circles[0].end, 1.0);
        EXPECT_EQ(+h.lines[0].y1, 0.2);
        EXPECT_EQ(+Placed(0).counts.hatch_count, 1) << "the placed object is rebuilt";
    }
}

TEST_F(BlockSectionTest, FortyLinkPointsAreFiledFromTheSheetCentreWithoutChangingTheStore) {
    // Group 1 gets the scales 2 and 4, group 2 gets 10 and 10. They divide the shift to the sheet
    // centre, so different x and y scales show a mix-up of the two.
    listcommon::testing::SetGroupScales(1, 2, 4);
    listcommon::testing::SetGroupScales(2, 10, 10);
    Block m = Square("M", 0, 0);
    m.lines[0].header.group = 2;  // the group of the first figure
    OBJECT o = m.Object();
    ASSERT_EQ(list.AddMaster(&o), 1);
    Link own(o.head);
    own.link.head.group = 1;
    own.link.head.point = {200, 100};
    OBJ_PARAM nested = o.head;
    nested.group = 7;  // no such group: the master's first figure's group 2
    nested.obj_no = o.head.obj_no;
    nested.point = {30, 40};
    own.AddLevel({nested});
    ASSERT_EQ(list.AddObject(&own.link), 1);
    // The nested head now carries the objNo of the master (as a made block's does).
    CObjectList::master[0].head.obj_no = CObjectList::insert[0].levels[0].heads[0].obj_no;
    const OBJ_PARAM stored = CObjectList::insert[0].head;

    const std::vector<uint8_t> bytes = Write(kTag40);
    EXPECT_TRUE(SameHead(CObjectList::insert[0].head, stored)) << "the store keeps its points";
    // The file ends with this one link: level count (4), head (114), head count (4) and nested
    // head (114). Stepping back over all of it and then past the level count gives the link's
    // head.
    const size_t linkHead = bytes.size() - (4 + 114 + 4 + 114) + 4;
    const OBJ_PARAM filed = sectionchain::Get<OBJ_PARAM>(bytes, linkHead);
    // With group 1 the link is filed at x 200 - 210 / 2 = 95 and y 100 - 148.5 / 4 = 62.875.
    EXPECT_EQ(+filed.point.x, 200 - 420 / 2.0 / 2);
    EXPECT_EQ(+filed.point.y, 100 - 297 / 2.0 / 4);
    const OBJ_PARAM filedNested = sectionchain::Get<OBJ_PARAM>(bytes, bytes.size() - 114);
    // The nested head falls back to group 2, so its x is filed as 30 - 210 / 10 = 9.
    EXPECT_EQ(+filedNested.point.x, 30 - 420 / 2.0 / 10);

    const ReadOutcome read = Read(kTag40, bytes);
    ASSERT_EQ(read.result, 1);
    EXPECT_TRUE(SameHead(CObjectList::insert[0].head, stored)) << "reading moves the points back";
    // The shift of 148.5 / 10 = 14.85 has no exact binary value, so subtracting and adding it may
    // leave a rounding error. The link's own shifts, 105 and 37.125, are exact and can be compared
    // as whole heads.
    EXPECT_NEAR(+CObjectList::insert[0].levels[0].heads[0].point.y, 40.0, 1e-12);
}

TEST_F(BlockSectionTest, ThirtyFiveFilesHalfSymbolSizesAndYDownwards) {
    Block b;
    b.head = Head("P", 0, 10);
    PTDT p = Point(3, 4, 4);
    // Set to a kind other than 3, so the 3 found after reading must come from the reader and not
    // from the store.
    p.header.line_kind = 1;
    b.points = {p};
    std::string longText(300, 'x');
    b.texts = {Word(0, 0, 2, 1, longText.c_str())};
    Make(b);
    const std::vector<uint8_t> bytes = Write(kTag356);
    // The master's point follows its head and six counts.
    const size_t point = 4 + 164 + 24;
    EXPECT_EQ(sectionchain::Get<double>(bytes, 4 + 132), -10.0) << "the base point's y (head byte 132)";
    EXPECT_EQ(sectionchain::Get<double>(bytes, point + 13), 3.0);
    EXPECT_EQ(sectionchain::Get<double>(bytes, point + 21), -4.0);
    EXPECT_EQ(sectionchain::Get<double>(bytes, point + 29), 2.0) << "half the symbol size";
    // The same 3.56 bytes are read under both tags, and reading must undo the mirroring and the
    // halving.
    for (const char* tag : {kTag353, kTag356}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(Read(tag, bytes).result, 1);
        const OBJECT& m = Master(0);
        EXPECT_EQ(+m.points[0].size, 4.0);
        EXPECT_EQ(+m.points[0].y, 4.0);
        EXPECT_EQ(+m.points[0].header.line_kind, 3) << "3.5x points read as dots";
        EXPECT_EQ(+m.head.point.y, 10.0);
        EXPECT_EQ(std::strlen(m.texts[0].text), 195u);
    }
    // Under these tags the writer succeeds without filing a byte. For 3.53 this differs from
    // reading, which was shown to work above. The result starts at 0, so the 1 has to come from
    // the writer.
    for (const char* tag : {kTag353, kTag354, kTag355, kTag20}) {
        SCOPED_TRACE(tag);
        int result = 0;
        EXPECT_TRUE(Write(tag, &result).empty());
        EXPECT_EQ(result, 1);
    }
}

TEST_F(BlockSectionTest, ThirtyFiveSavesFlattenWhatTheLayoutCannotHoldAndSaySo) {
    Block plain = Square("PLAIN", 0, 0);
    Make(plain);
    Write(kTag356);
    // The flag tells about the latest save, so a save that loses nothing is checked before one
    // that does.
    EXPECT_FALSE(CObjectList::LastWriteFlattened());

    Block b;
    b.head = Head(CObjectList::kUnnamed, 0, 0);
    b.AddPolyline({{0, 0}, {1, 0}, {1, 1}});  // 2 lines
    LABEL& label = b.AddLabel({{0, 0}, {2, 2}}, Word(2, 2, 1, 1));  // 1 leader line, 1 arrow line, 1 text
    label.arrow.line_count = 1;
    label.arrow.lines[0] = Line(0, 0, 0.5, 0.2);
    b.AddBalloon({{5, 5}, {6, 6}}, Circle(7, 7, 1), Word(7, 7, 1, 1));  // 1 line, 1 circle, 1 text
    MEASURE m{};
    m.point_count = 1;
    m.line_count = 3;
    m.text_count = 1;
    b.measures.push_back(m);  // 1 point, 3 lines, 1 text
    b.AddHatching({Line(0, 0, 1, 0)}, {}, {Point(0, 0)}, {Line(0, 1, 1, 1)});  // 1 point, 1 line; no outline
    Make(b);
    // Copied before the save, because the layout needs moved points and an empty master name, and
    // neither may stay behind in the store.
    const OBJ_PARAM before = CObjectList::insert[1].head;
    Write(kTag356);
    EXPECT_TRUE(CObjectList::LastWriteFlattened());
    EXPECT_STREQ(Master(1).head.name, CObjectList::kUnnamed) << "a save does not rename the store's blocks";
    EXPECT_TRUE(SameHead(CObjectList::insert[1].head, before));

    RoundTrip(kTag356);
    ASSERT_EQ(CObjectList::no_mstr, 2);
    const OBJECT& flat = Master(1);
    EXPECT_STREQ(flat.head.name, "") << "masters read back with the empty name";
    EXPECT_STREQ(CObjectList::insert[1].head.name, CObjectList::kUnnamed) << "links are named again";
    EXPECT_EQ(+flat.counts.point_count, 2);
    // In the order of the elements: polyline 2, label 1 leader and 1 arrow line, balloon 1,
    // measure 3, hatching 1, so 9 in all. The hatching's outline line is dropped.
    EXPECT_EQ(+flat.counts.line_count, 2 + 2 + 1 + 3 + 1);
    EXPECT_EQ(+flat.counts.circle_count, 1);
    EXPECT_EQ(+flat.counts.text_count, 3);
    // These kinds have no place in the six counts of a 3.5x master, so nothing may be read back
    // for them.
    for (int32_t n : {+flat.counts.spline_count, +flat.counts.polyline_count, +flat.counts.label_count,
                      +flat.counts.balloon_count, +flat.counts.measure_count, +flat.counts.hatch_count}) {
        EXPECT_EQ(n, 0);
    }
    const LINE& arrowLine = flat.lines[3];  // behind the polyline's two and the leader's one
    EXPECT_NEAR(+arrowLine.length, std::hypot(0.5, 0.2), 1e-12) << "arrow lines are measured as filed";
}

TEST_F(BlockSectionTest, TheWalkEndsWhereEveryWriterEnds) {
    Block b;
    b.head = Head("W", 0, 0);
    b.lines = {Line(0, 0, 1, 1)};
    b.AddSpline({{0, 0}, {1, 1}, {2, 0}});
    b.AddLabel({{0, 0}, {1, 1}}, Word(1, 1, 1, 1));
    b.AddHatching({Line(0, 0, 1, 0)}, {}, {}, {Line(0, 1, 1, 1)});
    Make(b);
    for (const char* tag : {kTag50, kTag40, kTag356}) {
        SCOPED_TRACE(tag);
        const std::vector<uint8_t> section = Write(tag);
        // Write sets the version just for its own call, so it is set again here for the walk,
        // which picks its record sizes by it.
        ScopedVersion version(tag);
        sectionchain::ChainFile file(tag);
        // The walk has to pass the sections before this one, so empty ones are put in front and
        // the block section starts at the size reached then.
        file.EmptyBefore(sectionchain::Section::kBlocks);
        const uint64_t start = file.Size();
        file.Bytes(section.data(), section.size());
        sectionchain::ExpectSectionFoundBetween(list, file, std::string("walk-") + tag, start,
                                                start + section.size());
    }
}

TEST_F(BlockSectionTest, ADamagedSectionIsRefusedAndLeavesTheStoreAndTheFileAsTheyWere) {
    const SmallSection s;
    const std::vector<uint8_t>& good = s.image.bytes;
    // Offsets into the small section: the count block at 118, the spline at 118 + 44 + 47 = 209,
    // and the link count at 209 + 21 + 32 = 262. They have to follow any change to SmallSection,
    // or the cases below would damage other fields than their names say.
    const size_t counts = 4 + 114;
    const size_t spline = counts + 44 + 47;
    const size_t links = spline + 21 + 32;
    const std::vector<sectionchain::DamagedBytes> cases = {
        {"a negative master count", kTag50, sectionchain::WithValue(good, 0, int32_t{-1})},
        {"more masters than bytes", kTag50, sectionchain::WithValue(good, 0, int32_t{100000})},
        {"a negative point count", kTag50, sectionchain::WithValue(good, counts, int32_t{-1})},
        {"a point count beyond the file", kTag50, sectionchain::WithValue(good, counts, int32_t{1 << 20})},
        {"a spline's point count beyond the file", kTag50, sectionchain::WithValue(good, spline + 17, int32_t{999})},
        {"a negative link count", kTag50, sectionchain::WithValue(good, links, int32_t{-3})},
        {"a negative level count", kTag50, sectionchain::WithValue(good, links + 4, int32_t{-1})},
        {"a level of more heads than bytes", kTag50, sectionchain::WithValue(good, links + 8 + 114, int32_t{2})},
        {"cut short in the last head", kTag50, sectionchain::CutShort(good, 1)},
        {"cut short in the masters", kTag50, sectionchain::CutShort(good, good.size() - 100)},
        {"more 4.0 masters than bytes", kTag40, Image().Int32(5).Int32(0).bytes},
        {"a 3.5x section cut short", kTag356, Image().Int32(1).bytes},
    };
    // Takes a plain function pointer, so the edits passed to it must be lambdas without captures.
    auto damaged = [](const char* name, void (*edit)(Block*)) {
        Block b;
        b.head = Head(name, 0, 0);
        edit(&b);
        return b;
    };
    // Records whose counts pass their slots, in a 5.0 file.
    for (Block bad : {damaged("DIM", [](Block* b) {
                          b->measures.push_back(MEASURE{});
                          // The images below are complete and their lengths fit, so these reads
                          // can fail only on the count itself: 12 lines here and 11 arrow points
                          // in the other record.
                          b->measures[0].line_count = 12;
                      }),
                      damaged("ARROW", [](Block* b) {
                          LABEL& l = b->AddLabel({}, S_WORD{});
                          l.arrow.point_count = 11;
                      })}) {
        Image image;
        OBJECT o = bad.Object();
        image.Int32(1).Add(o.head).Add(o.counts);
        if (o.counts.measure_count > 0) image.Add(o.measures[0]);
        if (o.counts.label_count > 0) {
            // A label is filed with its leader point count between the header and the leader flag;
            // zero means that no points follow.
            image.Add(o.labels[0].header).Int32(0).Add(o.labels[0].leader_flag).Add(o.labels[0].text);
            image.Add(o.labels[0].arrow);
        }
        image.Int32(0);
        const ReadOutcome read = Read(kTag50, image.bytes);
        EXPECT_EQ(read.result, 0) << o.head.name;
    }
    // Made after the reads above, which use the same store. What the refused reads must leave in
    // place is this block with its one link and four placed lines.
    Block kept = Square("KEPT", 0, 0);
    Make(kept);
    sectionchain::ExpectEveryReadRefused(
        cases, [&](const char* tag, const std::vector<uint8_t>& bytes) { return Read(tag, bytes); },
        [&] {
            ASSERT_EQ(CObjectList::no_mstr, 1);
            ASSERT_EQ(CObjectList::No, 1);
            EXPECT_STREQ(Master(0).head.name, "KEPT");
            EXPECT_EQ(+Placed(0).counts.line_count, 4);
        });
}

// A small file may name one large master many times: what its links would
// rebuild is counted first, and beyond 20,000,000 figures it is refused.
TEST_F(BlockSectionTest, LinksThatWouldRebuildTooManyFiguresAreRefused) {
    Image image;
    OBJ_PARAM head = Head("BIG", 0, 0);
    head.reg_no = 9;
    OBJ_COUNT counts{};
    counts.point_count = 1000;
    image.Int32(1).Add(head).Add(counts);
    for (int k = 0; k < 1000; ++k) image.Add(Point(k, 0));
    // One link more than the limit allows: 20,001 links of a master with 1,000 points make
    // 20,001,000 figures, while 20,000 links would come to exactly 20,000,000. The file itself
    // stays near 2.4 MB.
    const int32_t links = 20001;
    image.Int32(links);
    // Each link is whole and names the existing master, so neither the file's length nor a missing
    // master can be the reason for the refusal.
    for (int32_t k = 0; k < links; ++k) image.Int32(0).Add(head);
    EXPECT_EQ(Read(kTag50, image.bytes).result, 0);
    EXPECT_EQ(CObjectList::no_mstr, 0);
}

TEST_F(BlockSectionTest, AnUnknownTagReadsAnEmptyStore) {
    Block b = Square("S", 0, 0);
    Make(b);
    const ReadOutcome read = Read(kTag20, Image().Int32(1).bytes);
    EXPECT_EQ(read.result, 1);
    // The read counts as a success although the bytes hold a master count: none of them are
    // consumed, and the block made above is cleared from the store.
    EXPECT_EQ(read.position, 0u);
    EXPECT_EQ(CObjectList::no_mstr, 0);
    EXPECT_EQ(CObjectList::No, 0);
}

}  // namespace
}  // namespace blocks_test
