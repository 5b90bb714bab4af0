// The coordinate-group setting's origin preview (309, step 3) on a drawing
// of 100,000 figures, with korvo's main frame started in this process on
// the Qt window layer, offscreen: the large drawing (big_drawing.h) opened
// and fitted into its window, then cut to its first 90,000 lines and
// 10,000 texts, without its walls and blocks; its first 1,000 lines are put
// into group 1, the one group listed. Each iteration is one mouse move
// through the mode dispatcher, and what the window system does with what
// it drew: the last preview erased and the group drawn again at the cursor,
// each of the two walking every list of the drawing for the group's
// figures. Aim: within 16 ms. For comparison the same move on the whole
// large drawing (1,100,000 figures of the store, 10,000 walls and 2,000
// blocks), which has no aim of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app_bench.h"
#include "bench_support.h"
#include "drawset/drawdata.h"
#include "layer/coord_group_command.h"
#include "mode_dispatcher.h"
#include "objset/objset.h"
#include "shared/module_record.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace {

using namespace app_bench;

constexpr int kEsc = 323;
constexpr int32_t kLines = 90000;
constexpr int32_t kTexts = 10000;
constexpr int32_t kGroupLines = 1000;
constexpr int16_t kGroup = 1;

struct Store : CDrawData {
    using CSingleList::PutRecords;
    using CSingleList::ReadRuns;
};

// The drawing cut to 100,000 figures for the span of the case (unless
// `whole`); what was cut comes back before the drawing is closed.
class Cut {
public:
    explicit Cut(bool whole) {
        POS& pos = CSingleList::data.pos;
        lines_ = pos.count[kSingleLines];
        texts_ = pos.count[kSingleTexts];
        walls_ = CWallList::No;
        blocks_ = CObjectList::No;
        if (whole) return;
        pos.count[kSingleLines] = std::min(lines_, bench::DrawingSize(kLines));
        pos.count[kSingleTexts] = std::min(texts_, bench::DrawingSize(kTexts));
        CWallList::No = 0;
        CObjectList::No = 0;
    }
    ~Cut() {
        POS& pos = CSingleList::data.pos;
        pos.count[kSingleLines] = lines_;
        pos.count[kSingleTexts] = texts_;
        CWallList::No = walls_;
        CObjectList::No = blocks_;
    }
    Cut(const Cut&) = delete;
    Cut& operator=(const Cut&) = delete;

private:
    int32_t lines_ = 0, texts_ = 0, walls_ = 0, blocks_ = 0;
};

// A second group like the first, when the drawing has only one.
bool TwoGroups() {
    _TABLE* table = CZemInfo::_tbl;
    if (table->head.groups >= 2) return true;
    table->head.groups = 2;
    if (CZemInfo().AllocLocalMemory1() != 1) return false;
    table->group[1] = table->group[0];
    CZemInfo::xRate[1] = CZemInfo::xRate[0];
    CZemInfo::yRate[1] = CZemInfo::yRate[0];
    return true;
}

// The store's first lines moved into the group in one bulk write.
bool FirstLinesIntoTheGroup() {
    Store store;
    const int32_t count = CSingleList::data.pos.count[kSingleLines];
    const int32_t n = std::min(count, kGroupLines);
    std::vector<LINE> lines(static_cast<size_t>(n));
    int32_t at = 0;
    store.ReadRuns(kSingleLines, [&](const char* bytes, int32_t k, bool) {
        for (int32_t j = 0; j < k && at < n; ++j, ++at) std::memcpy(&lines[at], bytes + j * sizeof(LINE), sizeof(LINE));
    });
    if (at != n) return false;
    std::vector<int32_t> places(static_cast<size_t>(n));
    std::vector<const void*> records(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        lines[i].header.group = kGroup;
        places[i] = i;
        records[i] = &lines[i];
    }
    return store.PutRecords(kSingleLines, n, places.data(), records.data(), count) == 1;
}

void BM_CoordGroupPreviewMove(benchmark::State& state) {
    Program& p = TheProgram();
    if (!p.ready) return state.SkipWithError("korvo did not start or the drawing is missing");
    const ClosesDrawing closes;
    QWidget* window = OpenFitted(p);
    if (window == nullptr) return state.SkipWithError("the drawing did not open and paint");
    if (!TwoGroups() || !FirstLinesIntoTheGroup()) return state.SkipWithError("the group could not be laid");
    const Cut cut(state.range(0) == 1);
    CModeDispatcher().StartCommand(CCoordGroupCommand::kCommand);
    QApplication::processEvents();
    COORD_GROUP_LIST listed{};
    listed.count = 1;
    listed.group[0] = kGroup;
    DDE_BUF record = DialogRecord(CCoordGroupCommand::kCommand, CCoordGroupCommand::kGroupRequest, &listed,
                                  sizeof listed);
    record.kind = CCoordGroupCommand::kKindEvent;
    CCoordGroupCommand().OnCommand(&record);
    if (CCoordGroupCommand::Step() != CCoordGroupCommand::kPlacing) {
        return state.SkipWithError("the command is not placing origins");
    }
    const POINT centre{window->width() / 2, window->height() / 2};
    DragAround(state, centre);
    state.counters["store_figures"] =
        CSingleList::data.pos.count[kSingleLines] + CSingleList::data.pos.count[kSingleTexts];
    state.counters["walls"] = CWallList::No;
    state.counters["blocks"] = CObjectList::No;
    state.counters["group_lines"] = kGroupLines;
    CModeDispatcher().StartCommand(kEsc);
    QApplication::processEvents();
}
// 0: the drawing of 100,000 figures; 1: the whole large drawing.
BENCHMARK(BM_CoordGroupPreviewMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
