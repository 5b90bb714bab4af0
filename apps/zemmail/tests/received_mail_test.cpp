// Received mails as other mail programs write them: what the receive
// dialog shows of each (sender, subject, date, text, drawing), and what an
// attachment's name may make of the file written for it.
#include <gtest/gtest.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "attachment_file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "received_mail.h"

namespace received_mail_test {

namespace {

namespace fs = std::filesystem;

// GLib allocates the encoded text, so it is copied into a std::string and released with g_free.
// g_base64_encode puts no line breaks in, so the result can stand inside an encoded word or as one
// body line. No bytes give an empty string.
std::string B64(const std::string& bytes) {
    gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out(text);
    g_free(text);
    return out;
}

// A UTF-8 text, as another program's mail carries it (the literals of
// this tree are CP932).
std::string U8(const char* text) { return text; }

// 図面 in ISO-2022-JP.
const std::string kJisZumen = "\x1b$B\x3f\x5e\x4c\x4c\x1b(B";

// Gives each test an emptied TEMP folder under the home directory and helpers to put raw mail
// bytes into it. Mails go through a real file because both ReadReceivedMail and ExtractDrawing
// take a path.
class ReceivedMailTest : public ::testing::Test {
protected:
    // The folder is emptied, not just created: a plan.zem left by an earlier test would shift the
    // "(2)" and "(3)" names expected below. remove_all deletes a symbolic link itself and does not
    // follow it. Names are appended straight to HomeDir() and temp_, so both have to end with a
    // slash.
    void SetUp() override {
        temp_ = HomeDir() + "TEMP/";
        fs::create_directories(temp_);
        for (const auto& entry : fs::directory_iterator(temp_)) fs::remove_all(entry.path());
    }

    // Binary mode keeps CR LF, bare LF and NUL bytes exactly as the test spells them. A second
    // call with the same name replaces the file, so tests that need two mails side by side pass
    // names of their own.
    std::string Write(const std::string& mail, const std::string& name = "rxmail_1.txt") {
        const std::string path = temp_ + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        std::fwrite(mail.data(), 1, mail.size(), file);
        std::fclose(file);
        return path;
    }

    // Writes under the default name, so after a call the same mail can be handed to ExtractDrawing
    // as temp_ + "rxmail_1.txt". The expected true means only that the file was read: a mail
    // refused as unreadable also returns true and carries its reason in refusal.
    ReceivedMail Read(const std::string& mail) {
        ReceivedMail out;
        EXPECT_TRUE(ReadReceivedMail(Write(mail), &out));
        return out;
    }

    // The set also holds the mail files written by the tests, so a before and after comparison has
    // to allow for them. Links are listed by their own names, even when their target does not
    // exist.
    std::set<std::string> TempFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp_)) names.insert(entry.path().filename().string());
        return names;
    }

    // A file that cannot be opened reads as empty, so a comparison with non-empty bytes also
    // proves that the file exists.
    static std::string Bytes(const std::string& path) {
        std::string out;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, n);
            std::fclose(file);
        }
        return out;
    }

    std::string temp_;
};

// A mail with one attachment named by `disposition` (the header's
// parameters as another program writes them), its bytes in base64.
std::string MailWithAttachment(const std::string& disposition, const std::string& bytes = "drawing bytes") {
    // The disposition is inserted as it stands, so the caller supplies the quotes, the escapes and
    // any further parameters. The CR LF before a boundary line belongs to the boundary, which is
    // why the text of this mail is "see attached" with no line end. Empty bytes leave an
    // attachment part with an empty body.
    return "From: a@example.com\r\n"
           "Subject: drawing\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"b1\"\r\n"
           "\r\n"
           "--b1\r\n"
           "Content-Type: text/plain; charset=us-ascii\r\n"
           "\r\n"
           "see attached\r\n"
           "--b1\r\n"
           "Content-Type: application/octet-stream\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; " +
           disposition +
           "\r\n"
           "\r\n" +
           B64(bytes) +
           "\r\n"
           "--b1--\r\n";
}

TEST_F(ReceivedMailTest, HeadersReadAsTheirWriterMeantThem) {
    // The head is given without the blank line that ends it; the loop adds that line and a body. A
    // field the head lacks is expected to be empty.
    struct Case {
        const char* what;
        std::string head;
        std::string sender, subject, date;
    };
    // White space between two adjacent encoded words is dropped, so the folded subject joins
    // without a gap. In a Q word "_" is a space, and é, two bytes in UTF-8, becomes a single
    // full-width question mark because the replacement is per character. Dates are not converted:
    // +0900 is simply left off, while any other zone stays visible, so 01:00:00 +0000 keeps its
    // hour and its offset.
    const std::vector<Case> cases = {
        {"From: with a display name", "From: \"Taro\" <taro@example.com>\r\nSubject: plan\r\n", "taro@example.com", "plan", ""},
        {"Return-Path: without From:", "Return-Path: <back@example.com>\r\nSubject: x\r\n", "back@example.com", "x", ""},
        {"From: wins over Return-Path:", "Return-Path: <back@example.com>\r\nFrom: front@example.com\r\n", "front@example.com", "", ""},
        {"no sender at all", "Subject: x\r\n", "", "x", ""},
        {"folded UTF-8 words", "Subject: =?UTF-8?B?" + B64(U8(u8"図面の")) + "?=\r\n =?UTF-8?B?" + B64(U8(u8"送付")) + "?=\r\n", "",
         "図面の送付", ""},
        {"ISO-2022-JP word", "Subject: =?ISO-2022-JP?B?" + B64(kJisZumen) + "?=\r\n", "", "図面", ""},
        {"a colon inside the subject", "Subject: Re: =?UTF-8?B?" + B64(U8(u8"図面: 確認")) + "?=\r\n", "", "Re: 図面: 確認", ""},
        {"Q-encoded word", "Subject: =?UTF-8?Q?caf=C3=A9_plan?=\r\n", "", "caf？ plan", ""},
        {"no CP932 form", "Subject: =?UTF-8?B?" + B64(U8(u8"図한")) + "?=\r\n", "", "図？", ""},
        {"date in Japan's zone", "Date: Tue, 29 Dec 2026 10:00:00 +0900\r\n", "", "", "Tue, 29 Dec 2026 10:00:00"},
        {"date in another zone", "Date: Tue, 29 Dec 2026 01:00:00 +0000\r\n", "", "", "Tue, 29 Dec 2026 01:00:00 +0000"},
        {"folded date", "Date: Tue, 29 Dec 2026\r\n 10:00:00 +0900\r\n", "", "", "Tue, 29 Dec 2026 10:00:00"},
    };
    for (const Case& c : cases) {
        const ReceivedMail mail = Read(c.head + "\r\nbody\r\n");
        EXPECT_EQ(mail.sender, c.sender) << c.what;
        EXPECT_EQ(mail.subject, c.subject) << c.what;
        EXPECT_EQ(mail.date, c.date) << c.what;
    }
}

TEST_F(ReceivedMailTest, TheTextIsTheFirstPlainPartDecodedIntoCp932) {
    struct Case {
        const char* what;
        std::string mail;
        std::string text;
    };
    // The line end is encoded together with the text, so it survives decoding. The CR LF added
    // after the base64 in the mail is only layout, which the decoder skips; the expected text
    // therefore ends in exactly one line end.
    const std::string jisBody = B64(kJisZumen + "\r\n");
    // In the quoted-printable case "lo=" at a line's end joins with "ng" to "long", and =3D
    // becomes "=". In the nested case the search goes down into the inner multipart and passes the
    // HTML that comes first. The text/plain part marked as an attachment is passed over too,
    // although it stands before the real text. Two Korean characters give two replacement marks,
    // not one for each UTF-8 byte.
    const std::vector<Case> cases = {
        {"single part, base64 ISO-2022-JP as this program sends",
         "Subject: x\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n"
         "Content-Transfer-Encoding: base64\r\n\r\n" + jisBody + "\r\n",
         "図面\r\n"},
        {"quoted-printable UTF-8 with a soft break",
         "Subject: x\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
         "=E5=9B=B3=E9=9D=A2 and a lo=\r\nng line =3D end\r\n",
         "図面 and a long line = end\r\n"},
        {"LF-only lines come out as CR LF", "Subject: x\n\nline 1\nline 2\n", "line 1\r\nline 2\r\n"},
        {"nested multipart: the plain alternative, not the HTML",
         "Subject: x\r\nContent-Type: multipart/mixed; boundary=\"out\"\r\n\r\n"
         "--out\r\nContent-Type: multipart/alternative; boundary=\"in\"\r\n\r\n"
         "--in\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n"
         "--in\r\nContent-Type: text/plain\r\n\r\nplain text\r\n--in--\r\n"
         "--out\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"a.zem\"\r\n\r\nZ\r\n"
         "--out--\r\n",
         "plain text"},
        {"a text attachment is not the text",
         "Subject: x\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
         "--b\r\nContent-Type: text/plain\r\nContent-Disposition: attachment; filename=\"notes.txt\"\r\n\r\nnot this\r\n"
         "--b\r\nContent-Type: text/plain\r\n\r\nthis\r\n--b--\r\n",
         "this"},
        {"no CP932 form", "Subject: x\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + U8(u8"한국"), "？？"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.mail).text, c.text) << c.what;
    }
}

TEST_F(ReceivedMailTest, TheDrawingIsTheFirstAttachmentWithADrawingsName) {
    // The disposition is the part after "attachment; " in the header, and an empty drawing means
    // that nothing is offered for extraction.
    struct Case {
        const char* what;
        std::string disposition;
        std::string drawing;  // CP932, empty: none
    };
    // In the continued name, filename*0* is percent-encoded and filename*1 is plain; joined they
    // give 図.jwc. The backslash case is escaped twice, once for C++ and once for the quoted header
    // string, so the parser ends up with ..\..\y.zem. Folders are cut off first and the last
    // component is judged: "../../x.zem" passes as x.zem, while "../" leaves nothing and is
    // refused. A leading dot or a control character refuses the name instead of being stripped.
    const std::vector<Case> cases = {
        {"plain name", "filename=\"plan.zem\"", "plan.zem"},
        {"upper-case extension", "filename=\"plan.DXF\"", "plan.DXF"},
        {"RFC 2231 UTF-8", "filename*=UTF-8''%E5%9B%B3%E9%9D%A2.dxf", "図面.dxf"},
        {"RFC 2231 continued", "filename*0*=UTF-8''%E5%9B%B3; filename*1=\".jwc\"", "図.jwc"},
        {"RFC 2047 word in quotes", "filename=\"=?UTF-8?B?" + B64(U8(u8"図面.p21")) + "?=\"", "図面.p21"},
        {"ISO-2022-JP word", "filename=\"=?ISO-2022-JP?B?" + B64(kJisZumen + ".sfc") + "?=\"", "図面.sfc"},
        {"not a drawing", "filename=\"plan.exe\"", ""},
        {"text", "filename=\"plan.txt\"", ""},
        {"folders before the name", "filename=\"../../x.zem\"", "x.zem"},
        {"an absolute path", "filename=\"/etc/x.dxf\"", "x.dxf"},
        {"backslash folders", "filename=\"..\\\\..\\\\y.zem\"", "y.zem"},
        {"hidden", "filename=\".hidden.zem\"", ""},
        {"control character", "filename*=UTF-8''a%01b.zem", ""},
        {"only folders", "filename=\"../\"", ""},
        {"dot dot", "filename=\"..\"", ""},
    };
    for (const Case& c : cases) {
        const ReceivedMail mail = Read(MailWithAttachment(c.disposition));
        EXPECT_EQ(mail.drawing, c.drawing) << c.what;
        // A refused name does not hide the attachment: has_attachment stays true while drawing is
        // empty, and the text is still read.
        EXPECT_TRUE(mail.has_attachment) << c.what;
        EXPECT_EQ(mail.text, "see attached") << c.what;
    }
}

TEST_F(ReceivedMailTest, ADrawingIsWrittenInTempOnlyAndNeverOverAFile) {
    // The length is given because the first byte is NUL; without it the string would be built
    // empty. The 11 bytes are three binary ones, a space and "drawing", so a writer that stops at
    // NUL or alters bytes would be noticed.
    const std::string bytes = std::string("\x00\x01\xff drawing", 11);
    // Names that try to leave TEMP land in it under their last component.
    for (const char* name : {"../../x.zem", "/etc/x.dxf"}) {
        const std::string mail = Write(MailWithAttachment(std::string("filename=\"") + name + "\"", bytes));
        const std::string path = ExtractDrawing(mail, temp_);
        ASSERT_FALSE(path.empty()) << name;
        // temp_ ends with a slash, so its parent_path is the TEMP folder itself, the same value as
        // the parent of a file directly inside it.
        EXPECT_EQ(fs::path(path).parent_path(), fs::path(temp_).parent_path()) << name;
        EXPECT_EQ(Bytes(path), bytes) << name;
    }
    // Seen from TEMP, "../x.zem" would be in the home directory and "../../x.zem" one level above
    // it. Because of the trailing slash the first parent_path only strips that slash, and the
    // second goes up.
    EXPECT_FALSE(fs::exists(HomeDir() + "x.zem"));
    EXPECT_FALSE(fs::exists(fs::path(HomeDir()).parent_path().parent_path() / "x.zem"));

    // Two alike, a file of the name already there, and a link in its place:
    // each gets a name of its own and nothing is written through the link.
    const std::string outside = HomeDir() + "outside.zem";
    // Here Write makes an ordinary file that occupies the drawing's name, not a mail.
    Write("old", "plan.zem");
    // The link's target does not exist. A check that follows links would call the name free, and
    // opening it for writing would then create outside.zem.
    ASSERT_EQ(symlink(outside.c_str(), (temp_ + "link.zem").c_str()), 0);
    const std::string plan = Write(MailWithAttachment("filename=\"plan.zem\"", bytes), "rxmail_2.txt");
    // The number goes before the extension, so the copy keeps a drawing's name. The same mail is
    // extracted twice: plan.zem is taken, so the first copy is plan(2).zem, and that one in turn
    // pushes the second to plan(3).zem.
    EXPECT_EQ(ExtractDrawing(plan, temp_), temp_ + "plan(2).zem");
    EXPECT_EQ(ExtractDrawing(plan, temp_), temp_ + "plan(3).zem");
    EXPECT_EQ(Bytes(temp_ + "plan.zem"), "old");
    const std::string link = Write(MailWithAttachment("filename=\"link.zem\"", bytes), "rxmail_3.txt");
    EXPECT_EQ(ExtractDrawing(link, temp_), temp_ + "link(2).zem");
    EXPECT_FALSE(fs::exists(outside));

    // Refused names write nothing.
    const std::set<std::string> before = TempFiles();
    for (const char* disposition : {"filename=\"plan.exe\"", "filename=\".hidden.zem\"", "filename*=UTF-8''a%01b.zem"}) {
        const std::string mail = Write(MailWithAttachment(disposition, bytes), "rxmail_4.txt");
        EXPECT_EQ(ExtractDrawing(mail, temp_), "") << disposition;
    }
    std::set<std::string> after = TempFiles();
    // The loop itself wrote this mail after the first listing, so it is taken out before the sets
    // are compared.
    after.erase("rxmail_4.txt");
    EXPECT_EQ(after, before);
}

TEST_F(ReceivedMailTest, ALongNameIsCutOnAWholeCharacterKeepingItsExtension) {
    struct Case {
        const char* what;
        std::string utf8;
    };
    std::string kanji;
    for (int i = 0; i < 100; ++i) kanji += U8(u8"図");  // 200 bytes in CP932
    // The limit counts CP932 bytes, where each of these kanji takes two. With the 96-byte stem
    // expected at the end of this test, 48 kanji fit exactly, but after a single "a" the 48th
    // would be cut in half, so only 47 can stay. Having both cases catches a cut at a fixed byte
    // count whichever way it falls.
    const std::vector<Case> cases = {{"300 ASCII bytes", std::string(296, 'a') + ".zem"}, {"kanji", kanji + ".dxf"},
                                     {"one byte then kanji", "a" + kanji + ".dxf"}};
    for (const Case& c : cases) {
        std::string name;
        ASSERT_TRUE(AttachmentFileName(c.utf8, &name)) << c.what;
        EXPECT_LE(name.size(), kAttachmentNameMax) << c.what;
        EXPECT_TRUE(IsDrawingName(name)) << c.what;
        std::string back;
        // Converting back fails on a lone first byte, which is how a cut inside a character shows.
        EXPECT_TRUE(SjisToUtf8(name, &back)) << c.what << ": cut inside a character";
    }
    // Through a mail, and written.
    const std::string mail = Write(MailWithAttachment("filename=\"" + std::string(296, 'b') + ".zem\""));
    const std::string path = ExtractDrawing(mail, temp_);
    // The 296 letters are cut to 96, which with ".zem" makes a name of 100 bytes. The stem is
    // shortened, never the extension, since the extension decides whether the file counts as a
    // drawing.
    EXPECT_EQ(path, temp_ + std::string(96, 'b') + ".zem");
}

TEST_F(ReceivedMailTest, ABrokenMailStillShowsWhatItHas) {
    // The closing boundary never comes.
    const std::string cut = "From: a@example.com\r\nSubject: cut\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
                            "--b\r\nContent-Type: text/plain\r\n\r\nhello\r\n"
                            "--b\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                            "Content-Disposition: attachment; filename=\"cut.zem\"\r\n\r\n" +
                            B64("whole drawing") + "\r\n";
    // Its text shows; its drawing may be cut anywhere and is not offered.
    const ReceivedMail mail = Read(cut);
    EXPECT_EQ(mail.subject, "cut");
    EXPECT_EQ(mail.text, "hello");
    EXPECT_EQ(mail.drawing, "");
    EXPECT_EQ(mail.refusal, kCutAttachment);
    // ExtractDrawing is given only the path and not the result of Read, so it has to find the
    // missing boundary and refuse on its own.
    EXPECT_EQ(ExtractDrawing(temp_ + "rxmail_1.txt", temp_), "");
    EXPECT_FALSE(fs::exists(temp_ + "cut.zem"));

    // A header of 1 MiB without a line end: bounded fields, nothing written.
    const std::string huge = "Subject: " + std::string(1024 * 1024, 'A');
    // The listing may be taken before Read because rxmail_1.txt already exists from the cut mail;
    // Read only replaces its content and the set of names stays the same.
    const std::set<std::string> before = TempFiles();
    const ReceivedMail big = Read(huge);
    EXPECT_LE(big.subject.size(), kMailFieldMax);
    EXPECT_EQ(ExtractDrawing(temp_ + "rxmail_1.txt", temp_), "");
    EXPECT_EQ(TempFiles(), before);

    // A mail the parser cannot take is refused whole, and one whose drawing
    // decodes to nothing writes none: no file of no bytes is left to take
    // the name of the next good copy.
    std::string crcrlf = MailWithAttachment("filename=\"c_V50.zem\"");
    // Each CR LF becomes CR CR LF. The step of 3 passes the whole new sequence; a smaller one
    // would find the same CR LF again and the loop would never end.
    for (size_t at = 0; (at = crcrlf.find("\r\n", at)) != std::string::npos; at += 3) crcrlf.insert(at, "\r");
    std::string empty = MailWithAttachment("filename=\"c_V50.zem\"", "");
    struct Refused {
        const char* what;
        std::string mail;
        std::string refusal;
    };
    // The two differ in where they fail. The first is refused as a whole, with a refusal and no
    // text. The second reads normally with an empty refusal, and only the extraction yields
    // nothing.
    for (const Refused& c : {Refused{"lines ending CR CR LF", crcrlf, kUnreadableMail},
                             Refused{"an attachment of no bytes", empty, ""}}) {
        const ReceivedMail read = Read(c.mail);
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
        if (!c.refusal.empty()) {
            EXPECT_EQ(read.text, "") << c.what;
        }
        // Listed after Read, so the mail file is in both sets and any difference comes from
        // ExtractDrawing.
        const std::set<std::string> files = TempFiles();
        EXPECT_EQ(ExtractDrawing(temp_ + "rxmail_1.txt", temp_), "") << c.what;
        EXPECT_EQ(TempFiles(), files) << c.what;
    }

    // No file, or nothing a parser takes for a message.
    ReceivedMail none;
    // Only here is false expected: a file that cannot be read, as opposed to a mail that was read
    // and refused.
    EXPECT_FALSE(ReadReceivedMail(temp_ + "missing.txt", &none));
    EXPECT_EQ(ExtractDrawing(temp_ + "missing.txt", temp_), "");
}

}  // namespace
}  // namespace received_mail_test
