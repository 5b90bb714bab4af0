// The display list rebuilt on the pool's threads holds what the rebuild on
// one thread holds, record for record and in the same order: a drawing of
// every figure and element kind, with enough single figures for many rounds
// of the conversion, its groups moved, turned, scaled and swapped.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/thread_pool.h"
#include "redraw_fixture.h"

namespace drawset_test {
namespace {

using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using ParallelRebuildTest = RedrawTest;

// Every record of the display list, kind by kind, as bytes.
std::vector<std::string> Snapshot(Painter& p) {
    std::vector<std::string> kinds(kDspKinds);
    const DSP_LST& d = CDisplayList::data;
    const auto take = [&](int kind, auto get, auto record) {
        for (long i = 0; i < d.count[kind]; ++i) {
            EXPECT_EQ((p.*get)(i, &record), 1) << kind << " " << i;
            kinds[kind].append(reinterpret_cast<const char*>(&record), sizeof record);
        }
    };
    take(kDspPoints, &CDisplayList::GetPoint, PTDT{});
    take(kDspLines, &CDisplayList::GetLine, LINE{});
    take(kDspCircles, &CDisplayList::GetCircle, CIRL{});
    take(kDspEllipses, &CDisplayList::GetEllipse, DAEN{});
    take(kDspTexts, &CDisplayList::GetWord, S_WORD{});
    for (int kind = kDspPolygons; kind < kDspKinds; ++kind) kinds[kind] = std::to_string(d.count[kind]);
    return kinds;
}

TEST_F(ParallelRebuildTest, RecordForRecordAsOnOneThread) {
    constexpr int kHiddenLayer = kLayers - 1;
    BuildEveryKind();
    // Single figures of every kind in every group, past many pieces and
    // rounds of the conversion, some out of the window.
    std::vector<LINE> lines;
    std::vector<PTDT> points;
    std::vector<CIRL> circles;
    std::vector<S_WORD> words;
    for (int k = 0; k < 36000; ++k) {
        const int group = k % 4;
        const double x = (k * 37) % 900 - 450.0, y = (k * 53) % 700 - 350.0;
        LINE l = MakeLine(group, x, y, x + (k % 17) - 8, y + (k % 13) - 6);
        l.header.layer = k % 7 == 0 ? kHiddenLayer : k % 3;
        lines.push_back(l);
        if (k % 20 == 0) {
            PTDT p{};
            p.header.group = static_cast<int16_t>(group);
            p.x = x;
            p.y = -y;
            points.push_back(p);
            circles.push_back(MakeCircle(group, -x, y, 1 + k % 30));
            S_WORD w = zemfile_test::Word("w", y, x);
            w.header.group = static_cast<int16_t>(group);
            words.push_back(w);
        }
    }
    // Every seventh line lies on a hidden layer and must not be shown.
    CZemInfo::_tbl->layer[kHiddenLayer].state = 0;
    AddLines(lines);
    AddPoints(points);
    AddCircles(circles);
    AddWords(words);
    ASSERT_EQ(CSingleList::PagingFailed(), 0);

    GROUP_REC* g = CZemInfo::_tbl->group;
    g[0].origin_x = 35;  // moved
    g[0].origin_y = -20;
    g[1].angle = 0.7;  // turned
    g[2].scale_x = 2.5;  // scaled
    g[2].scale_y = 0.5;
    CZemInfo::xRate[2] = CZemInfo::yRate[2] = 1.5;
    g[3].flags = static_cast<uint8_t>((g[3].flags & 0x0F) | kGroupAxesSwapped);  // swapped

    const auto rebuilt = [&](int threads, bool renewal) {
        korvo_threads::SetThreadCount(threads);
        EXPECT_EQ(renewal ? painter.RenewList() : painter.GetDataFromList(), 1);
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0);
        LINE shown;
        long hidden = 0;
        for (long i = 0; CDisplayList().GetLine(i, &shown) == 1; ++i) hidden += shown.header.layer == kHiddenLayer;
        EXPECT_EQ(hidden, 0);
        return Snapshot(painter);
    };
    for (const bool renewal : {false, true}) {
        SCOPED_TRACE(renewal ? "renewal" : "rebuild");
        const std::vector<std::string> serial = rebuilt(1, renewal);
        EXPECT_GT(CDisplayList::data.count[kDspLines], 10000);
        for (int threads : {5}) {
            const std::vector<std::string> parallel = rebuilt(threads, renewal);
            for (int kind = 0; kind < kDspKinds; ++kind) {
                EXPECT_EQ(serial[kind].size(), parallel[kind].size()) << kind << " on " << threads;
                EXPECT_TRUE(serial[kind] == parallel[kind]) << kind << " on " << threads;
            }
        }
    }
    korvo_threads::SetThreadCount(0);
}

// The single-figure store's units stay in memory between rebuilds; an edit
// between two rebuilds reaches the second: the display list then equals the
// one of a store loaded afresh with the edited lines. Lines of an unturned
// and of a turned group that cross the window from far outside are kept
// whole; those wholly outside are left out before their conversion. The
// store's units of 100 records put a round's end inside a unit.
TEST_F(ParallelRebuildTest, EditsBetweenRebuildsReachTheNextAndCrossingLinesStay) {
    std::vector<LINE> lines;
    for (int k = 0; k < 40000; ++k) {
        const double x = (k * 37) % 700 - 350.0, y = (k * 53) % 500 - 250.0;
        lines.push_back(MakeLine(k % 2, x, y, x + 3, y + 2));
    }
    // Per group: across the whole window, and wholly outside it.
    const size_t crossing = lines.size();
    for (int group : {0, 1}) {
        lines.push_back(MakeLine(group, -9000, 10, 9000, -10));
        lines.push_back(MakeLine(group, 5, -9000, -5, 9000));
    }
    const size_t outside = lines.size();
    for (int group : {0, 1}) lines.push_back(MakeLine(group, 9000, 9000, 9100, 9050));
    for (size_t i = 0; i < lines.size(); ++i) lines[i].header.id = static_cast<int32_t>(i + 1);
    CZemInfo::_tbl->group[1].angle = 0.4;
    AddLines(lines);
    ASSERT_EQ(CSingleList::PagingFailed(), 0);

    const auto rebuilt = [&](int threads) {
        korvo_threads::SetThreadCount(threads);
        EXPECT_EQ(painter.RenewList(), 1);
        EXPECT_EQ(CDisplayList::DisplayFailed(), 0);
        return Snapshot(painter);
    };
    const auto shown_ids = [] {
        std::vector<int32_t> ids;
        LINE shown;
        for (long i = 0; CDisplayList().GetLine(i, &shown) == 1; ++i) ids.push_back(shown.header.id);
        return ids;
    };
    const std::vector<std::string> first = rebuilt(6);
    EXPECT_TRUE(first == rebuilt(1));
    const std::vector<int32_t> ids = shown_ids();
    for (size_t i = crossing; i < lines.size(); ++i) {
        const int32_t id = lines[i].header.id;
        const bool found = std::find(ids.begin(), ids.end(), id) != ids.end();
        EXPECT_EQ(found, i < outside) << "line " << i;
    }

    // Renewed in units the area does not hold and in the last one, one
    // line moved out of the window and one into it; removed near the start.
    for (const int32_t index : {150, 20345, 39950}) {
        LINE renewed = lines[static_cast<size_t>(index)];
        renewed.header.colour = 0x123456;
        renewed.x1 = renewed.x2 = index == 150 ? 9500.0 : 0.5;
        if (index == 20345) renewed = MakeLine(0, 1, 1, 4, 3);
        ASSERT_EQ(painter.RenewLine(index, &renewed), 1);
        lines[static_cast<size_t>(index)] = renewed;  // with its new id
    }
    ASSERT_EQ(painter.RemoveLine(7), 1);
    lines[7] = lines.back();
    lines.pop_back();
    const std::vector<std::string> edited = rebuilt(6);
    EXPECT_FALSE(edited == first);

    AddLines(lines);
    ASSERT_EQ(CSingleList::PagingFailed(), 0);
    const std::vector<std::string> afresh = rebuilt(1);
    for (int kind = 0; kind < kDspKinds; ++kind) EXPECT_TRUE(edited[kind] == afresh[kind]) << kind;
    korvo_threads::SetThreadCount(0);
}

}  // namespace
}  // namespace drawset_test
