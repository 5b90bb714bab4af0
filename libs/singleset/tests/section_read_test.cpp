// Reading the single-figure section of every version from files built byte
// by byte after the layout tables, damaged and truncated ones included;
// where a section ends (SeekToEnd) and the remark of a paged file.
#include "section_fixture.h"

namespace section_test {
namespace {

// ---------------------------------------------------------------- record bytes

enum class HeaderForm { k20, k35, k40 };

// One figure header; layer 7, group 0, colour 0x123456, the given line kind
// and width 2.
void PutFigHeader(Bytes& b, HeaderForm form, int32_t id, uint8_t kind) {
    // The headers take 12, 13 and 14 bytes. 2.0 and 3.0 put the layer before the group in one byte
    // each; 4.0 puts the group first and widens the layer to two bytes.
    switch (form) {
        case HeaderForm::k20:
            b.Int(id).Byte(7).Byte(0).Int(0x123456).Byte(kind).Byte(2);
            break;
        case HeaderForm::k35:
            b.Int(id).Byte(0).Byte(7).Byte(0).Int(0x123456).Byte(kind).Byte(2);
            break;
        case HeaderForm::k40:
            b.Int(id).Byte(0).Byte(0).Short(7).Int(0x123456).Byte(kind).Byte(2);
            break;
    }
}

// Before 4.0, lines, circles and ellipses carry six more bytes between header and coordinates. A
// reader that missed them would take every double from the wrong place.
void PutDashes(Bytes& b, HeaderForm form) {
    if (form != HeaderForm::k40) b.Short(0x0302).Short(0x0001).Short(0);
}

// A point at (10, 20) of size 1.5 (4.0: shape 5, angle 0.7).
Bytes OldPoint(HeaderForm form) {
    Bytes b;
    // The old forms store kind 1 here, yet the reader is expected to return a dot; the shape 5 is
    // kept from 4.0 alone.
    PutFigHeader(b, form, 501, form == HeaderForm::k40 ? 5 : 1);
    b.Doubles({10, 20, 1.5});
    if (form == HeaderForm::k40) b.Double(0.7);
    return b;
}

// A line from (0, 5) to (10, 5), length 10, direction 0; old kind 5.
Bytes OldLine(HeaderForm form) {
    Bytes b;
    // The same line style under two numbers: old kind 5 has to be read as 7, which 4.0 stores
    // directly.
    PutFigHeader(b, form, 502, form == HeaderForm::k40 ? 7 : 5);
    PutDashes(b, form);
    return b.Doubles({0, 5, 10, 5, 10, 0});
}

// A circle at (1, 2), radius 3, from 0.5 to 1.5.
Bytes OldCircle(HeaderForm form) {
    Bytes b;
    PutFigHeader(b, form, 503, 0);
    PutDashes(b, form);
    return b.Doubles({1, 2, 3, 0.5, 1.5});
}

// An ellipse at (1, 2) from 0.1 to 0.2 with axes 20 and 10, tilt 0.3 where
// the version keeps one.
Bytes OldEllipse(HeaderForm form, bool tilt) {
    // The tilt is a parameter of its own because the header form does not settle it: 2.0 and 3.0
    // share a header, but 3.0 has the tilt.
    Bytes b;
    PutFigHeader(b, form, 504, 0);
    PutDashes(b, form);
    b.Doubles({1, 2, 0.1, 0.2, 20, 10});
    if (tilt) b.Double(0.3);
    return b;
}

// Corners (0, 0), (1, 0), (1, 1), (0, 1), height 5, width 3.
void PutCorners(Bytes& b) { b.Doubles({0, 0, 1, 0, 1, 1, 0, 1}); }

enum class TextForm { k20, k30, k35, k351, k355, k40 };

// The text "AB" with angle 0.1 in each old form; the header asks for
// vertical writing with an underline where the form can say so, group 0,
// layer 7, colour 0x123456, font 3, spacing 0.5, slant 7.
Bytes OldText(TextForm form) {
    // The forms differ in field order as well as in size. The byte after the id is 0x14, 30 or
    // 0x3E depending on the form, and the flags table in the conversion test gives what each must
    // become. 2.0 has no such byte.
    Bytes b;
    switch (form) {
        case TextForm::k20:
            b.Int(505).Byte(7).Byte(0).Int(0x123456);
            PutCorners(b);
            return b.Doubles({5, 3, 0.1}).Text("AB", 101);
        case TextForm::k30:
            b.Int(505).Byte(0x14).Byte(7).Byte(0).Int(0x123456);
            PutCorners(b);
            return b.Doubles({5, 3, 0.1}).Text("AB", 101);
        case TextForm::k35:
            b.Int(505).Byte(30).Short(7).Int(0x123456);
            PutCorners(b);
            return b.Doubles({5, 3, 0.1}).Text("AB", 101);
        case TextForm::k351:
            b.Int(505).Byte(0x3E).Byte(0).Byte(7).Byte(0).Int(0x123456);
            PutCorners(b);
            return b.Doubles({5, 3, 0.1}).Text("AB", 101);
        case TextForm::k355:
            b.Int(505).Byte(0x3E).Byte(0).Byte(7).Byte(0).Int(0x123456);
            PutCorners(b);
            // Spacing, as a float, and font stand behind the text here, while 4.0 has the font in
            // the header and the spacing before the angle.
            return b.Doubles({5, 3, 0.1}).Text("AB", 196).Float(0.5f).Byte(3);
        case TextForm::k40:
            b.Int(505).Byte(0x14).Byte(0).Byte(0).Short(7).Int(0x123456).Short(3);
            PutCorners(b);
            return b.Doubles({5, 3, 0.5, 0.1, 7}).Text("AB", 401);
    }
    return b;
}

// What a reader has to know of a version to find and size its records. OneOfEach builds a section
// from one row, and the conversion test derives its expected values from the same row.
struct OldVersion {
    const char* tag;
    HeaderForm header;
    TextForm text;
    bool tilt;            // ellipses carry a tilt
    int fifth;            // bytes of a fifth-kind record; 0 from 4.0 on
    bool atFileStart;     // counts at 0, records from 80
    bool paged;           // whole pages of 100 records
};

const OldVersion kOldVersions[] = {
    {kTag20, HeaderForm::k20, TextForm::k20, false, 77, true, true},
    {kTag30, HeaderForm::k20, TextForm::k30, true, 77, true, false},
    {kTag35, HeaderForm::k35, TextForm::k35, true, 78, true, false},
    {kTag351, HeaderForm::k35, TextForm::k351, true, 78, true, false},
    {kTag352, HeaderForm::k35, TextForm::k351, true, 78, true, false},
    {kTag353, HeaderForm::k35, TextForm::k351, true, 78, false, false},
    {kTag354, HeaderForm::k35, TextForm::k351, true, 78, false, false},
    {kTag355, HeaderForm::k35, TextForm::k355, true, 78, false, false},
    {kTag356, HeaderForm::k35, TextForm::k355, true, 78, false, false},
    {kTag40, HeaderForm::k40, TextForm::k40, true, 0, false, false},
};

// One figure of every kind, and one fifth-kind record of noise before the
// text where the version has that kind.
Bytes OneOfEach(const OldVersion& v) {
    // Listed in the order of the file. Slot 4 is filled with noise below, or stays empty for 4.0,
    // which has five counts instead of six.
    Bytes records[6] = {OldPoint(v.header), OldLine(v.header), OldCircle(v.header),
                        OldEllipse(v.header, v.tilt), Bytes(), OldText(v.text)};
    // If the reader skipped the wrong number of bytes, this noise would end up in the text record
    // and spoil its values.
    for (int i = 0; i < v.fifth; ++i) records[4].Byte(0xA5);
    Bytes section;
    if (v.fifth > 0)
        for (int k = 0; k < 6; ++k) section.Int(1);
    else
        for (int k = 0; k < 5; ++k) section.Int(1);
    // Six counts take 24 bytes; 24 and 32 zeros more bring the first record to offset 80.
    if (v.atFileStart) section.Zeros(24).Zeros(32);
    for (const Bytes& record : records) {
        // An empty slot means that the version lacks the kind, so it has neither record nor
        // padding.
        if (record.Size() == 0) continue;
        section.Append(record);
        // One real record and 99 empty ones make a full page of 100, for the fifth kind too.
        if (v.paged) section.Zeros(99 * record.Size());
    }
    return section;
}

// Each round loads into the same store and expects exactly one figure of each kind, so a load has
// to replace what the round before left there.
TEST_F(SectionTest, EveryOldVersionConvertsItsRecordsOntoTheCurrentOrigin) {
    for (const OldVersion& v : kOldVersions) {
        SCOPED_TRACE(v.tag);
        const bool is40 = v.header == HeaderForm::k40;
        // Old versions count y downwards from the sheet's centre, 4.0 upwards.
        auto y = [&](double stored) { return is40 ? 148.5 + stored : 148.5 - stored; };
        ASSERT_EQ(LoadSection(OneOfEach(v).Data(), v.tag), 1);
        ASSERT_EQ(CSingleList::LastSectionError(), CSingleList::kSectionOk);

        auto points = All<PTDT>(store);
        ASSERT_EQ(points.size(), 1u);
        // The file says 501; ids are given anew from 0.
        EXPECT_EQ(+points[0].header.id, 0);
        EXPECT_EQ(+points[0].header.layer, 7);
        EXPECT_EQ(+points[0].header.colour, 0x123456);
        // Stored coordinates count from the sheet's centre at (210, 148.5), so x is 210 + 10. The
        // stored y of 20 becomes 128.5 in the old versions and 168.5 in 4.0.
        EXPECT_DOUBLE_EQ(points[0].x, 220);
        EXPECT_DOUBLE_EQ(points[0].y, y(20));
        // Old versions store half the size, so 1.5 is read as 3.0.
        EXPECT_DOUBLE_EQ(points[0].size, is40 ? 1.5 : 3.0);
        EXPECT_EQ(+points[0].header.line_kind, is40 ? 5 : kPointDot);
        EXPECT_DOUBLE_EQ(points[0].angle, is40 ? 0.7 : 0.0);

        auto lines = All<LINE>(store);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0].x1, 210);
        EXPECT_DOUBLE_EQ(lines[0].y1, y(5));
        EXPECT_DOUBLE_EQ(lines[0].x2, 220);
        EXPECT_DOUBLE_EQ(lines[0].y2, y(5));
        EXPECT_DOUBLE_EQ(lines[0].length, 10);
        EXPECT_EQ(+lines[0].header.line_kind, 7);  // old 5 is the one-dot chain
        EXPECT_EQ(+lines[0].header.line_width, 2);

        auto circles = All<CIRL>(store);
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_DOUBLE_EQ(circles[0].x, 211);
        EXPECT_DOUBLE_EQ(circles[0].y, y(2));
        EXPECT_DOUBLE_EQ(circles[0].radius, 3);
        EXPECT_DOUBLE_EQ(circles[0].end, 1.5);

        auto ellipses = All<DAEN>(store);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_DOUBLE_EQ(ellipses[0].y, y(2));
        EXPECT_DOUBLE_EQ(ellipses[0].axis_x, 20);
        EXPECT_DOUBLE_EQ(ellipses[0].axis_y, 10);
        EXPECT_DOUBLE_EQ(ellipses[0].tilt, v.tilt ? 0.3 : 0.0);

        auto texts = All<S_WORD>(store);
        ASSERT_EQ(texts.size(), 1u);
        const S_WORD& t = texts[0];
        EXPECT_EQ(+t.header.id, 0);
        EXPECT_EQ(+t.header.layer, 7);
        EXPECT_EQ(+t.header.colour, 0x123456);
        EXPECT_STREQ(t.text, "AB");
        EXPECT_DOUBLE_EQ(t.c1.x, 210);
        EXPECT_DOUBLE_EQ(t.c1.y, y(0));
        EXPECT_DOUBLE_EQ(t.c3.y, y(1));
        EXPECT_DOUBLE_EQ(t.height, 5);
        EXPECT_DOUBLE_EQ(t.width, 3);
        EXPECT_DOUBLE_EQ(t.angle, 0.1);
        const bool withSpacing = v.text == TextForm::k355 || v.text == TextForm::k40;
        EXPECT_DOUBLE_EQ(t.spacing, withSpacing ? 0.5 : 0.0);
        EXPECT_EQ(+t.header.font, withSpacing ? 3 : 0);
        EXPECT_DOUBLE_EQ(t.slant, is40 ? 7.0 : 0.0);
        // Indexed by TextForm, so the entries must stay in the order of that enum. 0x3E turns into
        // 0x14, and 30 keeps the underline alone.
        const uint8_t flags[] = {0x00, 0x14, kTextUnderline, 0x14, 0x14, 0x14};
        EXPECT_EQ(+t.header.flags, flags[static_cast<int>(v.text)]);
    }
}

TEST_F(SectionTest, VersionFiveRecordsComeInWholeWithFreshIds) {
    PTDT a = Point(77, 1, 2);
    PTDT b = Point(88, 3, 4);
    S_WORD t = Word(99, "text");
    t.slant = 12.5;
    Bytes section;
    // From 4.0 on five counts, 20 bytes, stand before the records. The structs go in exactly as
    // they lie in memory.
    section.Int(2).Int(0).Int(0).Int(0).Int(1).Raw(&a, sizeof a).Raw(&b, sizeof b).Raw(&t, sizeof t);
    ASSERT_EQ(LoadSection(section.Data(), kTag50), 1);

    auto points = All<PTDT>(store);
    ASSERT_EQ(points.size(), 2u);
    // The id is the one field that may change, so it is set to the expected value before whole
    // records are compared byte by byte.
    a.header.id = 0;
    b.header.id = 1;
    EXPECT_EQ(std::memcmp(&points[0], &a, sizeof a), 0);
    EXPECT_EQ(std::memcmp(&points[1], &b, sizeof b), 0);
    auto texts = All<S_WORD>(store);
    ASSERT_EQ(texts.size(), 1u);
    // Ids are counted per kind: the text gets 0 although two points were read before it.
    t.header.id = 0;
    EXPECT_EQ(std::memcmp(&texts[0], &t, sizeof t), 0);
}

TEST_F(SectionTest, ManyRecordsArriveInPagesAndBeyondTheStoresCapacity) {
    Bytes section;
    section.Int(0).Int(250).Int(0).Int(0).Int(0);
    for (int i = 0; i < 250; ++i) {
        // The stored ids start at 1000, so ids running from 0 to 249 prove that they were given
        // anew across page borders.
        LINE l = Line(1000 + i, i, 0, i, 1);
        section.Raw(&l, sizeof l);
    }
    ASSERT_EQ(LoadSection(section.Data(), kTag50), 1);
    EXPECT_EQ(StoreCount(kSingleLines), 250);
    auto lines = All<LINE>(store);
    ASSERT_EQ(lines.size(), 250u);
    for (int i = 0; i < 250; ++i) {
        EXPECT_EQ(+lines[i].header.id, i);
        EXPECT_DOUBLE_EQ(lines[i].x1, i);
    }
}

// Kinds that spill are read side by side: each arrives whole and in order
// with its ids, and the copies kept in memory stay within the section's
// room, the same in every round whatever thread ends first.
TEST_F(SectionTest, SeveralKindsBeyondTheCapacityArriveWholeSideBySide) {
    // More than three times the capacity, so each kind has to spill, and with a remainder that
    // leaves the last stretch partly filled.
    constexpr int kEach = 3 * kCapacity + 17;
    Bytes section;
    section.Int(kEach).Int(kEach).Int(0).Int(0).Int(kEach);
    for (int i = 0; i < kEach; ++i) {
        PTDT p = Point(5000 + i, i, 1);
        section.Raw(&p, sizeof p);
    }
    for (int i = 0; i < kEach; ++i) {
        LINE l = Line(6000 + i, i, 0, i, 2);
        section.Raw(&l, sizeof l);
    }
    for (int i = 0; i < kEach; ++i) {
        S_WORD t = Word(7000 + i, "t" + std::to_string(i));
        section.Raw(&t, sizeof t);
    }
    // Every unit of a kind is kept or read from its spill file.
    const auto kept = [this](int kind) {
        // ReadRuns reports each stretch of records with its length and whether it is kept in
        // memory; the lengths of the kept ones are added up.
        int32_t fromCopies = 0;
        EXPECT_EQ(store.ReadRuns(kind, [&](const char*, int32_t n, bool isKept) { fromCopies += isKept ? n : 0; }), 1);
        return fromCopies;
    };
    int32_t first[3] = {};
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(LoadSection(section.Data(), kTag50), 1);
        const auto points = All<PTDT>(store);
        const auto lines = All<LINE>(store);
        const auto texts = All<S_WORD>(store);
        ASSERT_EQ(points.size(), size_t{kEach});
        ASSERT_EQ(lines.size(), size_t{kEach});
        ASSERT_EQ(texts.size(), size_t{kEach});
        for (int i = 0; i < kEach; ++i) {
            EXPECT_EQ(+points[i].header.id, i);
            EXPECT_DOUBLE_EQ(points[i].x, i);
            EXPECT_EQ(+lines[i].header.id, i);
            EXPECT_DOUBLE_EQ(lines[i].x1, i);
            EXPECT_EQ(+texts[i].header.id, i);
            EXPECT_EQ(std::string(texts[i].text), "t" + std::to_string(i));
        }
        const int32_t now[3] = {kept(kSinglePoints), kept(kSingleLines), kept(kSingleTexts)};
        EXPECT_GT(now[0], 0);
        const int64_t bytes = int64_t{now[0]} * int64_t{sizeof(PTDT)} + int64_t{now[1]} * int64_t{sizeof(LINE)} +
                              int64_t{now[2]} * int64_t{sizeof(S_WORD)};
        // The limit is the room of all five kinds together, although circles and ellipses have no
        // records here. It is reckoned in bytes because the record sizes differ.
        EXPECT_LE(bytes, int64_t{kCapacity} * int64_t{sizeof(PTDT) + sizeof(LINE) + sizeof(CIRL) + sizeof(DAEN) +
                                                      sizeof(S_WORD)});
        // The first round sets the figures that the later rounds are held to. How much is kept may
        // not depend on the order in which the threads finish.
        if (round == 0) std::copy(now, now + 3, first);
        EXPECT_TRUE(std::equal(now, now + 3, first));
        EXPECT_EQ(CSingleList::PagingFailed(), 0);
    }
}

TEST_F(SectionTest, VersionTwoPagesAreDroppedBeyondTheCount) {
    Bytes section;
    section.Int(150).Int(0).Int(0).Int(0).Int(0).Int(0).Zeros(56);
    // A count of 150 takes two whole pages, so the file holds 200 records. The last 50 carry real
    // coordinates and would be noticed if they were read.
    for (int i = 0; i < 200; ++i) {
        Bytes p;
        PutFigHeader(p, HeaderForm::k20, 9, 0);
        p.Doubles({static_cast<double>(i), 0, 1});
        section.Append(p);
    }
    ASSERT_EQ(LoadSection(section.Data(), kTag20), 1);
    auto points = All<PTDT>(store);
    ASSERT_EQ(points.size(), 150u);
    // The stored x of 149 is counted from the sheet's centre at 210, which gives 359.
    EXPECT_DOUBLE_EQ(points[149].x, 210 + 149);
    EXPECT_EQ(+points[149].header.id, 149);
}

TEST_F(SectionTest, TheFifthKindIsSkippedBeforeTheTexts) {
    Bytes section;
    // The fifth count is for the skipped kind and the sixth for the texts. The 56 zeros fill up to
    // offset 80.
    section.Int(0).Int(0).Int(0).Int(0).Int(3).Int(1).Zeros(56);
    section.Zeros(3 * 78);  // 234 bytes of the fifth kind
    // The text starts at 80 + 234 = 314, and its letters come out right only if all three records
    // were passed over.
    section.Append(OldText(TextForm::k351));
    ASSERT_EQ(LoadSection(section.Data(), kTag351), 1);
    auto texts = All<S_WORD>(store);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0].text, "AB");
}

// A section that is cut short or names a version no reader knows is refused
// and the store keeps the drawing it held.
TEST_F(SectionTest, DamagedSectionsAreRefusedAndTheStoreKeepsItsFigures) {
    std::vector<PTDT> held = {Point(1, 1, 1), Point(2, 2, 2), Point(3, 3, 3)};
    PTDT p = Point(0, 5, 5);
    // Announces five points but holds four.
    Bytes fivePoints;
    fivePoints.Int(5).Int(0).Int(0).Int(0).Int(0);
    for (int i = 0; i < 4; ++i) fivePoints.Raw(&p, sizeof p);
    // Two counts, 8 of the 20 bytes that the block needs.
    Bytes shortBlock;
    shortBlock.Int(1).Int(0);
    Bytes oldPaged;  // a 2.0 file must hold the whole last page
    oldPaged.Int(1).Int(0).Int(0).Int(0).Int(0).Int(0).Zeros(56).Append(OldPoint(HeaderForm::k20));
    // The largest 32-bit count: at 521 bytes a text, the size asked for does not fit in 32 bits.
    Bytes hugeCount;
    hugeCount.Int(0).Int(0).Int(0).Int(0).Int(0x7FFFFFFF);

    struct Case {
        const char* what;
        const char* tag;
        Bytes bytes;
        CSingleList::SectionError error;
    };
    const Case cases[] = {
        {"records missing", kTag50, fivePoints, CSingleList::kSectionTruncated},
        {"count block cut", kTag50, shortBlock, CSingleList::kSectionTruncated},
        {"last page cut", kTag20, oldPaged, CSingleList::kSectionTruncated},
        {"count beyond any file", kTag50, hugeCount, CSingleList::kSectionTruncated},
        {"unknown version", "Korvo-2D-Vr9.9", fivePoints, CSingleList::kSectionUnknownVersion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled again for each case, so that every refusal is tried against the same three
        // points.
        Fill(store, held);
        EXPECT_EQ(LoadSection(c.bytes.Data(), c.tag), 0);
        EXPECT_EQ(CSingleList::LastSectionError(), c.error);
        auto points = All<PTDT>(store);
        ASSERT_EQ(points.size(), held.size());
        // The held ids start at 1, while a load numbers from 0, so this also tells the old figures
        // from newly read ones.
        for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(+points[i].header.id, +held[i].header.id);
    }
}

TEST_F(SectionTest, NegativeCountsReadNoRecords) {
    PTDT p = Point(0, 5, 5);
    Bytes section;
    // The -4 has to count as zero records, which puts the text directly behind the count block.
    section.Int(-4).Int(0).Int(0).Int(0).Int(1).Raw(&p, sizeof p);  // the text is not there
    S_WORD t = Word(0, "x");
    // Cuts the section back to its five counts, 20 bytes, and so takes the point off again before
    // the text is added.
    section.Cut(20).Raw(&t, sizeof t);
    ASSERT_EQ(LoadSection(section.Data(), kTag50), 1);
    EXPECT_EQ(StoreCount(kSinglePoints), 0);
    EXPECT_EQ(StoreCount(kSingleTexts), 1);
}

// No group scale to divide by: the figure moves as though its scale were 1.
TEST_F(SectionTest, GroupsWithoutUsableScalesMoveWithScaleOne) {
    SetGroup(3, 0, 0);
    SetGroup(4, 2, 4);
    struct Case {
        uint8_t group;
        double x;
        double y;
    };
    // The sheet's centre is divided by the group's scale on each axis before it is added. For
    // group 4 that is 210 / 2 + 10 = 115 and 148.5 / 4 + 20 = 57.125.
    const Case cases[] = {{3, 210 + 10, 148.5 + 20},       // zero scale
                          {4, 105 + 10, 148.5 / 4 + 20},   // scale 2 in x, 4 in y
                          {200, 210 + 10, 148.5 + 20}};    // no such group
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        Bytes section;
        section.Int(1).Int(0).Int(0).Int(0).Int(0);
        section.Int(1).Byte(0).Byte(c.group).Short(0).Int(0).Byte(1).Byte(0).Doubles({10, 20, 1, 0});
        ASSERT_EQ(LoadSection(section.Data(), kTag40), 1);
        auto points = All<PTDT>(store);
        ASSERT_EQ(points.size(), 1u);
        // A group number that the table does not have is kept as it stands and not changed to a
        // valid one.
        EXPECT_EQ(+points[0].header.group, c.group);
        EXPECT_DOUBLE_EQ(points[0].x, c.x);
        EXPECT_DOUBLE_EQ(points[0].y, c.y);
    }
}

TEST_F(SectionTest, TextsWithoutTheirZeroByteEndWithinTheRecord) {
    S_WORD full = Word(0, "");
    // Overwrites every byte of the field, its last one included, so the record holds no zero to
    // end the text.
    std::memset(full.text, 'Q', sizeof full.text);
    Bytes v50;
    v50.Int(0).Int(0).Int(0).Int(0).Int(1).Raw(&full, sizeof full);
    ASSERT_EQ(LoadSection(v50.Data(), kTag50), 1);
    auto texts = All<S_WORD>(store);
    ASSERT_EQ(texts.size(), 1u);
    // The reader has to give up the last byte for the zero, leaving 400 letters. strnlen keeps the
    // check itself inside the field should that zero be absent.
    EXPECT_EQ(strnlen(texts[0].text, sizeof texts[0].text), 400u);

    Bytes v40;
    v40.Int(0).Int(0).Int(0).Int(0).Int(1);
    // A 4.0 text by hand: a 15-byte header, four corners of 16 bytes and five doubles, all zero,
    // before the 401 letters.
    v40.Int(1).Byte(0).Byte(0).Byte(0).Short(0).Int(0).Short(0).Zeros(64 + 40);
    for (int i = 0; i < 401; ++i) v40.Byte('R');
    ASSERT_EQ(LoadSection(v40.Data(), kTag40), 1);
    texts = All<S_WORD>(store);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(strnlen(texts[0].text, sizeof texts[0].text), 400u);
}

// ---------------------------------------------------------------- where sections end

class SectionEndTest : public SectionTest {
protected:
    // A 5.0 placeholder header (11850 bytes) followed by `section`.
    std::string FileWithHeader(const Bytes& section) {
        // Each call writes the same path anew, so a file from an earlier call in the same test is
        // gone. The inner block closes the file before the path is returned, so the data is
        // written out when the store opens it by name.
        const std::string path = FilePath("ends.zem");
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
            EXPECT_EQ(zem.MakeDummyHeader(&file), 1);
            file.Write(section.Data().data(), static_cast<UINT>(section.Size()));
        }
        return path;
    }
};

TEST_F(SectionEndTest, TheSectionEndsBehindItsRecords) {
    Bytes empty;
    // Five counts of zero: an empty section still takes 20 bytes.
    empty.Zeros(20);
    std::string path = FileWithHeader(empty);
    EXPECT_EQ(store.SeekToTop(path.c_str()), 11850u);
    EXPECT_EQ(store.SeekToEnd(path.c_str()), 11850u + 20u);

    PTDT p = Point(0, 1, 1);
    S_WORD t = Word(0, "a");
    Bytes some;
    some.Int(2).Int(0).Int(0).Int(0).Int(1).Raw(&p, sizeof p).Raw(&p, sizeof p).Raw(&t, sizeof t);
    path = FileWithHeader(some);
    // A point takes 47 bytes and a text 521, so the end lies at 11850 + 20 + 94 + 521 = 12485.
    EXPECT_EQ(store.SeekToEnd(path.c_str()), 11850u + 20u + 2 * 47u + 521u);
}

TEST_F(SectionEndTest, NoEndIsGivenForOldOrDamagedFiles) {
    Bytes cut;
    // Two points are announced and the bytes of one are there.
    cut.Int(2).Int(0).Int(0).Int(0).Int(0).Zeros(47);
    // Zero stands for "no end", which cannot be mistaken for a real one, since the header alone
    // puts any end past 11850.
    EXPECT_EQ(store.SeekToEnd(FileWithHeader(cut).c_str()), 0u);

    const std::string old = FilePath("old.zem");
    Bytes v30;
    v30.Zeros(40).Text(kTag30, 40);
    WriteFileBytes(old, v30.Data());
    EXPECT_EQ(store.SeekToEnd(old.c_str()), 0u);
    EXPECT_EQ(store.SeekToEnd(FilePath("missing.zem").c_str()), 0u);
}

TEST_F(SectionEndTest, TheRemarkOfAPagedFile) {
    Bytes file;
    file.Int(1).Int(0).Int(0).Int(0).Int(2).Zeros(20).Zeros(32);  // figures from 72
    // Pages of 100 records at 47 and 521 bytes. The two texts share one page, so the count must be
    // rounded up to whole pages before the remark can be found.
    file.Zeros(4700 + 52100);                                      // one page of points, one of texts
    // The paper block, then the 510 bytes of notes with the remark at 360: 360 + 100 + 50.
    file.Zeros(15).Zeros(360).Text("drawing remark", 100).Zeros(50);
    const std::string path = FilePath("remark.zem");
    WriteFileBytes(path, file.Data());
    char remark[100];
    // Filled with a letter so that a buffer left alone can be told from one that was written to.
    std::memset(remark, 'x', sizeof remark);
    ASSERT_EQ(store.ReadRemark(path.c_str(), remark), 1);
    EXPECT_STREQ(remark, "drawing remark");

    // The missing byte lies behind the remark, which is still whole. The notes block must be
    // complete all the same, and on failure the caller's buffer stays as it was.
    WriteFileBytes(path, file.Cut(file.Size() - 1).Data());
    std::memset(remark, 'x', sizeof remark);
    EXPECT_EQ(store.ReadRemark(path.c_str(), remark), 0);
    EXPECT_EQ(remark[0], 'x');
}

}  // namespace
}  // namespace section_test
