// A page of the Options sheet. The constructor takes the complete working
// copy of what the page edits (the sheet applies every page, also one
// whose tab was never opened); OnInitDialog shows it; the handlers change
// only the copy; Apply writes it into the live state and the page's files
// or areas, inside the COptionsApply of the sheet's OK.
#pragma once

#include "platform/propsheet.h"

class COptionsPage : public CPropertyPage {
public:
    using CPropertyPage::CPropertyPage;
    // `answer` 1 when the settings shall also become the start values of
    // DATA\init_param.dat (only the paper and group pages look at it).
    // 1 applied, 0 refused (the page then changed nothing of its own).
    virtual int Apply(int answer) = 0;
};
