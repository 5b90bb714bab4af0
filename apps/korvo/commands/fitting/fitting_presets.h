// The size presets of the sixteen fitting kinds: one file "DATA\<stem>.dat"
// per kind, 104 bytes without a header, the sizes of a fitting's parameter
// record in record order (frame F1-F5, leaf T1-T5, reveal D1 and D2, shift),
// IEEE doubles, little-endian. The size dialog offers a kind's preset when
// it opens and stores the confirmed sizes back on OK.
//
// The reader takes no more than 104 bytes and only whole values: a file
// shorter than that leaves the sizes past its end (and a value it cuts) as
// they were, and a value that is not finite leaves its own size as it was,
// so a damaged preset never hands the outlines an infinite or NaN size.
// The writer replaces the file whole (temporary file renamed into place).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/annotation.h"

namespace fitting_presets {

constexpr int kPresetKinds = 16;
constexpr size_t kPresetValues = 13;
constexpr size_t kPresetBytes = kPresetValues * sizeof(double);
// Where the preset's bytes stand in the parameter record.
constexpr size_t kPresetOffset = offsetof(B_ARCOBJ, frame_sizes);
static_assert(kPresetOffset + kPresetBytes == sizeof(B_ARCOBJ), "a preset is the record's tail");

// The stem of kind `kind` (0-15), nullptr for any other.
const char* StemOfKind(int kind);
// The kind of `stem` (exact, case-sensitive), -1 for a stem outside the list.
int KindOfStem(const char* stem);
// The `kind_word` a stem sets: the kind, with the sill on for kinds 7-15.
// False, *kind_word untouched, for a stem outside the list.
bool KindWordOfStem(const char* stem, uint32_t* kind_word);

// The sizes a new home's preset of kind `kind` (0-15) holds, written into
// *param's sizes (the rest of *param untouched): a fitting that can be
// placed at once, a door leaf 800 wide and a frame 30 wide, 100 deep, a
// window or a sliding pair 1,600 wide. False for any other kind.
bool ShippedSizes(int kind, B_ARCOBJ* param);

// The preset's bytes of `param`, in file order.
void Encode(const B_ARCOBJ& param, uint8_t bytes[kPresetBytes]);
// Takes the whole finite values among the first `count` bytes (at most 104)
// into the sizes of *param; the number of values taken.
int Decode(const uint8_t* bytes, size_t count, B_ARCOBJ* param);

enum class PresetRead {
    kRead,     // all 13 values taken
    kPartial,  // the file opened, some values were left as they were
    kMissing,  // no file (or it does not open): nothing changed
};
PresetRead Read(const std::string& path, B_ARCOBJ* param);
// False when the file cannot be written; it is then as it was.
bool Write(const std::string& path, const B_ARCOBJ& param);

// The preset file of `stem` in the home's DATA folder, empty when the stem
// does not make a home name (an absolute name, "..").
std::string HomeFile(const std::string& stem);

}  // namespace fitting_presets
