#include "shared/undo_step.h"

#include <cstring>
#include <map>
#include <memory>

#include "UndoStack/UndoStack.h"
#include "records/figures.h"
#include "shared/element_put_back.h"
#include "shared/selection_put_back.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace {

// The work buffer as a command left it, given back when the history has
// read the lent block 1.
class LentBlock {
public:
    LentBlock() : data_(std::make_unique<WRK_LST>(CWorkList::data)), objects_(CWorkList::obj) {
        // Block 1 lends only the elements: no single figure of the
        // command's pages goes with them.
        CWorkList::data.pos = POS{};
        CWorkList::obj = OBJ_LST{};
    }
    ~LentBlock() {
        CWorkList::data = *data_;
        CWorkList::obj = objects_;
    }
    LentBlock(const LentBlock&) = delete;
    LentBlock& operator=(const LentBlock&) = delete;

private:
    std::unique_ptr<WRK_LST> data_;
    OBJ_LST objects_;
};

}  // namespace

CUndoStep CUndoStep::Continuing() {
    CUndoStep step;
    step.continuing_ = true;
    return step;
}

size_t CUndoStep::RecordSize(int kind) {
    switch (kind) {
        case kPointFigure: return sizeof(PTDT);
        case kLineFigure: return sizeof(LINE);
        case kCircleFigure: return sizeof(CIRL);
        case kEllipseFigure: return sizeof(DAEN);
        case kWordFigure: return sizeof(S_WORD);
        default: break;
    }
    if (kind < 0 || kind >= kObjKinds) return 0;
    return WorkObjRecordSize(kind);
}

void CUndoStep::Add(Role role, int kind, const void* records, int count) {
    const size_t size = RecordSize(kind);
    if (size == 0 || records == nullptr || count < 1) return;
    const char* bytes = static_cast<const char*>(records);
    for (int i = 0; i < count; ++i) {
        entries_.push_back(Entry{role, kind, std::vector<char>(bytes + i * size, bytes + (i + 1) * size)});
    }
}

bool CUndoStep::Write(Role role, bool* open) {
    CUndoStack undo;
    const int mark = static_cast<int>(role);
    if (!WriteBlocks(role, open)) return false;
    // Single figures one by one.
    for (Entry& e : entries_) {
        if (e.role != role || e.kind < kPointFigure) continue;
        void* r = e.bytes.data();
        const bool fresh = *open;
        int done = 0;
        switch (e.kind) {
            case kPointFigure:
                done = fresh ? undo.RecordPoint(mark, static_cast<PTDT*>(r)) : undo.AddPoint(mark, static_cast<PTDT*>(r));
                break;
            case kLineFigure:
                done = fresh ? undo.RecordLine(mark, static_cast<LINE*>(r)) : undo.AddLine(mark, static_cast<LINE*>(r));
                break;
            case kCircleFigure:
                done = fresh ? undo.RecordCircle(mark, static_cast<CIRL*>(r))
                             : undo.AddCircle(mark, static_cast<CIRL*>(r));
                break;
            case kEllipseFigure:
                done = fresh ? undo.RecordEllipse(mark, static_cast<DAEN*>(r))
                             : undo.AddEllipse(mark, static_cast<DAEN*>(r));
                break;
            default:
                done = fresh ? undo.RecordWord(mark, static_cast<S_WORD*>(r))
                             : undo.AddWord(mark, static_cast<S_WORD*>(r));
                break;
        }
        if (done != 1) return false;
        *open = false;
    }
    // The elements of every kind at once, through block 1.
    std::map<int, std::vector<char>> kinds;
    std::map<int, int32_t> counts;
    for (const Entry& e : entries_) {
        if (e.role != role || e.kind < 0 || e.kind >= kPointFigure) continue;
        std::vector<char>& block = kinds[e.kind];
        block.insert(block.end(), e.bytes.begin(), e.bytes.end());
        ++counts[e.kind];
    }
    if (kinds.empty()) return true;
    LentBlock lent;
    for (auto& [kind, block] : kinds) {
        CWorkList::obj.num[kind] = counts[kind];
        CWorkList::obj.blk1[kind] = block.data();
    }
    const int done = *open ? undo.RecordData1(mark) : undo.AddData1(mark);
    if (done != 1) return false;
    *open = false;
    return true;
}

bool CUndoStep::Commit() {
    if (entries_.empty()) return true;
    bool open = !continuing_;
    const bool opened_here = open;
    const bool written = Write(kReplaces, &open) && Write(kMakes, &open);
    // A part refused: the part written comes out again, so that no step
    // holds half a change.
    if (!written && opened_here && !open) CUndoStack().Withdraw();
    entries_.clear();
    return written;
}

int CUndoStep::GiveUpSelection(bool redraw) { return PutSelectionBack(redraw); }

int CUndoStep::GiveUpElement(int kind, const void* record) { return PutElementBack(kind, record); }

void CUndoStep::AddBlock(Role role, int block) {
    if (block != 1 && block != 2) return;
    entries_.push_back(Entry{role, block == 1 ? kWorkBlockOne : kWorkBlockTwo, {}});
}

bool CUndoStep::WriteBlocks(Role role, bool* open) {
    CUndoStack undo;
    const int mark = static_cast<int>(role);
    for (const Entry& e : entries_) {
        if (e.role != role || e.kind >= 0) continue;
        const bool first = e.kind == kWorkBlockOne;
        const int done = *open ? (first ? undo.RecordData1(mark) : undo.RecordData2(mark))
                               : (first ? undo.AddData1(mark) : undo.AddData2(mark));
        if (done != 1) return false;
        *open = false;
    }
    return true;
}

bool CUndoStep::Withdraw() { return CUndoStack().Withdraw() == 1; }

bool CUndoStep::AddBlockTwo(Role role) {
    struct Pages : CWorkList {
        using CWorkList::TwinVisitor;
        using CWorkList::VisitTwins;
    };
    struct Adder : Pages::TwinVisitor {
        CUndoStep* step = nullptr;
        Role role = kMakes;
        void operator()(const PTDT&, PTDT& two) override { step->Add(role, kPointFigure, &two); }
        void operator()(const LINE&, LINE& two) override { step->Add(role, kLineFigure, &two); }
        void operator()(const CIRL&, CIRL& two) override { step->Add(role, kCircleFigure, &two); }
        void operator()(const DAEN&, DAEN& two) override { step->Add(role, kEllipseFigure, &two); }
        void operator()(const S_WORD&, S_WORD& two) override { step->Add(role, kWordFigure, &two); }
    } adder;
    adder.step = this;
    adder.role = role;
    Pages work;
    const bool read = work.VisitTwins(adder) == 1;
    for (int kind = 0; kind < kObjKinds; ++kind) Add(role, kind, CWorkList::obj.blk2[kind], CWorkList::obj.num[kind]);
    return read;
}

void CUndoStep::AddHeldElements(Role role) {
    for (int kind = 0; kind < kObjKinds; ++kind) Add(role, kind, CWorkList::obj.blk1[kind], CWorkList::obj.num[kind]);
}

bool AddGroupChangeToLastStep(int group, const GROUP_REC& before) {
    const _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->group == nullptr || group < 0 || group >= t->head.groups) return false;
    CUndoStack undo;
    const GROUP_REC after = CZemInfo::_tbl->group[group];
    return undo.AddGroupEntry(2, group, before) == 1 && undo.AddGroupEntry(1, group, after) == 1;
}

bool CUndoStep::BeforeUnrecordedChange() {
    if (CUndoStack::BeforeChange == nullptr) return false;
    CUndoStack::BeforeChange();
    return true;
}
