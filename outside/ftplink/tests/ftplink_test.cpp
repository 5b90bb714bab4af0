// CMyFtpServer against a real FTP server (pyftpdlib) on a loopback port:
// transfers byte for byte, the file list, deletes, failures of the server
// and of the login, and names that must never become paths.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ftp_test_server.h"
#include "ftplink/ftplink.h"

namespace {

using ftptest::ReadBytes;
using ftptest::Server;
using ftptest::WriteBytes;
namespace fs = std::filesystem;

std::vector<std::string> SplitList(const char* text) {
    std::vector<std::string> names;
    if (text[0] == '\0') return names;
    std::string all(text);
    size_t pos = 0;
    for (;;) {
        size_t comma = all.find(',', pos);
        names.push_back(all.substr(pos, comma - pos));
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return names;
}

// Bytes a text-mode transfer would change: NUL, CR LF, a lone LF, the
// old end-of-file mark 0x1A, and high bytes.
std::vector<unsigned char> AwkwardBytes(size_t size) {
    std::vector<unsigned char> bytes = {0x00, '\r', '\n', 0x1A, '\n', 0xFF, 0x00, '\r'};
    uint32_t seed = 12345;
    while (bytes.size() < size) {
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<unsigned char>(seed >> 16));
    }
    bytes.resize(size);
    return bytes;
}

void Upload(const std::string& host, const char* password, const char* path,
            const std::vector<unsigned char>& bytes) {
    CMyFtpServer ftp(host.c_str(), Server::kUser, password);
    ASSERT_TRUE(ftp.Open(path, GENERIC_WRITE)) << CMyFtpServer::LastStatus().message;
    for (unsigned char b : bytes) ASSERT_TRUE(ftp.WriteOneByte(b));
}

std::vector<unsigned char> ReadAll(CMyFtpServer& ftp) {
    std::vector<unsigned char> bytes;
    BYTE b = 0x55;
    while (ftp.ReadOneByte(&b)) bytes.push_back(b);
    EXPECT_EQ(b, 0) << "the end leaves the byte 0";
    return bytes;
}

using FtpLinkTest = ftptest::ServerTest;

// --- Names --------------------------------------------------------------

TEST(FtpNames, OnlyPlainNamesBecomePaths) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"a.zem", true},
        {"表.zem", true},        // trail byte 0x5C: no backslash
        {"ソフト.zem", true},    // 0x83 0x5C
        {"a b.ZEM", true},
        {"", false},
        {"a/b.zem", false},
        {"a\\b.zem", false},
        {"..", false},
        {"../x.zem", false},
        {"a..zem", false},
        {"x\r\nDELE y", false},
        {"x\t.zem", false},
        {"x\x7f.zem", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainFtpName(c.name), c.plain) << c.name;
    EXPECT_FALSE(IsPlainFtpName(nullptr));
}

TEST(FtpNames, ListKeepsPlainNamesOfTheExtensionInCp932) {
    const std::string listing = std::string(u8"a.zem\r\nB.ZEM\r\nc.Zem\r\n表.zem\r\nnotes.txt\r\nzem\r\n.zem\r\n") +
                                "d.zem.bak\r\na,b.zem\r\nback\\slash.zem\r\n..x.zem\r\nctl\x01.zem\r\n" +
                                u8"smile😀.zem\r\nbad\xff.zem\r\nx\ny.zem\r\nlast.zem\r\n";
    char buffer[kFtpListBufferSize];
    int count = FormatFtpFileList(listing, "zem", buffer, sizeof buffer);
    EXPECT_EQ(count, 5);
    EXPECT_STREQ(buffer, "a.zem,B.ZEM,c.Zem,表.zem,last.zem");
    // A server that ends its lines with LF alone.
    EXPECT_EQ(FormatFtpFileList("a.zem\nb.txt\nc.zem\n", "ZEM", buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "a.zem,c.zem");
    EXPECT_EQ(FormatFtpFileList("", "zem", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(FtpNames, ListIsCutAfterTheLastWholeNameThatFits) {
    // "n1.zem,n2.zem" needs 13 bytes and its zero.
    struct Case {
        size_t size;
        int count;
        const char* text;
    } cases[] = {
        {14, 2, "n1.zem,n2.zem"}, {13, 1, "n1.zem"}, {7, 1, "n1.zem"}, {6, 0, ""}, {1, 0, ""},
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, 0x55, sizeof buffer);
        EXPECT_EQ(FormatFtpFileList("n1.zem\r\nn2.zem\r\nn3.zem\r\n", "zem", buffer, c.size), c.count) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
        for (size_t i = c.size; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0x55) << "written past the buffer";
    }
}

TEST(FtpNames, UpdateEndpointHasNoPassword) {
    struct Case {
        const char* value;
        bool ok;
        const char* host;
        const char* user;
        const char* folder;
    } cases[] = {
        {"ftp://updates.example.com/korvo/", true, "updates.example.com", "", "korvo/"},
        {"FTP://me@127.0.0.1:2121/sp/5.0", true, "127.0.0.1:2121", "me", "sp/5.0/"},
        {"ftp://host/", true, "host", "", ""},
        {"ftp://host", true, "host", "", ""},
        {"ftp://host/%2Fpub/", true, "host", "", "/pub/"},
        {"ftp://[::1]:21/x/", true, "[::1]:21", "", "x/"},
        {"ftp://me:secret@host/x/", false, "", "", ""},  // a password in our settings
        {"http://host/x/", false, "", "", ""},
        {"ftp:///x/", false, "", "", ""},
        {"ftp://ho st/x/", false, "", "", ""},
        {"ftp://host:99999/", false, "", "", ""},
        {"ftp://host/a%0D%0ADELE%20x/", false, "", "", ""},
        {"ftp://host/a%2/", false, "", "", ""},
        {"ftp://host/x?y", false, "", "", ""},
    };
    for (const Case& c : cases) {
        FtpEndpoint endpoint;
        endpoint.host = "unchanged";
        EXPECT_EQ(ParseFtpEndpoint(c.value, &endpoint), c.ok) << c.value;
        if (!c.ok) {
            EXPECT_EQ(endpoint.host, "unchanged") << c.value;
            continue;
        }
        EXPECT_EQ(endpoint.host, c.host) << c.value;
        EXPECT_EQ(endpoint.user, c.user) << c.value;
        EXPECT_EQ(endpoint.folder, c.folder) << c.value;
    }
    EXPECT_FALSE(ParseFtpEndpoint(("ftp://host/" + std::string(300, 'a') + "/").c_str(), nullptr));
    FtpEndpoint endpoint;
    EXPECT_FALSE(ParseFtpEndpoint(("ftp://host/" + std::string(300, 'a') + "/").c_str(), &endpoint));
}

// --- Transfers -------------------------------------------------------------

TEST_F(FtpLinkTest, UploadAndDownloadKeepEveryByte) {
    StartServer();
    const std::vector<unsigned char> bytes = AwkwardBytes(300000);
    Upload(host_, Server::kPassword, "sub/data.zem", bytes);
    EXPECT_TRUE(CMyFtpServer::LastStatus().ok) << CMyFtpServer::LastStatus().message;
    EXPECT_EQ(ReadBytes(root_ + "/sub/data.zem"), bytes);

    // The same file by the folder with and without its final "/", and
    // from the root.
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFileSize("sub", "data.zem"), 300000u);
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFileSize("/sub/", "data.zem"), 300000u);
    {
        CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
        ASSERT_TRUE(ftp.Open("/sub/data.zem", GENERIC_READ)) << CMyFtpServer::LastStatus().message;
        EXPECT_EQ(ReadAll(ftp), bytes);
    }
    const std::string local = root_ + "/local.zem";
    EXPECT_TRUE(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).ReadFile("sub/data.zem", local.c_str()));
    EXPECT_EQ(ReadBytes(local), bytes);

    // An empty file is a file: size 0 with success, and opens to no bytes.
    Upload(host_, Server::kPassword, "sub/empty.zem", {});
    EXPECT_TRUE(fs::exists(root_ + "/sub/empty.zem"));
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFileSize("sub/", "empty.zem"), 0u);
    EXPECT_TRUE(CMyFtpServer::LastStatus().ok);
    CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
    ASSERT_TRUE(ftp.Open("sub/empty.zem", GENERIC_READ));
    EXPECT_TRUE(ReadAll(ftp).empty());
}

TEST_F(FtpLinkTest, ReplacingAFileAndJapaneseNames) {
    StartServer();
    WriteBytes(root_ + "/sub/old.zem", AwkwardBytes(5000));
    Upload(host_, Server::kPassword, "sub/old.zem", {1, 2, 3});
    EXPECT_EQ(ReadBytes(root_ + "/sub/old.zem"), (std::vector<unsigned char>{1, 2, 3}));

    // CP932 in the program, UTF-8 on the server.
    Upload(host_, Server::kPassword, "sub/表ソ.zem", {7});
    EXPECT_TRUE(fs::exists(root_ + u8"/sub/表ソ.zem"));
    char buffer[kFtpListBufferSize];
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFiles("sub", "zem", buffer), 2);
    std::vector<std::string> names = SplitList(buffer);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"old.zem", "表ソ.zem"}));
}

TEST_F(FtpLinkTest, OpenChecksTheFolderAndTheDirection) {
    WriteBytes(root_ + "/sub/a.zem", {1});
    StartServer();
    CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
    EXPECT_FALSE(ftp.Open("missing/x.zem", GENERIC_WRITE)) << "a folder the server lacks fails the open";
    EXPECT_FALSE(ftp.Open("sub/a.zem", 0));
    ASSERT_TRUE(ftp.Open("sub/a.zem", GENERIC_READ));
    EXPECT_FALSE(ftp.WriteOneByte(7));
    EXPECT_FALSE(ftp.Open("sub/b.zem", GENERIC_WRITE)) << "one file per object";
    CMyFtpServer writer(host_.c_str(), Server::kUser, Server::kPassword);
    ASSERT_TRUE(writer.Open("sub/b.zem", GENERIC_WRITE));
    BYTE b = 9;
    EXPECT_FALSE(writer.ReadOneByte(&b));
    EXPECT_EQ(b, 0);
}

TEST_F(FtpLinkTest, ListShowsOnlyPlainNamesOfTheExtension) {
    for (const char* name : {"a.zem", "B.ZEM", u8"表.zem", "notes.txt", "d.zem.bak", "a,b.zem", "back\\slash.zem",
                             "..x.zem", "ctl\x01.zem", u8"smile😀.zem"}) {
        WriteBytes(root_ + "/sub/" + name, {1});
    }
    StartServer();
    char buffer[kFtpListBufferSize];
    int count = CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFiles("sub/", "zem", buffer);
    std::vector<std::string> names = SplitList(buffer);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"a.zem", "B.ZEM", "表.zem"}));
}

TEST_F(FtpLinkTest, LongListIsCutAtTheLastWholeName) {
    const size_t nameLength = std::string("drawing_0000_with_a_long_name.zem").size();
    for (int i = 0; i < 1200; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "drawing_%04d_with_a_long_name.zem", i);
        WriteBytes(root_ + "/sub/" + name, {});
    }
    StartServer();
    std::vector<char> buffer(kFtpListBufferSize + 64, 0x55);
    int count = CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFiles("sub", "zem", buffer.data());
    // Each name takes its length and a comma (the last one's place holds
    // the zero): as many as fit, and one more would not.
    EXPECT_LE(count * (nameLength + 1), kFtpListBufferSize);
    EXPECT_GT((count + 1) * (nameLength + 1), kFtpListBufferSize);
    std::vector<std::string> names = SplitList(buffer.data());
    EXPECT_EQ(names.size(), static_cast<size_t>(count));
    for (const std::string& name : names) ASSERT_TRUE(fs::exists(root_ + "/sub/" + name)) << name;
    for (size_t i = kFtpListBufferSize; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x55);
}

TEST_F(FtpLinkTest, DeleteRemovesOnlyTheNamedFile) {
    WriteBytes(root_ + "/sub/a.zem", {1});
    WriteBytes(root_ + "/sub/b.zem", {2});
    WriteBytes(root_ + "/outside.zem", {3});
    StartServer();
    EXPECT_TRUE(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).DeleteFileA("sub/a.zem"));
    EXPECT_FALSE(fs::exists(root_ + "/sub/a.zem"));
    EXPECT_TRUE(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).DeleteFileA("/sub/b.zem"));
    EXPECT_FALSE(fs::exists(root_ + "/sub/b.zem"));
    EXPECT_FALSE(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).DeleteFileA("sub/missing.zem"));
    EXPECT_FALSE(CMyFtpServer::LastStatus().ok);
    // After another operation moved the connection into a folder.
    CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
    EXPECT_EQ(ftp.GetFileSize("sub", "missing.zem"), 0u);
    EXPECT_TRUE(ftp.DeleteFileA("outside.zem"));
    EXPECT_FALSE(fs::exists(root_ + "/outside.zem"));
}

TEST_F(FtpLinkTest, HostileNamesNeverReachTheServer) {
    WriteBytes(root_ + "/victim.zem", {1});
    StartServer();
    const char* paths[] = {"sub/../victim.zem", "sub/..", "sub/", "sub/a\\..\\victim.zem",
                           "sub/x.zem\r\nDELE victim.zem", "sub\r\nDELE victim.zem/x.zem"};
    for (const char* path : paths) {
        CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
        EXPECT_FALSE(ftp.DeleteFileA(path)) << path;
        EXPECT_EQ(CMyFtpServer::LastStatus().code, kFtpBadName) << path;
        EXPECT_FALSE(ftp.Open(path, GENERIC_READ)) << path;
        EXPECT_EQ(CMyFtpServer::LastStatus().code, kFtpBadName) << path;
        EXPECT_FALSE(ftp.Open(path, GENERIC_WRITE)) << path;
        EXPECT_EQ(CMyFtpServer::LastStatus().code, kFtpBadName) << path;
        EXPECT_FALSE(ftp.ReadFile(path, (root_ + "/local.zem").c_str())) << path;
    }
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFileSize("sub", ".."), 0u);
    EXPECT_EQ(CMyFtpServer::LastStatus().code, kFtpBadName);
    EXPECT_EQ(CMyFtpServer("127.0.0.1/x@evil", Server::kUser, Server::kPassword).GetFileSize("sub", "a.zem"), 0u);
    EXPECT_EQ(CMyFtpServer::LastStatus().code, kFtpBadName);
    EXPECT_TRUE(fs::exists(root_ + "/victim.zem"));
    EXPECT_FALSE(fs::exists(root_ + "/local.zem"));
}

// --- Failures --------------------------------------------------------------

TEST_F(FtpLinkTest, WrongPasswordFailsEveryOperationWithoutShowingIt) {
    WriteBytes(root_ + "/sub/a.zem", {1, 2});
    StartServer();
    const char* wrong = "Wr0ng-Pa55word";
    char buffer[kFtpListBufferSize];
    std::memset(buffer, 'x', sizeof buffer);
    CMyFtpServer ftp(host_.c_str(), Server::kUser, wrong);
    EXPECT_EQ(ftp.GetFiles("sub", "zem", buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(CMyFtpServer::LastStatus().code, CURLE_LOGIN_DENIED);
    EXPECT_EQ(std::string(CMyFtpServer::LastStatus().message).find(wrong), std::string::npos);
    EXPECT_EQ(ftp.GetFileSize("sub", "a.zem"), 0u);
    EXPECT_FALSE(CMyFtpServer::LastStatus().ok);
    EXPECT_FALSE(ftp.Open("sub/a.zem", GENERIC_READ));
    BYTE b = 9;
    EXPECT_FALSE(ftp.ReadOneByte(&b));
    EXPECT_EQ(b, 0);
    {
        CMyFtpServer writer(host_.c_str(), Server::kUser, wrong);
        EXPECT_FALSE(writer.Open("sub/new.zem", GENERIC_WRITE));
        EXPECT_FALSE(writer.WriteOneByte(1));
    }
    EXPECT_FALSE(CMyFtpServer::LastStatus().ok);
    EXPECT_FALSE(fs::exists(root_ + "/sub/new.zem"));
}

TEST_F(FtpLinkTest, NoServerAtThePort) {
    StartServer();
    server_.Kill();
    CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
    EXPECT_FALSE(ftp.Open("sub/a.zem", GENERIC_READ));
    EXPECT_EQ(CMyFtpServer::LastStatus().code, CURLE_COULDNT_CONNECT);
    EXPECT_NE(CMyFtpServer::LastStatus().message[0], '\0');
}

TEST_F(FtpLinkTest, ServerKilledDuringADownloadGivesNoFile) {
    const std::vector<unsigned char> bytes = AwkwardBytes(2000000);
    WriteBytes(root_ + "/sub/big.zem", bytes);
    StartServer({"", false, 300000});
    const std::string local = root_ + "/local.zem";
    WriteBytes(local, {4, 5, 6});
    {
        CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
        EXPECT_FALSE(ftp.Open("sub/big.zem", GENERIC_READ));
        EXPECT_FALSE(CMyFtpServer::LastStatus().ok);
        BYTE b = 9;
        EXPECT_FALSE(ftp.ReadOneByte(&b));
        EXPECT_EQ(b, 0);
    }
    StartServer({"", false, 300000});
    EXPECT_FALSE(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).ReadFile("sub/big.zem", local.c_str()));
    EXPECT_EQ(ReadBytes(local), (std::vector<unsigned char>{4, 5, 6})) << "the local file is kept whole";
}

TEST_F(FtpLinkTest, ServerKilledDuringAnUploadIsReported) {
    StartServer({"", false, 300000});
    {
        CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
        ASSERT_TRUE(ftp.Open("sub/big.zem", GENERIC_WRITE));
        for (unsigned char b : AwkwardBytes(2000000)) ftp.WriteOneByte(b);
    }
    EXPECT_FALSE(CMyFtpServer::LastStatus().ok);
    EXPECT_NE(CMyFtpServer::LastStatus().message[0], '\0');
}

TEST_F(FtpLinkTest, UntrustedCertificateFailsWithoutFallingBack) {
    // The server offers TLS with a certificate nobody trusts: the login
    // must not go on in plain text.
    ftptest::Certificate certificate = ftptest::MakeCertificate(root_, "IP:127.0.0.1");
    ASSERT_FALSE(certificate.serverPem.empty()) << "openssl req failed";
    StartServer({certificate.serverPem, false, 0});
    WriteBytes(root_ + "/sub/a.zem", {1});
    char buffer[kFtpListBufferSize];
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFiles("sub", "zem", buffer), 0);
    EXPECT_EQ(CMyFtpServer::LastStatus().code, CURLE_PEER_FAILED_VERIFICATION);
}

// --- The updater's signature ----------------------------------------------

TEST(FtpSignature, OnlyTheInstalledKeysSignatureOfTheWholeFilePasses) {
    const std::string dir = ftptest::MakeTempFolder("ftpsig");
    ASSERT_FALSE(dir.empty());
    const std::string key = dir + "/key.pem", pub = dir + "/pub.pem";
    const std::string other = dir + "/other.pem", otherPub = dir + "/otherpub.pem";
    const std::string rsa = dir + "/rsa.pem", rsaPub = dir + "/rsapub.pem";
    ASSERT_TRUE(ftptest::Run({"openssl", "genpkey", "-algorithm", "ed25519", "-out", key}));
    ASSERT_TRUE(ftptest::Run({"openssl", "pkey", "-in", key, "-pubout", "-out", pub}));
    ASSERT_TRUE(ftptest::Run({"openssl", "genpkey", "-algorithm", "ed25519", "-out", other}));
    ASSERT_TRUE(ftptest::Run({"openssl", "pkey", "-in", other, "-pubout", "-out", otherPub}));
    ASSERT_TRUE(ftptest::Run({"openssl", "genpkey", "-algorithm", "rsa", "-out", rsa}));
    ASSERT_TRUE(ftptest::Run({"openssl", "pkey", "-in", rsa, "-pubout", "-out", rsaPub}));
    const std::string file = dir + "/renew.exe", sig = dir + "/renew.exe.sig";
    WriteBytes(file, AwkwardBytes(100000));
    ASSERT_TRUE(ftptest::Run({"openssl", "pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", file, "-out", sig}));
    EXPECT_TRUE(VerifyEd25519Signature(file.c_str(), sig.c_str(), pub.c_str()));
    EXPECT_FALSE(VerifyEd25519Signature(file.c_str(), sig.c_str(), otherPub.c_str()));
    EXPECT_FALSE(VerifyEd25519Signature(file.c_str(), sig.c_str(), rsaPub.c_str()));
    EXPECT_FALSE(VerifyEd25519Signature(file.c_str(), sig.c_str(), (dir + "/none.pem").c_str()));
    EXPECT_FALSE(VerifyEd25519Signature(file.c_str(), (dir + "/none.sig").c_str(), pub.c_str()));

    // A short download and a changed byte.
    std::vector<unsigned char> bytes = ReadBytes(file);
    const std::string cut = dir + "/cut.exe", changed = dir + "/changed.exe";
    WriteBytes(cut, std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
    bytes[5000] ^= 1;
    WriteBytes(changed, bytes);
    EXPECT_FALSE(VerifyEd25519Signature(cut.c_str(), sig.c_str(), pub.c_str()));
    EXPECT_FALSE(VerifyEd25519Signature(changed.c_str(), sig.c_str(), pub.c_str()));
    // A signature file with a byte more.
    std::vector<unsigned char> longer = ReadBytes(sig);
    longer.push_back(0);
    WriteBytes(dir + "/long.sig", longer);
    EXPECT_FALSE(VerifyEd25519Signature(file.c_str(), (dir + "/long.sig").c_str(), pub.c_str()));
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
