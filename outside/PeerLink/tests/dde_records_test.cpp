/*
 * Pins the byte layout of the records and the rule that a path must end inside its field. The
 * first test reads built records at fixed byte offsets, the second tries the builders at the
 * longest path that fits and one character more, and the third runs hand-filled records through
 * DdePathIsWhole as if they had been received.
 */
#include "PeerLink/dde_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Offsets count from the start of the record, head included, so the payload begins at byte 16.
int32_t IntAt(const DDE_BUF& r, int byte) {
    int32_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + byte, sizeof v);
    return v;
}

TEST(DdeRecordsTest, RecordsSentToCompanionsHaveTheirLayout) {
    DDE_BUF job;
    ASSERT_TRUE(DdePrintJob("/home/u/plan.zem", "A3-L1extra", &job));
    // The unary plus passes the value, so the macro binds no reference to the field itself.
    EXPECT_EQ(+job.length, 736);
    EXPECT_EQ(+job.command, 352);
    EXPECT_EQ(+job.kind, 5);
    const char* bytes = reinterpret_cast<const char*>(&job);
    EXPECT_STREQ(bytes + 16, "/home/u/plan.zem");  // the path at byte 16
    EXPECT_EQ(std::string(bytes + 376, 5), "A3-L1");  // the paper name at byte 376, five bytes
    EXPECT_EQ(bytes[381], 0);

    DDE_BUF mail;
    ASSERT_TRUE(DdeMailRecord(386, 5, "/tmp/a.zem", &mail));
    EXPECT_EQ(+mail.length, 272);
    const DDE_BUF notice = DdePositionNotice(RECT{10, 20, 810, 620});
    // Five 4-byte integers follow the head: 16 + 20 = 36, with the bottom edge last at byte 32.
    EXPECT_EQ(+notice.length, 36);
    EXPECT_EQ(+notice.command, -999);
    EXPECT_EQ(+notice.kind, 6);
    EXPECT_EQ(IntAt(notice, 16), 956);
    EXPECT_EQ(IntAt(notice, 20), 10);
    EXPECT_EQ(IntAt(notice, 32), 620);
    const DDE_BUF forwarded = DdeRecord(700, kDdeCodeDecide, kDdeKindForwarded);
    EXPECT_EQ(+forwarded.length, 16);
    EXPECT_EQ(IntAt(forwarded, 8), 902);
    EXPECT_EQ(IntAt(forwarded, 12), 23);

    DDE_BUF open;
    ASSERT_TRUE(DdeOpenLibraryFile(701, "/lib/parts.lib", &open));
    EXPECT_EQ(+open.length, 17 + 14);
    EXPECT_EQ(+open.code, 35);
}

// A path fits its field only with its NUL: a cut path would name another file.
TEST(DdeRecordsTest, PathsThatDoNotEndInsideTheirFieldAreRefused) {
    DDE_BUF r;
    // A nonzero pattern, so that a refused call that cleared the record would show.
    std::memset(&r, 0x11, sizeof r);
    const DDE_BUF before = r;
    EXPECT_TRUE(DdePrintJob(std::string(359, 'p').c_str(), "A4", &r));
    EXPECT_FALSE(DdePrintJob(std::string(360, 'p').c_str(), "A4", &r));
    EXPECT_TRUE(DdeMailRecord(388, 6, std::string(255, 'm').c_str(), &r));
    // The accepted call above filled `r`, so the pattern is put back before the refusal is tested.
    std::memcpy(&r, &before, sizeof r);
    EXPECT_FALSE(DdeMailRecord(388, 6, std::string(256, 'm').c_str(), &r));
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);  // untouched
    EXPECT_FALSE(DdeOpenLibraryFile(700, std::string(2050, 'l').c_str(), &r));
}

TEST(DdeRecordsTest, ReceivedPathRecordsAreWholeOnlyWithTheirNul) {
    struct Case {
        const char* name;
        UINT message;
        int32_t command, code, kind, length;
        int pathBytes;  // non-NUL bytes written from the payload's start
        bool whole;
    };
    // "library file without NUL" has length 24, so its 8 payload bytes are all text; the zero
    // after them lies outside the length and does not count. The last row passes with 400 bytes of
    // text because its kind marks it as having no path to check.
    const Case cases[] = {
        {"print job", kMsgDdeData, 352, 0, 5, 736, 359, true},
        {"print job without NUL", kMsgDdeData, 352, 0, 5, 736, 360, false},
        {"print job too short for its path", kMsgDdeData, 352, 0, 5, 100, 10, false},
        {"mail received", kMsgDdePoke, 388, 0, 6, 272, 255, true},
        {"mail received without NUL", kMsgDdePoke, 388, 0, 6, 272, 256, false},
        {"mail send without NUL", kMsgDdeData, 387, 0, 5, 272, 256, false},
        {"library file", kMsgDdePoke, 702, 35, 6, 17 + 8, 8, true},
        {"library file without NUL", kMsgDdePoke, 702, 35, 6, 16 + 8, 8, false},
        {"second start's text", kMsgDdeExecute, 0, 0, 0, 16 + 4, 4, false},
        {"no path: the ready answer", kMsgDdePoke, 352, 5, 6, 16, 0, true},
        {"no path: a bar record of the same ids", kMsgDdeData, 352, 0, 6, 736, 400, true},
    };
    for (const Case& c : cases) {
        DDE_BUF r = DdeRecord(c.command, c.code, c.kind);
        // Replaces the bare head length that DdeRecord set, which lets a row claim a length its
        // path field does not fit.
        r.length = c.length;
        std::memset(r.payload, 'x', static_cast<size_t>(c.pathBytes));
        EXPECT_EQ(DdePathIsWhole(c.message, r), c.whole) << c.name;
    }
}

}  // namespace
