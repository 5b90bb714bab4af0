// The block store: its static arrays, their growth, and the registration
// numbers of additions.
#include "objset/objset.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "block_store.h"
#include "geomkit/texts.h"
#include "listcommon/owned_store.h"
#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"

// Keeps masters, placed objects and links in three growing arrays that exist once for the whole
// program. Placed objects and links share the one count No, so a pair is reserved and appended
// together, and a removal takes the link before the placed object. Next to each shared pointer
// stands a private one with its capacity, which tells whether the array is still the store's own.
// Two caches, a running sum and a set of numbers, feed the choice of a new registration number.
OBJECT* CObjectList::master = nullptr;
int32_t CObjectList::no_mstr = 0;
OBJECT* CObjectList::data = nullptr;
LINK* CObjectList::insert = nullptr;
int32_t CObjectList::No = 0;

namespace objset {

namespace {

// The arrays the store made and their capacities, in records.
OBJECT* data_block = nullptr;
long data_capacity = 0;
LINK* insert_block = nullptr;
long insert_capacity = 0;
OBJECT* master_block = nullptr;
long master_capacity = 0;

using listcommon::WrapAdd;

// ---- running sums of the numbers, so that an addition proposes its number
// without walking the store. Each covers the records of the array it was
// taken from up to a count; a changed array or a count below it (other code
// changed the store) makes it start again.

// cutup(x + y) of the first point, line, circle and ellipse and of the four
// corners of the first text of a placed object.
int32_t SeedOf(const OBJECT& o) {
    int32_t seed = 0;
    auto add = [&](double x, double y) { seed = WrapAdd(seed, cutup(x + y)); };
    if (o.counts.point_count > 0 && o.points != nullptr) add(o.points[0].x, o.points[0].y);
    if (o.counts.line_count > 0 && o.lines != nullptr) add(o.lines[0].x1, o.lines[0].y1);
    if (o.counts.circle_count > 0 && o.circles != nullptr) add(o.circles[0].x, o.circles[0].y);
    if (o.counts.ellipse_count > 0 && o.ellipses != nullptr) add(o.ellipses[0].x, o.ellipses[0].y);
    if (o.counts.text_count > 0 && o.texts != nullptr) {
        const S_WORD& t = o.texts[0];
        add(t.c1.x, t.c1.y);
        add(t.c2.x, t.c2.y);
        add(t.c3.x, t.c3.y);
        add(t.c4.x, t.c4.y);
    }
    return seed;
}

struct SeedSum {
    const OBJECT* array = nullptr;
    long covered = 0;
    int32_t sum = 0;  // of the seeds of the first `covered` placed objects
};
SeedSum seeds;

// The numbers the store uses: masters' regNo, links' regNo and objNo,
// placed objects' objNo.
struct Used {
    // These three pointers are compared with the store's and never read through, since the array
    // may have been released since.
    const OBJECT* masters = nullptr;
    long masterCount = 0;
    const LINK* links = nullptr;
    long linkCount = 0;
    const OBJECT* placed = nullptr;
    long placedCount = 0;
    std::unordered_set<int32_t> numbers;
};
Used used;

void CoverUsed() {
    const long masters = MasterCount();
    const long links = LinkCount();
    const long placed = PlacedCount();
    // The set doesn't say which array gave a number, so one pointer or count that doesn't fit
    // drops all of it. Otherwise only new records are read: with 10 masters covered and 12
    // present, masters 10 and 11 go in.
    if (used.masters != CObjectList::master || used.masterCount > masters || used.links != CObjectList::insert ||
        used.linkCount > links || used.placed != CObjectList::data || used.placedCount > placed) {
        used = Used{CObjectList::master, 0, CObjectList::insert, 0, CObjectList::data, 0, {}};
    }
    for (; used.masterCount < masters; ++used.masterCount) {
        // The unary plus makes a temporary int, so insert binds its reference to that and not to
        // the field, which a packed record would not allow.
        used.numbers.insert(+CObjectList::master[used.masterCount].head.reg_no);
    }
    for (; used.linkCount < links; ++used.linkCount) {
        used.numbers.insert(+CObjectList::insert[used.linkCount].head.reg_no);
        used.numbers.insert(+CObjectList::insert[used.linkCount].head.obj_no);
    }
    for (; used.placedCount < placed; ++used.placedCount) {
        used.numbers.insert(+CObjectList::data[used.placedCount].head.obj_no);
    }
}

bool InUse(int32_t n) {
    CoverUsed();
    return used.numbers.count(n) != 0;
}

// The count goes on as a local copy, so No, which two arrays share, is left for the caller to set.
template <typename Record>
void ReleaseOwned(Record*& data, int32_t count, Record*& block, long& capacity, void (*release)(Record*)) {
    int32_t no = count;
    listcommon::ReleaseOwnedStore(data, no, block, capacity, release);
}

}  // namespace

long PlacedCount() {
    return listcommon::RecordsToWalk(CObjectList::data, CObjectList::No, data_block, data_capacity);
}

long LinkCount() {
    return listcommon::RecordsToWalk(CObjectList::insert, CObjectList::No, insert_block, insert_capacity);
}

long MasterCount() {
    return listcommon::RecordsToWalk(CObjectList::master, CObjectList::no_mstr, master_block, master_capacity);
}

bool OwnsPlaced() {
    return listcommon::OwnsRecords(CObjectList::data, data_block) &&
           listcommon::OwnsRecords(CObjectList::insert, insert_block);
}

bool ReservePlaced() {
    if (!OwnsPlaced()) return false;
    // A failure on the second array leaves the first with spare room only; a new record counts
    // once AppendPlaced raises No.
    return listcommon::GrowOwnedStore(CObjectList::data, CObjectList::No, data_block, data_capacity) &&
           listcommon::GrowOwnedStore(CObjectList::insert, CObjectList::No, insert_block, insert_capacity);
}

bool ReserveMaster() {
    return listcommon::GrowOwnedStore(CObjectList::master, CObjectList::no_mstr, master_block, master_capacity);
}

// The smaller count gives both records one index. The assignments copy the pointers inside the
// records, so the caller must not release those arrays afterwards.
void AppendPlaced(const OBJECT& placed, const LINK& link) {
    const long n = std::min(PlacedCount(), LinkCount());
    CObjectList::data[n] = placed;
    CObjectList::insert[n] = link;
    CObjectList::No = static_cast<int32_t>(n + 1);
}

void AppendMaster(const OBJECT& m) {
    const long n = MasterCount();
    CObjectList::master[n] = m;
    CObjectList::no_mstr = static_cast<int32_t>(n + 1);
}

void RemovePlaced(long i) {
    const long n = PlacedCount();
    if (!listcommon::IsIndexIn(i, n)) return;
    // The seed comes off before ReleaseBlock, as SeedOf reads the figures. A sum over only part of
    // the objects is dropped: with 2 of 3 covered, removing object 0 moves the uncovered object 2
    // into the covered range.
    if (seeds.array == CObjectList::data && seeds.covered == n) {
        // The sum keeps covering every placed object.
        seeds.sum = listcommon::WrapSubtract(seeds.sum, SeedOf(CObjectList::data[i]));
        seeds.covered = n - 1;
    } else {
        seeds = SeedSum{};
    }
    ReleaseBlock(&CObjectList::data[i]);
    listcommon::RemoveOwnedRecord(CObjectList::data, i, n, CObjectList::No);
}

// LinkCount follows No, so this must run while No still counts the placed object; with No already
// lowered from 3 to 2 the third link would be out of reach.
void RemoveLink(long k, bool keepOrder) {
    const long n = LinkCount();
    if (!listcommon::IsIndexIn(k, n)) return;
    ReleaseLink(&CObjectList::insert[k]);
    if (keepOrder) {
        // Links A B C D with k = 1 move n - 1 - k = 2 records and give A C D D; for the last link
        // nothing moves.
        std::memmove(static_cast<void*>(&CObjectList::insert[k]), &CObjectList::insert[k + 1],
                     sizeof(LINK) * static_cast<size_t>(n - 1 - k));
    } else if (k != n - 1) {
        CObjectList::insert[k] = CObjectList::insert[n - 1];
    }
    // After a move the last slot still holds the pointers of the record taken from it. Clearing it
    // leaves one owner for those arrays.
    std::memset(static_cast<void*>(&CObjectList::insert[n - 1]), 0, sizeof(LINK));
}

void ReleaseEmptyPlaced() {
    if (CObjectList::No > 0) return;
    ReleaseOwned(CObjectList::insert, 0, insert_block, insert_capacity, ReleaseLink);
    ReleaseOwned(CObjectList::data, 0, data_block, data_capacity, ReleaseBlock);
    CObjectList::No = 0;
}

bool ReplacePlaced(const OBJECT& placed) {
    if (!listcommon::OwnsRecords(CObjectList::data, data_block)) return false;
    const long n = PlacedCount();
    // An array is made only when the store has none, and before any release, so a failure leaves
    // the old objects whole.
    if (data_capacity < 1 && !listcommon::GrowOwnedStore(CObjectList::data, CObjectList::No, data_block,
                                                         data_capacity)) {
        return false;
    }
    for (long i = 0; i < n; ++i) ReleaseBlock(&CObjectList::data[i]);
    CObjectList::data = data_block;
    // The old slots hold pointers to arrays just released; all n are cleared, and at least one,
    // since n may be 0.
    std::memset(static_cast<void*>(CObjectList::data), 0, sizeof(OBJECT) * static_cast<size_t>(std::max(n, 1L)));
    CObjectList::data[0] = placed;
    CObjectList::No = 1;
    // The array can keep its address while its object is new, so the address test alone would not
    // notice the change.
    seeds = SeedSum{};
    return true;
}

void Empty() {
    const int32_t placed = static_cast<int32_t>(PlacedCount());
    ReleaseOwned(CObjectList::insert, static_cast<int32_t>(LinkCount()), insert_block, insert_capacity, ReleaseLink);
    ReleaseOwned(CObjectList::data, placed, data_block, data_capacity, ReleaseBlock);
    ReleaseOwned(CObjectList::master, static_cast<int32_t>(MasterCount()), master_block, master_capacity,
                 ReleaseBlock);
    CObjectList::No = 0;
    CObjectList::no_mstr = 0;
    seeds = SeedSum{};
    // New arrays may come back at the addresses of the old ones.
    used = Used{};
}

namespace {

// A new array of room for `count` records holding `from`; false when it
// cannot be had.
template <typename Record>
bool FreshArray(const std::vector<Record>& from, Record** array, long* capacity) {
    *array = nullptr;
    *capacity = 0;
    if (from.empty()) return true;
    if (!listcommon::ReserveStore(*array, 0, *capacity, static_cast<long>(from.size()))) return false;
    // A byte copy: until the staged side lets go, both copies hold the same inner pointers.
    std::memcpy(static_cast<void*>(*array), from.data(), sizeof(Record) * from.size());
    return true;
}

}  // namespace

bool Install(StagedBlocks* staged) {
    OBJECT* masters = nullptr;
    OBJECT* placed = nullptr;
    LINK* links = nullptr;
    long masterRoom = 0;
    long placedRoom = 0;
    long linkRoom = 0;
    if (!FreshArray(staged->masters, &masters, &masterRoom) || !FreshArray(staged->placed, &placed, &placedRoom) ||
        !FreshArray(staged->links, &links, &linkRoom)) {
        // Only the new record arrays go; the arrays inside the records still belong to `staged`.
        listcommon::ReleaseStore(masters, masterRoom);
        listcommon::ReleaseStore(placed, placedRoom);
        listcommon::ReleaseStore(links, linkRoom);
        return false;
    }
    Empty();
    master_block = CObjectList::master = masters;
    master_capacity = masterRoom;
    data_block = CObjectList::data = placed;
    data_capacity = placedRoom;
    insert_block = CObjectList::insert = links;
    insert_capacity = linkRoom;
    CObjectList::no_mstr = static_cast<int32_t>(staged->masters.size());
    CObjectList::No = static_cast<int32_t>(staged->placed.size());
    // The store now owns the inner arrays, so `staged` has to give them up.
    staged->HandOver();
    return true;
}

bool ReplaceMasters(StagedBlocks* staged) {
    OBJECT* masters = nullptr;
    long room = 0;
    if (!FreshArray(staged->masters, &masters, &room)) return false;
    ReleaseOwned(CObjectList::master, static_cast<int32_t>(MasterCount()), master_block, master_capacity,
                 ReleaseBlock);
    master_block = CObjectList::master = masters;
    master_capacity = room;
    CObjectList::no_mstr = static_cast<int32_t>(staged->masters.size());
    // Only the masters changed hands; staged links and placed objects stay with `staged`.
    staged->masters.clear();
    used = Used{};
    return true;
}

// Proposes a number from the tick count, both counts and the seed sum, then steps on until InUse
// finds it free. The number is not recorded: it counts as used only when a record carrying it is
// in the store.
int32_t NewRegisterNo() {
    const long n = PlacedCount();
    if (seeds.array != CObjectList::data || seeds.covered > n) seeds = SeedSum{CObjectList::data, 0, 0};
    for (; seeds.covered < n; ++seeds.covered) seeds.sum = WrapAdd(seeds.sum, SeedOf(CObjectList::data[seeds.covered]));
    // Every placed object but the last.
    const int32_t sum = n > 0 ? listcommon::WrapSubtract(seeds.sum, SeedOf(CObjectList::data[n - 1])) : 0;
    // Seeds 10, 20 and 5 sum to 35, and to 30 without the last; with tick count 1000, 4 masters
    // and No 3 the proposal is 1000 + 4 + 3 + 30 = 1037.
    int32_t proposed = WrapAdd(WrapAdd(static_cast<int32_t>(GetTickCount()), CObjectList::no_mstr), CObjectList::No);
    proposed = WrapAdd(proposed, sum);
    int32_t number = NextId(proposed);
    while (InUse(number)) number = NextId(WrapAdd(number, 1));
    return number;
}

bool NumberInUse(int32_t n) { return InUse(n); }

int FindMaster(const OBJECT* masters, long count, int32_t regNo) {
    for (long i = 0; i < count; ++i) {
        if (masters[i].head.reg_no == regNo) return static_cast<int>(i);
    }
    return CObjectList::kNotFound;
}

MasterIndex::MasterIndex(const OBJECT* masters, long count) {
    // The count must not be negative, as it would turn into a huge size here. emplace keeps the
    // entry already there, so for regNo 7, 9, 7 Find(7) gives 0, the same as FindMaster.
    first_.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) first_.emplace(+masters[i].head.reg_no, static_cast<int>(i));
}

int MasterIndex::Find(int32_t regNo) const {
    const auto found = first_.find(regNo);
    return found == first_.end() ? CObjectList::kNotFound : found->second;
}

GroupIndex::GroupIndex(const OBJECT* masters, long count) {
    for (long i = 0; i < count; ++i) {
        GroupLayer first{};
        // A master without a figure is passed over, so a later one with the same objNo can supply
        // the group; after that emplace ignores further ones.
        if (FirstFigure(masters[i], true, &first)) group_.emplace(+masters[i].head.obj_no, first.group);
    }
}

int GroupIndex::Find(int32_t objNo) const {
    const auto found = group_.find(objNo);
    return found == group_.end() ? 0 : found->second;
}

}  // namespace objset

// ---------------------------------------------------------------- members

CObjectList::CObjectList() = default;

// The arrays are static, so they outlive the instance; FreeMemory is what empties them.
CObjectList::~CObjectList() = default;

int CObjectList::FreeMemory() {
    objset::Empty();
    return 1;
}

int32_t CObjectList::GetRegisterNo() { return objset::NewRegisterNo(); }

int CObjectList::GetBlockNo(long regNo) {
    return objset::FindMaster(master, objset::MasterCount(), static_cast<int32_t>(regNo));
}

int CObjectList::EnabledMaster(long i) {
    if (!listcommon::IsIndexIn(i, objset::MasterCount())) return 0;
    const int32_t reg = master[i].head.reg_no;
    for (long k = 0; k < objset::LinkCount(); ++k) {
        if (insert[k].head.reg_no == reg) return 1;
        bool named = false;
        // The callback returns nothing that could stop the walk, so an earlier hit is kept through
        // the remaining heads.
        objset::ForEachNestedHead(insert[k], [&](const OBJ_PARAM& h) { named = named || h.reg_no == reg; });
        if (named) return 1;
    }
    return 0;
}

int CObjectList::EnabledInsert(long i) {
    if (!listcommon::IsIndexIn(i, objset::LinkCount())) return 0;
    return GetBlockNo(insert[i].head.reg_no) != kNotFound ? 1 : 0;
}

namespace {

// The group and layer of placed object i's first figure; false for none.
bool FirstOfPlaced(long i, objset::GroupLayer* found) {
    if (!listcommon::IsIndexIn(i, objset::PlacedCount())) return false;
    return objset::FirstFigure(CObjectList::data[i], false, found);
}

}  // namespace

int CObjectList::GetGroup(long i) {
    objset::GroupLayer found{};
    return FirstOfPlaced(i, &found) ? found.group : kNotFound;
}

int CObjectList::GetLayer(long i) {
    objset::GroupLayer found{};
    return FirstOfPlaced(i, &found) ? found.layer : kNotFound;
}

// Builds the index over all masters for a single look-up. Unlike GetGroup, a miss gives 0 and not
// kNotFound.
int CObjectList::GetGroupNo(int id) { return objset::GroupIndex(master, objset::MasterCount()).Find(id); }
