// The records between the main program and the mail program, the job file
// between the send dialog and the sender, and what counts as one address.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PeerLink/dde_records.h"
#include "mail_job.h"
#include "mail_request.h"
#include "mail_send_dlg.h"
#include "platform/home.h"

namespace {

// The record starts zeroed, so a short payload is followed by NULs and code stays 0. A payload as
// long as the field or longer is clipped to it and leaves no NUL, which is how the overlong path
// below is made. The length is taken as given and not worked out from the payload.
DDE_BUF Record(int32_t length, int32_t command, int32_t kind, const std::string& payload) {
    DDE_BUF record{};
    record.length = length;
    record.command = command;
    record.kind = kind;
    std::memcpy(record.payload, payload.data(), std::min(payload.size(), sizeof record.payload));
    return record;
}

TEST(MailRequest, TheKindAloneDecidesAndAPathMustEndInsideItsField) {
    struct Case {
        const char* what;
        DDE_BUF record;
        bool taken;
        MailRequest::Kind kind;
        std::string attachment;
    };
    const std::string full(255, 'p');
    // Commands 386, 387 and 999 all give a send because their kind is 5, and kind 6 gives a
    // receive. A path of 255 bytes still has room for its NUL; the longer one fills the field
    // without any, so where it ends is unknown and the record is refused.
    const std::vector<Case> cases = {
        {"send with attachment", Record(272, 386, 5, "/home/u/TEMP/plan.zem"), true, MailRequest::kSend,
         "/home/u/TEMP/plan.zem"},
        {"send without", Record(272, 387, 5, ""), true, MailRequest::kSend, ""},
        {"send with another command id", Record(272, 999, 5, "/a.zem"), true, MailRequest::kSend, "/a.zem"},
        {"receive", Record(16, 388, 6, ""), true, MailRequest::kReceive, ""},
        {"a path of 255 bytes", Record(272, 386, 5, full), true, MailRequest::kSend, full},
        {"a path of 256 bytes is refused, not cut", Record(272, 386, 5, full + "q/other.zem"), false, MailRequest::kNone, ""},
        {"another kind", Record(16, 388, 7, ""), false, MailRequest::kNone, ""},
    };
    for (const Case& c : cases) {
        MailRequest request;
        // A marker that shows what happens to the output: a refused record must leave the
        // attachment alone, while an accepted one without a path must clear it.
        request.attachment = "untouched";
        EXPECT_EQ(TakeMailRequest(c.record, &request), c.taken) << c.what;
        EXPECT_EQ(request.kind, c.kind) << c.what;
        EXPECT_EQ(request.attachment, c.taken ? c.attachment : "untouched") << c.what;
    }
}

TEST(MailRequest, TheReceivedDrawingGoesBackWholeOrNotAtAll) {
    DDE_BUF record{};
    ASSERT_TRUE(MakeReceivedDrawingRecord("/home/u/TEMP/plan.zem", &record));
    EXPECT_EQ(record.length, 272);
    // Command 388 and kind 6 are the same values that the receive request carries in the test
    // above, so the answer goes back under the request's own numbers.
    EXPECT_EQ(record.command, 388);
    EXPECT_EQ(record.code, 0);
    EXPECT_EQ(record.kind, 6);
    EXPECT_STREQ(record.payload, "/home/u/TEMP/plan.zem");
    // 256 bytes leave no room for the closing NUL in the field, so the path is refused and not
    // shortened into the name of some other file.
    EXPECT_FALSE(MakeReceivedDrawingRecord(std::string(256, 'a'), &record));
}

TEST(MailJobFile, WhatIsWrittenIsReadBackAndADamagedFileIsRefused) {
    const std::string path = MailJobPath();
    ASSERT_FALSE(path.empty());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    MailJob job{"a@example.com", "b@example.com", "図面送付", "/home/u/TEMP/plan.zem", "一行目\r\n二行目"};
    ASSERT_TRUE(WriteMailJob(path, job));
    MailJob back;
    ASSERT_TRUE(ReadMailJob(path, &back));
    EXPECT_EQ(back.sender, job.sender);
    EXPECT_EQ(back.recipient, job.recipient);
    EXPECT_EQ(back.subject, job.subject);
    EXPECT_EQ(back.attachment, job.attachment);
    EXPECT_EQ(back.body, job.body);
    EXPECT_EQ(std::filesystem::file_size(path), sizeof(MAIL_JOB) + job.body.size() + 10);
    // Exactly read and write for the owner: the file holds the addresses and the text of a mail,
    // so no group or other bits may be set.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A field that does not fit is refused before anything is written.
    MailJob tooLong = job;
    // One byte too many, since a 256-byte text leaves no place for its NUL.
    tooLong.subject = std::string(256, 's');
    // The good file from above has to go first, otherwise the check that no file exists would find
    // that one.
    std::filesystem::remove(path);
    EXPECT_FALSE(WriteMailJob(path, tooLong));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Damaged files: the head's length and texts are checked against the bytes.
    ASSERT_TRUE(WriteMailJob(path, job));
    std::string bytes;
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
    }
    // Replaces the job file with the given bytes and returns true when ReadMailJob refuses them.
    // Each call starts from a full rewrite, so the damaged versions do not affect each other.
    const auto damaged = [&](const std::string& content) {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
        MailJob out;
        return !ReadMailJob(path, &out);
    };
    std::string longer = bytes;
    // The size of the whole file is used as the body's length. Counted from the end of the head,
    // such a body runs past the file's end by at least the size of the head.
    const int32_t tooMany = static_cast<int32_t>(bytes.size());
    std::memcpy(&longer[offsetof(MAIL_JOB, body_length)], &tooMany, 4);
    std::string negative = bytes;
    const int32_t minus = -1;
    std::memcpy(&negative[offsetof(MAIL_JOB, body_length)], &minus, 4);
    std::string unended = bytes;
    // Overwrites the entire recipient field, its NUL included, so a reader that trusts the text to
    // end would run on into the bytes behind it.
    std::memset(&unended[offsetof(MAIL_JOB, recipient)], 'r', 256);
    EXPECT_TRUE(damaged(bytes.substr(0, 1000))) << "shorter than its head";
    EXPECT_TRUE(damaged(longer)) << "a body past the file's end";
    EXPECT_TRUE(damaged(negative)) << "a negative body";
    EXPECT_TRUE(damaged(unended)) << "a recipient without its NUL";
    MailJob none;
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadMailJob(path, &none));
}

TEST(MailAddress, OneAddressEachAndNothingThatCouldAddAHeader) {
    struct Case {
        const char* text;
        bool one;
    };
    // Exactly one bare address passes. A comma or semicolon would bring in a second recipient, and
    // "\r\nBcc: ..." would start a header line of its own; even a lone trailing LF is refused. The
    // form with a display name, spaces, control characters and non-ASCII letters are refused as
    // well.
    const std::vector<Case> cases = {
        {"a@example.com", true},   {"first.last+tag@mail.example.jp", true},
        {"", false},               {"example.com", false},
        {"@example.com", false},   {"a@", false},
        {"a@b@example.com", false}, {"a@example.com, b@example.com", false},
        {"a@example.com;b@example.com", false}, {"a@example.com\r\nBcc: c@example.com", false},
        {"a@example.com\n", false}, {"a\x01@example.com", false},
        {"Taro <a@example.com>", false}, {"a b@example.com", false},
        {"太郎@example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOneAddress(c.text), c.one) << c.text;
}

TEST(MailAddress, TheAttachmentGoesOutUnderOneExtension) {
    EXPECT_EQ(AttachmentShownName("/home/u/TEMP/plan.zem"), "plan.zem");
    // The extension is replaced and not added to: plan.dxf goes out as plan.zem, not plan.dxf.zem,
    // and a name without an extension gains one. The folders are dropped, so the recipient does
    // not see the sender's path.
    EXPECT_EQ(AttachmentShownName("/home/u/TEMP/plan.dxf"), "plan.zem");
    EXPECT_EQ(AttachmentShownName("/home/u/TEMP/新規 1.zem"), "新規 1.zem");
    EXPECT_EQ(AttachmentShownName("/home/u/TEMP/plan"), "plan.zem");
}

}  // namespace
