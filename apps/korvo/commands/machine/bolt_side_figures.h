// The side views of twenty bolts, machine screws and set screws, with an
// optional nut and washers on the shank. Each kind has its own generator
// drawing in the kind's local frame: x along the axis from the top of the
// head (or the driving end) towards the tip, y up; the head between y = 0
// and y = -W2 with the axis at y = -W2/2 for the bolts and machine screws,
// the axis at y = 0 for the set screws. A generator ends by naming its
// anchor, the point of the axis the part is placed by (the centre of the
// bearing face, or the driving end of a set screw).
//
// The unit needs only the records, the nut builder and the arc through
// three points, so that the picture generator builds it in too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "machine/part_figures.h"

// The bolt's parameters as the dialog sends them: the first record of the
// decide's payload. The nut's (its kind, its washer, the owner and its W,
// H, H2 and the washer's W, H, W2) follow as the nut dialog's B_PART.
#pragma pack(push, 1)
struct B_BOLT {
    char kind[200];    // one of the twenty kind names, zero-ended
    int32_t with_nut;  // 1: a nut follows in the payload
    double L1;
    double L2;
    double L3;
    double L4;
    double W1;
    double W2;
    double grip_len;   // from the bearing face to the first washer or the nut
    double W3;
    double carried[2]; // kept in the preset, bound to no field
    uint8_t rest[600];
};
#pragma pack(pop)
static_assert(sizeof(B_BOLT) == 884, "B_BOLT is 884 bytes");
static_assert(offsetof(B_BOLT, with_nut) == 200 && offsetof(B_BOLT, L1) == 204 && offsetof(B_BOLT, W3) == 260 &&
                  offsetof(B_BOLT, rest) == 284,
              "B_BOLT field offsets");
static_assert(offsetof(B_BOLT, with_nut) == offsetof(B_PART, option) && offsetof(B_BOLT, L1) == offsetof(B_PART, value),
              "B_BOLT lies over B_PART");

namespace bolt_side_figures {

constexpr int kKinds = 20;
extern const char* const kKindNames[kKinds];  // the dialog's list, in order
extern const char* const kStems[kKinds];      // preset and picture stems

// The kind's place in the list; -1 for a name not known.
int KindIndex(const char* name, size_t room);
// The stem of a kind name; empty for any other.
std::string StemOf(const char* name);
// Which fields a kind uses: L4 (111); the nut check box and the grip
// length (220, 139); L3 (107).
bool UsesL4(int kind);
bool TakesNut(int kind);
bool UsesL3(int kind);

// The sizes a new home's preset offers for kind `kind` (a common size that
// passes the kind's rules); the kind's name filled in.
B_BOLT Preset(int kind);

B_BOLT FromPart(const B_PART& record);
B_PART ToPart(const B_BOLT& bolt);

// The dialog's check of the values by the kind's group (lengths above 0,
// the widths' order, the grip within the threaded length when a nut is
// wanted); false for a kind not known and for a value that is not finite.
bool ValuesPass(const B_BOLT& bolt);

// The length along the axis the washers and the nut of `nut` take.
double NutStackHeight(const B_PART& nut);

// The bolt of `bolt` (with the gap its nut leaves when `nut` is given and
// `with_nut` is 1) and then the nut and washers, in the kind's local frame,
// into `out`; `anchor` the kind's anchor. False when the kind is not known,
// a figure would not be finite (a pan head of impossible proportions, a
// cross recess the dome does not reach), or the nut's kinds or values are
// not the nut dialog's.
bool Build(const B_BOLT& bolt, const B_PART* nut, part_figures::Figures* out, DPT* anchor);
// As Build, moved so that the anchor lies at the origin.
bool BuildAboutAnchor(const B_BOLT& bolt, const B_PART* nut, part_figures::Figures* out);

// The block's name: the kind, then "+" and the nut's kind, then "+" and the
// washer's kind when a nut is given.
std::string BlockName(const B_BOLT& bolt, const B_PART* nut);

// The generators, one per kind, each into `out` in its local frame; each
// answers its anchor. `nut` is null without a nut.
struct Input {
    const B_BOLT& bolt;
    const B_PART* nut;
};
DPT BuildHexBolt(const Input& in, part_figures::Figures* out);
DPT BuildSocketHeadBolt(const Input& in, part_figures::Figures* out);
DPT BuildCountersunkBolt(const Input& in, part_figures::Figures* out);  // also the slotted countersunk screw
DPT BuildCountersunkScrewCross(const Input& in, part_figures::Figures* out);
DPT BuildRoundScrewSlotted(const Input& in, part_figures::Figures* out);
DPT BuildRoundScrewCross(const Input& in, part_figures::Figures* out);
DPT BuildSquareSetScrew(const Input& in, part_figures::Figures* out);
DPT BuildSlottedSetScrew(const Input& in, part_figures::Figures* out);
DPT BuildSocketSetScrew(const Input& in, part_figures::Figures* out);
DPT BuildBindingScrewCross(const Input& in, part_figures::Figures* out);
DPT BuildBindingScrewSlotted(const Input& in, part_figures::Figures* out);
DPT BuildPanScrewCross(const Input& in, part_figures::Figures* out);
DPT BuildPanScrewSlotted(const Input& in, part_figures::Figures* out);
DPT BuildTrussScrewCross(const Input& in, part_figures::Figures* out);
DPT BuildTrussScrewSlotted(const Input& in, part_figures::Figures* out);
DPT BuildRaisedCountersunkScrewCross(const Input& in, part_figures::Figures* out);
DPT BuildRaisedCountersunkScrewSlotted(const Input& in, part_figures::Figures* out);
DPT BuildRoundFlatScrewSlotted(const Input& in, part_figures::Figures* out);
DPT BuildFlatScrewSlotted(const Input& in, part_figures::Figures* out);

}  // namespace bolt_side_figures
