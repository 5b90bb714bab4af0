// The drawing now loaded, as a DXF writer reads it: the drawing table, the
// figure store and every element list, read where they lie and never
// changed. The store is read through its read-only walk, which leaves the
// page cursors of other walks as they were.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "dxf_block_expansion.h"
#include "dxf_drawing_source.h"
#include "dxf_source_table.h"
#include "singleset/singleset.h"
#include "zeminfo/zeminfo.h"

namespace dxfport {

// Checks the head's four counts against the arrays of the destination table, not those of the
// source, and returns the first refusal as text for the user; an empty string means the counts can
// be used. ReadTable calls it before it copies a single record.
std::string DxfTableCountsRefused(const TABLE_HEAD& head, const _TABLE& to) {
    const struct {
        int count;
        const void* array;
        const char* name;
    } kinds[] = {{head.groups, to.group, "グループ"},
                 {head.layers, to.layer, "レイヤ"},
                 {head.fonts, to.font, "フォント"},
                 {head.pens, to.pen, "ペン"}};
    for (const auto& k : kinds) {
        // The order of the tests matters: a null array is refused only for a positive count, so 0
        // pens with no pen array passes, while 3 pens with none is refused.
        if (k.count < 0) return std::string("図面の") + k.name + "の数が負です。";
        if (k.count > kDxfTableRecords)
            return std::string("図面の") + k.name + "が1024を超えています。";
        if (k.count > 0 && k.array == nullptr) return std::string("図面の") + k.name + "の表がありません。";
    }
    return std::string();
}

namespace {

// The store's read-only walk, which the store keeps for its own family.
class StoreReader : public CSingleList {
public:
    using CSingleList::ReadRuns;
};

// Records 0 .. n - 1 of a list's array, in order, until the visit stops.
template <typename Record>
bool WalkList(const Record* data, long n, const DxfVisit<Record>& visit) {
    // A missing array counts as an empty list, whatever its counter says, and the walk still
    // reports success.
    if (data == nullptr) return true;
    for (long i = 0; i < n; ++i) {
        // False here means that the visitor asked to stop. No failure text is set, so a caller can
        // tell it from a read that went wrong.
        if (!visit(data[i])) return false;
    }
    return true;
}

// A negative counter is taken as an empty list; 5 stays 5 and -1 becomes 0.
long Used(int32_t no) { return std::max<long>(no, 0); }

// Whether a link places nested blocks besides its own master.
bool Nests(const LINK& link) {
    // The null test sits in the loop condition, so a link without levels runs no iteration and
    // does not nest. One level with both a head array and a positive count is enough to answer
    // true.
    for (int32_t l = 0; link.levels != nullptr && l < link.level_count; ++l) {
        if (link.levels[l].heads != nullptr && link.levels[l].head_count > 0) return true;
    }
    return false;
}

// Keeps no data of its own: each method reads the static members of the list classes when it is
// called, so the lists must stay in place and unchanged during a walk. The table and the store
// report failures through Fail; the list walks return false only for a stopped visit.
class LoadedDrawing : public DxfDrawingSource {
public:
    // The caller supplies a table whose arrays are already allocated. Every check comes before the
    // first write, so a refused read leaves that table as it was.
    bool ReadTable(_TABLE* table) override {
        const _TABLE* from = CZemInfo::_tbl;
        if (table == nullptr || from == nullptr) {
            Fail("図面の表がありません。");
            return false;
        }
        const TABLE_HEAD head = from->head;
        const std::string refused = DxfTableCountsRefused(head, *table);
        if (!refused.empty()) {
            Fail(refused);
            return false;
        }
        // Skips empty kinds, because memcpy must not be given a null pointer even for zero bytes.
        // With 3 layers it copies 3 * sizeof(LAYER_REC) bytes.
        const auto copy = [](void* to, const void* src, int n, size_t bytes) {
            if (n > 0 && src != nullptr) std::memcpy(to, src, bytes * static_cast<size_t>(n));
        };
        // The earlier check covered the destination arrays; this one covers the source, where a
        // positive count without an array would otherwise leave the destination's records unfilled
        // but counted.
        if ((head.groups > 0 && from->group == nullptr) || (head.layers > 0 && from->layer == nullptr) ||
            (head.fonts > 0 && from->font == nullptr) || (head.pens > 0 && from->pen == nullptr)) {
            Fail("図面の表が壊れています。");
            return false;
        }
        // Only the head is assigned, not the whole struct: that would replace the destination's
        // array pointers with those of the loaded drawing, and both would then share records.
        table->head = head;
        copy(table->group, from->group, head.groups, sizeof(GROUP_REC));
        copy(table->layer, from->layer, head.layers, sizeof(LAYER_REC));
        // The size of these two comes from their declaration, not from a count in the head.
        std::memcpy(table->lkind, from->lkind, sizeof table->lkind);
        std::memcpy(table->line_width, from->line_width, sizeof table->line_width);
        copy(table->font, from->font, head.fonts, sizeof(FONT_REC));
        copy(table->pen, from->pen, head.pens, sizeof(SXFPEN_REC));
        return true;
    }

    // In these five walks the record type must be the one the store keeps under that kind. Store
    // steps by sizeof(Record), so a wrong pairing would compile and then misread every record.
    bool Points(const DxfVisit<PTDT>& visit) override { return Store(kSinglePoints, visit); }
    bool Lines(const DxfVisit<LINE>& visit) override { return Store(kSingleLines, visit); }
    bool Circles(const DxfVisit<CIRL>& visit) override { return Store(kSingleCircles, visit); }
    bool Ellipses(const DxfVisit<DAEN>& visit) override { return Store(kSingleEllipses, visit); }
    bool Texts(const DxfVisit<S_WORD>& visit) override { return Store(kSingleTexts, visit); }

    bool Grids(const DxfVisit<STREET>& visit) override {
        // Bounded at both ends: a negative counter visits nothing, and one above kStreetCapacity
        // stops at the capacity.
        return WalkList(CStreetList::data, std::clamp<long>(CStreetList::No, 0, kStreetCapacity), visit);
    }
    bool Steels(const DxfVisit<STEEL>& visit) override {
        return WalkList(CSteelList::data, Used(CSteelList::No), visit);
    }
    bool ArcObjects(const DxfVisit<ARCOBJ>& visit) override {
        return WalkList(CArcObjList::data, Used(CArcObjList::No), visit);
    }
    bool Signs(const DxfVisit<SIGN>& visit) override { return WalkList(CSignList::data, Used(CSignList::No), visit); }
    bool Hatchings(const DxfVisit<HATCH>& visit) override {
        return WalkList(CHatchingList::data, Used(CHatchingList::No), visit);
    }
    bool PlacedBlocks(const DxfVisit<DxfPlacedBlock>& visit) override {
        const OBJECT* data = CObjectList::data;
        if (data == nullptr) return true;
        const long n = Used(CObjectList::No);
        // A placed object's link carries its head; after a deletion the two
        // arrays are no longer in one order, so links are found by number.
        std::unordered_map<int32_t, const LINK*> links;
        // The map is filled from the last link to the first, so when two links share a number the
        // one with the lower index is kept. With n = 3 the order is 2, 1, 0. Without a link array
        // the map stays empty and every object is marked nested.
        const LINK* insert = CObjectList::insert;
        // The records are packed: their fields are read by value.
        for (long k = n; insert != nullptr && k-- > 0;) links[int32_t{insert[k].head.obj_no}] = &insert[k];
        for (long i = 0; i < n; ++i) {
            const OBJECT& o = data[i];
            DxfPlacedBlock b;
            b.head = o.head;
            const int m = DxfBlockNo(CObjectList::master, std::max(CObjectList::no_mstr, 0), int32_t{o.head.reg_no});
            // An object whose registration number matches no master is still visited, with a null
            // master, so the visitor has to test for it.
            b.master = m == kDxfNoMaster ? nullptr : &CObjectList::master[m];
            const auto found = links.find(int32_t{o.head.obj_no});
            const LINK* link = found != links.end() ? found->second : nullptr;
            // A link not found, or not of this head, may nest: the object
            // is written as placed.
            b.nested = link == nullptr || std::memcmp(&link->head, &o.head, sizeof o.head) != 0 || Nests(*link);
            // The copy of the record is made only when the visitor calls this. The reference is to
            // the list's own element, not to a loop local, so it holds as long as the array does.
            b.placed = [&o] { return o; };
            if (!visit(b)) return false;
        }
        return true;
    }
    bool Measures(const DxfVisit<MEASURE>& visit) override {
        return WalkList(CMeasureList::data, Used(CMeasureList::No), visit);
    }
    bool Splines(const DxfVisit<SPLN>& visit) override {
        return WalkList(CSplineList::data, Used(CSplineList::No), visit);
    }
    bool Polylines(const DxfVisit<POLY>& visit) override {
        return WalkList(CPolyList::data, Used(CPolyList::No), visit);
    }
    bool Labels(const DxfVisit<LABEL>& visit) override {
        return WalkList(CLabelList::data, Used(CLabelList::No), visit);
    }
    bool Balloons(const DxfVisit<BALLOON>& visit) override {
        return WalkList(CBalloonList::data, Used(CBalloonList::No), visit);
    }
    bool Contours(const DxfVisit<CONTOUR>& visit) override {
        return WalkList(CIsoLineList::data, Used(CIsoLineList::No), visit);
    }
    bool Surveys(const DxfVisit<SURVEY>& visit) override {
        return WalkList(CSurveyPtList::data, Used(CSurveyPtList::No), visit);
    }
    bool CrossSections(const DxfVisit<SECTION>& visit) override {
        return WalkList(CCrossList::data, Used(CCrossList::No), visit);
    }
    bool PaperFrames(const DxfVisit<PAPER_FRAME>& visit) override {
        return WalkList(CSheetFrameList::data, Used(CSheetFrameList::No), visit);
    }
    bool Rebars(const DxfVisit<RCBONE>& visit) override {
        return WalkList(CRebarList::data, Used(CRebarList::No), visit);
    }
    bool RebarDimensions(const DxfVisit<RCBMSR>& visit) override {
        return WalkList(CRebarDimList::data, Used(CRebarDimList::No), visit);
    }
    bool RebarMarks(const DxfVisit<RCBSIGN>& visit) override {
        return WalkList(CRebarMarkList::data, Used(CRebarMarkList::No), visit);
    }
    bool Clothoids(const DxfVisit<CLOSOID>& visit) override {
        return WalkList(CClosoidList::data, Used(CClosoidList::No), visit);
    }
    bool Roads(const DxfVisit<ROAD>& visit) override {
        return WalkList(CRouteList::data, Used(CRouteList::No), visit);
    }

    bool Pillars(const DxfVisit<PILLAR>& visit) override {
        return WalkList(CPillarList::data, Used(CPillarList::No), visit);
    }
    bool Walls(const DxfVisit<WALL>& visit) override { return WalkList(CWallList::data, Used(CWallList::No), visit); }
    bool Openings(const DxfVisit<OPEN>& visit) override {
        return WalkList(COpenwallList::data, Used(COpenwallList::No), visit);
    }
    bool Stairs(const DxfVisit<STAIR>& visit) override {
        return WalkList(CStairList::data, Used(CStairList::No), visit);
    }
    bool Bodies(const DxfVisit<KUTAI>& visit) override { return WalkList(CKutaiList::data, Used(CKutaiList::No), visit); }
    bool MultiTexts(const DxfVisit<MTEXT>& visit) override {
        return WalkList(CMtextList::data, Used(CMtextList::No), visit);
    }

    bool CountImages(int* count) override {
        // A null pointer returns false without a failure text.
        if (count == nullptr) return false;
        *count = CBitmapList::data != nullptr ? static_cast<int>(Used(CBitmapList::No)) : 0;
        return true;
    }

    bool Saved() const override { return false; }

private:
    // The store hands out its records in runs that may lie unaligned in
    // its section: each record is copied out before it is visited.
    template <typename Record>
    bool Store(int kind, const DxfVisit<Record>& visit) {
        // The callback returns nothing to ReadRuns, so it cannot end the walk itself. After a
        // refusal the flag makes later runs pass without a visit: if record 1 of a run is refused,
        // record 2 and all following runs are skipped.
        StoreReader reader;
        bool stopped = false;
        const int read = reader.ReadRuns(kind, [&](const char* records, int32_t n, bool) {
            for (int32_t i = 0; i < n && !stopped; ++i) {
                // This copy lives for one visit only; a visitor that needs the record later must
                // copy it.
                Record r;
                std::memcpy(static_cast<void*>(&r), records + sizeof(Record) * static_cast<size_t>(i), sizeof r);
                if (!visit(r)) stopped = true;
            }
        });
        // Tested before the stop flag, so a failed read is reported even if the visitor had
        // stopped. Records visited before the failure have already been handed out.
        if (read != 1) {
            Fail("図形の記憶域を読めません。");
            return false;
        }
        return !stopped;
    }
};

}  // namespace

// The caller owns the source. It is no snapshot: what it yields is whatever drawing is loaded at
// the time of each call.
std::unique_ptr<DxfDrawingSource> DxfLoadedDrawing() { return std::make_unique<LoadedDrawing>(); }

}  // namespace dxfport
