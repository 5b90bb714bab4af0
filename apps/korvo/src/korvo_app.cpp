#include "korvo_app.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>
#include <vector>

#include "early_open.h"
#include "PeerLink/PeerLink.h"
#include "dialogs/manual_command.h"
#include "dialogs/previous_installation.h"
#include "dialogs/version_info_dlg.h"
#include "dialogs/pen_palette_dlg.h"
#include "file_history.h"
#include "geomkit/texts.h"
#include "main_frame.h"
#include "platform/clock.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/registry.h"
#include "platform/resource.h"
#include "platform/sharedmem.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "platform/wnd.h"
#include "singleset/paged_section.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr size_t kSlotBytes = sizeof(USED_FILE::path[0]);
// Menu position of the first recent file in the File popup.
constexpr UINT kRecentMenuPosition = 20;
// A folder part shorter than this is shown whole.
constexpr size_t kShownFolderBytes = 20;

// The folder the program was started from, in the system's form, so that it
// compares with the installation folder the registry holds.
std::string CurrentFolder() {
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr) return std::string();
    std::string folder;
    SystemPathFromOs(buffer, &folder);
    return folder;
}

std::string WithoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

bool SameFolder(const std::string& a, const std::string& b) {
    return strcasecmp(WithoutTrailingSeparator(a).c_str(), WithoutTrailingSeparator(b).c_str()) == 0;
}

bool SlotEnded(const char* slot) { return std::memchr(slot, '\0', kSlotBytes) != nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// The recent-file list

int TrustedRecentCount(const USED_FILE& list) {
    if (list.count < 0 || list.count > kRecentFileLimit) return 0;
    int count = 0;
    while (count < list.count && SlotEnded(list.path[count])) ++count;
    return count;
}

int PruneRecentFiles(USED_FILE* list) {
    list->count = TrustedRecentCount(*list);
    int i = 0;
    while (i < list->count) {
        if (FileExists(list->path[i])) {
            ++i;
            continue;
        }
        std::memmove(list->path[i], list->path[i + 1], static_cast<size_t>(list->count - i - 1) * kSlotBytes);
        --list->count;
    }
    return list->count;
}

USED_FILE LoadRecentFiles(const std::string& path) {
    USED_FILE list{};
    std::string file = path;
    if (file.empty() && !HomePath(kRecentFileName, &file)) return list;
    CFile stored;
    if (!stored.Open(file.c_str(), CFile::modeReadWrite | CFile::shareExclusive | CFile::typeBinary)) return list;
    try {
        USED_FILE read{};
        if (stored.Read(&read, sizeof(read)) != sizeof(read)) return list;
        PruneRecentFiles(&read);
        stored.SeekToBegin();
        stored.Write(&read, sizeof(read));
        stored.Close();
        list = read;
    } catch (const CFileException&) {
        // What was read stays valid for the menu even when the write-back failed.
    }
    return list;
}

std::string RecentMenuText(int index, const char* path) {
    std::string text = std::to_string(index + 1) + ". ";
    const std::string_view whole(path);
    const size_t separator = SjisFindLastPathSeparator(whole);
    const size_t folderBytes = separator == std::string_view::npos ? 0 : separator + 1;
    if (folderBytes < kShownFolderBytes) return text + std::string(whole);
    // The first 20 bytes of the folder, ending on a whole character.
    size_t cut = 0;
    while (cut < kShownFolderBytes) {
        const size_t length = SjisCharLength(whole, cut);
        if (length == 0 || cut + length > kShownFolderBytes) break;
        cut += length;
    }
    std::string name(whole.substr(folderBytes));
    const size_t dot = SjisFindLast(name, '.');
    if (dot != std::string::npos) name.resize(dot);
    return text + std::string(whole.substr(0, cut)) + "....." + name;
}

void InsertRecentFiles(CMenu* fileMenu, const USED_FILE& list) {
    if (fileMenu == nullptr) return;
    const int count = TrustedRecentCount(list);
    for (int i = 0; i < count; ++i) {
        fileMenu->InsertMenu(kRecentMenuPosition + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                             static_cast<UINT>(i + 1), RecentMenuText(i, list.path[i]).c_str());
    }
}

// ---------------------------------------------------------------------------
// The command line

namespace {

// `relative` after `folder`, with its "." and ".." steps taken and its
// empty steps dropped.
std::string AbsoluteUnder(const std::string& folder, const std::string& relative) {
    std::vector<std::string> steps;
    const std::string whole = folder + "/" + relative;
    size_t start = 0;
    while (start <= whole.size()) {
        size_t end = whole.find('/', start);
        if (end == std::string::npos) end = whole.size();
        const std::string step = whole.substr(start, end - start);
        if (step == "..") {
            if (!steps.empty()) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& step : steps) path += "/" + step;
    return path.empty() ? "/" : path;
}

std::string OsCurrentFolder() {
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

std::string CommandLinePath(int argc, const char* const* argv, const char* folder) {
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) path += ' ';
        for (const char* c = argv[i]; *c != '\0'; ++c) {
            if (*c != '"') path += *c;
        }
    }
    if (path.empty()) return std::string();
    if (path[0] != '/') {
        const std::string start = folder != nullptr ? std::string(folder) : OsCurrentFolder();
        if (start.empty() || start[0] != '/') return std::string();
        path = AbsoluteUnder(start, path);
    }
    // The command line is the operating system's UTF-8; a path no system
    // path stands for could not be opened.
    std::string system;
    if (!SystemPathFromOs(path, &system)) return std::string();
    return system;
}

std::string OpenCommandText(const std::string& path) { return "[open(\"" + path + "\")]"; }

// ---------------------------------------------------------------------------
// The end by a signal, and what killed runs left

namespace {

// The write end of the pipe the signal handler writes to; -1 until set up.
volatile sig_atomic_t signal_pipe = -1;

extern "C" void WriteSignalToPipe(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (signal_pipe >= 0) {
        // A full pipe already holds a signal to act on.
        [[maybe_unused]] const ssize_t written = write(signal_pipe, &number, 1);
    }
    errno = saved;
}

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

void EndOnTerminationSignals() {
    if (signal_pipe >= 0) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    const int readEnd = ends[0];
    signal_pipe = ends[1];
    WatchDescriptor(readEnd, [readEnd] {
        unsigned char number = 0;
        int first = 0;
        while (read(readEnd, &number, 1) == 1) {
            if (first == 0) first = number;
        }
        if (first == 0 || CKorvoApp::ending_signal != 0) return;
        CKorvoApp::ending_signal = first;
        // Every loop ends, modal ones on the way (an open question is
        // answered as a cancel); ExitInstance then ends the program.
        PostQuitMessage(128 + first);
    });
    struct sigaction action {};
    action.sa_handler = WriteSignalToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

void RemoveLeftoversOfKilledRuns() {
    RemoveUnusedSections();
    // The stores' section names without their instance number.
    char names[300];
    GetListName(0, names);
    std::vector<std::string> sections;
    for (size_t at = 0; at < sizeof(names) && names[at] != '\0'; at += 50) {
        std::string name(names + at, strnlen(names + at, 50));
        if (!name.empty() && name.back() == '0') name.pop_back();
        sections.push_back(name);
    }
    pagedsection::RemoveLeftoverSpillFiles(sections);
}

// ---------------------------------------------------------------------------
// CKorvoApp

int CKorvoApp::ending_signal = 0;

BEGIN_MESSAGE_MAP(CKorvoApp, CWinApp)
    ON_COMMAND(888, OnManual)
    ON_COMMAND(57664, OnAbout)
    ON_COMMAND(999, OnHelpTopics)
    ON_COMMAND(4444, OnSoftwareUpdate)
END_MESSAGE_MAP()

CKorvoApp::CKorvoApp() : CWinApp(nullptr) {}

CKorvoApp::Hooks& CKorvoApp::StartHooks() {
    static Hooks hooks;
    return hooks;
}

void CKorvoApp::SetCommandLine(int argc, const char* const* argv) { commandPath_ = CommandLinePath(argc, argv); }

int CKorvoApp::CheckSingleInstance() {
    const int held = CPeerLink::HoldMainInstance();
    if (held != 0) {
        holdsInstance_ = held == 1;
        return 1;
    }
    if (!commandPath_.empty() && CPeerLink::HandToMainInstance(OpenCommandText(commandPath_).c_str()) == 1) return 0;
    AfxMessageBox(kAlreadyRunning, MB_OK);
    return 0;
}

int CKorvoApp::InstallationMatches() const {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0", 0, KEY_READ, &key) != 0) return 0;
    char value[360] = "";
    DWORD size = sizeof(value);
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, "_dir", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (read != 0 || type != REG_SZ || std::memchr(value, '\0', sizeof(value)) == nullptr) return 0;
    return SameFolder(value, CurrentFolder()) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The splash picture

namespace {

constexpr int kSplashWidth = 600;
constexpr int kSplashHeight = 163;
constexpr UINT kSplashTimer = 1;

// The picture over the main frame while the start goes on: a child of the
// frame, so that it goes with it and every dialog comes above it, that
// takes no input (the pointer reaches the windows below it) and removes
// itself when its time is up; the frame then paints where it was.
class CSplashPicture : public CWnd {
public:
    // Shows the picture at `screen` over `frame` for `milliseconds`.
    static void Show(CWnd* frame, const CRect& screen, DWORD milliseconds) {
        POINT origin{0, 0};
        frame->ClientToScreen(&origin);
        CRect at = screen;
        at.OffsetRect(-origin.x, -origin.y);
        auto* picture = new CSplashPicture(frame, at);
        if (!picture->CreateEx(WS_EX_TRANSPARENT, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, at, frame, 0)) {
            delete picture;
            return;
        }
        picture->SetTimer(kSplashTimer, milliseconds);
        picture->UpdateWindow();
    }

    void OnPaint() {
        CPaintDC dc(this);
        CBitmap picture;
        CDC memory;
        if (!picture.LoadBitmap(CKorvoApp::kSplashBitmap) || !memory.CreateCompatibleDC(&dc)) return;
        CBitmap* old = memory.SelectObject(&picture);
        dc.BitBlt(0, 0, kSplashWidth, kSplashHeight, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    void OnTimer(UINT) {
        CWnd* frame = frame_;
        const CRect at = at_;
        DestroyWindow();  // deletes this object
        frame->InvalidateRect(&at, TRUE);
    }

protected:
    void PostNcDestroy() override { delete this; }

private:
    CSplashPicture(CWnd* frame, const CRect& at) : frame_(frame), at_(at) {}

    CWnd* frame_;
    CRect at_;  // in the frame's client area

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSplashPicture, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

void CKorvoApp::ShowSplash() {
    CWnd* frame = m_pMainWnd;
    if (frame == nullptr) return;
    CRect shown;
    {
        CClientDC dc(frame);
        const int width = dc.GetDeviceCaps(HORZRES);
        const int height = dc.GetDeviceCaps(VERTRES);
        const int x = (width - kSplashWidth) / 2;
        const int y = (height - kSplashHeight) * 2 / 5;
        shown = CRect(x, y, x + kSplashWidth, y + kSplashHeight);
    }
    // The frame takes its place on the screen and lays itself out there
    // (the window system's new size reaches it as a message; no input has
    // come through yet) before the picture is placed over it; then both
    // show before the long work of the start, the drawing's read.
    ShowOnScreenNow();
    DispatchPendingMessages();
    CSplashPicture::Show(frame, shown, CappedWait(kSplashMilliseconds));
    ShowOnScreenNow();
}

BOOL CKorvoApp::InitInstance() {
    // The application's name is the string of 57344.
    char name[128] = "";
    if (LoadString(57344, name, static_cast<int>(sizeof(name))) > 0) m_pszAppName = name;

    if (CheckSingleInstance() == 0) return FALSE;
    early_open::Plan(commandPath_);
    RemoveLeftoversOfKilledRuns();
    RemovePreviousInstallation();
    // The command modules of the families (the program's list, or what a
    // test drives); the ids of the others stay greyed.
    if (StartHooks().command_modules) StartHooks().command_modules();
    InstallPenPalette();
    CMainFrame::InstallFrameTools();
    CMainFrame::InstallDrawingWindows();
    CMainFrame::InstallFrameCommands();
    CMainFrame::InstallImportExport();
    CMainFrame::WatchDrawingChanges();
    startFolder_ = CurrentFolder();

    if (StartHooks().fonts_ready) StartHooks().fonts_ready();
    auto* frame = new CMainFrame;
    if (!frame->CreateMainWindow()) {
        delete frame;
        return FALSE;
    }
    // From here the frame goes with its window.
    frame->autoDelete_ = true;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    frame->DragAcceptFiles();
    m_pMainWnd = frame;

    if (InstallationMatches() == 0) {
        AfxMessageBox(kRegistryMismatch, MB_OK);
        return FALSE;
    }
    // A settings file that cannot be read is kept for the user to mend and
    // its values are not used: said once at the start, where and why.
    const std::string damage = RegistryDamage();
    if (!damage.empty()) AfxMessageBox((kRegistryDamaged + damage).c_str(), MB_OK | MB_ICONEXCLAMATION);

    const USED_FILE recent = LoadRecentFiles();
    KeepRecentMenuList(recent);
    if (recent.count > 0) {
        CMenu* menu = frame->GetMenu();
        InsertRecentFiles(menu != nullptr ? menu->GetSubMenu(0) : nullptr, recent);
        frame->SetMenu(menu);
        frame->DrawMenuBar();
    }

    frame->UpdateToolBarsNow();
    ShowSplash();

    if (SameFolder(startFolder_, CurrentFolder()) && CZemInfo::b_mode.navigation_at_start == 1 &&
        StartHooks().start_dialog) {
        StartHooks().start_dialog();
    }

    frame->OpenCommandLineFile(commandPath_);
    frame->StartCompanionsAfterTheStart();
    started_ = true;
    return TRUE;
}

int CKorvoApp::ExitInstance() {
    // Ended by a signal: the way out of a close that asks nothing. The
    // windows, and the stores with them, go after this.
    if (ending_signal != 0 && dynamic_cast<CMainFrame*>(m_pMainWnd) != nullptr) CMainFrame::EndProgram();
    if (holdsInstance_) CPeerLink::ReleaseMainInstance();
    holdsInstance_ = false;
    return CWinApp::ExitInstance();
}

void CKorvoApp::OnManual() { OpenManual(); }

void CKorvoApp::OnAbout() { ShowVersionInfo(); }

// The help topics need a help file that is not part of the program: the
// manual stands in for them.
void CKorvoApp::OnHelpTopics() { OpenManual(); }

void CKorvoApp::OnSoftwareUpdate() {
    if (StartHooks().software_update) {
        StartHooks().software_update();
    } else {
        MessageBeep(0xFFFFFFFF);
    }
}
