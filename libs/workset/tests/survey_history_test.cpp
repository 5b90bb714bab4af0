// A survey kept apart from the drawing for the undo history: its figure
// blocks are built again when it is read, and what is read is the record
// that was kept, byte for byte, whatever its options and however its
// blocks were changed after they were built.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/test_drawing.h"
#include "workset/workset.h"

namespace {

constexpr size_t kHead = sizeof(SURVEY_HEAD);
constexpr size_t kKeptBlock = sizeof(int32_t) + sizeof(SRV_FIG);

class SurveyHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // Stores a survey of `options` with an entry of every style (and two
    // out of range), every display and names empty, short and of the
    // whole field, built and numbered as the plot makes it; its slot.
    SURVEY& Store(uint8_t options, int copies = 1) {
        std::vector<PT_SRV> points;
        for (int copy = 0; copy < copies; ++copy)
        for (int style = 0; style <= 19; ++style)
            for (uint8_t display = 0; display <= 2; ++display) {
                PT_SRV p{};
                const std::string name = style % 3 == 0 ? "" : style % 3 == 1 ? "P" + std::to_string(style)
                                                                              : std::string(48, 'N');
                std::memcpy(p.name, name.data(), name.size());
                p.display = display;
                p.style = static_cast<uint8_t>(style);
                p.position = DPT{12.5 * style, -3.25 * display};
                p.anchor = DPT{12.5 * style + 1, -3.25 * display + 2};
                p.elevation = style;
                points.push_back(p);
            }
        std::vector<SRV_FIG> figures(points.size());
        SURVEY s{};
        s.head.options = options;
        s.head.text_group = 1;
        s.head.text_layer = 2;
        s.head.text_font = 3;
        s.head.text_colour = 0x0000FF;
        s.head.char_width = 3;
        s.head.char_height = 4;
        s.head.figure_group = 1;
        s.head.figure_layer = 5;
        s.head.figure_colour = 0x00FF00;
        s.head.symbol_size = 2;
        s.head.point_count = static_cast<int32_t>(points.size());
        s.points = points.data();
        s.figures = figures.data();
        EXPECT_EQ(list.Extend(&s), 1);
        EXPECT_EQ(list.MakeSurvey(&s), 1);
        return CSurveyPtList::data[CSurveyPtList::No - 1];
    }

    // The kept bytes of `s`, which must read back as `s` exactly.
    static std::vector<char> KeptAndReadBack(const SURVEY& s) {
        std::vector<char> bytes;
        EXPECT_TRUE(CWorkList::ElementRecordBytes(kObjSurvey, reinterpret_cast<const char*>(&s), &bytes));
        std::vector<char> record(WorkObjRecordSize(kObjSurvey), 0);
        EXPECT_TRUE(CWorkList::ElementRecordFromBytes(kObjSurvey, bytes, record.data()));
        const SURVEY& back = *reinterpret_cast<const SURVEY*>(record.data());
        EXPECT_EQ(std::memcmp(&back.head, &s.head, kHead), 0);
        const int32_t n = s.head.point_count;
        if (back.head.point_count == n && back.points != nullptr && back.figures != nullptr) {
            EXPECT_EQ(std::memcmp(back.points, s.points, sizeof(PT_SRV) * n), 0);
            for (int32_t i = 0; i < n; ++i)
                EXPECT_EQ(std::memcmp(&back.figures[i], &s.figures[i], sizeof(SRV_FIG)), 0) << "block " << i;
        }
        CWorkList::FreeElementRecord(kObjSurvey, record.data());
        return bytes;
    }

    static size_t WithoutBlocks(const SURVEY& s) {
        return kHead + sizeof(PT_SRV) * s.head.point_count + sizeof(uint32_t);
    }

    CSurveyPtList list;
};

// Metres or drawing units, names shown or not: every block is what
// building it gives, so none is kept.
TEST_F(SurveyHistoryTest, AFreshSurveyOfEveryOptionIsKeptWithoutItsBlocksAndReadBackWhole) {
    for (const uint8_t options : {0x00, 0x01, 0x10, 0x11}) {
        SCOPED_TRACE(static_cast<int>(options));
        const SURVEY& s = Store(options);
        EXPECT_EQ(KeptAndReadBack(s).size(), WithoutBlocks(s));
    }
}

// Blocks changed after they were built are kept as they are, and only
// they: the numbering of the blocks built again goes on past them.
TEST_F(SurveyHistoryTest, BlocksChangedAloneAreKeptAndTheRestBuiltAgain) {
    // Every block with figures in use, whose sizes the head gives.
    constexpr size_t kEveryShown = SIZE_MAX;
    struct Case {
        const char* what;
        void (*change)(CSurveyPtList& list, SURVEY& s);
        size_t kept;
    };
    const Case cases[] = {
        {"a name text moved", [](CSurveyPtList&, SURVEY& s) { s.figures[3].texts[0].c1.x += 1; }, 1},
        {"one figure recoloured, with a new id",
         [](CSurveyPtList& l, SURVEY& s) {
             LINE line = s.figures[42].lines[0];
             line.header.colour = 0x123456;
             ASSERT_EQ(l.Modify(CSurveyPtList::No - 1, line.header.id, &line), 1);
         },
         1},
        {"an entry changed without its block", [](CSurveyPtList&, SURVEY& s) { s.points[7].position.x += 5; }, 1},
        {"the head changed without the blocks",
         [](CSurveyPtList&, SURVEY& s) { s.head.symbol_size = 3; },
         kEveryShown},
        {"a slot past the counts written", [](CSurveyPtList&, SURVEY& s) { s.figures[0].lines[5].x1 = 1; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SURVEY& s = Store(0x11);
        c.change(list, s);
        size_t kept = c.kept;
        if (kept == kEveryShown) {
            kept = 0;
            for (int32_t i = 0; i < s.head.point_count; ++i)
                kept += s.figures[i].point_count + s.figures[i].circle_count + s.figures[i].text_count > 0;
        }
        EXPECT_EQ(KeptAndReadBack(s).size(), WithoutBlocks(s) + kept * kKeptBlock);
    }
}

// A survey of many thousand points is compared in pieces: changed blocks
// at either end of a piece and in the last one are kept and only they,
// also when one kept with a figure fewer than building gives moves the
// numbering of every block after it, in the later pieces too.
TEST_F(SurveyHistoryTest, ChangedBlocksOfALargeSurveyAreKeptWhicheverPieceTheyLieIn) {
    SURVEY& s = Store(0x11, 220);
    const int32_t n = s.head.point_count;
    ASSERT_GT(n, 3 * 4096);
    // The first block at or after `at` with a name text.
    const auto named = [&](int32_t at) {
        while (at < n && s.figures[at].text_count == 0) ++at;
        return at;
    };
    // A name text taken out of one block, the blocks after it numbered as
    // the list numbers a survey that never had it: one id lower.
    const int32_t dropped = named(5);
    s.figures[dropped].text_count = 0;
    for (int32_t i = dropped + 1; i < n; ++i) {
        SRV_FIG& b = s.figures[i];
        for (int k = 0; k < b.point_count; ++k) --b.points[k].header.id;
        for (int k = 0; k < b.line_count; ++k) --b.lines[k].header.id;
        for (int k = 0; k < b.circle_count; ++k) --b.circles[k].header.id;
        for (int k = 0; k < b.text_count; ++k) --b.texts[k].header.id;
    }
    // Texts moved in the blocks about the pieces' ends (4,096 entries).
    std::set<int32_t> moved;
    for (const int32_t at : {4090, 4096, 8186, 8192, n - 60}) moved.insert(named(at));
    ASSERT_EQ(moved.size(), 5u);
    ASSERT_LT(*moved.rbegin(), n);
    for (const int32_t i : moved) s.figures[i].texts[0].c1.x += 1;
    const size_t kept = 1 + moved.size();
    EXPECT_EQ(KeptAndReadBack(s).size(), WithoutBlocks(s) + kept * kKeptBlock);
}

// Points added to a stored survey keep figure ids 0: their blocks are kept
// whole, the blocks numbered before them built again.
TEST_F(SurveyHistoryTest, PointsAddedWithoutIdsAreKeptAsTheyAre) {
    SURVEY& s = Store(0x10);
    const int32_t before = s.head.point_count;
    SURVEY more{};
    PT_SRV p[2]{};
    p[0].style = 3;
    p[1].style = 14;
    p[1].position = DPT{4, 4};
    more.head.point_count = 2;
    more.points = p;
    std::vector<SRV_FIG> blocks(2);
    more.figures = blocks.data();
    ASSERT_EQ(list.AddSrvPoint(CSurveyPtList::No - 1, &more), 1);
    const SURVEY& grown = CSurveyPtList::data[CSurveyPtList::No - 1];
    const int32_t count = grown.head.point_count;
    ASSERT_EQ(count, before + 2);
    EXPECT_EQ(KeptAndReadBack(grown).size(), WithoutBlocks(grown) + 2 * kKeptBlock);
}

// Damaged kept bytes are refused with nothing made.
TEST_F(SurveyHistoryTest, DamagedKeptBytesAreRefused) {
    SURVEY& s = Store(0x11);
    s.figures[3].texts[0].c1.x += 1;
    s.figures[9].texts[0].c1.x += 1;
    std::vector<char> good;
    ASSERT_TRUE(CWorkList::ElementRecordBytes(kObjSurvey, reinterpret_cast<const char*>(&s), &good));
    const size_t count_at = WithoutBlocks(s) - sizeof(uint32_t);
    const auto put32 = [](std::vector<char>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, sizeof v); };
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    };
    const Case cases[] = {
        {"cut by a byte", [](std::vector<char>& b) { b.pop_back(); }},
        {"a byte too many", [](std::vector<char>& b) { b.push_back(0); }},
        {"cut inside its entries", [&](std::vector<char>& b) { b.resize(kHead + 10); }},
        {"no entries", [&](std::vector<char>& b) { put32(b, offsetof(SURVEY_HEAD, point_count), -1); }},
        {"more kept blocks than entries",
         [&](std::vector<char>& b) { put32(b, count_at, s.head.point_count + 1); }},
        {"kept blocks out of order", [&](std::vector<char>& b) { put32(b, count_at + 4 + kKeptBlock, 1); }},
        {"a kept block twice", [&](std::vector<char>& b) { put32(b, count_at + 4 + kKeptBlock, 3); }},
        {"a kept block past the entries",
         [&](std::vector<char>& b) { put32(b, count_at + 4 + kKeptBlock, s.head.point_count); }},
        {"a negative kept block", [&](std::vector<char>& b) { put32(b, count_at + 4, -1); }},
        {"a point count past every byte",
         [&](std::vector<char>& b) { put32(b, offsetof(SURVEY_HEAD, point_count), INT32_MIN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> bytes = good;
        c.damage(bytes);
        std::vector<char> record(WorkObjRecordSize(kObjSurvey), 0);
        EXPECT_FALSE(CWorkList::ElementRecordFromBytes(kObjSurvey, bytes, record.data()));
        EXPECT_EQ(record, std::vector<char>(record.size(), 0));
    }
}

}  // namespace
