// The file records of the architectural objects in the older layouts, the
// one description the readers, the writers and the section walk share.
//
// 4.0: the parameter block (50 bytes of text), the counts and 100 line and
// 100 circle slots with 4.0 headers. 3.5: 50 bytes of text, 50 reserved
// bytes, the parameters, the counts and 100 line and 100 circle slots with
// 3.5 headers and line sizes; files older than 3.56 lack the reveal sizes
// and the shift. 5.0 holds the memory record ARCOBJ itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/annotation.h"
#include "records/old_figures.h"

#pragma pack(push, 1)

struct ARCOBJ40_REC {
    char text[50];  // zero-ended unless all 50 bytes are text
    uint32_t kind_word;
    int32_t base_point;
    DPT corners[4];  // from the paper centre
    double offset;
    double frame_sizes[5];
    double leaf_sizes[5];
    double reveal_sizes[2];
    double shift;
    int32_t line_count;
    int32_t circle_count;
    LINE40 lines[kArcObjFigures];  // beyond the counts zero
    CIRL40 circles[kArcObjFigures];
};
static_assert(sizeof(ARCOBJ40_REC) == 11842, "ARCOBJ40_REC is 11842 bytes");
static_assert(offsetof(ARCOBJ40_REC, kind_word) == 50 && offsetof(ARCOBJ40_REC, corners) == 58 &&
                  offsetof(ARCOBJ40_REC, offset) == 122 && offsetof(ARCOBJ40_REC, reveal_sizes) == 210 &&
                  offsetof(ARCOBJ40_REC, line_count) == 234 && offsetof(ARCOBJ40_REC, lines) == 242 &&
                  offsetof(ARCOBJ40_REC, circles) == 6442,
              "ARCOBJ40_REC field offsets");

// What every 3.5 record begins with.
struct ARCOBJ35_HEAD {
    char text[50];
    uint8_t reserved[50];  // not written, not read
    uint32_t kind_word;
    int32_t base_point;
    DPT corners[4];  // from the paper centre, y downwards
    double offset;
    double frame_sizes[5];
    double leaf_sizes[5];
};
static_assert(sizeof(ARCOBJ35_HEAD) == 260 && offsetof(ARCOBJ35_HEAD, kind_word) == 100 &&
                  offsetof(ARCOBJ35_HEAD, corners) == 108 && offsetof(ARCOBJ35_HEAD, frame_sizes) == 180,
              "ARCOBJ35_HEAD layout");

// What every 3.5 record ends with: every slot is written, in use or not. A
// line slot whose layer and group bytes read as the 16-bit word -999 is
// empty.
struct ARCOBJ35_FIGURES {
    int32_t line_count;
    int32_t circle_count;
    LINE35 lines[kArcObjFigures];
    CIRL35 circles[kArcObjFigures];
};
static_assert(sizeof(ARCOBJ35_FIGURES) == 12608 && offsetof(ARCOBJ35_FIGURES, circles) == 6708,
              "ARCOBJ35_FIGURES layout");

// 3.56.
struct ARCOBJ356_REC {
    ARCOBJ35_HEAD head;
    double reveal_sizes[2];
    double shift;
    ARCOBJ35_FIGURES figures;
};
static_assert(sizeof(ARCOBJ356_REC) == 12892 && offsetof(ARCOBJ356_REC, figures) == 284,
              "ARCOBJ356_REC layout");

// 3.53 to 3.55.
struct ARCOBJ353_REC {
    ARCOBJ35_HEAD head;
    ARCOBJ35_FIGURES figures;
};
static_assert(sizeof(ARCOBJ353_REC) == 12868 && offsetof(ARCOBJ353_REC, figures) == 260,
              "ARCOBJ353_REC layout");

#pragma pack(pop)
