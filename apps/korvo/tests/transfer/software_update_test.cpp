// The software update against the FTP test server: the dialog's states,
// a signed and a tampered updater, the backups of open drawings with the
// same file name, and a backup that cannot be written. The cases set HOME
// (the password comes from ~/.netrc) and run in processes of their own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "dialogs/software_update.h"
#include "platform/registry.h"
#include "transfer_fixture.h"

namespace {

using ftptest::ReadBytes;
using ftptest::WriteBytes;

// Drives RunSoftwareUpdate against a local FTP server and checks what it leaves behind: message
// boxes, files, the calls made on a recording host, and whether the downloaded script ran. SetUp
// starts the server, then prepares the password file, the registry values, a fresh key pair and
// three open drawings. A case sets the installed and offered values, publishes a script with its
// signature and, where the dialog is expected, queues the answer before the run, since the dialog
// opens inside that call. The first test needs none of this and hands text straight to
// ParseServicePack.
TEST(ServicePackLine, ValuesAndRefusedLines) {
    struct Case {
        const char* text;
        bool ok;
        const char* value;
    };
    const Case cases[] = {
        {"Ver.5.0/SP5b\r\nrest", true, "5b"},
        {"x\r\nVer.5.0/SP5b\r\n", true, "5b"},
        {"Ver.5.0/SP1234567\r\n", true, "1234567"},
        {"no entry\r\n", true, ""},
        {"", true, ""},
        {"Ver.5.0/SP12345678\r\n", false, ""},   // longer than its field
        {"Ver.5.0/S\r\n", false, ""},            // the CR before the value
        {"Ver.5.0/SP5b", false, ""},             // no CR
        {"Ver.5.", false, ""},                   // no release
        {"Ver.5.0/SP5\tb\r\n", false, ""},       // a control character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Preset so that a successful parse without an entry has to overwrite it: "no entry" must
        // give an empty value, not leave "old".
        std::string value = "old";
        EXPECT_EQ(ParseServicePack(c.text, std::strlen(c.text), &value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// The main frame's side, recorded.
class FakeHost : public CUpdateHost {
public:
    bool SwapOutLive() override {
        calls.push_back("swap");
        return true;
    }
    bool MakeLive(HWND window) override {
        calls.push_back("live " + std::to_string(window));
        return true;
    }
    // The call is recorded before the failure check, so a refused write still shows in `calls`.
    // The file's text carries the count so far: three drawings in a row give "drawing 3", "drawing
    // 5" and "drawing 7".
    bool WriteLive(const char* path) override {
        calls.push_back("write");
        // An empty failName is found in every path, so it has to be ruled out, or a host left at
        // its defaults would refuse all writes.
        if (std::string(path).find(failName) != std::string::npos && !failName.empty()) return false;
        std::ofstream(path) << "drawing " << calls.size();
        return true;
    }
    void RestoreLive() override { calls.push_back("restore"); }
    void HideMainWindow() override { calls.push_back("hide"); }
    void ExitWithoutPrompt() override { calls.push_back("exit"); }

    std::vector<std::string> calls;
    std::string failName;
};

// HOME and the table of open drawings in CZemInfo::b_mdi belong to the whole process, so cases
// sharing one process would share them too.
class SoftwareUpdateTest : public TransferTest {
protected:
    void SetUp() override {
        // The base makes root_ and StartServer fills host_; the paths and the endpoint below are
        // built from both.
        TransferTest::SetUp();
        StartServer();
        // The account's password from ~/.netrc, as the update takes it.
        const std::string home = root_ + "/userhome";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        {
            // The inner block closes the stream, so the line is on disk before the mode changes
            // and the update reads it.
            std::ofstream netrc(home + "/.netrc");
            netrc << "machine 127.0.0.1 login " << ftptest::Server::kUser << " password "
                  << ftptest::Server::kPassword << "\n";
        }
        chmod((home + "/.netrc").c_str(), 0600);
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0", 0, nullptr, 0,
                                 KEY_ALL_ACCESS, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        // The endpoint's folder is the one ServerOffers and PublishUpdater write to, so the three
        // must agree on /sub/.
        SetText("UpdateEndpoint", "ftp://korvo@" + host_ + "/sub/");
        // The key pair: the public half installed with the program.
        key_pem_ = root_ + "/key.pem";
        ASSERT_TRUE(ftptest::Run({"openssl", "genpkey", "-algorithm", "ed25519", "-out", key_pem_}));
        ASSERT_TRUE(ftptest::Run({"openssl", "pkey", "-in", key_pem_, "-pubout", "-out", Home("DATA/update_key.pem")}));
        marker_ = root_ + "/updater-ran";
        // Three open drawings, two of them named alike.
        CZemInfo::b_mdi.count = 3;
        const char* paths[] = {"/a/plan.zem", "/b/plan.zem", "/c/site.zem"};
        // Slots count from 1: i = 0 fills wnd[1] with window 11 and i = 2 fills wnd[3] with window
        // 13. The numbers come back in FakeHost's "live" entries.
        for (int i = 0; i < 3; ++i) {
            std::strcpy(CZemInfo::b_mdi.wnd[i + 1].path, paths[i]);
            CZemInfo::b_mdi.wnd[i + 1].window = static_cast<HWND>(11 + i);
        }
    }
    void TearDown() override {
        RegCloseKey(key_);
        TransferTest::TearDown();
    }
    // The size includes the ending null, so "5a" is stored as 3 bytes. A failed assertion leaves
    // only this helper; the calling test goes on.
    void SetText(const char* name, const std::string& value) {
        ASSERT_EQ(RegSetValueEx(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
    }
    void ServerOffers(const char* line) { WriteBytes(root_ + "/sub/sp_info.txt", std::vector<unsigned char>(line, line + std::strlen(line))); }
    // An updater that leaves a mark, signed; `tampered` changes it after.
    void PublishUpdater(bool tampered) {
        const std::string script = "#!/bin/sh\necho ran > '" + marker_ + "'\n";
        WriteBytes(root_ + "/sub/renew.exe", std::vector<unsigned char>(script.begin(), script.end()));
        // The signature covers the bytes on disk at this moment, so the script must be written
        // first. -rawin passes the message itself rather than a digest, as Ed25519 signing takes
        // it.
        ASSERT_TRUE(ftptest::Run({"openssl", "pkeyutl", "-sign", "-inkey", key_pem_, "-rawin", "-in",
                                  root_ + "/sub/renew.exe", "-out", root_ + "/sub/renew.exe.sig"}));
        if (tampered) {
            // Appended after signing, so the signature no longer matches. The echo line stays in
            // front, and a tampered script that did run would still leave its mark.
            std::ofstream(root_ + "/sub/renew.exe", std::ios::app) << "rm -rf \"$HOME\"\n";
        }
    }
    // The script may still be running when RunSoftwareUpdate returns, so this looks up to 500
    // times, 20 ms apart, about 10 seconds, and stops at the first sight of the mark.
    bool UpdaterRan() const {
        for (int i = 0; i < 500; ++i) {
            if (Exists(marker_)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Absence gives nothing to poll for, so a script started by mistake gets a fixed 300 ms before
    // the single look.
    bool UpdaterRanQuickly() const {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Exists(marker_);
    }

    HKEY key_ = 0;
    std::string key_pem_;
    std::string marker_;
};

TEST_F(SoftwareUpdateTest, ASignedUpdaterRunsAfterTheBackupsOfSameNamedDrawings) {
    SetText("_SP", "5a");
    ServerOffers("Ver.5.0/SP5b\r\n");
    PublishUpdater(false);
    const size_t size = ReadBytes(root_ + "/sub/renew.exe").size();
    AnswerNextDialog(kUpdateDownloadTemplate, [&](CDialog& dialog) {
        EXPECT_EQ(DialogItemText(dialog, CUpdateDownloadDlg::kProgressText),
                  "renew.exe(SP5b)   " + std::to_string(size) + "byte");
        EXPECT_TRUE(DialogItemEnabled(dialog, IDOK));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    FakeHost host;
    // 1 does not by itself mean updated: the tampered, failed-backup and already-current cases
    // return it too. The messages and host.calls tell them apart.
    EXPECT_EQ(RunSoftwareUpdate(host), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"ソフトを更新するためにKORVOを一度終了します。"});
    // The live drawing is swapped out once, each drawing is made live before its write, and the
    // restore comes before the window is hidden and the program exits.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"swap", "live 11", "write", "live 12", "write", "live 13", "write",
                                                   "restore", "hide", "exit"}));
    EXPECT_TRUE(Exists(Home("BACKUP/plan.zem")));
    // /b/plan.zem is the second drawing of that name, so its backup takes "(2)" instead of
    // overwriting the one from /a.
    EXPECT_TRUE(Exists(Home("BACKUP/plan(2).zem")));
    EXPECT_TRUE(Exists(Home("BACKUP/site.zem")));
    EXPECT_TRUE(UpdaterRan());
    struct stat info {};
    ASSERT_EQ(stat(Home("TEMP/renew.exe").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);
}

TEST_F(SoftwareUpdateTest, ATamperedUpdaterIsDeletedAndNothingCloses) {
    SetText("_SP", "5a");
    ServerOffers("Ver.5.0/SP5b\r\n");
    PublishUpdater(true);
    AnswerNextDialog(kUpdateDownloadTemplate, [&](CDialog& dialog) { EXPECT_TRUE(PressDialogButton(dialog, IDOK)); });
    FakeHost host;
    EXPECT_EQ(RunSoftwareUpdate(host), 1);
    // Not even "swap" is recorded: the signature is checked before any drawing is touched.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(Exists(Home("TEMP/renew.exe")));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_FALSE(UpdaterRanQuickly());
}

TEST_F(SoftwareUpdateTest, ABackupThatCannotBeWrittenStopsTheUpdateNamingTheDrawing) {
    SetText("_SP", "5a");
    ServerOffers("Ver.5.0/SP5b\r\n");
    PublishUpdater(false);
    AnswerNextDialog(kUpdateDownloadTemplate, [&](CDialog& dialog) { EXPECT_TRUE(PressDialogButton(dialog, IDOK)); });
    FakeHost host;
    // Matches the second backup only, as "plan.zem" does not contain "plan(2).zem".
    host.failName = "plan(2).zem";
    EXPECT_EQ(RunSoftwareUpdate(host), 1);
    // The second write fails, so window 13 is never made live. The restore still happens, but
    // neither hide nor exit follows.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"swap", "live 11", "write", "live 12", "write", "restore"}));
    ASSERT_EQ(Messages().size(), 2u);
    // rfind from position 0 tests the beginning only: the message must open with the drawing's own
    // path, not the backup's name.
    EXPECT_EQ(Messages()[1].rfind("/b/plan.zem\n", 0), 0u) << Messages()[1];
    EXPECT_FALSE(UpdaterRanQuickly());
}

TEST_F(SoftwareUpdateTest, TheDialogsStatesBeforeAnyDownload) {
    struct Case {
        const char* what;
        const char* installed;  // null: no value
        const char* line;       // null: no version file
        bool endpoint;
        // 1: a message and no dialog; 0: the dialog with OK enabled; -1: the dialog with OK
        // disabled and no progress text.
        int state;
    };
    // Values are compared for equality without regard to case, not for order: 5B equals 5b, two
    // missing values are equal, and installed 5c still gets 5b offered.
    const Case cases[] = {
        {"the same value in another case", "5B", "Ver.5.0/SP5b\r\n", true, 1},
        {"no value and no entry", nullptr, "nothing here\r\n", true, 1},
        {"no endpoint", "5a", "Ver.5.0/SP5b\r\n", false, -1},
        {"no version file", "5a", nullptr, true, -1},
        {"a value over 7 characters", "5a", "Ver.5.0/SP12345678\r\n", true, -1},
        {"a CR before the value", "5a", "Ver.5.0/S\r\n", true, -1},
        {"an older value is offered too", "5c", "Ver.5.0/SP5b\r\n", true, 0},
    };
    PublishUpdater(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one record and one registry key, so each row clears or rewrites what the
        // row before left.
        ClearUiRecord();
        if (c.installed != nullptr) {
            SetText("_SP", c.installed);
        } else {
            RegDeleteValue(key_, "_SP");
        }
        // Removed first, so that a row without a line really finds no version file.
        std::remove((root_ + "/sub/sp_info.txt").c_str());
        if (c.line != nullptr) ServerOffers(c.line);
        if (c.endpoint) {
            SetText("UpdateEndpoint", "ftp://korvo@" + host_ + "/sub/");
        } else {
            RegDeleteValue(key_, "UpdateEndpoint");
        }
        FakeHost host;
        if (c.state == 1) {
            // Ends at once, without fetching anything.
            EXPECT_EQ(RunSoftwareUpdate(host), 1);
            EXPECT_EQ(Messages(), std::vector<std::string>{"既に最新のソフトウェアに更新されています。"});
        } else {
            AnswerNextDialog(kUpdateDownloadTemplate, [&](CDialog& dialog) {
                EXPECT_EQ(DialogItemEnabled(dialog, IDOK), c.state == 0);
                if (c.state == -1) {
                    EXPECT_EQ(DialogItemText(dialog, CUpdateDownloadDlg::kProgressText), "");
                }
                EXPECT_TRUE(PressDialogButton(dialog, IDCANCEL));
            });
            EXPECT_EQ(RunSoftwareUpdate(host), 0);
            EXPECT_TRUE(Messages().empty());
        }
        EXPECT_TRUE(host.calls.empty());
        EXPECT_FALSE(Exists(Home("TEMP/renew.exe")));
        EXPECT_FALSE(Exists(Home("TEMP/sp_info.txt")));
    }
}

}  // namespace
