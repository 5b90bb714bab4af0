// The grid section of the drawing file: byte images of every layout read
// field by field, round trips of the written layouts with their losses,
// the version dispatch, and damaged sections refused.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "listcommon/section_files.h"
#include "section_bytes.h"
#include "zeminfo/native_header.h"

namespace {

using listcommon::testing::ScopedVersion;

// Record sizes and offsets of the layouts, from the section's layout tables.
struct Layout {
    // A version that uses the layout. Several versions can share one, as 3.53 and 3.54 do here.
    const char* tag;
    // Bytes per grid. A section is a four-byte count followed by that many records, so two grids
    // in 5.0 take 4 + 2 * 62689 = 125382 bytes.
    size_t record;
    size_t params;       // offset of the parameters in a record
    size_t pitchCountX;  // offset of the X pitch count within the parameters
};
// A 3.5 record is 20000 bytes longer than a 3.4 one: each of its 200 text slots takes 301 bytes
// instead of 201.
constexpr Layout k34{kTag353, 74488, 72816, 56};
constexpr Layout k35{kTag356, 94488, 92816, 56};
// A group byte in front of the parameters moves the pitch count from 56 to 57.
constexpr Layout k40{kTag40, 61890, 60216, 57};
constexpr Layout k50{kTag50, 62689, 61016, 56};

class SectionTest : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // Group 2 at the scales 100 across and 50 up (enlargements 100:1 and
        // 50:1): on A3 (420 x 297) the sheet's centre lies at (2.1, 2.97) in
        // its units.
        listcommon::testing::SetGroupScales(2, 100, 50);
    }

    // Writes the list's section for `tag` into a file and answers its bytes.
    std::vector<uint8_t> Write(const char* tag, int expected = 1) {
        const std::string path = GridFile("written.zem");
        {
            // The inner block closes the file before it is loaded below, so the bytes read are
            // complete, and ends the version override as well.
            ScopedVersion version(tag);
            CFile file;
            EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            EXPECT_EQ(list.WriteZemformat(&file), expected) << tag;
        }
        return LoadBytes(path);
    }

    // Reads `bytes`, followed by a few bytes of what comes next, as the
    // section of `tag`; `end` gets the file position afterwards.
    int Read(const char* tag, const std::vector<uint8_t>& bytes, ULONGLONG* end = nullptr) {
        // With bytes after the section, a reader that takes too much still succeeds but leaves the
        // file position too far on, which `end` reveals.
        std::vector<uint8_t> followed = bytes;
        followed.insert(followed.end(), {0xEE, 0xEE, 0xEE});
        return ReadFile(tag, followed, end);
    }

    // Reads a file that holds `file_bytes` and nothing more.
    int ReadFile(const char* tag, const std::vector<uint8_t>& file_bytes,
                 ULONGLONG* end = nullptr) {
        const std::string path = GridFile("read.zem");
        SaveBytes(path, file_bytes);
        // Set before the read, because the version in force decides which layout the bytes are
        // taken for.
        ScopedVersion version(tag);
        CFile file;
        EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
        const int answer = list.ReadZemformat(&file);
        // Taken whether or not the read succeeded: a refused section must put the position back to
        // its start.
        if (end != nullptr) *end = file.GetPosition();
        return answer;
    }

    // Grids of several kinds, in group 2 and with every field of their
    // figures set, for the round trips.
    void MakeSampleGrids() {
        // Set before the grids are made. The older layouts store places relative to the sheet
        // centre of the figure's group, and group 2 is the one with known scales.
        CurrentPenHeader().group = 2;
        B_STREET a = GridParams({6000, 3000}, {4000}, 958, 957);
        a.group = 2;
        a.origin = DPT{300, -40};
        a.thousands_separator = 1;
        Make(a, a.origin);
        B_STREET b = GridParams({2500}, {1000, 1000}, 957, 958);
        b.group = 2;
        // A turned grid, so that angles other than those of upright and level lines go through the
        // files too.
        b.angle = 0.3;
        Make(b, DPT{-5, 7});
        for (int g = 0; g < 2; ++g) {
            STREET& grid = Grid(g);
            grid.points[0].angle = 0.125;
            // Halves exactly in binary, which the 3.5 round trip relies on; the spacing of 0.1
            // below does not fit single precision exactly and shows the loss there.
            grid.points[0].size = 0.375;
            grid.texts[0].spacing = 0.1;
            // Slant, font and flags are set because the layouts differ in what they keep: 4.0
            // keeps the slant alone, 3.5 the font and the flags.
            grid.texts[0].slant = 12;
            grid.texts[0].header.font = 3;
            grid.texts[0].header.flags = 0x11;
        }
    }
};

// ---------------------------------------------------------------- 5.0

TEST_F(SectionTest, Layout50IsTheRecordItselfWithIdsRenumbered) {
    Bytes b;
    b.Put<int32_t>(0, 1);
    // The record starts after the four-byte count; the offsets below are relative to it.
    const size_t r = 4;
    // Two points, one line, no circle and one text.
    b.Put<int32_t>(r + 0, 2).Put<int32_t>(r + 4, 1).Put<int32_t>(r + 8, 0).Put<int32_t>(r + 12, 1);
    b.Put<int32_t>(r + 16, 555).Put<uint8_t>(r + 20, 9).Points(r + 16 + 15, {1, 2, 3, 4});
    // The second point shows the stride: a 15-byte header and four doubles make 47 bytes.
    b.Put<int32_t>(r + 16 + 47, 556).Points(r + 16 + 47 + 15, {5, 6});
    b.Put<int32_t>(r + 9416, 557)
        .Put<uint8_t>(r + 9420, 9)
        .Points(r + 9416 + 15, {7, 8, 9, 10, 11, 12});
    // Flags and kind are neighbouring bytes with different fates: 0x11 is kept, while the 9 after
    // it comes back as 1.
    b.Put<int32_t>(r + 33016, 558).Put<uint8_t>(r + 33020, 0x11).Put<uint8_t>(r + 33021, 9);
    b.Text(r + 33016 + 120, "X12");
    b.Put<double>(r + 61016 + 8, 44.0)
        .Put<int32_t>(r + 61016 + 56, 1)
        .Put<int32_t>(r + 61016 + 864, 1);
    // The separator is the last byte of the record: 61016 + 1672 = 62688.
    b.Put<uint8_t>(r + 61016 + 1672, 1).Reach(4 + k50.record);

    ULONGLONG end = 0;
    ASSERT_EQ(Read(kTag50, b.data(), &end), 1);
    EXPECT_EQ(end, b.size()) << "the file is left just after the section";
    ASSERT_EQ(CStreetList::No, 1);
    const STREET& g = Grid(0);
    // The stored 555 and 556 give way to the index in the array.
    EXPECT_EQ(Value(g.points[0].header.id), 0);
    EXPECT_EQ(Value(g.points[1].header.id), 1);
    EXPECT_EQ(Value(g.points[1].header.flag), 1);
    EXPECT_EQ(Value(g.points[0].x), 1);
    // Found at 47 + 15 + 8 bytes into the point array, so a wrong stride would give another value.
    EXPECT_EQ(Value(g.points[1].y), 6);
    EXPECT_EQ(Value(g.lines[0].header.id), 0);
    EXPECT_EQ(Value(g.lines[0].angle), 12);
    EXPECT_EQ(Value(g.texts[0].header.kind), 1);
    EXPECT_EQ(Value(g.texts[0].header.flags), 0x11) << "as stored";
    EXPECT_STREQ(g.texts[0].text, "X12");
    EXPECT_EQ(Value(g.param.origin.x), 44);
    EXPECT_EQ(Value(g.param.thousands_separator), 1);
}

TEST_F(SectionTest, RoundTrip50KeepsEveryByteButIdsAndOwnerCodes) {
    MakeSampleGrids();
    // The image of the records before writing; it is turned below into what a reader should
    // produce.
    auto before = std::make_unique<STREET[]>(2);
    std::memcpy(before.get(), CStreetList::data, 2 * sizeof(STREET));
    const std::vector<uint8_t> bytes = Write(kTag50);
    ASSERT_EQ(bytes.size(), 4 + 2 * k50.record);
    // Emptied first, so that the grids compared can only come from the file.
    list.FreeMemory();
    ASSERT_EQ(Read(kTag50, bytes), 1);
    ASSERT_EQ(CStreetList::No, 2);
    for (int g = 0; g < 2; ++g) {
        STREET& expected = before[g];
        // Ids restart at 0 in each figure array, and points get flag 1; nothing else is adjusted,
        // so any other changed byte fails the comparison.
        for (int k = 0; k < expected.point_count; ++k) {
            expected.points[k].header.id = k;
            expected.points[k].header.flag = 1;
        }
        for (int k = 0; k < expected.line_count; ++k) expected.lines[k].header.id = k;
        for (int k = 0; k < expected.circle_count; ++k) expected.circles[k].header.id = k;
        for (int k = 0; k < expected.text_count; ++k) expected.texts[k].header.id = k;
        // Compares the full record, unused figure slots included.
        EXPECT_EQ(std::memcmp(&expected, &Grid(g), sizeof(STREET)), 0) << "grid " << g;
    }
}

// ---------------------------------------------------------------- 4.0

TEST_F(SectionTest, Layout40IsReadFieldByFieldAboutTheSheetCentre) {
    const size_t r = 4;
    Bytes b;
    b.Put<int32_t>(0, 1);
    // One figure of each kind, so that every array is read at its own offset.
    b.Put<int32_t>(r, 1).Put<int32_t>(r + 4, 1).Put<int32_t>(r + 8, 1).Put<int32_t>(r + 12, 1);
    // point: H_FIG40 (id, flag, group byte, layer, colour, kind, width), x, y, size, angle
    const size_t pt = r + 16;
    b.Put<int32_t>(pt, 99).Put<uint8_t>(pt + 4, 7).Put<uint8_t>(pt + 5, 2).Put<int16_t>(pt + 6, 5);
    // Kind 6 is stored to show that it is not taken over: the point comes back with kind 3.
    b.Put<int32_t>(pt + 8, 0x0A0B0C).Put<uint8_t>(pt + 12, 6).Put<uint8_t>(pt + 13, 2);
    b.Points(pt + 14, {10, 5, 1.25, 0.5});
    const size_t ln = r + 9216;
    b.Put<uint8_t>(ln + 5, 2).Put<uint8_t>(ln + 12, 7).Put<uint8_t>(ln + 13, 3);
    // Two ends, length and angle. The 14-byte header and six doubles make 62 bytes a line, which
    // puts the circles at 9216 + 200 * 62 = 21616.
    b.Points(ln + 14, {1, 2, 3, 4, 2.83, 0.785});
    const size_t ci = r + 21616;
    b.Put<uint8_t>(ci + 5, 2).Points(ci + 14, {-1, -2, 5, 0.1, 0.2});
    const size_t tx = r + 32416;
    b.Put<int32_t>(tx, 77).Put<uint8_t>(tx + 4, 9).Put<uint8_t>(tx + 5, 3).Put<uint8_t>(tx + 6, 2);
    // The 8 at offset 13 is there to be dropped: the text must come back with font 0.
    b.Put<int16_t>(tx + 7, 4).Put<int32_t>(tx + 9, 0x123456).Put<int16_t>(tx + 13, 8);
    // Four corners, then height, width, spacing, angle and slant: 13 doubles from offset 15 end at
    // 119, where the characters start.
    b.Points(tx + 15, {0, 0, 4, 0, 4, -1, 0, -1, 1, 0.8, 0.2, 0.3, 15});
    b.Text(tx + 119, "A1");
    const size_t pa = r + 60216;
    // The layer is stored in four bytes; 0x00010009 has a high half that must not get through,
    // leaving 9.
    b.Put<uint8_t>(pa, 2).Put<int32_t>(pa + 1, 0x00010009).Put<int32_t>(pa + 5, 0x445566);
    b.Points(pa + 9, {100, 200, 0.25, 6, 11, 12});
    // Room for 100 pitches follows each count and side: 57 + 8 + 800 = 865 is where the Y count
    // starts.
    b.Put<int32_t>(pa + 57, 2).Put<int32_t>(pa + 61, 958).Points(pa + 65, {3000, 4000});
    b.Put<int32_t>(pa + 865, 1).Put<int32_t>(pa + 869, 957).Points(pa + 873, {5000});
    b.Put<uint8_t>(pa + 1673, 1).Reach(4 + k40.record);

    ULONGLONG end = 0;
    ASSERT_EQ(Read(kTag40, b.data(), &end), 1);
    EXPECT_EQ(end, b.size());
    const STREET& g = Grid(0);
    const PTDT& p = g.points[0];
    EXPECT_EQ(Value(p.header.id), 0);
    EXPECT_EQ(Value(p.header.flag), 1);
    EXPECT_EQ(Value(p.header.group), 2);
    EXPECT_EQ(Value(p.header.layer), 5);
    EXPECT_EQ(Value(p.header.colour), 0x0A0B0C);
    EXPECT_EQ(Value(p.header.line_kind), 3) << "points read as dots";
    EXPECT_EQ(Value(p.header.line_width), 2);
    // 10 + 2.1 and 5 + 2.97: places are stored relative to the sheet centre, with y counted
    // upwards.
    EXPECT_PT_NEAR(12.1, 7.97, (DPT{p.x, p.y}), 1e-12);
    EXPECT_EQ(Value(p.size), 1.25);
    EXPECT_EQ(Value(p.angle), 0.5);
    const LINE& l = g.lines[0];
    EXPECT_PT_NEAR(3.1, 4.97, (DPT{l.x1, l.y1}), 1e-12);
    EXPECT_PT_NEAR(5.1, 6.97, (DPT{l.x2, l.y2}), 1e-12);
    // Lengths, radii and angles are taken as stored; the shift applies to places alone.
    EXPECT_EQ(Value(l.length), 2.83);
    EXPECT_EQ(Value(l.header.line_kind), 7);
    EXPECT_EQ(Value(l.header.line_width), 3);
    const CIRL& c = g.circles[0];
    EXPECT_PT_NEAR(1.1, 0.97, (DPT{c.x, c.y}), 1e-12);
    EXPECT_EQ(Value(c.radius), 5);
    EXPECT_EQ(Value(c.end), 0.2);
    const TEXT& t = g.texts[0];
    EXPECT_EQ(Value(t.header.id), 0);
    EXPECT_EQ(Value(t.header.kind), 1);
    EXPECT_EQ(Value(t.header.flags), 0) << "style flags are not kept";
    EXPECT_EQ(Value(t.header.font), 0) << "the font is not kept";
    EXPECT_EQ(Value(t.header.group), 2);
    EXPECT_EQ(Value(t.header.layer), 4);
    EXPECT_EQ(Value(t.header.colour), 0x123456);
    // The stored corner (4, -1) moved by the sheet centre.
    EXPECT_PT_NEAR(6.1, 1.97, t.c3, 1e-12);
    EXPECT_EQ(Value(t.height), 1);
    EXPECT_EQ(Value(t.spacing), 0.2);
    EXPECT_EQ(Value(t.angle), 0.3);
    EXPECT_EQ(Value(t.slant), 15);
    EXPECT_STREQ(t.text, "A1");
    const B_STREET& q = g.param;
    EXPECT_EQ(Value(q.group), 2);
    EXPECT_EQ(Value(q.layer), 9) << "the low half of the stored layer";
    EXPECT_EQ(Value(q.colour), 0x445566);
    EXPECT_PT_NEAR(102.1, 202.97, q.origin, 1e-12) << "moved with the group of line 0";
    EXPECT_EQ(Value(q.overall_line_offset), 12);
    EXPECT_EQ(Value(q.x_pitch_count), 2);
    EXPECT_EQ(Value(q.x_side), 958);
    EXPECT_EQ(Value(q.x_pitches[1]), 4000);
    EXPECT_EQ(Value(q.y_side), 957);
    EXPECT_EQ(Value(q.y_pitches[0]), 5000);
    EXPECT_EQ(Value(q.thousands_separator), 1);
}

TEST_F(SectionTest, RoundTrip40KeepsPlacesParametersAndTexts) {
    MakeSampleGrids();
    // A kind other than 3, so that the loss for points is seen.
    Grid(1).points[1].header.line_kind = 5;
    // 300 is 256 + 44, so the line comes back in group 44.
    Grid(1).lines[3].header.group = 300;  // groups beyond a byte keep their low byte
    auto before = std::make_unique<STREET[]>(2);
    std::memcpy(before.get(), CStreetList::data, 2 * sizeof(STREET));
    const std::vector<uint8_t> bytes = Write(kTag40);
    ASSERT_EQ(bytes.size(), 4 + 2 * k40.record);
    // The x of the first point follows the count, the four figure counts and its 14-byte header.
    EXPECT_EQ(At<double>(bytes, 4 + 16 + 14), Value(before[0].points[0].x) - 2.1)
        << "stored about the sheet centre";
    list.FreeMemory();
    ASSERT_EQ(Read(kTag40, bytes), 1);
    ASSERT_EQ(CStreetList::No, 2);
    for (int g = 0; g < 2; ++g) {
        const STREET& was = before[g];
        const STREET& now = Grid(g);
        // Checked before the loops, which index both grids by the old counts.
        ASSERT_EQ(Value(now.text_count), Value(was.text_count));
        for (int k = 0; k < was.point_count; ++k) {
            EXPECT_PT_NEAR(was.points[k].x, was.points[k].y,
                           (DPT{now.points[k].x, now.points[k].y}), 1e-9);
            EXPECT_EQ(Value(now.points[k].header.line_kind), 3);
            EXPECT_EQ(Value(now.points[k].angle), Value(was.points[k].angle));
        }
        for (int k = 0; k < was.line_count; ++k) {
            const int group = was.lines[k].header.group & 0xFF;
            EXPECT_EQ(Value(now.lines[k].header.group), group);
            // The line moved to group 44 was stored relative to the centre of one group and read
            // back relative to that of another, so its place is not comparable.
            if (group != 2) continue;
            EXPECT_PT_NEAR(was.lines[k].x2, was.lines[k].y2,
                           (DPT{now.lines[k].x2, now.lines[k].y2}), 1e-9);
            EXPECT_EQ(Value(now.lines[k].angle), Value(was.lines[k].angle));
        }
        for (int k = 0; k < was.text_count; ++k) {
            EXPECT_STREQ(now.texts[k].text, was.texts[k].text);
            EXPECT_PT_NEAR(was.texts[k].c2.x, was.texts[k].c2.y, now.texts[k].c2, 1e-9);
            EXPECT_EQ(Value(now.texts[k].spacing), Value(was.texts[k].spacing));
            EXPECT_EQ(Value(now.texts[k].slant), Value(was.texts[k].slant));
            EXPECT_EQ(Value(now.texts[k].header.flags), 0);
            EXPECT_EQ(Value(now.texts[k].header.font), 0);
        }
        EXPECT_PT_NEAR(was.param.origin.x, was.param.origin.y, now.param.origin, 1e-9);
        // Subtracting and adding the sheet centre may round the origin, so it is compared with a
        // tolerance above and then taken over; the remaining parameters must match byte for byte.
        B_STREET expected = was.param;
        expected.origin = now.param.origin;
        EXPECT_EQ(std::memcmp(&expected, &now.param, sizeof expected), 0) << "parameters kept";
    }
}

// ---------------------------------------------------------------- 3.5 and 3.4

// One grid of each 3.x layout: a point at (10, -5) of group 2 stands for
// (2.1 + 10, 2.97 + 5), y being counted downwards from the sheet centre.
Bytes Record3x(bool layout35) {
    const size_t r = 4;
    const size_t params = layout35 ? k35.params : k34.params;
    Bytes b;
    b.Put<int32_t>(0, 1);
    b.Put<int32_t>(r, 1).Put<int32_t>(r + 4, 1).Put<int32_t>(r + 8, 1).Put<int32_t>(r + 12, 1);
    // H_FIG35: id, flag, layer byte, group byte, colour, old line kind, width
    const size_t pt = r + 16;
    b.Put<int32_t>(pt, 99).Put<uint8_t>(pt + 4, 7).Put<uint8_t>(pt + 5, 5).Put<uint8_t>(pt + 6, 2);
    b.Put<int32_t>(pt + 7, 0x0A0B0C).Put<uint8_t>(pt + 11, 4).Put<uint8_t>(pt + 12, 2);
    // Just x, y and size: the 3.x point has no angle, and 13 + 3 * 8 gives 37 bytes a point.
    b.Points(pt + 13, {10, -5, 0.75});
    const size_t ln = r + 7416;
    b.Put<uint8_t>(ln + 6, 2).Put<uint8_t>(ln + 11, 2);  // old kind 2: the one-dot chain
    // Values that would spoil the result if the reader took them for part of the coordinates,
    // which start at offset 19.
    b.Put<uint16_t>(ln + 13, 0xFFFF).Put<uint16_t>(ln + 15, 0x1234);  // line sizes: not read
    b.Points(ln + 19, {1, 2, 3, 4, 2.83, 0.785});
    const size_t ci = r + 20816;
    b.Put<uint8_t>(ci + 6, 2).Put<uint16_t>(ci + 13, 0xFFFF).Points(ci + 19, {-1, -2, 5, 0.1, 0.2});
    // HWRD: id, old flags (0x20 vertical, 10 frame), kind, layer, group, colour
    const size_t tx = r + 32616;
    // 0x2A is 0x20 plus 10, vertical and framed, and must come out as 0x11.
    b.Put<int32_t>(tx, 77).Put<uint8_t>(tx + 4, 0x2A).Put<uint8_t>(tx + 5, 9);
    b.Put<uint8_t>(tx + 6, 4).Put<uint8_t>(tx + 7, 2).Put<int32_t>(tx + 8, 0x123456);
    // Four corners, height, width and angle, with no spacing or slant among them: 11 doubles from
    // offset 12 end at 100.
    b.Points(tx + 12, {0, 0, 4, 0, 4, 1, 0, 1, 1, 0.8, 0.3});
    b.Text(tx + 100, "Y12");
    // These bytes exist in 3.5 alone; in 3.4 a slot ends at 201 bytes, so writing them would land
    // in the next text. 0.25 is exact in single precision.
    if (layout35) b.Put<float>(tx + 296, 0.25f).Put<uint8_t>(tx + 300, 3);
    const size_t pa = r + params;
    // The parameters open with the layer, with no group byte before it, and there is no separator
    // byte at their end either.
    b.Put<int32_t>(pa, 0x00010009).Put<int32_t>(pa + 4, 0x445566);
    b.Points(pa + 8, {100, 200, 0.25, 6, 11, 12});
    b.Put<int32_t>(pa + 56, 2).Put<int32_t>(pa + 60, 958).Points(pa + 64, {3000, 4000});
    b.Put<int32_t>(pa + 864, 1).Put<int32_t>(pa + 868, 957).Points(pa + 872, {5000});
    b.Reach(4 + (layout35 ? k35.record : k34.record));
    return b;
}

TEST_F(SectionTest, Layouts35And34AreReadFieldByFieldWithYDownwards) {
    const struct {
        const char* tag;
        bool layout35;
        double pointSize;
        double spacing;
        int font;
    } cases[] = {
        {kTag355, true, 1.5, 0.25, 3},  // 3.5 stores half the symbol size
        {kTag356, true, 1.5, 0.25, 3},
        {kTag353, false, 0.75, 0, 0},  // 3.4 the size itself, and no spacing or font
        {kTag354, false, 0.75, 0, 0},
    };
    // The same bytes are read under two versions of each layout; each read replaces the grid of
    // the round before.
    for (const auto& c : cases) {
        const Bytes b = Record3x(c.layout35);
        ULONGLONG end = 0;
        ASSERT_EQ(Read(c.tag, b.data(), &end), 1) << c.tag;
        EXPECT_EQ(end, b.size());
        const STREET& g = Grid(0);
        const PTDT& p = g.points[0];
        EXPECT_EQ(Value(p.header.id), 0);
        EXPECT_EQ(Value(p.header.flag), 1);
        EXPECT_EQ(Value(p.header.group), 2);
        EXPECT_EQ(Value(p.header.layer), 5);
        EXPECT_EQ(Value(p.header.line_kind), 3);
        EXPECT_PT_NEAR(12.1, 7.97, (DPT{p.x, p.y}), 1e-12) << c.tag;
        EXPECT_EQ(Value(p.size), c.pointSize) << c.tag;
        // The layout has no point angle, so 0 is filled in.
        EXPECT_EQ(Value(p.angle), 0);
        const LINE& l = g.lines[0];
        // The 3.x line kinds are numbered differently and are translated: old 2 becomes 7.
        EXPECT_EQ(Value(l.header.line_kind), 7) << "old one-dot chain";
        // The stored y is subtracted: 2.97 - 2 = 0.97, and for the other end 2.97 - 4 = -1.03.
        EXPECT_PT_NEAR(3.1, 0.97, (DPT{l.x1, l.y1}), 1e-12);
        EXPECT_PT_NEAR(5.1, -1.03, (DPT{l.x2, l.y2}), 1e-12);
        // Taken as stored, although y changes direction.
        EXPECT_EQ(Value(l.angle), 0.785);
        EXPECT_PT_NEAR(1.1, 4.97, (DPT{g.circles[0].x, g.circles[0].y}), 1e-12);
        EXPECT_EQ(Value(g.circles[0].start), 0.1);
        const TEXT& t = g.texts[0];
        EXPECT_EQ(Value(t.header.id), 0);
        EXPECT_EQ(Value(t.header.kind), 1);
        EXPECT_EQ(Value(t.header.flags), 0x11) << "vertical, framed";
        EXPECT_EQ(Value(t.header.font), c.font) << c.tag;
        EXPECT_EQ(Value(t.header.layer), 4);
        EXPECT_EQ(Value(t.header.group), 2);
        EXPECT_PT_NEAR(6.1, 1.97, t.c3, 1e-12);
        EXPECT_EQ(Value(t.width), 0.8);
        EXPECT_EQ(Value(t.angle), 0.3);
        EXPECT_EQ(Value(t.spacing), c.spacing) << c.tag;
        EXPECT_EQ(Value(t.slant), 0);
        EXPECT_STREQ(t.text, "Y12");
        const B_STREET& q = g.param;
        EXPECT_EQ(Value(q.group), 0) << "3.x keeps no parameter group";
        EXPECT_EQ(Value(q.layer), 9);
        EXPECT_EQ(Value(q.colour), 0x445566);
        // 2.1 + 100 across and 2.97 - 200 = -197.03 down, by the same rule as the figures.
        EXPECT_PT_NEAR(102.1, -197.03, q.origin, 1e-12);
        EXPECT_EQ(Value(q.overall_line_offset), 12);
        EXPECT_EQ(Value(q.x_pitches[1]), 4000);
        EXPECT_EQ(Value(q.y_side), 957);
        EXPECT_EQ(Value(q.thousands_separator), 0);
    }
}

TEST_F(SectionTest, RoundTrip356HalvesSizesAndLosesWhatTheLayoutLacks) {
    MakeSampleGrids();
    auto before = std::make_unique<STREET[]>(2);
    std::memcpy(before.get(), CStreetList::data, 2 * sizeof(STREET));
    const std::vector<uint8_t> bytes = Write(kTag356);
    ASSERT_EQ(bytes.size(), 4 + 2 * k35.record);
    // The size is the third double after the 13-byte header: 13 + 16 = 29.
    EXPECT_EQ(At<double>(bytes, 4 + 16 + 29), Value(before[0].points[0].size) / 2);
    // The last byte of the text's character field, which runs from 100 up to the spacing at 296;
    // it must be zero, not left over from something else.
    EXPECT_EQ(At<uint8_t>(bytes, 4 + 32616 + 295), 0);
    list.FreeMemory();
    ASSERT_EQ(Read(kTag356, bytes), 1);
    for (int g = 0; g < 2; ++g) {
        const STREET& was = before[g];
        const STREET& now = Grid(g);
        for (int k = 0; k < was.point_count; ++k) {
            // Halving and doubling a double of this size only changes its exponent, so no
            // tolerance is needed.
            EXPECT_EQ(Value(now.points[k].size), Value(was.points[k].size)) << "exactly";
            EXPECT_PT_NEAR(was.points[k].x, was.points[k].y,
                           (DPT{now.points[k].x, now.points[k].y}), 1e-9);
        }
        for (int k = 0; k < was.circle_count; ++k) {
            EXPECT_PT_NEAR(was.circles[k].x, was.circles[k].y,
                           (DPT{now.circles[k].x, now.circles[k].y}), 1e-9);
            EXPECT_EQ(Value(now.circles[k].header.line_kind),
                      Value(was.circles[k].header.line_kind));
        }
        for (int k = 0; k < was.line_count; ++k) {
            // The kinds are translated to the old numbering on writing and back on reading; the
            // two tables have to undo each other for the kinds a grid uses.
            EXPECT_EQ(Value(now.lines[k].header.line_kind), Value(was.lines[k].header.line_kind))
                << k;
        }
        const TEXT& text = now.texts[0];
        // 0.1 passes through a float, so the value read is the float nearest to 0.1, widened
        // again.
        EXPECT_EQ(Value(text.spacing), static_cast<double>(0.1f)) << "single precision";
        EXPECT_EQ(Value(text.slant), 0);
        EXPECT_EQ(Value(text.header.font), 3);
        EXPECT_EQ(Value(text.header.flags), 0x11);
        EXPECT_STREQ(text.text, was.texts[0].text);
        EXPECT_EQ(Value(now.param.group), 0);
        // Grid 0 had its separator set to 1, so the loss is real there.
        EXPECT_EQ(Value(now.param.thousands_separator), 0);
        EXPECT_PT_NEAR(was.param.origin.x, was.param.origin.y, now.param.origin, 1e-9);
        EXPECT_EQ(Value(now.param.x_pitch_count), Value(was.param.x_pitch_count));
    }
}

TEST_F(SectionTest, OverlongStoredTextsAreCutToWholeCharacters) {
    // 3.5: 18 one-byte characters and a double-byte one that would end past
    // byte 19; 4.0: 20 bytes with no zero.
    Bytes b35 = Record3x(true);
    // The double-byte character would fill bytes 19 and 20 and leave no room for the closing zero.
    // It is dropped whole, since half of it would be a broken character.
    b35.Text(4 + 32616 + 100, "ABCDEFGHIJKLMNOPQR寸ZZ");
    ASSERT_EQ(Read(kTag356, b35.data()), 1);
    EXPECT_STREQ(Grid(0).texts[0].text, "ABCDEFGHIJKLMNOPQR");

    Bytes b40;
    b40.Put<int32_t>(0, 1).Put<int32_t>(4 + 12, 1).Text(4 + 32416 + 119, "ABCDEFGHIJKLMNOPQRST");
    b40.Put<int32_t>(4 + 60216 + 57, 1).Put<int32_t>(4 + 60216 + 865, 1).Reach(4 + k40.record);
    ASSERT_EQ(Read(kTag40, b40.data()), 1);
    // Twenty letters fill the field completely, so the T gives way to the closing zero and A to S
    // remain.
    EXPECT_STREQ(Grid(0).texts[0].text, "ABCDEFGHIJKLMNOPQRS");

    Bytes b50;
    b50.Put<int32_t>(0, 1).Put<int32_t>(4 + 12, 1).Text(4 + 33016 + 120, "ABCDEFGHIJKLMNOPQRST");
    b50.Reach(4 + k50.record);
    ASSERT_EQ(Read(kTag50, b50.data()), 1);
    // The same rule holds for 5.0, although its record is otherwise taken over nearly as it
    // stands.
    EXPECT_STREQ(Grid(0).texts[0].text, "ABCDEFGHIJKLMNOPQRS");
}

// ---------------------------------------------------------------- dispatch and damage

TEST_F(SectionTest, EmptyAndFullListsWriteACountAndTheirRecords) {
    // The 3.4 layout is missing because it is read but not written.
    const struct { Layout layout; } cases[] = {{k35}, {k40}, {k50}};
    for (const auto& c : cases) {
        list.FreeMemory();
        const std::vector<uint8_t> empty = Write(c.layout.tag);
        EXPECT_EQ(empty, (std::vector<uint8_t>{0, 0, 0, 0})) << c.layout.tag;
        // A grid has to be present here, or the emptying below would prove nothing.
        Make(GridParams({1000}, {1000}));
        ASSERT_EQ(Read(c.layout.tag, empty), 1);
        EXPECT_EQ(CStreetList::No, 0) << "reading an empty section empties the list";
        // The list is empty at this point, so this fills it exactly to capacity.
        for (int g = 0; g < kStreetCapacity; ++g) Make(GridParams({1000}, {1000}));
        EXPECT_EQ(Write(c.layout.tag).size(), 4 + kStreetCapacity * c.layout.record)
            << c.layout.tag;
    }
}

TEST_F(SectionTest, VersionsWithoutAGridSectionWriteNothingAndReadAnEmptyList) {
    Make(GridParams({1000}, {1000}));
    // 3.53 to 3.55 can be read but write no section, not even a count; the call still answers 1.
    for (const char* tag : {kTag353, kTag354, kTag355, kTag352, "Korvo-2D-Vr9.9"}) {
        EXPECT_TRUE(Write(tag).empty()) << tag;
    }
    // Starts at a value the read cannot leave behind by chance, so the 0 below must have been set
    // by it.
    ULONGLONG end = 99;
    // The bytes claim one grid, yet the version has no grid section, so they must be left for
    // whatever reads next.
    ASSERT_EQ(Read("Korvo-2D-Vr3.52", {1, 0, 0, 0}, &end), 1);
    EXPECT_EQ(CStreetList::No, 0);
    EXPECT_EQ(end, 0u) << "nothing is read";
}

TEST_F(SectionTest, DamagedSectionsAreRefusedAndTheListStays) {
    // Made once for all layouts: every refusal has to leave it intact for the cases that follow.
    Make(GridParams({1000}, {1000}));
    const STREET kept = Grid(0);
    for (const Layout& layout : {k34, k35, k40, k50}) {
        // Count and number of records are separate, so that a section can claim more grids than it
        // holds.
        auto section = [&](int32_t count, size_t records) {
            Bytes b;
            b.Put<int32_t>(0, count).Reach(4 + records * layout.record);
            return b;
        };
        // For 4.0 this is 4 + 60216 + 57 = 60277.
        const size_t pitchX = 4 + layout.params + layout.pitchCountX;
        const struct {
            const char* name;
            Bytes bytes;
        } cases[] = {
            {"cut inside its record", section(1, 1).Cut(4 + layout.record - 1)},
            {"cut inside its count", section(0, 0).Cut(3)},
            {"a negative count", section(-1, 1)},
            {"a huge count", section(0x7FFFFFFF, 1)},
            {"six grids", section(6, 6)},
            {"201 points", section(1, 1).Put<int32_t>(4, 201)},
            {"a negative line count", section(1, 1).Put<int32_t>(8, -1)},
            {"201 texts", section(1, 1).Put<int32_t>(16, 201)},
            {"101 X pitches", section(1, 1).Put<int32_t>(pitchX, 101)},
            {"a sound grid and a damaged one",
             section(2, 2).Put<int32_t>(4 + layout.record + 12, 500)},
        };
        // In the last case the first grid is sound and the second claims 500 texts, so the list
        // may be replaced only after every record has been checked.
        for (const auto& c : cases) {
            ULONGLONG end = 99;
            // Uses ReadFile, not Read: the bytes Read appends would fill up a section cut short by
            // one byte.
            EXPECT_EQ(ReadFile(layout.tag, c.bytes.data(), &end), 0) << layout.tag << ": " << c.name;
            EXPECT_EQ(end, 0u) << layout.tag << ": " << c.name << ": the file goes back to the section's start";
            ASSERT_EQ(CStreetList::No, 1) << layout.tag << ": " << c.name;
            EXPECT_EQ(std::memcmp(&kept, &Grid(0), sizeof kept), 0) << layout.tag << ": " << c.name;
        }
    }
}

// The grid list in the damaged-section check every list shares. Its store
// is a fixed array; the check copies records out through a pointer.
class GridDamageList : public GridList {
public:
    // Points at the first record of the one static store and copies nothing, so the check sees the
    // grids the fixture made.
    static inline STREET* const data = CStreetList::data;
};

class GridDamage : public GridTest, public ::testing::WithParamInterface<sectionfiles::DamageCase> {};

TEST_P(GridDamage, IsRefusedWithTheListAndTheFilePositionKept) {
    // The grid that has to survive. It is made through the fixture's list but seen through the
    // second list object below, as the store is static.
    Make(GridParams({1000}, {1000}));
    GridDamageList reader;
    // The case name is part of the file name, so the cases do not write over each other's files.
    sectionfiles::ExpectDamagedSectionRefused(reader, GetParam(), GridFile(GetParam().name));
}

// A count of -1, and six grids where five fit, in every layout.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GridDamage,
    ::testing::Values(sectionfiles::DamageCase{"negative34", kTag353, k34.record, -1, 0, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"six34", kTag353, k34.record, 6, 6, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"negative35", kTag356, k35.record, -1, 0, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"six35", kTag356, k35.record, 6, 6, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"negative40", kTag40, k40.record, -1, 0, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"six40", kTag40, k40.record, 6, 6, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"negative50", kTag50, k50.record, -1, 0, 0, 0, 0, 0},
                      sectionfiles::DamageCase{"six50", kTag50, k50.record, 6, 6, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<sectionfiles::DamageCase>& info) { return std::string(info.param.name); });

// A count outside 0 to capacity is refused before the first byte: the answer is 0 and the file
// stays empty, without so much as a count.
TEST_F(SectionTest, DamagedStoreIsNotWritten) {
    CStreetList::No = -1;
    EXPECT_TRUE(Write(kTag50, 0).empty());
    CStreetList::No = kStreetCapacity + 1;
    EXPECT_TRUE(Write(kTag40, 0).empty());
    // The count is static and outlives this test, so it is put back before other code walks the
    // list by it.
    CStreetList::No = 0;
}

}  // namespace
