/*
 * Converts text items to and from their 4.0 form: zem converts the header, forms shifts the
 * placement by the item's own group, and the characters are copied field to field.
 */
#include "listcommon/text_forms.h"

#include <cstring>

#include "listcommon/old_forms.h"
#include "listcommon/staging.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

TEXT40 TextTo40(CZemInfo& zem, const OldForms& forms, const TEXT& in) {
    TEXT40 out;
    std::memset(&out, 0, sizeof out);
    zem.GetOldWrdHeader(&in.header, &out.header);
    // Read from the converted header, so the header call must stay ahead of the placement copy.
    const int group = out.header.group;
    CopyTextPlacement(in, &out, [&](const DPT& p) { return forms.To40(p, group); });
    CopyFieldText(out.text, sizeof out.text, in.text, sizeof in.text);
    return out;
}

TEXT TextFrom40(CZemInfo& zem, const OldForms& forms, const TEXT40& in) {
    TEXT out;
    std::memset(&out, 0, sizeof out);
    zem.GetNewWrdHeader(&in.header, &out.header);
    const int group = out.header.group;
    CopyTextPlacement(in, &out, [&](const DPT& p) { return forms.From40(p, group); });
    CopyFieldText(out.text, sizeof out.text, in.text, sizeof in.text);
    return out;
}

}  // namespace listcommon
