// The symbols of machined holes: in plan view a drilled hole (a circle,
// two when tapped) and a slot; in section a counterbored hole, a through
// hole and a blind hole with its 120° drill point, tapped holes with the
// thread's major diameter thin and its minor diameter thick. The record
// gives the kind name, the tapped flag (option), A, B, C, D, the drilled
// hole's distance from the base point s, the angular pitch in degrees and
// the thread depth t (values 0-6).
#pragma once

#include <string>

#include "machine/part_figures.h"

namespace hole_figures {

constexpr int kKinds = 5;
extern const char* const kKindNames[kKinds];
extern const char* const kStems[kKinds];
// The kinds of the plan view (the first two) and of the section.
constexpr int kPlanKinds = 2;
std::string StemOf(const char* name);
// Whether the record's kind is one of the sections.
bool IsSection(const B_PART& record);
// Whether it is the drilled hole.
bool IsDrilled(const B_PART& record);

// The turn of step 3 for base point `p` and cursor `q`: with a pitch, the
// largest whole multiple of it not above the cursor's direction (`q`
// unchanged); without, the axis catch and the direction.
double PitchAngle(const B_PART& record, const DPT& p, DPT* q);

// The hole of `record` into `out`. False for a kind not known, A not above
// 0, a section without its depth (B, for the counterbore also C and D), a
// tapped hole whose thread depth leaves no minor diameter, or a value that
// is not finite.
bool Build(const B_PART& record, part_figures::Figures* out);

}  // namespace hole_figures
