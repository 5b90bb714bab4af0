// The hatching section in its 5.0, 4.0 and 3.5 layouts: byte images built
// from the layout tables, read and written; round trips with what each old
// layout loses; damaged sections refused; and the walk agreeing with what
// the writers write.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hatch_fixture.h"
#include "listcommon/attached_list_fixture.h"
#include "platform/clock.h"
#include "sectionchain/chain_file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using hatchtest::Hatching;
using hatchtest::HatchingProbe;
using hatchtest::MakeCircle;
using hatchtest::MakeEllipse;
using hatchtest::MakeLine;
using hatchtest::MakePoint;
using hatchtest::SmallHatching;
using listcommon::testing::ScopedVersion;
using listcommon::testing::WithInt32;
using sectionchain::Get;
using sectionchain::Put;

// ---------------------------------------------------------------- images

// A byte image written field by field, as the layout tables give them.
class Bytes {
public:
    // Appends the value's own bytes in the machine's byte order, so the argument's type sets the
    // field width. An int literal would add four bytes, which is why the callers go through I32,
    // I16, U8 and F64. A struct passed here, such as P_LEN, must have no padding, or the padding
    // would land in the image.
    template <typename T>
    Bytes& Add(T value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof value);
        return *this;
    }
    Bytes& I32(int32_t v) { return Add(v); }
    Bytes& I16(int16_t v) { return Add(v); }
    Bytes& U8(uint8_t v) { return Add(v); }
    Bytes& F64(double v) { return Add(v); }
    Bytes& Zeros(size_t n) {
        bytes_.resize(bytes_.size() + n, 0);
        return *this;
    }
    // `text` in a field of `width` bytes, zero-filled.
    Bytes& Text(const std::string& text, size_t width) {
        // The start is kept as an offset because Zeros may grow the vector and move its buffer. A
        // pointer taken before that call would dangle.
        const size_t at = bytes_.size();
        Zeros(width);
        // Longer text is cut at `width`, and text that fills the field gets no terminator.
        // "AR-CONC" in 50 bytes leaves 43 zeros behind it.
        std::memcpy(bytes_.data() + at, text.data(), std::min(text.size(), width));
        return *this;
    }
    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Image() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Group and layer are plain ints here because their stored width depends on the form; AddHeader
// narrows them. Layer 300 keeps its value in the 5.0 and 4.0 forms but becomes 300 - 256 = 44 in
// the single byte of 3.5.
struct Head {
    int32_t id;
    uint8_t flag;
    int group;
    int layer;
    int32_t colour;
    uint8_t kind;
    uint8_t width;
};

// Shapes the bytes of an image and nothing else. The reader picks its layout from the version in
// force, so a test must pair the form with a matching ScopedVersion tag.
enum class Form { k50, k40, k35 };

// A figure header in the form of a layout: 5.0 H_FIG (15 bytes), 4.0
// H_FIG40 (14), 3.5 H_FIG35 (13).
void AddHeader(Bytes& b, Form form, const Head& h) {
    b.I32(h.id).U8(h.flag);
    // Field order matters as much as width: 5.0 and 4.0 put the group before the layer, 3.5 the
    // layer before the group. With the 4-byte id, the flag, the 4-byte colour, the kind and the
    // width, the sums are 15, 14 and 13 bytes.
    if (form == Form::k50) b.I16(static_cast<int16_t>(h.group)).I16(static_cast<int16_t>(h.layer));
    if (form == Form::k40) b.U8(static_cast<uint8_t>(h.group)).I16(static_cast<int16_t>(h.layer));
    if (form == Form::k35) b.U8(static_cast<uint8_t>(h.layer)).U8(static_cast<uint8_t>(h.group));
    b.I32(h.colour).U8(h.kind).U8(h.width);
}

// The line sizes a 3.5 line, circle or ellipse carries behind its header.
void AddLineSizes(Bytes& b, Form form, uint8_t kind) {
    if (form != Form::k35) return;
    CZemInfo zem;
    P_LEN lengths{};
    // The kind passed in is the one stored in the 3.5 file, not the wider kind a figure has after
    // reading. The lengths add 6 bytes: a 3.5 line is 13 + 6 + 48 = 67.
    zem.SetLsize(kind, &lengths);
    b.Add(lengths);
}

void AddPoint(Bytes& b, Form form, const Head& h, double x, double y, double size, double angle) {
    AddHeader(b, form, h);
    b.F64(x).F64(y).F64(size);
    // A 3.5 point ends after its size, 13 + 24 = 37 bytes, so its angle has nowhere to come from
    // and reads as 0. Points carry no line sizes in any form.
    if (form != Form::k35) b.F64(angle);
}

void AddLine(Bytes& b, Form form, const Head& h, double x1, double y1, double x2, double y2) {
    AddHeader(b, form, h);
    AddLineSizes(b, form, h.kind);
    // The constants deliberately disagree with the geometry: the boundary line is 10 long, yet 3.5
    // is stored. The 5.0 test compares the written bytes with these, so recomputing the length on
    // reading or writing would make it fail.
    b.F64(x1).F64(y1).F64(x2).F64(y2).F64(3.5).F64(0.25);  // length and angle, carried
}

void AddCircle(Bytes& b, Form form, const Head& h, double x, double y, double r, double start, double end) {
    AddHeader(b, form, h);
    AddLineSizes(b, form, h.kind);
    b.F64(x).F64(y).F64(r).F64(start).F64(end);
}

void AddEllipse(Bytes& b, Form form, const Head& h, double x, double y, double tilt) {
    AddHeader(b, form, h);
    AddLineSizes(b, form, h.kind);
    // Seven doubles follow the header. The fifth, 2, comes back as axis_x, and the tilt is last,
    // so in a 4.0 ellipse it stands at 14 + 6 * 8 = 62.
    b.F64(x).F64(y).F64(0).F64(1).F64(2).F64(1).F64(tilt);
}

// One hatching's pattern head: 114 bytes, or the 164 of 3.5.
void AddPatternHead(Bytes& b, Form form, int32_t pattern, int32_t option, const std::string& text) {
    b.I32(pattern).I32(option);
    // The wider 3.5 text field is the whole difference between the heads: 4 + 4 + 50 + 56 = 114
    // against 4 + 4 + 100 + 56 = 164. It also moves the doubles from +58 to +108.
    b.Text(text, form == Form::k35 ? 100 : 50);
    // Each double has its own value, so a reader that is off by one field is noticed.
    // parameters[0] is the second of them, not the first, and therefore reads as 1.5.
    for (int k = 0; k < 7; ++k) b.F64(k + 0.5);  // the 56 parameter bytes (memory +58 to +113)
}

void AddLoops(Bytes& b) {
    // One byte and a hundred 16-bit numbers make the 201 bytes of the loop table. The numbers
    // count up from 0, so the last one, arc_marks[49], must read as 99 if no entry is shifted.
    b.U8(2);
    for (int k = 0; k < 100; ++k) b.I16(static_cast<int16_t>(k));
}

// Where the ids of one hatching's pattern figures stand in its image.
struct PatternIds {
    // Offsets count from the start of the whole buffer, including the section's leading count. In
    // the 5.0 image the point's id stands at 4 + 114 + 201 + 8 + 63 + 55 + 16 = 461. There is no
    // entry for a circle because the image has none.
    size_t point;
    size_t line;
    size_t ellipse;
};

// A hatching of one boundary line and circle in group 1, one pattern point,
// line and ellipse (no circle), positions given in the file's own frame.
struct HatchingImage {
    Form form;
    int32_t pattern = 3;
    int32_t option = 5;
    std::string text = "AR-CONC";
    DPT at{-105, -74.25};  // every position of the image
    double tilt = 0.5;
    uint8_t pointKind = kPointCircle;
    uint8_t lineKind = 2;
    int layer = 300;

    // Appends one record in the order the section stores it and returns where the pattern ids
    // went. It does not write the section's count; the caller puts that first, and may add several
    // records behind it.
    PatternIds Add(Bytes& b) const {
        const Head boundary{77, 0, 1, layer, 0xFF, lineKind, 1};
        // This local hides the member of the same name, hence `this->pattern` in the call for the
        // head. Id 88 differs from the boundary's 77 so that a test can tell renewed ids from kept
        // ones.
        const Head pattern{88, CHatchingList::kKindCode, 1, layer, 0x00FF00, lineKind, 2};
        Head point = pattern;
        point.kind = pointKind;
        AddPatternHead(b, form, this->pattern, option, text);
        AddLoops(b);
        // The boundary counts are lines, then circles, and the figures follow in that order.
        b.I32(1).I32(1);
        AddLine(b, form, boundary, at.x, at.y, at.x + 10, at.y);
        AddCircle(b, form, boundary, at.x, at.y, 2, 0, 0);
        // The pattern counts are points, lines, circles and ellipses. The zero for circles still
        // takes its four bytes, and the figures below must match these counts, or everything
        // behind them is read from the wrong place.
        b.I32(1).I32(1).I32(0).I32(1);
        PatternIds ids{};
        ids.point = b.Size();
        AddPoint(b, form, point, at.x, at.y, 0.25, 0.75);
        ids.line = b.Size();
        AddLine(b, form, pattern, at.x, at.y, at.x + 1, at.y + 1);
        ids.ellipse = b.Size();
        AddEllipse(b, form, pattern, at.x, at.y, tilt);
        return ids;
    }
};

// The stored hatching's pattern ids put into an image.
void PutIds(std::vector<uint8_t>* bytes, const PatternIds& at, const HATCH& h) {
    // Reading gives pattern figures new ids, so an image must be patched before it is compared
    // with what the writer makes of the list. The hatching needs at least one point, line and
    // ellipse, as the image has. Boundary ids are left alone because the reader keeps them.
    Put(bytes, at.point, int32_t{h.points[0].header.id});
    Put(bytes, at.line, int32_t{h.lines[0].header.id});
    Put(bytes, at.ellipse, int32_t{h.ellipses[0].header.id});
}

// ---------------------------------------------------------------- fixture

class HatchingSectionTest : public listcommon::testing::AttachedSectionTest<HatchingProbe> {
protected:
    void SetUp() override {
        AttachedSectionTest::SetUp();
        // Gives group 1 the scale 2 on which the sheet-centre numbers rest. Half an A3 sheet is
        // 210 by 148.5, and divided by 2 that is 105 by 74.25, the shift seen in the 4.0 and 3.5
        // tests.
        listcommon::testing::SetGroupScales(1, 2, 2);
    }
    void FillList() override {
        for (int k = 0; k < 2; ++k) {
            // The pattern line of hatching k starts at x = k, so the two can be told apart. The
            // damage test relies on this when it expects x1 = 1 in the second one.
            Hatching h = SmallHatching(k, 0);
            HATCH record = h.Record();
            ASSERT_EQ(list.MakeHatching(&record), 1);
        }
    }
    // Refers straight into the static list data without a range check. Check the number of
    // hatchings first, and take the reference anew after every read, as the loops below do.
    static const HATCH& At(long i) { return CHatchingList::data[i]; }

    // A section of one hatching `image`.
    static std::vector<uint8_t> OneHatching(const HatchingImage& image, PatternIds* ids = nullptr) {
        Bytes b;
        b.I32(1);
        // The count is already in the buffer, so the offsets returned are good for the finished
        // section without adding 4.
        const PatternIds at = image.Add(b);
        if (ids != nullptr) *ids = at;
        return b.Image();
    }
};

// ---------------------------------------------------------------- 5.0

TEST_F(HatchingSectionTest, Reads50AsStoredWithNewPatternIds) {
    ScopedVersion version(kTag50);
    HatchingImage image{Form::k50};
    image.at = {12, 34};
    PatternIds ids{};
    const std::vector<uint8_t> bytes = OneHatching(image, &ids);
    // The terms follow the file: count, head, loop table, boundary counts, boundary line and
    // circle, pattern counts, point, line, ellipse. Together they are 642 bytes.
    ASSERT_EQ(bytes.size(), 4 + 114 + 201 + 8 + 63 + 55 + 16 + 47 + 63 + 71u);
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 1));
    const HATCH& h = At(0);
    // The unary plus makes a copy of the field. The test macros take their arguments by reference,
    // and a field of a packed record may lie at an address that a reference of its type must not
    // have.
    EXPECT_EQ(+h.head.pattern, 3);
    EXPECT_EQ(+h.head.option, 5);
    EXPECT_STREQ(h.head.text, "AR-CONC");
    EXPECT_EQ(+h.head.parameters[0], 1.5);
    EXPECT_EQ(+h.loops.loop_count, 2);
    EXPECT_EQ(+h.loops.arc_marks[49], 99);
    ASSERT_EQ(+h.boundary_line_count, 1);
    EXPECT_EQ(+h.boundary_lines[0].header.id, 77) << "boundary headers are kept";
    EXPECT_EQ(+h.boundary_lines[0].x2, 22);
    EXPECT_EQ(+h.boundary_circles[0].radius, 2);
    EXPECT_EQ(+h.points[0].x, 12);
    EXPECT_EQ(+h.points[0].angle, 0.75);
    EXPECT_EQ(+h.points[0].header.layer, 300);
    EXPECT_NE(+h.points[0].header.id, 88) << "pattern ids are renewed";
    // All figures of one pattern share a single new id, so the point's id must equal the line's.
    EXPECT_EQ(+h.points[0].header.id, +h.lines[0].header.id);
    EXPECT_EQ(+h.ellipses[0].tilt, 0.5);
    EXPECT_EQ(+h.circle_count, 0);

    // 5.0 stores positions as they are, so apart from the three renewed ids the written section
    // must match the image byte for byte.
    ExpectWrittenAsRead(bytes, [&](std::vector<uint8_t>* expected) { PutIds(expected, ids, At(0)); });
}

TEST_F(HatchingSectionTest, WritersLeaveOutHatchingsWithoutBoundaryOrPattern) {
    Hatching noPattern = SmallHatching();
    noPattern.points.clear();
    noPattern.lines.clear();
    noPattern.circles.clear();
    noPattern.ellipses.clear();
    Hatching noBoundary = SmallHatching();
    noBoundary.boundaryLines.clear();
    for (Hatching* h : {&noPattern, &noBoundary}) {
        HATCH record = h->Record();
        // MakeHatching returns 1 for both incomplete hatchings; it is the writers that leave them
        // out.
        ASSERT_EQ(list.MakeHatching(&record), 1);
    }
    FillList();
    struct Case {
        const char* tag;
        size_t recordBytes;  // of SmallHatching: 4 boundary lines, one pattern figure of each kind
    } const cases[] = {
        {kTag50, 114 + 201 + 8 + 4 * 63 + 16 + 47 + 63 + 55 + 71},
        {kTag40, 114 + 201 + 8 + 4 * 62 + 16 + 46 + 62 + 54 + 70},
        {kTag356, 164 + 201 + 8 + 4 * 67 + 16 + 37 + 67 + 59 + 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ScopedVersion version(c.tag);
        int result = 0;
        const std::vector<uint8_t> written = WrittenSection("kept", &result);
        EXPECT_EQ(result, 1);
        // The count and the size cover the two complete hatchings alone. For 5.0 a record is 827
        // bytes, so the section is 4 + 2 * 827 = 1658. A count that included the skipped ones
        // would send a reader past the last record.
        ASSERT_EQ(written.size(), 4 + 2 * c.recordBytes);
        EXPECT_EQ(Get<int32_t>(written, 0), 2);

        // The walk finds the end of what the writer wrote.
        sectionchain::ChainFile file(c.tag);
        // The sections ahead of the hatchings must be present because the walk starts from the end
        // of the sign section. The blocks section behind them shows that the walk stops at the
        // hatchings' own end and not at the end of the file.
        file.EmptyBefore(sectionchain::Section::kHatching);
        const uint64_t start = file.Size();
        file.Bytes(written.data(), written.size()).EmptySection(sectionchain::Section::kBlocks);
        EXPECT_EQ(list.SeekToEnd(file.Save("written").c_str()), start + written.size());
    }
    ScopedVersion version(kTag355);
    int result = 0;
    EXPECT_TRUE(WrittenSection("3.55", &result).empty()) << "3.55 is read, never written";
    EXPECT_EQ(result, 1);
}

// ---------------------------------------------------------------- 4.0

TEST_F(HatchingSectionTest, Reads40FromTheSheetCentreWithoutOptionOrTilt) {
    ScopedVersion version(kTag40);
    struct Case {
        const char* name;
        int32_t pattern;
        uint8_t pointKind;  // after the read
    } const cases[] = {
        {"pattern 210: points become dots", 210, kPointDot},
        {"any other pattern keeps the point kind", 3, kPointCircle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HatchingImage image{Form::k40};
        image.pattern = c.pattern;
        const std::vector<uint8_t> bytes = OneHatching(image);
        ASSERT_EQ(bytes.size(), 4 + 114 + 201 + 8 + 62 + 54 + 16 + 46 + 62 + 70u);
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 1));
        const HATCH& h = At(0);
        // The image stores option 5, but a 4.0 read sets 0.
        EXPECT_EQ(+h.head.option, 0);
        EXPECT_STREQ(h.head.text, "AR-CONC");
        EXPECT_EQ(+h.points[0].header.line_kind, c.pointKind);
        // Group 1 at scale 2 on A3: (-105, -74.25) is the base origin.
        EXPECT_NEAR(+h.points[0].x, 0, 1e-12);
        EXPECT_NEAR(+h.points[0].y, 0, 1e-12);
        EXPECT_EQ(+h.points[0].size, 0.25);
        EXPECT_EQ(+h.points[0].angle, 0.75);
        // The origin is shifted and nothing is stretched: the stored -104 becomes -104 + 105 = 1,
        // and the boundary's -95 becomes 10. The group's scale enters through the shift alone. The
        // tolerance allows for rounding in that sum.
        EXPECT_NEAR(+h.lines[0].x2, 1, 1e-12);
        EXPECT_NEAR(+h.boundary_lines[0].x2, 10, 1e-12);
        EXPECT_NEAR(+h.boundary_circles[0].y, 0, 1e-12);
        EXPECT_NEAR(+h.ellipses[0].x, 0, 1e-12);
        EXPECT_EQ(+h.ellipses[0].tilt, 0) << "the 4.0 tilt is not taken";
        EXPECT_EQ(+h.ellipses[0].axis_x, 2);
        EXPECT_EQ(+h.lines[0].header.layer, 300);
        EXPECT_EQ(+h.lines[0].header.group, 1);
        EXPECT_EQ(+h.lines[0].header.colour, 0x00FF00);
    }
}

TEST_F(HatchingSectionTest, Writes40FromTheSheetCentre) {
    // Group 1 is needed here because the expected shift of 105 by 74.25 belongs to its scale of 2.
    Hatching h = SmallHatching(0, 0, 1);
    h.ellipses[0].tilt = 0.5;
    HATCH record = h.Record();
    ASSERT_EQ(list.MakeHatching(&record), 1);
    ScopedVersion version(kTag40);
    int result = 0;
    const std::vector<uint8_t> written = WrittenSection("40", &result);
    ASSERT_EQ(result, 1);
    const size_t head = 4;
    // The option and, further down, the tilt are written in 4.0 although a 4.0 read ignores both.
    // A round trip therefore loses them while the file still holds them.
    EXPECT_EQ(Get<int32_t>(written, head + 4), 7) << "the option is written";
    const size_t boundary = head + 114 + 201 + 8;
    // The first coordinate follows the 14-byte header, and y comes 8 bytes later at +22. The group
    // stands at +5, behind the 4-byte id and the flag.
    EXPECT_EQ(Get<double>(written, boundary + 14), -105.0);
    EXPECT_EQ(Get<double>(written, boundary + 22), -74.25);
    EXPECT_EQ(Get<uint8_t>(written, boundary + 5), 1) << "the group as a byte";
    // Skips the four boundary lines, the 16 bytes of pattern counts and the one 46-byte point: 327
    // + 248 + 16 + 46 = 637.
    const size_t line = boundary + 4 * 62 + 16 + 46;
    EXPECT_EQ(Get<double>(written, line + 14), -105.0) << "the pattern line starts at the origin";
    // The 54 bytes are the pattern circle, which SmallHatching has and HatchingImage lacks.
    const size_t ellipse = line + 62 + 54;
    EXPECT_EQ(Get<double>(written, ellipse + 14), 6 - 105.0);
    EXPECT_EQ(Get<double>(written, ellipse + 62), 0.5) << "the tilt is written";
    EXPECT_EQ(written.size(), ellipse + 70);
}

// ---------------------------------------------------------------- 3.5

TEST_F(HatchingSectionTest, Reads35MirroredWithDotsOfTwiceTheSize) {
    for (const char* tag : {kTag353, kTag354, kTag355, kTag356}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        HatchingImage image{Form::k35};
        // 3.5 measures y downwards from the top, so the origin is stored with +74.25 where 4.0 has
        // -74.25.
        image.at = {-105, 74.25};
        image.text = std::string(60, 'A');
        // A 3.5 layer is one byte, so the image's default of 300 would not survive; 9 does.
        image.layer = 9;
        const std::vector<uint8_t> bytes = OneHatching(image);
        ASSERT_EQ(bytes.size(), 4 + 164 + 201 + 8 + 67 + 59 + 16 + 37 + 67 + 75u);
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(bytes, 1));
        const HATCH& h = At(0);
        EXPECT_EQ(+h.head.pattern, 3);
        EXPECT_EQ(+h.head.option, 0);
        // The file's text field holds 100 bytes but the one in memory 50. Of the 60 letters 49 are
        // kept, which leaves room for the terminator.
        EXPECT_EQ(std::string(h.head.text), std::string(49, 'A'));
        EXPECT_EQ(+h.head.parameters[0], 1.5) << "the parameters come from +108";
        EXPECT_NEAR(+h.points[0].x, 0, 1e-12);
        EXPECT_NEAR(+h.points[0].y, 0, 1e-12);
        // Stored y is 74.25 + 1 = 75.25, and the reader takes 74.25 - 75.25 = -1.
        EXPECT_NEAR(+h.lines[0].y2, -1, 1e-12) << "y is mirrored";
        EXPECT_EQ(+h.points[0].size, 0.5);
        EXPECT_EQ(+h.points[0].angle, 0);
        EXPECT_EQ(+h.points[0].header.line_kind, kPointDot);
        EXPECT_EQ(+h.lines[0].header.line_kind, 7) << "old kind 2 widens to 7";
        EXPECT_EQ(+h.lines[0].header.layer, 9);
        EXPECT_EQ(+h.ellipses[0].tilt, 0.5);
        EXPECT_NEAR(+h.boundary_circles[0].y, 0, 1e-12);
    }
}

TEST_F(HatchingSectionTest, Writes356MirroredWithHalfSizesAndLineSizes) {
    Hatching h = SmallHatching(0, 0, 1);
    h.points[0].size = 3;
    h.lines[0].header.line_kind = 7;
    h.head.parameters[0] = 2.5;
    HATCH record = h.Record();
    ASSERT_EQ(list.MakeHatching(&record), 1);
    ScopedVersion version(kTag356);
    int result = 0;
    const std::vector<uint8_t> written = WrittenSection("356", &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.data()) + 4 + 8), "ANSI31");
    // The text takes 50 bytes at +8, so +58 is the first byte of the filler that widens the field
    // to 100.
    EXPECT_EQ(Get<uint8_t>(written, 4 + 8 + 50), 0) << "50 zero bytes follow the text";
    EXPECT_EQ(Get<double>(written, 4 + 108 + 8), 2.5) << "the parameters at +108";
    const size_t boundary = 4 + 164 + 201 + 8;
    // In 3.5 a line's coordinates begin at 13 + 6 = 19, behind the header and the line sizes. A
    // point has no line sizes, so its own begin at +13.
    EXPECT_EQ(Get<double>(written, boundary + 19), -105.0);
    EXPECT_EQ(Get<double>(written, boundary + 27), 74.25);
    const size_t point = boundary + 4 * 67 + 16;
    EXPECT_EQ(Get<double>(written, point + 13), 5 - 105.0);
    EXPECT_EQ(Get<double>(written, point + 21), 74.25 - 5);
    EXPECT_EQ(Get<double>(written, point + 29), 1.5) << "half the symbol size";
    const size_t line = point + 37;
    // The kind is at 4 + 1 + 1 + 1 + 4 = 11: id, flag, layer, group and colour come before it.
    EXPECT_EQ(Get<uint8_t>(written, line + 11), 2) << "kind 7 shrinks to 2";
    CZemInfo zem;
    P_LEN lengths{};
    // The sizes must be those of the stored kind 2, not of the kind 7 in memory.
    zem.SetLsize(2, &lengths);
    P_LEN stored = Get<P_LEN>(written, line + 13);
    EXPECT_EQ(std::memcmp(&stored, &lengths, sizeof lengths), 0);
    EXPECT_EQ(written.size(), line + 67 + 59 + 75);
}

// ---------------------------------------------------------------- round trips

// Appends `h`, writes the list under `tag` and reads it back.
class HatchingRoundTripTest : public HatchingSectionTest {
protected:
    void RoundTrip(const char* tag, Hatching h) {
        // Empties the list so that the section holds `h` alone. The hatching is passed by value
        // because Record hands out pointers into its vectors, which must stay alive and unresized
        // through MakeHatching.
        list.FreeMemory();
        HATCH record = h.Record();
        ASSERT_EQ(list.MakeHatching(&record), 1);
        // Stays in force to the end of the function, so writing and reading use the same layout.
        ScopedVersion version(tag);
        int result = 0;
        const std::vector<uint8_t> written = WrittenSection("trip", &result);
        ASSERT_EQ(result, 1);
        // Emptied again, so what the tests look at afterwards comes from the written bytes and not
        // from the hatching that was put in.
        list.FreeMemory();
        ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(written, 1));
    }
};

TEST_F(HatchingRoundTripTest, EveryWrittenLayoutComesBackWithItsLosses) {
    Hatching h = SmallHatching(3, 4, 1);
    std::strcpy(h.head.text, std::string(49, 'B').c_str());
    h.points[0].angle = 0.3;
    h.points[0].size = 2;
    h.ellipses[0].tilt = 0.5;
    struct Case {
        const char* tag;
        int32_t option;
        double pointAngle, tilt;
        uint8_t pointKind;
        double tolerance;
    } const cases[] = {
        {kTag50, 7, 0.3, 0.5, kPointAsterisk, 0},
        {kTag40, 0, 0.3, 0, kPointAsterisk, 1e-12},
        {kTag356, 0, 0, 0.5, kPointDot, 1e-12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The tolerance is 0 for 5.0, which stores coordinates unchanged. The older layouts shift
        // them on writing and back on reading, which may round.
        ASSERT_NO_FATAL_FAILURE(RoundTrip(c.tag, h));
        const HATCH& back = At(0);
        EXPECT_EQ(std::string(back.head.text), std::string(49, 'B'));
        EXPECT_EQ(+back.head.option, c.option);
        EXPECT_EQ(+back.head.parameters[5], 0);
        EXPECT_EQ(+back.points[0].angle, c.pointAngle);
        // The size survives 3.56 because the two conversions cancel: 2 is written as 1 and read
        // back as 2.
        EXPECT_EQ(+back.points[0].size, 2);
        EXPECT_EQ(+back.points[0].header.line_kind, c.pointKind);
        EXPECT_EQ(+back.ellipses[0].tilt, c.tilt);
        EXPECT_NEAR(+back.lines[0].x1, 3, c.tolerance);
        EXPECT_NEAR(+back.lines[0].y1, 4, c.tolerance);
        EXPECT_NEAR(+back.boundary_lines[2].y1, 10, c.tolerance);
        EXPECT_NEAR(+back.circles[0].y, 6, c.tolerance);
        EXPECT_NEAR(+back.ellipses[0].x, 6, c.tolerance);
        EXPECT_EQ(+back.boundary_line_count, 4);
        EXPECT_EQ(+back.lines[0].header.flag, CHatchingList::kKindCode);
    }
}

TEST_F(HatchingRoundTripTest, OldLayoutsNarrowLineKindsGroupsAndLayers) {
    struct Case {
        uint8_t kind;
        uint8_t after356;
    } const kinds[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {6, 4}, {7, 7}, {9, 7}, {10, 10}, {12, 10}};
    // The 3.56 results fall in steps of three. Kind 9 fits (9 - 1) / 3 = 2 in the file and 2 * 3 +
    // 1 = 7 on the way back, so 7 and 9 can no longer be told apart. Kinds 1, 4, 7 and 10 come
    // back unchanged.
    for (const Case& k : kinds) {
        SCOPED_TRACE(static_cast<int>(k.kind));
        Hatching h = SmallHatching();
        h.lines[0].header.line_kind = k.kind;
        h.circles[0].header.line_kind = k.kind;
        ASSERT_NO_FATAL_FAILURE(RoundTrip(kTag356, h));
        EXPECT_EQ(+At(0).lines[0].header.line_kind, k.after356);
        EXPECT_EQ(+At(0).circles[0].header.line_kind, k.after356);
        ASSERT_NO_FATAL_FAILURE(RoundTrip(kTag40, h));
        EXPECT_EQ(+At(0).lines[0].header.line_kind, k.kind) << "4.0 keeps the line kind";
    }
    Hatching wide = SmallHatching();
    wide.lines[0].header.layer = 300;
    ASSERT_NO_FATAL_FAILURE(RoundTrip(kTag40, wide));
    EXPECT_EQ(+At(0).lines[0].header.layer, 300) << "4.0 keeps layers above 255";
    ASSERT_NO_FATAL_FAILURE(RoundTrip(kTag356, wide));
    EXPECT_EQ(+At(0).lines[0].header.layer, 300 - 256) << "3.56 does not";
}

// ---------------------------------------------------------------- damage

TEST_F(HatchingSectionTest, DamagedSectionsAreRefusedInEveryLayout) {
    struct Layout {
        const char* tag;
        Form form;
        size_t head;
        size_t line;
    } const layouts[] = {
        {kTag50, Form::k50, 114, 63},
        {kTag40, Form::k40, 114, 62},
        {kTag356, Form::k35, 164, 67},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.tag);
        ScopedVersion version(l.tag);
        // The 3.5 image narrows the default layer 300 to 44, which does not matter here because no
        // layer is checked.
        const std::vector<uint8_t> whole = OneHatching(HatchingImage{l.form});
        const size_t boundaryCounts = 4 + l.head + 201;
        // For 5.0 this is 319 + 8 + 63 + 55 = 445. The check below, that the fourth count there is
        // 1, guards the sum: a wrong offset would damage some other field and test nothing
        // intended.
        const size_t patternCounts = boundaryCounts + 8 + l.line + (l.line - 8);  // a circle is 8 shorter
        ASSERT_EQ(Get<int32_t>(whole, patternCounts + 12), 1) << "the ellipse count of the image";
        std::vector<uint8_t> shortened = whole;
        shortened.pop_back();
        // The cases cover a lost last byte, negative counts and counts too large for the bytes
        // that follow. Count 2 needs at least 2 * (114 + 201 + 8 + 16) = 678 bytes in 5.0, and 638
        // follow. The huge figure counts pass 32 bits once multiplied by a figure size, so the sum
        // must be made in 64.
        const std::vector<uint8_t> damaged[] = {
            shortened,
            WithInt32(whole, 0, -1),
            WithInt32(whole, 0, 2),
            WithInt32(whole, 0, 0x7FFFFFFF),
            WithInt32(whole, boundaryCounts, -1),
            WithInt32(whole, boundaryCounts + 4, 0x10000000),
            WithInt32(whole, patternCounts + 4, -5),
            WithInt32(whole, patternCounts + 12, 0x7FFFFFFF),
        };
        for (size_t d = 0; d < std::size(damaged); ++d) {
            SCOPED_TRACE(d);
            // Every case starts from the two hatchings of FillList, so a list changed by one case
            // cannot hide or cause a failure in the next.
            Refill();
            ASSERT_NO_FATAL_FAILURE(ExpectRefusedKeepingTwo(damaged[d]));
            EXPECT_EQ(+At(1).lines[0].x1, 1) << "the list is as it was";
        }
    }
}

TEST_F(HatchingSectionTest, HatchingsWithoutBoundaryOrPatternAreReadOverAndDropped) {
    ScopedVersion version(kTag50);
    Bytes b;
    b.I32(3);
    // No boundary: its pattern counts and figures follow all the same.
    AddPatternHead(b, Form::k50, 1, 0, "NONE");
    AddLoops(b);
    // Two boundary counts of zero, then one pattern line. The reader must still pass over that
    // line; if it stopped at the missing boundary, the next record would start in the wrong place.
    b.I32(0).I32(0).I32(0).I32(1).I32(0).I32(0);
    AddLine(b, Form::k50, {1, 4, 0, 0, 0, 1, 1}, 0, 0, 1, 1);
    // A boundary without a pattern.
    AddPatternHead(b, Form::k50, 2, 0, "EMPTY");
    AddLoops(b);
    b.I32(1).I32(0);
    AddLine(b, Form::k50, {1, 0, 0, 0, 0, 1, 1}, 0, 0, 1, 1);
    b.I32(0).I32(0).I32(0).I32(0);
    HatchingImage kept{Form::k50};
    kept.at = {40, 50};
    kept.Add(b);
    // Three records are stored and one is kept. That the kept one has pattern 3 and x = 40 shows
    // that both dropped records were passed over at their full length.
    ASSERT_NO_FATAL_FAILURE(ExpectReadWhole(b.Image(), 1));
    EXPECT_EQ(+At(0).head.pattern, 3);
    EXPECT_EQ(+At(0).points[0].x, 40);
}

TEST_F(HatchingSectionTest, UnsoundListsAreNotWritten) {
    FillList();
    // The true count is saved because the data is static: left at -1, it would still be there when
    // the list is next used or cleared.
    const int32_t lines = CHatchingList::data[0].line_count;
    CHatchingList::data[0].line_count = -1;
    for (const char* tag : {kTag50, kTag40, kTag356}) {
        SCOPED_TRACE(tag);
        ScopedVersion version(tag);
        ExpectNotWritten();
    }
    CHatchingList::data[0].line_count = lines;
}

TEST_F(HatchingSectionTest, TagsWithoutTheSectionReadNothingAndWriteNothing) {
    // The form of the image is of no account, since under these tags there is no hatching section
    // to take it for.
    ExpectNoSectionUnder({kTag20, kTag30, kTag35, kTag352}, OneHatching(HatchingImage{Form::k50}));
}

TEST_F(HatchingSectionTest, TheWalkFollowsThePredecessorAndTheFileEnd) {
    ScopedVersion version(kTag50);
    sectionchain::ChainFile missing(kTag50);
    missing.EmptyBefore(sectionchain::Section::kSign);  // the sign section is missing
    // Without a sign section its end is not found and SeekToTop gives 0. SeekToEnd must pass that
    // on as 0 and not walk from the start of the file.
    EXPECT_EQ(list.SeekToTop(missing.Save("missing").c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd(missing.Save("missing").c_str()), 0u);
    EXPECT_EQ(list.SeekToEnd("/nonexistent/drawing"), 0u);

    sectionchain::ChainFile file(kTag50);
    file.EmptyBefore(sectionchain::Section::kHatching);
    const uint64_t start = file.Size();
    const std::vector<uint8_t> section = OneHatching(HatchingImage{Form::k50});
    file.Bytes(section.data(), section.size()).EmptySection(sectionchain::Section::kBlocks);
    const std::string path = file.Save("found");
    EXPECT_EQ(list.SeekToTop(path.c_str()), start);
    EXPECT_EQ(list.SeekToEnd(path.c_str()), start + section.size());
    // The counts are intact here. What fails is the room for the pattern figures, which need 47 +
    // 63 + 71 = 181 bytes, and a section that cannot be walked to its end gives 0 instead of a
    // partial position.
    EXPECT_EQ(list.SeekToEnd(file.Save("cut", 8 + 1).c_str()), 0u) << "a section cut short";
}

}  // namespace
