// A survey as the undo history keeps it. Its figure blocks are built from
// its head and entries, so the history keeps the head, the entries and
// only those blocks that building them again from zero would not give back
// byte for byte (a text the user moved, a figure changed alone): a survey
// of many points costs a twentieth of its record.
#pragma once

#include <cstddef>
#include <vector>

#include "records/civil.h"

namespace workset_internal {

// The kept form of `s` in `out` (its bytes replaced); false, `out` as it
// was, for a survey without points or without its arrays, which keeps its
// section layout instead.
bool SurveyKeptBytes(const SURVEY& s, std::vector<char>* out);

// Whether `bytes` hold a survey in the kept form (its head's point count
// field is negative there, which the section layout refuses).
bool IsSurveyKeptForm(const std::vector<char>& bytes);

// A survey in the kept form, all of `bytes`, into `s` (zeroed) with arrays
// from the page allocator and its blocks built again. False for damaged
// bytes or when memory runs out; arrays made before are in `s` for the
// caller to release.
bool SurveyFromKeptBytes(const std::vector<char>& bytes, SURVEY* s);

}  // namespace workset_internal
