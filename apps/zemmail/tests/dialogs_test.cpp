// The send, receive and progress dialogs headless, through the frame that
// opens them on the main program's requests, against a transport double:
// what each shows, what OK and 開く hand on, what a second request of the
// same kind does, and what stays in TEMP afterwards.
#include <gtest/gtest.h>
#include <glib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <unistd.h>

#include <map>
#include <set>

#include "DxfPort/DxfPort.h"
#include "platform/qt_window_layer.h"
#include "virtual_screen.h"
#include "PeerLink/dde_records.h"
#include "mail_frame.h"
#include "mail_job.h"
#include "mail_password_dlg.h"
#include "mail_recv_dlg.h"
#include "mail_progress_dlg.h"
#include "mail_send_dlg.h"
#include "zemmail_client/mail_client.h"
#include "netid/netid.h"
#include "platform/controls.h"
#include "platform/home.h"
#include "platform/listview.h"
#include "platform/tabctrl.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "singleset/singleset.h"
#include "zemmail_resources.h"

namespace {

namespace fs = std::filesystem;

// What the double was asked and what it does.
struct Wire {
    // Jobs in the order they were sent, as read back from the job itself. A send that fails by
    // `failure` adds nothing here.
    std::vector<MailJob> sent;
    // Fetch takes the front entry and erases it. A fetch that is stopped or fails leaves it in
    // place, so the next fetch gets the same mails.
    std::vector<std::vector<std::string>> mailboxes;  // one fetch each, the mails' bytes
    // Noted at the start of each Fetch, before a stop or a failure can end it, so broken-off
    // fetches count too.
    std::vector<int> bases;
    // Stays set, and fails each later transfer, until the test clears it.
    std::string failure;           // told through the progress when set
    // Fetch clears it before running it; Send leaves it set.
    std::function<void()> during;  // runs in the middle of a transfer
    // Counts over all transports of a test, since a dialog's transport may be gone when the test
    // looks.
    int stops = 0;
    // When above zero, a good send ends by telling position 0 of this total, and that count is
    // left as the progress message.
    int progress_total = 0;
};

// Stands in for the mail servers. What must outlast a transfer is kept in the Wire it refers to,
// which has to live longer than the transport. The stop mark is kept per object, so stopping one
// dialog's transfer does not stop that of the next dialog.
class CWireTransport : public MailTransport {
public:
    explicit CWireTransport(Wire& wire) : wire_(wire) {}
    bool Send(const std::string& job, MailProgress& progress) override {
        progress.Show();
        progress.SetMessage("SOCKET");
        if (wire_.during) wire_.during();
        // Comes before the job is read, so a failed send leaves `sent` as it was.
        if (!wire_.failure.empty()) {
            progress.Fail(wire_.failure);
            return false;
        }
        // The job has to be read within this call: its file is gone once the mail is sent, and the
        // tests look at the contents afterwards.
        MailJob read;
        if (!ReadMailJob(job, &read)) return false;
        wire_.sent.push_back(read);
        if (wire_.progress_total > 0) {
            progress.SetRange(wire_.progress_total);
            progress.SetPosition(0);
        }
        return true;
    }
    // Writes the next mailbox as files numbered from base + 1 and answers how many there were.
    // With base 2 and three mails, the files are numbers 3, 4 and 5 and the answer is 3. Answers 0
    // when stopped, on a failure and when no mailbox is left.
    int Fetch(int base, MailProgress& progress) override {
        progress.Show();
        wire_.bases.push_back(base);
        if (wire_.during) {
            // Taken out of the wire before it runs, because it may ask for another receive, whose
            // Fetch comes through here on the same wire. Left set, it would start itself again
            // without end.
            auto during = wire_.during;
            wire_.during = nullptr;
            during();
        }
        // Looked at after `during`, where a second request may have called Stop on this object.
        // Returning before the mailboxes are touched keeps the mails for the dialog that takes
        // over.
        if (stopped_) return 0;
        if (!wire_.failure.empty()) {
            progress.Fail(wire_.failure);
            return 0;
        }
        if (wire_.mailboxes.empty()) return 0;
        // A copy, as the erase on the next line would leave a reference dangling.
        const std::vector<std::string> mails = wire_.mailboxes.front();
        wire_.mailboxes.erase(wire_.mailboxes.begin());
        for (size_t i = 0; i < mails.size(); ++i) {
            FILE* file = std::fopen(MailFilePath(base + static_cast<int>(i) + 1).c_str(), "wb");
            std::fwrite(mails[i].data(), 1, mails[i].size(), file);
            std::fclose(file);
        }
        return static_cast<int>(mails.size());
    }
    // Only leaves a mark; a running Fetch sees it once `during` has returned.
    void Stop() override {
        stopped_ = true;
        ++wire_.stops;
    }

private:
    Wire& wire_;
    bool stopped_ = false;
};

// GLib hands over a newly allocated string, which is copied and must then be released with g_free.
std::string B64(const std::string& bytes) {
    gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    std::string out(text);
    g_free(text);
    return out;
}

// A mail without Content-Type, which by the mail standard is plain text. The date carries a zone
// so that a test can see it dropped from the list.
std::string TextMail(const std::string& subject, const std::string& text) {
    return "From: a@example.com\r\nSubject: " + subject + "\r\nDate: Tue, 29 Dec 2026 10:00:00 +0900\r\n\r\n" + text;
}

// The text part comes first and the attachment second, so one mail gives both a text and a
// drawing. `name` goes between quotes as it stands and so must hold no quote itself. There is no
// Date header.
std::string DrawingMail(const std::string& name, const std::string& bytes) {
    return "From: a@example.com\r\nSubject: drawing\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
           "--b\r\nContent-Type: text/plain\r\n\r\nthe drawing\r\n"
           "--b\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
           "Content-Disposition: attachment; filename=\"" +
           name + "\"\r\n\r\n" + B64(bytes) + "\r\n--b--\r\n";
}

// A DXF of two lines.
std::string TwoLineDxf() {
    // DXF comes in pairs of lines, a group code and its value. Codes 10 and 20 give a line's
    // start, 11 and 21 its end: the first runs from (0,0) to (100,50), the second from (0,50) to
    // (100,0).
    const char* lines[] = {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100",
                           "21", "50", "0", "LINE", "8", "0", "10", "0", "20", "50", "11", "100", "21", "0",
                           "0", "ENDSEC", "0", "EOF"};
    std::string out;
    for (const char* line : lines) out += std::string(line) + "\r\n";
    return out;
}

// An empty path makes the request for a mail without attachment, which is a task of its own; any
// other path goes into the record of the attaching task.
DDE_BUF SendRecord(const std::string& path) {
    DDE_BUF record{};
    EXPECT_TRUE(DdeMailRecord(path.empty() ? kTaskMail : kTaskMailAttach, kDdeKindRequest, path.c_str(), &record));
    return record;
}

DDE_BUF ReceiveRecord() { return DdeRecord(kTaskMailReceive, 0, kDdeKindEvent); }

// Each test queues its answers first and then calls the frame's on_request, which runs the dialogs
// until they close. The answers act as the user while a dialog is open, and what is checked after
// the call is what the dialogs left behind.
class MailDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The dialogs are built from these templates, so they have to be registered before the
        // first request.
        RegisterResourceModule(&zemmail_resources);
        temp_ = HomeDir() + "TEMP/";
        fs::create_directories(temp_);
        // Some tests compare the whole listing of TEMP, so leftovers of an earlier test would fail
        // them.
        for (const auto& entry : fs::directory_iterator(temp_)) fs::remove_all(entry.path());
        ClearUiRecord();
        ClearDialogAnswers();
        // The transports made here refer to this fixture's wire, which is why TearDown takes the
        // maker away again.
        SetMailTransportMaker([this] { return std::make_unique<CWireTransport>(wire_); });
        ASSERT_TRUE(frame_.Create(nullptr, CMainFrame::kTitle, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
        // The number comes from the process id (1234567 gives 34567), so test processes running
        // side by side get different ones unless their ids lie a multiple of 100000 apart.
        ASSERT_TRUE(frame_.MapStores(static_cast<int>(getpid() % 100000)));
    }
    void TearDown() override {
        SetMailTransportMaker(nullptr);
        // The checks inside an answer run only if its dialog opens. Without this line, a dialog
        // that stayed shut would skip them and the test would still pass.
        EXPECT_EQ(PendingDialogAnswers(), 0) << "a dialog that should have opened did not";
        ClearDialogAnswers();
        // A test without a transfer may have no progress window; one that exists goes before the
        // frame.
        if (frame_.Progress().m_hWnd != kNoWindow) frame_.Progress().DestroyWindow();
        frame_.DestroyWindow();
        UnregisterResourceModule(&zemmail_resources);
    }

    // Stores the address as the user's own in the network settings, where the send dialog finds
    // its sender. An address too long for the field is cut, with its terminator kept.
    static void WriteOwnAddress(const char* address) {
        CNetid netid;
        NET_PARAM* settings = netid.LoadNetParam();
        std::snprintf(settings->mail_address, sizeof settings->mail_address, "%s", address);
        netid.ApplySettings();
    }
    // In the order the boxes were shown, so comparing with a list checks the order as well.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }
    static int Beeps() {
        int beeps = 0;
        for (const UiRecordEntry& e : UiRecord()) beeps += e.kind == UiRecordEntry::Kind::kBeep;
        return beeps;
    }
    static CListCtrl& List(CDialog& dialog) { return *dynamic_cast<CListCtrl*>(dialog.GetDlgItem(CMailRecvDlg::kList)); }
    // The search starts before the first row; -1 means that no row is selected.
    static int SelectedRow(CDialog& dialog) { return List(dialog).GetNextItem(-1, LVNI_SELECTED); }
    // Pending messages are handled before returning, so that the checks after it also see what the
    // choice set off by posted messages.
    static void ChoosePage(CDialog& dialog, int page) {
        dynamic_cast<CTabCtrl*>(dialog.GetDlgItem(CMailRecvDlg::kTabs))->ChooseByUser(page);
        DispatchPendingMessages();
    }
    static void ClickRow(CDialog& dialog, int row) {
        List(dialog).Click(row);
        DispatchPendingMessages();
    }
    // Gives an empty string for a file that cannot be opened as well as for an empty one.
    static std::string Bytes(const std::string& path) {
        std::string bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            size_t n = 0;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
            std::fclose(file);
        }
        return bytes;
    }
    // Sorted, because a directory listing comes in no fixed order and the tests compare whole
    // lists.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(temp_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Ends in "/", so file names are appended directly.
    std::string temp_;
    // Declared before the frame, so it is destroyed after it: whatever the frame still holds can
    // refer to the wire up to the end.
    Wire wire_;
    CMainFrame frame_;
};

TEST_F(MailDialogs, TheSendDialogShowsTheAttachmentUnderOneExtensionAndSendsTheJob) {
    WriteOwnAddress("me@example.com");
    struct Case {
        const char* what;
        std::string path;
        bool shown;
        std::string name;
    };
    const std::vector<Case> cases = {{"no attachment", "", false, ""},
                                     {"a saved drawing", temp_ + "plan.zem", true, "plan.zem"}};
    // The answer captures the case by reference. That holds because the dialog opens and closes
    // within on_request, in the same round of the loop.
    for (const Case& c : cases) {
        AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
            EXPECT_EQ(DialogItemVisible(d, CMailSendDlg::kAttachmentLabel), c.shown) << c.what;
            EXPECT_EQ(DialogItemVisible(d, CMailSendDlg::kAttachment), c.shown) << c.what;
            EXPECT_EQ(DialogItemText(d, CMailSendDlg::kAttachment), c.name) << c.what;
            EXPECT_EQ(DialogItemText(d, CMailSendDlg::kSender), "me@example.com") << c.what;
            // Checked in the second round too, where it shows that the recipient typed for the
            // first mail was not carried over.
            EXPECT_EQ(DialogItemText(d, CMailSendDlg::kRecipient), "") << c.what;
            SetDialogEditText(d, CMailSendDlg::kRecipient, "you@example.com");
            SetDialogEditText(d, CMailSendDlg::kSubject, "図面送付");
            SetDialogEditText(d, CMailSendDlg::kMessage, "よろしく\r\nお願いします");
            EXPECT_TRUE(PressDialogButton(d, IDOK));
        });
        frame_.on_request(SendRecord(c.path));
    }
    // Fatal, since the loop below indexes both jobs.
    ASSERT_EQ(wire_.sent.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(wire_.sent[i].sender, "me@example.com");
        EXPECT_EQ(wire_.sent[i].recipient, "you@example.com");
        EXPECT_EQ(wire_.sent[i].subject, "図面送付");
        EXPECT_EQ(wire_.sent[i].body, "よろしく\r\nお願いします");
        EXPECT_EQ(wire_.sent[i].attachment, cases[i].path);
    }
    EXPECT_FALSE(fs::exists(MailJobPath())) << "the job file lives only while its mail is sent";
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(frame_.Progress().IsWindowVisible()) << "a good send takes its progress away";
}

// Each wrong field brings a message box of its own, in the order sender, recipient, subject, and
// OK does not stop at the first. The cases with line breaks matter most: such a field, put into
// the mail as it is, would add a header line and with it another recipient.
TEST_F(MailDialogs, OkNamesEveryWrongFieldInTurnAndSendsNothing) {
    struct Case {
        const char* what;
        const char *sender, *recipient, *subject;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {"all three empty", "", "", "",
         {CMailSendDlg::kSenderMessage, CMailSendDlg::kRecipientMessage, CMailSendDlg::kSubjectMessage}},
        {"a second address after a comma", "me@example.com", "you@example.com, them@example.com", "s",
         {CMailSendDlg::kRecipientMessage}},
        {"a header hidden in the sender", "me@example.com\r\nBcc: them@example.com", "you@example.com", "s",
         {CMailSendDlg::kSenderMessage}},
        {"a line break in the subject", "me@example.com", "you@example.com", "s\r\nBcc: them@example.com",
         {CMailSendDlg::kSubjectMessage}},
    };
    for (const Case& c : cases) {
        // The record runs on from case to case, and the comparison below is for this case alone.
        ClearUiRecord();
        AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
            SetDialogEditText(d, CMailSendDlg::kSender, c.sender);
            SetDialogEditText(d, CMailSendDlg::kRecipient, c.recipient);
            SetDialogEditText(d, CMailSendDlg::kSubject, c.subject);
            EXPECT_TRUE(PressDialogButton(d, IDOK));
            // The button itself was pressed; it is the dialog that refused to close, so the user
            // can correct the fields.
            EXPECT_NE(d.m_hWnd, kNoWindow) << c.what << ": the dialog stays open";
            EXPECT_TRUE(d.IsWindowVisible()) << c.what;
        });
        frame_.on_request(SendRecord(""));
        EXPECT_EQ(Boxes(), c.boxes) << c.what;
    }
    EXPECT_TRUE(wire_.sent.empty());
}

TEST_F(MailDialogs, ASecondRequestOfAKindClosesTheOpenDialogWithABeep) {
    // Two sends: the first dialog goes, the second one opens with its path.
    int opened = 0;
    AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
        // Both answers are queued before the first request, because the second dialog has come and
        // gone by the time the outer on_request returns. The second request is made from inside
        // the first dialog, as when the main program asks while the user is still typing.
        ++opened;
        EXPECT_EQ(DialogItemText(d, CMailSendDlg::kAttachment), "first.zem");
        frame_.on_request(SendRecord(temp_ + "second.zem"));
        EXPECT_EQ(d.m_hWnd, kNoWindow) << "closed at once";
    });
    AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
        ++opened;
        EXPECT_EQ(DialogItemText(d, CMailSendDlg::kAttachment), "second.zem");
    });
    frame_.on_request(SendRecord(temp_ + "first.zem"));
    EXPECT_EQ(opened, 2);
    // One beep for two requests: the request that found no dialog open made none.
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(frame_.OpenSendDialog(), nullptr);

    // A receive while one is open: a new, empty dialog that receives at once.
    ClearUiRecord();
    // One mailbox for each dialog, so the rows tell which fetch filled which list.
    wire_.mailboxes = {{TextMail("one", "1"), TextMail("two", "2")}, {TextMail("three", "3")}};
    AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
        EXPECT_EQ(List(d).GetItemCount(), 2);
        frame_.on_request(ReceiveRecord());
    });
    AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
        // One row and not three: the second dialog took over nothing from the first. Column 2 is
        // the subject.
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(List(d).GetItemText(0, 2), "three");
    });
    frame_.on_request(ReceiveRecord());
    // A new dialog numbers its mails from the start again, whereas a second receive within the
    // same dialog goes on after the mails it has.
    EXPECT_EQ(wire_.bases, (std::vector<int>{0, 0}));
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(MailDialogs, ARequestDuringATransferStopsItAndNothingHalfDoneStays) {
    // Runs in the middle of the first dialog's fetch, so the second request meets a transfer under
    // way.
    wire_.during = [&] { frame_.on_request(ReceiveRecord()); };
    // One mailbox is enough for two fetches, as the stopped one returns before taking it.
    wire_.mailboxes = {{TextMail("kept", "k")}};
    // The first dialog goes during its fetch, before the user could act;
    // the second one is the dialog the user meets.
    int opened = 0;
    AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
        // A single answer is queued, and it goes to the second dialog: the first was closed during
        // its fetch, before an answer could act on it.
        ++opened;
        ASSERT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(List(d).GetItemText(0, 2), "kept");
    });
    frame_.on_request(ReceiveRecord());
    EXPECT_EQ(opened, 1);
    // Only the first transport was stopped, yet both fetches were begun, each from base 0.
    EXPECT_EQ(wire_.stops, 1);
    EXPECT_EQ(wire_.bases, (std::vector<int>{0, 0}));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(TempFiles(), std::vector<std::string>{}) << "both dialogs' mail files are gone";
}

TEST_F(MailDialogs, ReceivesKeepTheMailsOfEarlierOnesAndTheLastRowIsSelected) {
    const std::string dxf = TwoLineDxf();
    // The main program's layer sets, which a drawing reader rewrites.
    {
        // Known contents, compared byte for byte at the end to see that the preview has left the
        // file as it was.
        FILE* file = std::fopen((temp_ + "LAY_PAGE.DAT").c_str(), "wb");
        std::fputs("main program's", file);
        std::fclose(file);
    }
    // The first fetch fills rows 0 and 1, the second, asked for within the same dialog, rows 2 to
    // 4.
    wire_.mailboxes = {{TextMail("a", "text a"), DrawingMail("plan.DXF", dxf)},
                       {TextMail("b", "text b"), TextMail("c", "text c"), TextMail("d", "text d")}};
    std::string opened;
    CMailRecvDlg* seen = nullptr;
    AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
        auto& dialog = dynamic_cast<CMailRecvDlg&>(d);
        seen = &dialog;
        // Takes the place of the main program: notes the path that 開く hands on and reports
        // success.
        dialog.open_drawing = [&](const std::string& path) {
            opened = path;
            return true;
        };
        // A fatal check leaves just this answer, not the test, but that is enough to keep the
        // lines below from reading rows that are not there.
        ASSERT_EQ(List(d).GetItemCount(), 2);
        EXPECT_EQ(SelectedRow(d), 1);
        // The columns are the drawing's name, the sender, the subject and the date.
        EXPECT_EQ(List(d).GetItemText(1, 0), "plan.DXF");
        EXPECT_EQ(List(d).GetItemText(1, 1), "a@example.com");
        EXPECT_EQ(List(d).GetItemText(0, 3), "Tue, 29 Dec 2026 10:00:00");
        EXPECT_TRUE(DialogItemEnabled(d, CMailRecvDlg::kOpen));
        EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), "the drawing");

        EXPECT_TRUE(PressDialogButton(d, CMailRecvDlg::kReceive));
        // Two rows kept and three added; the last, row 4, becomes the selected one.
        ASSERT_EQ(List(d).GetItemCount(), 5);
        EXPECT_EQ(SelectedRow(d), 4);
        EXPECT_EQ(List(d).GetItemText(4, 2), "d");
        EXPECT_FALSE(DialogItemEnabled(d, CMailRecvDlg::kOpen)) << "a mail without a drawing";
        EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), "text d");

        // Page 1 for a mail without a drawing goes back to its text.
        ChoosePage(d, CMailRecvDlg::kDrawingPage);
        EXPECT_EQ(dialog.CurrentPage(), CMailRecvDlg::kTextPage);
        EXPECT_TRUE(DialogItemVisible(d, CMailRecvDlg::kText));
        EXPECT_FALSE(DialogItemVisible(d, CMailRecvDlg::kPreview));

        // The drawing's row: its preview reads the DXF through its converter.
        ClickRow(d, 1);
        EXPECT_TRUE(DialogItemEnabled(d, CMailRecvDlg::kOpen));
        ChoosePage(d, CMailRecvDlg::kDrawingPage);
        EXPECT_EQ(dialog.CurrentPage(), CMailRecvDlg::kDrawingPage);
        EXPECT_FALSE(DialogItemVisible(d, CMailRecvDlg::kText));
        EXPECT_TRUE(DialogItemVisible(d, CMailRecvDlg::kPreview));
        // Choosing the drawing page is what takes the attachment out of the mail, under the name
        // the mail gives it, capitals included.
        EXPECT_EQ(dialog.ExtractedPath(1), temp_ + "plan.DXF");
        // The DXF is converted into a drawing beside it, and that one is previewed.
        EXPECT_EQ(dialog.PreviewedPath(), temp_ + "plan.zem");
        EXPECT_EQ(CSingleList::data.pos.count[1], 2) << "the two lines are in the program's own store";
        // Back to a text-only mail: the text page again.
        ClickRow(d, 2);
        EXPECT_EQ(dialog.CurrentPage(), CMailRecvDlg::kTextPage);
        // Row 2 is the first mail of the second fetch.
        EXPECT_EQ(DialogItemText(d, CMailRecvDlg::kText), "text b");

        ClickRow(d, 1);
        EXPECT_TRUE(PressDialogButton(d, CMailRecvDlg::kOpen));
    });
    frame_.on_request(ReceiveRecord());
    // The second fetch started from base 2, after the two mails already listed, so their files
    // were not written over.
    EXPECT_EQ(wire_.bases, (std::vector<int>{0, 2}));
    // 開く hands on the attachment as it was sent, not the converted drawing of the preview. It is
    // the file the preview had already taken out, so no "plan(2).DXF" turns up in the listing
    // below.
    EXPECT_EQ(opened, temp_ + "plan.DXF");
    EXPECT_NE(seen, nullptr);
    // The mail and text files went with the dialog; the drawings stay.
    EXPECT_EQ(TempFiles(), (std::vector<std::string>{"LAY_PAGE.DAT", "plan.DXF", "plan.zem"}));
    EXPECT_EQ(Bytes(temp_ + "LAY_PAGE.DAT"), "main program's");
    // Decoding gave back the sent bytes exactly, line ends included.
    EXPECT_EQ(Bytes(temp_ + "plan.DXF"), dxf);
}

TEST_F(MailDialogs, TheProgressKeepsAFailureUntilItIsClosed) {
    // The line before the first piece of a 700-byte attachment.
    wire_.progress_total = 700;
    AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
        SetDialogEditText(d, CMailSendDlg::kSender, "me@example.com");
        SetDialogEditText(d, CMailSendDlg::kRecipient, "you@example.com");
        SetDialogEditText(d, CMailSendDlg::kSubject, "s");
        wire_.during = nullptr;
        PressDialogButton(d, IDOK);
    });
    frame_.on_request(SendRecord(""));
    // Range 700 and position 0 make this text. It can still be read although the window is hidden
    // after a good send.
    EXPECT_EQ(frame_.Progress().Message(), "0/700 byte");

    const std::string failure = "メールサーバーが送信先のメールアドレスを受け付けません。";
    // Stays set on the wire, so each transfer from here on fails until it is cleared below.
    wire_.failure = failure;
    AnswerNextDialog(CMailSendDlg::kTemplate, [&](CDialog& d) {
        SetDialogEditText(d, CMailSendDlg::kSender, "me@example.com");
        SetDialogEditText(d, CMailSendDlg::kRecipient, "you@example.com");
        SetDialogEditText(d, CMailSendDlg::kSubject, "s");
        PressDialogButton(d, IDOK);
    });
    frame_.on_request(SendRecord(""));
    EXPECT_EQ(frame_.OpenSendDialog(), nullptr) << "the send dialog closes after a failure too";
    // The frame owns this window, so the reference stays good while send and receive dialogs come
    // and go.
    CMailProgressDlg& progress = frame_.Progress();
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_EQ(progress.Message(), failure);
    // A step's name or a count told after the failure does not hide it.
    progress.SetMessage("QUIT");
    progress.SetRange(10);
    progress.SetPosition(5);
    // Range 10 and position 5 would otherwise have put a count in place of the reason.
    EXPECT_EQ(progress.Message(), failure);
    EXPECT_TRUE(DialogItemVisible(progress, CMailProgressDlg::kClose));
    // A receive's failure keeps the mails the dialog had.
    wire_.failure.clear();
    wire_.mailboxes = {{TextMail("kept", "k")}};
    AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
        // Set with the dialog already open: its first fetch has brought one mail, and the receive
        // pressed next is the one that fails.
        wire_.failure = "コネクトに失敗しました。";
        PressDialogButton(d, CMailRecvDlg::kReceive);
        // A failed fetch answers 0, which adds no row and takes none away.
        EXPECT_EQ(List(d).GetItemCount(), 1);
        EXPECT_EQ(progress.Message(), "コネクトに失敗しました。");
    });
    frame_.on_request(ReceiveRecord());
    EXPECT_TRUE(progress.IsWindowVisible()) << "still there after its dialog";
    EXPECT_TRUE(PressDialogButton(progress, CMailProgressDlg::kClose));
    EXPECT_FALSE(progress.IsWindowVisible());
}

// The answer is true only for OK with something typed. An empty field counts as no password, just
// like cancelling, and in both cases the caller's buffer must come back as an empty string.
TEST_F(MailDialogs, APasswordIsAskedMaskedAndHandedOnOnce) {
    struct Case {
        const char* what;
        const char* typed;
        bool ok;
        bool given;
    };
    const std::vector<Case> cases = {{"typed and OK", "s3cret", true, true},
                                     {"OK on an empty field", "", true, false},
                                     {"cancelled", "s3cret", false, false}};
    for (const Case& c : cases) {
        AnswerNextDialog(CMailPasswordDlg::kTemplate, [&](CDialog& d) {
            EXPECT_EQ(DialogItemText(d, CMailPasswordDlg::kPrompt), "SMTP u@mail.example.com のパスワード") << c.what;
            EXPECT_NE(d.GetDlgItem(CMailPasswordDlg::kPassword)->GetStyle() & ES_PASSWORD, 0u) << c.what;
            SetDialogEditText(d, CMailPasswordDlg::kPassword, c.typed);
            EXPECT_TRUE(PressDialogButton(d, c.ok ? IDOK : IDCANCEL)) << c.what;
            // Read after the button was pressed, for OK and for cancel alike: the typed password
            // must not stay behind in the control.
            EXPECT_EQ(DialogItemText(d, CMailPasswordDlg::kPassword), "") << c.what << ": the field keeps nothing";
        });
        char password[256];
        // Filled without a terminator, so the buffer reads as empty afterwards only if
        // AskMailPassword wrote to it, also when it answers false.
        std::memset(password, 'z', sizeof password);
        EXPECT_EQ(AskMailPassword("SMTP", "mail.example.com", "u", password, sizeof password), c.given) << c.what;
        EXPECT_STREQ(password, c.given ? c.typed : "") << c.what;
    }
    // One that does not fit its buffer is not cut into another password.
    AnswerNextDialog(CMailPasswordDlg::kTemplate, [&](CDialog& d) {
        // 17 characters need 18 bytes with the terminator; the buffer has 8.
        SetDialogEditText(d, CMailPasswordDlg::kPassword, "longer than eight");
        PressDialogButton(d, IDOK);
    });
    char small[8];
    EXPECT_FALSE(AskMailPassword("POP3", "pop.example.com", "u", small, sizeof small));
    // Empty rather than the first seven characters, which the server would take for a wrong
    // password.
    EXPECT_STREQ(small, "");
}

// On a real X server: the receive dialog of three mails, shown by a child
// process of this test (the window layer on Qt's X platform), and grabbed
// from the screen.
TEST(ReceiveDialogOnScreenChild, ShowsThreeMailsUntilTheShotIsTaken) {
    // The variable is both the switch that makes this process the child and the folder through
    // which the two processes signal: "shown" from the child, "done" from the parent.
    const char* folder = std::getenv("ZEMMAIL_SCREEN_CHILD");
    if (folder == nullptr) GTEST_SKIP() << "the screen check's child";
    // Static, because QApplication keeps referring to argc and argv for as long as it lives, and
    // this one is never deleted.
    static int argc = 1;
    static char name[] = "zemmail_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    CQtWindowLayer layer;
    RegisterResourceModule(&zemmail_resources);
    Wire wire;
    wire.mailboxes = {{TextMail("first", "1"), DrawingMail("plan.zem", "x"), TextMail("third", "3")}};
    SetMailTransportMaker([&wire] { return std::make_unique<CWireTransport>(wire); });
    CMainFrame frame;
    ASSERT_TRUE(frame.Create(nullptr, CMainFrame::kTitle, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    const std::string shown = std::string(folder) + "/shown";
    const std::string done = std::string(folder) + "/done";
    // Handles messages every 10 ms, so the window goes on painting while time passes: pump(1500)
    // makes 150 rounds, a second and a half at least.
    const auto pump = [](int ms) {
        for (int i = 0; i < ms / 10; ++i) {
            CheckMessage();
            usleep(10000);
        }
    };
    AnswerNextDialog(CMailRecvDlg::kTemplate, [&](CDialog& d) {
        pump(1500);
        RECT list{};
        d.GetDlgItem(CMailRecvDlg::kList)->GetWindowRect(&list);
        // Written under another name and then renamed. The parent waits for "shown" to exist, and
        // the rename makes it appear with all four numbers already in it.
        if (FILE* file = std::fopen((shown + ".part").c_str(), "wb")) {
            std::fprintf(file, "%ld %ld %ld %ld\n", static_cast<long>(list.left), static_cast<long>(list.top),
                         static_cast<long>(list.right), static_cast<long>(list.bottom));
            std::fclose(file);
            std::rename((shown + ".part").c_str(), shown.c_str());
        }
        // Keeps the dialog on the screen until the parent has its picture, but for about 30
        // seconds at most, so a parent that died does not leave the child hanging.
        for (int i = 0; i < 300 && !fs::exists(done); ++i) pump(100);
    });
    frame.on_request(ReceiveRecord());
    // The maker refers to the local wire and must not outlive it.
    SetMailTransportMaker(nullptr);
    frame.DestroyWindow();
}

TEST(ReceiveDialogOnScreen, ThreeMailsShowAsThreeRowsOfTextUnderTheHeading) {
    // Keeps a process that already is the child from starting a further one.
    if (std::getenv("ZEMMAIL_SCREEN_CHILD") != nullptr) GTEST_SKIP();
    static int argc = 1;
    static char name[] = "zemmail_tests";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so one is made only when there is none yet.
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    VirtualScreen screen(1024, 768);
    if (screen.Display().isEmpty()) {
        // On a build server a missing X server is a failure, so that the check cannot quietly drop
        // out there; elsewhere it is skipped.
        if (std::getenv("CI") != nullptr) FAIL() << "no virtual X server";
        GTEST_SKIP() << "no virtual X server";
    }
    const std::string folder = HomeDir() + "screen";
    fs::create_directories(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the child alone; this process keeps its own display.
    environment.insert("DISPLAY", screen.Display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("ZEMMAIL_SCREEN_CHILD", QString::fromStdString(folder));
    child.setProcessEnvironment(environment);
    // The child's own failed checks then show up in this test's output.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // On Linux this path is the running program itself, so the child is the same binary, narrowed
    // by the filter to the one test.
    child.start("/proc/self/exe", {"--gtest_filter=ReceiveDialogOnScreenChild.*"});
    ASSERT_TRUE(child.waitForStarted(10000));
    // Serves as a pause of up to 100 ms and returns early if the child ends, so a crash does not
    // cost the full 30 seconds.
    for (int i = 0; i < 300 && !fs::exists(folder + "/shown"); ++i) child.waitForFinished(100);
    long left = 0, top = 0, right = 0, bottom = 0;
    FILE* file = std::fopen((folder + "/shown").c_str(), "rb");
    ASSERT_NE(file, nullptr) << "the dialog never showed";
    ASSERT_EQ(std::fscanf(file, "%ld %ld %ld %ld", &left, &top, &right, &bottom), 4);
    std::fclose(file);
    // Per pixel line of the list above its horizontal scroll bar (the four
    // columns are wider than the list): how many pixels stand out from the
    // line's own background (its commonest colour). Text lines have many.
    std::set<QRgb> colours;
    const auto bandsOf = [&](const QImage& shot) {
        std::vector<bool> inked;
        colours.clear();
        for (long y = top + 2; y < bottom - 24; ++y) {
            std::map<QRgb, int> count;
            for (long x = left + 2; x < right - 2; ++x) ++count[shot.pixel(x, y)];
            QRgb background = 0;
            int most = 0;
            // On a tie the lower colour value wins, since the map is walked in rising order and
            // only a larger count replaces the leader.
            for (const auto& [colour, n] : count) {
                if (n > most) most = n, background = colour;
            }
            int standing = 0;
            for (long x = left + 2; x < right - 2; ++x) {
                const QRgb p = shot.pixel(x, y);
                colours.insert(p);
                // The sum over three channels runs from 0 to 765. Black on white gives 765 and
                // counts; a pale grey of 230 on white gives 75 and does not, so grid lines and
                // soft shading are left out.
                const int diff = std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                                 std::abs(qBlue(p) - qBlue(background));
                standing += diff > 200 ? 1 : 0;
            }
            // One or two stray pixels do not make a text line.
            inked.push_back(standing >= 3);
        }
        // Bands of text lines (gaps of a pixel or two inside a row joined).
        int bands = 0;
        for (size_t y = 0; y < inked.size();) {
            if (!inked[y]) {
                ++y;
                continue;
            }
            ++bands;
            size_t gap = 0;
            while (y < inked.size() && gap <= 2) {
                gap = inked[y] ? 0 : gap + 1;
                ++y;
            }
        }
        return bands;
    };
    // A loaded machine may paint late: looked at again for a while.
    QImage shot;
    int bands = 0;
    for (int i = 0; i < 30; ++i) {
        shot = screen.Shot().convertToFormat(QImage::Format_RGB32);
        // Pixels outside the picture cannot be read, so a list that does not lie wholly on it ends
        // the loop; the check after the loop then reports the rectangle.
        if (shot.isNull() || left < 0 || top < 0 || right > shot.width() || bottom > shot.height()) break;
        // The heading and three rows make four. Otherwise it looks again, up to 30 times with 300
        // ms between.
        if ((bands = bandsOf(shot)) == 4) break;
        child.waitForFinished(300);
    }
    // Comes before the checks on the picture: a fatal one would leave the test at once, with the
    // child still waiting for this file.
    std::fclose(std::fopen((folder + "/done").c_str(), "wb"));
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    ASSERT_FALSE(shot.isNull());
    ASSERT_TRUE(left >= 0 && top >= 0 && right <= shot.width() && bottom <= shot.height() && right - left > 100)
        << left << " " << top << " " << right << " " << bottom;
    // The colours are those of the last picture looked at, since each count starts the set anew.
    // Drawn text brings in more than a background and one line colour.
    EXPECT_GT(colours.size(), 2u) << "the list is blank";
    EXPECT_EQ(bands, 4) << "the heading and three rows";
}

}  // namespace

namespace {

// What the progress window shows of its message: every line of the line's
// text whole inside the line, and the line inside the window. Empty when so.
std::string CutOfShownMessage(CMailProgressDlg& progress) {
    CWnd* line = progress.GetDlgItem(CMailProgressDlg::kMessage);
    QWidget* window = line != nullptr ? CQtWindowLayer::Widget(line->GetSafeHwnd()) : nullptr;
    QLabel* label = qobject_cast<QLabel*>(window);
    // The control's widget may be the label itself or a frame around it.
    if (label == nullptr && window != nullptr) label = window->findChild<QLabel*>();
    QWidget* dialog = CQtWindowLayer::Widget(progress.GetSafeHwnd());
    if (label == nullptr || dialog == nullptr) return "no message line";
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(u'\n');
    std::string cut;
    for (const QString& l : lines) {
        // Measured for each line as the text is broken by its own newlines.
        if (metrics.horizontalAdvance(l) > label->width()) cut += "too wide: " + l.toStdString() + "\n";
    }
    // The line's own window clips what its text lays out.
    if (std::min(label->height(), window->height()) < metrics.lineSpacing() * lines.size()) {
        cut += "too low for " + std::to_string(lines.size()) + " lines\n";
    }
    // Moved into the dialog's coordinates, so that a line pushed below the lower edge is found
    // even when its text fits the line itself.
    const QRect inside(window->mapTo(dialog, QPoint(0, 0)), window->size());
    if (!dialog->rect().contains(inside)) {
        cut += "the line (" + std::to_string(inside.top()) + ".." + std::to_string(inside.bottom()) +
               ") runs out of the window (" + std::to_string(dialog->height()) + ")\n";
    }
    return cut;
}

}  // namespace

// The progress window on Qt's own windows (a child process of this test):
// each failure, the longest ones included, shows whole, and the next
// transfer's window is the small one again.
TEST(ProgressOnScreenChild, ShowsEveryFailureWhole) {
    const char* folder = std::getenv("ZEMMAIL_PROGRESS_CHILD");
    if (folder == nullptr) GTEST_SKIP() << "the progress check's child";
    static int argc = 1;
    static char name[] = "zemmail_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    CQtWindowLayer layer;
    RegisterResourceModule(&zemmail_resources);
    CMailProgressDlg progress;
    progress.Show();
    // The size before any failure, which each later transfer's window must return to.
    RECT small{};
    progress.GetWindowRect(&small);
    std::string report;
    int shot = 0;
    // The texts are taken from the mail client itself, so a reworded message is measured here
    // without changing the test.
    for (const std::string& text : {std::string(CMailClient::kNoTls), std::string(CMailClient::kBadCertificate),
                                    std::string(CMailClient::kTlsFailed), CMailClient::ConnectTimedOutText(60),
                                    CMailClient::TimedOutText(60, "RETR 12"), std::string(CMailClient::kConnectFailed)}) {
        // Begins a new transfer on the same window, which the failure of the round before may have
        // made taller. The height is compared before the next failure can change it again.
        progress.Show();
        RECT now{};
        progress.GetWindowRect(&now);
        if (now.bottom - now.top != small.bottom - small.top) report += "a new transfer's window is not the small one\n";
        progress.Fail(text);
        // Lets pending messages, and with them any new layout, go through before the line is
        // measured.
        CheckMessage();
        if (progress.Message() != text) report += "the message is not the failure's\n";
        report += CutOfShownMessage(progress);
        // One picture per failure, progress0.png to progress5.png, for looking at when the report
        // names a cut.
        CQtWindowLayer::Widget(progress.GetSafeHwnd())
            ->grab()
            .save(QString::fromStdString(std::string(folder) + "/progress" + std::to_string(shot++) + ".png"));
    }
    std::FILE* file = std::fopen((std::string(folder) + "/report").c_str(), "wb");
    if (file != nullptr) {
        // "whole" stands for no findings. The parent compares the entire text, so whatever was cut
        // is spelled out in its failure message.
        std::fputs(report.empty() ? "whole" : report.c_str(), file);
        std::fclose(file);
    }
    progress.DestroyWindow();
}

TEST(ProgressOnScreen, EveryFailureShowsWhole) {
    if (std::getenv("ZEMMAIL_PROGRESS_CHILD") != nullptr) GTEST_SKIP();
    const std::string folder = HomeDir() + "progress";
    fs::create_directories(folder);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lays out and draws without a display, so unlike the receive dialog's
    // check this one needs no X server.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ZEMMAIL_PROGRESS_CHILD", QString::fromStdString(folder));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start("/proc/self/exe", {"--gtest_filter=ProgressOnScreenChild.*"});
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(60000));
    std::FILE* file = std::fopen((folder + "/report").c_str(), "rb");
    // Tells a child that ended before its report from one that found something cut.
    ASSERT_NE(file, nullptr) << "the child wrote no report";
    char text[4096] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, n), "whole");
}
