// The figure forms of the 4.0 and 3.x layouts for elements whose figures
// all move by one coordinate group, the element's, whatever group each
// figure names: headers, line sizes and measures as OldForms makes them,
// only the positions moved by the group the caller passes. OldForms itself
// moves each figure by its own group.
#pragma once

#include <memory>

#include "listcommon/old_forms.h"
#include "records/figures.h"
#include "records/old_figures.h"

class CZemInfo;

namespace listcommon {

// Build one per section read or write; it holds a CZemInfo for the header
// conversions.
class GroupForms {
public:
    GroupForms();
    ~GroupForms();
    GroupForms(const GroupForms&) = delete;
    GroupForms& operator=(const GroupForms&) = delete;

    DPT To40(const DPT& p, int group) const { return forms_.To40(p, group); }
    DPT From40(const DPT& p, int group) const { return forms_.From40(p, group); }
    DPT To35(const DPT& p, int group) const { return forms_.To35(p, group); }
    DPT From35(const DPT& p, int group) const { return forms_.From35(p, group); }

    LINE40 ToLine40(const LINE& line, int group) const;
    CIRL40 ToCircle40(const CIRL& circle, int group) const;
    LINE FromLine40(const LINE40& line, int group) const;
    CIRL FromCircle40(const CIRL40& circle, int group) const;

    LINE35 ToLine35(const LINE& line, int group) const;
    CIRL35 ToCircle35(const CIRL& circle, int group) const;
    LINE FromLine35(const LINE35& line, int group) const;
    CIRL FromCircle35(const CIRL35& circle, int group) const;

private:
    std::unique_ptr<CZemInfo> zem_;
    OldForms forms_;
};

}  // namespace listcommon
