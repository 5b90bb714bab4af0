// The wall section: byte fixtures of the 5.0, 4.0 and 3.5 layouts, round
// trips of every written layout with their losses, damaged sections, the
// version dispatch and the end search.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "listcommon/store.h"  // kStoreBlock
#include "sectionchain/section_file.h"
#include "wall_fixture.h"
#include "zeminfo/native_header.h"

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using listcommon::testing::ScopedVersion;
using listcommon::testing::TestFolder;

namespace {

// An odd, nonzero lead shows a reader that starts at offset 0 instead of the current position, and
// it tells a file put back to the section's start (7) from one put back to its own start (0).
constexpr size_t kLead = 7;  // bytes before the section in every test file

// A section in bytes, filled at the offsets of the layout tables.
struct Bytes {
    // Its size is the end of the furthest write, so a fixture reaches its full record size only
    // once something is written at the record's last byte.
    std::vector<uint8_t> b;
    template <typename T>
    void At(size_t offset, T value) {
        // resize fills the gap with zeros, so each field a fixture does not set reads as 0.
        if (b.size() < offset + sizeof value) b.resize(offset + sizeof value);
        // Copied bytewise because the offsets are not aligned: the 4.0 start point lies at 106,
        // for example.
        std::memcpy(b.data() + offset, &value, sizeof value);
    }
    // The terminator is not copied. The text ends at the zeros that a later write further out
    // fills in, so nothing may be put directly behind it.
    void Text(size_t offset, const char* text) {
        for (size_t k = 0; text[k]; ++k) At(offset + k, text[k]);
    }
    void Append(const Bytes& more) { b.insert(b.end(), more.b.begin(), more.b.end()); }
};

// Figure headers of the old layouts: 4.0 id, flag, group byte, int16
// layer, colour, kind, width; 3.5 id, flag, layer byte, group byte, colour,
// kind, width.
void Header40(Bytes* r, size_t at, int32_t id, uint8_t group, int16_t layer) {
    // The header takes 14 bytes. The flag at +4 and the width at +13 are not set here, and the
    // figure's numbers begin at +14.
    r->At(at, id);
    r->At<uint8_t>(at + 5, group);
    r->At(at + 6, layer);
    r->At<int32_t>(at + 8, 0x00ff00);
    r->At<uint8_t>(at + 12, 1);
}
void Line40(Bytes* r, size_t at, uint8_t group, double x1, double y1, double x2, double y2) {
    Header40(r, at, 77, group, 5);
    // Six doubles behind the header make a 62 byte line: both ends, then length and angle. An arc
    // has five and takes 14 + 40 = 54 bytes.
    const double v[6] = {x1, y1, x2, y2, std::hypot(x2 - x1, y2 - y1), std::atan2(y2 - y1, x2 - x1)};
    for (int k = 0; k < 6; ++k) r->At(at + 14 + 8 * k, v[k]);
}
void Arc40(Bytes* r, size_t at, uint8_t group, double cx, double cy, double radius) {
    Header40(r, at, 78, group, 5);
    // Centre, radius, start angle and end angle: a quarter circle from 0.
    const double v[5] = {cx, cy, radius, 0, kHalfPi};
    for (int k = 0; k < 5; ++k) r->At(at + 14 + 8 * k, v[k]);
}
void Header35(Bytes* r, size_t at, uint8_t group, uint8_t layer) {
    r->At<int32_t>(at, 55);
    r->At<uint8_t>(at + 5, layer);
    // Layer and group stand in the opposite order to 4.0, and the layer has one byte here instead
    // of two.
    r->At<uint8_t>(at + 6, group);
    r->At<int32_t>(at + 7, 0x0000ff);
    r->At<uint8_t>(at + 11, 1);
}
void Line35(Bytes* r, size_t at, uint8_t group, double x1, double y1, double x2, double y2) {
    Header35(r, at, group, 6);
    // The numbers begin at +19, so a line takes 19 + 48 = 67 bytes and an arc 19 + 40 = 59. Length
    // and angle stay 0.
    const double v[6] = {x1, y1, x2, y2, 0, 0};
    for (int k = 0; k < 6; ++k) r->At(at + 19 + 8 * k, v[k]);
}
void Arc35(Bytes* r, size_t at, uint8_t group, double cx, double cy, double radius) {
    Header35(r, at, group, 6);
    const double v[5] = {cx, cy, radius, 0, kHalfPi};
    for (int k = 0; k < 5; ++k) r->At(at + 19 + 8 * k, v[k]);
}

// Clears the ids and owner flags that appending gives, in every slot.
void StripLabels(WALL* w) {
    // Slots beyond the counts are stripped as well, because the tests compare whole records with
    // memcmp.
    auto strip = [](H_FIG& h) { h.id = 0, h.flag = 0; };
    for (LINE& l : w->lines) strip(l.header);
    for (CIRL& c : w->circles) strip(c.header);
    for (GUIDE_SIDE& side : w->frame) {
        // A wall with circles holds its frame in the arc form, one without them in the straight
        // form. The labels lie at different places in the two, so the right form must be chosen.
        if (w->circle_count > 0) {
            for (CIRL& c : side.arc.faces) strip(c.header);
            for (LINE& l : side.arc.caps) strip(l.header);
        } else {
            for (LINE& l : side.straight.lines) strip(l.header);
        }
    }
}

class WallSectionTest : public WallTest {
protected:
    void SetUp() override {
        WallTest::SetUp();
        // The shift of group 0, at scale 1, is (210, 148.5). Group 1 divides it by its own scales:
        // 210 / 100 = 2.1 and 148.5 / 50 = 2.97. The unequal scales show x and y being mixed up.
        listcommon::testing::SetGroupScales(1, 100, 50);  // paper shift (2.1, 2.97)
        path = TestFolder("wall") + "/section.zem";
    }

    void WriteFile(const std::vector<uint8_t>& section) {
        FILE* f = std::fopen(path.c_str(), "wb");
        // Four lead bytes taken for a count give 0xEEEEEEEE, which is negative as an int32_t, so a
        // misplaced read cannot look like a small valid section.
        std::vector<uint8_t> all(kLead, 0xEE);
        all.insert(all.end(), section.begin(), section.end());
        std::fwrite(all.data(), 1, all.size(), f);
        std::fclose(f);
    }

    // Reads the section at kLead under `tag`; answers the result and leaves
    // the file position behind in `position`.
    int Read(const char* tag, const std::vector<uint8_t>& section) {
        // Nothing here empties the list first. What a read does to the walls already held is part
        // of what the callers check.
        WriteFile(section);
        ScopedVersion version(tag);
        CFile file(path.c_str(), CFile::modeRead);
        file.Seek(kLead, CFile::begin);
        const int result = walls.ReadZemformat(&file);
        // Taken after refused reads too, where it has to be kLead again.
        position = file.GetPosition();
        return result;
    }

    // Writes the list under `tag` and answers the section's bytes.
    std::vector<uint8_t> Write(const char* tag) {
        ScopedVersion version(tag);
        {
            // The inner scope closes the file before it is opened again below, so all that was
            // written is there to be read.
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            file.Write(std::vector<uint8_t>(kLead, 0xEE).data(), kLead);
            // The result is 1 even under a tag that writes no section. Only the empty byte vector
            // returned below shows that case.
            EXPECT_EQ(walls.WriteZemformat(&file), 1);
        }
        FILE* f = std::fopen(path.c_str(), "rb");
        // Room for 16 MiB, lead included; a longer file would be cut off here without notice. The
        // largest section in these tests is about 1.2 MB.
        std::vector<uint8_t> all(1 << 24);
        all.resize(std::fread(all.data(), 1, all.size(), f));
        std::fclose(f);
        return std::vector<uint8_t>(all.begin() + kLead, all.end());
    }

    // A copy by value, so it outlives FreeMemory and later reads, which change or replace the
    // array behind CWallList::data.
    std::vector<WALL> Held() { return std::vector<WALL>(CWallList::data, CWallList::data + CWallList::No); }

    std::string path;
    ULONGLONG position = 0;
};

// ---------------------------------------------------------------- byte fixtures

TEST_F(WallSectionTest, Reads50RecordsAsHeldWithNewIds) {
    WALL w{};
    std::strcpy(w.param.kind, "木造大壁");
    // 300 does not fit in one byte, so a group cut to 8 bits would come back as 44.
    w.param.group = 300;
    w.param.finish2 = 0.25;
    w.line_count = 1;
    w.circle_count = 1;
    w.lines[0] = MakeLine(2, 1, 2, 3, 4);
    w.lines[0].header.id = 5;
    w.circles[0] = MakeCircle(2, 5, 5, 1);
    // Side 1 of the frame is filled because 5.0 keeps it, unlike the two older layouts.
    w.frame[1].arc.faces[0] = MakeCircle(2, 0, 0, 3);
    Bytes s;
    s.At<int32_t>(0, 2);
    // The 5.0 record is the WALL struct byte for byte, so the fixture is the count and two plain
    // copies.
    s.At(4, w);
    s.At(4 + sizeof(WALL), w);
    ASSERT_EQ(Read(kTag50, s.b), 1);
    EXPECT_EQ(position, kLead + 4 + 2 * sizeof(WALL));
    ASSERT_EQ(CWallList::No, 2);
    WALL got = CWallList::data[1];
    // The braces make a copy. The record is packed, with an odd size, and the macro's reference
    // parameter cannot bind to an unaligned field.
    EXPECT_NE(int32_t{got.lines[0].header.id}, 5);
    EXPECT_EQ(got.lines[0].header.flag, 8);
    StripLabels(&got);
    StripLabels(&w);
    // With the labels cleared, every other byte must match, unused figure slots included.
    EXPECT_EQ(std::memcmp(&got, &w, sizeof w), 0);
}

// Each stored position is the real one less its group's shift, so x = -2.1 in group 1 stands for 0
// and x = 7.9 for 10.
TEST_F(WallSectionTest, Reads40RecordAtItsDocumentedOffsets) {
    Bytes r;
    r.Text(0, "junk before the kind is ignored");
    r.Text(50, "SRC");
    r.At<uint8_t>(100, 2);            // end shape
    r.At<uint8_t>(101, 1);            // group
    // The set bit above the low half must be dropped: 0x00010007 gives layer 7.
    r.At<int32_t>(102, 0x00010007);   // layer: its low 16 bits
    r.At(106, DPT{-2.1, -2.97});      // start (0, 0) of group 1
    r.At(122, DPT{7.9, -2.97});       // end (10, 0)
    r.At(138, 2.0);
    r.At(146, 1.0);
    // The faces have radius 11 and 9 about (0, 0). Cap 0 joins them on the x axis, from 8.9 + 2.1
    // = 11 to 9, and cap 1 on the y axis, from 8.03 + 2.97 = 11 to 9.
    Arc40(&r, 154, 1, -2.1, -2.97, 11);    // frame arcs, then caps
    Arc40(&r, 154 + 54, 1, -2.1, -2.97, 9);
    Line40(&r, 154 + 108, 1, 8.9, -2.97, 6.9, -2.97);
    Line40(&r, 154 + 170, 1, -2.1, 8.03, -2.1, 6.03);
    // The frame area runs from 154 to 402, which is 248 bytes or four 62 byte lines. The arc form
    // fills only 2 * 54 + 2 * 62 = 232 of them.
    r.At<int32_t>(402, 2);
    r.At<int32_t>(406, 1);
    Line40(&r, 410, 1, -2.1, -2.97, 7.9, -2.97);
    // Group 0 on purpose: a figure is converted with the scales of its own group, not with those
    // of the wall.
    Line40(&r, 410 + 62, 0, 1, 2, 3, 4);
    // The 100 line slots end at 410 + 100 * 62 = 6610, where the arcs begin. Their 100 slots end
    // at 6610 + 100 * 54 = 12010.
    Arc40(&r, 6610, 1, -2.1, -2.97, 10);
    // Writing the last byte stretches the fixture to the full record and leaves the unused slots
    // zero.
    r.At<uint8_t>(12009, 0);
    ASSERT_EQ(r.b.size(), 12010u);
    Bytes s;
    s.At<int32_t>(0, 1);
    s.Append(r);
    ASSERT_EQ(Read(kTag40, s.b), 1);
    EXPECT_EQ(position, kLead + 4 + 12010);
    ASSERT_EQ(CWallList::No, 1);
    const WALL& w = CWallList::data[0];
    EXPECT_STREQ(w.param.kind, "SRC");
    EXPECT_EQ(int{w.param.group}, 1);
    EXPECT_EQ(int{w.param.layer}, 7);
    EXPECT_EQ(w.param.end_shape, 2);
    EXPECT_NEAR(w.param.start.x, 0, 1e-12);
    EXPECT_NEAR(w.param.end.x, 10, 1e-12);
    EXPECT_NEAR(w.param.end.y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(w.param.thickness, 2);
    EXPECT_DOUBLE_EQ(w.param.finish1, 0);
    EXPECT_EQ(int32_t{w.line_count}, 2);
    EXPECT_EQ(int32_t{w.circle_count}, 1);
    // A tolerance of 0: radii are stored unshifted and unscaled, so they must come back exactly.
    EXPECT_NEAR(w.frame[0].arc.faces[1].radius, 9, 0);
    EXPECT_NEAR(w.frame[0].arc.faces[0].x, 0, 1e-12);
    EXPECT_NEAR(w.frame[0].arc.caps[0].x1, 11, 1e-12) << "cap 0 at slot offset 110";
    EXPECT_NEAR(w.frame[0].arc.caps[1].y1, 11, 1e-12) << "cap 1 at slot offset 173";
    EXPECT_NEAR(w.lines[0].y1, 0, 1e-12);
    EXPECT_NEAR(w.lines[1].x1, 1 + 210, 1e-12) << "group 0 has scale 1";
    EXPECT_EQ(int{w.lines[1].header.layer}, 5);
    EXPECT_NEAR(w.circles[0].radius, 10, 0);
    EXPECT_NEAR(w.circles[0].y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(w.frame[1].straight.lines[0].x1, 0) << "side 1 is not stored";
}

TEST_F(WallSectionTest, Reads35RecordWithFrameArcsInThePaperCentreForm) {
    Bytes r;
    r.Text(0, "間仕切壁");
    // 4.0 has the kind at this offset. In 3.5 it stands at 0, so this text must not show up in the
    // result.
    r.Text(50, "ignored");
    r.At<uint8_t>(102, 0);
    r.At<int16_t>(103, 12);
    // The record has no group for the wall, so its points use group 0's shift: -210 + 210 = 0 for
    // x and, with y turned, 148.5 - 148.5 = 0.
    r.At(107, DPT{-210, 148.5});     // start (0, 0), group 0
    r.At(123, DPT{-200, 148.5});     // end (10, 0)
    r.At(139, 2.0);
    r.At(147, 1.0);
    // frame side 0 of an arc wall of group 1 about (0, 0): the centre is
    // stored as every other position, shift (2.1, 2.97) and y turned.
    Arc35(&r, 155, 1, -2.1, 2.97, 11);
    Arc35(&r, 155 + 59, 1, -2.1, 2.97, 9);
    Line35(&r, 155 + 118, 1, 8.9, 2.97, 6.9, 2.97);
    // With y turned, the stored -8.03 stands for 2.97 + 8.03 = 11 and -6.03 for 9.
    Line35(&r, 155 + 185, 1, -2.1, -8.03, -2.1, -6.03);
    r.At<int32_t>(423, 1);
    r.At<int32_t>(427, 1);
    Line35(&r, 431, 1, -2.1, 2.97, 7.9, 2.97);
    // The line slots end at 431 + 100 * 67 = 7131, and the 100 arc slots at 7131 + 100 * 59 =
    // 13031.
    Arc35(&r, 7131, 1, -2.1, 2.97, 10);
    r.At<uint8_t>(13030, 0);
    ASSERT_EQ(r.b.size(), 13031u);
    Bytes s;
    s.At<int32_t>(0, 1);
    s.Append(r);
    ASSERT_EQ(Read(kTag353, s.b), 1) << "3.53 reads the 3.5 layout";
    ASSERT_EQ(CWallList::No, 1);
    const WALL& w = CWallList::data[0];
    EXPECT_STREQ(w.param.kind, "間仕切壁");
    EXPECT_EQ(int{w.param.group}, 0);
    EXPECT_EQ(int{w.param.layer}, 12);
    EXPECT_NEAR(w.param.start.y, 0, 1e-12);
    EXPECT_NEAR(w.param.end.x, 10, 1e-12);
    EXPECT_NEAR(w.frame[0].arc.faces[0].x, 0, 1e-12) << "frame arcs read where they were drawn";
    EXPECT_NEAR(w.frame[0].arc.faces[0].y, 0, 1e-12);
    EXPECT_NEAR(w.frame[0].arc.caps[1].y2, 9, 1e-12);
    EXPECT_NEAR(w.lines[0].x2, 10, 1e-12);
    // Figures do carry a group byte in 3.5, so they keep group 1 although the wall itself falls
    // back to 0.
    EXPECT_EQ(int{w.lines[0].header.group}, 1);
    EXPECT_EQ(int{w.lines[0].header.layer}, 6);
    EXPECT_NEAR(w.circles[0].y, 0, 1e-12);
}

// ---------------------------------------------------------------- writers

TEST_F(WallSectionTest, Writers40And35PutFieldsAtTheirOffsets) {
    FRAME1 frame = StraightFrame(1);
    B_WALL param = WallParam(0, 257);  // group 257: 4.0 keeps its low byte
    std::strcpy(param.kind, "木造真壁");
    ASSERT_EQ(walls.MakeWall(&param, &frame), 1);
    WALL empty{};
    // The list now holds two walls, but the sizes and counts checked below allow for one record
    // only.
    ASSERT_EQ(walls.MakeWall(&empty), 1);  // no figures: not saved

    const std::vector<uint8_t> s40 = Write(kTag40);
    ASSERT_EQ(s40.size(), 4u + 12010);
    Bytes b40{s40};
    EXPECT_EQ(s40[0], 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&s40[4 + 50]), "木造真壁");
    // 257 is 0x101, and its low byte is 1.
    EXPECT_EQ(s40[4 + 101], 1);
    int32_t lines = 0;
    std::memcpy(&lines, &s40[4 + 402], 4);
    EXPECT_EQ(lines, 8);
    double x1 = 0;
    // 4 for the count, 154 for the frame and 14 for the figure header lead to the first double,
    // x1.
    std::memcpy(&x1, &s40[4 + 154 + 14], 8);
    EXPECT_DOUBLE_EQ(x1, 0 - 2.1) << "frame line 0 start in 4.0 form";
    std::memcpy(&x1, &s40[4 + 410 + 62 + 14], 8);
    EXPECT_DOUBLE_EQ(x1, 0 - 2.1) << "line 1 start";

    const std::vector<uint8_t> s35 = Write(kTag356);
    ASSERT_EQ(s35.size(), 4u + 13031);
    EXPECT_STREQ(reinterpret_cast<const char*>(&s35[4]), "木造真壁");
    int16_t layer = 0;
    std::memcpy(&layer, &s35[4 + 103], 2);
    EXPECT_EQ(layer, 3);
    double y = 0;
    // Line slots start at 431; 19 skips the header and 8 skips x1. The wall's y of 1 is turned and
    // shifted to 2.97 - 1.
    std::memcpy(&y, &s35[4 + 431 + 19 + 8], 8);
    EXPECT_DOUBLE_EQ(y, 2.97 - 1) << "line 0's y1 in 3.5 form";
    std::memcpy(&lines, &s35[4 + 423], 4);
    EXPECT_EQ(lines, 8);
}

TEST_F(WallSectionTest, ListsWithoutFiguresWriteACountOfZero) {
    WALL empty{};
    ASSERT_EQ(walls.MakeWall(&empty), 1);
    for (const char* tag : {kTag356, kTag40, kTag50}) {
        // The list holds a wall without figures, yet only the four count bytes are written.
        EXPECT_EQ(Write(tag), (std::vector<uint8_t>{0, 0, 0, 0})) << tag;
        walls.FreeMemory();
        ASSERT_EQ(Read(tag, {0, 0, 0, 0}), 1);
        EXPECT_EQ(CWallList::No, 0);
        // The read has just emptied the list, so the next tag needs a wall again that must be left
        // out.
        ASSERT_EQ(walls.MakeWall(&empty), 1);
    }
}

// ---------------------------------------------------------------- round trips

TEST_F(WallSectionTest, RoundTripsKeepWhatEachLayoutHolds) {
    // Group 257 survives whole in 5.0, loses its high byte in 4.0 (257 - 256 = 1) and has no field
    // in 3.5, which gives 0.
    const struct {
        const char* tag;
        bool keepsSide1, keepsFinishes;
        int group;  // what a wall of group 257 comes back with
    } cases[] = {
        {kTag50, true, true, 257},
        {kTag40, false, false, 1},
        {kTag356, false, false, 0},
    };
    for (const auto& c : cases) {
        walls.FreeMemory();
        FRAME1 straight = StraightFrame(1);
        FRAME2 arc = ArcFrame(1);
        B_WALL param = WallParam(1, 257);
        // A start away from the origin, so that a shift applied only once, or a y turned only
        // once, moves the wall.
        param.start = {3, 4};
        ASSERT_EQ(walls.MakeWall(&param, &straight), 1);
        ASSERT_EQ(walls.MakeWall(&param, &arc), 1);
        const std::vector<WALL> before = Held();

        const std::vector<uint8_t> bytes = Write(c.tag);
        // Emptied before the read, so everything checked below comes from the bytes.
        walls.FreeMemory();
        ASSERT_EQ(Read(c.tag, bytes), 1) << c.tag;
        ASSERT_EQ(CWallList::No, 2) << c.tag;
        for (int r = 0; r < 2; ++r) {
            const WALL& was = before[r];
            const WALL& got = CWallList::data[r];
            EXPECT_EQ(int{got.param.group}, c.group) << c.tag;
            EXPECT_STREQ(got.param.kind, "SRC");
            // 3.5 has no group: its start comes back through group 0's scales
            // (those of the 257 it was written with are 1 too).
            EXPECT_NEAR(got.param.start.x, 3, 1e-9) << c.tag;
            EXPECT_NEAR(got.param.start.y, 4, 1e-9) << c.tag;
            // The made walls have finish1 0.5. The older layouts lose it, so the comparison itself
            // has to come out as the table says.
            EXPECT_EQ(got.param.finish1 == 0.5, c.keepsFinishes) << c.tag;
            ASSERT_EQ(int32_t{got.line_count}, int32_t{was.line_count});
            ASSERT_EQ(int32_t{got.circle_count}, int32_t{was.circle_count});
            for (int k = 0; k < got.line_count; ++k) {
                EXPECT_NEAR(got.lines[k].x1, was.lines[k].x1, 1e-9) << c.tag << k;
                EXPECT_NEAR(got.lines[k].y2, was.lines[k].y2, 1e-9) << c.tag << k;
            }
            for (int k = 0; k < got.circle_count; ++k) {
                EXPECT_NEAR(got.circles[k].x, was.circles[k].x, 1e-9) << c.tag;
                EXPECT_NEAR(got.circles[k].y, was.circles[k].y, 1e-9) << c.tag << " arcs stay in place";
                EXPECT_DOUBLE_EQ(got.circles[k].radius, was.circles[k].radius);
            }
            // Wall 0 is the straight one and wall 1 the arc one, in the order they were made, and
            // each is looked at through its own form of the frame.
            const bool arcWall = r == 1;
            const double side0 = arcWall ? got.frame[0].arc.faces[1].y : got.frame[0].straight.lines[1].y1;
            const double side0Was = arcWall ? was.frame[0].arc.faces[1].y : was.frame[0].straight.lines[1].y1;
            EXPECT_NEAR(side0, side0Was, 1e-9) << c.tag;
            // Both values are nonzero in the made walls, so a 0 means that side 1 was not stored.
            const double side1 = arcWall ? got.frame[1].arc.faces[0].radius : got.frame[1].straight.lines[0].x2;
            EXPECT_EQ(side1 != 0, c.keepsSide1) << c.tag;
        }
    }
}

// ---------------------------------------------------------------- damage

TEST_F(WallSectionTest, DamagedSectionsAreRefusedAndChangeNothing) {
    AddStraight();
    AddArc();
    const std::vector<WALL> before = Held();
    const std::vector<uint8_t> good50 = Write(kTag50);
    const std::vector<uint8_t> good40 = Write(kTag40);
    const std::vector<uint8_t> good35 = Write(kTag356);

    using sectionchain::CutShort;
    using sectionchain::WithValue;
    // A wall has 100 line and 100 arc slots, so 101 is the first count too many. The huge counts
    // times the record size exceed 32 bits. "3.5 short" lacks its whole second record, and the
    // last case damages only the second wall, so a reader that took over walls one at a time would
    // already have changed the list.
    const struct {
        const char* name;
        const char* tag;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"no count", kTag50, {1, 0}},
        {"5.0 one byte short", kTag50, CutShort(good50, 1)},
        {"5.0 negative count", kTag50, WithValue(good50, 0, -1)},
        {"5.0 huge count", kTag50, WithValue(good50, 0, 0x7fffffff)},
        {"5.0 line count 101", kTag50, WithValue(good50, 4 + 633, 101)},
        {"5.0 circle count -1", kTag50, WithValue(good50, 4 + 637, -1)},
        {"4.0 one byte short", kTag40, CutShort(good40, 1)},
        {"4.0 huge count", kTag40, WithValue(good40, 0, 1 << 30)},
        {"4.0 line count 101", kTag40, WithValue(good40, 4 + 402, 101)},
        {"3.5 short", kTag355, CutShort(good35, 13031)},
        {"3.5 negative count", kTag354, WithValue(good35, 0, -5)},
        {"3.5 circle count 200", kTag356, WithValue(good35, 4 + 13031 + 427, 200)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.tag, c.bytes), 0) << c.name;
        EXPECT_EQ(position, kLead) << c.name << ": the file stays at the section's start";
        ASSERT_EQ(CWallList::No, 2) << c.name;
        // The ids are compared too, so a refused read must not even relabel the walls held.
        EXPECT_EQ(std::memcmp(CWallList::data, before.data(), 2 * sizeof(WALL)), 0) << c.name;
    }
}

// A section longer than the reader's buffer comes in with one read, and
// every record's counts are still checked.
TEST_F(WallSectionTest, SectionsLongerThanAMebibyteAreReadWholeAndStillChecked) {
    // 100 records of 12441 bytes and the count make 1,244,104 bytes, more than the 1,048,576 of a
    // mebibyte.
    constexpr int kWalls = 100;
    for (int k = 0; k < kWalls; ++k) AddStraight(10.0 * k);
    const std::vector<WALL> written = Held();
    const std::vector<uint8_t> good = Write(kTag50);
    ASSERT_GT(good.size(), size_t{1} << 20);
    ASSERT_EQ(Read(kTag50, good), 1);
    EXPECT_EQ(position, kLead + good.size());
    // 100 walls were held before the read as well: a read replaces the list and does not append to
    // it.
    ASSERT_EQ(CWallList::No, kWalls);
    const std::vector<WALL> read = Held();
    for (int k = 0; k < kWalls; ++k) {
        // The unary plus makes a copy of the packed field, as the braces do elsewhere. Figures are
        // compared instead of whole records because the read gives new ids.
        ASSERT_EQ(+read[k].line_count, +written[k].line_count) << k;
        EXPECT_EQ(+read[k].lines[0].x1, +written[k].lines[0].x1) << k;
        EXPECT_EQ(+read[k].lines[0].y2, +written[k].lines[0].y2) << k;
    }

    // The last record starts at 4 + 99 * 12441 = 1,231,663, beyond the first mebibyte, so checking
    // only the first part of the section would miss its bad count.
    const size_t lastWall = 4 + (kWalls - 1) * sizeof(WALL);
    const std::vector<uint8_t> damaged[] = {sectionchain::WithValue(good, lastWall + 633, 101),
                                            sectionchain::CutShort(good, 1)};
    for (const std::vector<uint8_t>& bytes : damaged) {
        EXPECT_EQ(Read(kTag50, bytes), 0);
        EXPECT_EQ(position, kLead);
        ASSERT_EQ(CWallList::No, kWalls);
        // Compared with the walls as read, not as written, since the good read changed their ids.
        EXPECT_EQ(std::memcmp(CWallList::data, read.data(), kWalls * sizeof(WALL)), 0);
    }
}

// A list emptied for a read takes the walls into the array it kept, whose
// pages are in memory already; a refused read leaves it empty, and an array
// far larger than the walls need is given back for one of their size.
TEST_F(WallSectionTest, AnEmptiedListReadsIntoItsArrayAndIsLeftEmptyByARefusal) {
    AddStraight();
    // Kept for the end of the test, where a section of one wall meets a very large array.
    const std::vector<uint8_t> one = Write(kTag50);
    walls.FreeMemory();
    AddStraight();
    AddArc();
    AddStraight(30);
    std::vector<WALL> written = Held();
    const std::vector<uint8_t> good = Write(kTag50);
    const WALL* const array = CWallList::data;

    // Sets the count to 0 but keeps the array, so the pointer taken above can still be compared
    // after the read.
    ASSERT_EQ(walls.EmptyForRead(), 1);
    EXPECT_EQ(CWallList::No, 0);
    ASSERT_EQ(Read(kTag50, good), 1);
    EXPECT_EQ(CWallList::data, array) << "read into the array the list kept";
    EXPECT_EQ(position, kLead + good.size());
    ASSERT_EQ(CWallList::No, 3);
    std::vector<WALL> read = Held();
    for (int r = 0; r < 3; ++r) {
        StripLabels(&read[r]);
        StripLabels(&written[r]);
        EXPECT_EQ(std::memcmp(&read[r], &written[r], sizeof(WALL)), 0) << r;
    }

    const size_t lastWall = 4 + 2 * sizeof(WALL);
    // The first case fails after two good walls, the second at the first wall, and the third on
    // length alone.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {{"last wall's line count 101", sectionchain::WithValue(good, lastWall + 633, 101)},
                   {"first wall's circle count -1", sectionchain::WithValue(good, 4 + 637, -1)},
                   {"one byte short", sectionchain::CutShort(good, 1)}};
    for (const auto& c : damaged) {
        // Needed in every round, because the good read at the end of the previous one leaves three
        // walls. On a list that is not emptied, a refusal keeps the old walls instead.
        ASSERT_EQ(walls.EmptyForRead(), 1);
        EXPECT_EQ(Read(kTag50, c.bytes), 0) << c.name;
        EXPECT_EQ(position, kLead) << c.name;
        EXPECT_EQ(CWallList::No, 0) << c.name << ": part of the walls would pass for all of them";
        // A refusal must leave the list fit for the next read.
        ASSERT_EQ(Read(kTag50, good), 1) << c.name;
        EXPECT_EQ(CWallList::No, 3) << c.name;
    }

    for (long k = 0; k < 3 * listcommon::kStoreBlock; ++k) AddStraight(static_cast<double>(k));
    const WALL* const large = CWallList::data;
    ASSERT_EQ(walls.EmptyForRead(), 1);
    ASSERT_EQ(Read(kTag50, one), 1);
    EXPECT_EQ(CWallList::No, 1);
    // The old pointer serves only for comparison; its array may be gone by now.
    EXPECT_NE(CWallList::data, large) << "an array for hundreds of walls is not kept for one";
}

// ---------------------------------------------------------------- dispatch

TEST_F(WallSectionTest, VersionsOutsideTheTablesReadAndWriteNothing) {
    AddStraight();
    EXPECT_TRUE(Write(kTag355).empty()) << "3.55 is never written";
    EXPECT_TRUE(Write(kTag352).empty());
    EXPECT_TRUE(Write("no such tag").empty());
    // An unknown tag counts as success, and the file does not move even though a count of 1 is
    // waiting there.
    EXPECT_EQ(Read("no such tag", {1, 0, 0, 0}), 1);
    EXPECT_EQ(CWallList::No, 0) << "the read still empties the list";
    EXPECT_EQ(position, kLead);
}

TEST_F(WallSectionTest, SectionEndIsFoundOnlyWhenTheFileHoldsItWhole) {
    const struct {
        const char* tag;
        size_t record;
    } cases[] = {{kTag353, 13031}, {kTag356, 13031}, {kTag40, 12010}, {kTag50, 12441}};
    for (const auto& c : cases) {
        ScopedVersion version(c.tag);
        Bytes s;
        s.At<int32_t>(0, 2);
        // The records are all zeros: the search needs only the count and the file's length. For
        // 4.0 the end is 7 + 4 + 2 * 12010 = 24031.
        s.b.resize(4 + 2 * c.record);
        WriteFile(s.b);
        EXPECT_EQ(walls.SectionEndFrom(path.c_str(), kLead), kLead + 4 + 2 * c.record) << c.tag;
        s.b.pop_back();
        WriteFile(s.b);
        EXPECT_EQ(walls.SectionEndFrom(path.c_str(), kLead), 0u) << c.tag << " one byte short";
        // A start of 0 stands for a section before this one that was not found, and 0 is passed on
        // as the answer.
        EXPECT_EQ(walls.SectionEndFrom(path.c_str(), 0), 0u) << c.tag << " no predecessor";
    }
    ScopedVersion other(kTag352);
    EXPECT_EQ(walls.SeekToEnd(path.c_str()), 0u);
}

}  // namespace
