/*
 * Converts lines and circles to and from the 4.0 and 3.x records, placing them by a group the
 * caller names rather than the one in a header. Each method first lets forms_ convert the whole
 * record, then works the positions out again with the given group and writes them over the first
 * result. The header and the other fields stay as forms_ made them.
 */
#include "listcommon/group_forms.h"

#include "records/form_copies.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

// forms_ is built from *zem_, so zem_ has to be declared ahead of it in the class.
GroupForms::GroupForms() : zem_(std::make_unique<CZemInfo>()), forms_(*zem_) {}

GroupForms::~GroupForms() = default;

// ---------------------------------------------------------------- 4.0

LINE40 GroupForms::ToLine40(const LINE& line, int group) const {
    LINE40 out = forms_.ToLine40(line);
    // Reads line, not out: the positions in out are already shifted, and moving those would shift
    // them twice.
    forms::MoveEnds(line, &out, [&](const DPT& p) { return To40(p, group); });
    return out;
}

CIRL40 GroupForms::ToCircle40(const CIRL& circle, int group) const {
    CIRL40 out = forms_.ToCircle40(circle);
    forms::MoveCentre(circle, &out, [&](const DPT& p) { return To40(p, group); });
    return out;
}

LINE GroupForms::FromLine40(const LINE40& line, int group) const {
    LINE out = forms_.FromLine40(line);
    forms::MoveEnds(line, &out, [&](const DPT& p) { return From40(p, group); });
    return out;
}

CIRL GroupForms::FromCircle40(const CIRL40& circle, int group) const {
    CIRL out = forms_.FromCircle40(circle);
    forms::MoveCentre(circle, &out, [&](const DPT& p) { return From40(p, group); });
    return out;
}

// ---------------------------------------------------------------- 3.x

LINE35 GroupForms::ToLine35(const LINE& line, int group) const {
    LINE35 out = forms_.ToLine35(line);
    forms::MoveEnds(line, &out, [&](const DPT& p) { return To35(p, group); });
    return out;
}

CIRL35 GroupForms::ToCircle35(const CIRL& circle, int group) const {
    CIRL35 out = forms_.ToCircle35(circle);
    forms::MoveCentre(circle, &out, [&](const DPT& p) { return To35(p, group); });
    return out;
}

LINE GroupForms::FromLine35(const LINE35& line, int group) const {
    LINE out = forms_.FromLine35(line);
    forms::MoveEnds(line, &out, [&](const DPT& p) { return From35(p, group); });
    return out;
}

CIRL GroupForms::FromCircle35(const CIRL35& circle, int group) const {
    CIRL out = forms_.FromCircle35(circle);
    forms::MoveCentre(circle, &out, [&](const DPT& p) { return From35(p, group); });
    return out;
}

}  // namespace listcommon
