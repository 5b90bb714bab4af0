// The figure and text headers of old drawing files, their line kinds and
// the packed dash lengths of their line records.
#include <gtest/gtest.h>

#include <cstring>

#include "state_probe.h"

namespace {

// Only group, layer and line kind vary between tests. The id has four different bytes, so one out
// of place shows when whole records are compared with memcmp. The casts cut nothing for the values
// used here, since 300 and 1000 fit in 16 bits.
H_FIG Header(int group, int layer, int kind) {
    H_FIG header{};
    header.id = 0x01020304;
    header.flag = 9;
    header.group = static_cast<int16_t>(group);
    header.layer = static_cast<int16_t>(layer);
    header.colour = 0x00A0B0C0;
    header.line_kind = static_cast<uint8_t>(kind);
    header.line_width = 3;
    return header;
}

// Returns a record with 0xEE in all its bytes. A field that a converter forgets to write then
// keeps a value no test expects, where a zeroed record would let an expected 0 pass by accident.
// It suits only plain records that may be overwritten with memset.
template <typename Record>
Record Filled() {
    Record record;
    std::memset(&record, 0xEE, sizeof(record));
    return record;
}

TEST(OldFigureHeaderTest, VersionTwoHeaderHasNoFlagAndByteFields) {
    CZemInfo state;
    H_FIG20 old{};
    old.id = 77;
    old.layer = 7;
    old.group = 2;
    old.colour = 0x123456;
    old.line_kind = 4;
    old.line_width = 5;
    // The old header has no flag, so the 0 expected below must have been written by the converter
    // over the 0xEE bytes.
    H_FIG header = Filled<H_FIG>();
    EXPECT_EQ(state.GetNewFigHeader(&old, &header), 1);
    EXPECT_EQ(+header.id, 77);
    EXPECT_EQ(+header.flag, 0);
    EXPECT_EQ(+header.group, 2);
    EXPECT_EQ(+header.layer, 7);
    EXPECT_EQ(+header.colour, 0x123456);
    EXPECT_EQ(+header.line_kind, 4);
    EXPECT_EQ(+header.line_width, 5);
}

TEST(OldFigureHeaderTest, GroupAndLayerAreCutToTheOldFieldWidths) {
    CZemInfo state;
    // Both numbers are too large for one byte: 300 is 0x12C and keeps 0x2C = 44, 1000 is 0x3E8 and
    // keeps 0xE8 = 232.
    const H_FIG header = Header(300, 1000, 4);

    // Every byte of the old header is written: compare with the whole record.
    H_FIG20 v20 = Filled<H_FIG20>();
    state.GetOldFigHeader(&header, &v20);
    // The layer comes before the group in this record and in the 3.5 one, hence 232 and then 44.
    const H_FIG20 want20{0x01020304, 232, 44, 0x00A0B0C0, 4, 3};
    EXPECT_EQ(std::memcmp(&v20, &want20, sizeof(v20)), 0);

    H_FIG35 v35 = Filled<H_FIG35>();
    state.GetOldFigHeader(&header, &v35);
    const H_FIG35 want35{0x01020304, 9, 232, 44, 0x00A0B0C0, 4, 3};
    EXPECT_EQ(std::memcmp(&v35, &want35, sizeof(v35)), 0);

    H_FIG40 v40 = Filled<H_FIG40>();
    state.GetOldFigHeader(&header, &v40);
    // Here the group comes first and is still one byte wide, but the layer has room for the full
    // 1000.
    const H_FIG40 want40{0x01020304, 9, 44, 1000, 0x00A0B0C0, 4, 3};
    EXPECT_EQ(std::memcmp(&v40, &want40, sizeof(v40)), 0);

    H_FIG back = Filled<H_FIG>();
    state.GetNewFigHeader(&v40, &back);
    // What was cut does not come back: the group returns as 44, while layer 1000 and line kind 4
    // survive the round trip.
    const H_FIG want = Header(44, 1000, 4);
    EXPECT_EQ(std::memcmp(&back, &want, sizeof(back)), 0);
}

// Two old kinds can share one current kind: 2 and 5 both give 7, 3 and 6 both give 10. Values
// outside 0 to 6 give 0, a plain result and not an error.
TEST(LineKindTest, OldKindsReadAsTheFirstPitchOfTheirFamily) {
    const struct {
        int old;
        int current;
    } cases[] = {{0, 0}, {1, 1}, {2, 7}, {3, 10}, {4, 4}, {5, 7}, {6, 10}, {7, 0}, {255, 0}, {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZemInfoStateProbe::GetNewLkind(c.old), c.current) << c.old;
        // The same through the 3.5 header.
        CZemInfo state;
        H_FIG35 old{};
        // The header field is one byte, so -1 is stored as 255. Both are expected to give 0, which
        // lets one table serve the direct call and the header path.
        old.line_kind = static_cast<uint8_t>(c.old);
        H_FIG header{};
        state.GetNewFigHeader(&old, &header);
        EXPECT_EQ(+header.line_kind, c.current) << c.old;
    }
}

TEST(LineKindTest, CurrentKindsWriteAsTheirFamily) {
    CZemInfo state;
    // By index, 1-3 give 1, 4-6 give 4, 7-9 give 2 and 10-12 give 3. Kind 0 and everything from 13
    // up give 0.
    const int expected[33] = {0, 1, 1, 1, 4, 4, 4, 2, 2, 2, 3, 3, 3, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int kind = 0; kind < 33; ++kind) EXPECT_EQ(state.GetOldLkind(kind), expected[kind]) << kind;
    EXPECT_EQ(state.GetOldLkind(255), 0);

    // Old 5 and 6 read in as 7 and 10 and go out again as 2 and 3.
    for (int old : {5, 6}) {
        H_FIG20 in{};
        in.line_kind = static_cast<uint8_t>(old);
        H_FIG header{};
        state.GetNewFigHeader(&in, &header);
        H_FIG20 out{};
        state.GetOldFigHeader(&header, &out);
        EXPECT_EQ(+out.line_kind, old == 5 ? 2 : 3);
    }
}

struct TextFlagCase {
    uint8_t from;
    uint8_t to;
};

TEST(OldTextHeaderTest, OldFlagsBecomeVerticalBitAndStyleCode) {
    CZemInfo state;
    // Bit 0x20 becomes 0x10, and the rest is matched against 0x1E, 0x14 and 0x0A, giving 4, 2 and
    // 1. So 0x3E is 0x20 with 0x1E and gives 0x10 with 4. 0x16 contains all bits of 0x14 and gives
    // 2; 0x0C has only part of 0x0A and gives 0.
    const TextFlagCase cases[] = {
        {0x3E, 0x14}, {0x1E, 0x04}, {0x14, 0x02}, {0x0A, 0x01}, {0x20, 0x10},
        {0x16, 0x02}, {0x0C, 0x00}, {0x01, 0x00}, {0xC1, 0x00}, {0x00, 0x00},
    };
    for (const TextFlagCase& c : cases) {
        HWRD old{};
        old.flags = c.from;
        H_WRD header = Filled<H_WRD>();
        EXPECT_EQ(state.GetNewWrdHeader(&old, &header), 1);
        EXPECT_EQ(+header.flags, c.to) << int(c.from);
        EXPECT_EQ(+header.font, 0);
    }
}

TEST(OldTextHeaderTest, CurrentFlagsBecomeOldVerticalBitAndStyleValue) {
    CZemInfo state;
    // When several style bits are set the highest decides: 0x07 gives 0x1E as 0x04 does, and 0x13
    // gives 0x20 with 0x14, the value for 2. Bits 0x08 and 0xE0 have no old counterpart and
    // vanish.
    const TextFlagCase cases[] = {
        {0x13, 0x34}, {0x14, 0x3E}, {0x04, 0x1E}, {0x02, 0x14}, {0x01, 0x0A},
        {0x10, 0x20}, {0x08, 0x00}, {0xE0, 0x00}, {0x07, 0x1E},
    };
    for (const TextFlagCase& c : cases) {
        H_WRD header{};
        header.flags = c.from;
        HWRD old = Filled<HWRD>();
        EXPECT_EQ(state.GetOldWrdHeader(&header, &old), 1);
        EXPECT_EQ(+old.flags, c.to) << int(c.from);
    }
}

TEST(OldTextHeaderTest, FieldsMoveAndGroupIsCut) {
    CZemInfo state;
    H_WRD header{};
    header.id = 41;
    header.flags = 0x11;
    header.kind = 6;
    header.group = 300;
    header.layer = 1000;
    header.colour = 0x0000FF;
    header.font = 12;

    HWRD old = Filled<HWRD>();
    state.GetOldWrdHeader(&header, &old);
    // Flags 0x11 become 0x20 with 0x0A, which is 0x2A, and read back as 0x11. The record has no
    // place for the font, so 12 is lost and comes back as 0.
    const HWRD want{41, 0x2A, 6, 232, 44, 0x0000FF};
    EXPECT_EQ(std::memcmp(&old, &want, sizeof(old)), 0);
    H_WRD back = Filled<H_WRD>();
    state.GetNewWrdHeader(&old, &back);
    const H_WRD wantBack{41, 0x11, 6, 44, 232, 0x0000FF, 0};
    EXPECT_EQ(std::memcmp(&back, &wantBack, sizeof(back)), 0);

    H_WRD40 v40 = Filled<H_WRD40>();
    state.GetOldWrdHeader(&header, &v40);
    // The 4.0 text header carries flags, layer and font unchanged; only the group is cut, from 300
    // to 44.
    const H_WRD40 want40{41, 0x11, 6, 44, 1000, 0x0000FF, 12};
    EXPECT_EQ(std::memcmp(&v40, &want40, sizeof(v40)), 0);
    H_WRD back40 = Filled<H_WRD>();
    state.GetNewWrdHeader(&v40, &back40);
    const H_WRD wantBack40{41, 0x11, 6, 44, 1000, 0x0000FF, 12};
    EXPECT_EQ(std::memcmp(&back40, &wantBack40, sizeof(back40)), 0);
}

// The line kind table is reached through a static pointer and outlives each test. SetUp therefore
// copies the whole area before changing four records, and TearDown puts the bytes back so that
// later tests see the table as it was.
class DashLengthTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::vector<uint8_t>(Area(), Area() + kLineKindAreaBytes);
        SetPattern(1, {2.35, 12.0});
        SetPattern(4, {300.0, 0.15});
        SetPattern(7, {10.0, 1.05, 0.5, 1.0});
        SetPattern(10, {20.0, 2.99, 0.25});
    }
    void TearDown() override { std::memcpy(Area(), saved_.data(), saved_.size()); }

    static uint8_t* Area() { return reinterpret_cast<uint8_t*>(CZemInfo::_tbl->lkind); }
    // Takes a current kind, not an old one. Slots behind the given values keep their former
    // contents, and only count tells how many are valid; the list must fit the pattern array.
    static void SetPattern(int kind, std::initializer_list<double> values) {
        LKIND_REC& record = CZemInfo::_tbl->lkind[kind];
        int i = 0;
        for (double v : values) record.pattern[i++] = v;
        record.count = i;
    }

    CZemInfo state;
    std::vector<uint8_t> saved_;
};

// The low byte of a word holds whole millimetres, the high byte tenths, cut and not rounded. The
// old kind first selects its family record: 2 and 5 read record 7, 3 and 6 read record 10. For
// these the words take pattern entries 1, 2 and 0, so the long stroke that opens the pattern comes
// last.
TEST_F(DashLengthTest, PacksWholeMillimetresAndTenthsOfTheFamilyRecord) {
    const struct {
        int oldKind;
        uint16_t words[3];
    } cases[] = {
        {0, {0, 0, 0}},
        {1, {0x0302, 0x000C, 0}},       // 2.35 -> 2 and 3 tenths; 12.0
        {4, {0x002C, 0x0100, 0}},       // 300 keeps its low 8 bits; 0.15 -> 1 tenth
        {2, {0x0001, 0x0500, 0x000A}},  // gap 1.05, short stroke 0.5, long stroke 10
        {5, {0x0001, 0x0500, 0x000A}},
        {3, {0x0902, 0x0200, 0x0014}},  // 2.99 -> 2 and 9 tenths; 0.25 -> 2 tenths
        {6, {0x0902, 0x0200, 0x0014}},
        {7, {0, 0, 0}},
        {-3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The 0xEE filling proves that unused words are set to 0, also for kinds without a family,
        // which still return 1.
        P_LEN lengths = Filled<P_LEN>();
        EXPECT_EQ(state.SetLsize(c.oldKind, &lengths), 1);
        for (int w = 0; w < 3; ++w)
            EXPECT_EQ(+lengths.len[w], c.words[w]) << "kind " << c.oldKind << " word " << w;
    }
}

}  // namespace
