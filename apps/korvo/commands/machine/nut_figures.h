// The side view of a hexagon nut of one of seven kinds, standing on no
// washer, a flat washer, a spring washer or both, along the x axis from
// the washers' outer face (the base point). The record gives the nut kind
// name, the washer kind name (the second text), the owner command (option)
// and the nut's W, H, H2 and the washer's W, H, W2 (values 0-5).
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace nut_figures {

constexpr int kNutKinds = 7;
constexpr int kWasherKinds = 4;
extern const char* const kNutNames[kNutKinds];
extern const char* const kWasherNames[kWasherKinds];  // the first: no washer
// The preset and picture stem of a nut or washer kind name; empty for any
// other name and for the kind without a washer.
std::string StemOf(const char* name);
// The block's name: the nut kind's name followed by the washer kind's.
std::string BlockName(const B_PART& record);

// Whether the dialog's values make a part: the nut's W and H above 0, a
// washer's W and H above 0, and W2 above 0 for the flat and spring
// washers; every value finite.
bool ValuesPass(const B_PART& record);

// The nut and washer of `record` into `out`; false when ValuesPass is not,
// or a kind name is not known. The cap of "１型" is left out when its
// points lie on one line (H2 of 0).
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace nut_figures
