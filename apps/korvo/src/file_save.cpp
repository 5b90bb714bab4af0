// The main frame's saves: the overwrite save of the live drawing (356),
// save as (350) in the four file versions, save all (361), and the rule of
// which paths may be written in place.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "drawing_guards.h"
#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "compactset/compactlist.h"
#include "file_history.h"
#include "main_frame.h"
#include "open_file_dlg.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "live_pen.h"
#include "saved_drawings.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kUnnamedPrefix = "新規";

// The save dialog's types, in the order of its list: the first renames the
// window, the older versions are written as copies, so that an overwrite
// save never writes a lossy version over the user's file.
constexpr const char* kSaveTypes =
    "ZEMﾌｧｲﾙ Ver5.0(*.zem)|*.zem|ZEMﾌｧｲﾙ Ver4.0(*.zem)|*.zem|"
    "ZEMﾌｧｲﾙ Ver3.56(*.zem)|*.zem|ZEMﾌｧｲﾙ Ver2.0(*.zem)|*.zem||";
constexpr const char* kTypeTags[] = {"Korvo-3D-Vr5.0", "Korvo-2D-Vr4.0", "Korvo-2D-Vr3.56", "Korvo-2D-Vr2.0"};

// "Ver2.0" for "Korvo-2D-Vr2.0", as the save dialog's types name them.
std::string VersionName(const std::string& tag) {
    const size_t at = tag.rfind("Vr");
    return "Ver" + (at == std::string::npos ? tag : tag.substr(at + 2));
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The frame of the drawing window `window`, renamed.
void RenameFrame(HWND window, const char* path) {
    CWnd* view = window != 0 ? CWnd::FromHandle(window) : nullptr;
    CWnd* frame = view != nullptr ? view->GetParent() : nullptr;
    if (frame != nullptr) frame->SetWindowText(path);
}

// Before a file of `tag` is written without some of the drawing's
// elements (an older version has no place for them), the user is told
// which and how many, and chooses whether to write it all the same. True
// when the file may be written.
bool LossAccepted(const char* tag) {
    const std::vector<CZemFile::LeftOutKind> kinds = CZemFile::LeftOut(tag);
    if (kinds.empty()) return true;
    CWnd* owner = CPeerLink::Pwnd;
    const std::string text = CZemFile::LeftOutQuestion(tag, kinds);
    return MessageBox(owner != nullptr ? owner->m_hWnd : kNoWindow, text.c_str(), CMainFrame::kLimitCaption,
                      MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

}  // namespace

int CMainFrame::IsSavePath(const char* path) {
    if (path == nullptr || *path == '\0') return 0;
    const std::string whole(path);
    if (FileNameOf(whole).compare(0, std::strlen(kUnnamedPrefix), kUnnamedPrefix) == 0) return 0;
    // New and imported drawings, work files and backups live in these
    // folders of the home folder; they are never written in place.
    size_t start = 0;
    for (size_t slash = whole.find('/'); slash != std::string::npos; slash = whole.find('/', start)) {
        const std::string part = whole.substr(start, slash - start);
        for (const char* refused : {"temp", "chgfile", "data", "backup"}) {
            if (strcasecmp(part.c_str(), refused) == 0) return 0;
        }
        start = slash + 1;
    }
    return 1;
}

// The version the live drawing is written in over its own file `file`:
// 5.0, unless the file is of an older version; then the user is asked
// whether it becomes 5.0 or keeps its version (when that can be written).
// Empty when the user cancelled.
static std::string VersionForOverwrite(const std::string& file) {
    const std::string fileTag = FileVersionTag(file.c_str());
    if (fileTag.empty() || fileTag == kTypeTags[0]) return kTypeTags[0];
    const std::string kept = KeptVersionTag(fileTag);
    std::string text = file + "\n" + VersionName(fileTag) + "の図面です。" + VersionName(kTypeTags[0]) + "に変換して保存しますか。";
    // A version the program reads but does not write (3.53 to 3.55) is
    // written as the nearest it writes: the answer says which.
    if (kept.empty()) {
        text += "\n（いいえ：保存しません）";
    } else if (kept == fileTag) {
        text += "\n（いいえ：" + VersionName(kept) + "のまま保存します）";
    } else {
        text += "\n（いいえ：" + VersionName(kept) + "として保存します）";
    }
    CWnd* owner = CPeerLink::Pwnd;
    const UINT buttons = kept.empty() ? MB_YESNO : MB_YESNOCANCEL;
    const int answer = MessageBox(owner != nullptr ? owner->m_hWnd : kNoWindow, text.c_str(), CMainFrame::kLimitCaption,
                                  buttons | MB_ICONQUESTION);
    if (answer == IDYES) return kTypeTags[0];
    if (answer == IDNO) return kept;
    return {};
}

// The live drawing written over its own file `path` + ".zem": nothing is
// written when it stands as it was read or last written there. 1 when the
// file holds the drawing, 0 when refused or failed.
static int WriteLiveInPlace(const std::string& path) {
    const std::string file = path + ".zem";
    GuardLiveDrawing();
    if (!LiveDrawingChanged()) return 1;
    const std::string tag = VersionForOverwrite(file);
    if (tag.empty()) return 0;
    if (!LossAccepted(tag.c_str())) return 0;
    if (CZemFile().WriteFile(file.c_str(), tag.c_str(), CZemInfo::_tbl) != 1) return 0;
    CMainFrame::NoteLiveTotal();
    NoteLiveDrawingSaved();
    return 1;
}

int CMainFrame::SaveDrawing() {
    const std::string path = CZemInfo::b_mdi.wnd[0].path;
    if (IsSavePath(path.c_str()) != 1) return SaveAs();
    return WriteLiveInPlace(path);
}

int CMainFrame::SaveAs() { return SaveDrawingAs(FileNameOf(CZemInfo::b_mdi.wnd[0].path).c_str()); }

int CMainFrame::SaveDrawingAs(const char* name) {
    CModeDispatcher().HideAllDialogs();
    const std::string suggested = std::string(name != nullptr ? name : "") + ".zem";
    const std::string remembered = RememberedFolder();
    CWnd* owner = CPeerLink::Pwnd;
    std::string chosen;
    int type = 0;
    // The dialog pumps messages: no auto save meanwhile, also when the
    // overwrite save or the close prompt came here.
    const int16_t autoSave = CZemInfo::b_mode.auto_save;
    CZemInfo::b_mode.auto_save = 0;
    for (bool first = true;; first = false) {
        if (!first) MessageBeep(0xFFFFFFFF);
        CFileDialog dialog(FALSE, "zem", suggested.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSaveTypes, owner);
        if (!remembered.empty()) dialog.m_ofn.lpstrInitialDir = remembered.c_str();
        if (dialog.DoModal() != IDOK) {
            chosen.clear();
            break;
        }
        chosen = dialog.GetPathName();
        type = static_cast<int>(dialog.m_ofn.nFilterIndex) - 1;
        if (IsSavePath(chosen.c_str()) == 1) break;
    }
    CZemInfo::b_mode.auto_save = autoSave;
    if (chosen.empty()) return 0;
    if (type < 0 || type >= static_cast<int>(sizeof kTypeTags / sizeof kTypeTags[0])) type = 0;

    const size_t slash = chosen.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : chosen.substr(0, slash + 1);
    std::string title = chosen.substr(folder.size());
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos && dot > 0) title.resize(dot);
    const std::string path = folder + title;
    // A path the window table cannot hold whole is refused: a cut one would
    // be saved somewhere else at the next overwrite save.
    if (folder.empty() || path.size() >= sizeof(CZemInfo::b_mdi.wnd[0].path)) {
        MessageBox(owner != nullptr ? owner->m_hWnd : kNoWindow, COpenFiledlg::kInvalidPathMessage, kLimitCaption, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (folder.size() > 1) CreateDirectories(folder.substr(0, folder.size() - 1).c_str());
    GuardLiveDrawing();
    if (!LossAccepted(kTypeTags[type])) return 0;
    const int written = CZemFile().WriteFile((path + ".zem").c_str(), kTypeTags[type], CZemInfo::_tbl);
    if (written == 1 && type == 0) {
        // Only a file of the drawing's own version takes over its name.
        BMDI& mdi = CZemInfo::b_mdi;
        const HWND current = mdi.wnd[0].window;
        RenameFrame(current, path.c_str());
        CopyTextField(mdi.wnd[0].path, sizeof mdi.wnd[0].path, path.c_str());
        for (int r = 1; r <= mdi.count && r < kWindowRecordCount; ++r) {
            if (current != 0 && mdi.wnd[r].window == current) {
                CopyTextField(mdi.wnd[r].path, sizeof mdi.wnd[r].path, path.c_str());
            }
        }
        RememberFolder(folder, title);
        NoteLiveTotal();
        NoteLiveDrawingSaved();
    }
    return written == 1 ? 1 : 0;
}

// Makes the drawing of `window` live without showing it: the live drawing
// goes to its swap file first. False when either step failed (the swap
// then left the live drawing as it says).
static bool MakeLive(HWND window) {
    if (CZemInfo::b_mdi.wnd[0].window == window) return true;
    CCompactList store;
    GuardLiveDrawing();
    if (store.SwapData() == CCompactList::kSwapFailed) return false;
    if (store.LoadSwappedData(window) != 1) return false;
    TakeLivePen();
    return true;
}

static void ReportNotSaved(const std::string& path) {
    CWnd* owner = CPeerLink::Pwnd;
    const std::string text = path + "\n" + CMainFrame::kNotSaved;
    MessageBox(owner != nullptr ? owner->m_hWnd : kNoWindow, text.c_str(), CMainFrame::kLimitCaption, MB_OK | MB_ICONWARNING);
}

int CMainFrame::SaveAll() {
    BMDI& mdi = CZemInfo::b_mdi;
    const HWND liveBefore = mdi.wnd[0].window;
    CChildFrame* frameBefore = FrameOfDrawingWindow(CZemInfo::_tbl->head.drawing.window);
    std::vector<HWND> windows;
    for (int r = 1; r <= mdi.count && r < kWindowRecordCount; ++r) {
        const HWND window = mdi.wnd[r].window;
        windows.push_back(window);
    }
    auto pathOf = [&mdi](HWND window) {
        const int record = WindowRecordOf(window);
        return record != 0 ? std::string(mdi.wnd[record].path) : std::string();
    };
    // Which are named is settled first: a drawing named by its save as
    // below is written then, not a second time.
    std::vector<HWND> named, unnamed;
    for (const HWND window : windows) (IsSavePath(pathOf(window).c_str()) == 1 ? named : unnamed).push_back(window);
    bool all = true;
    // The unnamed ones first, each shown and named by the user in turn.
    for (const HWND window : unnamed) {
        const std::string path = pathOf(window);
        if (WindowRecordOf(window) == 0) continue;
        CChildFrame* frame = FrameOfDrawingWindow(window);
        if (frame == nullptr) continue;
        if (CMDIFrameWnd* main = frame->GetMDIFrame()) main->MDIActivate(frame);
        if (mdi.wnd[0].window != window && CChildFrame::SwapInDrawing(&frame->DrawWindow()) != 1) {
            ReportNotSaved(path);
            all = false;
            continue;
        }
        CChildFrame::swap_pending = 0;
        if (SaveDrawingAs(FileNameOf(path).c_str()) != 1) all = false;
    }
    // The named ones, each made live in turn and written in place.
    for (const HWND window : named) {
        const std::string path = pathOf(window);
        if (WindowRecordOf(window) == 0) continue;
        if (!MakeLive(window)) {
            ReportNotSaved(path);
            all = false;
            continue;
        }
        if (WriteLiveInPlace(path) != 1) all = false;
    }
    // The drawing that was live and shown before is again.
    if (frameBefore != nullptr && WindowRecordOf(frameBefore->DrawWindow().m_hWnd) != 0) {
        const HWND shown = frameBefore->DrawWindow().m_hWnd;
        if (CMDIFrameWnd* main = frameBefore->GetMDIFrame()) main->MDIActivate(frameBefore);
        if (mdi.wnd[0].window != shown) CChildFrame::SwapInDrawing(&frameBefore->DrawWindow());
        CChildFrame::swap_pending = 0;
    } else if (WindowRecordOf(liveBefore) != 0) {
        MakeLive(liveBefore);
    }
    return all ? 1 : 0;
}
