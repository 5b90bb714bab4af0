// Making blocks and placing them: a new master with its first placed
// object, another placement of an existing master, a copied master, and the
// library manager's preview. Each builds everything it adds (copies of the
// records, the expanded figures) before it changes the store, and writes
// the numbers it gave into the caller's records only once it has.
#include <cstring>

#include "block_expand.h"
#include "block_store.h"
#include "geomkit/geometry.h"
#include "listcommon/store.h"
#include "objset/objset.h"

namespace {

using listcommon::WrapAdd;

// The store's masters found by regNo.
int FindStored(int32_t regNo) { return objset::FindMaster(CObjectList::master, objset::MasterCount(), regNo); }

// The placements of a link among the store's masters.
std::vector<objset::Placement> PlacementsOfLink(const LINK& link) {
    return objset::PlacementsOf(link.head, CObjectList::master, FindStored,
                                [&](auto f) { objset::ForEachNestedHead(link, f); });
}

// Adds n to objNo and nestNo of a head.
void AddNumber(OBJ_PARAM* head, int32_t n) {
    head->obj_no = WrapAdd(head->obj_no, n);
    head->nest_no = WrapAdd(head->nest_no, n);
}

// Adds n to objNo and nestNo of every nested head of the link.
void AddNumberToNested(LINK* link, int32_t n) {
    NEST_LEVEL* levels = link->levels;
    for (int32_t g = 0; g < link->level_count; ++g) {
        OBJ_PARAM* heads = levels[g].heads;
        for (int32_t h = 0; h < levels[g].head_count; ++h) AddNumber(&heads[h], n);
    }
}

// Removes the placed object with that objNo and its link (the last record
// of each array taking the freed slot); false when there is none.
bool RemoveAbsorbed(int32_t objNo) {
    const long placed = objset::PlacedCount();
    for (long i = 0; i < placed; ++i) {
        if (CObjectList::data[i].head.obj_no != objNo) continue;
        long link = i;
        for (long k = 0; k < objset::LinkCount(); ++k) {
            if (CObjectList::insert[k].head.obj_no == objNo) {
                link = k;
                break;
            }
        }
        objset::RemoveLink(link, false);
        objset::RemovePlaced(i);
        return true;
    }
    return false;
}

bool NameIs(const OBJ_PARAM& a, const OBJ_PARAM& b) { return std::strncmp(a.name, b.name, sizeof a.name) == 0; }

}  // namespace

int CObjectList::MakeObject(LINK* link, OBJECT* o) {
    if (link == nullptr || o == nullptr || !objset::IsSound(*o) || !objset::IsSound(*link)) return 0;
    DPT lo{};
    DPT hi{};
    GetOutsideRect(o, &lo, &hi);
    for (long i = 0; i < objset::MasterCount(); ++i) {
        const OBJECT& m = master[i];
        if (!NameIs(m.head, o->head) || std::memcmp(&m.counts, &o->counts, sizeof m.counts) != 0) continue;
        DPT mlo{};
        DPT mhi{};
        GetOutsideRect(&m, &mlo, &mhi);
        if (!SamePoint(&lo, &mlo) || !SamePoint(&hi, &mhi)) continue;
        // Placed again: the link takes the master's numbers and o's point.
        LINK again = *link;
        again.head.reg_no = m.head.reg_no;
        again.head.obj_no = m.head.obj_no;
        again.head.nest_no = m.head.nest_no;
        again.head.point = o->head.point;
        if (!AddObject(&again)) return 0;
        link->head = again.head;
        return 1;
    }

    // A new master, and its first placed object.
    const int32_t n = GetRegisterNo();
    objset::StagedBlocks made;
    made.masters.push_back(OBJECT{});
    made.links.push_back(LINK{});
    made.placed.push_back(OBJECT{});
    OBJECT& newMaster = made.masters[0];
    LINK& newLink = made.links[0];
    OBJECT& placed = made.placed[0];
    if (!objset::CopyBlock(*o, &newMaster) || !objset::CopyLink(*link, &newLink)) return 0;
    const NEST_LEVEL* levels = link->levels;
    const int32_t nest = link->level_count > 0 && levels[0].head_count > 0 ? +levels[0].heads[0].nest_no : n;
    for (OBJ_PARAM* head : {&newMaster.head, &newLink.head}) {
        head->reg_no = n;
        head->obj_no = n;
        head->nest_no = nest;
    }
    objset::NumberFigures(&newMaster, n);
    // The new master keeps its place (offset 0) under the link's scales,
    // angle and attributes; the nested blocks follow their own heads (no
    // stored master carries the new number, so the link's own is not found
    // among them).
    std::vector<objset::Placement> placements = PlacementsOfLink(newLink);
    objset::Placement top{&newMaster, objset::PlacementOf(newLink.head, newMaster)};
    top.param.offset = {0, 0};
    placements.insert(placements.begin(), top);
    placed.head = newMaster.head;
    if (!objset::Expand(placements, &placed) || !objset::ReservePlaced() || !objset::ReserveMaster()) return 0;

    // Placed objects that the new block takes in go, with their links.
    objset::ForEachNestedHead(newLink, [](const OBJ_PARAM& h) { RemoveAbsorbed(h.obj_no); });
    objset::AppendMaster(newMaster);
    objset::AppendPlaced(placed, newLink);
    made.HandOver();

    for (OBJ_PARAM* head : {&o->head, &link->head}) {
        head->reg_no = n;
        head->obj_no = n;
        head->nest_no = nest;
    }
    objset::NumberFigures(o, n);
    return 1;
}

int CObjectList::AddObject(LINK* link) {
    if (link == nullptr || !objset::IsSound(*link)) return 0;
    // The placement's number is the link's own plus n. Links that carry
    // numbers one apart, placed within one tick (a selection of blocks
    // copied, placements an undo puts back), would otherwise sum to one
    // number, and a placement taken out by its number would take the
    // other: n moves on to the next free one until the sum is free too.
    int32_t n = GetRegisterNo();
    while (objset::NumberInUse(WrapAdd(link->head.obj_no, n))) n = GetRegisterNo();
    objset::StagedBlocks made;
    made.links.push_back(LINK{});
    made.placed.push_back(OBJECT{});
    LINK& copy = made.links[0];
    OBJECT& placed = made.placed[0];
    if (!objset::CopyLink(*link, &copy)) return 0;
    AddNumber(&copy.head, n);
    AddNumberToNested(&copy, n);
    placed.head = copy.head;
    if (!objset::Expand(PlacementsOfLink(copy), &placed) || !objset::ReservePlaced()) return 0;
    objset::AppendPlaced(placed, copy);
    made.HandOver();
    link->head = copy.head;
    AddNumberToNested(link, n);
    return 1;
}

int CObjectList::AddMaster(OBJECT* o) {
    if (o == nullptr || !objset::IsSound(*o)) return 0;
    objset::StagedBlocks made;
    made.masters.push_back(OBJECT{});
    OBJECT& copy = made.masters[0];
    if (!objset::CopyBlock(*o, &copy)) return 0;
    copy.head.reg_no = GetRegisterNo();
    if (!objset::ReserveMaster()) return 0;
    objset::AppendMaster(copy);
    made.HandOver();
    o->head.reg_no = copy.head.reg_no;
    return 1;
}

int CObjectList::MakeObject(const LIB_LINK* link) {
    if (link == nullptr || link->level_count < 0 || (link->level_count > 0 && link->levels == nullptr)) return 0;
    const LIB_NEST_LEVEL* levels = link->levels;
    for (int32_t g = 0; g < link->level_count; ++g) {
        if (levels[g].head_count < 0 || (levels[g].head_count > 0 && levels[g].heads == nullptr)) return 0;
    }
    const std::vector<objset::Placement> placements =
        objset::PlacementsOf(link->head, master, FindStored, [&](auto f) {
            for (int32_t g = 0; g < link->level_count; ++g) {
                for (int32_t h = 0; h < levels[g].head_count; ++h) f(levels[g].heads[h].head);
            }
        });
    objset::StagedBlocks made;
    made.placed.push_back(OBJECT{});
    OBJECT& placed = made.placed[0];
    placed.head = link->head;
    if (!objset::Expand(placements, &placed) || !objset::ReplacePlaced(placed)) return 0;
    made.HandOver();
    return 1;
}
