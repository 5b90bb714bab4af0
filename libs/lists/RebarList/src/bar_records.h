// The reinforcing-bar record as the list's store sees it: soundness, own
// copies of its arrays, its id seed and the numbering of its item figures.
#pragma once

#include <cstdint>

#include "RebarList/RebarList.h"
#include "listcommon/civil_list.h"
#include "records/civil.h"

namespace rebarlist {

struct BarTraits {
    using Record = RCBONE;

    // No count is negative, each comes with its array, every item's counts
    // fit its slots.
    static bool IsSound(const RCBONE& r);
    static bool CopyArrays(const RCBONE& from, RCBONE* to);
    static void ReleaseArrays(RCBONE* r);
    static int32_t Seed(const RCBONE& r);
    static int32_t FigureCount(const RCBONE& r);
    static void Number(RCBONE* r, int32_t first);
};

// The store over CRebarList's static members.
listcommon::CivilStore<BarTraits> Store();

}  // namespace rebarlist
