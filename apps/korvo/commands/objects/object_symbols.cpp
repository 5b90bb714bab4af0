// The symbol commands' side of the exchange with the parts-library manager
// (703 call, 704 register, 705 reference) and the placing of a called
// symbol. The manager is another program: its replies pass the guarded
// reader before anything is taken from them, the symbol file it names is
// read through the work buffer's checked reader, and every hand-over file
// is written whole (temporary file and rename) before its message goes.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "draw/draw.h"
#include "navigate/navigate.h"
#include "partexchange/library_records.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "platform/clock.h"
#include "platform/memory.h"
#include "platform/ui.h"
#include "shared/command_shared.h"
#include "shared/undo_step.h"
#include "shared/placement_drag.h"
#include "ZemFile/ZemFile.h"
#include "zeminfo/zeminfo.h"

using namespace command_shared;

namespace {

constexpr DWORD kManagerShowPause = 500;  // ms the manager's window gets to come up
constexpr int kGuideLineKind = 32;
constexpr double kSnapToAxis = 5.0;  // mm within which the turn snaps to 0 or a quarter

const char kExchangeUnwritable[] = "シンボルの受け渡しファイルを書き込めません。";
const char kSymbolFileRefused[] = "シンボルファイルを読み込めません。";

// The window of the program serving the task, none when it does not run.
HWND TaskWindow(int task) {
    CPeerLink link;
    HWND window = kNoWindow;
    link.GetTaskHwnd(&window, task);
    return window;
}

HWND OwnWindow() {
    if (CPeerLink::Pwnd != nullptr && CPeerLink::Pwnd->GetSafeHwnd() != kNoWindow) return CPeerLink::Pwnd->GetSafeHwnd();
    CPeerLink link;
    link.GetTaskList();
    return CPeerLink::task[kSlotKorvo];
}

// The manager's window shown and brought to the front; the pause lets it
// come up before the record that it is to show arrives.
void ShowManager(HWND window, bool topmost, bool pause) {
    if (window == kNoWindow) return;
    CPeerLink link;
    if (topmost) link.SetPeerWindowTopmost(window, TRUE);
    link.ShowPeerWindow(window, SW_SHOW);
    link.BringPeerWindowToFront(window);
    if (pause) Sleep(kManagerShowPause);
}

// The symbol `params` made the module's own and sent as the record of
// `task` to the manager serving it, shown first so that it is up when the
// record arrives.
void HandToManager(int32_t task, const SYMBOL_PARAM& params) {
    ObjectModuleState& s = ObjectState();
    const HWND manager = TaskWindow(task);
    ShowManager(manager, false, true);
    s.symbol = params;
    const DDE_BUF record = library_records::SymbolRecord(task, s.symbol);
    CPeerLink link;
    link.SendText(kMsgDdeData, manager, OwnWindow(), &record);
}

void Tell(const std::string& text) { AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION); }

const char* WorkFileReason(int error) {
    switch (error) {
        case CWorkList::kWorkFileCannotOpen: return "ファイルを開けません。";
        case CWorkList::kWorkFileDamaged: return "ファイルが壊れているか、バージョンが異なります。";
        case CWorkList::kWorkFileMemory: return "メモリが足りません。";
        default: return "ファイルを読み書きできません。";
    }
}

// Things a block can be made of that the buffer holds.
int32_t Countable(const CWorkList& buffer) {
    int32_t n = 0;
    for (int k = 0; k < kWorkKinds; ++k) n += buffer.data.pos.count[k];
    for (int k : {kObjObject, kObjSpline, kObjPoly, kObjLabel, kObjBalloon, kObjMeasure, kObjHatch}) {
        n += CWorkList::obj.num[k];
    }
    return n;
}

template <typename T>
T* NewArray(size_t n) {
    if (n == 0) return nullptr;
    return static_cast<T*>(VirtualAlloc(nullptr, n * sizeof(T), MEM_COMMIT, PAGE_READWRITE));
}

// The nesting link of a registration: group 0 the heads of every
// insertion, group k + 1 the heads of each insertion's group k in order.
// Its arrays are the caller's to free (FreeNesting).
LINK NestingLink(const LINK* links, int32_t count) {
    LINK nest;
    std::memset(&nest, 0, sizeof nest);
    int32_t deepest = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t levels = links[i].level_count;
        if (levels > deepest && links[i].levels != nullptr) deepest = levels;
    }
    nest.level_count = 1 + deepest;
    nest.levels = new NEST_LEVEL[static_cast<size_t>(nest.level_count)];
    std::vector<std::vector<OBJ_PARAM>> heads(static_cast<size_t>(nest.level_count));
    for (int32_t i = 0; i < count; ++i) {
        heads[0].push_back(links[i].head);
        const NEST_LEVEL* levels = links[i].levels;
        for (int32_t k = 0; levels != nullptr && k < links[i].level_count; ++k) {
            const NEST_LEVEL level = levels[k];
            for (int32_t h = 0; level.heads != nullptr && h < level.head_count; ++h) {
                heads[static_cast<size_t>(k) + 1].push_back(level.heads[h]);
            }
        }
    }
    for (int32_t k = 0; k < nest.level_count; ++k) {
        const std::vector<OBJ_PARAM>& group = heads[static_cast<size_t>(k)];
        NEST_LEVEL level;
        level.head_count = static_cast<int32_t>(group.size());
        level.heads = group.empty() ? nullptr : new OBJ_PARAM[group.size()];
        if (!group.empty()) std::memcpy(level.heads, group.data(), group.size() * sizeof(OBJ_PARAM));
        nest.levels[k] = level;
    }
    return nest;
}

void FreeNesting(LINK* nest) {
    for (int32_t k = 0; k < nest->level_count; ++k) delete[] nest->levels[k].heads;
    delete[] nest->levels;
    nest->levels = nullptr;
    nest->level_count = 0;
}

// A copy of an insertion for the buffer: the head with its angle 0 and the
// group table with each group's heads in the buffer's own arrays (freed by
// its releases). False when memory ran out; `to` then owns nothing.
bool CopyInsertion(const LINK& from, LINK* to) {
    LINK copy;
    std::memset(&copy, 0, sizeof copy);
    copy.head = from.head;
    copy.head.angle = 0.0;
    const int32_t levels = from.levels != nullptr && from.level_count > 0 ? from.level_count : 0;
    copy.level_count = levels;
    if (levels > 0) {
        copy.levels = NewArray<NEST_LEVEL>(static_cast<size_t>(levels));
        if (copy.levels == nullptr) return false;
        for (int32_t k = 0; k < levels; ++k) {
            const NEST_LEVEL level = from.levels[k];
            NEST_LEVEL mine;
            mine.head_count = level.heads != nullptr && level.head_count > 0 ? level.head_count : 0;
            mine.heads = NewArray<OBJ_PARAM>(static_cast<size_t>(mine.head_count));
            if (mine.head_count > 0 && mine.heads == nullptr) {
                copy.level_count = k;
                *to = copy;
                return false;
            }
            if (mine.head_count > 0) {
                std::memcpy(static_cast<void*>(mine.heads), level.heads, static_cast<size_t>(mine.head_count) * sizeof(OBJ_PARAM));
            }
            copy.levels[k] = mine;
        }
    }
    *to = copy;
    return true;
}

// The turn that a cursor at window point `p` gives about the guide's start
// (base mm of `group`), snapped to the axes within 5 mm; `q` the cursor in
// base mm after the snap.
double TurnTo(const LINE& guide, int group, const DPT& p, DPT* q) {
    DPT at = ToBase(p.x, p.y, group);
    const DPT start = StartOf(guide);
    if (std::fabs(at.y - start.y) <= kSnapToAxis) at.y = start.y;
    if (std::fabs(at.x - start.x) <= kSnapToAxis) at.x = start.x;
    *q = at;
    return std::atan2(at.y - start.y, at.x - start.x);
}

// Swaps record i of both blocks of an element kind into slot 0: each slot
// keeps owning its own attached arrays, which the buffer frees.
void SwapToFirst(int kind, long i) {
    if (i <= 0) return;
    const size_t size = WorkObjRecordSize(kind);
    std::vector<char> keep(size);
    for (void* array : {CWorkList::obj.blk1[kind], CWorkList::obj.blk2[kind]}) {
        if (array == nullptr) continue;
        char* first = static_cast<char*>(array);
        char* other = first + static_cast<size_t>(i) * size;
        std::memcpy(keep.data(), first, size);
        std::memmove(first, other, size);
        std::memcpy(other, keep.data(), size);
    }
}

// The last record of a kind (block 1) whose head word at +54 is `number`;
// -1 for none.
long LastWithNumber(int kind, int32_t number) {
    long found = -1;
    const auto* records = static_cast<const char*>(CWorkList::obj.blk1[kind]);
    if (records == nullptr) return -1;
    const size_t head_at = kind == kObjLink ? offsetof(LINK, head) : offsetof(OBJECT, head);
    for (long i = 0; i < CWorkList::obj.num[kind]; ++i) {
        int32_t word;
        std::memcpy(&word, records + static_cast<size_t>(i) * WorkObjRecordSize(kind) + head_at + offsetof(OBJ_PARAM, obj_no),
                    sizeof word);
        if (word == number) found = i;
    }
    return found;
}

}  // namespace

// ---------------------------------------------------------------- 703 hand-over

int CObjectCommand::SendDrawingToManager() {
    ObjectModuleState& s = ObjectState();
    if (s.sub_command != kSymbolCall) return 0;
    const std::string path = library_records::HandOverPath(kSymbolExchangeFile);
    SYMBOL_PARAM params;
    if (!library_records::CallParams(path, &params)) {
        Tell(std::string(kExchangeUnwritable) + "\n" + path);
        return 1;
    }
    s.symbol = params;
    // The drawing goes over without its single figures: the manager lists
    // blocks only.
    const POS figures = CSingleList::data.pos;
    std::memset(&CSingleList::data.pos, 0, sizeof CSingleList::data.pos);
    CZemFile zem;
    const int written = zem.WriteFile(path.c_str(), CZemInfo::_tbl);
    CSingleList::data.pos = figures;
    if (written != 1) return 1;  // the writer said why; nothing is sent for a file not there

    const DDE_BUF record = library_records::SymbolRecord(kSymbolCall, s.symbol);
    CPeerLink link;
    link.GetTaskList();
    const HWND manager = CPeerLink::task[kSlotLibManager];
    link.SendText(kMsgDdeData, manager, CPeerLink::task[kSlotKorvo], &record);
    ShowManager(manager, true, false);
    return 1;
}

// ---------------------------------------------------------------- 704 register

int CObjectCommand::RegisterAtClick() {
    const DPT p = placement_drag::SnappedClick(*this, click_x, click_y);
    const int group = GetSelectedGroup();
    SetStart(&ObjectState().guide, ToBase(p.x, p.y, group));
    return RegisterSymbol();
}

int CObjectCommand::RegisterSymbol() {
    ObjectModuleState& s = ObjectState();
    if (s.exclude != 0 || s.state < kFirstCorner) {
        RefuseBeep();
        return 0;
    }
    const int32_t n = Countable(*this);
    if (n == 0 || (n == 1 && obj.num[kObjObject] == 1)) {
        Cancel();
        RefuseBeep();
        return 0;
    }
    s.state = kHandedOver;
    // The selection's rectangle and marks come off by a paint afresh.
    RepaintOverPaintedOut();

    const std::string path = library_records::HandOverPath(kSymbolExchangeFile);
    SYMBOL_PARAM params = s.symbol;
    bool written = library_records::HandOverParams(kSymbolRegister, path, &params);
    if (written) {
        // The blocks of the selection travel as one nesting link, so that
        // the manager previews them with their nesting.
        const int32_t links = obj.num[kObjLink];
        void* const kept = obj.blk1[kObjLink];
        LINK nest;
        std::memset(&nest, 0, sizeof nest);
        const bool nesting = obj.num[kObjObject] > 0 && links > 0 && kept != nullptr;
        if (nesting) {
            nest = NestingLink(static_cast<const LINK*>(kept), links);
            obj.num[kObjLink] = 1;
            obj.blk1[kObjLink] = &nest;
        }
        std::vector<char> name(path.begin(), path.end());
        name.push_back(0);
        written = WriteZemFormat(name.data()) == 1;
        if (nesting) {
            obj.num[kObjLink] = links;
            obj.blk1[kObjLink] = kept;
            FreeNesting(&nest);
        }
    }
    if (!written) {
        const std::string reason = WorkFileReason(LastFileError());
        Cancel();
        Tell(std::string(kExchangeUnwritable) + "\n" + path + "\n" + reason);
        return 0;
    }
    HandToManager(kSymbolRegister, params);
    return 1;
}

// ---------------------------------------------------------------- 705 reference

int CObjectCommand::ReferSymbol() {
    ObjectModuleState& s = ObjectState();
    CZemInfo zem;
    if (element_hit_test::HitTestElements(zem, POINT{click_x, click_y}, &s.touched) == 0) return 0;
    const int32_t block = s.touched.index[static_cast<int>(element_figures::ElementKind::kBlock)];
    if (block < 0 || block >= CObjectList::No || CObjectList::data == nullptr) return 0;
    const OBJ_PARAM touched = CObjectList::data[block].head;
    if (touched.name[0] == 0) {
        RefuseBeep();
        return 0;
    }
    long found = -1;
    for (long i = 0; CObjectList::insert != nullptr && i < CObjectList::No && found < 0; ++i) {
        if (CObjectList::insert[i].head.obj_no == touched.obj_no) found = i;
    }
    if (found < 0) return 0;

    const std::string path = library_records::HandOverPath(kSymbolExchangeFile);
    SYMBOL_PARAM params = s.symbol;
    bool written = library_records::HandOverParams(kSymbolRefer, path, &params);
    if (written) {
        // The block's insertion is the only thing the file holds; the
        // buffer's own counts and arrays are given back after the write.
        OBJ_LST kept = obj;
        std::memset(obj.num, 0, sizeof obj.num);
        obj.num[kObjLink] = 1;
        obj.blk1[kObjLink] = &CObjectList::insert[found];
        const POS figures = data.pos;
        std::memset(&data.pos, 0, sizeof data.pos);
        std::vector<char> name(path.begin(), path.end());
        name.push_back(0);
        written = WriteZemFormat(name.data()) == 1;
        data.pos = figures;
        obj = kept;
    }
    if (!written) {
        Tell(std::string(kExchangeUnwritable) + "\n" + path + "\n" + WorkFileReason(LastFileError()));
        return 0;
    }
    HandToManager(kSymbolRefer, params);
    return 1;
}

// ---------------------------------------------------------------- switches and replies

int CObjectCommand::SwitchSymbolCommand(int item) {
    if (item < static_cast<int>(kItemCall) || item > static_cast<int>(kItemRefer)) return 0;
    const int target = kSymbolCall + (item - static_cast<int>(kItemCall));
    ObjectModuleState& s = ObjectState();
    if (target == s.sub_command) return 0;
    Cancel();
    s.sub_command = target;
    if (target == kSymbolCall) SendDrawingToManager();
    return 1;
}

int CObjectCommand::OnManagerReply() {
    ObjectModuleState& s = ObjectState();
    SYMBOL_PARAM params;
    if (library_records::ReadSymbolReply(record, &params) != library_records::Check::kSound ||
        (record.command == kSymbolCall && params.source != kSymbolFromDrawing && params.source != kSymbolFromFile &&
         !library_records::AsksForDrawing(params))) {
        RefuseBeep();  // a damaged reply: nothing of it is taken
        return 1;
    }
    s.symbol = params;
    s.sub_command = record.command;
    if (record.command == kSymbolCall && library_records::AsksForDrawing(params)) {
        SendDrawingToManager();
    } else if (record.command == kSymbolRegister) {
        MakeObjectFromBuffer(s.symbol.name);
        s.state = kWaiting;
        CZemInfo::ms.state = 0;
        s.exclude = 0;
        ClearBuffer();
        GetDataFromList();
    } else if (record.command == kSymbolCall && params.source == kSymbolFromFile) {
        TakeFileSymbol();
    } else if (record.command == kSymbolCall) {
        TakeDrawingSymbol();
    }
    return 1;
}

// ---------------------------------------------------------------- the take

int CObjectCommand::TakeDrawingSymbol() {
    ObjectModuleState& s = ObjectState();
    long found = -1;
    for (long i = 0; CObjectList::insert != nullptr && i < CObjectList::No && found < 0; ++i) {
        if (CObjectList::insert[i].head.obj_no == s.symbol.number) found = i;
    }
    if (found < 0) return 1;  // nothing of that number: still waiting for a choice

    OBJ_NO sizes;
    std::memset(&sizes, 0, sizeof sizes);
    sizes.no[kObjObject] = 1;
    sizes.no[kObjLink] = 1;
    if (AllocateObjMemory(&sizes) != 1) {
        RefuseBeep();
        return 1;
    }
    const LINK chosen = CObjectList::insert[found];
    auto* one = static_cast<LINK*>(obj.blk1[kObjLink]);
    auto* two = static_cast<LINK*>(obj.blk2[kObjLink]);
    bool copied = CopyInsertion(chosen, one);
    copied = CopyInsertion(chosen, two) && copied;
    obj.num[kObjObject] = 0;
    if (!copied || MakeObject(one) != 1) {
        ClearBuffer();
        RefuseBeep();
        return 1;
    }
    obj.num[kObjObject] = 1;
    obj.num[kObjLink] = 1;
    s.state = kSymbolFollows;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    const OBJ_PARAM head = chosen.head;
    CZemInfo::ms.pt[0] = head.point;
    return 1;
}

int CObjectCommand::TakeFileSymbol() {
    ObjectModuleState& s = ObjectState();
    std::vector<char> path(s.symbol.file_path, s.symbol.file_path + strnlen(s.symbol.file_path, sizeof s.symbol.file_path));
    path.push_back(0);
    const auto refuse = [&](const std::string& why) {
        ClearBuffer();
        s.state = kWaiting;
        CZemInfo::ms.state = 0;
        Tell(std::string(kSymbolFileRefused) + "\n" + path.data() + "\n" + why);
        return 1;
    };
    if (path.size() == 1 || ReadZemFormat(path.data()) != 1) return refuse(WorkFileReason(LastFileError()));

    std::memset(&data.pos, 0, sizeof data.pos);
    ReleaseStrMemory();
    ReleaseWllMemory();
    ReleasePllMemory();
    ReleaseArcMemory();
    ReleaseOpnMemory();
    ReleaseStlMemory();
    ReleaseSgnMemory();
    ReleaseStaMemory();
    ReleaseKtiMemory();
    ReleaseMtxMemory();
    ReleaseBmpMemory();
    ReleaseSplMemory();
    ReleasePlyMemory();
    ReleaseLabMemory();
    ReleaseBlnMemory();

    const long insertion = LastWithNumber(kObjLink, s.symbol.number);
    const long block = LastWithNumber(kObjObject, s.symbol.number);
    if (insertion < 0 || block < 0) {
        // Nothing of the chosen number: the user chooses again where the
        // choice was made.
        ClearBuffer();
        s.state = kWaiting;
        CZemInfo::ms.state = 0;
        RefuseBeep();
        ShowManager(TaskWindow(kSymbolCall), true, false);
        return 1;
    }
    SwapToFirst(kObjLink, insertion);
    SwapToFirst(kObjObject, block);
    obj.num[kObjObject] = 1;
    obj.num[kObjLink] = 1;

    // The file's masters go with the block, for the commit to add.
    const std::string masters = library_records::HandOverPath(kMasterHandOverFile);
    std::vector<char> master_path(masters.begin(), masters.end());
    master_path.push_back(0);
    if (masters.empty() || MakeMasterFile(master_path.data(), path.data()) != 1) {
        return refuse(WorkFileReason(LastFileError()));
    }

    auto* one = static_cast<LINK*>(obj.blk1[kObjLink]);
    auto* two = static_cast<LINK*>(obj.blk2[kObjLink]);
    const OBJ_PARAM head = one->head;
    const double turned = head.angle;
    one->head.angle = 0.0;
    if (two != nullptr) two->head.angle = 0.0;
    // The block lies unturned at its placement point; the user turns it.
    DPT centre = head.point;
    if (std::cos(turned) != 1.0) {
        RotateList1(&centre, -turned);
        RotateList2(&centre, -turned);
    }
    s.state = kSymbolFollows;
    CZemInfo::ms.state = 1;
    CZemInfo::f_dsp.repainted = 1;
    CZemInfo::ms.pt[0] = head.point;
    return 1;
}

// ---------------------------------------------------------------- drag and place

namespace {

// The last step's image and guide line taken off through the feedback set,
// so that the drag's next step only draws; the set records what it draws.
void TakeSymbolImageOff() {
    CObjectCommand::Feedback().TakeOff(CFeedback::kBand);
    CZemInfo::f_dsp.repainted = 1;
}

}  // namespace

int CObjectCommand::DragSymbol() {
    ObjectModuleState& s = ObjectState();
    if (CZemInfo::ms.state != 1) return 0;
    DPT p{static_cast<double>(click_x), static_cast<double>(click_y)};
    if (s.state == kSymbolFollows) {
        TakeSymbolImageOff();
        if (s.symbol.angle != kSymbolNoAngle) {
            DragWrkList(&p, -1, -1, 1.0, 1.0, s.symbol.angle);
        } else {
            DragWrkList(&p);
        }
        Feedback().DragImage();
    } else if (s.state == kTurning) {
        const int group = GetSelectedGroup();
        DPT q;
        const double angle = TurnTo(s.guide, group, p, &q);
        DPT at = ToWindow(StartOf(s.guide), group);
        TakeSymbolImageOff();
        DragWrkList(&at, -1, -1, 1.0, 1.0, angle);
        Feedback().DragImage();
        SetEnd(&s.guide, q);
        Feedback().Line(ToWindow(s.guide));
    }
    return 0;
}

int CObjectCommand::PlaceSymbol() {
    ObjectModuleState& s = ObjectState();
    DPT p = placement_drag::SnappedClick(*this, click_x, click_y);
    const int group = GetSelectedGroup();
    if (s.state == kSymbolFollows) {
        TakeSymbolImageOff();
        if (s.symbol.angle != kSymbolNoAngle) {
            s.state = kSymbolPlaced;
            DragWrkList(&p, -1, -1, 1.0, 1.0, s.symbol.angle);
        } else {
            s.state = kTurning;
            DragWrkList(&p);
        }
        Feedback().DragImage();
        std::memset(&s.guide, 0, sizeof s.guide);
        s.guide.header.group = static_cast<int16_t>(group);
        s.guide.header.line_kind = kGuideLineKind;
        const DPT at = ToBase(p.x, p.y, group);
        SetStart(&s.guide, at);
        SetEnd(&s.guide, at);
    } else if (s.state == kTurning) {
        s.state = kSymbolPlaced;
        DPT q;
        const double angle = TurnTo(s.guide, group, p, &q);
        DPT at = ToWindow(StartOf(s.guide), group);
        TakeSymbolImageOff();
        DragWrkList(&at, -1, -1, 1.0, 1.0, angle);
        Feedback().DragImage();
    }
    if (s.state != kSymbolPlaced) return 1;

    {
        LINE shown = ToWindow(s.guide);
        shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        CClientDC dc(DrawingWindow());
        CDraw(&dc).Line(&shown);
    }
    PrtWrkList2(static_cast<unsigned long>(-1));
    // The symbol is drawn as stored over its image, the guide painted out.
    Feedback().Forget(CFeedback::kBand);
    if (SaveDataToList() == 1) {
        CUndoStep step;
        step.AddBlockTwo(CUndoStep::kMakes);
        step.Commit();
    }
    s.state = kWaiting;
    CZemInfo::ms.state = 0;
    s.exclude = 0;
    ClearBuffer();
    {
        CClientDC dc(DrawingWindow());
        dc.SetROP2(R2_NOT);
        CNavigate::TakeSignsOff(&dc);
        CNavigate::buf_navi = MSG_NAVI{};
    }
    return 1;
}

// A repaint wiped the drag image: it is drawn again where it was, so the
// symbol stays in sight until the next move, which then takes it off.
int CObjectCommand::RedrawSymbol(CDC* dc) {
    const ObjectModuleState& s = ObjectState();
    if (dc == nullptr || CZemInfo::ms.state != 1 || (s.state != kSymbolFollows && s.state != kTurning)) return 1;
    const int mode = dc->SetROP2(R2_NOT);
    DragWrkList(dc);
    // Drawn again, the image is the feedback set's band once more; so is the
    // guide line, which the set takes off inverting as it was drawn.
    Feedback().DragImage();
    if (s.state == kTurning) {
        const LINE shown = ToWindow(s.guide);
        LINE drawn = shown;
        CDraw(dc).Line(&drawn);
        Feedback().Figure([](CDraw&) {},
                          [shown](CDraw&) {
                              CClientDC off(DrawingWindow());
                              off.SetROP2(R2_NOT);
                              LINE line = shown;
                              CDraw(&off).Line(&line);
                          },
                          CFeedback::kBand);
    }
    dc->SetROP2(mode);
    CZemInfo::f_dsp.repainted = 0;
    return 1;
}
