// A saved native drawing of version 5.0, as a DXF writer reads it: each
// visit opens the file with writes by others denied, finds its section
// where the list's own walk finds it, and reads the records one at a time
// into holders of the visit, so the lists and the figure store are never
// touched. The file is untrusted: every count is checked against the bytes
// that remain (and against the record's own slots where the slots lie in
// the record), and a short read refuses the section.
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "dxf_block_expansion.h"
#include "dxf_drawing_source.h"
#include "dxf_source_table.h"
#include "listcommon/section_io.h"
#include "listcommon/service_pack.h"
#include "objset/saved_section.h"
#include "platform/file.h"
#include "singleset/singleset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/version_scope.h"
#include "zeminfo/zeminfo.h"

namespace dxfport {
namespace {

using listcommon::SectionIn;

// How a read ended, as Run turns it into a result: kDone gives true, kStopped gives false and
// keeps whatever reason Fail last set (none if the visitor stopped), and kDamaged gives false with
// a message that Run builds from the section's name.
enum class Outcome { kDone, kStopped, kDamaged };

// ---------------------------------------------------------------- checks

template <typename Count>
bool Within(Count n, int capacity) {
    // Both ends are allowed: 0 is an empty array and n equal to capacity a full one. The counts
    // are signed, so a negative one has to be refused here as well as one that is too large.
    return n >= 0 && n <= capacity;
}

// The Sound overloads compare a record's counts with the arrays inside the record. FixedSection
// picks the overload by record type, so a new type read through it needs its own overload before
// it compiles.
bool Sound(const STREET& r) {
    return Within(r.point_count, kStreetFigures) && Within(r.line_count, kStreetFigures) &&
           Within(r.circle_count, kStreetFigures) && Within(r.text_count, kStreetFigures);
}
bool Sound(const STEEL& r) {
    return Within(r.counts.line_count, kElementFigures) && Within(r.counts.circle_count, kElementFigures);
}
bool Sound(const ARCOBJ& r) {
    return Within(r.counts.line_count, kArcObjFigures) && Within(r.counts.circle_count, kArcObjFigures);
}
bool Sound(const SIGN& r) {
    return Within(r.counts.line_count, kSignLines) && Within(r.counts.circle_count, kSignCircles) &&
           Within(r.counts.text_count, kSignTexts);
}
bool Sound(const MEASURE& r) {
    return Within(r.point_count, kMeasurePoints) && Within(r.line_count, kMeasureLines) &&
           Within(r.circle_count, kMeasureCircles) && Within(r.text_count, kMeasureTexts);
}
bool Sound(const PAPER_FRAME& r) { return Within(r.line_count, kFrameLines) && Within(r.text_count, kFrameTexts); }
bool Sound(const RCBMSR& r) {
    return Within(r.point_count, kBarDimPoints) && Within(r.line_count, kBarDimLines) &&
           Within(r.circle_count, kBarDimCircles) && Within(r.text_count, kBarDimTexts);
}
bool Sound(const RCBSIGN& r) {
    return Within(r.line_count, kBarMarkLines) && Within(r.circle_count, kBarMarkCircles) &&
           Within(r.text_count, kBarMarkTexts);
}
bool Sound(const PILLAR& r) {
    return Within(r.line_count, kElementFigures) && Within(r.circle_count, kElementFigures);
}
bool Sound(const WALL& r) { return Within(r.line_count, kElementFigures) && Within(r.circle_count, kElementFigures); }
bool Sound(const OPEN& r) { return Within(r.line_count, kElementFigures) && Within(r.circle_count, kElementFigures); }
// Not the record of a fixed section: ReadRebar asks this for the items that hang on a rebar
// record.
bool Sound(const RCB_ITEM& r) {
    return Within(r.point_count, kBarItemFigures) && Within(r.line_count, kBarItemFigures) &&
           Within(r.circle_count, kBarItemFigures);
}
// Asked by ReadSurvey for the figure that follows a survey point in the file.
bool Sound(const SRV_FIG& r) {
    return Within(r.point_count, kSurveyPoints) && Within(r.line_count, kSurveyLines) &&
           Within(r.circle_count, kSurveyCircles) && Within(r.text_count, kSurveyTexts);
}

// ---------------------------------------------------------------- reading

// `n` records into `out`, sized by n only once the file is known to hold
// them.
template <typename T>
bool ReadArray(SectionIn& in, int32_t n, std::vector<T>* out) {
    if (!in.CountFits(n, sizeof(T))) return false;
    // Assign replaces whatever the vector held and zeroes the new items, so pointers taken from it
    // earlier no longer hold.
    out->assign(static_cast<size_t>(n), T{});
    // A count of zero succeeds without a read, since an empty vector may have no buffer to hand
    // over.
    return n == 0 || in.Read(out->data(), sizeof(T) * static_cast<size_t>(n));
}

// The pointer a record carries to its items: null for none, since data() of an empty vector
// promises no particular value. It stays good only while the vector is neither resized nor
// destroyed, so the readers take it after the vector has been filled.
template <typename T>
T* Held(std::vector<T>& v) {
    return v.empty() ? nullptr : v.data();
}

// A count, then that many fixed records, each checked and visited.
template <typename Record>
Outcome FixedSection(SectionIn& in, const DxfVisit<Record>& visit) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(Record))) return Outcome::kDamaged;
    // One record serves the whole section and is overwritten by the next read. A visitor that
    // wants to keep something must copy it before it returns.
    auto record = std::make_unique<Record>();
    for (int32_t i = 0; i < n; ++i) {
        // Checked before the visit, so a visitor can loop up to the record's counts without
        // running past its arrays.
        if (!in.ReadRecord(record.get()) || !Sound(*record)) return Outcome::kDamaged;
        if (!visit(*record)) return Outcome::kStopped;
    }
    return Outcome::kDone;
}

// A count, then that many records each read by `read(in, record)` into
// holders that live until the record has been visited.
template <typename Record, typename Holder, typename Read>
Outcome RecordSection(SectionIn& in, uint64_t leastBytes, const DxfVisit<Record>& visit, Read read) {
    int32_t n = 0;
    if (!in.ReadInt32(&n) || !in.CountFits(n, leastBytes)) return Outcome::kDamaged;
    for (int32_t i = 0; i < n; ++i) {
        // Record and holder are new for each pass, so a pointer set for one record can't turn up
        // in the next. Both are gone after the visit, and a visitor must not keep the record's
        // pointers.
        auto record = std::make_unique<Record>();
        Holder holder;
        if (!read(in, record.get(), &holder)) return Outcome::kDamaged;
        if (!visit(*record)) return Outcome::kStopped;
    }
    return Outcome::kDone;
}

// A record whose head (the first `headBytes` bytes of the record, count
// included) is followed by the count's items.
template <typename Record, typename Item, typename Count, typename Attach>
bool HeadAndItems(SectionIn& in, Record* r, size_t headBytes, Count count, std::vector<Item>* items,
                  Attach attach) {
    // The count is taken from the bytes just read, so `headBytes` must reach past it. The item
    // pointer is not part of those bytes; `attach` sets it once the items are in place.
    if (!in.Read(r, headBytes)) return false;
    if (!ReadArray(in, count(*r), items)) return false;
    attach(r, Held(*items));
    return true;
}

struct PointHolder {
    std::vector<DPT> points;
};

// A spline or polyline: its head up to the points, then the points.
template <typename Curve>
bool ReadCurve(SectionIn& in, Curve* c, PointHolder* held) {
    // The read stops just before the pointer member, which has no place in the file. The count
    // must therefore lie ahead of `points` in the structure, and the order of the two tests
    // matters: c->count means nothing until the head has been read.
    if (!in.Read(c, offsetof(Curve, points)) || !ReadArray(in, c->count, &held->points)) return false;
    c->points = Held(held->points);
    return true;
}

// The memory behind a hatch's six pointers, one vector for each of them.
struct HatchHolder {
    std::vector<LINE> boundaryLines;
    std::vector<CIRL> boundaryCircles;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
};

// The file holds the head, two boundary counts, the boundary lines and circles, then four more
// counts and the four arrays of figures in the same order. The second group of counts can be
// reached only after the boundary arrays have been read in full.
bool ReadHatch(SectionIn& in, HATCH* h, HatchHolder* held) {
    int32_t counts[4] = {};
    if (!in.Read(h, offsetof(HATCH, boundary_line_count)) || !in.ReadInt32(&counts[0]) ||
        !in.ReadInt32(&counts[1]) || !ReadArray(in, counts[0], &held->boundaryLines) ||
        !ReadArray(in, counts[1], &held->boundaryCircles))
        return false;
    // Stored before the loop below, which fills the same `counts` again from its first slot.
    h->boundary_line_count = counts[0];
    h->boundary_circle_count = counts[1];
    h->boundary_lines = Held(held->boundaryLines);
    h->boundary_circles = Held(held->boundaryCircles);
    for (int32_t& c : counts) {
        if (!in.ReadInt32(&c)) return false;
    }
    if (!ReadArray(in, counts[0], &held->points) || !ReadArray(in, counts[1], &held->lines) ||
        !ReadArray(in, counts[2], &held->circles) || !ReadArray(in, counts[3], &held->ellipses))
        return false;
    h->point_count = counts[0];
    h->line_count = counts[1];
    h->circle_count = counts[2];
    h->ellipse_count = counts[3];
    h->points = Held(held->points);
    h->lines = Held(held->lines);
    h->circles = Held(held->circles);
    h->ellipses = Held(held->ellipses);
    return true;
}

// Two counts, then that many records of the first kind and of the second
// (lines and texts, lines and circles).
template <typename First, typename Second>
struct CountedPair {
    std::vector<First> first;
    std::vector<Second> second;
};
template <typename First, typename Second>
bool ReadCountedPair(SectionIn& in, CountedPair<First, Second>* held, int32_t* firstCount, int32_t* secondCount) {
    int32_t n = 0;
    int32_t m = 0;
    if (!in.ReadInt32(&n) || !in.ReadInt32(&m) || !ReadArray(in, n, &held->first) || !ReadArray(in, m, &held->second))
        return false;
    *firstCount = n;
    *secondCount = m;
    return true;
}
using FigureList = CountedPair<LINE, S_WORD>;
using LinesAndCircles = CountedPair<LINE, CIRL>;

// The memory behind one cross section: its rows, then a pair of lines and texts for the section
// itself, for its table and for each of its blocks.
struct SectionHolder {
    std::vector<STATION_ROW> rows;
    FigureList main;
    FigureList table;
    FigureList blocks[kSectionBlocks];
};

// Reads in file order: head, rows, the section's own lines and texts, those of the table, then the
// blocks. `lines` and `texts` are used again for each pair, so they are copied into the record
// before the next pair is read.
bool ReadCross(SectionIn& in, SECTION* s, SectionHolder* held) {
    if (!in.ReadRecord(&s->head) || !ReadArray(in, s->head.row_count, &held->rows)) return false;
    s->rows = Held(held->rows);
    int32_t lines = 0;
    int32_t texts = 0;
    if (!ReadCountedPair(in, &held->main, &lines, &texts)) return false;
    s->line_count = lines;
    s->text_count = texts;
    s->lines = Held(held->main.first);
    s->texts = Held(held->main.second);
    if (!ReadCountedPair(in, &held->table, &lines, &texts)) return false;
    s->table_line_count = lines;
    s->table_text_count = texts;
    s->table_lines = Held(held->table.first);
    s->table_texts = Held(held->table.second);
    // The number of blocks is fixed and not stored in the file; a block without figures still
    // takes its head and two counts.
    for (int k = 0; k < kSectionBlocks; ++k) {
        PROFILE_BLOCK& b = s->blocks[k];
        // Only the part of the block ahead of line_count is read straight into it. The counts and
        // pointers are set from the pair that follows.
        if (!in.Read(&b, offsetof(PROFILE_BLOCK, line_count)) ||
            !ReadCountedPair(in, &held->blocks[k], &lines, &texts))
            return false;
        b.line_count = lines;
        b.text_count = texts;
        b.lines = Held(held->blocks[k].first);
        b.texts = Held(held->blocks[k].second);
    }
    return true;
}

struct SurveyHolder {
    std::vector<PT_SRV> points;
    std::vector<SRV_FIG> figures;
};

// The file alternates a point with its figure (point 0, figure 0, point 1, figure 1), while the
// record wants two separate arrays. The loop deals them out, so index k means the same survey
// point in both.
bool ReadSurvey(SectionIn& in, SURVEY* s, SurveyHolder* held) {
    if (!in.ReadRecord(&s->head)) return false;
    const int32_t n = s->head.point_count;
    // One step of the loop uses a point and a figure, so the count is measured against the size of
    // the two together before either array is made.
    if (!in.CountFits(n, sizeof(PT_SRV) + sizeof(SRV_FIG))) return false;
    held->points.assign(static_cast<size_t>(n), PT_SRV{});
    held->figures.assign(static_cast<size_t>(n), SRV_FIG{});
    for (int32_t k = 0; k < n; ++k) {
        // The figure has arrays with counts of its own, so it is checked as it arrives; one bad
        // figure refuses the whole survey record and with it the section.
        if (!in.ReadRecord(&held->points[static_cast<size_t>(k)]) ||
            !in.ReadRecord(&held->figures[static_cast<size_t>(k)]) || !Sound(held->figures[static_cast<size_t>(k)]))
            return false;
    }
    s->points = Held(held->points);
    s->figures = Held(held->figures);
    return true;
}

struct RebarHolder {
    LinesAndCircles frame;
    std::vector<RCB_ITEM> items;
};

// Head, frame lines and circles, then the item count and the items. Nothing but the head is put
// into the record until the items have passed their check.
bool ReadRebar(SectionIn& in, RCBONE* r, RebarHolder* held) {
    int32_t lines = 0;
    int32_t circles = 0;
    int32_t items = 0;
    if (!in.ReadRecord(&r->head) || !ReadCountedPair(in, &held->frame, &lines, &circles) ||
        !in.ReadInt32(&items) || !ReadArray(in, items, &held->items))
        return false;
    // ReadArray has only shown that the file is long enough for the items. The counts inside an
    // item are a separate matter and need this pass.
    for (const RCB_ITEM& item : held->items) {
        if (!Sound(item)) return false;
    }
    r->line_count = lines;
    r->circle_count = circles;
    r->lines = Held(held->frame.first);
    r->circles = Held(held->frame.second);
    r->item_count = items;
    r->items = Held(held->items);
    return true;
}

#pragma pack(push, 1)
// The 16 bytes between a road's stations and its polylines: 8 for the length and 4 for each count.
// They are read in one piece, so the packing and the order of the members must stay as they are in
// the file.
struct RoadLengths {
    double centre_length;
    int32_t polyline_count;
    int32_t arc_count;
};
#pragma pack(pop)
static_assert(sizeof(RoadLengths) == 16, "a road's lengths are 16 bytes");

// The memory behind a road. `points` has one vector for each polyline, at the same index, because
// a polyline in turn points to vertices of its own.
struct RoadHolder {
    std::vector<ROAD_STATION> stations;
    std::vector<POLY> polylines;
    std::vector<std::vector<DPT>> points;
    std::vector<CIRL> arcs;
};

bool ReadRoad(SectionIn& in, ROAD* r, RoadHolder* held) {
    RoadLengths lengths{};
    if (!in.ReadRecord(&r->head) || !ReadArray(in, r->head.station_count, &held->stations) ||
        !in.ReadRecord(&lengths))
        return false;
    r->stations = Held(held->stations);
    r->centre_length = lengths.centre_length;
    const int32_t polylines = lengths.polyline_count;
    // Each polyline takes at least its header and count.
    if (!in.CountFits(polylines, offsetof(POLY, points))) return false;
    // Both vectors get their full size before the loop. Growing them inside it would move the
    // polylines while references to them are in use.
    held->polylines.assign(static_cast<size_t>(polylines), POLY{});
    held->points.resize(static_cast<size_t>(polylines));
    for (int32_t k = 0; k < polylines; ++k) {
        POLY& p = held->polylines[static_cast<size_t>(k)];
        std::vector<DPT>& points = held->points[static_cast<size_t>(k)];
        // A polyline's points follow its own head directly, so polyline k + 1 can't be found until
        // the points of polyline k have been read.
        if (!in.Read(&p, offsetof(POLY, points)) || !ReadArray(in, p.count, &points)) return false;
        p.points = Held(points);
    }
    // The arc count came with the lengths, ahead of the polylines, but the arcs themselves lie
    // after the last polyline.
    if (!ReadArray(in, lengths.arc_count, &held->arcs)) return false;
    r->polyline_count = polylines;
    r->polylines = Held(held->polylines);
    r->arc_count = lengths.arc_count;
    r->arcs = Held(held->arcs);
    return true;
}

struct BodyHolder {
    LinesAndCircles frames[2];
};

// A body comes in three parts: the head, two frames of lines and circles with their counts, and
// the rest of the structure from line_count on. The frames are built from the holder, as their
// pointers are not in the file.
bool ReadBody(SectionIn& in, KUTAI* b, BodyHolder* held) {
    if (!in.ReadRecord(&b->head)) return false;
    for (int k = 0; k < 2; ++k) {
        int32_t lines = 0;
        int32_t circles = 0;
        if (!ReadCountedPair(in, &held->frames[k], &lines, &circles)) return false;
        b->frames[k] = FRM_KTI{lines, circles, Held(held->frames[k].first), Held(held->frames[k].second)};
    }
    // Ties the layout of KUTAI to the file: a member added or resized from line_count on would
    // shift what is read, and stops the build here instead.
    static_assert(sizeof(KUTAI) - offsetof(KUTAI, line_count) == 11808, "a body's own figures are 11,808 bytes");
    if (!in.Read(reinterpret_cast<char*>(b) + offsetof(KUTAI, line_count), sizeof(KUTAI) - offsetof(KUTAI, line_count)))
        return false;
    // These two counts arrive with the block just read, so they can be checked only now. They
    // guard the arrays inside the record; the frames' counts were checked against the file by
    // ReadCountedPair.
    return Within(b->line_count, kElementFigures) && Within(b->circle_count, kElementFigures);
}

// Here the pair itself is the holder, since a stair has no other items than its lines and circles.
bool ReadStair(SectionIn& in, STAIR* s, LinesAndCircles* held) {
    int32_t lines = 0;
    int32_t circles = 0;
    if (!in.ReadRecord(&s->head) || !ReadCountedPair(in, held, &lines, &circles)) return false;
    s->line_count = lines;
    s->circle_count = circles;
    s->lines = Held(held->first);
    s->circles = Held(held->second);
    return true;
}

struct TextBytes {
    std::vector<char> bytes;
};

// The text follows the head and is as long as the head says. With text_bytes of 5 the holder gets
// 6 bytes, the last one zero. With 0 the text is an empty string and not a null pointer, unlike
// the arrays that go through Held.
bool ReadMtext(SectionIn& in, MTEXT* m, TextBytes* held) {
    if (!in.ReadRecord(&m->head)) return false;
    const int32_t n = m->head.text_bytes;
    if (!in.CountFits(n, 1)) return false;
    // One zero more, so that the text ends whatever the file holds.
    held->bytes.assign(static_cast<size_t>(n) + 1, 0);
    if (n > 0 && !in.Read(held->bytes.data(), static_cast<size_t>(n))) return false;
    m->text = held->bytes.data();
    return true;
}

// Labels and balloons: a 19-byte head, its leader points and the body.
template <typename Leader>
bool ReadLeader(SectionIn& in, Leader* l, PointHolder* held, size_t bodyAt) {
    if (!in.Read(l, offsetof(Leader, leader_points)) || !ReadArray(in, l->leader_count, &held->points)) return false;
    l->leader_points = Held(held->points);
    return in.Read(reinterpret_cast<char*>(l) + bodyAt, sizeof(Leader) - bodyAt);
}
// Together with the 19-byte head, a label without leader points takes 2,263 bytes in the file and
// a balloon 2,318. These sizes hold only while the members keep their order and packing.
static_assert(sizeof(LABEL) - offsetof(LABEL, leader_flag) == 2244, "a label's body is 2,244 bytes");
static_assert(sizeof(BALLOON) - offsetof(BALLOON, circle) == 2299, "a balloon's body is 2,299 bytes");

// The masters of an object section, freed with the holder.
struct Masters {
    std::vector<OBJECT> records;
    // Runs on every way out of PlacedBlocks, whether the read failed, the visitor stopped or the
    // section was finished.
    ~Masters() {
        for (OBJECT& m : records) objset::ReleaseSavedMaster(&m);
    }
};

// Holds one link for one pass of the loop and releases it at the end, also when reading it failed
// halfway. The record starts out empty, so the release never meets members that were not set.
struct Link {
    LINK record{};
    ~Link() { objset::ReleaseSavedLink(&record); }
};

// Whether a link places nested blocks besides its own master.
bool Nests(const LINK& link) {
    const NEST_LEVEL* levels = link.levels;
    for (int32_t l = 0; levels != nullptr && l < link.level_count; ++l) {
        if (levels[l].heads != nullptr && levels[l].head_count > 0) return true;
    }
    return false;
}

// Every figure of the placed objects of one visit: no more than the block
// store places when it reads a drawing.
constexpr int64_t kMaxPlacedFigures = 20000000;

// The figure records of a master, of every kind.
int64_t MasterFigures(const OBJECT& m) {
    const OBJ_COUNT c = m.counts;
    int64_t n = 0;
    for (const int32_t k : {c.point_count, c.line_count, c.circle_count, c.ellipse_count, c.text_count,
                            c.spline_count, c.polyline_count, c.label_count, c.balloon_count, c.measure_count,
                            c.hatch_count})
        n += k > 0 ? k : 0;
    return n;
}

// The figures one link's placed object would hold.
int64_t PlacedFigures(const LINK& link, const OBJECT* masters, int count) {
    const auto of = [&](int32_t reg) {
        const int i = DxfBlockNo(masters, count, reg);
        return i == kDxfNoMaster ? 0 : MasterFigures(masters[i]);
    };
    int64_t n = of(link.head.reg_no);
    const NEST_LEVEL* levels = link.levels;
    for (int32_t g = 0; levels != nullptr && g < link.level_count; ++g) {
        const NEST_LEVEL level = levels[g];
        for (int32_t h = 0; level.heads != nullptr && h < level.head_count; ++h) n += of(level.heads[h].reg_no);
    }
    return n;
}

// ---------------------------------------------------------------- the file

// The service packs whose marks say which sections a file holds.
using listcommon::ServicePack;

// Between visits the object keeps just the path, the tag and the last reason of failure, so the
// visits can be made in any order and repeated. Each goes through Run, which opens the file
// afresh.
class SavedDrawing : public DxfDrawingSource {
public:
    explicit SavedDrawing(std::string path) : path_(std::move(path)) {}

    // The arrays are read into vectors first and copied at the end. If the counts are refused or
    // the file ends early, the caller's table is still as it was.
    bool ReadTable(_TABLE* table) override {
        if (table == nullptr) {
            Fail("図面の表がありません。");
            return false;
        }
        return Run("図面の表", [&](CFile& file) -> Outcome {
            // The table starts right after the tag area, at a fixed offset, so no list has to walk
            // the file to find it.
            file.Seek(static_cast<LONGLONG>(kTagAreaBytes), CFile::begin);
            SectionIn in(&file);
            TABLE_HEAD head{};
            if (!in.ReadRecord(&head)) return Outcome::kDamaged;
            const std::string refused = DxfTableCountsRefused(head, *table);
            if (!refused.empty()) {
                Fail(refused);
                // kStopped and not kDamaged: Run would replace the reason just set with its
                // general message about damage.
                return Outcome::kStopped;
            }
            std::vector<GROUP_REC> groups;
            std::vector<LAYER_REC> layers;
            std::vector<LKIND_REC> kinds;
            std::vector<double> widths;
            std::vector<FONT_REC> fonts;
            std::vector<SXFPEN_REC> pens;
            if (!ReadArray(in, head.groups, &groups) || !ReadArray(in, head.layers, &layers) ||
                !ReadArray(in, kLineKindCount, &kinds) || !ReadArray(in, kLineWidthCount, &widths) ||
                !ReadArray(in, head.fonts, &fonts) || !ReadArray(in, head.pens, &pens))
                return Outcome::kDamaged;
            table->head = head;
            // Copies as many items as were read and doesn't look at the size of the target. That
            // is why the head's counts have to pass DxfTableCountsRefused before anything gets
            // here.
            const auto put = [](void* to, const auto& from) {
                if (!from.empty()) std::memcpy(to, from.data(), sizeof(from[0]) * from.size());
            };
            put(table->group, groups);
            put(table->layer, layers);
            put(table->lkind, kinds);
            put(table->line_width, widths);
            put(table->font, fonts);
            put(table->pen, pens);
            return Outcome::kDone;
        });
    }

    bool Points(const DxfVisit<PTDT>& visit) override { return Store(kSinglePoints, visit); }
    bool Lines(const DxfVisit<LINE>& visit) override { return Store(kSingleLines, visit); }
    bool Circles(const DxfVisit<CIRL>& visit) override { return Store(kSingleCircles, visit); }
    bool Ellipses(const DxfVisit<DAEN>& visit) override { return Store(kSingleEllipses, visit); }
    bool Texts(const DxfVisit<S_WORD>& visit) override { return Store(kSingleTexts, visit); }

    bool Grids(const DxfVisit<STREET>& visit) override { return Fixed<CStreetList>("通り芯", visit); }
    bool Steels(const DxfVisit<STEEL>& visit) override { return Fixed<CSteelList>("鉄骨", visit); }
    bool ArcObjects(const DxfVisit<ARCOBJ>& visit) override { return Fixed<CArcObjList>("建具", visit); }
    bool Signs(const DxfVisit<SIGN>& visit) override { return Fixed<CSignList>("記号", visit); }
    bool Hatchings(const DxfVisit<HATCH>& visit) override {
        return Records<CHatchingList, HATCH, HatchHolder>("ハッチング", offsetof(HATCH, boundary_lines), visit,
                                                          ReadHatch);
    }
    // Opens the file twice: first for the head of the drawing's table, which DxfMakeObject needs
    // for an expansion, then for the section itself. All masters are read and kept before the
    // first link, since a link may name any of them.
    bool PlacedBlocks(const DxfVisit<DxfPlacedBlock>& visit) override {
        TABLE_HEAD table{};
        if (!Run("図面の表", [&](CFile& file) -> Outcome {
                file.Seek(static_cast<LONGLONG>(kTagAreaBytes), CFile::begin);
                SectionIn in(&file);
                return in.ReadRecord(&table) ? Outcome::kDone : Outcome::kDamaged;
            }))
            return false;
        return Section<CObjectList>("ブロック", ServicePack::kNone, [&](SectionIn& in) {
            int32_t n = 0;
            if (!in.ReadInt32(&n) || !in.CountFits(n, sizeof(OBJ_PARAM) + sizeof(OBJ_COUNT))) return Outcome::kDamaged;
            Masters masters;
            masters.records.reserve(static_cast<size_t>(n));
            for (int32_t i = 0; i < n; ++i) {
                // Added before it is read, so that Masters also releases what a failed read has
                // left in it.
                masters.records.push_back(OBJECT{});
                if (!objset::ReadSavedMaster(in, &masters.records.back())) return Outcome::kDamaged;
            }
            // A section without masters ends at their count.
            if (n == 0) return Outcome::kDone;
            int32_t links = 0;
            if (!in.ReadInt32(&links) || !in.CountFits(links, sizeof(int32_t) + sizeof(OBJ_PARAM)))
                return Outcome::kDamaged;
            // Every link names its masters by number: a few bytes of a file
            // can ask for the same large master again and again, so the
            // figures of all placed objects are held to what a drawing that
            // is read may place.
            int64_t figures = 0;
            for (int32_t i = 0; i < links; ++i) {
                Link link;
                if (!objset::ReadSavedLink(in, &link.record)) return Outcome::kDamaged;
                // Counted for every link before its visit, whether or not the writer asks for the
                // expansion. The sum runs over the section: with a master of 1,000,000 figures the
                // twentieth link reaches the limit exactly and passes, the twenty-first is
                // refused.
                figures += PlacedFigures(link.record, masters.records.data(), n);
                if (figures > kMaxPlacedFigures) {
                    Fail("ブロックの展開が大きすぎます。");
                    return Outcome::kStopped;
                }
                // The expansion is made only when the writer asks for it:
                // a placement that shares its master's block needs none.
                DxfPlacedObjects placed;
                DxfPlacedBlock b;
                b.head = link.record.head;
                const int m = DxfBlockNo(masters.records.data(), n, b.head.reg_no);
                // A link whose number names no master is still visited, with a null master that
                // the visitor has to expect.
                b.master = m == kDxfNoMaster ? nullptr : &masters.records[static_cast<size_t>(m)];
                b.nested = Nests(link.record);
                // Captures the link, the masters and `placed` by reference, so it may be called
                // only during the visit. The first call makes the expansion; once `placed` holds
                // an object, later calls return a view of that same one.
                b.placed = [&] {
                    if (placed.Count() == 0) DxfMakeObject(link.record, masters.records.data(), n, table, &placed);
                    return placed.At(0).View();
                };
                if (!visit(b)) return Outcome::kStopped;
            }
            return Outcome::kDone;
        });
    }
    bool Measures(const DxfVisit<MEASURE>& visit) override { return Fixed<CMeasureList>("寸法", visit); }
    bool Splines(const DxfVisit<SPLN>& visit) override {
        return Records<CSplineList, SPLN, PointHolder>("スプライン", offsetof(SPLN, points), visit, ReadCurve<SPLN>);
    }
    bool Polylines(const DxfVisit<POLY>& visit) override {
        return Records<CPolyList, POLY, PointHolder>("ポリライン", offsetof(POLY, points), visit, ReadCurve<POLY>);
    }
    // The least size is the whole record less its pointer, which is what a label without leader
    // points takes in the file. Balloons follow the same rule.
    bool Labels(const DxfVisit<LABEL>& visit) override {
        return Records<CLabelList, LABEL, PointHolder>(
            "引出線", sizeof(LABEL) - sizeof(DPT*), visit,
            [](SectionIn& in, LABEL* l, PointHolder* held) { return ReadLeader(in, l, held, offsetof(LABEL, leader_flag)); });
    }
    bool Balloons(const DxfVisit<BALLOON>& visit) override {
        return Records<CBalloonList, BALLOON, PointHolder>(
            "バルーン", sizeof(BALLOON) - sizeof(DPT*), visit,
            [](SectionIn& in, BALLOON* b, PointHolder* held) { return ReadLeader(in, b, held, offsetof(BALLOON, circle)); });
    }
    bool Contours(const DxfVisit<CONTOUR>& visit) override {
        struct Vertices {
            std::vector<CONTOUR_VERTEX> vertices;
        };
        // The head is read into the start of the CONTOUR, so `head` must stay its first member.
        // Clothoids rely on the same arrangement.
        return Records<CIsoLineList, CONTOUR, Vertices>(
            "等高線", sizeof(CONTOUR_HEAD), visit, [](SectionIn& in, CONTOUR* c, Vertices* held) {
                return HeadAndItems(
                    in, c, sizeof(CONTOUR_HEAD), [](const CONTOUR& r) { return r.head.vertex_count; },
                    &held->vertices, [](CONTOUR* r, CONTOUR_VERTEX* v) { r->vertices = v; });
            });
    }
    // What a file yields depends on its mark: k2 or later is read, k1 is refused as an older form,
    // and without a mark the section is empty and the result true, unless HasPlainMark finds the
    // first pack's mark, which is refused too.
    bool Surveys(const DxfVisit<SURVEY>& visit) override {
        return Records<CSurveyPtList, SURVEY, SurveyHolder>("測量点", sizeof(SURVEY_HEAD), visit, ReadSurvey,
                                                            ServicePack::k1, ServicePack::k2);
    }
    bool CrossSections(const DxfVisit<SECTION>& visit) override {
        return Records<CCrossList, SECTION, SectionHolder>("断面", sizeof(SECTION_HEAD), visit, ReadCross,
                                                           ServicePack::k1, ServicePack::k2);
    }
    bool PaperFrames(const DxfVisit<PAPER_FRAME>& visit) override {
        return Fixed<CSheetFrameList>("図枠", visit, ServicePack::k1);
    }
    bool Rebars(const DxfVisit<RCBONE>& visit) override {
        return Records<CRebarList, RCBONE, RebarHolder>("鉄筋", sizeof(RCBONE_HEAD), visit, ReadRebar,
                                                        ServicePack::k1);
    }
    bool RebarDimensions(const DxfVisit<RCBMSR>& visit) override {
        return Fixed<CRebarDimList>("鉄筋寸法", visit, ServicePack::k1);
    }
    bool RebarMarks(const DxfVisit<RCBSIGN>& visit) override {
        return Fixed<CRebarMarkList>("鉄筋記号", visit, ServicePack::k1);
    }
    bool Clothoids(const DxfVisit<CLOSOID>& visit) override {
        return Records<CClosoidList, CLOSOID, PointHolder>(
            "クロソイド", sizeof(CLOSOID_HEAD), visit,
            [](SectionIn& in, CLOSOID* c, PointHolder* held) {
                return HeadAndItems(
                    in, c, sizeof(CLOSOID_HEAD), [](const CLOSOID& r) { return r.head.point_count; },
                    &held->points, [](CLOSOID* r, DPT* p) { r->points = p; });
            },
            ServicePack::k1);
    }
    // Roads came with the third pack, so a file marked k1 or k2 gives no roads and still succeeds.
    bool Roads(const DxfVisit<ROAD>& visit) override {
        return Records<CRouteList, ROAD, RoadHolder>("道路", sizeof(ROAD_HEAD), visit, ReadRoad, ServicePack::k3);
    }

    bool Pillars(const DxfVisit<PILLAR>& visit) override { return Fixed<CPillarList>("柱", visit); }
    bool Walls(const DxfVisit<WALL>& visit) override { return Fixed<CWallList>("壁", visit); }
    bool Openings(const DxfVisit<OPEN>& visit) override { return Fixed<COpenwallList>("開口", visit); }
    bool Stairs(const DxfVisit<STAIR>& visit) override {
        return Records<CStairList, STAIR, LinesAndCircles>("階段", sizeof(STAIR_HEAD), visit, ReadStair);
    }
    bool Bodies(const DxfVisit<KUTAI>& visit) override {
        return Records<CKutaiList, KUTAI, BodyHolder>("躯体", sizeof(KUTAI_HEAD), visit, ReadBody);
    }
    bool MultiTexts(const DxfVisit<MTEXT>& visit) override {
        return Records<CMtextList, MTEXT, TextBytes>("複数行文字", sizeof(MTEXT_HEAD), visit, ReadMtext);
    }

    // Reads the count alone and none of the images. An image takes at least one byte, so a count
    // above the bytes that remain is refused, and `*count` is set only when the number has passed.
    bool CountImages(int* count) override {
        if (count == nullptr) return false;
        return Section<CBitmapList>("画像", ServicePack::kNone, [&](SectionIn& in) {
            int32_t n = 0;
            if (!in.ReadInt32(&n) || !in.CountFits(n, 1)) return Outcome::kDamaged;
            *count = n;
            return Outcome::kDone;
        });
    }

    bool Saved() const override { return true; }

private:
    // Opens the file, checks its tag and runs `read` on it. A damaged read
    // names `what`; `read` may fail with its own reason (kStopped after
    // Fail) or stop for the visitor (kStopped).
    template <typename Read>
    bool Run(const char* what, Read read) {
        // Clears the reason of an earlier visit. A visit that the visitor stops then returns false
        // with an empty reason, which tells it apart from a failure.
        Fail(std::string());
        CFile file;
        if (!file.Open(path_.c_str(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
            Fail("図面ファイルを開けません。");
            return false;
        }
        Outcome outcome = Outcome::kDamaged;
        try {
            CZemInfo zem;
            // Fills tag_ from the file just opened. Section needs it for its version scope, so
            // `read` may run only after this.
            if (zem.GetVersion(tag_, &file) != 1) {
                Fail("図面ファイルを読めません。");
                return false;
            }
            if (ZemVersionOfTag(tag_) != ZemVersion::k50) {
                Fail("図面ファイルのバージョンが5.0ではありません。");
                return false;
            }
            outcome = read(file);
        } catch (const CFileException&) {
            outcome = Outcome::kDamaged;
        }
        if (outcome == Outcome::kDamaged) Fail(std::string("図面ファイルの") + what + "が壊れています。");
        return outcome == Outcome::kDone;
    }

    // The section of `List` read by `read(SectionIn&)`. A section that a
    // service pack added (`pack`) is empty in a file without that pack's
    // mark; one whose layout changed with a later pack (`current`, the
    // first pack whose files hold the layout read here) is refused in the
    // files of the packs before it.
    template <typename List, typename Read>
    bool Section(const char* what, ServicePack pack, Read read, ServicePack current = ServicePack::kNone) {
        return Run(what, [&](CFile& file) -> Outcome {
            // The mark decides before the file is searched, because a section the file doesn't
            // have can't be found. With `pack` k1 and `current` k2, a k1 file is refused and a k2
            // file read.
            if (pack != ServicePack::kNone) {
                const ServicePack mark = listcommon::FileServicePackMark(&file);
                bool older = current != ServicePack::kNone && mark != ServicePack::kNone && mark < current;
                if constexpr (std::is_same_v<List, CSurveyPtList>) {
                    // Only survey points need this second look: a file with the plain mark holds
                    // them in an older form, and reporting an empty section would lose them
                    // silently.
                    if (mark == ServicePack::kNone) older = HasPlainMark(file);
                }
                if (older) {
                    Fail(std::string("図面ファイルの") + what + "は古い形式のため読めません。");
                    return Outcome::kStopped;
                }
                // Done without a visit, so the caller sees success and no records. This test must
                // follow the one for older files, or a survey section in the plain form would pass
                // as empty.
                if (mark == ServicePack::kNone || mark < pack) return Outcome::kDone;
            }
            ULONGLONG start = 0;
            {
                CVersionScope version(tag_);
                // A temporary list does the walk and is dropped at once; only the offset is kept.
                // The version scope covers the walk and ends before the records are read.
                start = List().SeekToTop(path_.c_str());
            }
            // A section can't begin at offset 0, where the tag area lies, so 0 means the walk did
            // not find it.
            if (start == 0) return Outcome::kDamaged;
            file.Seek(static_cast<LONGLONG>(start), CFile::begin);
            SectionIn in(&file);
            return read(in);
        });
    }

    // The mark of the first service pack, "ServicePack" without a plus:
    // its files hold survey points in an older form and none of the later
    // sections.
    static bool HasPlainMark(CFile& file) {
        static constexpr char kPlain[] = "ServicePack";
        char area[listcommon::kServicePackArea] = {};
        file.Seek(0, CFile::begin);
        const UINT got = file.Read(area, static_cast<UINT>(sizeof area));
        // The terminating zero is left out, so 11 letters are compared. With 20 bytes read, the
        // last start is 9; with fewer than 11 the loop doesn't run and the answer is no.
        for (size_t at = 0; at + sizeof kPlain - 1 <= got; ++at) {
            if (std::memcmp(area + at, kPlain, sizeof kPlain - 1) == 0) return true;
        }
        return false;
    }

    template <typename List, typename Record>
    bool Fixed(const char* what, const DxfVisit<Record>& visit, ServicePack pack = ServicePack::kNone) {
        return Section<List>(what, pack, [&](SectionIn& in) { return FixedSection(in, visit); });
    }

    template <typename List, typename Record, typename Holder, typename Read>
    bool Records(const char* what, uint64_t leastBytes, const DxfVisit<Record>& visit, Read read,
                 ServicePack pack = ServicePack::kNone, ServicePack current = ServicePack::kNone) {
        return Section<List>(
            what, pack, [&](SectionIn& in) { return RecordSection<Record, Holder>(in, leastBytes, visit, read); },
            current);
    }

    // The single figures: the five counts, then the kinds one after the
    // other; the kinds before `kind` are stepped over.
    template <typename Record>
    bool Store(int kind, const DxfVisit<Record>& visit) {
        // In the order the kinds have in the file, which must also be the order of the kSingle
        // constants: `kind` is used as an index here and as the number of kinds to step over.
        static constexpr uint64_t kBytes[kSingleKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                                         sizeof(S_WORD)};
        return Section<CSingleList>("単一図形", ServicePack::kNone, [&](SectionIn& in) {
            int32_t counts[kSingleKinds] = {};
            uint64_t before = 0;
            for (int k = 0; k < kSingleKinds; ++k) {
                // Counts of kinds that are not asked for are checked too. A negative one would
                // turn into an enormous number of bytes in the unsigned sum below.
                if (!in.ReadInt32(&counts[k]) || counts[k] < 0) return Outcome::kDamaged;
            }
            // For kind 2 and counts of 10, 4 and 7 this is 10 points and 4 lines; the 7 records of
            // the kind itself are then read from there. The sum is made in 64 bits, as a count
            // times a record size can exceed 32.
            for (int k = 0; k < kind; ++k) before += kBytes[k] * static_cast<uint64_t>(counts[k]);
            if (!in.Skip(before) || !in.CountFits(counts[kind], sizeof(Record))) return Outcome::kDamaged;
            Record r;
            for (int32_t i = 0; i < counts[kind]; ++i) {
                if (!in.ReadRecord(&r)) return Outcome::kDamaged;
                if (!visit(r)) return Outcome::kStopped;
            }
            return Outcome::kDone;
        });
    }

    std::string path_;
    // Written by Run at each visit and read by Section within the same visit. Its size is taken
    // from CZemInfo's own version field.
    char tag_[sizeof CZemInfo::version] = {};
};

}  // namespace

// Nothing is opened yet. A path that doesn't exist shows up at the first visit, which returns
// false with its reason.
std::unique_ptr<DxfDrawingSource> DxfSavedDrawing(const std::string& path) {
    return std::make_unique<SavedDrawing>(path);
}

}  // namespace dxfport
