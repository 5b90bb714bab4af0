// The shared stores of the drawing the cases of korvo_bench work on: the
// single-figure store, the display list, the work buffer with its element
// arrays and the element lists. They are process-wide, so every case sets
// up the ones it uses and tears them all down when it ends: no case finds a
// section mapped, a list filled or a capacity chosen by the one before it,
// whatever order the cases run in (a filter, random interleaving).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "viewset_bench_support.h"
#include "viewset/viewset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace bench {

// The work buffer keeps capacities given to its section for the next
// section made with the defaults; a new process has none.
class WorkBufferCapacities : public CWorkList {
public:
    static void Forget() { P_WMAX = L_WMAX = C_WMAX = D_WMAX = W_WMAX = 0; }
};

// The drawing table, the group rates and the window rectangle as a new
// process has them: every count, record and rate zero (the tables keep
// their capacities).
inline void ClearDrawingTable() {
    CZemInfo zem;  // makes the tables when no case has yet
    _TABLE* t = CZemInfo::_tbl;
    std::memset(&t->head, 0, sizeof t->head);
    std::memset(t->lkind, 0, sizeof t->lkind);
    std::memset(t->line_width, 0, sizeof t->line_width);
    const auto clear = [](void* records, size_t size, int table) {
        if (records != nullptr) std::memset(records, 0, size * static_cast<size_t>(CZemInfo::TableCapacity(table)));
    };
    clear(t->group, sizeof(GROUP_REC), 0);
    clear(CZemInfo::xRate, sizeof(double), 0);
    clear(CZemInfo::yRate, sizeof(double), 0);
    clear(t->layer, sizeof(LAYER_REC), 1);
    clear(t->font, sizeof(FONT_REC), 2);
    clear(t->pen, sizeof(SXFPEN_REC), 3);
    CZemInfo::WndRect = RECT{};
    CZemInfo::Move = MV_DSP{};
}

// Every store unmapped and empty, its spill files deleted, no paging
// failure noted, and the drawing state the cases set (the drawing table,
// snap switches, crossing radius, the command's points, the version tag
// the sections are read and written under) as a new process has it.
inline void FreeSharedStores() {
    UsePrivateHome("korvo-bench");  // the spill files are deleted there, never in the user's home
    {
        CWorkList work;
        work.FreeMemory();  // the buffer and its element arrays
        work.CDisplayList::FreeMemory();
    }
    CZemFile().FreeMemory();  // the single-figure store and every element list
    WorkBufferCapacities::Forget();
    CSingleList::ClearPagingFailed();
    CDisplayList::ClearDisplayFailed();
    ClearDrawingTable();
    CDisplayList::R_CROSS = 0;
    CZemInfo::b_snap = B_SNAP{};
    CZemInfo::ms = MS_LST{};
    CZemInfo::f_dsp = F_DSP{};
    std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
}

// One at the top of a case: the stores are torn down before the case sets
// up its own, and again when the case ends.
class SharedStores {
public:
    SharedStores() { FreeSharedStores(); }
    ~SharedStores() { FreeSharedStores(); }
    SharedStores(const SharedStores&) = delete;
    SharedStores& operator=(const SharedStores&) = delete;
};

// The stores of an editing command over a 1000 x 1000 window, named after
// `tag`: the work buffer with its default capacities, the single-figure
// store with its built-in ones and the display list with `displayed`
// records of every kind; false when one could not be had.
inline bool MapEditingStores(CWorkList& work, const std::string& tag, int displayed) {
    UseOneGroupWindow(1000, 1000, 0);
    const int d = displayed;
    return work.AllocateMemory(("WorkList." + tag).c_str()) == 1 &&
           work.CSingleList::AllocateMemory(("SingleList." + tag).c_str(), 0, 0, 0, 0, 0) == 1 &&
           work.CDisplayList::AllocateMemory(("DisplayList." + tag).c_str(), d, d, d, d, d, d, d, d) == 1;
}

// `count` lines into the work buffer page by page, as a command builds
// them: line n of block 1 made by one(n), its twin in block 2 by two(n).
// Work exposes the buffer's SaveLine and EofLine.
template <typename Work, typename One, typename Two>
void FillWorkLines(Work& work, long count, One one, Two two) {
    WRK_LST& d = CWorkList::data;
    d.pos.count[kSingleLines] = d.pos.page[kSingleLines] = d.pos.window[kSingleLines] = 0;
    int i = 0;
    for (long n = 0; n < count; ++n) {
        if (i == kWorkHalfPage) {
            if (work.SaveLine() != 0) std::abort();
            d.pos.count[kSingleLines] += kWorkHalfPage;
            d.pos.page[kSingleLines] += 1;
            i = 0;
        }
        d.line[i] = one(n);
        d.line[i + kWorkHalfPage] = two(n);
        ++i;
    }
    if (work.SaveLine() != 0) std::abort();
    d.pos.count[kSingleLines] += i;
    if (work.EofLine() == CWorkList::kPagingFailed) std::abort();
}

}  // namespace bench
