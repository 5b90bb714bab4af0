// What the sources of the sign list share: the counts a record may hold,
// the stored form of a sign, its id seed, and the record forms of the older
// file layouts, which the section walk, the readers and the writers all
// take their sizes from.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/annotation.h"
#include "records/drawing_state.h"
#include "listcommon/text_forms.h"
#include "records/old_figures.h"

namespace signset {

constexpr int32_t kOldLines = 5;  // line slots of the 3.5 and 4.0 layouts

// The counts lie within the record's slots (10 lines, 5 circles, 5 texts),
// or within `lineRoom` lines.
bool CountsFit(const SGN_NO& counts, int32_t lineRoom = kSignLines);

// The counts of a record, each cut to its slots (negative ones to 0).
SGN_NO UsableCounts(const SGN_NO& counts);

// Fills `out` with a sign as the list stores it: the parameters, the counts
// and the counted figures; every other slot zero, each text ended within
// its field. The counts must fit.
void StoreSign(const B_SIGN& param, const SGN_NO& counts, const LINE* lines, const CIRL* circles,
               const TEXT* texts, SIGN* out);

// Gives the counted figures of one sign their ids, first + k for figure k
// of each kind, and the kind code.
void NumberFigures(int32_t first, const SGN_NO& counts, LINE* lines, CIRL* circles, TEXT* texts);

// How many consecutive ids the figures of a sign take: its largest count.
int32_t IdSpan(const SGN_NO& counts);

// The id seed of one record: its first line and circle slots.
int32_t SeedOf(const SIGN& rec);

}  // namespace signset

#pragma pack(push, 1)

// ---------------------------------------------------------------- 4.0 layout

struct SIGN40_REC {
    uint8_t param[520];  // the first 520 bytes of B_SIGN
    SGN_NO counts;
    LINE40 lines[signset::kOldLines];
    CIRL40 circles[kSignCircles];
    TEXT40 texts[kSignTexts];
};
static_assert(sizeof(SIGN40_REC) == 1807, "SIGN40_REC is 1807 bytes");
static_assert(offsetof(SIGN40_REC, counts) == 520 && offsetof(SIGN40_REC, lines) == 532 &&
                  offsetof(SIGN40_REC, circles) == 842 && offsetof(SIGN40_REC, texts) == 1112,
              "SIGN40_REC field offsets");

// ---------------------------------------------------------------- 3.5 layout

// The 3.5 record with the text slot of its version: WORD351 (201 bytes)
// in 3.53 and 3.54 files, WORD355 (301 bytes, with spacing and font) from
// 3.55 on.
template <typename Text>
struct SIGN35_REC {
    B_SIGN param;
    uint8_t reserved[68];
    SGN_NO counts;
    LINE35 lines[signset::kOldLines];
    CIRL35 circles[kSignCircles];
    Text texts[kSignTexts];
};
using SIGN353_REC = SIGN35_REC<WORD351>;
using SIGN355_REC = SIGN35_REC<WORD355>;
static_assert(sizeof(SIGN353_REC) == 2267, "SIGN353_REC is 2267 bytes");
static_assert(sizeof(SIGN355_REC) == 2767, "SIGN355_REC is 2767 bytes");
static_assert(offsetof(SIGN355_REC, counts) == 620 && offsetof(SIGN355_REC, lines) == 632 &&
                  offsetof(SIGN355_REC, circles) == 967 && offsetof(SIGN355_REC, texts) == 1262,
              "SIGN35_REC field offsets");

#pragma pack(pop)
