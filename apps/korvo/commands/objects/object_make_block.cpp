// A block made from block 1 of the work buffer: the figures a block can
// hold become a new master (or are found to be one already) and one placed
// insertion of it, the blocks among them nested in it, all in one undo
// step; the figures leave the drawing and the elements a block cannot hold
// stay as they were.
#include <cstddef>
#include <cstring>
#include <string>

#include "objects/block_from_buffer.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"
#include "shared/undo_step.h"

namespace {

using block_from_buffer::BlockCopies;
using block_from_buffer::Insertion;

// Calls take(record) for every block-1 record of an element kind.
template <typename Record, typename Take>
void EachHeld(int kind, Take take) {
    const auto* records = static_cast<const Record*>(CWorkList::obj.blk1[kind]);
    if (records == nullptr) return;
    for (int32_t j = 0; j < CWorkList::obj.num[kind]; ++j) take(records[j]);
}

// The symbol file a registration reply names, when it is another file
// than the exchange file; empty otherwise.
std::string SymbolFileOf(const SYMBOL_PARAM& symbol) {
    if (symbol.source != kSymbolFromFile) return {};
    const std::string file(symbol.file_path, strnlen(symbol.file_path, sizeof symbol.file_path));
    const std::string exchange(symbol.exchange_path, strnlen(symbol.exchange_path, sizeof symbol.exchange_path));
    if (file.empty() || block_from_buffer::SamePathIgnoringCase(file.c_str(), exchange.c_str())) return {};
    return file;
}

}  // namespace

int CObjectCommand::MakeObjectFromSelection() {
    PrtRectWrkList1(2);
    PrtSelectedData1(2);
    ObjectModuleState& state = ObjectState();
    std::memset(&state.symbol, 0, sizeof state.symbol);
    std::strncpy(state.symbol.name, CObjectList::kUnnamed, sizeof state.symbol.name - 1);
    DPT centre{};
    GetCenter1(&centre);
    state.guide.x1 = centre.x;
    state.guide.y1 = centre.y;
    char name[kSymbolNameSize];
    std::memcpy(name, state.symbol.name, sizeof name);
    MakeObjectFromBuffer(name);
    state.state = kWaiting;
    CZemInfo::ms.state = 0;
    state.exclude = 0;
    ClearBuffer();
    return 1;
}

int CObjectCommand::MakeObjectFromBuffer(const char* name) {
    // What a block cannot hold stays in the drawing untouched.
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
    ReleaseCtrMemory();
    ReleaseSrvMemory();
    ReleaseSecMemory();
    ReleasePfrmMemory();
    ReleaseRcbMemory();
    ReleaseRcbmsrMemory();
    ReleaseRcbsignMemory();
    ReleaseClosoidMemory();
    ReleaseRoadMemory();
    if (ExistData() == 0) return 0;

    // The copies are taken before anything of the drawing changes: a page
    // that cannot be read leaves the drawing and its history as they were.
    BlockCopies copies;
    if (TopWorkList() == kPagingFailed) return 0;
    auto next = [this](int kind) {
        switch (kind) {
            case 0: return NextPoint();
            case 1: return NextLine();
            case 2: return NextCircle();
            case 3: return NextEllipse();
            default: return NextWord();
        }
    };
    auto walk = [&](int kind, const auto* page, auto* out) {
        int i = 0;
        for (int32_t j = 0; j < CWorkList::data.pos.count[kind]; ++j) {
            if (i == kWorkHalfPage) {
                i = next(kind);
                if (i != 0) return false;
            }
            out->push_back(page[i]);
            ++i;
        }
        return true;
    };
    if (!walk(0, CWorkList::data.ptdt, &copies.points) || !walk(1, CWorkList::data.line, &copies.lines) ||
        !walk(2, CWorkList::data.cirl, &copies.circles) || !walk(3, CWorkList::data.daen, &copies.ellipses) ||
        !walk(4, CWorkList::data.word, &copies.texts)) {
        MessageBeep(0xFFFFFFFF);
        return 0;
    }
    auto add = [&copies](const auto& record) { copies.Add(record); };
    EachHeld<SPLN>(kObjSpline, add);
    EachHeld<POLY>(kObjPoly, add);
    EachHeld<LABEL>(kObjLabel, add);
    EachHeld<BALLOON>(kObjBalloon, add);
    EachHeld<MEASURE>(kObjMeasure, add);
    EachHeld<HATCH>(kObjHatch, add);

    const LINK* held = static_cast<const LINK*>(obj.blk1[kObjLink]);
    const LINE guide = ObjectState().guide;
    const OBJ_PARAM head = block_from_buffer::NewHead(name, DPT{guide.x1, guide.y1});
    Insertion insertion(head, block_from_buffer::NestingGroups(held, held == nullptr ? 0 : obj.num[kObjLink]));
    OBJECT master = copies.Master(head);

    CUndoStep removal;
    removal.AddBlock(CUndoStep::kReplaces, 1);
    removal.Open();
    RemoveDataFromList();
    FreeObjMemory();
    if (CObjectList().MakeObject(&insertion.link, &master) != 1) {
        // No memory for the block: the figures go back where they were.
        CUndoStep::Withdraw();
        GetDataFromList();
        MessageBeep(0xFFFFFFFF);
        return 0;
    }

    // The undo step learns of the new insertion alone.
    std::memset(obj.num, 0, sizeof obj.num);
    std::memset(reinterpret_cast<char*>(&CWorkList::data) + offsetof(WRK_LST, pos), 0, sizeof(POS));
    CUndoStep made = CUndoStep::Continuing();
    made.Add(CUndoStep::kMakes, kObjLink, &insertion.link);
    made.Commit();
    GetDataFromList();

    SYMBOL_PARAM symbol;
    std::memcpy(&symbol, &ObjectState().symbol, sizeof symbol);
    const std::string file = SymbolFileOf(symbol);
    if (!file.empty() &&
        !block_from_buffer::AddToSymbolFile(file.c_str(), insertion.link, CObjectList::master, CObjectList::no_mstr)) {
        AfxMessageBox(block_from_buffer::SymbolFileFailure(file.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
    }

    // The new block drawn from the copies, a figure in the background's
    // colour in the accent colour.
    obj.num[kObjObject] = 1;
    obj.blk1[kObjObject] = &master;
    PrtObjList1(-1);
    obj.num[kObjObject] = 0;
    obj.blk1[kObjObject] = nullptr;
    return 1;
}
