// Element records apart from the buffer: their bytes with attached arrays,
// the ids they carry, and their way back into the drawing through the
// lists, for the undo history.
#include <cstring>

#include "BundleObj/BundleObj.h"
#include "commit_internal.h"
#include "remove_internal.h"
#include "work_file.h"
#include "workset/element_walk.h"

using namespace workset_internal;

namespace {

static_assert(offsetof(H_FIG, id) == 0 && offsetof(H_WRD, id) == 0, "a figure's id leads its header");

// The id fields of the figures a record holds, in walk order.
struct IdSlots {
    std::vector<char*> at;
    void operator()(DPT&) {}
    void operator()(PTDT& r) { Add(&r.header); }
    void operator()(LINE& r) { Add(&r.header); }
    void operator()(CIRL& r) { Add(&r.header); }
    void operator()(DAEN& r) { Add(&r.header); }
    void operator()(S_WORD& r) { Add(&r.header); }
    void operator()(TEXT& r) { Add(&r.header); }
    void Survey(DPT&, double) {}
    void Add(void* header) { at.push_back(static_cast<char*>(header)); }
};

// Where the record's own id lies: -1 for the kinds known by their
// figures' ids alone.
long HeadIdAt(int kind) {
    if (workset_remove::FigureKind(kind)) return -1;
    return kind == kObjClosoid || kind == kObjRoad ? 4 : 0;
}

// The record's id fields: its own, then its figures'. A body's outline
// frames count too.
std::vector<char*> IdFields(int kind, char* record) {
    IdSlots slots;
    const long head = HeadIdAt(kind);
    if (head >= 0) slots.Add(record + head);
    workset_edit::Positions(kind, record, 1, slots);
    return slots.at;
}

int32_t IdAt(const char* field) {
    int32_t id;
    std::memcpy(&id, field, sizeof id);
    return id;
}

bool Keepable(int kind) { return kind >= 0 && kind < kObjKinds && kind != kObjObject && kind != kObjLink; }

bool Encode(int kind, const char* record, std::vector<char>* out) {
    out->clear();
    RecordIo io(out);
    return RecordCodec(io, kind, const_cast<char*>(record));
}

// A record with arrays of its own made from `bytes`: all of them used, or
// nothing made. Released with FreeSlot.
class Decoded {
public:
    Decoded(int kind, const std::vector<char>& bytes) : kind_(kind), record_(WorkObjRecordSize(kind), 0) {
        Bytes in(bytes.data(), bytes.size());
        RecordIo io(&in, true);
        ok_ = RecordCodec(io, kind, record_.data()) && in.Left() == 0;
    }
    ~Decoded() { FreeSlot(kind_, record_.data(), nullptr); }
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    bool ok() const { return ok_; }
    char* record() { return record_.data(); }

private:
    int kind_;
    std::vector<char> record_;
    bool ok_ = false;
};

// The record's bytes with every id zeroed.
bool IdFreeBytes(int kind, const char* record, std::vector<char>* out) {
    if (!Encode(kind, record, out)) return false;
    Decoded copy(kind, *out);
    if (!copy.ok()) return false;
    for (char* field : IdFields(kind, copy.record())) std::memset(field, 0, sizeof(int32_t));
    return Encode(kind, copy.record(), out);
}

}  // namespace

void workset_internal::TakeStoredIds(int kind, char* record) {
    const DrawingList list = ListOf(kind);
    if (list.count <= 0 || list.data == nullptr) return;
    char* stored = const_cast<char*>(list.data) + static_cast<size_t>(list.count - 1) * WorkObjRecordSize(kind);
    const std::vector<char*> from = IdFields(kind, stored);
    const std::vector<char*> to = IdFields(kind, record);
    for (size_t k = 0; k < from.size() && k < to.size(); ++k) std::memcpy(to[k], from[k], sizeof(int32_t));
}

bool CWorkList::ElementRecordBytes(int kind, const char* record, std::vector<char>* out) {
    return Keepable(kind) && record != nullptr && Encode(kind, record, out);
}

int32_t CWorkList::ElementRecordId(int kind, const char* record) {
    if (!Keepable(kind) || record == nullptr) return 0;
    for (char* field : IdFields(kind, const_cast<char*>(record)))
        if (IdAt(field) != 0) return IdAt(field);
    return 0;
}

long CWorkList::FindDrawingElement(int kind, const std::vector<char>& bytes, int32_t id,
                                   const std::vector<long>& taken) {
    if (!Keepable(kind)) return -1;
    const DrawingList list = ListOf(kind);
    if (list.data == nullptr) return -1;
    const size_t size = WorkObjRecordSize(kind);
    const auto free = [&](long i) { return std::find(taken.begin(), taken.end(), i) == taken.end(); };
    const auto at = [&](long i) { return const_cast<char*>(list.data) + static_cast<size_t>(i) * size; };
    if (id != 0) {
        for (long i = 0; i < list.count; ++i) {
            if (!free(i)) continue;
            for (char* field : IdFields(kind, at(i)))
                if (IdAt(field) == id) return i;
        }
    }
    Decoded wanted(kind, bytes);
    std::vector<char> want;
    if (!wanted.ok() || !IdFreeBytes(kind, wanted.record(), &want)) return -1;
    std::vector<char> have;
    for (long i = 0; i < list.count; ++i)
        if (free(i) && IdFreeBytes(kind, at(i), &have) && have == want) return i;
    return -1;
}

bool CWorkList::AppendElementBytes(int kind, const std::vector<char>& bytes, int32_t* id) {
    if (!Keepable(kind)) return false;
    Decoded record(kind, bytes);
    if (!record.ok() || !AppendElement(kind, record.record())) return false;
    if (id != nullptr) *id = ElementRecordId(kind, record.record());
    return true;
}

void CWorkList::DeleteDrawingElement(int kind, long i) {
    if (Keepable(kind)) DeleteElement(kind, i);
}

void CWorkList::RejoinElements() {
    CBundleObject bundle;
    for (long w = 0; w < CWallList::No; ++w) {
        bundle.RenewWall(w);
        bundle.UniteWall(w);
    }
    for (long p = 0; p < CPillarList::No; ++p) bundle.RenewPillar(p);
    for (long k = 0; k < CKutaiList::No; ++k) bundle.RenewKutai(k);
}
