// The servers and addresses of the settings: a host name or address with a
// port and a scheme, an older file's dotted address, and the one address
// each of sender and recipient.
#include <gtest/gtest.h>

#include <string>

#include "zemmail_client/mail_client.h"

namespace {

TEST(MailSettings, AServerIsAHostWithAnOptionalPortAndScheme) {
    struct Row {
        const char* text;
        bool pop3;
        bool ok;
        const char* host;
        int port;
        bool implicitTls;
    };
    // In the refused rows host, port and TLS flag are only fillers. The ports 0 and 65536 lie just
    // outside the accepted range of 1 to 65535.
    const Row rows[] = {
        {"192.168.1.10", false, true, "192.168.1.10", 25, false},  // an older file's dotted address
        {"192.168.1.10", true, true, "192.168.1.10", 110, false},
        {"mail.example.jp", false, true, "mail.example.jp", 25, false},
        {"mail.example.jp:587", false, true, "mail.example.jp", 587, false},
        {"mail.example.jp:465", false, true, "mail.example.jp", 465, true},
        {"pop.example.jp:995", true, true, "pop.example.jp", 995, true},
        {"smtps://mail.example.jp", false, true, "mail.example.jp", 465, true},
        {"smtps://mail.example.jp:2465", false, true, "mail.example.jp", 2465, true},
        {"smtp://mail.example.jp:465", false, true, "mail.example.jp", 465, false},  // the scheme decides
        {"pop3s://pop.example.jp", true, true, "pop.example.jp", 995, true},
        {"[::1]:2110", true, true, "::1", 2110, false},
        {"pop3://pop.example.jp", false, false, "", 0, false},  // the other protocol's
        {"", false, false, "", 0, false},
        {"mail.example.jp:", false, false, "", 0, false},
        {"mail.example.jp:0", false, false, "", 0, false},
        {"mail.example.jp:65536", false, false, "", 0, false},
        {"user@mail.example.jp", false, false, "", 0, false},  // would name a login in the URL
        {"mail.example.jp/x", false, false, "", 0, false},
        {"mail example", false, false, "", 0, false},
    };
    for (const Row& row : rows) {
        MailServer server;
        EXPECT_EQ(ParseMailServer(row.text, row.pop3, &server), row.ok) << row.text;
        // After a refusal the content of `server` is not part of what is checked.
        if (!row.ok) continue;
        EXPECT_EQ(server.host, row.host) << row.text;
        EXPECT_EQ(server.port, row.port) << row.text;
        EXPECT_EQ(server.implicitTls, row.implicitTls) << row.text;
    }
}

// The address ends up in the mail's header and the SMTP dialogue, so line breaks, lists, display
// names and angle brackets must all be refused.
TEST(MailSettings, AnAddressIsOneAddress) {
    struct Row {
        const char* address;
        bool ok;
    };
    // A line break is refused at the very end too, not only when another header follows it.
    const Row rows[] = {
        {"a@example.jp", true},           {"first.last+tag@example.co.jp", true},
        {"", false},                      {"example.jp", false},
        {"@example.jp", false},           {"a@", false},
        {"a@b@example.jp", false},        {"a@example.jp\r\nBcc: c@example.jp", false},
        {"a@example.jp\n", false},        {"a@exa\x01mple.jp", false},
        {"a b@example.jp", false},        {"a@example.jp,b@example.jp", false},
        {"<a@example.jp>", false},        {"A <a@example.jp>", false},
    };
    for (const Row& row : rows) EXPECT_EQ(IsOneMailAddress(row.address), row.ok) << row.address;
    // 250 letters and the 11 bytes of the domain part make 261 bytes, over the limit although the
    // form is right.
    EXPECT_FALSE(IsOneMailAddress(std::string(250, 'a') + "@example.jp")) << "past 255 bytes";
}

}  // namespace
