// The walk over an object section in the 5.0 layout, for the additions to
// a drawing file on disk: where its link count stands and where it ends.
#pragma once

#include <cstdint>

#include "listcommon/section_io.h"

namespace objset {

struct SectionParts {
    int32_t masters = 0;
    int32_t links = 0;
    uint64_t remaining_at_links = 0;  // bytes of the file from the link count on
    uint64_t remaining_at_end = 0;    // bytes of the file behind the section
};

// Walks the section from the reader's position; false when a count is
// negative or the section would pass the end of the file.
bool WalkSection50(listcommon::SectionIn& in, SectionParts* parts);

}  // namespace objset
