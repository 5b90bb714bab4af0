/*
 * Checks how a raw DDE record is turned into a path and a paper name. Request builds a well-formed
 * record, the first test spoils copies of it in one respect at a time and looks at the verdict,
 * and the second takes two records in a row into the same PrintRequest. A refused record must
 * leave the request untouched, so that the caller's earlier texts survive.
 */
#include "print_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A request record as the main program builds it: {736, 352, 0, 5}, the
// path in 360 bytes and the paper name behind it.
DDE_BUF Request(const std::string& path, const char* paper, size_t paperBytes) {
    // Zeroed first, because the path is copied without its NUL; the zero bytes behind it end the
    // text.
    DDE_BUF record{};
    record.length = kDdeHeadSize + kDdePrintPayload;
    record.command = kTaskPlotDrv;
    record.kind = kDdeKindRequest;
    std::memcpy(record.payload, path.data(), std::min(path.size(), size_t{kDdeBufSize}));
    // Copied after the path and at a fixed offset, so a path of 360 bytes runs straight into the
    // paper name with no NUL between.
    std::memcpy(record.payload + kDdePrintPathSize, paper, paperBytes);
    return record;
}

TEST(PrintRequest, TakenOnlyWithBothTextsEndedInsideTheirFieldsAndAKnownPaper) {
    const std::string longest(kDdePrintPathSize - 1, 'p');
    struct Case {
        const char* name;
        DDE_BUF record;
        bool taken;
    };
    DDE_BUF otherKind = Request("/d/plan.zem", "A3", 3);
    otherKind.kind = kDdeKindEvent;
    DDE_BUF shortRecord = Request("/d/plan.zem", "A3", 3);
    // One byte less than the paper field needs, although the bytes themselves are still in the
    // payload: the stated length decides.
    shortRecord.length = kDdeHeadSize + kDdePrintPathSize + kDdePrintPaperSize - 1;
    DDE_BUF longRecord = Request("/d/plan.zem", "A3", 3);
    longRecord.length = kDdeBufSize + 1;
    DDE_BUF paperJustInside = Request("/d/plan.zem", "FREE", 5);
    DDE_BUF paperUnended = Request("/d/plan.zem", "FREEX", 5);
    const Case cases[] = {
        {"A3", Request("/d/plan.zem", "A3", 3), true},
        {"A0", Request("/d/plan.zem", "A0", 3), true},
        {"A4", Request("/d/plan.zem", "A4", 3), true},
        {"FREE with its NUL in the last byte", paperJustInside, true},
        {"path of 359 bytes", Request(longest, "A1", 3), true},
        {"path of 360 bytes, no NUL in its field", Request(longest + "p", "A1", 3), false},
        {"paper without a NUL in its 5 bytes", paperUnended, false},
        {"unknown paper", Request("/d/plan.zem", "B4", 3), false},
        {"empty paper", Request("/d/plan.zem", "", 1), false},
        {"kind 6", otherKind, false},
        {"length short of the paper", shortRecord, false},
        {"length beyond the record", longRecord, false},
    };
    for (const Case& c : cases) {
        // Neither text is one that a case sends, so a half-done write would show.
        PrintRequest request{"before", "A2"};
        EXPECT_EQ(TakePrintRequest(c.record, &request), c.taken) << c.name;
        if (!c.taken) {
            EXPECT_EQ(request.path, "before") << c.name;
            EXPECT_EQ(request.paper, "A2") << c.name;
        }
    }
}

TEST(PrintRequest, ASecondRequestReplacesBothTexts) {
    PrintRequest request;
    ASSERT_TRUE(TakePrintRequest(Request("/d/first.zem", "A3", 3), &request));
    ASSERT_TRUE(TakePrintRequest(Request("/d/second.zem", "FREE", 5), &request));
    EXPECT_EQ(request.path, "/d/second.zem");
    EXPECT_EQ(request.paper, "FREE");
}

}  // namespace
