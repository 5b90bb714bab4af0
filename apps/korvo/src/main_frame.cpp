#include "main_frame.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "early_open.h"
#include "PeerLink/PeerLink.h"
#include "PeerLink/dde_records.h"
#include "geomkit/texts.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/menu.h"
#include "platform/resource.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "snap_mode_file.h"
#include "zeminfo/zeminfo.h"

// ---------------------------------------------------------------------------
// CMainFrame

namespace {

// The window messages between the programs.
constexpr UINT kDdeInitiate = 992;
constexpr UINT kDdeAck = 996;
constexpr UINT kDdePoke = 999;
constexpr UINT kDdeExecute = 1000;
constexpr UINT kDdeData = 997;
// The parts-library manager's task.
constexpr int kLibraryTask = 700;
// Records read from the frame's message queue before a peer's record.
constexpr int kPokePumpCount = 10;
// Instance numbers tried past the first before the stores are given up.
constexpr int kInstanceTries = 64;

constexpr const char* kInitParamFile = "DATA\\init_param.dat";
constexpr const char* kSnapModeFile = "DATA\\snap_mode.dat";
constexpr const char* kLayerPageFile = "TEMP\\LAY_PAGE.DAT";
constexpr const char* kFirstDrawingName = "新規 1";
constexpr const char* kNewLayerPage = "新規レイア";

// The work files the TEMP clean-up removes, in its order.
constexpr const char* kTempPatterns[] = {"*.zem",   "*.dat",   "*.txt",   "*.bmp",   "*.*ptdt", "*.*line",
                                         "*.*cirl", "*.*daen", "*.*spln", "*.*word", "*.swpdt", "*.cmppt",
                                         "*.cmpln", "*.cmpcl", "*.cmpdn", "*.cmpsl", "*.cmpwd", "*.UnRedo"};

// The ids the frame's own table carries out (beside 1-10).
constexpr int kFrameIds[] = {50,  51,  343, 344, 350, 351, 352, 353, 355, 356, 357,  358,  359,  360,  361,  365,
                             366, 367, 368, 369, 370, 372, 373, 374, 375, 383, 384,  385,  386,  387,  388,  760,
                             761, 763, 765, 766, 767, 1005, 1023, 1024, 1044};
// Commands that show a file dialog: auto save waits while they run.
bool ShowsFileDialog(int id) { return id == 350 || id == 351 || (id >= 365 && id <= 375); }
// Commands a companion's record may run.
constexpr int kPeerIds[] = {350, 351, 353, 355, 356, 357, 358, 359, 360, 361, 365,  366,  367,
                            368, 369, 370, 372, 373, 374, 375, 383, 1005, 1023, 1024, 1044};

template <size_t N>
bool Holds(const int (&ids)[N], int id) {
    for (int held : ids) {
        if (held == id) return true;
    }
    return false;
}

// The six section names of the instance.
char section_names[300];
const char* SectionName(int index) { return section_names + 50 * index; }
// The frame's stores as this process made them (a frame made again after
// the first keeps them).
bool stores_held = false;
bool task_table_held = false;

std::string HomeFile(const char* name) {
    std::string path;
    return HomePath(name, &path) ? path : std::string();
}

// Reads `bytes` into `into`; false when the file ends first.
bool ReadPart(CFile& file, void* into, size_t bytes) {
    return file.Read(into, static_cast<UINT>(bytes)) == bytes;
}

// The table's parts in their order in DATA\init_param.dat.
struct TablePart {
    void* data;
    size_t bytes;
};
std::vector<TablePart> TableParts() {
    _TABLE& t = *CZemInfo::_tbl;
    return {{t.group, sizeof(GROUP_REC) * static_cast<size_t>(std::max<int16_t>(t.head.groups, 0))},
            {t.layer, sizeof(LAYER_REC) * static_cast<size_t>(std::max<int16_t>(t.head.layers, 0))},
            {t.lkind, kLineKindAreaBytes},
            {t.line_width, kLineWidthBytes},
            {t.font, sizeof(FONT_REC) * static_cast<size_t>(std::max<int16_t>(t.head.fonts, 0))},
            {t.pen, sizeof(SXFPEN_REC) * static_cast<size_t>(std::max<int16_t>(t.head.pens, 0))},
            {&CZemInfo::b_mode, sizeof(B_MODE)},
            {&CZemInfo::b_lpath, sizeof(LPATH)}};
}

// Reads DATA\init_param.dat into the drawing table, and with `modes` the
// mode settings and library folders behind it. The file is untrusted:
// counts the tables cannot take, or a file that ends early, leave the
// table as it was (false).
bool ReadInitParam(const std::string& path, bool modes = true) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    _TABLE& table = *CZemInfo::_tbl;
    const TABLE_HEAD kept = table.head;
    TABLE_HEAD head{};
    if (!ReadPart(file, &head, sizeof(head)) || head.groups < 0 || head.layers < 0 || head.fonts < 0 ||
        head.pens < 0) {
        return false;
    }
    // Staged first: the live table changes only when the whole file reads.
    const size_t lengths[] = {sizeof(GROUP_REC) * static_cast<size_t>(head.groups),
                              sizeof(LAYER_REC) * static_cast<size_t>(head.layers),
                              kLineKindAreaBytes,
                              kLineWidthBytes,
                              sizeof(FONT_REC) * static_cast<size_t>(head.fonts),
                              sizeof(SXFPEN_REC) * static_cast<size_t>(head.pens),
                              sizeof(B_MODE),
                              sizeof(LPATH)};
    std::vector<std::vector<uint8_t>> staged;
    for (size_t length : lengths) {
        staged.emplace_back(length);
        if (!ReadPart(file, staged.back().data(), length)) return false;
    }
    table.head = head;
    table.head.drawing.window = kept.drawing.window;
    CZemInfo info;
    if (!info.AllocLocalMemory1() || !info.AllocLocalMemory2() || !info.AllocLocalMemory3() ||
        !info.AllocLocalMemory4()) {
        table.head = kept;
        return false;
    }
    const std::vector<TablePart> parts = TableParts();
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool mode = parts[i].data == &CZemInfo::b_mode || parts[i].data == &CZemInfo::b_lpath;
        if (!staged[i].empty() && (modes || !mode)) std::memcpy(parts[i].data, staged[i].data(), staged[i].size());
    }
    return true;
}

// True when the file at `path` holds exactly `bytes`.
bool FileHolds(const std::string& path, const std::vector<uint8_t>& bytes) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    try {
        if (file.GetLength() != bytes.size()) return false;
        std::vector<uint8_t> held(bytes.size() + 1);
        return file.Read(held.data(), static_cast<UINT>(held.size())) == bytes.size() &&
               std::memcmp(held.data(), bytes.data(), bytes.size()) == 0;
    } catch (const CFileException&) {
        return false;
    }
}

// Saves the drawing table as DATA\init_param.dat. A start mostly finds the
// file as it would write it, and then leaves it alone rather than wait for
// the disk to take the same bytes again.
void WriteInitParam(const std::string& path) {
    if (path.empty()) return;
    TABLE_HEAD head = CZemInfo::_tbl->head;
    head.drawing.window = 0;
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&head),
                               reinterpret_cast<const uint8_t*>(&head) + sizeof(head));
    for (const TablePart& part : TableParts()) {
        const auto* data = static_cast<const uint8_t*>(part.data);
        if (part.bytes > 0) bytes.insert(bytes.end(), data, data + part.bytes);
    }
    if (FileHolds(path, bytes)) return;
    CAtomicFile save;
    if (!save.Open(path.c_str())) return;
    try {
        save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
        save.Commit();
    } catch (const CFileException&) {
        save.Discard();
    }
}

// The font count up to the last record with a name: an empty record in the
// middle keeps its place, so later fonts keep their numbers.
int16_t FontsInUse(const _TABLE& table) {
    int16_t count = 0;
    for (int16_t i = 0; i < table.head.fonts; ++i) {
        if (table.font[i].name[0] != '\0') count = static_cast<int16_t>(i + 1);
    }
    return count;
}

// A missing or damaged file leaves the switches as they were (all off at start).
void ReadSnapModes(const std::string& path) {
    B_SNAP snap = CZemInfo::b_snap;
    if (snap_mode::Read(path, &snap) == SnapFileRead::kRead) CZemInfo::b_snap = snap;
}

}  // namespace

int CMainFrame::frame_moved = 0;
int CMainFrame::auto_saving = 0;
int CMainFrame::last_record_total = 0;
int CMainFrame::previous_command = 0;
int CMainFrame::skip_exit_prompt = 0;
int CMainFrame::current_background = 0;

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_MESSAGE(kDdeAck, OnDdeAck)
    ON_MESSAGE(kDdeInitiate, OnDdeInitiate)
    ON_MESSAGE(kDdePoke, OnDdePoke)
    ON_MESSAGE(kDdeExecute, OnDdeExecute)
    ON_WM_DROPFILES()
    ON_COMMAND_RANGE(1, 4, OnFrameCommand)
    ON_COMMAND_RANGE(351, 351, OnFrameCommand)
    ON_COMMAND_RANGE(355, 355, OnFrameCommand)
    ON_COMMAND_RANGE(360, 360, OnFrameCommand)
    ON_COMMAND_RANGE(365, 365, OnFrameCommand)
    ON_COMMAND_RANGE(367, 368, OnFrameCommand)
    ON_COMMAND_RANGE(370, 370, OnFrameCommand)
    ON_COMMAND_RANGE(372, 372, OnFrameCommand)
    ON_COMMAND_RANGE(374, 374, OnFrameCommand)
    ON_COMMAND_RANGE(383, 383, OnFrameCommand)
    ON_COMMAND_RANGE(385, 385, OnFrameCommand)
    ON_COMMAND_RANGE(388, 388, OnFrameCommand)
    ON_COMMAND_RANGE(765, 765, OnFrameCommand)
    ON_CONTROL_RANGE(1, CPenSpec::kPenList, CPenSpec::kColorList, OnPenBarSelect)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

CMainFrame::CommandHooks& CMainFrame::Hooks() {
    static CommandHooks hooks;
    return hooks;
}

void CMainFrame::ResetHooks() { Hooks() = CommandHooks(); }

BOOL CMainFrame::CreateMainWindow() {
    CBrush white(RGB(255, 255, 255));
    const char* cls = AfxRegisterWndClass(CS_BYTEALIGNWINDOW | CS_DBLCLKS, IDC_ARROW, &white, kResourceId);
    // Loaded before the window is made, the table's keys are in the menu
    // bar as it is first built.
    LoadAccelTable(kResourceId);
    return Create(cls, "KORVO professional 5.0", WS_OVERLAPPEDWINDOW | WS_MAXIMIZE, rectDefault, nullptr,
                  kResourceId);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs) {
    // The settings, the stores and the pen bar come first, the menu bar and
    // the drawing area (the base's part, a good share of the frame's making)
    // after them: the command line's drawing is read from the pen bar on,
    // while the rest of the frame is made and shown. None of these needs
    // the menu or the drawing area, and the bars take their places at the
    // frame's layout as before.
    CPeerLink::Pwnd = this;
    CPeerLink::Fwnd = this;
    LoadSettings();
    InitFirstDrawing();
    AttachStores();
    // Until a drawing window exists, drawing output goes to the main window.
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = m_hWnd;
    for (const char* folder : {"CHGFILE", "TEMP", "BACKUP"}) CreateDirectories((HomeDir() + folder).c_str());

    // The status bar: two plain panes, the guide and the pointer's place.
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!statusBar_.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusBar_.SetIndicators(indicators, 2)) {
        return -1;
    }
    statusBar_.SetPaneText(0, message_);

    // The pen bar with its six lists, made once its choices are what the
    // start shows: made first, it would fill every list for the choices
    // before and again for these (each item a change of its Qt widget).
    data_.SetVariableColor();
    data_.RenewInfo();
    data_.CreateInfoBar(this);
    // The command line's drawing is read while the menu, the drawing area
    // and the toolbars are made and the frame shows; nothing below touches
    // the stores or the drawing table.
    early_open::Begin();
    if (CMDIFrameWnd::OnCreate(cs) == -1) return -1;

    // The toolbars: 1 and 2 at the top, 3 at the bottom; 1 shows the
    // status prompts.
    for (int i = 0; i < 3; ++i) {
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC |
                            (i == 2 ? CBRS_BOTTOM : CBRS_TOP) | (i == 0 ? CBRS_FLYBY : 0);
        if (!toolBars_[i].CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !toolBars_[i].LoadToolBar(kToolbarResources[i])) {
            return -1;
        }
        toolBars_[i].EnableDocking(CBRS_ALIGN_ANY);
    }
    EnableDocking(CBRS_ALIGN_ANY);
    for (int i = 0; i < 3; ++i) DockControlBar(&toolBars_[i]);
    // Where the user left the bars last time.
    LoadBarState(kBarProfile);
    DragAcceptFiles();
    return 0;
}

void CMainFrame::OnDestroy() {
    early_open::End();
    if (CZemInfo::id_timer != 0) KillTimer(0);
    CZemInfo::id_timer = 0;
    if (task_table_held) CPeerLink().FreeMemory();
    task_table_held = false;
    if (stores_held) {
        data_.CWorkList::FreeMemory();
        data_.CDisplayList::FreeMemory();
        data_.CSingleList::FreeMemory();
    }
    stores_held = false;
    if (CZemInfo::_tbl != nullptr && CZemInfo::_tbl->head.drawing.window == m_hWnd) {
        CZemInfo::_tbl->head.drawing.window = 0;
    }
    if (CPeerLink::Pwnd == this) CPeerLink::Pwnd = nullptr;
    if (CPeerLink::Fwnd == this) CPeerLink::Fwnd = nullptr;
    Default();
}

// ---------------------------------------------------------------------------
// Settings

int CMainFrame::CleanTempFolder() {
    const std::string temp = HomeFile("TEMP\\");
    if (!temp.empty() && chdir(OsPath(temp).c_str()) == 0) {
        for (const char* pattern : kTempPatterns) {
            std::vector<DirectoryEntry> entries;
            if (!ListDirectory(temp.c_str(), pattern, &entries)) continue;
            for (const DirectoryEntry& entry : entries) {
                if (!entry.isDirectory) DeleteFile((temp + entry.name).c_str());
            }
        }
    }
    // Without the home folder the start goes on where it is; the
    // installation check then ends it.
    if (chdir(OsPath(HomeDir()).c_str()) != 0) return 1;
    return 1;
}

int CMainFrame::ResetLayerPages() {
    _TABLE* table = CZemInfo::_tbl;
    if (table != nullptr) {
        for (int i = 0; i < table->head.groups; ++i) table->group[i].flags = 1;
        for (int i = 0; i < table->head.layers; ++i) table->layer[i].state = 1;
    }
#pragma pack(push, 1)
    struct LayerPages {
        int32_t count;
        char current[100];
        char name[100];
        uint8_t shown[1024];
    };
#pragma pack(pop)
    static_assert(sizeof(LayerPages) == 1228, "one layer page");
    LayerPages pages{};
    pages.count = 1;
    CopyTextField(pages.current, sizeof(pages.current), kNewLayerPage);
    CopyTextField(pages.name, sizeof(pages.name), kNewLayerPage);
    std::memset(pages.shown, 1, sizeof(pages.shown));
    CFile file;
    const std::string path = HomeFile(kLayerPageFile);
    if (path.empty() || !file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    try {
        file.Write(&pages, sizeof(pages));
        file.Close();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

int CMainFrame::LoadSettings() {
    CleanTempFolder();
    CPeerLink::TaskNo = static_cast<int>(GetTickCount() / 1000);
    GetListName(CPeerLink::TaskNo, section_names);
    std::memset(message_, 0, sizeof(message_));
    CopyTextField(message_, sizeof(message_), kIdleGuide);

    CZemInfo info;
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return 1;
    const std::string initParam = HomeFile(kInitParamFile);
    ReadInitParam(initParam);
    ResetLayerPages();
    NameGroups();
    table->head.fonts = FontsInUse(*table);
    WriteInitParam(initParam);
    ReadSnapModes(HomeFile(kSnapModeFile));
    data_.SetVariableColor();
    CDisplayList::R_CROSS = CZemInfo::b_mode.search_radius < 1 ? 5 : CZemInfo::b_mode.search_radius;
    if (table->head.drawing.grid_shown == 0) {
        table->head.drawing.grid_x = 0;
        table->head.drawing.grid_y = 0;
    } else if (table->head.drawing.grid_shown == 1) {
        table->head.drawing.grid_x = 1000;
        table->head.drawing.grid_y = 1000;
    }
    return 1;
}

void CMainFrame::NameGroups() {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return;
    for (int i = 0; i < table->head.groups; ++i) {
        char name[64];
        std::snprintf(name, sizeof(name), "ｸﾞﾙｰﾌﾟ_%d", i);
        CopyTextField(table->group[i].name, sizeof(table->group[i].name), name);
    }
}

int CMainFrame::ReadStartTable() {
    if (CZemInfo::_tbl == nullptr) return 0;
    return ReadInitParam(HomeFile(kInitParamFile), false) ? 1 : 0;
}

int CMainFrame::InitFirstDrawing() {
    CopyTextField(CZemInfo::b_mdi.wnd[0].path, sizeof(CZemInfo::b_mdi.wnd[0].path),
                  (HomeDir() + kFirstDrawingName).c_str());
    CZemInfo::id_timer = 0;
    if (CZemInfo::b_mode.auto_save == 1 && m_hWnd != 0) {
        CZemInfo::id_timer = SetTimer(0, static_cast<UINT>(std::max<int16_t>(CZemInfo::b_mode.auto_save_interval, 1)) * 1000);
    }
    const int groups = CZemInfo::_tbl != nullptr ? std::min(CZemInfo::_tbl->head.groups + 0, CZemInfo::GroupCapacity()) : 0;
    for (int i = 0; i < groups; ++i) {
        CZemInfo::xRate[i] = 1.0;
        CZemInfo::yRate[i] = 1.0;
    }
    return 1;
}

int CMainFrame::AttachStores() {
    if (stores_held) return 1;
    // The sections are made afresh only: a name in use (another instance,
    // or what a crashed run left) is passed over for the next number.
    const int first = CPeerLink::TaskNo;
    for (int n = first; n <= first + kInstanceTries; ++n) {
        CPeerLink::TaskNo = n;
        GetListName(n, section_names);
        if (data_.CSingleList::AllocateMemory(SectionName(0)) != 1) continue;
        if (data_.CDisplayList::AllocateMemory(SectionName(1)) != 1) {
            data_.CSingleList::FreeMemory();
            continue;
        }
        if (data_.CWorkList::AllocateMemory(SectionName(2)) != 1) {
            data_.CDisplayList::FreeMemory();
            data_.CSingleList::FreeMemory();
            continue;
        }
        CPeerLink link;
        if (link.AllocateMemory(SectionName(5)) != 1) {
            data_.CWorkList::FreeMemory();
            data_.CDisplayList::FreeMemory();
            data_.CSingleList::FreeMemory();
            continue;
        }
        stores_held = true;
        task_table_held = true;
        CPeerLink::task[kSlotKorvo] = m_hWnd;
        link.SetTaskList();
        return 1;
    }
    CPeerLink::TaskNo = first;
    GetListName(first, section_names);
    return 0;
}

// ---------------------------------------------------------------------------
// Commands

int CMainFrame::CommandEnabled(int id) {
    // A settings command is greyed while no dialog is installed behind it.
    if (IsToolCommand(id)) return ToolCommandEnabled(id);
    if ((id >= 1 && id <= 10) || Holds(kFrameIds, id)) return 1;
    return CModeDispatcher::CommandEnabled(id);
}

BOOL CMainFrame::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
    // A command waits for the read beside the start; the greying of the
    // bars and the question whether a command has a handler run none.
    if (code != CN_UPDATE_COMMAND_UI && handlerInfo == nullptr) early_open::Settle();
    // Commands whose converter or dialog is missing stay greyed wherever
    // they are on the route; the others as the route decides.
    if (code == CN_UPDATE_COMMAND_UI && handlerInfo == nullptr && extra != nullptr &&
        UpdateHelpEntry(static_cast<int>(id), static_cast<CCmdUI*>(extra))) {
        return TRUE;
    }
    if (code == CN_UPDATE_COMMAND_UI && handlerInfo == nullptr && extra != nullptr && id <= 0xFFFF &&
        CommandEnabled(static_cast<int>(id)) == 0) {
        static_cast<CCmdUI*>(extra)->Enable(FALSE);
        return TRUE;
    }
    return CMDIFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CMainFrame::OnFrameCommand(UINT id) { RouteCommand(static_cast<int>(id)); }

int CMainFrame::RouteCommand(int id) {
    if (id >= 1 && id <= 10) {
        // The recent files open with the file commands.
        if (Hooks().command) {
            Hooks().command(id, 0);
        } else {
            MessageBeep(0xFFFFFFFF);
        }
        return 1;
    }
    OnMenuCommand(id);
    return 1;
}

int CMainFrame::CarryOut(int id, int code) {
    if (IsToolCommand(id)) {
        ToolCommand(id);
        return 1;
    }
    if (id == 370) return 1;
    if (id == 357 || id == 358 || id == 359) {
        CWnd* main = CPeerLink::Pwnd;
        if (main == nullptr) return 1;
        if (id == 357) main->SendMessage(WM_MDICASCADE);
        if (id == 358) main->SendMessage(WM_MDITILE, MDITILE_SKIPDISABLED);
        if (id == 359) main->SendMessage(WM_MDIICONARRANGE);
        if (id != 359) RecentreDrawings();
        return 1;
    }
    // The file, print, mail, close and tool commands come with their parts.
    const bool fileDialog = ShowsFileDialog(id);
    const int16_t autoSave = CZemInfo::b_mode.auto_save;
    if (fileDialog) CZemInfo::b_mode.auto_save = 0;
    if (id != 355 && id != 353) CModeDispatcher().HideAllDialogs();
    if (Hooks().command) {
        Hooks().command(id, code);
    } else {
        MessageBeep(0xFFFFFFFF);
    }
    if (fileDialog) CZemInfo::b_mode.auto_save = autoSave;
    return 1;
}

int CMainFrame::OnMenuCommand(int id) {
    if (id == 943) id = previous_command;
    if (Holds(kFrameIds, id) || IsToolCommand(id)) return CarryOut(id, 0);
    ReportFrameRect();
    const int kept = static_cast<uint16_t>(CWorkList::data.mode);
    dispatcher_.mode = dispatcher_.command = kept;
    dispatcher_.StartCommand(id);
    if (static_cast<uint16_t>(CWorkList::data.mode) != kept) previous_command = kept;
    return 0;
}

void CMainFrame::RecentreDrawings() {
    const int count = std::clamp(CZemInfo::b_mdi.count, 0, kWindowRecordCount - 1);
    for (int i = 1; i <= count; ++i) {
        BMDI_WND& entry = CZemInfo::b_mdi.wnd[i];
        CWnd* window = CWnd::FromHandle(entry.window);
        if (entry.window == 0 || window == nullptr) continue;
        RECT client{};
        window->GetClientRect(&client);
        entry.f_dsp.x = (client.right - client.left) / 2.0 - entry.paper_width / 2.0;
        entry.f_dsp.y = (client.bottom - client.top) / 2.0 - entry.paper_height / 2.0;
    }
}

// ---------------------------------------------------------------------------
// The companions

LRESULT CMainFrame::OnDdeAck(WPARAM sender, LPARAM lparam) {
    dispatcher_.OnPeerMessage(kDdeAck, static_cast<HWND>(sender), static_cast<long>(lparam), nullptr);
    return 1;
}

LRESULT CMainFrame::OnDdeInitiate(WPARAM sender, LPARAM lparam) {
    dispatcher_.OnPeerMessage(kDdeInitiate, static_cast<HWND>(sender), static_cast<long>(lparam), nullptr);
    frame_moved = 1;
    ReportFrameRect();
    const int mode = static_cast<uint16_t>(CWorkList::data.mode);
    HWND serving = 0;
    CPeerLink link;
    if (link.GetTaskHwnd(&serving, mode) == 1 && serving == static_cast<HWND>(sender)) {
        const DDE_BUF request = DdeRecord(mode, 0, kDdeKindRequest);
        link.SendText(kDdeData, serving, m_hWnd, &request);
    }
    return 1;
}

LRESULT CMainFrame::OnDdePoke(WPARAM sender, LPARAM lparam) {
    CPeerLink link;
    link.GetTaskList();
    bool registered = false;
    for (HWND window : CPeerLink::task) registered = registered || (window != 0 && window == static_cast<HWND>(sender));
    DDE_BUF record{};
    if (!registered) {
        // The record is taken off the link's queue and dropped.
        link.ReceiveText(kDdePoke, lparam, &record);
        return 1;
    }
    for (int i = 0; i < kPokePumpCount; ++i) CheckMessage();
    dispatcher_.OnPeerMessage(kDdePoke, static_cast<HWND>(sender), static_cast<long>(lparam), &record);
    // A request that arrives while another drawing sits in the live store
    // waits until the live drawing is back.
    WhenLiveIsBack([command = record.command, code = record.code,
                    received = std::string(record.payload, strnlen(record.payload, sizeof record.payload))] {
        CMainFrame router;
        const int16_t autoSave = CZemInfo::b_mode.auto_save;
        CZemInfo::b_mode.auto_save = 0;
        if (Holds(kPeerIds, command)) {
            router.CarryOut(command, 0);
        } else if (command == 388) {
            // The mail program's received drawing.
            OpenReceivedFile(received.c_str());
        } else if (command == 352) {
            // The print request with its code.
            router.CarryOut(command, code);
        }
        CZemInfo::b_mode.auto_save = autoSave;
    });
    return 1;
}

LRESULT CMainFrame::OnDdeExecute(WPARAM, LPARAM lparam) {
    DDE_BUF record{};
    CPeerLink().ReceiveText(kDdeExecute, lparam, &record);
    // A drawing handed over while another one sits in the live store opens
    // once the live drawing is back.
    WhenLiveIsBack([record] { RunShellCommand(record.payload, sizeof(record.payload)); });
    return 1;
}

int CMainFrame::ReportFrameRect() {
    if (frame_moved != 1) return 0;
    frame_moved = 0;
    CWnd* main = CPeerLink::Pwnd;
    CPeerLink link;
    HWND manager = 0;
    if (main == nullptr || link.GetTaskHwnd(&manager, kLibraryTask) != 1 || manager == 0) return 1;
    RECT client{};
    main->GetClientRect(&client);
    main->ClientToScreen(&client);
    const DDE_BUF notice = DdePositionNotice(client);
    link.SendText(kDdeData, manager, main->m_hWnd, &notice);
    return 1;
}

void CMainFrame::StartCompanionsAfterTheStart() {
    // The window layer's shortest wait, counted from the end of the start.
    SetTimer(kCompanionsTimer, 0);
}

void CMainFrame::UpdateToolBarsNow() {
    for (CToolBar& bar : toolBars_) {
        if (bar.m_hWnd != kNoWindow) ::SendMessage(bar.m_hWnd, WM_IDLEUPDATECMDUI, 0, 0);
    }
}

void CMainFrame::OnMove(int, int) {
    Default();
    frame_moved = 1;
}

void CMainFrame::OnSize(UINT type, int cx, int cy) {
    CMDIFrameWnd::OnSize(type, cx, cy);
    frame_moved = 1;
}

int CMainFrame::OpenCommandLineFile(const std::string& path) {
    if (path.empty()) return 1;
    if (Hooks().open) {
        Hooks().open(path.c_str());
    } else {
        MessageBeep(0xFFFFFFFF);
    }
    return 1;
}

CMainFrame* StartMainWindow(CWinApp* app, int showCommand) {
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->CreateMainWindow()) return nullptr;
    CMainFrame* main = frame.release();
    main->autoDelete_ = true;
    main->ShowWindow(showCommand);
    main->UpdateWindow();
    if (app != nullptr) app->m_pMainWnd = main;

    auto child = std::make_unique<CChildFrame>();
    if (child->CreateDrawingFrame("新規 1", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, main)) {
        child.release()->autoDelete_ = true;
    }
    return main;
}
