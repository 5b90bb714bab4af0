// The single-figure section of the native drawing file in every version:
// where it stands, how it counts its records, and the record forms the
// older versions store in place of the current PTDT, LINE, CIRL, DAEN and
// S_WORD.
//
// Kinds always come in the order points, lines, circles, ellipses, the
// fifth kind (files before 4.0 only; skipped on reading, written with count
// 0) and texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/drawing_state.h"
#include "records/figures.h"
#include "records/old_figures.h"
#include "zeminfo/native_header.h"

namespace section {

// The record forms of the section, one per distinct layout.
enum class Form {
    k20,    // 2.0: H_FIG20, ellipses without tilt, 199-byte texts
    k30,    // 3.0: H_FIG20, 200-byte texts with a flags byte
    k35,    // 3.5: H_FIG35, 200-byte texts with a style byte
    k351,   // 3.51 to 3.54: H_FIG35, 201-byte texts with an HWRD
    k355,   // 3.55, 3.56: H_FIG35, 301-byte texts with spacing and font
    k40,    // 4.0: H_FIG40 and H_WRD40
    k50,    // 5.0: the current records unchanged
};

// Where the section stands and how its counts are kept.
enum class Place {
    kFileStart,      // 2.0 to 3.52: six counts at offset 0, records from offset 80
    kBehindHeader6,  // 3.53 to 3.56: six counts, records directly behind
    kBehindHeader5,  // 4.0, 5.0: five counts, records directly behind
};

enum Kind { kPoints = 0, kLines, kCircles, kEllipses, kFifth, kTexts, kKindSlots };

// The five kinds the store keeps, in file order, and their slots among the
// six kinds of the older count blocks.
constexpr int kStoreKinds = 5;
constexpr Kind kStoreKindSlot[kStoreKinds] = {kPoints, kLines, kCircles, kEllipses, kTexts};

struct Layout {
    ZemVersion version;
    Form form;
    Place place;
    bool paged;                 // 2.0: every kind in whole pages of 100 records
    uint32_t size[kKindSlots];  // record bytes per kind; 0 where the kind does not exist
};

// The layout of a version, or null for kUnknown.
const Layout* LayoutOf(ZemVersion version);

constexpr uint32_t kCountBlock6Bytes = 24;
constexpr uint32_t kCountBlock5Bytes = 20;

// The record forms of the older versions are in records/old_figures.h.

}  // namespace section
