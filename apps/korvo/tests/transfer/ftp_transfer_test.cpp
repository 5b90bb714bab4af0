// The FTP transfer dialog against the FTP test server: byte-exact saves and
// fetches, the server list, delete, names that are no plain file names,
// failed and short transfers, and the password kept out of sight.
#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

#include <fstream>

#include "dialogs/ftp_transfer_dlg.h"
#include "ftplink/ftplink.h"
#include "keyring_session.h"
#include "netid/password_store.h"
#include "platform/listview.h"
#include "transfer_fixture.h"

namespace {

using ftptest::ReadBytes;
using ftptest::WriteBytes;

class FtpTransferTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // The last part of this path becomes the default name of a save. Its two extensions show
        // which one a fetch takes off: plan.dwg.zem is handed on as plan.dwg.
        std::strcpy(CZemInfo::b_mdi.wnd[0].path, "/drawings/plan.dwg.zem");
    }
    // A writer standing in for the live drawing's save.
    LiveDrawingWriter Writer(const std::vector<unsigned char>& bytes) {
        // The bytes are captured by value, since callers pass temporaries such as Writer({1}). The
        // fixture is captured by pointer, so a writer must not outlive its test. It reports
        // success each time, so a failed save in these tests comes from the transfer and not from
        // the writer.
        return [this, bytes](const char* path) {
            ++writes_;
            WriteBytes(path, bytes);
            return true;
        };
    }
    static CListCtrl& List(CDialog& dialog) {
        return *dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CFtpTransferDlg::kServerFiles));
    }
    // Reads the control afresh at each call, top row first, so the result also shows the order and
    // what a delete left.
    static std::vector<std::string> Rows(CDialog& dialog) {
        std::vector<std::string> rows;
        for (int i = 0; i < List(dialog).GetItemCount(); ++i) rows.push_back(List(dialog).GetItemText(i, 0));
        return rows;
    }
    // Looks the row up by its text because the order follows the server's listing. A name that is
    // not listed clicks nothing, and the checks after it then fail.
    static void ClickRow(CDialog& dialog, const std::string& name) {
        const std::vector<std::string> rows = Rows(dialog);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == name) List(dialog).Click(static_cast<int>(i));
        }
        // Messages the click left in the queue are handled here, so the caller can read the name
        // field and the delete button at once.
        DispatchPendingMessages();
    }
    // How often a writer ran; zero shows that a refused name was turned away before the drawing
    // was written.
    int writes_ = 0;
};

TEST_F(FtpTransferTest, SaveAndFetchAreByteExactWithOrWithoutTheFolderSlash) {
    StartServer();
    // Both spellings have to lead to the same server folder, so the second round saves over the
    // first round's file.
    for (const char* folder : {"sub", "sub/"}) {
        SCOPED_TRACE(folder);
        WriteSettings(folder);
        const std::vector<unsigned char> drawing = AwkwardBytes(70001);
        // Save: the name field starts as the live drawing's name.
        AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
            EXPECT_EQ(DialogItemText(dialog, IDOK), "保存");
            EXPECT_EQ(DialogItemText(dialog, CFtpTransferDlg::kFileName), "plan.dwg.zem");
            EXPECT_FALSE(DialogItemEnabled(dialog, CFtpTransferDlg::kDelete));
            EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        });
        EXPECT_EQ(FtpSaveDrawing(Writer(drawing)), 1);
        EXPECT_EQ(ReadBytes(root_ + "/sub/plan.dwg.zem"), drawing);
        // A save that succeeded leaves no copy in TEMP; a failed one keeps it until the dialog is
        // cancelled.
        EXPECT_FALSE(Exists(Home("TEMP/plan.dwg.zem")));

        // Fetch: a click on the row fills the name; the caller gets TEMP.
        WriteBytes(root_ + "/sub/other.ZEM", {1, 2, 3});
        // A file the listing must leave out: of the three in the folder, plan.dwg.zem and
        // other.ZEM make the two rows, so the extension is matched without regard to case.
        WriteBytes(root_ + "/sub/notes.txt", {4});
        std::string folderOpened, nameOpened;
        AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
            EXPECT_EQ(DialogItemText(dialog, IDOK), "呼出");
            EXPECT_EQ(DialogItemText(dialog, CFtpTransferDlg::kFileName), "");
            // The rows are the server's text from its end.
            char text[kFtpListBufferSize];
            ASSERT_EQ(CMyFtpServer(host_.c_str(), ftptest::Server::kUser, ftptest::Server::kPassword)
                          .GetFiles("sub", "zem", text), 2);
            const std::string listed = text;
            // The names are separated by commas. With the text "a,b" the rows read b, a, so the
            // first name listed has to be the bottom row.
            const std::string first = listed.substr(0, listed.find(','));
            EXPECT_EQ(Rows(dialog).size(), 2u);
            EXPECT_EQ(Rows(dialog).back(), first);
            ClickRow(dialog, "plan.dwg.zem");
            EXPECT_EQ(DialogItemText(dialog, CFtpTransferDlg::kFileName), "plan.dwg.zem");
            EXPECT_TRUE(DialogItemEnabled(dialog, CFtpTransferDlg::kDelete));
            EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        });
        EXPECT_EQ(FtpLoadDrawing([&](const char* f, const char* n) {
                      folderOpened = f;
                      nameOpened = n;
                  }),
                  1);
        EXPECT_EQ(folderOpened, Home("TEMP/"));
        EXPECT_EQ(nameOpened, "plan.dwg");
        EXPECT_EQ(ReadBytes(Home("TEMP/plan.dwg.zem")), drawing);
        // A fetched file stays in TEMP for the caller to open, so it is removed here to keep the
        // next round's checks on TEMP its own.
        std::remove(Home("TEMP/plan.dwg.zem").c_str());
        std::remove((root_ + "/sub/other.ZEM").c_str());
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FtpTransferTest, ClickingAServerFileInSaveModeReplacesThatFileAndDeleteRemovesOne) {
    StartServer();
    WriteSettings("sub");
    WriteBytes(root_ + "/sub/old.zem", {9, 9});
    WriteBytes(root_ + "/sub/gone.zem", {8});
    // 600 is 2 × 256 + 88, so the last progress text stops at 512 and does not reach the full
    // size.
    const std::vector<unsigned char> drawing = AwkwardBytes(600);
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        ClickRow(dialog, "old.zem");
        // The field keeps the drawing's own name in this mode.
        EXPECT_EQ(DialogItemText(dialog, CFtpTransferDlg::kFileName), "plan.dwg.zem");
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        // The last progress text is the largest multiple of 256 below the size.
        EXPECT_EQ(DialogItemText(dialog, CFtpTransferDlg::kProgressText), "600byte中  512byte送信済み");
    });
    // The dialog is run directly here, so the test sets the mode and the writer itself, both
    // before DoModal.
    CFtpTransferDlg save;
    save.mode = CFtpTransferDlg::kSave;
    save.SetDrawingWriter(Writer(drawing));
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(ReadBytes(root_ + "/sub/old.zem"), drawing);
    EXPECT_FALSE(Exists(root_ + "/sub/plan.dwg.zem"));

    // The answers are used up in order: the first press of delete gets No and must leave the file,
    // the second gets Yes.
    PresetMessageBoxAnswers({IDNO, IDYES});
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        ClickRow(dialog, "gone.zem");
        EXPECT_TRUE(PressDialogButton(dialog, CFtpTransferDlg::kDelete));  // No
        EXPECT_TRUE(Exists(root_ + "/sub/gone.zem"));
        EXPECT_TRUE(PressDialogButton(dialog, CFtpTransferDlg::kDelete));  // Yes
        EXPECT_FALSE(Exists(root_ + "/sub/gone.zem"));
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{"old.zem"});
        EXPECT_EQ(DialogItemText(dialog, CFtpTransferDlg::kFileName), "");
        EXPECT_FALSE(DialogItemEnabled(dialog, CFtpTransferDlg::kDelete));
    });
    CFtpTransferDlg load;
    load.mode = CFtpTransferDlg::kLoad;
    // The answer presses no button that closes the dialog, and the result expected then is
    // IDCANCEL.
    EXPECT_EQ(load.DoModal(), IDCANCEL);
    // One question for each press of delete; the delete that went through adds no message of its
    // own.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "gone.zemファイルを削除します。");
}

TEST_F(FtpTransferTest, NamesThatAreNoPlainFileNamesAreRefusedWithABeep) {
    StartServer();
    WriteSettings("sub");
    // Lies one level above the settings' folder, so "../secret.zem" names a file that does exist
    // and a fetch of it would succeed if the name were let through.
    WriteBytes(root_ + "/secret.zem", {7});
    const char* const hostile[] = {"../secret.zem", "/etc/passwd", "a/b.zem", "a\\b.zem", "..", "x\x01.zem", ""};
    for (int mode : {CFtpTransferDlg::kSave, CFtpTransferDlg::kLoad}) {
        for (const char* name : hostile) {
            SCOPED_TRACE(std::to_string(mode) + " " + name);
            const int beeps = Beeps();
            AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
                SetDialogEditText(dialog, CFtpTransferDlg::kFileName, name);
                EXPECT_TRUE(PressDialogButton(dialog, IDOK));
                // This press only works while the dialog is still open, so it also shows that the
                // refused OK did not close it.
                EXPECT_TRUE(PressDialogButton(dialog, IDCANCEL));
            });
            CFtpTransferDlg dialog;
            dialog.mode = mode;
            dialog.SetDrawingWriter(Writer({1}));
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            EXPECT_EQ(Beeps(), beeps + 1);
            EXPECT_STREQ(dialog.local_path, "");
        }
    }
    EXPECT_EQ(writes_, 0);
    EXPECT_EQ(ReadBytes(root_ + "/secret.zem"), std::vector<unsigned char>{7});
    // Where "../secret.zem" would land if it were joined to the local TEMP folder.
    EXPECT_FALSE(Exists(HomeDir() + "secret.zem"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(FtpTransferTest, AFailedSaveKeepsItsDrawingAndAShortFetchIsNotOpened) {
    // The server dies in the middle of each transfer.
    StartServer({"", false, 300000});
    WriteSettings("sub");
    const std::vector<unsigned char> drawing = AwkwardBytes(1000000);
    bool keptAfterFailure = false;
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        // Has to be looked at between the failure and Cancel, because Cancel deletes the copy.
        keptAfterFailure = ReadBytes(Home("TEMP/plan.dwg.zem")) == drawing;
        EXPECT_TRUE(DialogItemEnabled(dialog, IDOK));
        EXPECT_TRUE(PressDialogButton(dialog, IDCANCEL));
    });
    EXPECT_EQ(FtpSaveDrawing(Writer(drawing)), 0);
    EXPECT_TRUE(keptAfterFailure);
    ASSERT_EQ(Messages().size(), 1u);
    // Only the start of the message is compared; the text after it is left open.
    EXPECT_EQ(Messages()[0].rfind("サーバーにファイルを保存できませんでした。", 0), 0u) << Messages()[0];
    // Cancel clears TEMP.
    EXPECT_FALSE(Exists(Home("TEMP/plan.dwg.zem")));

    server_.Kill();
    StartServer({"", false, 300000});
    WriteSettings("sub");
    WriteBytes(root_ + "/sub/big.zem", drawing);
    bool opened = false;
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        SetDialogEditText(dialog, CFtpTransferDlg::kFileName, "big.zem");
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        // An empty path after the broken transfer is what marks that there is nothing to open,
        // although OK was pressed.
        EXPECT_STREQ(static_cast<CFtpTransferDlg&>(dialog).local_path, "");
        EXPECT_TRUE(PressDialogButton(dialog, IDCANCEL));
    });
    EXPECT_EQ(FtpLoadDrawing([&](const char*, const char*) { opened = true; }), 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_FALSE(Exists(Home("TEMP/big.zem")));
}

TEST_F(FtpTransferTest, ThePasswordStaysMaskedAndOutOfEveryMessage) {
    StartServer();
    WriteSettings("sub", "wrong-Pass-9");
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        EXPECT_NE(dialog.GetDlgItem(CFtpTransferDlg::kPassword)->GetStyle() & ES_PASSWORD, 0u);
        // The wrong password already fails the listing, but silently: the single message counted
        // at the end belongs to the first OK.
        EXPECT_TRUE(List(dialog).GetItemCount() == 0);
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        // The right password typed into the field is the one used.
        EXPECT_TRUE(SetDialogEditText(dialog, CFtpTransferDlg::kPassword, ftptest::Server::kPassword));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    EXPECT_EQ(FtpSaveDrawing(Writer({5, 6})), 1);
    EXPECT_EQ(ReadBytes(root_ + "/sub/plan.dwg.zem"), (std::vector<unsigned char>{5, 6}));
    ASSERT_EQ(Messages().size(), 1u);
    // Goes through the whole record of the user interface, not just the message boxes, for both
    // the wrong and the right password.
    for (const UiRecordEntry& e : UiRecord()) {
        EXPECT_EQ(e.text.find("wrong-Pass-9"), std::string::npos);
        EXPECT_EQ(e.text.find(ftptest::Server::kPassword), std::string::npos);
    }
}

// The password the file no longer holds: the keyring's, else an empty one
// that libcurl takes from ~/.netrc. A bus and HOME of its own: a process of
// its own.
using FtpTransferKeyring = FtpTransferTest;

TEST_F(FtpTransferKeyring, ThePasswordIsTheKeyringsOrAnEmptyOneTakesNetrcs) {
    keyringtest::Session session;
    KORVO_START_KEYRING(session, true);
    StartServer();
    WriteSettings("sub", "");
    // Stored under protocol, host and user, the same three that ForgetPassword names further down.
    ASSERT_TRUE(StorePassword(PasswordProtocol::kFtp, host_.c_str(), ftptest::Server::kUser, ftptest::Server::kPassword));
    std::string shown;
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        shown = DialogItemText(dialog, CFtpTransferDlg::kPassword);
        PressDialogButton(dialog, IDOK);
    });
    EXPECT_EQ(FtpSaveDrawing(Writer({1, 2})), 1);
    EXPECT_EQ(shown, ftptest::Server::kPassword) << "the keyring's, masked in its field";
    EXPECT_EQ(ReadBytes(root_ + "/sub/plan.dwg.zem"), (std::vector<unsigned char>{1, 2}));

    ASSERT_TRUE(ForgetPassword(PasswordProtocol::kFtp, host_.c_str(), ftptest::Server::kUser));
    const std::string home = root_ + "/user-home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    std::ofstream(home + "/.netrc") << "machine 127.0.0.1 login " << ftptest::Server::kUser << " password "
                                    << ftptest::Server::kPassword << "\n";
    // The file holds a password, so only its owner may read it.
    chmod((home + "/.netrc").c_str(), 0600);
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        shown = DialogItemText(dialog, CFtpTransferDlg::kPassword);
        PressDialogButton(dialog, IDOK);
    });
    // Other bytes than in the first save, since both go to the same server file and equal ones
    // would hide a second save that did nothing.
    EXPECT_EQ(FtpSaveDrawing(Writer({3, 4})), 1);
    EXPECT_EQ(shown, "");
    EXPECT_EQ(ReadBytes(root_ + "/sub/plan.dwg.zem"), (std::vector<unsigned char>{3, 4}));
}

// FTPS with the CA file in the environment: a process of its own.
using FtpTransferTlsTest = FtpTransferTest;

TEST_F(FtpTransferTlsTest, SaveAndFetchOverFtps) {
    ftptest::Certificate certificate = ftptest::MakeCertificate(root_, "IP:127.0.0.1");
    // An empty PEM is what the tests without TLS hand to the server, so going on with one would
    // not test FTPS.
    ASSERT_FALSE(certificate.serverPem.empty()) << "openssl req failed";
    setenv(kFtpCaFileVariable, certificate.caFile.c_str(), 1);
    StartServer({certificate.serverPem, true, 0});
    WriteSettings("sub");
    const std::vector<unsigned char> drawing = AwkwardBytes(5000);
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) { PressDialogButton(dialog, IDOK); });
    EXPECT_EQ(FtpSaveDrawing(Writer(drawing)), 1);
    EXPECT_EQ(ReadBytes(root_ + "/sub/plan.dwg.zem"), drawing);
    AnswerNextDialog(kFtpTransferTemplate, [&](CDialog& dialog) {
        EXPECT_EQ(List(dialog).GetItemCount(), 1);
        SetDialogEditText(dialog, CFtpTransferDlg::kFileName, "plan.dwg.zem");
        PressDialogButton(dialog, IDOK);
    });
    // A fetch without a callback still succeeds and leaves its file in TEMP.
    EXPECT_EQ(FtpLoadDrawing(nullptr), 1);
    EXPECT_EQ(ReadBytes(Home("TEMP/plan.dwg.zem")), drawing);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
