// CPenSpec: the drawing's SXF pen settings.
//
// It is the base class of the single-figure store and so of every data
// class of the system. The store only constructs and destroys it; the pen
// table itself and its loading come with the subsystems that use them.
#pragma once

#include <cstdint>

#include "records/drawing_state.h"
#include "records/figures.h"

constexpr int kPenTableCapacity = 1000;  // pens the pen table holds

#pragma pack(push, 1)

// A pen table: the count of pens in use, then the pens.
struct PEN_TABLE {
    int32_t count;
    SXFPEN_REC pen[kPenTableCapacity];
};
static_assert(sizeof(PEN_TABLE) == 4 + 782 * kPenTableCapacity, "PEN_TABLE is a count and 1000 pens");

#pragma pack(pop)

class CPenSpec {
public:
    CPenSpec();
    ~CPenSpec();

    // The header of the current pen: what new figures and elements take for
    // their group, layer, colour, line kind and width. All zeros until a pen
    // is chosen.
    inline static H_FIG hfig{};

    // The pens of the live drawing, filled when a drawing becomes live.
    inline static PEN_TABLE _pen{};

    // Makes `pens` the pen settings that the pen choices offer: its first
    // `count` pens, the count cut to 0 .. 1000. 1; 0 for null, the settings
    // then staying as they were.
    int RenewInfo(const PEN_TABLE* pens);
    // The pen settings made current by the last RenewInfo; null before.
    static const PEN_TABLE* CurrentPens();
    // Pens in use of the current settings (0 before any RenewInfo).
    static int CurrentPenCount();

private:
    inline static const PEN_TABLE* current_ = nullptr;
};
