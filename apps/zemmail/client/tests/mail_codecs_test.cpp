// The mail codecs: Base64 lines and padding, what the decoder skips,
// quoted-printable's soft breaks and "=" that is no code, and CP932 <->
// ISO-2022-JP (kanji, half-width katakana, a text ending in kanji, the
// escape sequences of other mail programs).
#include <gtest/gtest.h>

#include <string>

#include "zemmail_client/mail_client.h"

namespace {

std::string BufferText(const CMailClient& client) {
    return std::string(reinterpret_cast<const char*>(client.Buffer()), static_cast<size_t>(client.Length()));
}

const std::string kEsc = "\x1b";
const std::string kToJis = kEsc + "$B";
const std::string kToAscii = kEsc + "(B";

TEST(MailCodecs, Base64EncodesInLinesOf76WithItsPadding) {
    CMailClient client;
    struct Row {
        size_t bytes;
        const char* tail;  // the text's last characters
        int length;
    };
    // 3 bytes: a full group; 4: two characters and "=="; 5: three and "=";
    // 57: one line ending with CR LF; 58: that line, then "==".
    const Row rows[] = {{3, "AAAA", 4}, {4, "AA==", 8}, {5, "AAA=", 8}, {57, "AAAA\r\n", 78}, {58, "\r\nAA==", 82}};
    for (const Row& row : rows) {
        const std::string zeros(row.bytes, '\0');
        EXPECT_EQ(client.EncodeBase64(zeros.data(), zeros.size()), row.length) << row.bytes;
        const std::string text = BufferText(client);
        EXPECT_EQ(text.substr(text.size() - std::string(row.tail).size()), row.tail) << row.bytes;
        EXPECT_EQ(client.Buffer()[client.Length()], 0) << "ends with a zero";
    }
    EXPECT_EQ(client.EncodeBase64("Man"), 4);
    EXPECT_EQ(BufferText(client), "TWFu");
    const std::string longer(114, 'x');  // two full lines
    client.EncodeBase64(longer.c_str());
    EXPECT_EQ(BufferText(client).find("\r\n"), 76u);
    EXPECT_EQ(BufferText(client).size(), 156u);
}

TEST(MailCodecs, Base64DecodesPastLineEndsSpacesAndPadding) {
    CMailClient client;
    struct Row {
        const char* text;
        const char* bytes;
    };
    const Row rows[] = {
        {"TWFu", "Man"},        {"TWE=", "Ma"},         {"TWE", "Ma"},  // with or without the closing "="
        {"TQ==", "M"},          {"TQ", "M"},            {"T W\r\nF u", "Man"},
        {"TW=Fu", "Man"},       {"T", ""},              {"", ""},
        {"@TW!Fu#", "Man"},  // characters outside the alphabet are skipped
    };
    for (const Row& row : rows) {
        EXPECT_EQ(client.DecodeBase64(row.text), static_cast<int>(std::string(row.bytes).size())) << row.text;
        EXPECT_EQ(BufferText(client), row.bytes) << row.text;
        for (int i = 0; i < 256; ++i) ASSERT_EQ(client.Buffer()[client.Length() + i], 0) << row.text;
    }
    // A round trip of every byte value.
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    client.EncodeBase64(all.data(), all.size());
    const std::string coded = BufferText(client);
    client.DecodeBase64(coded.c_str());
    EXPECT_EQ(BufferText(client), all);
}

TEST(MailCodecs, QuotedPrintableJoinsSoftBreaksAndKeepsWhatIsNoCode) {
    CMailClient client;
    struct Row {
        const char* text;
        const char* bytes;
    };
    const Row rows[] = {
        {"one=\r\ntwo", "onetwo"},   {"one=\ntwo", "onetwo"}, {"a=3Db", "a=b"},   {"=3d", "="},
        {"=E3=81=82", "\xE3\x81\x82"},
        {"a=ZZb", "a=ZZb"},          // not hexadecimal: kept as written
        {"a=3Zb", "a=3Zb"},          {"end=", "end="},      {"end=4", "end=4"}, {"a\r\nb", "a\r\nb"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(client.DecodeQuotedPrintable(row.text), static_cast<int>(std::string(row.bytes).size())) << row.text;
        EXPECT_EQ(BufferText(client), row.bytes) << row.text;
    }
}

TEST(MailCodecs, ShiftJisToIso2022Jp) {
    struct Row {
        const char* name;
        std::string sjis;
        std::string jis;
    };
    const Row rows[] = {
        {"ASCII alone", "plan 01", "plan 01"},
        {"kanji between ASCII", "a\x88\x9f" "b", "a" + kToJis + "0!" + kToAscii + "b"},  // 亜 = 0x3021
        {"ends in kanji", "\x90\x7d\x96\xca", kToJis + "?^LL" + kToAscii},                // 図面
        {"half-width katakana", "\xb6\xc0", kToJis + "%+%?" + kToAscii},                  // ｶﾀ -> カタ
        {"voiced marks join", "\xb6\xde\xca\xdf\xb3\xde", kToJis + "%,%Q%t" + kToAscii},  // ｶﾞﾊﾟｳﾞ
        {"a mark alone", "\xde", kToJis + "!+" + kToAscii},
        {"wave dash kept", "\x81\x60", kToJis + "!A" + kToAscii},
        {"NEC circled one", "\x87\x40", kToJis + "-!" + kToAscii},
        {"no JIS form", "\xfa\x40", kToJis + "!)" + kToAscii},  // an IBM sign: "？"
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CMailClient::SjisToJis(row.sjis), row.jis) << row.name;
        char out[64];
        EXPECT_EQ(CMailClient::SjisToJis(row.sjis.c_str(), out, sizeof out), 1) << row.name;
        EXPECT_EQ(std::string(out), row.jis) << row.name;
    }
    // A buffer too small is cut at a whole character, the run closed.
    char small[9];
    CMailClient::SjisToJis("\x90\x7d\x96\xca\x90\x7d", small, sizeof small);
    EXPECT_EQ(std::string(small), kToJis + "?^" + kToAscii);
}

TEST(MailCodecs, Iso2022JpToShiftJis) {
    struct Row {
        const char* name;
        std::string jis;
        std::string sjis;
        int result;
    };
    const Row rows[] = {
        {"no escape: unchanged", "plain text", "plain text", 0},
        {"Shift-JIS as it came", "\x90\x7d", "\x90\x7d", 0},
        {"kanji", kToJis + "?^LL" + kToAscii, "\x90\x7d\x96\xca", 1},
        {"old kanji sequence", kEsc + "$@0!" + kToAscii, "\x88\x9f", 1},
        {"Roman sequence", kEsc + "(Jabc", "abc", 1},
        // Changed by a mended fault: a sequence means what it names; ASCII
        // after ESC ( B stays ASCII, not pairs of kanji.
        {"ESC ( B then ASCII", kToAscii + "abc", "abc", 1},
        {"katakana by ESC ( I", kEsc + "(I6@" + kToAscii, "\xb6\xc0", 1},
        {"katakana by SO and SI", "\x0e" "6@\x0f" "a", "\xb6\xc0" "a", 1},
        {"line end inside kanji", kToJis + "?^\r\nLL" + kToAscii, "\x90\x7d\r\n\x96\xca", 1},
        {"a half pair", kToJis + "?", "\x81\x48", 1},
    };
    for (const Row& row : rows) {
        std::string sjis;
        EXPECT_EQ(CMailClient::JisToSjis(row.jis, &sjis), row.result) << row.name;
        EXPECT_EQ(sjis, row.sjis) << row.name;
    }
    // Both ways give the text back.
    const std::string text = "\x90\x7d\x96\xca plan \x82\xa0\x81\x60 end\x8a\xbf";  // 図面 plan あ～ end漢
    std::string back;
    CMailClient::JisToSjis(CMailClient::SjisToJis(text), &back);
    EXPECT_EQ(back, text);
}

}  // namespace
