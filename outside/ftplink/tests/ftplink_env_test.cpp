// What comes from the environment: the CA file that FTPS trusts, the
// password from ~/.netrc, and the update source in our registry file.
// Cases that set variables run in processes of their own (FtpLinkEnv*).
#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ftp_test_server.h"
#include "ftplink/ftplink.h"
#include "platform/registry.h"

namespace {

using ftptest::ReadBytes;
using ftptest::Server;
using ftptest::WriteBytes;
namespace fs = std::filesystem;

using FtpLinkEnvTest = ftptest::ServerTest;

TEST_F(FtpLinkEnvTest, FtpsWithTheTrustedCaCarriesEveryOperation) {
    ftptest::Certificate certificate = ftptest::MakeCertificate(root_, "IP:127.0.0.1");
    ASSERT_FALSE(certificate.serverPem.empty()) << "openssl req failed";
    setenv(kFtpCaFileVariable, certificate.caFile.c_str(), 1);
    // The server refuses a login and a transfer that are not encrypted, so
    // every step below went over TLS.
    StartServer({certificate.serverPem, true, 0});
    std::vector<unsigned char> bytes = {0x00, '\r', '\n', 0x1A, 0xFF};
    bytes.resize(70000, 0x0D);
    {
        CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
        ASSERT_TRUE(ftp.Open("sub/a.zem", GENERIC_WRITE)) << CMyFtpServer::LastStatus().message;
        for (unsigned char b : bytes) ftp.WriteOneByte(b);
    }
    ASSERT_TRUE(CMyFtpServer::LastStatus().ok) << CMyFtpServer::LastStatus().message;
    EXPECT_EQ(ReadBytes(root_ + "/sub/a.zem"), bytes);

    char buffer[kFtpListBufferSize];
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFiles("sub", "zem", buffer), 1);
    EXPECT_STREQ(buffer, "a.zem");
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFileSize("sub", "a.zem"), 70000u);
    {
        CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
        ASSERT_TRUE(ftp.Open("sub/a.zem", GENERIC_READ)) << CMyFtpServer::LastStatus().message;
        std::vector<unsigned char> back;
        BYTE b = 0;
        while (ftp.ReadOneByte(&b)) back.push_back(b);
        EXPECT_EQ(back, bytes);
    }
    EXPECT_TRUE(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).DeleteFileA("sub/a.zem"));
    EXPECT_FALSE(fs::exists(root_ + "/sub/a.zem"));
}

TEST_F(FtpLinkEnvTest, FtpsRefusesACertificateForAnotherHost) {
    ftptest::Certificate certificate = ftptest::MakeCertificate(root_, "DNS:other.invalid");
    ASSERT_FALSE(certificate.serverPem.empty()) << "openssl req failed";
    setenv(kFtpCaFileVariable, certificate.caFile.c_str(), 1);
    StartServer({certificate.serverPem, false, 0});
    WriteBytes(root_ + "/sub/a.zem", {1});
    CMyFtpServer ftp(host_.c_str(), Server::kUser, Server::kPassword);
    EXPECT_EQ(ftp.GetFileSize("sub", "a.zem"), 0u);
    EXPECT_EQ(CMyFtpServer::LastStatus().code, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_FALSE(ftp.Open("sub/a.zem", GENERIC_READ));
}

TEST_F(FtpLinkEnvTest, PlainServerWorksWhileACaIsSet) {
    ftptest::Certificate certificate = ftptest::MakeCertificate(root_, "IP:127.0.0.1");
    setenv(kFtpCaFileVariable, certificate.caFile.c_str(), 1);
    StartServer({});
    WriteBytes(root_ + "/sub/a.zem", {1, 2, 3});
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, Server::kPassword).GetFileSize("sub", "a.zem"), 3u);
    EXPECT_TRUE(CMyFtpServer::LastStatus().ok) << CMyFtpServer::LastStatus().message;
}

TEST_F(FtpLinkEnvTest, EmptyPasswordIsTakenFromNetrc) {
    const std::string home = root_ + "/home";
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    StartServer({});
    WriteBytes(root_ + "/sub/a.zem", {1, 2});
    {
        std::ofstream netrc(home + "/.netrc");
        netrc << "machine 127.0.0.1 login " << Server::kUser << " password wrong-one\n";
    }
    chmod((home + "/.netrc").c_str(), 0600);
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, "").GetFileSize("sub", "a.zem"), 0u);
    EXPECT_EQ(CMyFtpServer::LastStatus().code, CURLE_LOGIN_DENIED);
    {
        std::ofstream netrc(home + "/.netrc", std::ios::trunc);
        netrc << "machine 127.0.0.1 login " << Server::kUser << " password " << Server::kPassword << "\n";
    }
    EXPECT_EQ(CMyFtpServer(host_.c_str(), Server::kUser, "").GetFileSize("sub", "a.zem"), 2u);
    EXPECT_TRUE(CMyFtpServer::LastStatus().ok) << CMyFtpServer::LastStatus().message;
}

TEST(FtpUpdateEndpoint, ReadFromOurRegistryFile) {
    FtpEndpoint endpoint;
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0", 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    RegDeleteValue(key, "UpdateEndpoint");
    EXPECT_FALSE(ReadUpdateEndpoint(&endpoint)) << "no value, no endpoint";
    auto set = [&](const char* value) {
        RegSetValueEx(key, "UpdateEndpoint", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                      static_cast<DWORD>(std::strlen(value) + 1));
    };
    set("ftp://me@updates.example.com/korvo/sp");
    ASSERT_TRUE(ReadUpdateEndpoint(&endpoint));
    EXPECT_EQ(endpoint.host, "updates.example.com");
    EXPECT_EQ(endpoint.user, "me");
    EXPECT_EQ(endpoint.folder, "korvo/sp/");
    set("ftp://me:pw@updates.example.com/korvo/");
    EXPECT_FALSE(ReadUpdateEndpoint(&endpoint)) << "a password in the settings is refused";
    RegDeleteValue(key, "UpdateEndpoint");
    RegCloseKey(key);
}

}  // namespace
