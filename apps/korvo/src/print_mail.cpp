// Printing, mail and FTP transfer hand the live drawing over: printing to
// the print and plot manager and mail to the mail program, each as a native
// file in TEMP whose path goes in a record over the peer link; FTP through
// the transfer dialog. A request goes out only when its file was written,
// so a companion never gets an older drawing under the path. Where the
// companion is not there, the file is written, nothing is sent and the
// program beeps.
#include <cstring>
#include <string>

#include "drawing_guards.h"
#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "compactset/compactlist.h"
#include "dialogs/ftp_transfer_dlg.h"
#include "dialogs/software_update.h"
#include "korvo_app.h"
#include "main_frame.h"
#include "netid/netid.h"
#include "open_file_dlg.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr UINT kDdeTerminate = 993;
constexpr UINT kDdeData = 997;
constexpr int kPrintTask = 352;
constexpr int kMailWithFile = 386;
constexpr int kMail = 387;
constexpr int kReceiveMail = 388;
constexpr int kShown = 5;
constexpr int kPrintReady = 5;
constexpr int kPrintClosed = 323;
constexpr const char* kPrintFile = "TEMP\\PrtMgrData.zem";
constexpr const char* kMailSettingsMissing = "ツールメニューのオプションでインターネットの設定を行って下さい。";
constexpr UINT kMailSettingsStyle = 0x50;

// The print command wrote its file and the manager has not had the job;
// the drawing the file holds and its paper, as they were at the command.
bool print_job_waiting = false;
std::string print_job_path;
std::string print_job_paper;

HWND MainWindow() { return CPeerLink::Pwnd != nullptr ? CPeerLink::Pwnd->m_hWnd : static_cast<HWND>(0); }

std::string LivePath() {
    const char* path = CZemInfo::b_mdi.wnd[0].path;
    return std::string(path, strnlen(path, sizeof CZemInfo::b_mdi.wnd[0].path));
}

// The job record (the printed drawing's path and paper) to the manager.
bool SendPrintJob(CPeerLink& link, HWND manager) {
    DDE_BUF job{};
    print_job_waiting = false;
    if (!DdePrintJob(print_job_path.c_str(), print_job_paper.c_str(), &job)) return false;
    return link.SendText(kDdeData, manager, MainWindow(), &job) == 1;
}

void ShowMessage(const char* text, UINT style) {
    CWnd* main = CPeerLink::Pwnd;
    MessageBox(main != nullptr ? main->m_hWnd : kNoWindow, text, CMainFrame::kLimitCaption, style);
}

// A record to the mail program; a beep when it is not there.
int SendToMailer(int id, const DDE_BUF& record) {
    CPeerLink link;
    link.GetTaskList();
    HWND mailer = 0;
    if (link.GetTaskHwnd(&mailer, id) != 1 || link.SendText(kDdeData, mailer, MainWindow(), &record) != 1) {
        MessageBeep(0xFFFFFFFF);
        return 0;
    }
    return 1;
}

// The main frame's side of the software update.
class CFrameUpdateHost : public CUpdateHost {
public:
    bool SwapOutLive() override {
        live_ = CZemInfo::b_mdi.wnd[0].window;
        if (CZemInfo::b_mdi.count <= 0) return true;
        GuardLiveDrawing();
        return CCompactList().SwapData() != CCompactList::kSwapFailed;
    }
    bool MakeLive(HWND window) override { return CCompactList().LoadSwappedData(window) == 1; }
    bool WriteLive(const char* path) override { return WriteLiveDrawing(path); }
    void RestoreLive() override {
        if (CZemInfo::b_mdi.count > 0) CCompactList().LoadSwappedData(live_);
    }
    void HideMainWindow() override {
        if (CPeerLink::Pwnd != nullptr) CPeerLink::Pwnd->ShowWindow(SW_HIDE);
    }
    void ExitWithoutPrompt() override { CMainFrame::ExitWithoutPrompt(); }

private:
    HWND live_ = 0;
};

}  // namespace

int CMainFrame::Print(int code) {
    CPeerLink link;
    link.GetTaskList();
    HWND manager = 0;
    if (code == kPrintClosed) {
        if (link.GetTaskHwnd(&manager, kPrintTask) == 1) link.SendCode(kDdeTerminate, manager, MainWindow());
        return 1;
    }
    if (code == kPrintReady) {
        if (print_job_waiting && link.GetTaskHwnd(&manager, kPrintTask) == 1) SendPrintJob(link, manager);
        return 1;
    }
    if (code != 0 || CZemInfo::_tbl == nullptr) return 1;
    std::string path;
    print_job_waiting = HomePath(kPrintFile, &path) && WriteTempDrawing(path.c_str()) == 1 && TempDrawingWritten() == 1;
    if (!print_job_waiting) return 1;
    const char* paper = CZemInfo::_tbl->head.drawing.paper;
    print_job_path = LivePath();
    print_job_paper.assign(paper, strnlen(paper, sizeof CZemInfo::_tbl->head.drawing.paper));
    if (link.GetTaskHwnd(&manager, kPrintTask) == 1) {
        link.BringPeerWindowToFront(manager);
        SendPrintJob(link, manager);
        return 1;
    }
    // The manager says hello and then that it is ready; the job goes then.
    if (link.WakeUpTask(kPrintTask, kShown) != 1) {
        print_job_waiting = false;
        MessageBeep(0xFFFFFFFF);
    }
    return 1;
}

int CMainFrame::SendMail(int id) {
    CNetid netid;
    const NET_PARAM* settings = netid.LoadNetParam();
    // The password may be in the desktop's keyring, or asked by the mail
    // program when it sends: server and account are what must be set.
    if (settings->smtp_server[0] == '\0' || settings->smtp_user[0] == '\0') {
        ShowMessage(kMailSettingsMissing, kMailSettingsStyle);
        return 0;
    }
    std::string attachment;
    if (id == kMailWithFile) {
        // The copy goes out under the drawing's name with one extension: a
        // saved "plan.zem" stays "plan.zem", an unsaved "新規 1" becomes
        // "新規 1.zem".
        const std::string live = LivePath();
        const size_t slash = SjisFindLastPathSeparator(live);
        std::string name = slash == std::string::npos ? live : live.substr(slash + 1);
        const size_t dot = SjisFindLast(name, '.');
        if (dot != std::string::npos && dot > 0) name.erase(dot);
        if (!HomePath(("TEMP\\" + name + ".zem").c_str(), &attachment)) attachment.clear();
    }
    DDE_BUF record{};
    if (!DdeMailRecord(id == kMailWithFile ? kMailWithFile : kMail, kDdeKindRequest, attachment.c_str(), &record) ||
        (id == kMailWithFile && attachment.empty())) {
        // A cut path would attach another file.
        ShowMessage(COpenFiledlg::kInvalidPathMessage, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (id == kMailWithFile && !WriteLiveDrawing(attachment.c_str())) return 0;
    return SendToMailer(id, record);
}

int CMainFrame::ReceiveMail() {
    CNetid netid;
    const NET_PARAM* settings = netid.LoadNetParam();
    if (settings->pop3_server[0] == '\0' || settings->pop3_user[0] == '\0') {
        ShowMessage(kMailSettingsMissing, kMailSettingsStyle);
        return 0;
    }
    return SendToMailer(kReceiveMail, DdeRecord(kReceiveMail, 0, kDdeKindEvent));
}

int CMainFrame::FtpSave() {
    FtpSaveDrawing();
    return 1;
}

int CMainFrame::FtpLoad() {
    return FtpLoadDrawing([](const char* folder, const char* name) { OpenDrawing(folder, name); });
}

void CMainFrame::InstallFrameCommands() {
    // In front of the file commands: the ids of this unit and of the close
    // are carried out here, every other one goes on as before.
    CommandHooks& hooks = Hooks();
    hooks.command = [next = hooks.command](int id, int code) {
        switch (id) {
            case kPrintTask: return Print(code);
            case 353: return SaveAllAndExit();
            case 355: return Exit();
            case 384: return FtpSave();
            case 385: return FtpLoad();
            case kMailWithFile:
            case kMail: return SendMail(id);
            case kReceiveMail: return ReceiveMail();
            default: break;
        }
        if (next) return next(id, code);
        MessageBeep(0xFFFFFFFF);
        return 1;
    };
    CKorvoApp::StartHooks().software_update = [] { RunSoftwareUpdate(UpdateHost()); };
}

CUpdateHost& CMainFrame::UpdateHost() {
    static CFrameUpdateHost host;
    return host;
}
