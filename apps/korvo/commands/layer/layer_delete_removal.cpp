// The layer and group delete's walks: the single-figure store kind by kind,
// then the element lists in a fixed order, each matching record copied
// into block 1 of the work buffer before it leaves the drawing.
//
// The store is read once per kind for the matches and once more for the
// records that come down into the freed slots, and changed by one bulk
// write: the same drawing as removals one by one from index 0, each moving
// the kind's last record into the freed slot, which is then tested again,
// but without paging the store's windows in and out for every removal.
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "layer/layer_delete_command.h"
#include "measureset/measureset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "shared/element_list_walk.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace {

// The fields the records tested whole are judged by.
static_assert(offsetof(SURVEY_HEAD, figure_group) == 37 && offsetof(SURVEY_HEAD, figure_layer) == 41,
              "a survey is judged by its figures' group and layer");
static_assert(offsetof(SECTION_HEAD, table_style) + offsetof(SECTION_TEXT_STYLE, group) == 271 &&
                  offsetof(SECTION_HEAD, table_style) + offsetof(SECTION_TEXT_STYLE, layer) == 275,
              "a section is judged by its table's group and layer");
static_assert(offsetof(PAPER_FRAME, group) == 2856 && offsetof(PAPER_FRAME, layer) == 2852,
              "the paper frame keeps its layer before its group");
static_assert(offsetof(RCBONE_HEAD, group) == 19 && offsetof(RCBONE_HEAD, layer) == 21, "bar group and layer");
static_assert(offsetof(RCBMSR, group) == 73 && offsetof(RCBMSR, layer) == 77, "bar dimension group and layer");
static_assert(offsetof(RCBSIGN, group) == 56 && offsetof(RCBSIGN, layer) == 60, "bar mark group and layer");
static_assert(offsetof(CLOSOID_HEAD, header) + offsetof(H_FIG, group) == 9, "clothoid group and layer");
static_assert(offsetof(ROAD_HEAD, header) + offsetof(H_FIG, group) == 9, "road group and layer");

// ---- The store ----

// Where the matched records of one kind end up: the slots below the new
// count that lost their record, each with the index of the record that
// comes down into it.
struct Moves {
    std::vector<int32_t> slots;
    std::vector<int32_t> from;
};

// The removals one by one from index 0, replayed on the indices: a freed
// slot takes the highest record left above it, and a record taken down
// that matches goes too. The matched indices rise; the records taken
// down come from ever lower indices.
Moves MovesOf(const std::vector<int32_t>& matched, int32_t count) {
    Moves moves;
    moves.slots.reserve(matched.size());
    moves.from.reserve(matched.size());
    const auto m = static_cast<int32_t>(matched.size());
    const int32_t tail = count - m;
    auto top = matched.rbegin();
    int32_t next = count - 1;  // the highest record not yet taken down
    for (int32_t slot : matched) {
        if (slot >= tail) break;
        while (top != matched.rend() && *top == next) {
            ++top;
            --next;
        }
        moves.slots.push_back(slot);
        moves.from.push_back(next--);
    }
    return moves;
}

template <typename T>
bool Matching(const char* bytes, const LAY_DEL& request) {
    decltype(T::header) header;
    std::memcpy(&header, bytes + offsetof(T, header), sizeof header);
    return CLayerDeleteCommand::Matches(request, header.group, header.layer);
}

// ---- The element lists ----

// The group and layer of an element's first figure, as its list answers.
template <typename List>
struct FirstFigure : List {
    using List::GetGroup;
    using List::GetLayer;
};

template <typename List>
long RemoveByFirstFigure(int kind, const LAY_DEL& request) {
    FirstFigure<List> judge;
    auto caught = [&](long i, const auto&) {
        return CLayerDeleteCommand::Matches(request, judge.GetGroup(i), judge.GetLayer(i));
    };
    if constexpr (std::is_same_v<List, CObjectList>) {
        return element_list_walk::Walk<List>(kind, caught, element_list_walk::KeepBlock);
    } else {
        return element_list_walk::Walk<List>(kind, caught,
                                             [kind](const auto& r) { return element_list_walk::Keep(kind, &r); });
    }
}

// `judged(record)` gives the group and layer the record carries.
template <typename List, typename Judged>
long RemoveByOwnFields(int kind, const LAY_DEL& request, Judged judged) {
    auto caught = [&](long, const auto& r) {
        const std::pair<long, long> at = judged(r);
        return CLayerDeleteCommand::Matches(request, at.first, at.second);
    };
    return element_list_walk::Walk<List>(kind, caught,
                                         [kind](const auto& r) { return element_list_walk::Keep(kind, &r); });
}

template <typename R>
std::pair<long, long> OfHeader(const R& r) {
    return {+r.header.group, +r.header.layer};
}

}  // namespace

long CLayerDeleteCommand::RemoveSingleFigures(const LAY_DEL& request) {
    WRK_LST& work = CWorkList::data;
    // The matches of kind k into block-1 pages of `page`, then out of the
    // store. A kind whose copies could not all be written, or whose
    // records could not all be read, stays as it was and keeps none.
    // The number of records the kind may have lost.
    auto remove_kind = [&](int k, auto* page, auto save, auto eof) -> long {
        using T = std::remove_pointer_t<decltype(page)>;
        constexpr size_t kSize = sizeof(T);
        work.pos.count[k] = work.pos.page[k] = work.pos.window[k] = 0;
        std::vector<int32_t> matched;
        int32_t start = 0;
        int slot = 0;
        bool failed = false;
        const int read = ReadRuns(k, [&](const char* bytes, int32_t n, bool) {
            for (int32_t j = 0; j < n && !failed; ++j) {
                const char* record = bytes + static_cast<size_t>(j) * kSize;
                if (!Matching<T>(record, request)) continue;
                if (slot == kWorkHalfPage) {
                    if (save() != 0) {
                        failed = true;
                        break;
                    }
                    work.pos.count[k] += kWorkHalfPage;
                    work.pos.page[k] += 1;
                    slot = 0;
                }
                std::memcpy(&page[slot++], record, kSize);
                matched.push_back(start + j);
            }
            start += n;
        });
        if (!failed && slot > 0) {
            failed = save() != 0;
            if (!failed) work.pos.count[k] += slot;
        }
        failed = eof() == CWorkList::kPagingFailed || failed || read != 1;
        if (failed || matched.empty()) {
            work.pos.count[k] = 0;
            return 0;
        }
        const int32_t count = CSingleList::data.pos.count[k];
        const Moves moves = MovesOf(matched, count);
        // The records that come down, read where the store holds them; the
        // moves take them from the top down, so read from the last move up
        // they rise.
        std::vector<std::pair<int32_t, size_t>> wanted;  // (index, place in `down`)
        wanted.reserve(moves.from.size());
        for (size_t q = moves.from.size(); q-- > 0;) wanted.emplace_back(moves.from[q], q);
        // Every byte is copied in before it is read: not zeroed first.
        const std::unique_ptr<char[]> down(new char[moves.from.size() * kSize]);
        size_t next = 0;
        start = 0;
        const int reread = ReadRuns(k, [&](const char* bytes, int32_t n, bool) {
            for (; next < wanted.size() && wanted[next].first < start + n; ++next) {
                std::memcpy(down.get() + wanted[next].second * kSize,
                            bytes + static_cast<size_t>(wanted[next].first - start) * kSize, kSize);
            }
            start += n;
        });
        std::vector<const void*> records;
        records.reserve(moves.from.size());
        for (size_t q = 0; q < moves.from.size(); ++q) records.push_back(down.get() + q * kSize);
        if (reread != 1 || next != wanted.size()) {
            work.pos.count[k] = 0;
            return 0;
        }
        // A bulk write that failed may have written some of the slots: the
        // copies stay, so that the undo step keeps every record that may be
        // gone.
        const auto left = static_cast<int32_t>(count - static_cast<int32_t>(matched.size()));
        PutRecords(k, static_cast<int32_t>(moves.slots.size()), moves.slots.data(), records.data(), left);
        return static_cast<long>(matched.size());
    };
    long removed = 0;
    removed += remove_kind(0, work.ptdt, [this] { return SavePoint(); }, [this] { return EofPoint(); });
    removed += remove_kind(1, work.line, [this] { return SaveLine(); }, [this] { return EofLine(); });
    removed += remove_kind(2, work.cirl, [this] { return SaveCircle(); }, [this] { return EofCircle(); });
    removed += remove_kind(3, work.daen, [this] { return SaveEllipse(); }, [this] { return EofEllipse(); });
    removed += remove_kind(4, work.word, [this] { return SaveWord(); }, [this] { return EofWord(); });
    TopSingleList();
    return removed;
}

long CLayerDeleteCommand::RemoveElements(const LAY_DEL& r) {
    long n = 0;
    n += RemoveByFirstFigure<CStreetList>(kObjStreet, r);
    n += RemoveByFirstFigure<CWallList>(kObjWall, r);
    n += RemoveByFirstFigure<CPillarList>(kObjPillar, r);
    n += RemoveByFirstFigure<CArcObjList>(kObjArcObj, r);
    n += RemoveByFirstFigure<COpenwallList>(kObjOpen, r);
    n += RemoveByFirstFigure<CSteelList>(kObjSteel, r);
    n += RemoveByFirstFigure<CSignList>(kObjSign, r);
    n += RemoveByFirstFigure<CHatchingList>(kObjHatch, r);
    n += RemoveByFirstFigure<CObjectList>(kObjObject, r);
    n += RemoveByFirstFigure<CMeasureList>(kObjMeasure, r);
    n += RemoveByFirstFigure<CStairList>(kObjStair, r);
    n += RemoveByFirstFigure<CKutaiList>(kObjKutai, r);
    n += RemoveByOwnFields<CBitmapList>(kObjBitmap, r, OfHeader<BMPDATA>);
    n += RemoveByOwnFields<CSplineList>(kObjSpline, r, OfHeader<SPLN>);
    n += RemoveByOwnFields<CPolyList>(kObjPoly, r, OfHeader<POLY>);
    n += RemoveByOwnFields<CLabelList>(kObjLabel, r, OfHeader<LABEL>);
    n += RemoveByOwnFields<CBalloonList>(kObjBalloon, r, OfHeader<BALLOON>);
    n += RemoveByOwnFields<CIsoLineList>(kObjContour, r, [](const CONTOUR& c) { return OfHeader(c.head); });
    n += RemoveByOwnFields<CSurveyPtList>(kObjSurvey, r, [](const SURVEY& s) {
        return std::pair<long, long>{+s.head.figure_group, +s.head.figure_layer};
    });
    // Judged by its table's attributes, as the work buffer counted it.
    n += RemoveByOwnFields<CCrossList>(kObjSection, r, [](const SECTION& s) {
        return std::pair<long, long>{+s.head.table_style.group, +s.head.table_style.layer};
    });
    n += RemoveByOwnFields<CSheetFrameList>(kObjFrame, r, [](const PAPER_FRAME& f) {
        return std::pair<long, long>{+f.group, +f.layer};
    });
    n += RemoveByOwnFields<CRebarList>(kObjRebar, r, [](const RCBONE& b) {
        return std::pair<long, long>{+b.head.group, +b.head.layer};
    });
    n += RemoveByOwnFields<CRebarDimList>(kObjRebarDim, r, [](const RCBMSR& d) {
        return std::pair<long, long>{+d.group, +d.layer};
    });
    n += RemoveByOwnFields<CRebarMarkList>(kObjRebarMark, r, [](const RCBSIGN& m) {
        return std::pair<long, long>{+m.group, +m.layer};
    });
    n += RemoveByOwnFields<CClosoidList>(kObjClosoid, r, [](const CLOSOID& c) { return OfHeader(c.head); });
    n += RemoveByOwnFields<CRouteList>(kObjRoad, r, [](const ROAD& d) { return OfHeader(d.head); });
    return n;
}
