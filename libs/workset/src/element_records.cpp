// Element records apart from the buffer: their bytes with attached arrays,
// the ids they carry, and their way back into the drawing through the
// lists, for the undo history.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "BundleObj/BundleObj.h"
#include "BundleObj/wall_junctions.h"
#include "commit_internal.h"
#include "openset/openset.h"
#include "gridset/gridset.h"
#include "pillarset/pillarset.h"
#include "remove_internal.h"
#include "survey_history.h"
#include "wallset/wallset.h"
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
    if (kind == kObjSurvey && SurveyKeptBytes(*reinterpret_cast<const SURVEY*>(record), out)) return true;
    out->clear();
    RecordIo io(out);
    return RecordCodec(io, kind, const_cast<char*>(record));
}

// `record` (zeroed) made from all of `bytes`, with arrays of its own;
// false for damaged bytes, arrays made before left in it.
bool Decode(int kind, const std::vector<char>& bytes, char* record) {
    if (kind == kObjSurvey && IsSurveyKeptForm(bytes))
        return SurveyFromKeptBytes(bytes, reinterpret_cast<SURVEY*>(record));
    Bytes in(bytes.data(), bytes.size());
    RecordIo io(&in, true);
    return RecordCodec(io, kind, record) && in.Left() == 0;
}

// A record with arrays of its own made from `bytes`: all of them used, or
// nothing made. Released with FreeSlot.
class Decoded {
public:
    Decoded(int kind, const std::vector<char>& bytes) : kind_(kind), record_(WorkObjRecordSize(kind), 0) {
        ok_ = Decode(kind, bytes, record_.data());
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

// Zeroes the line and circle slots of `r` past the counts.
template <typename R>
void ClearPast(R* r, int32_t lines, int32_t circles, int32_t room) {
    const auto clear = [room](auto* slots, int32_t used) {
        const int32_t from = std::clamp(used, 0, room);
        std::memset(static_cast<void*>(slots + from), 0, sizeof(*slots) * static_cast<size_t>(room - from));
    };
    clear(r->lines, lines);
    clear(r->circles, circles);
}
template <typename R>
void ClearPastOwnCounts(char* record, int32_t room) {
    R* r = reinterpret_cast<R*>(record);
    ClearPast(r, r->line_count, r->circle_count, room);
}
template <typename R>
void ClearPastCountBlock(char* record, int32_t room) {
    R* r = reinterpret_cast<R*>(record);
    ClearPast(r, r->counts.line_count, r->counts.circle_count, room);
}

// Slots past a record's counts carry no meaning: a wall, pillar or body
// joined again keeps there whatever an earlier cut left. They are cleared
// before records are compared by their contents.
void ClearUnusedSlots(int kind, char* record) {
    switch (kind) {
        case kObjWall: return ClearPastOwnCounts<WALL>(record, kElementFigures);
        case kObjPillar: return ClearPastOwnCounts<PILLAR>(record, kElementFigures);
        case kObjOpen: return ClearPastOwnCounts<OPEN>(record, kElementFigures);
        case kObjKutai: return ClearPastOwnCounts<KUTAI>(record, kElementFigures);
        case kObjSteel: return ClearPastCountBlock<STEEL>(record, kElementFigures);
        case kObjArcObj: return ClearPastCountBlock<ARCOBJ>(record, kArcObjFigures);
        default: return;
    }
}

// The record's bytes with every id zeroed and the slots past its counts
// cleared.
bool IdFreeBytes(int kind, const char* record, std::vector<char>* out) {
    if (!Encode(kind, record, out)) return false;
    Decoded copy(kind, *out);
    if (!copy.ok()) return false;
    for (char* field : IdFields(kind, copy.record())) std::memset(field, 0, sizeof(int32_t));
    ClearUnusedSlots(kind, copy.record());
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

bool CWorkList::ElementRecordFromBytes(int kind, const std::vector<char>& bytes, char* record) {
    if (!Keepable(kind) || record == nullptr) return false;
    if (Decode(kind, bytes, record)) return true;
    FreeSlot(kind, record, nullptr);
    std::memset(record, 0, WorkObjRecordSize(kind));
    return false;
}

void CWorkList::FreeElementRecord(int kind, char* record) {
    if (Keepable(kind) && record != nullptr) FreeSlot(kind, record, nullptr);
}

int32_t CWorkList::ElementRecordId(int kind, const char* record) {
    if (!Keepable(kind) || record == nullptr) return 0;
    // The fields in IdFields' order, none gathered: a history asks this of
    // every record it keeps.
    struct FirstId {
        int32_t id = 0;
        void operator()(DPT&) {}
        void operator()(PTDT& r) { Add(&r.header); }
        void operator()(LINE& r) { Add(&r.header); }
        void operator()(CIRL& r) { Add(&r.header); }
        void operator()(DAEN& r) { Add(&r.header); }
        void operator()(S_WORD& r) { Add(&r.header); }
        void operator()(TEXT& r) { Add(&r.header); }
        void Survey(DPT&, double) {}
        void Add(const void* header) {
            if (id == 0) id = IdAt(static_cast<const char*>(header));
        }
    } first;
    const long head = HeadIdAt(kind);
    if (head >= 0) first.Add(record + head);
    if (first.id == 0) workset_edit::Positions(kind, const_cast<char*>(record), 1, first);
    return first.id;
}

bool CWorkList::FindDrawingElements(int kind, const std::vector<std::pair<int32_t, const std::vector<char>*>>& wanted,
                                    std::vector<long>* indices) {
    if (wanted.empty()) return true;
    if (!Keepable(kind)) return false;
    const DrawingList list = ListOf(kind);
    if (list.data == nullptr || list.count <= 0) return false;
    const size_t size = WorkObjRecordSize(kind);
    const auto at = [&](long i) { return const_cast<char*>(list.data) + static_cast<size_t>(i) * size; };
    // An id can be carried by several elements (two hatchings of one
    // circle both carry the circle's id as their boundary's): among them
    // the one whose record is the recorded one, else the one whose
    // contents are (an element put back by an undo has new ids in its
    // figures, the record the history keeps the old ones), else the first
    // not taken.
    std::unordered_map<int32_t, std::vector<long>> by_id;
    for (long i = 0; i < list.count; ++i)
        for (char* field : IdFields(kind, at(i))) {
            if (IdAt(field) == 0) continue;
            std::vector<long>& holders = by_id[IdAt(field)];
            if (holders.empty() || holders.back() != i) holders.push_back(i);
        }
    std::vector<long> found(wanted.size(), -1);
    std::unordered_set<long> taken;
    size_t left = 0;
    std::vector<char> bytes;
    for (size_t w = 0; w < wanted.size(); ++w) {
        const auto hit = wanted[w].first != 0 ? by_id.find(wanted[w].first) : by_id.end();
        long chosen = -1;
        if (hit != by_id.end()) {
            long first = -1, same_contents = -1;
            std::vector<char> wanted_contents, contents;
            bool contents_tried = false, contents_known = false;
            for (long i : hit->second) {
                if (taken.count(i) != 0) continue;
                if (first < 0) first = i;
                if (hit->second.size() == 1) break;
                if (ElementRecordBytes(kind, at(i), &bytes) && bytes == *wanted[w].second) {
                    chosen = i;
                    break;
                }
                if (same_contents >= 0) continue;
                if (!contents_tried) {
                    contents_tried = true;
                    Decoded record(kind, *wanted[w].second);
                    contents_known = record.ok() && IdFreeBytes(kind, record.record(), &wanted_contents);
                }
                if (contents_known && IdFreeBytes(kind, at(i), &contents) && contents == wanted_contents)
                    same_contents = i;
            }
            if (chosen < 0) chosen = same_contents >= 0 ? same_contents : first;
        }
        if (chosen >= 0) {
            taken.insert(chosen);
            found[w] = chosen;
        } else {
            ++left;
        }
    }
    if (left > 0) {
        std::unordered_multimap<std::string, size_t> by_contents;
        for (size_t w = 0; w < wanted.size(); ++w) {
            if (found[w] >= 0) continue;
            Decoded record(kind, *wanted[w].second);
            std::vector<char> bytes;
            if (!record.ok() || !IdFreeBytes(kind, record.record(), &bytes)) return false;
            by_contents.emplace(std::string(bytes.begin(), bytes.end()), w);
        }
        std::vector<char> have;
        for (long i = 0; i < list.count && !by_contents.empty(); ++i) {
            if (taken.count(i) != 0 || !IdFreeBytes(kind, at(i), &have)) continue;
            const auto hit = by_contents.find(std::string(have.begin(), have.end()));
            if (hit == by_contents.end()) continue;
            found[hit->second] = i;
            taken.insert(i);
            by_contents.erase(hit);
        }
        if (!by_contents.empty()) return false;
    }
    indices->insert(indices->end(), found.begin(), found.end());
    return true;
}

namespace {

// An opening let go by the wall that held it is hidden and holds its guide
// outline alone (four lines, or two lines and two arcs); its list makes
// every opening whole from its frame, so one that comes back let go is cut
// down again to those figures, which the list lays first.
void CutLetGoOpening(const OPEN& recorded) {
    const int32_t lines = recorded.line_count, circles = recorded.circle_count;
    const bool outline_only = (circles == 0 && lines == 4) || (circles == 2 && lines == 2);
    if (recorded.param.sill != 0 || !outline_only || COpenwallList::No <= 0) return;
    OPEN& made = COpenwallList::data[COpenwallList::No - 1];
    const int32_t made_lines = made.line_count, made_circles = made.circle_count;
    made.line_count = std::clamp(lines, int32_t{0}, made_lines);
    made.circle_count = std::clamp(circles, int32_t{0}, made_circles);
}

}  // namespace

namespace {

// A grid is made again from its parameters, which write its texts anew: the
// texts it was kept with (one changed inside it) are put back, each keeping
// the id the list gave it.
void KeepGridTexts(const STREET& kept) {
    if (CStreetList::No <= 0) return;
    STREET& made = CStreetList::data[CStreetList::No - 1];
    const int32_t count = made.text_count;  // the records are packed: by value
    if (count != kept.text_count) return;
    for (int32_t k = 0; k < std::clamp<int32_t>(count, 0, kStreetFigures); ++k) {
        const int32_t made_id = made.texts[k].header.id;
        made.texts[k] = kept.texts[k];
        made.texts[k].header.id = made_id;
    }
}

}  // namespace

bool CWorkList::AppendElementBytes(int kind, const std::vector<char>& bytes, int32_t* id) {
    if (!Keepable(kind)) return false;
    Decoded record(kind, bytes);
    if (!record.ok() || !AppendElement(kind, record.record())) return false;
    if (kind == kObjOpen) CutLetGoOpening(*reinterpret_cast<const OPEN*>(record.record()));
    if (kind == kObjStreet) KeepGridTexts(*reinterpret_cast<const STREET*>(record.record()));
    if (id != nullptr) *id = ElementRecordId(kind, record.record());
    return true;
}

namespace {

// Where a wall's or pillar's definition ends and the figures made from it
// begin; 0 for the other kinds.
size_t DefinitionSize(int kind) {
    switch (kind) {
        case kObjWall: return offsetof(WALL, line_count);
        case kObjPillar: return offsetof(PILLAR, point_flag);
        default: return 0;
    }
}

}  // namespace

bool CWorkList::SameElementDefinition(int kind, const std::vector<char>& a, const std::vector<char>& b) {
    const size_t size = DefinitionSize(kind);
    if (size == 0) return false;
    Decoded x(kind, a);
    Decoded y(kind, b);
    if (!x.ok() || !y.ok()) return false;
    for (Decoded* d : {&x, &y})
        for (char* field : IdFields(kind, d->record())) std::memset(field, 0, sizeof(int32_t));
    return std::memcmp(x.record(), y.record(), size) == 0;
}

bool CWorkList::AppendElementAsRecorded(int kind, const std::vector<char>& bytes, int32_t* id) {
    if (!Keepable(kind)) return false;
    Decoded record(kind, bytes);
    if (!record.ok() || !AppendElement(kind, record.record())) return false;
    const long last = ListOf(kind).count - 1;
    bool restored = true;
    if (kind == kObjWall) {
        restored = CWallList().RestoreFigures(last, *reinterpret_cast<const WALL*>(record.record())) == 1;
    } else if (kind == kObjPillar) {
        restored = CPillarList().RestoreFigures(last, *reinterpret_cast<const PILLAR*>(record.record())) == 1;
    }
    if (restored) TakeStoredIds(kind, record.record());
    if (id != nullptr) *id = ElementRecordId(kind, record.record());
    return restored;
}

void CWorkList::DeleteDrawingElement(int kind, long i) {
    if (Keepable(kind)) DeleteElement(kind, i);
}

void CWorkList::RejoinElements() {
    CBundleObject bundle;
    for (long w = 0; w < CWallList::No; ++w) bundle.RenewWall(w);
    // One index of the walls' ends for the whole drawing, not a search of
    // every wall per wall.
    UniteEveryWall(nullptr);
    for (long p = 0; p < CPillarList::No; ++p) bundle.RenewPillar(p);
    for (long k = 0; k < CKutaiList::No; ++k) bundle.RenewKutai(k);
}

void CWorkList::RejoinElements(const std::vector<long>& walls, const std::vector<long>& pillars) {
    CBundleObject bundle;
    for (long w : walls) bundle.RenewWall(w);
    if (!walls.empty()) UniteWalls(walls, nullptr);
    for (long p : pillars) bundle.RenewPillar(p);
}
