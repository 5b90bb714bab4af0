/*
 * Runs the manager's window and its talk with the main program. A record comes in through OnData,
 * is checked in TakeRecord and goes to LibraryRequest or SymbolRequest by its family, while a
 * chosen command goes through RelayCommand, which tries the library drawing before it hands the id
 * back with SendToMain. The library and object views take turns in one frame and share State() and
 * the display list, so each switch also places the frame and points the drawing at the right
 * window. Closing the window just hides it; the process ends in End.
 */
#include "manager_frame.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "ZemFile/ZemFile.h"
#include "companion/companion.h"
#include "geomkit/texts.h"
#include "homefiles/init_param_file.h"
#include "library_cells.h"
#include "library_modules.h"
#include "libmanager/library_files.h"
#include "libmanager_resources.h"
#include "manager_exchange.h"
#include "manager_state.h"
#include "navigate/navigate.h"
#include "object_preview.h"
#include "partexchange/request_checks.h"
#include "platform/file.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "zeminfo/zeminfo.h"

namespace libmanager {

namespace {

// How often the frame looks whether the main program's window still lives.
constexpr UINT kWatchTimer = 1;
// A main program that dies without a terminate message is noticed at the next tick, about half a
// second later at most while messages are served.
constexpr UINT kWatchMs = 500;
// The first idle of a timed start.
constexpr UINT kIdleTimer = 2;
constexpr UINT kIdleMessage = WM_USER + 0x121;

// GetListName fills one buffer with names at fixed steps, so name i starts at byte i * 50 and the
// task list's name (5) at byte 250. The buffer in OnCreate has room for six.
constexpr int kNameStep = 50;  // the section names of GetListName
constexpr int kSingleName = 0;
constexpr int kDisplayName = 1;
constexpr int kWorkName = 2;
constexpr int kTaskName = 5;

// The manager's own table is made this large once, and TakeRecord refuses a main drawing's table
// that has more groups or layers.
constexpr int kTableGroups = 1024;
constexpr int kTableLayers = 1024;

const char* const kStoreSuffix = "lib";
const char* const kNoStores = "ライブラリの図形を置く領域を作れません";
const char* const kNoWorkBuffer = "作業領域に接続できないため、要求を受けられません";

CManagerFrame*& TheFrame() {
    static CManagerFrame* frame = nullptr;
    return frame;
}

CZemFile& LibraryFile() {
    static CZemFile file;
    return file;
}

// The drawing defaults, modes and pens of the home folder; a missing or
// damaged file leaves the start values.
void ReadDrawingDefaults() {
    init_param::Image image;
    // Read into a local image first, so a failed read returns before any of the drawing state has
    // been touched.
    if (init_param::Read(init_param::HomePath(), &image) != init_param::ReadResult::kRead) return;
    CZemInfo::b_mode = image.modes;
    if (CZemInfo::_tbl == nullptr) return;
    CZemInfo::_tbl->head.drawing = image.head.drawing;
    std::memcpy(CZemInfo::_tbl->lkind, image.lkind, sizeof image.lkind);
    std::memcpy(CZemInfo::_tbl->line_width, image.line_width, sizeof image.line_width);
}

// Library drawings come with every group and layer shown.
void PrepareTable() {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr) return;
    CZemInfo info;
    std::memset(table->head.drawing.paper, 0, sizeof table->head.drawing.paper);
    table->head.groups = kTableGroups;
    info.AllocLocalMemory1();
    for (int i = 0; i < table->head.groups && table->group != nullptr; ++i) table->group[i].flags = 1;
    table->head.layers = kTableLayers;
    info.AllocLocalMemory2();
    for (int i = 0; i < table->head.layers && table->layer != nullptr; ++i) table->layer[i].state = 1;
}

// Needs the group table PrepareTable allocates, so it runs after it. The rate arrays are tested
// one by one, as either may be absent.
void UnitRates() {
    _TABLE* table = CZemInfo::_tbl;
    if (table == nullptr || table->group == nullptr) return;
    for (int i = 0; i < table->head.groups; ++i) {
        if (CZemInfo::xRate != nullptr) CZemInfo::xRate[i] = 1.0;
        if (CZemInfo::yRate != nullptr) CZemInfo::yRate[i] = 1.0;
        table->group[i].scale_x = 1.0;
        table->group[i].scale_y = 1.0;
    }
}

bool IsViewCommand(UINT id) { return (id >= 325 && id <= 332) || (id >= 335 && id <= 339); }

}  // namespace

CManagerFrame* Frame() { return TheFrame(); }

// The on_send hook sees each record before it goes out, whether or not the sending succeeds. The
// task list is read anew for each record, so the handles used are the ones now listed, and true
// means that SendText reported 1.
bool SendToMain(const DDE_BUF& record) {
    if (State().on_send) State().on_send(record);
    CPeerLink link;
    link.GetTaskList();
    return link.SendText(kMsgDdePoke, CPeerLink::task[kSlotKorvo], CPeerLink::task[kSlotLibManager], &record) == 1;
}

void HideFrame() {
    if (CManagerFrame* frame = Frame()) frame->ShowWindow(SW_HIDE);
}

void ShowFrameOnTop(bool foreground) {
    CManagerFrame* frame = Frame();
    if (frame == nullptr) return;
    // Asked before ShowWindow, after which the frame would count as visible and the placing for a
    // first showing would be skipped.
    const bool first = frame->IsWindowVisible() == FALSE;
    SetWindowTopmost(frame->m_hWnd, TRUE);
    frame->ShowWindow(SW_SHOW);
    // The window system may size a window anew when it first shows it.
    if (first) frame->PlaceForActiveView();
    if (foreground) SetForegroundWindow(frame->m_hWnd);
}

void EmptyStores() {
    LibraryFile().EmptyDrawing();
    // Nothing of the drawing stays shown either.
    DSP_LST& shown = CDisplayList::data;
    // The painter runs each kind up to its count, so zero counts alone leave nothing to draw;
    // window and page go back to zero with them so that no position in the old list remains.
    std::memset(shown.count, 0, sizeof shown.count);
    std::memset(shown.window, 0, sizeof shown.window);
    std::memset(shown.page, 0, sizeof shown.page);
}

CManagerFrame::CManagerFrame(int instance) : instance_(instance) { State().instance = instance; }

CManagerFrame::~CManagerFrame() {
    if (TheFrame() == this) TheFrame() = nullptr;
    ForgetLibraryWindows();
    // The stores' sections go with the frame that made them.
    work_.CSingleList::FreeMemory();
    work_.CDisplayList::FreeMemory();
    if (library_keys_ != nullptr) {
        // The table is taken out of use before it is destroyed, so that no key is looked up in a
        // table that is gone.
        SetAccelTable(nullptr);
        DestroyAcceleratorTable(library_keys_);
    }
}

BOOL CManagerFrame::CreateFrame() {
    // Set before Create, because OnCreate runs inside that call and whatever it calls may ask for
    // Frame().
    TheFrame() = this;
    const UINT style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    LoadAccelTable(kFrameKeys);
    return Create(nullptr, "ライブラリ", style, CRect(0, 0, 200, 100));
}

// Brings the manager up in an order its parts depend on: the drawing tables, the stores, the work
// buffer, the link, then the view. Returning -1 makes Create fail, which ends the program through
// InitInstance. Stores that cannot be made are only reported, and the start goes on.
int CManagerFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) != 0) return -1;
    // The drawing state's tables are made by the first of its objects.
    CZemInfo state;
    // Copies into the table made by the object above, so it cannot come earlier.
    ReadDrawingDefaults();
    InstallLibraryModules();

    char names[6 * kNameStep] = {};
    GetListName(instance_, names);
    auto name = [&names](int i) { return std::string(names + i * kNameStep); };

    // The library drawing's own stores: sections of their own beside the
    // main program's of the same instance.
    LibraryFile().EmptyDrawing();
    // The mail program, another companion of the instance, keeps stores of
    // its own too: the manager's carry a suffix of their own.
    const bool single = work_.CSingleList::AllocateMemory((name(kSingleName) + kStoreSuffix).c_str(), 1000, 10000,
                                                          10000, 1000, 1000) == 1;
    const bool display =
        work_.CDisplayList::AllocateMemory((name(kDisplayName) + kStoreSuffix).c_str(), 1000, 5000, 5000, 1000, 1000,
                                           1000, 1000, 1000) == 1;
    if (!single || !display) TellUser(kNoStores);
    // The main program's work buffer: the parts it hands over and takes.
    State().work_buffer = work_.Connect(name(kWorkName).c_str()) == 1;
    // The name is kept whether or not Connect succeeded; the outcome is in State().work_buffer,
    // and without the buffer TakeRecord refuses each library request.
    std::snprintf(CWorkList::Name, sizeof CWorkList::Name, "%s", name(kWorkName).c_str());

    CDisplayList::R_CROSS = 5;
    CDisplayList::N_zoom = 1;
    State().display_mode = kDisplaySingle;
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.scroll_bars = 1;
    std::memset(&CZemInfo::b_lpath, 0, sizeof CZemInfo::b_lpath);
    State().request_id = kCmdLibraryCall;
    State().library = LibraryStart();
    State().symbol_mode = kLibraryModeCall;
    std::memset(&State().symbol, 0, sizeof State().symbol);

    // The link: this frame in slot 0 and the hello.
    CPeerLink link;
    link.Connect(name(kTaskName).c_str());
    // The task list is shared with the other programs of the instance: it is read first, changed
    // in the manager's slot alone and written back, so their entries survive. The hello goes last,
    // when the manager's window can already be found in the list.
    link.GetTaskList();
    CPeerLink::task[kSlotLibManager] = m_hWnd;
    link.SetTaskList();
    link.SendCode(kMsgDdeInitiate, CPeerLink::task[kSlotKorvo], m_hWnd);

    PrepareTable();
    UnitRates();
    CPeerLink::Fwnd = this;
    CPeerLink::Pwnd = this;
    if (CZemInfo::_tbl != nullptr) CZemInfo::_tbl->head.drawing.window = m_hWnd;
    CZemInfo::b_mdi.count = 1;
    work_.SetVariableColor();

    // The library view is the first view of the document.
    document_.OnNewDocument();
    if (!library_.CreateView(this, &document_)) return -1;
    SetActiveView(&library_, FALSE);
    // The 200 by 100 given to Create was provisional; the frame gets its working size here from
    // the view just made.
    PlaceFrame(library_.MadeSize());
    SetTimer(kWatchTimer, kWatchMs);
    return 0;
}

// ---------------------------------------------------------------------------
// Records.

LRESULT CManagerFrame::OnHello(WPARAM, LPARAM) { return 1; }

LRESULT CManagerFrame::OnAck(WPARAM wParam, LPARAM lParam) {
    CPeerLink link;
    link.GetTaskList();
    link.ReceiveCode(kMsgDdeAck, lParam, static_cast<HWND>(wParam), CPeerLink::task[kSlotLibManager]);
    return 1;
}

LRESULT CManagerFrame::OnData(WPARAM, LPARAM lParam) {
    CPeerLink link;
    DDE_BUF record;
    // Cleared first, so that whatever the received message does not fill reads as zero.
    std::memset(&record, 0, sizeof record);
    link.ReceiveText(kMsgDdeData, lParam, &record);
    // Taken over before the record is handled, so that its handlers find the new value in the
    // state.
    State().prt_pos = CPeerLink::prt_pos;
    TakeRecord(record);
    return 1;
}

LRESULT CManagerFrame::OnWindowRequest(WPARAM, LPARAM) { return 1; }

void CManagerFrame::Refuse(int32_t command, const std::string& reason) {
    SendToMain(CancelRecord(command));
    TellUser(reason);
}

// Library requests get a table with one key more than the others. It is made at the first such
// request, used again for later ones and destroyed with the frame.
void CManagerFrame::UseKeys(int32_t command) {
    if (FamilyOf(command) != Family::kLibrary) {
        LoadAccelTable(kFrameKeys);
        return;
    }
    if (library_keys_ == nullptr) {
        // The library requests' keys: the frame's table and Home, the standard view.
        const HACCEL base = LoadAccelerators(nullptr, kFrameKeys);
        // Called without a buffer, CopyAcceleratorTable gives the number of entries, which sizes
        // the vector for the second call. A table of 10 keys thus becomes one of 11 with Home
        // added.
        std::vector<ResAccel> keys(static_cast<size_t>(CopyAcceleratorTable(base, nullptr, 0)));
        CopyAcceleratorTable(base, keys.data(), static_cast<int>(keys.size()));
        keys.push_back(ResAccel{FVIRTKEY, VK_HOME, 328});
        library_keys_ = CreateAcceleratorTable(keys.data(), static_cast<int>(keys.size()));
    }
    SetAccelTable(library_keys_);
}

// Checks a record fully before anything changes: a refused request leaves keys, stores and
// last_record as they were. A position notice returns early too, so last_record goes on naming the
// request being served, which OnFrameCancel and RelayCommand depend on.
void CManagerFrame::TakeRecord(const DDE_BUF& record) {
    using library_records::Check;
    if (record.command == kDdePositionNoticeCommand) {
        WND_POS place{};
        const Check check = library_records::ReadPositionNotice(record, &place);
        if (check == Check::kSound) {
            State().place = place;
        } else {
            TellUser(library_records::Reason(check));
        }
        return;
    }
    const Family family = FamilyOf(record.command);
    SYMBOL_PARAM params{};
    if (family != Family::kNone) {
        const Check check = family == Family::kLibrary ? library_records::ReadLibraryRequest(record)
                                                       : library_records::ReadSymbolRequest(record, &params);
        if (check != Check::kSound) {
            Refuse(record.command, library_records::Reason(check));
            return;
        }
    }
    if (family == Family::kLibrary && !State().work_buffer) {
        Refuse(record.command, kNoWorkBuffer);
        return;
    }
    if (family == Family::kLibrary && record.kind == kDdeKindRequest) {
        // The placement dialog offers the main drawing's groups and layers:
        // a table that cannot be read is no request to serve.
        library_records::TableFile table;
        Check check = library_records::ReadDrawingTable(HandOverFile(kTableHandOverFile), &table);
        // The manager's own table holds as many groups and layers as a drawing can.
        if (check == Check::kSound && (table.groups.size() > static_cast<size_t>(kTableGroups) ||
                                       table.layers.size() > static_cast<size_t>(kTableLayers))) {
            check = Check::kOutsideTable;
        }
        if (check != Check::kSound) {
            Refuse(record.command, std::string(library_records::Reason(check)) + ": _table.dat");
            return;
        }
    }
    // Only a request starts afresh. The other kinds continue the one being served, so the keys and
    // the drawing have to stay.
    if (record.kind == kDdeKindRequest) {
        UseKeys(record.command);
        EmptyStores();
    }
    if (family == Family::kLibrary) LibraryRequest(record);
    if (family == Family::kSymbol) SymbolRequest(record, params);
    // Set after the handlers, which therefore still see the command of the record before this one.
    State().last_record = record.command;
}

void CManagerFrame::LibraryRequest(const DDE_BUF& record) {
    ManagerState& s = State();
    switch (record.kind) {
        case kDdeKindForwarded: library_.PrepareDecide(s.request_code); break;
        case kDdeKindRequest:
            // Stored before the view is shown and its mode set, since the cells decide by the
            // request code: nine cells are refused for codes 946 and 40.
            s.request_id = record.command;
            s.request_code = record.code;
            // No command of the last request runs on.
            s.previous_command = 0;
            CWorkList::data.mode = 0;
            SetWindowText("ライブラリ");
            ShowLibraryView();
            if (record.code == kLibraryModeRegister) {
                // A part to register is still to be handed over, so the frame stays hidden until
                // the event record shows it.
                HideFrame();
            } else {
                ShowFrameOnTop(false);
            }
            library_.SetMode(record.code);
            break;
        case kDdeKindShowWindow:
            if (record.code == kDdeCodeHide) {
                HideFrame();
            } else {
                ShowFrameOnTop(false);
            }
            break;
        case kDdeKindEvent: {
            BeginWaitCursor();
            ShowFrameOnTop(true);
            // The frame's repaint among the messages waiting, before the read.
            for (int i = 0; i < 10; ++i) CheckMessage();
            // The handed-over figures read through the reader's checks, the
            // file removed, the drawing fitted to cell 0.
            if (Cells().made) SetDisplayMode(kDisplaySingle);
            const LoadResult loaded = LoadHandedOverPart();
            if (!loaded.loaded) TellUser(loaded.reason);
            // A base point picked on the earlier drawing means nothing on this one, and the
            // painter marks the point only while this is 1.
            s.library.point_set = 0;
            if (Cells().made) {
                work_.ReMagnification(328);
                CLibraryCellWnd& cell = Cells().cells[0];
                const int width = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.paper_width : 0;
                const int height = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.paper_height : 0;
                // The range reaches a paper's width to either side, for a width of 400 from -400
                // to 400, so position 0 is the middle and matches the standard view just set.
                // Without a table the range is empty.
                cell.SetScrollRange(SB_HORZ, -width, width);
                cell.SetScrollRange(SB_VERT, -height, height);
                cell.SetScrollPos(SB_HORZ, 0);
                cell.SetScrollPos(SB_VERT, 0);
                cell.Invalidate();
            }
            EndWaitCursor();
            break;
        }
        case kDdeKindValues:
            library_.SetMode(record.code);
            if (record.code == kLibraryModeCall || record.code == kLibraryModeEdit) ShowFrameOnTop(false);
            break;
        default: break;
    }
    // Every record ends with the file list renewed (which empties the
    // stores again for the call and the edit).
    library_.RefreshFileList();
}

void CManagerFrame::SymbolRequest(const DDE_BUF& record, const SYMBOL_PARAM& params) {
    ManagerState& s = State();
    // Cleared for each kind of record; the event case fills it again from the checked parameters,
    // so that copy must come after this line.
    std::memset(&s.symbol, 0, sizeof s.symbol);
    switch (record.kind) {
        case kDdeKindRequest:
            SetWindowText("シンボル");
            ShowObjectView();
            if (record.command == kCmdSymbolCall) {
                ShowFrameOnTop(true);
            } else {
                HideFrame();
            }
            s.symbol_mode = SymbolModeOfCommand(record.command);
            object_.LoadObjects();
            break;
        case kDdeKindForwarded: object_.SendParam(record.code); break;
        case kDdeKindShowWindow:
            // The unknown code falls the other way than for the library: here whatever is not the
            // show code hides the frame, there whatever is not the hide code shows it.
            if (record.code == kDdeCodeShow) {
                ShowFrameOnTop(false);
            } else {
                HideFrame();
            }
            break;
        case kDdeKindEvent:
            s.symbol = params;
            ShowFrameOnTop(true);
            s.symbol_mode = SymbolModeOfCommand(record.command);
            object_.LoadObjects();
            object_.ResetObjectName();
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// Views and place.

void CManagerFrame::ShowLibraryView() {
    if (GetActiveView() != &library_) SwitchView(&library_);
    PlaceFrame(library_.MadeSize());
    // Kept from before MakeLibraryWindows, which changes the flag. It decides below whether the
    // drawing has to be moved back to the cells and whether the guide's window is made or just
    // moved.
    const bool fresh = !Cells().made;
    if (fresh && !MakeLibraryWindows(&library_)) TellUser("ライブラリの表示を作れません");
    // The drawing state draws into the cells again (the preview of the
    // object view had it meanwhile).
    if (!fresh) UseCellsForDrawing();
    // The guide of the running command is drawn on cell 0 (its window made
    // there with the cells, moved there afterwards).
    if (Cells().made) CNavigate::Create(&Cells().cells[0], fresh ? 1 : 0);
    library_.InitBrowser();
}

void CManagerFrame::ShowObjectView() {
    // The object view is made at the first symbol request and kept afterwards. If it cannot be
    // made, the view shown so far stays active.
    if (object_.m_hWnd == kNoWindow) {
        if (!object_.CreateView(this, nullptr, AFX_IDW_PANE_FIRST + 1, WS_CHILD | WS_BORDER)) return;
    }
    if (GetActiveView() != &object_) SwitchView(&object_);
    PlaceFrame(object_.MadeSize());
    ObjectPreview().UseAsDrawingWindow();
}

void CManagerFrame::PlaceForActiveView() {
    if (GetActiveView() == &object_) {
        PlaceFrame(object_.MadeSize());
    } else {
        PlaceFrame(library_.MadeSize());
    }
}

void CManagerFrame::PlaceFrame(const SIZE& client) {
    POINT at{};
    // With a corner code that is none of the four, the frame stays where it is and takes only the
    // new size.
    if (!FramePlace(State().place, client.cx, client.cy, &at)) {
        CRect now;
        GetWindowRect(&now);
        at = POINT{now.left, now.top};
    }
    MoveWindow(at.x, at.y, client.cx, client.cy, TRUE);
}

// ---------------------------------------------------------------------------
// Commands.

void CManagerFrame::OnFrameCancel() {
    // The cancel names the command of the last accepted record. The frame is hidden, not
    // destroyed, so the next request finds its views and stores still there.
    SendToMain(CancelRecord(State().last_record));
    ShowWindow(SW_HIDE);
}

namespace {

// The view commands of the library drawing and the commands of its cells.
int LibraryCommand(CWorkList& work, UINT id) {
    // The result steers RelayCommand: 1 means taken here, 0 lets the id go on to the main program.
    const bool single = State().display_mode == kDisplaySingle;
    if (IsViewCommand(id) || id == 326 || id == 327) {
        // Among nine cells a view command does nothing, yet counts as taken; a 0 would send it to
        // the main program and change the view there.
        if (!single || !Cells().made) return 1;
        CLibraryCellWnd& cell = Cells().cells[0];
        const int w = CZemInfo::WndRect.right - CZemInfo::WndRect.left;
        const int h = CZemInfo::WndRect.bottom - CZemInfo::WndRect.top;
        switch (id) {
            case 325: cell.Invalidate(); break;
            case 326: CUndoStack().Undo(); break;
            case 327: CUndoStack().Redo(); break;
            case 328:
                work.ReMagnification(328);
                cell.SetScrollPos(SB_HORZ, 0);
                cell.SetScrollPos(SB_VERT, 0);
                break;
            case 329: case 330: case 331: case 332: work.ReMagnification(static_cast<int>(id)); break;
            case 335: {
                // Pans so that the cursor's point comes to the middle. In a window of 600 by 400
                // with the cursor at (450, 100) the pan is (150, 100): y is turned round, as
                // client y grows downwards. The cursor point is put back afterwards, so the pan
                // leaves it unchanged.
                const DPT cursor = CZemInfo::ms.pt[2];
                work.RenewList(cursor.x - w / 2, h / 2 - cursor.y);
                CZemInfo::ms.pt[2] = cursor;
                break;
            }
            case 336: work.RenewList(w / 3, 0); break;
            case 337: work.RenewList(-w / 3, 0); break;
            case 338: work.RenewList(0, h / 3); break;
            case 339: work.RenewList(0, -h / 3); break;
            default: break;
        }
        return 1;
    }
    // Decide saves or hands the part over and keeps the library folder.
    if (id == kDdeCodeDecide) {
        if (CLibraryBrowser* browser = CViewLibrary::GetView() != nullptr ? CViewLibrary::GetView()->Browser() : nullptr) {
            browser->OnDecide();
        }
        return 1;
    }
    if (!Cells().made) return 0;
    return Cells().cells[0].StartCommand(static_cast<int>(id));
}

}  // namespace

// Offers the id to the library drawing first and relays just what that leaves. With one large
// window, 404 starts a delete on the library drawing; with nine cells the cell answers 0, so 404
// goes to the main program and the frame hides.
void CManagerFrame::RelayCommand(UINT id) {
    const int32_t last = State().last_record;
    if (static_cast<int32_t>(id) == last) return;
    if (FamilyOf(last) == Family::kLibrary && LibraryCommand(work_, id) == 1) return;
    CWnd* focus = CWnd::GetFocus();
    // The standard view is handed on only when the frame itself has the focus, so Home pressed in
    // one of its controls neither reaches the main program nor hides the frame.
    if (id == 328 && (focus == nullptr || focus->m_hWnd != m_hWnd)) return;
    SendToMain(RelayRecord(static_cast<int32_t>(id)));
    if (!KeepsFrameShown(static_cast<int32_t>(id))) ShowWindow(SW_HIDE);
}

// The base class is not called, as it would destroy the window; the process stays ready for the
// next request.
void CManagerFrame::OnClose() { OnFrameCancel(); }

// ---------------------------------------------------------------------------
// The end.

LRESULT CManagerFrame::OnTerminate(WPARAM wParam, LPARAM lParam) {
    CPeerLink link;
    link.ReceiveCode(kMsgDdeTerminate, lParam, static_cast<HWND>(wParam), m_hWnd);
    link.GetTaskList();
    const HWND main = CPeerLink::task[kSlotKorvo];
    // The message counts only from the window now listed as the main program's; the same message
    // from another program of the instance must not end the manager. End does not return, so no
    // result follows it.
    if (main == kNoWindow || static_cast<HWND>(wParam) != main) return 0;
    End();
}

void CManagerFrame::QuitAtFirstIdle(const std::string& path, bool shown) {
    idle_path_ = path;
    idle_shown_ = shown;
    // The timer goes on ticking until it is killed in OnTimer, which is how a hidden frame waits
    // for its first showing.
    SetTimer(kIdleTimer, 1);
}

LRESULT CManagerFrame::OnFirstIdle(WPARAM, LPARAM) {
    companion::WriteIdleClock(idle_path_);
    End();
}

void CManagerFrame::OnTimer(UINT id) {
    if (id == kIdleTimer) {
        if (!idle_shown_ || IsWindowVisible()) {
            KillTimer(kIdleTimer);
            // Posted instead of called, so that it queues behind the messages already posted and
            // these are handled before the stamp is written.
            PostMessage(kIdleMessage);
        }
        return;
    }
    if (id != kWatchTimer) return;
    CPeerLink link;
    link.GetTaskList();
    if (!IsWindow(CPeerLink::task[kSlotKorvo])) End();
}

// Releases by hand what the frame holds, because std::exit does not unwind the stack and a frame
// living there would never reach its destructor. The manager's slot is cleared and written back
// while the link is still connected, so that the others no longer find a window that is about to
// go.
void CManagerFrame::End() {
    work_.CSingleList::FreeMemory();
    work_.CDisplayList::FreeMemory();
    LibraryFile().EmptyDrawing();
    work_.UnConnect();
    CPeerLink link;
    link.GetTaskList();
    CPeerLink::task[kSlotLibManager] = kNoWindow;
    link.SetTaskList();
    link.UnConnect();
    DestroyAllWindows();
    std::exit(0);
}

namespace {
// The map's last row catches each command from 100 to 760, so the choice is made here: 301 goes on
// to RelayCommand, while 300 is dropped.
void Relay(CManagerFrame* frame, UINT id) {
    if (IsRelayedCommand(static_cast<int32_t>(id))) frame->RelayCommand(id);
}
}  // namespace

// The cancel has a row of its own above the range row, which spans its id as well; rows are tried
// from the top, so the two must keep this order.
BEGIN_MESSAGE_MAP(CManagerFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_MESSAGE(kMsgDdeInitiate, OnHello)
    ON_MESSAGE(kMsgDdePoke, OnHello)
    ON_MESSAGE(kMsgDdeAck, OnAck)
    ON_MESSAGE(kMsgDdeData, OnData)
    ON_MESSAGE(kMsgDdeTerminate, OnTerminate)
    ON_MESSAGE(kMsgWindowRequest, OnWindowRequest)
    ON_MESSAGE(kIdleMessage, OnFirstIdle)
    ON_COMMAND(kDdeCodeCancel, OnFrameCancel)
    {WM_COMMAND, 0, 100, 760, KORVO_MSG_THUNK(Relay(self_, static_cast<UINT>(LOWORD(msg_.wParam))); return 0;)},
END_MESSAGE_MAP()

}  // namespace libmanager
