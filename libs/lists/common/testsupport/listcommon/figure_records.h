// What the tests of the lists whose records hold lines and circles share:
// clearing what a read gives anew, and the extents of one record and of
// the whole list. Link `listcommon_testsupport` to use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "records/figures.h"

namespace listcommon::testing {

// Takes the ids and flags a read hands out anew off every line and circle
// slot of `rec`, a record with fixed arrays `lines` and `circles`.
template <typename Record>
void ClearFigureIdsAndFlags(Record* rec) {
    for (LINE& line : rec->lines) {
        line.header.id = 0;
        line.header.flag = 0;
    }
    for (CIRL& circle : rec->circles) {
        circle.header.id = 0;
        circle.header.flag = 0;
    }
}

// A record of these lines and circles, and the box around it.
struct BoxCase {
    const char* name;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    DPT lo;
    DPT hi;
};

inline std::string BoxCaseName(const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; }

// The box `list.GetOutsideRect` gives for a record of the case's figures,
// held in the record's fixed arrays under its `counts`.
template <typename Record, typename List>
void ExpectBoxOfOneRecord(List& list, const BoxCase& c) {
    const auto rec = std::make_unique<Record>();
    rec->counts = {static_cast<int32_t>(c.lines.size()), static_cast<int32_t>(c.circles.size())};
    for (size_t i = 0; i < c.lines.size(); ++i) rec->lines[i] = c.lines[i];
    for (size_t i = 0; i < c.circles.size(); ++i) rec->circles[i] = c.circles[i];
    DPT lo{}, hi{};
    ASSERT_EQ(list.GetOutsideRect(rec.get(), &lo, &hi), 1);
    EXPECT_NEAR(lo.x, c.lo.x, 1e-9);
    EXPECT_NEAR(lo.y, c.lo.y, 1e-9);
    EXPECT_NEAR(hi.x, c.hi.x, 1e-9);
    EXPECT_NEAR(hi.y, c.hi.y, 1e-9);
}

// The boxes of an empty list, of a list of one record `makeFirst` makes,
// whose box runs from (0, 0) to (105, 203), and of the list once
// `makeSecond` has added a record inside that box. A refused box leaves the
// corners as they were.
template <typename List, typename MakeFirst, typename MakeSecond>
void ExpectListBoxes(List& list, MakeFirst makeFirst, MakeSecond makeSecond) {
    DPT lo{7, 7}, hi{8, 8};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0);
    ASSERT_EQ(makeFirst(), 1);
    EXPECT_EQ(list.GetOutsideRect(-1L, &lo, &hi), 0);
    EXPECT_EQ(list.GetOutsideRect(1L, &lo, &hi), 0);
    EXPECT_EQ(+lo.x, 7);
    EXPECT_EQ(+hi.y, 8);

    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    EXPECT_EQ(+lo.y, 0);
    EXPECT_EQ(+hi.x, 105);
    EXPECT_EQ(+hi.y, 203);
    ASSERT_EQ(makeSecond(), 1);
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    EXPECT_EQ(+lo.x, 0);
    EXPECT_EQ(+lo.y, 0);
    EXPECT_EQ(+hi.y, 203);
}

}  // namespace listcommon::testing
