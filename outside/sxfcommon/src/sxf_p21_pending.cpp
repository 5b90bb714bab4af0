// Stands in for the P21 form until its reader and writer are built: both
// refuse, so the AP202 edition links and says why it cannot read or write.
// The files that define ReadP21Drawing and NewP21FormWriter replace this
// one: delete it when they land.
#include "sxfcommon/sxf_forms.h"

namespace sxfcommon {

bool ReadP21Drawing(const Document&, Drawing* out, std::string* reason) {
    *out = Drawing();
    if (reason != nullptr) *reason = "P21 form not built";
    return false;
}

std::unique_ptr<FormWriter> NewP21FormWriter(TextSink*) { return nullptr; }

}  // namespace sxfcommon
