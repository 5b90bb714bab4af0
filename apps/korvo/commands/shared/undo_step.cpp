#include "shared/undo_step.h"

#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "platform/ui.h"
#include "records/figures.h"
#include "shared/command_shared.h"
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
    // A record's copy alone would share its arrays with the element, and a
    // change the command makes in place afterwards would be the record
    // "before" too. Placed blocks and their links are the history's to
    // keep as they are.
    const bool arrays = kind < kPointFigure && !CWorkList::PlainObjKind(kind) && kind != kObjObject && kind != kObjLink;
    for (int i = 0; i < count; ++i) {
        const char* record = bytes + i * size;
        Entry e{role, kind, {}, false};
        if (arrays && CWorkList::ElementRecordBytes(kind, record, &e.bytes)) {
            e.encoded = true;
        } else {
            e.bytes.assign(record, record + size);
        }
        entries_.push_back(std::move(e));
    }
}

void CUndoStep::AddMadeInPlace(int kind, const void* record) {
    if (kind < 0 || kind >= kObjKinds || record == nullptr || WorkObjRecordSize(kind) == 0) return;
    Entry e{kMakes, kind, {}, false};
    e.in_place = record;
    entries_.push_back(std::move(e));
}

namespace {

// The records of one role, one block per kind as the history reads block
// 1; those made from their bytes own their arrays until it is gone.
class RecordBlocks {
public:
    RecordBlocks() = default;
    RecordBlocks(const RecordBlocks&) = delete;
    RecordBlocks& operator=(const RecordBlocks&) = delete;
    ~RecordBlocks() {
        for (const auto& [kind, at] : decoded_) CWorkList::FreeElementRecord(kind, blocks_[kind].data() + at);
    }
    // The entry's record; false when its bytes are damaged. A record in
    // place is lent as it stands: its arrays stay the drawing's.
    bool Add(int kind, const std::vector<char>& bytes, bool encoded, const void* in_place) {
        std::vector<char>& block = blocks_[kind];
        ++counts_[kind];
        if (in_place != nullptr) {
            const char* record = static_cast<const char*>(in_place);
            block.insert(block.end(), record, record + WorkObjRecordSize(kind));
            return true;
        }
        if (!encoded) {
            block.insert(block.end(), bytes.begin(), bytes.end());
            return true;
        }
        const size_t at = block.size();
        block.insert(block.end(), WorkObjRecordSize(kind), 0);
        if (!CWorkList::ElementRecordFromBytes(kind, bytes, block.data() + at)) return false;
        decoded_.emplace_back(kind, at);
        return true;
    }
    bool Empty() const { return blocks_.empty(); }
    std::map<int, std::vector<char>>& Blocks() { return blocks_; }
    int32_t Count(int kind) { return counts_[kind]; }

private:
    std::map<int, std::vector<char>> blocks_;
    std::map<int, int32_t> counts_;
    std::vector<std::pair<int, size_t>> decoded_;
};

}  // namespace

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
    RecordBlocks kinds;
    for (const Entry& e : entries_) {
        if (e.role != role || e.kind < 0 || e.kind >= kPointFigure) continue;
        if (!kinds.Add(e.kind, e.bytes, e.encoded, e.in_place)) return false;
    }
    if (kinds.Empty()) return true;
    LentBlock lent;
    for (auto& [kind, block] : kinds.Blocks()) {
        CWorkList::obj.num[kind] = kinds.Count(kind);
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
    // holds half a change. A refused write has broken the history, which
    // then takes back no step before it either: the change stands in the
    // drawing whole, and the user is told that it cannot be undone. The
    // commands that would rather take their change back do so on the
    // answer.
    if (!written) {
        if (opened_here && !open) CUndoStack().Withdraw();
        MessageBox(command_shared::DrawingWindow(), kNotRecorded, kNotRecordedCaption, MB_OK | MB_ICONEXCLAMATION);
    }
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
