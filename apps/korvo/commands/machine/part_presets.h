// The presets of the placed parts' dialogs: DATA\<stem>.dat of the kind
// chosen, a fixed run of the parameter record's bytes (the tolerance
// frame's 580, the nut's and the pin's 80). Every file is untrusted: a
// short file gives only the bytes it holds; a number that is not finite
// and a text that does not end inside its field are not taken, the field
// keeps what it held. A preset is written whole (temporary file, rename).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "machine/part_figures.h"

namespace part_presets {

// Where a run of the preset lies in the record, and what it holds.
struct Field {
    size_t offset;  // in the record
    size_t bytes;
    enum Kind { kDoubles, kText, kRaw, kSkip } kind;  // kSkip: file bytes passed over
};
// A preset's layout: its fields in file order.
using Layout = std::vector<Field>;

// The preset's path for kind stem `stem`; empty for an empty stem (a kind
// without a preset) or without an installation folder.
std::string PathOf(const std::string& stem);

// The fields of `layout` (file order) read from `bytes` into `record`, as
// far as the bytes go; a field only partly there takes what it holds, but
// a number only whole and finite, a text only ended inside its field.
void Apply(const std::vector<unsigned char>& bytes, const Layout& layout, B_PART* record);
// The preset of `stem` read into `record`; false when there is none to
// read (the record as it was).
bool Load(const std::string& stem, const Layout& layout, B_PART* record);
// The fields' bytes of `record`, in file order.
std::vector<unsigned char> Bytes(const B_PART& record, const Layout& layout);
// The preset of `stem` written whole from `record`. True when written (or
// when the kind keeps none); false, the old file as it was, when the file
// could not be written: `failed` then names it.
bool Save(const std::string& stem, const Layout& layout, const B_PART& record, std::string* failed);

}  // namespace part_presets
