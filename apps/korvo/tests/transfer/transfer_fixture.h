// korvo's dialogs offscreen with the FTP test server of ftplink on a
// loopback port, its account written into the internet settings.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "ftp_test_server.h"
#include "net_param_coding.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

class TransferTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // Message boxes and beeps go to the record, answered at once.
        SetMessageBoxHook(nullptr);
        SetMessageBeepHook(nullptr);
        root_ = ftptest::MakeTempFolder("ftproot");
        ASSERT_FALSE(root_.empty());
        std::filesystem::create_directories(root_ + "/sub");
    }
    void TearDown() override {
        server_.Kill();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::remove(Home("DATA/net_param.dat"), ignored);
        AppDialogTest::TearDown();
    }
    void StartServer(const ftptest::ServerOptions& options = {}) {
        std::string error;
        ASSERT_TRUE(server_.Start(root_, options, &error)) << error;
        host_ = server_.Host();
    }
    // The settings the dialogs read: the test server, `folder`, the account.
    void WriteSettings(const char* folder, const char* password = ftptest::Server::kPassword) {
        NET_PARAM settings{};
        std::strcpy(settings.ftp_server, host_.c_str());
        std::strcpy(settings.ftp_folder, folder);
        std::strcpy(settings.ftp_user, ftptest::Server::kUser);
        std::strcpy(settings.ftp_password, password);
        nettest::WriteNetParam(settings);
    }
    static std::string Home(const std::string& name) { return HomeDir() + name; }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    // Bytes a text-mode transfer would change.
    static std::vector<unsigned char> AwkwardBytes(size_t n) {
        std::vector<unsigned char> bytes(n);
        const unsigned char pattern[] = {0x00, '\r', '\n', 0x1A, 0xFF, '\n', '\r', 0x00};
        for (size_t i = 0; i < n; ++i) bytes[i] = pattern[i % sizeof pattern] ^ static_cast<unsigned char>(i / 8);
        return bytes;
    }
    static int Beeps() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kBeep;
        return n;
    }

    std::string root_;
    std::string host_;
    ftptest::Server server_;
};
