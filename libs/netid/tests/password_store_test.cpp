// The passwords in the desktop's keyring: kept and found by protocol,
// server and account; replaced, removed; and with no store to keep them in
// (no bus, a keyring that is not open) every call says so and nothing is
// kept anywhere.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "keyring_session.h"
#include "netid/password_store.h"

namespace {

std::string Look(PasswordProtocol protocol, const char* server, const char* account, PasswordLookup* result) {
    char out[256];
    std::memset(out, 'x', sizeof out);
    *result = LookUpPassword(protocol, server, account, out, sizeof out);
    return std::string(out, strnlen(out, sizeof out));
}

TEST(PasswordStoreKeyring, KeepsEachPasswordUnderItsProtocolServerAndAccount) {
    keyringtest::Session session;
    KORVO_START_KEYRING(session, true);
    ASSERT_TRUE(StorePassword(PasswordProtocol::kPop3, "pop.example.jp", "a", "pop-pass-a"));
    ASSERT_TRUE(StorePassword(PasswordProtocol::kSmtp, "pop.example.jp", "a", "smtp-pass-a"));
    ASSERT_TRUE(StorePassword(PasswordProtocol::kPop3, "pop.example.jp", "b", "pop-pass-b"));
    ASSERT_TRUE(StorePassword(PasswordProtocol::kFtp, "ftp.example.jp:2121", "a", "ftp-パス"));

    struct Row {
        PasswordProtocol protocol;
        const char* server;
        const char* account;
        PasswordLookup result;
        const char* password;
    };
    const Row rows[] = {
        {PasswordProtocol::kPop3, "pop.example.jp", "a", PasswordLookup::kFound, "pop-pass-a"},
        {PasswordProtocol::kSmtp, "pop.example.jp", "a", PasswordLookup::kFound, "smtp-pass-a"},
        {PasswordProtocol::kPop3, "pop.example.jp", "b", PasswordLookup::kFound, "pop-pass-b"},
        {PasswordProtocol::kFtp, "ftp.example.jp:2121", "a", PasswordLookup::kFound, "ftp-パス"},
        {PasswordProtocol::kFtp, "ftp.example.jp", "a", PasswordLookup::kMissing, ""},  // the port is part of it
        {PasswordProtocol::kSmtp, "pop.example.jp", "b", PasswordLookup::kMissing, ""},
        {PasswordProtocol::kPop3, "", "", PasswordLookup::kMissing, ""},
    };
    for (const Row& row : rows) {
        PasswordLookup result;
        EXPECT_EQ(Look(row.protocol, row.server, row.account, &result), row.password) << row.server << " " << row.account;
        EXPECT_EQ(result, row.result) << row.server << " " << row.account;
    }

    // Replaced in place, then removed by an empty password.
    ASSERT_TRUE(StorePassword(PasswordProtocol::kPop3, "pop.example.jp", "a", "second"));
    PasswordLookup result;
    EXPECT_EQ(Look(PasswordProtocol::kPop3, "pop.example.jp", "a", &result), "second");
    ASSERT_TRUE(StorePassword(PasswordProtocol::kPop3, "pop.example.jp", "a", ""));
    EXPECT_EQ(Look(PasswordProtocol::kPop3, "pop.example.jp", "a", &result), "");
    EXPECT_EQ(result, PasswordLookup::kMissing);
    EXPECT_EQ(Look(PasswordProtocol::kPop3, "pop.example.jp", "b", &result), "pop-pass-b") << "the other account's";

    // A buffer too small for the password gets nothing, not a cut password.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(LookUpPassword(PasswordProtocol::kSmtp, "pop.example.jp", "a", small, sizeof small),
              PasswordLookup::kMissing);
    EXPECT_EQ(small[0], '\0');
}

TEST(PasswordStoreKeyring, AnOldFieldIsTakenBeforeTheStore) {
    keyringtest::Session session;
    KORVO_START_KEYRING(session, true);
    NET_PARAM record{};
    std::strcpy(record.smtp_server, "smtp.example.jp");
    std::strcpy(record.smtp_user, "a");
    ASSERT_TRUE(StorePassword(PasswordProtocol::kSmtp, "smtp.example.jp", "a", "kept"));
    char out[256];
    EXPECT_EQ(PasswordOfRecord(record, PasswordProtocol::kSmtp, out, sizeof out), PasswordLookup::kFound);
    EXPECT_STREQ(out, "kept");
    std::strcpy(record.smtp_password, "from-old-file");
    EXPECT_EQ(PasswordOfRecord(record, PasswordProtocol::kSmtp, out, sizeof out), PasswordLookup::kFound);
    EXPECT_STREQ(out, "from-old-file");
}

TEST(PasswordStoreRefused, NoBusOrAKeyringNotOpenKeepsNothing) {
    for (const bool bus : {false, true}) {
        keyringtest::Session session;
        if (bus) {
            KORVO_START_KEYRING(session, false);
        } else {
            keyringtest::WithoutSessionBus();
        }
        EXPECT_FALSE(PasswordStoreAvailable()) << bus;
        EXPECT_FALSE(StorePassword(PasswordProtocol::kSmtp, "smtp.example.jp", "a", "never-kept")) << bus;
        PasswordLookup result;
        EXPECT_EQ(Look(PasswordProtocol::kSmtp, "smtp.example.jp", "a", &result), "") << bus;
        EXPECT_EQ(result, PasswordLookup::kNoStore) << bus;
        NET_PARAM record{};
        char out[256];
        EXPECT_EQ(PasswordOfRecord(record, PasswordProtocol::kPop3, out, sizeof out), PasswordLookup::kNoStore);
    }
}

}  // namespace
