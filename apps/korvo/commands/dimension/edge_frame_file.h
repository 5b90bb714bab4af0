// "DATA\EDGFRM.DAT": the arrowheads and the fixed extension-line switch the
// dimension parameter dialog starts from, written back on every decision.
//
// The file is one 19-byte record with no header. It is taken only when it
// is exactly that long and sound (edge_frame::Sound); any other file is
// damaged and the caller's values stay as they were, as for a missing
// file. A record is written whole to a temporary file renamed into place.
#pragma once

#include <cstdint>
#include <string>

#include "records/drawing_state.h"

#pragma pack(push, 1)
struct EDGE_FRAME {
    uint8_t arrow_kind;     // 1..11, the order of the dialog's arrow list
    uint8_t arrow_dir;      // 1 inward, 2 outward
    double arrow_size;      // the size of every kind but the dots and the origin
    double dot_size;        // the size of kinds 3, 4 and 7
    uint8_t fixed_ext_len;  // 1: extension lines of given lengths
};
#pragma pack(pop)
static_assert(sizeof(EDGE_FRAME) == 19, "EDGE_FRAME is 19 bytes");

enum class EdgeFrameRead { kRead, kMissing, kDamaged };

namespace edge_frame {

constexpr const char* kFileName = "DATA\\EDGFRM.DAT";
constexpr int kArrowKinds = 11;

// A new home's file: filled arrows pointing inward, 2.5 mm long, dots of
// 1 mm, extension lines of given lengths.
constexpr EDGE_FRAME DefaultRecord() { return EDGE_FRAME{6, 1, 2.5, 1.0, 1}; }

// A kind the arrow list holds, a direction, sizes finite and above 0, and
// a switch of 0 or 1.
bool Sound(const EDGE_FRAME& record);

// The record of the file at `path` into `record` when the file is sound.
EdgeFrameRead Read(const std::string& path, EDGE_FRAME* record);
// The record into the file at `path`; false when it cannot be written (the
// file is then as it was).
bool Write(const std::string& path, const EDGE_FRAME& record);

// The home's file.
std::string HomeFile();

// The record's sizes go to the settings the dialog keeps them in: the
// general size at B_MODE byte 36, the dots' at byte 44.
void ApplySizes(const EDGE_FRAME& record, B_MODE* mode);
// The record a decision writes: the kind and direction chosen, the two
// sizes of the settings and the switch.
EDGE_FRAME FromSettings(uint8_t arrow_kind, uint8_t arrow_dir, const B_MODE& mode, uint8_t fixed_ext_len);

}  // namespace edge_frame
