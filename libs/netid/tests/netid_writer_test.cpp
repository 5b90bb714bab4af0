// Writing the internet settings file: the coding, the file's exact bytes and
// mode, the round trip through the reader, and saves that fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "net_param_coding.h"
#include "netid/netid.h"
#include "platform/home.h"

namespace netid_writer_test {

namespace {

using nettest::RecordBytes;

std::string Coded(const CNetid& netid, int chars) {
    return std::string(reinterpret_cast<const char*>(netid.CodedBuffer()), static_cast<size_t>(chars));
}

TEST(NetidEncodeTest, GroupsPaddingAndLineBreaks) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string coded;
    };
    const std::string line(57, 'M');  // one line: 57 bytes, 76 characters
    std::string lineCoded;
    for (int i = 0; i < 19; ++i) lineCoded += "TU1N";
    const Case cases[] = {
        {"one byte", "f", "Zg=="},
        {"two bytes", "fo", "Zm8="},
        {"three bytes", "foo", "Zm9v"},
        {"four bytes", "foob", "Zm9vYg=="},
        {"six bytes", "foobar", "Zm9vYmFy"},
        {"high bits and zeros", std::string("\xff\xfe\x00\x80", 4), "//4AgA=="},
        {"exactly one line: no line end", line, lineCoded},
        {"one byte past a line", line + "f", lineCoded + "\r\nZg=="},
        {"exactly two lines: no line end after the last", line + line, lineCoded + "\r\n" + lineCoded},
    };
    CNetid netid;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int chars = netid.EncodeBase64(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(chars, static_cast<int>(c.coded.size()));
        EXPECT_EQ(Coded(netid, chars), c.coded);
        EXPECT_EQ(netid.CodedBuffer()[chars], 0);
        // The reader takes back what the writer made.
        ASSERT_EQ(netid.DecodeBase64(c.coded.data(), c.coded.size()), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(netid.CodedBuffer()), c.bytes.size()), c.bytes);
    }
    EXPECT_EQ(netid.EncodeBase64("x", 0), 0);
    EXPECT_EQ(netid.CodedBuffer(), nullptr);
}

NET_PARAM Sample() {
    NET_PARAM record{};
    std::strcpy(record.pop3_server, "192.168.0.1");
    std::strcpy(record.pop3_user, "taro");
    std::strcpy(record.pop3_password, "s3cr\x82\xa0t");  // CP932 in a password
    std::strcpy(record.smtp_server, "10.0.0.25");
    std::strcpy(record.mail_address, "taro@example.jp");
    std::memset(record.mail_address + 20, 'x', 20);  // after the terminator: carried as it is
    std::strcpy(record.ftp_folder, "\x90\x7d\x96\xca/");
    std::memset(record.ftp_password, 'p', 255);  // the longest a field holds
    return record;
}

class NetParamWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HomePath(kNetParamFile, &path_));
        Clear();
    }
    void TearDown() override { Clear(); }
    void Clear() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Contents() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary | std::ios::trunc) << text; }
    mode_t Mode() const {
        struct stat st {};
        EXPECT_EQ(stat(path_.c_str(), &st), 0);
        return st.st_mode & 07777;
    }
    // Temporaries of the save left in DATA.
    int Leftovers() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path())) {
            if (entry.path().filename().string().rfind(".net_param.dat.", 0) == 0) ++count;
        }
        return count;
    }
    std::string path_;
};

TEST_F(NetParamWriteTest, TheEmptyRecordIsTheDocumentedFile) {
    CNetid netid;
    EXPECT_EQ(netid.ApplySettings(), 1);
    EXPECT_EQ(netid.LastSaveError().m_cause, CFileException::none);
    const std::string text = Contents();
    ASSERT_EQ(text.size(), 3854u);
    // 49 lines of 76 characters with CR LF, a last one of 32 ending in one "=".
    for (size_t line = 0; line < 49; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(text.substr(line * 78 + 76, 2), "\r\n");
        EXPECT_EQ(text.substr(line * 78, 76).find_first_not_of('A'), std::string::npos);
    }
    EXPECT_EQ(text.substr(49 * 78), std::string(31, 'A') + "=");
    EXPECT_EQ(text, nettest::Encode(RecordBytes(NET_PARAM{})));
    EXPECT_EQ(Mode(), 0600u);

    CNetid reader;
    EXPECT_EQ(RecordBytes(*reader.LoadNetParam()), RecordBytes(NET_PARAM{}));
    EXPECT_EQ(reader.LastLoadError(), CNetid::kNetLoadOk);
}

TEST_F(NetParamWriteTest, ARecordSurvivesASaveAndALoadInEachLineForm) {
    // An old file open to everyone, and a umask that would keep it so.
    Write("old");
    ASSERT_EQ(chmod(path_.c_str(), 0644), 0);
    const mode_t mask = umask(0);
    CNetid writer;
    writer.Record() = Sample();
    EXPECT_EQ(writer.ApplySettings(), 1);
    umask(mask);
    EXPECT_EQ(writer.LastSaveError().m_cause, CFileException::none);
    EXPECT_EQ(Mode(), 0600u);
    EXPECT_EQ(Leftovers(), 0);
    const std::string text = Contents();
    EXPECT_EQ(text, nettest::Encode(RecordBytes(Sample())));

    std::string lfOnly, unbroken;
    for (char c : text) {
        if (c != '\r') lfOnly += c;
        if (c != '\r' && c != '\n') unbroken += c;
    }
    for (const std::string& form : {text, lfOnly, unbroken}) {
        SCOPED_TRACE(form.size());
        Write(form);
        CNetid reader;
        EXPECT_EQ(RecordBytes(*reader.LoadNetParam()), RecordBytes(Sample()));
        EXPECT_EQ(reader.LastLoadError(), CNetid::kNetLoadOk);
        EXPECT_EQ(std::string(reader.Record().ftp_password), std::string(255, 'p'));
    }
}

TEST_F(NetParamWriteTest, ASaveThatFailsIsReportedAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        void (*prepare)(const std::string& path);
        int cause;
    };
    const Case cases[] = {
        {"a folder in the file's place",
         [](const std::string& path) { std::filesystem::create_directory(path); },
         CFileException::accessDenied},
        {"a file the user marked read-only",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << "kept";
             chmod(path.c_str(), 0400);
         },
         CFileException::readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        c.prepare(path_);
        const bool folder = std::filesystem::is_directory(path_);
        CNetid netid;
        netid.Record() = Sample();
        EXPECT_EQ(netid.ApplySettings(), 1);
        EXPECT_EQ(netid.LastSaveError().m_cause, c.cause);
        EXPECT_EQ(netid.LastSaveError().m_strFileName, path_);
        EXPECT_EQ(std::filesystem::is_directory(path_), folder);
        if (!folder) {
            EXPECT_EQ(Contents(), "kept");
        }
        EXPECT_EQ(Leftovers(), 0);

        // Once the way is clear the next save passes and says so.
        Clear();
        EXPECT_EQ(netid.ApplySettings(), 1);
        EXPECT_EQ(netid.LastSaveError().m_cause, CFileException::none);
        EXPECT_EQ(Contents(), nettest::Encode(RecordBytes(Sample())));
    }
}

}  // namespace

}  // namespace netid_writer_test
