// The main frame's saves of the live drawing: the overwrite save (356),
// save as (350) in the four file versions, and the rule of which paths may
// be written in place.
#include <strings.h>

#include <cstring>
#include <string>

#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "main_frame.h"
#include "open_file_dlg.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kFolderFile = "DATA\\FUSED.DAT";
constexpr const char* kUnnamedPrefix = "新規";

// The folder and file name the file dialogs last used.
struct FolderUsed {
    char folder[100];
    char name[260];
};
static_assert(sizeof(FolderUsed) == 360, "DATA\\FUSED.DAT is 360 bytes");

// The save dialog's types, in the order of its list: the first renames the
// window, the older versions are written as copies, so that an overwrite
// save never writes a lossy version over the user's file.
constexpr const char* kSaveTypes =
    "ZEMﾌｧｲﾙ Ver5.0(*.zem)|*.zem|ZEMﾌｧｲﾙ Ver4.0(*.zem)|*.zem|"
    "ZEMﾌｧｲﾙ Ver3.56(*.zem)|*.zem|ZEMﾌｧｲﾙ Ver2.0(*.zem)|*.zem||";
constexpr const char* kTypeTags[] = {"Korvo-3D-Vr5.0", "Korvo-2D-Vr4.0", "Korvo-2D-Vr3.56", "Korvo-2D-Vr2.0"};

// The remembered folder, or empty when the file is missing, short, or holds
// a folder without its terminating zero.
std::string RememberedFolder() {
    std::string path;
    FolderUsed used{};
    if (!HomePath(kFolderFile, &path)) return {};
    CFile in;
    if (!in.Open(path.c_str(), CFile::modeRead)) return {};
    if (in.Read(&used, sizeof used) != sizeof used) return {};
    if (std::memchr(used.folder, 0, sizeof used.folder) == nullptr) return {};
    return used.folder;
}

// Remembers `folder` (with its trailing separator) and `name`; a folder or
// name too long for its field leaves the file as it was rather than
// remember a cut path.
void RememberFolder(const std::string& folder, const std::string& name) {
    FolderUsed used{};
    if (!CopyTextField(used.folder, sizeof used.folder, folder.c_str()) ||
        !CopyTextField(used.name, sizeof used.name, name.c_str())) {
        return;
    }
    std::string path;
    if (!HomePath(kFolderFile, &path)) return;
    CFile out;
    if (!out.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return;
    out.Write(&used, sizeof used);
    out.Close();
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

int CMainFrame::SaveDrawing() {
    const std::string path = CZemInfo::b_mdi.wnd[0].path;
    if (IsSavePath(path.c_str()) != 1) return SaveAs();
    if (CZemFile().WriteFile((path + ".zem").c_str(), kTypeTags[0], CZemInfo::_tbl) != 1) return 0;
    NoteLiveTotal();
    return 1;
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
    }
    return written == 1 ? 1 : 0;
}
