// Reading the internet settings file: the coded record and its line forms,
// short and long data, and damaged files refused with an empty record.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "net_param_coding.h"
#include "netid/netid.h"
#include "platform/home.h"

namespace netid_test {

namespace {

using nettest::Encode;
using nettest::RecordBytes;

// A record covering the less usual contents: CP932 bytes, a field filled to its limit, and bytes
// behind a terminator. Fields not set here stay empty.
NET_PARAM Sample() {
    NET_PARAM record{};
    std::strcpy(record.pop3_server, "192.168.0.1");
    std::strcpy(record.smtp_user, "\x8e\x52\x93\x63");  // CP932 text
    std::strcpy(record.ftp_server, "ftp.example.jp");
    std::strcpy(record.ftp_folder, "drawings/");
    std::strcpy(record.ftp_user, "korvo");
    // 255 characters are the longest allowed text; the 256th byte keeps the zero from the
    // initialisation and ends it.
    std::memset(record.ftp_password, 'p', 255);
    std::memset(record.mail_address + 10, 'x', 20);  // after the terminator: kept as it is
    return record;
}

class NetParamTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(HomePath(kNetParamFile, &path_)); }
    // A case may have removed the file itself, so the result is ignored.
    void TearDown() override { std::remove(path_.c_str()); }
    // The temporary stream closes at the end of the statement, so the text is complete in the file
    // before a load opens it.
    void Write(const std::string& text) { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text; }
    std::string path_;
};

TEST_F(NetParamTest, TheRecordIsReadFromEachFormOfTheCodedText) {
    const NET_PARAM sample = Sample();
    const std::string bytes = RecordBytes(sample);
    NET_PARAM shortRecord = sample;
    // 1800 is 8 bytes into ftp_server, which starts at 1792, so the cut text still reads
    // "ftp.exam" and everything after it is empty.
    std::memset(reinterpret_cast<char*>(&shortRecord) + 1800, 0, sizeof(shortRecord) - 1800);
    const NET_PARAM empty{};
    struct Case {
        const char* what;
        std::string text;
        NET_PARAM expected;
    };
    const Case cases[] = {
        {"every field empty", Encode(RecordBytes(empty)), empty},
        {"as the page writes it", Encode(bytes), sample},
        {"without line breaks", Encode(bytes, ""), sample},
        {"with LF alone", Encode(bytes, "\n"), sample},
        {"data beyond the record", Encode(bytes + std::string(300, '\x7f')), sample},
        {"data ending inside a field", Encode(bytes.substr(0, 1800)), shortRecord},
        {"an empty file", "", empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        CNetid netid;
        const NET_PARAM* record = netid.LoadNetParam();
        EXPECT_EQ(netid.LastLoadError(), CNetid::kNetLoadOk);
        // Compares all 2816 bytes, including those after the terminators, which a comparison field
        // by field as strings would miss.
        EXPECT_EQ(RecordBytes(*record), RecordBytes(c.expected));
    }
    // The coded empty record is the documented 3854 bytes ending in one "=".
    const std::string coded = Encode(RecordBytes(empty));
    // 2816 is 938 groups of three and two bytes over, hence a single "=" at the end.
    EXPECT_EQ(coded.size(), 3854u);
    EXPECT_EQ(coded.substr(coded.size() - 2), "A=");
}

TEST_F(NetParamTest, DamagedOrMissingFilesGiveAnEmptyRecord) {
    const std::string good = Encode(RecordBytes(Sample()));
    NET_PARAM unterminated = Sample();
    // Fills all 256 bytes, so the search for a terminator in this field finds none.
    std::memset(unterminated.ftp_user, 'u', sizeof(unterminated.ftp_user));
    struct Case {
        const char* what;
        std::string text;
        CNetid::LoadError error;
    };
    // Each text is wrong in one way. The oversized one, for example, is made only of valid Base64
    // characters, so nothing but its length can refuse it.
    const Case cases[] = {
        {"a character outside the coding", good.substr(0, 100) + "*" + good.substr(100), CNetid::kNetNotBase64},
        {"alphabet after the padding", good + "QUJD", CNetid::kNetNotBase64},
        {"a text file of another kind", "[net]\nserver=1.2.3.4\n", CNetid::kNetNotBase64},
        {"too large", std::string(kNetParamFileLimit + 4, 'A'), CNetid::kNetFileTooLarge},
        {"a field without its terminator", Encode(RecordBytes(unterminated)), CNetid::kNetUnterminatedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        // A new object for each case, so an empty record cannot come from the case before.
        CNetid netid;
        const NET_PARAM* record = netid.LoadNetParam();
        EXPECT_EQ(netid.LastLoadError(), c.error);
        EXPECT_EQ(RecordBytes(*record), RecordBytes(NET_PARAM{}));
    }
    std::remove(path_.c_str());
    CNetid netid;
    EXPECT_EQ(RecordBytes(*netid.LoadNetParam()), RecordBytes(NET_PARAM{}));
    EXPECT_EQ(netid.LastLoadError(), CNetid::kNetNoFile);
    // LoadSettings answers 1 even though the file is missing; only LastLoadError tells the
    // outcome.
    EXPECT_EQ(netid.LoadSettings(), 1);
}

TEST(NetidDecodeTest, LeftoverBitsAndTheZerosAfterTheBytes) {
    CNetid netid;
    // 12 bits give one byte, 18 give two; the padding adds nothing.
    EXPECT_EQ(netid.DecodeBase64("QQ==", 4), 1);
    EXPECT_EQ(netid.CodedBuffer()[0], 'A');
    // Text without its padding is accepted: three characters carry 18 bits, enough for two bytes.
    EXPECT_EQ(netid.DecodeBase64("QUI", 3), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(netid.CodedBuffer())), "AB");
    for (int i = 2; i < 2 + 256; ++i) EXPECT_EQ(netid.CodedBuffer()[i], 0) << i;
    // The line end falls inside a group of four, so the bits gathered before it must carry over.
    EXPECT_EQ(netid.DecodeBase64("QU\r\nJD", 6), 3);
    // Only CR and LF are skipped; a space makes the whole text invalid.
    EXPECT_EQ(netid.DecodeBase64("QU JD", 5), 0);
    // A refusal leaves no buffer at all, unlike accepted text, which has at least the 256 zeros.
    EXPECT_EQ(netid.CodedBuffer(), nullptr);
}

}  // namespace

}  // namespace netid_test
