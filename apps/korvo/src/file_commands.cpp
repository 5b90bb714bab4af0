// The main frame's drawing file commands: the new drawing, the open of
// drawings (by path, through the open dialog, the recent-file items, the
// drawing search and the mail program), and the start of the drawing
// windows (their host on the dispatcher and the command hook).
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "early_open.h"
#include "drawing_guards.h"
#include "PeerLink/PeerLink.h"
#include "ZemFile/ZemFile.h"
#include "compactset/compactlist.h"
#include "dialogs/drawing_search_dlg.h"
#include "file_history.h"
#include "import_export.h"
#include "open_file_dlg.h"
#include "main_frame.h"
#include "platform/commdlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "live_pen.h"
#include "saved_drawings.h"
#include "viewset/viewset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr const char* kUnnamedDrawing = "新規 ";
constexpr const char* kPathTooLong = "指定したパス名は無効です。再度入力してください";
constexpr const char* kNotADrawing =
    "ファイルを開けません。図面ファイル (.zem) でも、読み込める形式 (.dxf, .jwc, .p21, .sfc) でもありません。";

// Whether two drawing paths (without ".zem") name one drawing: by their
// letters, or by the file both lead to ("./", "..", a link, another
// spelling of the folder).
bool SameDrawing(const char* open, const std::string& path) {
    if (strcasecmp(open, path.c_str()) == 0) return true;
    struct stat a {}, b {};
    return stat(OsPath(std::string(open) + ".zem").c_str(), &a) == 0 && stat(OsPath(path + ".zem").c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool PathInUse(const std::string& path) {
    const BMDI& mdi = CZemInfo::b_mdi;
    for (int r = 1; r <= mdi.count && r < kWindowRecordCount; ++r) {
        if (SameDrawing(mdi.wnd[r].path, path)) return true;
    }
    return false;
}

// The drawing's paper, group count and per-group view values into window
// record `record`, as far as its per-group arrays reach.
void FillRecord(BMDI_WND* record, const std::string& path) {
    const _TABLE& table = *CZemInfo::_tbl;
    CopyTextField(record->path, sizeof(record->path), path.c_str());
    record->paper_width = table.head.drawing.paper_width;
    record->paper_height = table.head.drawing.paper_height;
    record->groups = table.head.groups;
    const int groups = std::min<int>(table.head.groups, CZemInfo::GroupCapacity());
    for (int g = 0; g < groups; ++g) {
        const GROUP_REC& group = table.group[g];
        if (record->group_flags != nullptr) record->group_flags[g] = group.flags;
        if (record->origin != nullptr) record->origin[g] = DPT{group.origin_x, group.origin_y};
        if (record->angle != nullptr) record->angle[g] = group.angle;
        if (record->x_rate != nullptr) record->x_rate[g] = CZemInfo::xRate[g];
        if (record->y_rate != nullptr) record->y_rate[g] = CZemInfo::yRate[g];
        if (record->scale_x != nullptr) record->scale_x[g] = group.scale_x;
        if (record->scale_y != nullptr) record->scale_y[g] = group.scale_y;
    }
}

// The reader's reason for a drawing it could not read, as the user sees it.
const char* ReadFailure(CZemFile::FileError error) {
    switch (error) {
    case CZemFile::kFileCannotOpen:
        return "ファイルを開けません。";
    case CZemFile::kFileUnknownVersion:
        return CZemFile::kVersionMessage;
    case CZemFile::kFileIo:
        return "ファイルを読み込めませんでした。";
    default:
        return "ファイルが壊れているため読み込めません。";
    }
}

// The files whose read was refused while the program runs.
std::vector<std::string>& RefusedFiles() {
    static std::vector<std::string> refused;
    return refused;
}

// The file as a refused read's message names it: its name, or its whole
// path when another file of that name was refused before, waits to be
// handed over or is open in a window.
std::string NamedInMessage(const std::string& file) {
    const std::string name = PathFileName(file);
    std::vector<std::string> others = RefusedFiles();
    for (const std::string& waiting : HandOversWaiting()) others.push_back(waiting);
    for (int r = 1; r <= CZemInfo::b_mdi.count && r < kWindowRecordCount; ++r) {
        others.push_back(std::string(CZemInfo::b_mdi.wnd[r].path) + ".zem");
    }
    const bool shared = std::any_of(others.begin(), others.end(), [&](const std::string& other) {
        return strcasecmp(other.c_str(), file.c_str()) != 0 && strcasecmp(PathFileName(other).c_str(), name.c_str()) == 0;
    });
    return shared ? file : name;
}

// Why `file` could not be opened, where the system says: a missing file is
// told as missing, one that may not be read with its cause.
std::string CannotOpen(const std::string& file) {
    CFile in;
    CFileException error;
    if (in.Open(file.c_str(), CFile::modeRead | CFile::shareDenyNone, &error) || error.m_lOsError == 0) {
        return ReadFailure(CZemFile::kFileCannotOpen);
    }
    const int cause = static_cast<int>(error.m_lOsError);
    if (cause == ENOENT || cause == ENOTDIR) return ReadErrorCause(cause);
    return std::string(ReadFailure(CZemFile::kFileCannotOpen)) + ReadErrorCause(cause);
}

// Tells the user why `file` was not opened, naming it.
void TellRefused(HWND main, const std::string& file, CZemFile::FileError error) {
    const std::string reason = error == CZemFile::kFileCannotOpen ? CannotOpen(file) : ReadFailure(error);
    const std::string text = reason + "\n" + NamedInMessage(file);
    std::vector<std::string>& refused = RefusedFiles();
    if (std::find(refused.begin(), refused.end(), file) == refused.end()) refused.push_back(file);
    MessageBox(main, text.c_str(), CMainFrame::kLimitCaption, MB_OK | MB_ICONINFORMATION);
}

// `header` with the drawing window `window`.
DRAW_HEADER HeaderWithWindow(const DRAW_HEADER& header, HWND window) {
    DRAW_HEADER with = header;
    with.window = window;
    return with;
}

// A drawing file's folder (with its "/") and its name without extension.
void SplitDrawingPath(const std::string& file, std::string* folder, std::string* name) {
    const size_t slash = file.rfind('/');
    *folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
    *name = file.substr(folder->size());
    const size_t dot = name->rfind('.');
    if (dot != std::string::npos && dot > 0) name->resize(dot);
}

}  // namespace

std::string CMainFrame::UnusedDrawingPath() {
    const std::string home = HomeDir();
    for (int n = 1;; ++n) {
        const std::string path = home + kUnnamedDrawing + std::to_string(n);
        if (!PathInUse(path)) return path;
    }
}

// The live drawing goes out, and a new drawing window is made for `path`.
// The drawing of a window that cannot be made comes back. Null when
// refused: a live drawing that cannot be written out stays live (reported).
CChildFrame* CMainFrame::MakeDrawingWindow(CMDIFrameWnd* main, const std::string& path, LiveBefore* before) {
    before->window = CZemInfo::b_mdi.wnd[0].window;
    CCompactList store;
    if (CZemInfo::b_mdi.count > 0) GuardLiveDrawing();
    if (CZemInfo::b_mdi.count > 0 && store.SwapData() == CCompactList::kSwapFailed) {
        if (ChildServices().report) ChildServices().report(CChildFrame::kSwapOutFailed);
        return nullptr;
    }
    before->swappedOut = CZemInfo::b_mdi.count > 0 && CCompactList::LastSwapError() == CCompactList::kSwapOk;
    // With no window open, what the store still holds is the drawing last
    // closed: the new window must not take it for its own when it first
    // sizes itself (a drawing opened again would be painted twice).
    if (CZemInfo::b_mdi.count == 0) CZemInfo::b_mdi.wnd[0].path[0] = '\0';
    UINT style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    if (CZemInfo::_tbl->head.drawing.maximised == 1) style |= WS_MAXIMIZE;
    auto frame = std::make_unique<CChildFrame>();
    if (!frame->CreateDrawingFrame(path.c_str(), style, main)) {
        RestoreLive(main, *before);
        return nullptr;
    }
    CChildFrame* made = frame.release();
    made->autoDelete_ = true;
    return made;
}

void CMainFrame::RestoreLive(CMDIFrameWnd* main, const LiveBefore& before) {
    if (before.swappedOut && CCompactList().LoadSwappedData(before.window) == 1) {
        TakeLivePen();
        return;
    }
    // No drawing to go back to: nothing is live, output goes to the main window.
    CZemFile().EmptyDrawing();
    CZemInfo::b_mdi.wnd[0].window = main->m_hWnd;
    CZemInfo::_tbl->head.drawing.window = main->m_hWnd;
    CWorkList::data.wnd = main->m_hWnd;
}

// The window's records and view once its drawing is in place.
void CMainFrame::ShowDrawing(CChildFrame* frame, const std::string& path) {
    const int record = WindowRecordOf(frame->DrawWindow().m_hWnd);
    FillRecord(&CZemInfo::b_mdi.wnd[0], path);
    if (record != 0) FillRecord(&CZemInfo::b_mdi.wnd[record], path);
    // The paper fitted to the window as it was made. The window system
    // has given the new frame its size (a maximised one grows into the
    // area) but its bars are laid out only when that news comes round the
    // loop, and the window's resize would collect and paint the whole
    // drawing again: the frame is laid out now, then the figures collected
    // at the new rates and painted once, at the window's size. The paint
    // its creation left pending would only draw it all again.
    CDisplayList().ReMagnification(328, false);
    CChildFrame::settling_window = frame->DrawWindow().m_hWnd;
    frame->RecalcLayout();
    CChildFrame::settling_window = 0;
    // The display list still lists the figures of the drawing shown before
    // (gone out to its window's copy, or closed): they go, so that this
    // first paint is known for one. The paint of an empty list collects on
    // a thread of its own while it paints what is collected, so nothing is
    // gained by collecting ahead, and the list keeps no copy of the store or
    // of what it converts for a view change, whose fresh pages would cost
    // the open about as much as its rebuild.
    std::memset(&CDisplayList::data, 0, sizeof CDisplayList::data);
    CDisplayList().RenewList(0.0, 0.0);
    frame->SetLastSeenTotal(RecordTotal());
    NoteLiveSaved();
    frame->DrawWindow().ValidateRect(nullptr);
}

CMDIFrameWnd* CMainFrame::WindowForDrawing(const std::string& path) {
    CMDIFrameWnd* main = dynamic_cast<CMDIFrameWnd*>(CPeerLink::Pwnd);
    if (main == nullptr || CZemInfo::_tbl == nullptr) return nullptr;
    if (CZemInfo::b_mdi.count >= kMostWindows) {
        MessageBox(main->m_hWnd, kWindowLimit, kLimitCaption, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    if (path.size() >= sizeof(CZemInfo::b_mdi.wnd[0].path)) {
        MessageBox(main->m_hWnd, kPathTooLong, kLimitCaption, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    return main;
}

int CMainFrame::ResetDrawing() {
    CZemFile().EmptyDrawing();
    _TABLE& table = *CZemInfo::_tbl;
    const int groups = std::min<int>(table.head.groups, CZemInfo::GroupCapacity());
    for (int g = 0; g < groups; ++g) {
        table.group[g].flags = 1;
        table.group[g].origin_x = table.group[g].origin_y = 0.0;
        CZemInfo::xRate[g] = CZemInfo::yRate[g] = 1.0;
    }
    for (int l = 0; table.layer != nullptr && l < table.head.layers; ++l) table.layer[l].state = 1;
    NameGroups();
    CZemInfo::f_dsp.repainted = 1;
    CDisplayList::N_zoom = CZemInfo::b_mode.zoom_factor;
    CPeerLink::prt_pos = CZemInfo::b_mode.scale_decimals;
    CZemInfo::msr_pos = CZemInfo::b_mode.dim_decimals;
    BMDI_WND& live = CZemInfo::b_mdi.wnd[0];
    const std::string path = live.path;
    FillRecord(&live, path);
    if (const int record = WindowRecordOf(live.window)) FillRecord(&CZemInfo::b_mdi.wnd[record], path);
    MakePaperFrame();
    return 1;
}

int CMainFrame::NewDrawing() {
    ToolDialogHooks::NewDrawingChoice choice;
    std::function<int(ToolDialogHooks::NewDrawingChoice*)>& dialog = ToolDialogs().new_drawing;
    if (dialog) {
        // Asked before the live drawing goes out: a cancel leaves it live.
        if (dialog(&choice) != IDOK) return 0;
    } else {
        choice.path = UnusedDrawingPath();
    }
    const std::string path = choice.path;
    CMDIFrameWnd* main = WindowForDrawing(path);
    if (main == nullptr) return 0;
    LiveBefore before;
    CChildFrame* made = MakeDrawingWindow(main, path, &before);
    if (made == nullptr) return 0;
    ForgetSavedDrawing(made->DrawWindow().m_hWnd);
    ForgetLivePen(made->DrawWindow().m_hWnd);
    // The start table, now that the swap-out has written the live one.
    ReadStartTable();
    if (choice.apply) choice.apply();
    CopyTextField(CZemInfo::b_mdi.wnd[0].path, sizeof CZemInfo::b_mdi.wnd[0].path, path.c_str());
    ResetLayerPages();
    ResetDrawing();
    ShowDrawing(made, path);
    TakeLivePen();
    return 1;
}

int CMainFrame::OpenDrawing(const char* folder, const char* name) {
    // Drawings handed over while this one opens (its message lets the loop
    // run) wait until it is done.
    BeginOpeningDrawing();
    const int opened = [folder, name]() -> int {
        const std::string path = std::string(folder != nullptr ? folder : "") + (name != nullptr ? name : "");
        const std::string file = path + ".zem";
        // The start may have read this drawing already; a read of another
        // drawing is given up first, and one left untaken on a refusal below
        // empties the store again.
        early_open::Taken early = early_open::Take(file);
        CMDIFrameWnd* main = WindowForDrawing(path);
        if (main == nullptr) return 0;
        // A drawing is never open twice, also under another letter case or
        // another path to its file: its window comes to the top, before its
        // file is read.
        for (int r = 1; r <= CZemInfo::b_mdi.count && r < kWindowRecordCount; ++r) {
            if (!SameDrawing(CZemInfo::b_mdi.wnd[r].path, path)) continue;
            if (CWnd* window = CWnd::FromHandle(CZemInfo::b_mdi.wnd[r].window)) {
                if (auto* frame = dynamic_cast<CMDIChildWnd*>(window->GetParent())) main->MDIActivate(frame);
            }
            return 0;
        }
        // A file of a version the reader does not know is refused before the
        // live drawing goes out.
        CZemFile reader;
        if (!early.read() && reader.KnowsVersion(file.c_str()) != 1) {
            TellRefused(main->m_hWnd, file, CZemFile::LastFileError());
            return 0;
        }
        LiveBefore before;
        // The new window is made as the table's header was before the read
        // (the settings' maximised flag, scroll bars and background), as it
        // is when the file is read after the window is made; the header read
        // then takes its place, with the window the making set.
        DRAW_HEADER& header = CZemInfo::_tbl->head.drawing;
        const DRAW_HEADER readHeader = header;
        if (early.read()) header = HeaderWithWindow(early.header_before(), readHeader.window);
        CChildFrame* made = MakeDrawingWindow(main, path, &before);
        if (early.read()) header = HeaderWithWindow(readHeader, header.window);
        if (made == nullptr) return 0;
        ForgetLivePen(made->DrawWindow().m_hWnd);
        early.Use();
        const int read = early.read() ? early.result() : reader.ReadFile(file.c_str(), CZemInfo::_tbl);
        if (read != 1) {
            // The window must never stand for the file with another drawing or
            // a part of this one: a save would write it over the file.
            const CZemFile::FileError error = early.read() ? early.error() : CZemFile::LastFileError();
            // Pens the reader handed over belong to the drawing refused: the
            // next open must not take them for its own.
            std::string pens;
            if (HomePath(kPenFile, &pens)) DeleteFile(pens.c_str());
            made->Discard();
            RestoreLive(main, before);
            TellRefused(main->m_hWnd, file, error);
            return 0;
        }
        TakeReadState();
        ShowDrawing(made, path);
        NoteLiveDrawingSaved();
        TakeLivePen();
        return 1;
    }();
    EndOpeningDrawing();
    return opened;
}

int CMainFrame::OpenFile(const char* path) {
    const size_t length = path != nullptr ? std::strlen(path) : 0;
    if (length > 4 && strcasecmp(path + length - 4, ".zem") == 0) {
        return OpenDrawing(std::string(path, length - 4).c_str(), "");
    }
    MessageBeep(0xFFFFFFFF);
    return 0;
}

int CMainFrame::OpenDrawingDialog() {
    CModeDispatcher().HideAllDialogs();
    const std::string remembered = RememberedFolder();
    COpenFiledlg dialog(CPeerLink::Pwnd, remembered.c_str());
    if (dialog.DoModal() != IDOK) return 0;
    std::vector<std::string> chosen;
    for (POSITION p = dialog.GetStartPosition(); p != nullptr;) chosen.push_back(dialog.GetNextPathName(p));
    for (const std::string& file : chosen) {
        if (CZemInfo::b_mdi.count >= kMostWindows) {
            CWnd* main = CPeerLink::Pwnd;
            MessageBox(main != nullptr ? main->m_hWnd : kNoWindow, kWindowLimit, kLimitCaption,
                       MB_OK | MB_ICONINFORMATION);
            break;
        }
        if (!FileExists(file.c_str())) continue;
        // A file of another form is converted and opened as its import
        // does, under its own name; one that no reader takes is refused,
        // naming it: the drawing of the same name beside it is not the
        // user's choice.
        const std::string ending = PathFileExt(file);
        if (strcasecmp(ending.c_str(), "zem") != 0) {
            if (ConvertedByType(ending)) {
                OpenFileByType(file.c_str());
            } else {
                CWnd* main = CPeerLink::Pwnd;
                MessageBox(main != nullptr ? main->m_hWnd : kNoWindow, (std::string(kNotADrawing) + "\n" + file).c_str(),
                           kLimitCaption, MB_OK | MB_ICONINFORMATION);
            }
            continue;
        }
        std::string folder, name;
        SplitDrawingPath(file, &folder, &name);
        // Only a drawing that is open now joins the list and is remembered:
        // not one its reader refused.
        if (OpenDrawing(folder.c_str(), name.c_str()) != 1 && !PathInUse(folder + name)) continue;
        AddRecentFile(file.c_str());
        RememberFolder(folder, name);
    }
    return 1;
}

int CMainFrame::OpenChosenDrawings(const std::vector<std::string>& files) {
    const size_t count = std::min<size_t>(files.size(), kMostWindows);
    for (size_t i = 0; i < count; ++i) OpenReceivedFile(files[i].c_str());
    return 1;
}

int CMainFrame::SearchDrawings() {
    CDrawingSearchDlg dialog(CPeerLink::Pwnd);
    if (dialog.DoModal() != IDOK) return 0;
    return OpenChosenDrawings(dialog.Selected());
}

int CMainFrame::OpenReceivedFile(const char* path) {
    if (path == nullptr || *path == '\0') return 0;
    std::string folder, name;
    SplitDrawingPath(path, &folder, &name);
    OpenDrawing(folder.c_str(), name.c_str());
    return 1;
}

int CMainFrame::FileCommand(int id, int code) {
    (void)code;
    if (id >= 1 && id <= 10) return OpenRecentFile(id);
    if (id == 360) return NewDrawing();
    if (id == 351) return OpenDrawingDialog();
    if (id == 356) return SaveDrawing();
    if (id == 350) return SaveAs();
    if (id == 361) return SaveAll();
    if (id == 765) return ClearFileHistory();
    if (id == 383) return SearchDrawings();
    MessageBeep(0xFFFFFFFF);
    return 1;
}

void CMainFrame::InstallDrawingWindows() {
    static CDispatcherHost host;
    CDrawWnd::SetHost(&host);
    if (!Hooks().command) Hooks().command = FileCommand;
    if (!Hooks().open) Hooks().open = OpenFile;
    // The close prompt's Yes: the window closes only when the save wrote.
    if (!ChildServices().save_drawing) ChildServices().save_drawing = SaveDrawing;
}
