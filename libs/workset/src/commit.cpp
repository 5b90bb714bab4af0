// The commit: block 2 appended to the drawing as new records, the masters
// that came with the master file added, and the walls, pillars and bodies
// concerned renewed.
#include <algorithm>
#include <cstring>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "BundleObj/wall_junctions.h"
#include "commit_internal.h"
#include "geomkit/geometry.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/ids.h"
#include "platform/memory.h"
#include "work_file.h"

using namespace workset_internal;

namespace {

// Shared by the whole commit: SaveDataToList clears it, the append steps add what could not be
// stored, and LastCommitReport shows it afterwards.
COMMIT_REPORT g_report{};

// The offset, per single kind, of the header byte that SetSaveNo clears; the last entry is for
// words, whose header is laid out differently.
constexpr size_t kOwnerMark[kWorkKinds] = {offsetof(H_FIG, flag), offsetof(H_FIG, flag), offsetof(H_FIG, flag),
                                           offsetof(H_FIG, flag), offsetof(H_WRD, kind)};

// May return null when the block was not allocated, so every user checks before indexing.
template <typename T>
T* Block(int kind, int block) {
    return static_cast<T*>(block == 1 ? CWorkList::obj.blk1[kind] : CWorkList::obj.blk2[kind]);
}

// One element of block 2 handed to its list; the list's count before and
// after tells whether it was taken.
template <typename List>
bool Grew(long before) {
    return List::No > before;
}

}  // namespace

namespace {

// Hands one block-2 record to the list of its kind and judges success by the list's count alone,
// not by what the Make call returns. A kind without a case, kObjObject and kObjLink among them,
// gives false.
bool MakeThroughList(int kind, char* record) {
    switch (kind) {
        case kObjStreet: {
            STREET& r = *reinterpret_cast<STREET*>(record);
            const long n = CStreetList::No;
            // Copied out first, so that the first argument does not point into the parameters
            // passed beside it.
            const DPT origin = r.param.origin;
            CStreetList().MakeStreet(&origin, &r.param);
            return Grew<CStreetList>(n);
        }
        case kObjWall: {
            WALL& r = *reinterpret_cast<WALL*>(record);
            const long n = CWallList::No;
            // The circle count decides which form of the frame is valid: arcs when it is not zero,
            // straight lines otherwise. The type of f then selects the matching MakeWall.
            if (r.circle_count != 0) {
                FRAME2 f{{r.frame[0].arc, r.frame[1].arc}};
                CWallList().MakeWall(&r.param, &f);
            } else {
                FRAME1 f{{r.frame[0].straight, r.frame[1].straight}};
                CWallList().MakeWall(&r.param, &f);
            }
            return Grew<CWallList>(n);
        }
        case kObjPillar: {
            PILLAR& r = *reinterpret_cast<PILLAR*>(record);
            const long n = CPillarList::No;
            // The same choice for pillars, here by passing either the circles or the lines.
            if (r.circle_count != 0) {
                CPillarList().MakePillar(&r.param, r.circles);
            } else {
                CPillarList().MakePillar(&r.param, r.lines);
            }
            return Grew<CPillarList>(n);
        }
        case kObjArcObj: {
            ARCOBJ& r = *reinterpret_cast<ARCOBJ*>(record);
            const long n = CArcObjList::No;
            CArcObjList().MakeArcObject(&r.param, r.counts.line_count, r.lines, r.counts.circle_count, r.circles);
            return Grew<CArcObjList>(n);
        }
        case kObjOpen: {
            OPEN& r = *reinterpret_cast<OPEN*>(record);
            const long n = COpenwallList::No;
            if (r.circle_count != 0) {
                FRAME2 f{{r.frame[0].arc, r.frame[1].arc}};
                COpenwallList().MakeOpenwall(&r.param, &f);
            } else {
                FRAME1 f{{r.frame[0].straight, r.frame[1].straight}};
                COpenwallList().MakeOpenwall(&r.param, &f);
            }
            return Grew<COpenwallList>(n);
        }
        case kObjSteel: {
            STEEL& r = *reinterpret_cast<STEEL*>(record);
            const long n = CSteelList::No;
            CSteelList().MakePillar(&r.param, r.lines, r.circles);
            return Grew<CSteelList>(n);
        }
        case kObjSign: {
            SIGN& r = *reinterpret_cast<SIGN*>(record);
            const long n = CSignList::No;
            CSignList().MakeArcSign(&r.param, r.counts.line_count, r.lines, r.counts.circle_count, r.circles,
                                    r.counts.text_count, r.texts);
            return Grew<CSignList>(n);
        }
// For the kinds whose list takes the record whole, so that only list, type and method differ
// between the cases.
#define KORVO_WHOLE(KIND, LIST, TYPE, MAKE)           \
    case KIND: {                                      \
        const long n = LIST::No;                      \
        LIST().MAKE(reinterpret_cast<TYPE*>(record)); \
        return Grew<LIST>(n);                         \
    }
            KORVO_WHOLE(kObjHatch, CHatchingList, HATCH, MakeHatching)
            KORVO_WHOLE(kObjStair, CStairList, STAIR, MakeStair)
            KORVO_WHOLE(kObjKutai, CKutaiList, KUTAI, MakeKutai)
            KORVO_WHOLE(kObjMtext, CMtextList, MTEXT, MakeMtext)
            KORVO_WHOLE(kObjMeasure, CMeasureList, MEASURE, MakeMeasure)
            KORVO_WHOLE(kObjBitmap, CBitmapList, BMPDATA, MakeBitmap)
            KORVO_WHOLE(kObjSpline, CSplineList, SPLN, MakeSpline)
            KORVO_WHOLE(kObjPoly, CPolyList, POLY, MakePolyline)
            KORVO_WHOLE(kObjLabel, CLabelList, LABEL, MakeLabel)
            KORVO_WHOLE(kObjBalloon, CBalloonList, BALLOON, MakeBalloon)
            KORVO_WHOLE(kObjContour, CIsoLineList, CONTOUR, MakeContour)
            KORVO_WHOLE(kObjSurvey, CSurveyPtList, SURVEY, MakeSurvey)
            KORVO_WHOLE(kObjSection, CCrossList, SECTION, MakeSection)
            KORVO_WHOLE(kObjFrame, CSheetFrameList, PAPER_FRAME, MakePframe)
            KORVO_WHOLE(kObjRebar, CRebarList, RCBONE, MakeRcbone)
            KORVO_WHOLE(kObjRebarDim, CRebarDimList, RCBMSR, MakeRcbmsr)
            KORVO_WHOLE(kObjRebarMark, CRebarMarkList, RCBSIGN, MakeRcbsign)
            KORVO_WHOLE(kObjClosoid, CClosoidList, CLOSOID, MakeClosoid)
            KORVO_WHOLE(kObjRoad, CRouteList, ROAD, MakeRoad)
#undef KORVO_WHOLE
        default: return false;
    }
}

}  // namespace

// The ids are taken over only after the list has grown; for a refused record there are no stored
// ids to take. The record must be a full one of the given kind.
bool workset_internal::AppendElement(int kind, char* record) {
    if (!MakeThroughList(kind, record)) return false;
    TakeStoredIds(kind, record);
    return true;
}

namespace {

// The commit's order of the element kinds; the placed blocks and their
// insertions (kObjObject) are committed through the insertions.
constexpr int kCommitOrder[] = {kObjStreet,    kObjWall,    kObjPillar,  kObjArcObj, kObjOpen,  kObjSteel,
                                kObjSign,      kObjHatch,   kObjObject,  kObjStair,  kObjKutai, kObjMtext,
                                kObjMeasure,   kObjBitmap,  kObjSpline,  kObjPoly,   kObjLabel, kObjBalloon,
                                kObjContour,   kObjSurvey,  kObjSection, kObjFrame,  kObjRebar, kObjRebarDim,
                                kObjRebarMark, kObjClosoid, kObjRoad};

// The masters of the master file, read whole; none when the file is
// missing or any master in it is damaged. The file is deleted once read.
std::vector<OBJECT> ReadMasterFile() {
    std::vector<OBJECT> masters;
    std::string path;
    if (!HomePath("TEMP\\obj_master.dat", &path) || !FileExists(path.c_str())) return masters;
    std::vector<char> bytes;
    const bool read = WholeFile(path.c_str(), &bytes);
    // Deleted before its contents are examined, so a damaged file is gone too and the next commit
    // will not meet it again.
    DeleteHomeFile("TEMP\\obj_master.dat");
    if (!read) return masters;
    Bytes in(bytes.data(), bytes.size());
    int32_t n = 0;
    // The count comes from the file, so it is held against the bytes left before any memory is
    // allocated. With 1000 bytes left and 100 bytes per OBJ_PARAM, a count above 10 is rejected.
    if (!in.Get(&n, sizeof(n)) || n < 0 || static_cast<size_t>(n) > in.Left() / sizeof(OBJ_PARAM)) return masters;
    // All masters start out empty, so that the cleanup below can also be run on those never read.
    masters.assign(static_cast<size_t>(n), OBJECT{});
    RecordIo io(&in, true);
    bool ok = true;
    for (OBJECT& m : masters) {
        // After the first failure the read position means nothing any more, so the remaining
        // masters are not tried.
        if (ok) ok = MasterCodec(io, &m);
    }
    if (!ok) {
        // It is all or nothing: the masters already read are freed as well, and the caller gets an
        // empty list.
        for (OBJECT& m : masters) FreeSlot(kObjObject, reinterpret_cast<char*>(&m), nullptr);
        masters.clear();
    }
    return masters;
}

// The registration number of a head changed to its master's new one.
void Renumber(OBJ_PARAM* head, const std::vector<std::pair<int32_t, int32_t>>& numbers) {
    for (const auto& [from, to] : numbers) {
        if (head->reg_no == from) {
            head->reg_no = to;
            // Stopping at the first match keeps a new number from being taken for another master's
            // old one. With the pairs 3 to 7 and 7 to 12, a head with 3 must end as 7; without the
            // return it would go on to 12.
            return;
        }
    }
}

// Changes the insertion's own head and every nested head, since each of them names its master by
// number.
void RenumberLink(LINK* link, const std::vector<std::pair<int32_t, int32_t>>& numbers) {
    Renumber(&link->head, numbers);
    for (int32_t g = 0; g < link->level_count && link->levels != nullptr; ++g) {
        NEST_LEVEL& level = link->levels[g];
        for (int32_t h = 0; h < level.head_count && level.heads != nullptr; ++h) Renumber(&level.heads[h], numbers);
    }
}

}  // namespace

namespace workset_internal {

COMMIT_REPORT& Report() {
    return g_report;
}

// The midpoint between corners 0 and 2, which is the centre when the corners run round a
// rectangle: 0,0 and 4,2 give 2,1.
DPT ArcObjCentre(const ARCOBJ& a) {
    const DPT p0 = a.param.corners[0];
    const DPT p2 = a.param.corners[2];
    return DPT{(p0.x + p2.x) / 2, (p0.y + p2.y) / 2};
}

// For a straight opening it takes the start of the first line and the end of the second, which are
// diagonal points when both lines run the same way. Lines from 0,0 to 10,0 and from 0,2 to 10,2
// give 5,1.
DPT OpeningCentre(const OPEN& o) {
    if (o.circle_count == 0) {
        const LINE& a = o.frame[0].straight.lines[0];
        const LINE& b = o.frame[0].straight.lines[1];
        return DPT{(a.x1 + b.x2) / 2, (a.y1 + b.y2) / 2};
    }
    // For an arc opening it averages the points that GetCircleMpt gives for its two faces.
    DPT a{}, b{};
    GetCircleMpt(&o.frame[0].arc.faces[0], &a);
    GetCircleMpt(&o.frame[0].arc.faces[1], &b);
    return DPT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Tests the centre against every wall of the drawing, not only the appended ones, and renews those
// whose frame holds it. The walls list carries over from call to call, so a wall with several
// openings is renewed once.
void RenewWallsAround(const DPT& centre, RENEW* walls, CBundleObject* bundle) {
    for (long w = 0; w < CWallList::No; ++w) {
        const WALL& wall = CWallList::data[w];
        int inside = 0;
        if (wall.circle_count == 0) {
            const FRAME1 f{{wall.frame[0].straight, wall.frame[1].straight}};
            inside = bundle->PtInsideFrame(&centre, &f);
        } else {
            const FRAME2 f{{wall.frame[0].arc, wall.frame[1].arc}};
            inside = bundle->PtInsideFrame(&centre, &f);
        }
        // The frame test has to come first: CheckObjectOf marks the wall as seen, and a wall that
        // merely failed the test must stay free for a later centre.
        if (inside == 1 && CWorkList::CheckObjectOf(w, walls) == 1) bundle->RenewWall(w);
    }
}

}  // namespace workset_internal

const COMMIT_REPORT& CWorkList::LastCommitReport() {
    return g_report;
}

int CWorkList::CheckObjectOf(long index, RENEW* list) {
    return CheckObject(index, list);
}

// Returns 1 the first time an index is shown to the list and 0 after that, which is how callers
// renew each element only once. The set makes the lookup quick, while data keeps the order.
int CWorkList::CheckObject(long index, RENEW* list) {
    // The set is rebuilt when data was changed without it. Only the sizes are compared, so
    // replacing an entry in data directly would not be noticed.
    if (list->seen.size() != list->data.size()) list->seen = std::unordered_set<long>(list->data.begin(), list->data.end());
    if (!list->seen.insert(index).second) return 0;
    list->data.push_back(index);
    list->no = static_cast<int32_t>(list->data.size());
    return 1;
}

// Gives every single figure of the buffer a new id and clears its owner mark, page by page.
// SaveDataToSngList runs it before storing, so that the stored figures carry the new ids.
int CWorkList::SetSaveNo() {
    TopWorkList();
    RewindCursors();
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const int32_t c = data.pos.count[kind];
        if (c == 0) continue;
        const int32_t n = CSingleList::data.pos.count[kind];
        // One run of ids is reserved for the whole kind and dealt out in order: with a first id of
        // 500 and three figures they get 500, 501 and 502.
        const int32_t first = ReserveIds(static_cast<int32_t>(GetTickCount()) + n, c);
        const size_t size = kRecordSize[kind];
        char* page = PageBufferOf(kind);
        int i = 0;
        bool failed = false;
        for (int32_t j = 0; j < c; ++j) {
            // The page is turned only when another record needs it. A count that exactly fills a
            // half page therefore leaves the loop with the page still unsaved, and the Save below
            // writes it.
            if (i == kWorkHalfPage) {
                // The return value serves twice: zero means success and is also the index of the
                // first record on the new page.
                i = ReadWrite(kind);
                if (i != 0) {
                    failed = true;
                    break;
                }
            }
            const int32_t id = first + j;
            // The block-1 and block-2 copies of a figure sit at the same index in the two halves
            // and get the same id.
            for (int half : {0, kWorkHalfPage}) {
                char* r = page + (half + i) * size;
                std::memcpy(r, &id, sizeof(id));
                r[kOwnerMark[kind]] = 0;
            }
            ++i;
        }
        if (!failed && i != 0) Save(kind);
        // Also done after a failed page turn, so that the pass over this kind is ended either way.
        Eof(kind);
    }
    return 1;
}

// Where block 2's single figures are appended: the store, or the display
// list in window coordinates; their counts, cursors, capacities, appends
// and ends.
struct CWorkList::Commit {
    Commit(CWorkList& work, bool toDisplay) : w(work), display(toDisplay) {}
    CWorkList& w;
    bool display;
    CZemInfo zem;

    // The number of records one region of the target holds. Append divides by it, so it turns back
    // when the value is zero or less.
    int32_t Capacity(int kind) const {
        const int32_t store[kWorkKinds] = {CSingleList::P_SMAX, CSingleList::L_SMAX, CSingleList::C_SMAX,
                                           CSingleList::D_SMAX, CSingleList::W_SMAX};
        const int32_t shown[kWorkKinds] = {CDisplayList::P_DMAX, CDisplayList::L_DMAX, CDisplayList::C_DMAX,
                                           CDisplayList::D_DMAX, CDisplayList::W_DMAX};
        return display ? shown[kind] : store[kind];
    }
    int32_t Count(int kind) const {
        return display ? CDisplayList::data.count[kind] : CSingleList::data.pos.count[kind];
    }
    // `window` is the region's page, `page` the 100 records within it, as
    // the store names them; the display list names them the other way round.
    void Place(int kind, int32_t window, int32_t page, int32_t count) const {
        if (display) {
            CDisplayList::data.page[kind] = static_cast<int16_t>(window);
            CDisplayList::data.window[kind] = static_cast<int16_t>(page);
            CDisplayList::data.count[kind] = count;
        } else {
            CSingleList::data.pos.window[kind] = static_cast<int16_t>(window);
            CSingleList::data.pos.page[kind] = static_cast<int16_t>(page);
            CSingleList::data.pos.count[kind] = count;
        }
    }
    void NextPage(int kind) const {
        if (display) {
            CDisplayList::data.window[kind] = static_cast<int16_t>(CDisplayList::data.window[kind] + 1);
        } else {
            CSingleList::data.pos.page[kind] = static_cast<int16_t>(CSingleList::data.pos.page[kind] + 1);
        }
    }
    void SetCount(int kind, int32_t n) const {
        if (display) {
            CDisplayList::data.count[kind] = n;
        } else {
            CSingleList::data.pos.count[kind] = n;
        }
    }
    template <typename R>
    void Save(int32_t n, R* records) {
        // The records are converted where they lie, so the page buffer holds window coordinates
        // afterwards. The copy in `in` is needed because source and target are the same slot.
        if (display) {
            for (int32_t k = 0; k < n; ++k) {
                const R in = records[k];
                ToDisplay(&in, &records[k]);
            }
        }
        // Only the branch for R is compiled. Within it both calls must accept the type, as the
        // choice between display and store is made at run time.
        if constexpr (std::is_same_v<R, PTDT>)
            display ? w.CDisplayList::SavePoint(n, records) : w.CSingleList::SavePoint(n, records);
        if constexpr (std::is_same_v<R, LINE>)
            display ? w.CDisplayList::SaveLine(n, records) : w.CSingleList::SaveLine(n, records);
        if constexpr (std::is_same_v<R, CIRL>)
            display ? w.CDisplayList::SaveCircle(n, records) : w.CSingleList::SaveCircle(n, records);
        if constexpr (std::is_same_v<R, DAEN>)
            display ? w.CDisplayList::SaveEllipse(n, records) : w.CSingleList::SaveEllipse(n, records);
        if constexpr (std::is_same_v<R, S_WORD>)
            display ? w.CDisplayList::SaveWord(n, records) : w.CSingleList::SaveWord(n, records);
    }
    // The numbers follow the order of the tables in Capacity: points, lines, circles, ellipses,
    // and words for anything else.
    void Save(int kind, int32_t n, char* records) {
        switch (kind) {
            case 0: Save(n, reinterpret_cast<PTDT*>(records)); break;
            case 1: Save(n, reinterpret_cast<LINE*>(records)); break;
            case 2: Save(n, reinterpret_cast<CIRL*>(records)); break;
            case 3: Save(n, reinterpret_cast<DAEN*>(records)); break;
            default: Save(n, reinterpret_cast<S_WORD*>(records)); break;
        }
    }
    void Eof(int kind) {
        switch (kind) {
            case 0: display ? w.CDisplayList::EofPoint() : w.CSingleList::EofPoint(); break;
            case 1: display ? w.CDisplayList::EofLine() : w.CSingleList::EofLine(); break;
            case 2: display ? w.CDisplayList::EofCircle() : w.CSingleList::EofCircle(); break;
            case 3: display ? w.CDisplayList::EofEllipse() : w.CSingleList::EofEllipse(); break;
            default: display ? w.CDisplayList::EofWord() : w.CSingleList::EofWord(); break;
        }
    }
    void ToDisplay(const PTDT* in, PTDT* out) { zem.BasToDspPoint(in, out); }
    void ToDisplay(const LINE* in, LINE* out) { zem.BasToDspLine(in, out); }
    void ToDisplay(const CIRL* in, CIRL* out) { zem.BasToDspCircle(in, out); }
    void ToDisplay(const DAEN* in, DAEN* out) { zem.BasToDspEllipse(in, out); }
    void ToDisplay(const S_WORD* in, S_WORD* out) { zem.BasToDspWord(in, out); }

    // The kind's block-2 records appended behind the target's `s` records,
    // a page at a time, and the target's pass ended; the records appended.
    int32_t Append(int kind, int32_t s) {
        const int32_t b = CWorkList::data.pos.count[kind];
        const int32_t m = Capacity(kind);
        if (b == 0 || m <= 0) return 0;
        // Finds where record s belongs. With 2350 records present, 1000 to a region and 100 to a
        // page, that is region 2, page 3, with 50 records already on the page.
        const int32_t window = s / m;
        // The last argument puts a count within the page where the total normally stands; SetCount
        // restores the total after the loop, and the end of the pass must come after that.
        Place(kind, window, (s - window * m) / kPageRecords, s % kPageRecords);
        int32_t stored = 0;
        while (stored < b) {
            const int32_t n = std::min<int32_t>(kWorkHalfPage, b - stored);
            // Block 2 starts half a page into the buffer.
            Save(kind, n, PageBufferOf(kind) + kWorkHalfPage * kRecordSize[kind]);
            stored += n;
            NextPage(kind);
            // The next page is fetched only while records remain. If that fails the loop ends
            // early, and the return value tells how many were really appended.
            if (stored < b && w.Next(kind, false) != 0) break;
        }
        SetCount(kind, s + stored);
        Eof(kind);
        return stored;
    }
};

// Moves block 2's single figures into the store under new ids. A shortfall is added to the report
// rather than returned: with 250 figures and 100 stored, figures grows by 150.
int CWorkList::SaveDataToSngList() {
    SetSaveNo();
    // Remembered before the first append, because Commit overwrites the counts while it works.
    const POS before = CSingleList::data.pos;
    // SetSaveNo has run the buffer to its end, so it is put back to the start before the appends
    // read it.
    TopWorkList();
    Commit store(*this, false);
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const int32_t b = data.pos.count[kind];
        if (b > 0) g_report.figures[kind] += b - store.Append(kind, before.count[kind]);
    }
    return 1;
}

// Shows the buffer without storing it: no new ids are given, and figures that did not fit are not
// reported. The buffer's records are converted in place on the way.
int CWorkList::SaveDataToDspList() {
    TopWorkList();
    Commit shown(*this, true);
    for (int kind = 0; kind < kWorkKinds; ++kind) shown.Append(kind, shown.Count(kind));
    return 1;
}

// Runs the whole commit: single figures, element kinds in their fixed order, renewal of what was
// added, and the display last. An empty buffer returns 0 and leaves the previous report standing;
// otherwise the result is 1 even if elements were refused, so the report has to be read.
int CWorkList::SaveDataToList() {
    if (ExistData() == 0) return 0;
    g_report = COMMIT_REPORT{};
    // These counts mark where the appended elements begin: with 12 walls before and 15 after, the
    // walls at 12 to 14 are renewed.
    const int32_t walls_before = CWallList::No;
    const int32_t pillars_before = CPillarList::No;
    const int32_t bodies_before = CKutaiList::No;
    SaveDataToSngList();
    // The lists that keep their elements in one array take the room for
    // the whole block at once; an append then only copies its record. Were
    // the room refused, each append grows the array (and reports) itself.
    CWallList().Reserve(obj.num[kObjWall]);
    CPillarList().Reserve(obj.num[kObjPillar]);
    CSteelList().Reserve(obj.num[kObjSteel]);
    for (int kind : kCommitOrder) {
        // The placed blocks of block 2 are not appended from their own records; SaveInsertions
        // adds them through the links.
        if (kind == kObjObject) {
            SaveInsertions();
            continue;
        }
        char* two = Block<char>(kind, 2);
        const size_t size = WorkObjRecordSize(kind);
        // A refusal is counted and the next element is tried, so one bad record does not stop the
        // commit.
        for (long i = 0; i < obj.num[kind] && two != nullptr; ++i)
            if (!AppendElement(kind, two + i * size)) ++g_report.refused[kind];
    }

    // The re-join: what was appended, then the walls around appended
    // fittings and openings. Only elements the lists took are visited.
    CBundleObject bundle;
    // The walls list is used by the first loop and by both RenewWallsAround passes, which keeps a
    // wall just appended from being renewed again for its opening.
    RENEW walls, pillars, bodies;
    std::vector<long> appended;
    for (long w = walls_before; w < CWallList::No; ++w) {
        if (CheckObject(w, &walls) == 1) {
            bundle.RenewWall(w);
            appended.push_back(w);
        }
    }
    // Their junctions through one index of the walls' ends, not a search of
    // every wall per pasted wall.
    UniteWalls(appended, nullptr);
    for (long p = pillars_before; p < CPillarList::No; ++p)
        if (CheckObject(p, &pillars) == 1) bundle.RenewPillar(p);
    for (long k = bodies_before; k < CKutaiList::No; ++k)
        if (CheckObject(k, &bodies) == 1) bundle.RenewKutai(k);
    const ARCOBJ* fittings = Block<ARCOBJ>(kObjArcObj, 2);
    for (long i = 0; i < obj.num[kObjArcObj] && fittings != nullptr; ++i)
        RenewWallsAround(ArcObjCentre(fittings[i]), &walls, &bundle);
    const OPEN* openings = Block<OPEN>(kObjOpen, 2);
    for (long i = 0; i < obj.num[kObjOpen] && openings != nullptr; ++i)
        RenewWallsAround(OpeningCentre(openings[i]), &walls, &bundle);

    // Comes after the renewals, so that the display is filled from the walls, pillars and bodies
    // in their final form.
    CDisplayList::GetDataFromList();
    return 1;
}

// Adds the masters first, since only then are their final numbers known, then corrects the links
// and adds the insertions last. Without masters from the file the links keep the numbers they
// have.
int CWorkList::SaveInsertions() {
    std::vector<OBJECT> masters = ReadMasterFile();
    std::vector<std::pair<int32_t, int32_t>> numbers;
    CObjectList blocks;
    for (OBJECT& m : masters) {
        // Has to be read before AddMaster, which gets the master itself and may write a new number
        // into its head.
        const int32_t old = m.head.reg_no;
        blocks.AddMaster(&m);
        const int32_t fresh = m.head.reg_no;
        numbers.emplace_back(old, fresh);
        // The arrays are released here, so the block list may not go on using this master's
        // memory.
        FreeSlot(kObjObject, reinterpret_cast<char*>(&m), nullptr);
    }
    LINK* one = Block<LINK>(kObjLink, 1);
    LINK* two = Block<LINK>(kObjLink, 2);
    const long n = obj.num[kObjLink];
    // Both blocks are corrected, so that block 1 goes on naming the same masters as block 2.
    if (!numbers.empty()) {
        for (long i = 0; i < n; ++i) {
            if (two != nullptr) RenumberLink(&two[i], numbers);
            if (one != nullptr) RenumberLink(&one[i], numbers);
        }
    }
    // Only block 2's insertions are added; any answer other than 1 counts as a refusal and the
    // loop goes on.
    for (long i = 0; i < n && two != nullptr; ++i)
        if (blocks.AddObject(&two[i]) != 1) ++g_report.refused[kObjLink];
    return 1;
}
