// The drawing-frame settings as the settings dialogs keep them in
// "DATA\fig_frame.dat" (the values last confirmed for a new drawing) and
// hand them to the main frame in "TEMP\fig_frame.dat": one B_PFRAME and
// nothing else in each file. B_PFRAME is the part of PAPER_FRAME from its
// fifth byte up to its figures, so the frame list reads the same bytes in
// place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "records/annotation.h"

#pragma pack(push, 1)

struct B_PFRAME {
    int32_t update_flag;  // 1: the frame is made, 0: none
    int32_t margin_left;  // mm inside the paper's edges
    int32_t margin_right;
    int32_t margin_top;
    int32_t margin_bottom;
    char works_name[kFrameTextBytes];  // zero-ended Shift-JIS texts of the title block
    char drawing_name[kFrameTextBytes];
    char date_text[kFrameTextBytes];  // year/month/day, as the confirmation writes it
    char scale_text[kFrameTextBytes];
    char drawing_number[kFrameTextBytes];
    char company_name[kFrameTextBytes];
    char office_name[kFrameTextBytes];
    uint8_t reserved1[1024];  // carried as read
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t layer;        // of the frame's figures
    int32_t group;        // set by the main frame when it makes the frame
    int32_t colour;       // 0x00BBGGRR
    int32_t font;         // of the title block's texts
    int32_t width_index;  // 0..9, the width slider's position
    uint8_t reserved2[10];  // carried as read
    int32_t paper_width;  // mm, from the drawing table when written
    int32_t paper_height;
};

#pragma pack(pop)

static_assert(sizeof(B_PFRAME) == 2886 && sizeof(B_PFRAME) == kFrameSettingsBytes, "B_PFRAME is 2886 bytes");
static_assert(offsetof(B_PFRAME, works_name) == 20 && offsetof(B_PFRAME, office_name) == 1556 &&
                  offsetof(B_PFRAME, reserved1) == 1812 && offsetof(B_PFRAME, year) == 2836 &&
                  offsetof(B_PFRAME, layer) == 2848 && offsetof(B_PFRAME, group) == 2852 &&
                  offsetof(B_PFRAME, font) == 2860 && offsetof(B_PFRAME, width_index) == 2864 &&
                  offsetof(B_PFRAME, reserved2) == 2868 && offsetof(B_PFRAME, paper_width) == 2878 &&
                  offsetof(B_PFRAME, paper_height) == 2882,
              "B_PFRAME field offsets");
// The same bytes as PAPER_FRAME's settings.
static_assert(kFrameSettingsOffset + offsetof(B_PFRAME, works_name) == offsetof(PAPER_FRAME, works_name) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, reserved1) == offsetof(PAPER_FRAME, extra_texts) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, year) == offsetof(PAPER_FRAME, year) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, layer) == offsetof(PAPER_FRAME, layer) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, group) == offsetof(PAPER_FRAME, group) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, font) == offsetof(PAPER_FRAME, font) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, width_index) == offsetof(PAPER_FRAME, width_index) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, reserved2) == offsetof(PAPER_FRAME, paper_name) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, paper_width) == offsetof(PAPER_FRAME, paper_width) &&
                  kFrameSettingsOffset + offsetof(B_PFRAME, paper_height) == offsetof(PAPER_FRAME, paper_height),
              "B_PFRAME lies in PAPER_FRAME from its fifth byte");

namespace frame_settings {

constexpr const char* kDefaultsFile = "DATA\\fig_frame.dat";
constexpr const char* kHandOverFile = "TEMP\\fig_frame.dat";

constexpr int kWidthIndices = 10;  // the width slider's positions
constexpr int kMaxIndex = 1024;    // layers and fonts a drawing table holds

// Whether a record read from a file may be used: every title-block text ends
// inside its field, the width index is a slider position and the layer and
// font are indices below `layers` and `fonts`. A record that fails is not
// used at all, as the frame list would index past the tables with it.
inline bool Sound(const B_PFRAME& frame, int layers = kMaxIndex, int fonts = kMaxIndex) {
    const char* texts[] = {frame.works_name,     frame.drawing_name, frame.date_text,  frame.scale_text,
                           frame.drawing_number, frame.company_name, frame.office_name};
    for (const char* text : texts) {
        if (std::memchr(text, '\0', kFrameTextBytes) == nullptr) return false;
    }
    const int32_t width = frame.width_index, layer = frame.layer, font = frame.font;
    return width >= 0 && width < kWidthIndices && layer >= 0 && layer < layers && font >= 0 && font < fonts;
}

}  // namespace frame_settings
