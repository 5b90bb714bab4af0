// The element records in their section layouts. Packed fields go through
// local copies; counts are checked against the bytes that remain before
// anything is made for them.
#include "work_file.h"

namespace workset_internal {

namespace {

// A count field of the record: written as it is, read and checked.
#define WF_COUNT(io, field, least)                 \
    do {                                           \
        int32_t n_ = (field);                      \
        if (!(io).Count(&n_, (least))) return false; \
        (field) = n_;                              \
    } while (0)

// An array behind a pointer field, of the count just handled.
#define WF_ITEMS(io, field, n)                     \
    do {                                           \
        auto p_ = (field);                         \
        if (!(io).Items(&p_, (n))) return false;   \
        (field) = p_;                              \
    } while (0)

// Records that follow one by one: room, then each through `codec`.
template <typename T, typename Codec>
bool Each(RecordIo& io, T** field, long n, size_t least, Codec codec) {
    T* records = *field;
    if (!io.Room(&records, n, least)) return false;
    *field = records;
    for (long i = 0; i < n; ++i) {
        T scratch{};
        if (!codec(records != nullptr ? records[i] : scratch)) return false;
    }
    return true;
}

bool Within(long n, long room) { return n >= 0 && n <= room; }

bool Spline(RecordIo& io, SPLN& s) {
    if (!io.Raw(&s.header, sizeof(s.header)) || !io.Raw(&s.type, 1) || !io.Raw(&s.reserved, 1)) return false;
    WF_COUNT(io, s.count, sizeof(DPT));
    WF_ITEMS(io, s.points, s.count);
    return true;
}

bool Poly(RecordIo& io, POLY& p) {
    if (!io.Raw(&p.header, sizeof(p.header))) return false;
    WF_COUNT(io, p.count, sizeof(DPT));
    WF_ITEMS(io, p.points, p.count);
    return true;
}

bool Label(RecordIo& io, LABEL& l) {
    if (!io.Raw(&l.header, sizeof(l.header))) return false;
    WF_COUNT(io, l.leader_count, sizeof(DPT));
    WF_ITEMS(io, l.leader_points, l.leader_count);
    return io.Raw(&l.leader_flag, 1) && io.Raw(&l.text, sizeof(l.text)) && io.Raw(&l.arrow, sizeof(l.arrow));
}

bool Balloon(RecordIo& io, BALLOON& b) {
    if (!io.Raw(&b.header, sizeof(b.header))) return false;
    WF_COUNT(io, b.leader_count, sizeof(DPT));
    WF_ITEMS(io, b.leader_points, b.leader_count);
    return io.Raw(&b.circle, sizeof(b.circle)) && io.Raw(&b.leader_flag, 1) && io.Raw(&b.text, sizeof(b.text)) &&
           io.Raw(&b.arrow, sizeof(b.arrow));
}

bool Hatch(RecordIo& io, HATCH& h) {
    if (!io.Raw(&h.head, sizeof(h.head)) || !io.Raw(&h.loops, sizeof(h.loops))) return false;
    WF_COUNT(io, h.boundary_line_count, 0);
    WF_COUNT(io, h.boundary_circle_count, 0);
    WF_ITEMS(io, h.boundary_lines, h.boundary_line_count);
    WF_ITEMS(io, h.boundary_circles, h.boundary_circle_count);
    WF_COUNT(io, h.point_count, 0);
    WF_COUNT(io, h.line_count, 0);
    WF_COUNT(io, h.circle_count, 0);
    WF_COUNT(io, h.ellipse_count, 0);
    WF_ITEMS(io, h.points, h.point_count);
    WF_ITEMS(io, h.lines, h.line_count);
    WF_ITEMS(io, h.circles, h.circle_count);
    WF_ITEMS(io, h.ellipses, h.ellipse_count);
    return true;
}

bool Measure(RecordIo& io, MEASURE& m) {
    return io.Raw(&m, sizeof(m)) &&
           (io.Writing() || (Within(m.point_count, kMeasurePoints) && Within(m.line_count, kMeasureLines) &&
                             Within(m.circle_count, kMeasureCircles) && Within(m.text_count, kMeasureTexts)));
}

// Records filed whole, with the figure counts they carry inside checked.
template <typename T>
bool Whole(RecordIo& io, T& r) {
    return io.Raw(&r, sizeof(r));
}

template <typename T>
bool LinesCircles(RecordIo& io, T& r, long lines, long circles, long room) {
    return Whole(io, r) && (io.Writing() || (Within(lines, room) && Within(circles, room)));
}

bool Bitmap(RecordIo& io, BMPDATA& b) {
    char* at = reinterpret_cast<char*>(&b);
    if (!io.Raw(at, offsetof(BMPDATA, palette))) return false;  // header, corners, file and info headers
    const BITMAPINFOHEADER info = b.info_header;
    if (!io.Writing()) {
        const int bits = info.biBitCount;
        if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || info.biWidth < 1 || info.biHeight < 1 ||
            info.biClrUsed > 0x1000000)
            return false;
    }
    const long pixels = BitmapPixelBytes(b);
    if (!io.Writing() && pixels >= 0x7FFFFFFF) return false;
    WF_ITEMS(io, b.palette, static_cast<long>(info.biClrUsed));
    WF_ITEMS(io, b.pixels, pixels);
    return true;
}

bool Section(RecordIo& io, SECTION& s) {
    if (!io.Raw(&s.head, sizeof(s.head))) return false;
    if (!io.Writing() && s.head.row_count < 0) return false;
    WF_ITEMS(io, s.rows, s.head.row_count);
    WF_COUNT(io, s.line_count, sizeof(LINE));
    WF_COUNT(io, s.text_count, 0);
    WF_ITEMS(io, s.lines, s.line_count);
    WF_ITEMS(io, s.texts, s.text_count);
    WF_COUNT(io, s.table_line_count, sizeof(LINE));
    WF_COUNT(io, s.table_text_count, 0);
    WF_ITEMS(io, s.table_lines, s.table_line_count);
    WF_ITEMS(io, s.table_texts, s.table_text_count);
    for (PROFILE_BLOCK& b : s.blocks) {
        if (!io.Raw(&b.used, 1) || !io.Raw(&b.name, sizeof(b.name))) return false;
        WF_COUNT(io, b.line_count, sizeof(LINE));
        WF_COUNT(io, b.text_count, 0);
        WF_ITEMS(io, b.lines, b.line_count);
        WF_ITEMS(io, b.texts, b.text_count);
    }
    return true;
}

bool Road(RecordIo& io, ROAD& r) {
    if (!io.Raw(&r.head, sizeof(r.head))) return false;
    if (!io.Writing() && r.head.station_count < 0) return false;
    WF_ITEMS(io, r.stations, r.head.station_count);
    double length = r.centre_length;
    if (!io.Raw(&length, sizeof(length))) return false;
    r.centre_length = length;
    WF_COUNT(io, r.polyline_count, sizeof(H_FIG) + sizeof(int32_t));
    WF_COUNT(io, r.arc_count, 0);
    POLY* polylines = r.polylines;
    if (!Each(io, &polylines, r.polyline_count, sizeof(H_FIG) + sizeof(int32_t), [&](POLY& p) { return Poly(io, p); }))
        return false;
    r.polylines = polylines;
    WF_ITEMS(io, r.arcs, r.arc_count);
    return true;
}

}  // namespace

bool MasterCodec(RecordIo& io, OBJECT* o) {
    if (!io.Raw(&o->head, sizeof(o->head)) || !io.Raw(&o->counts, sizeof(o->counts))) return false;
    const OBJ_COUNT n = o->counts;
    const int32_t all[11] = {n.point_count,    n.line_count,  n.circle_count, n.ellipse_count,
                             n.text_count,     n.spline_count, n.polyline_count, n.label_count,
                             n.balloon_count,  n.measure_count, n.hatch_count};
    if (!io.Writing())
        for (int32_t c : all)
            if (c < 0 || static_cast<uint64_t>(c) > io.Left()) return false;
    WF_ITEMS(io, o->points, n.point_count);
    WF_ITEMS(io, o->lines, n.line_count);
    WF_ITEMS(io, o->circles, n.circle_count);
    WF_ITEMS(io, o->ellipses, n.ellipse_count);
    WF_ITEMS(io, o->texts, n.text_count);
    const size_t head = sizeof(H_FIG) + sizeof(int32_t);
    SPLN* splines = o->splines;
    if (!Each(io, &splines, n.spline_count, head + 2, [&](SPLN& s) { return Spline(io, s); })) return false;
    o->splines = splines;
    POLY* polylines = o->polylines;
    if (!Each(io, &polylines, n.polyline_count, head, [&](POLY& p) { return Poly(io, p); })) return false;
    o->polylines = polylines;
    LABEL* labels = o->labels;
    if (!Each(io, &labels, n.label_count, head, [&](LABEL& l) { return Label(io, l); })) return false;
    o->labels = labels;
    BALLOON* balloons = o->balloons;
    if (!Each(io, &balloons, n.balloon_count, head, [&](BALLOON& b) { return Balloon(io, b); })) return false;
    o->balloons = balloons;
    MEASURE* measures = o->measures;
    if (!Each(io, &measures, n.measure_count, sizeof(MEASURE), [&](MEASURE& m) { return Measure(io, m); }))
        return false;
    o->measures = measures;
    HATCH* hatchings = o->hatchings;
    if (!Each(io, &hatchings, n.hatch_count, 315, [&](HATCH& h) { return Hatch(io, h); })) return false;
    o->hatchings = hatchings;
    return true;
}

bool RecordCodec(RecordIo& io, int kind, char* record) {
    switch (kind) {
        case kObjStreet: {
            STREET& s = *reinterpret_cast<STREET*>(record);
            return Whole(io, s) && (io.Writing() || (Within(s.point_count, kStreetFigures) &&
                                                     Within(s.line_count, kStreetFigures) &&
                                                     Within(s.circle_count, kStreetFigures) &&
                                                     Within(s.text_count, kStreetFigures)));
        }
        case kObjWall: {
            WALL& r = *reinterpret_cast<WALL*>(record);
            return LinesCircles(io, r, r.line_count, r.circle_count, kElementFigures);
        }
        case kObjPillar: {
            PILLAR& r = *reinterpret_cast<PILLAR*>(record);
            return LinesCircles(io, r, r.line_count, r.circle_count, kElementFigures);
        }
        case kObjArcObj: {
            ARCOBJ& r = *reinterpret_cast<ARCOBJ*>(record);
            return LinesCircles(io, r, r.counts.line_count, r.counts.circle_count, kArcObjFigures);
        }
        case kObjOpen: {
            OPEN& r = *reinterpret_cast<OPEN*>(record);
            return LinesCircles(io, r, r.line_count, r.circle_count, kElementFigures);
        }
        case kObjSteel: {
            STEEL& r = *reinterpret_cast<STEEL*>(record);
            return LinesCircles(io, r, r.counts.line_count, r.counts.circle_count, kElementFigures);
        }
        case kObjSign: {
            SIGN& r = *reinterpret_cast<SIGN*>(record);
            return Whole(io, r) && (io.Writing() || (Within(r.counts.line_count, kSignLines) &&
                                                     Within(r.counts.circle_count, kSignCircles) &&
                                                     Within(r.counts.text_count, kSignTexts)));
        }
        case kObjHatch:
            return Hatch(io, *reinterpret_cast<HATCH*>(record));
        case kObjLink: {
            LINK& l = *reinterpret_cast<LINK*>(record);
            WF_COUNT(io, l.level_count, sizeof(int32_t));
            if (!io.Raw(&l.head, sizeof(l.head))) return false;
            NEST_LEVEL* levels = l.levels;
            if (!Each(io, &levels, l.level_count, sizeof(int32_t), [&](NEST_LEVEL& level) {
                    WF_COUNT(io, level.head_count, sizeof(OBJ_PARAM));
                    WF_ITEMS(io, level.heads, level.head_count);
                    return true;
                }))
                return false;
            l.levels = levels;
            return true;
        }
        case kObjStair: {
            STAIR& s = *reinterpret_cast<STAIR*>(record);
            if (!io.Raw(&s.head, sizeof(s.head))) return false;
            WF_COUNT(io, s.line_count, sizeof(LINE));
            WF_COUNT(io, s.circle_count, 0);
            WF_ITEMS(io, s.lines, s.line_count);
            WF_ITEMS(io, s.circles, s.circle_count);
            return true;
        }
        case kObjKutai: {
            KUTAI& k = *reinterpret_cast<KUTAI*>(record);
            if (!io.Raw(&k.head, sizeof(k.head))) return false;
            for (FRM_KTI& f : k.frames) {
                WF_COUNT(io, f.line_count, sizeof(LINE));
                WF_COUNT(io, f.circle_count, 0);
                WF_ITEMS(io, f.lines, f.line_count);
                WF_ITEMS(io, f.circles, f.circle_count);
            }
            constexpr size_t own = sizeof(KUTAI) - offsetof(KUTAI, line_count);
            return io.Raw(record + offsetof(KUTAI, line_count), own) &&
                   (io.Writing() || (Within(k.line_count, kElementFigures) && Within(k.circle_count, kElementFigures)));
        }
        case kObjMtext: {
            MTEXT& t = *reinterpret_cast<MTEXT*>(record);
            if (!io.Raw(&t.head, sizeof(t.head))) return false;
            if (!io.Writing() && (t.head.text_bytes < 0 || static_cast<uint64_t>(t.head.text_bytes) > io.Left()))
                return false;
            WF_ITEMS(io, t.text, t.head.text_bytes);
            return true;
        }
        case kObjMeasure:
            return Measure(io, *reinterpret_cast<MEASURE*>(record));
        case kObjBitmap:
            return Bitmap(io, *reinterpret_cast<BMPDATA*>(record));
        case kObjSpline:
            return Spline(io, *reinterpret_cast<SPLN*>(record));
        case kObjPoly:
            return Poly(io, *reinterpret_cast<POLY*>(record));
        case kObjLabel:
            return Label(io, *reinterpret_cast<LABEL*>(record));
        case kObjBalloon:
            return Balloon(io, *reinterpret_cast<BALLOON*>(record));
        case kObjContour: {
            CONTOUR& c = *reinterpret_cast<CONTOUR*>(record);
            if (!io.Raw(&c.head, sizeof(c.head))) return false;
            if (!io.Writing() && (c.head.vertex_count < 0 ||
                                  static_cast<uint64_t>(c.head.vertex_count) * sizeof(CONTOUR_VERTEX) > io.Left()))
                return false;
            WF_ITEMS(io, c.vertices, c.head.vertex_count);
            return true;
        }
        case kObjSurvey: {
            SURVEY& s = *reinterpret_cast<SURVEY*>(record);
            if (!io.Raw(&s.head, sizeof(s.head))) return false;
            if (!io.Writing() && s.head.point_count < 0) return false;
            WF_ITEMS(io, s.points, s.head.point_count);
            WF_ITEMS(io, s.figures, s.head.point_count);
            return true;
        }
        case kObjSection:
            return Section(io, *reinterpret_cast<SECTION*>(record));
        case kObjFrame: {
            PAPER_FRAME& f = *reinterpret_cast<PAPER_FRAME*>(record);
            return Whole(io, f) && (io.Writing() || (Within(f.line_count, kFrameLines) && Within(f.text_count, kFrameTexts)));
        }
        case kObjRebar: {
            RCBONE& b = *reinterpret_cast<RCBONE*>(record);
            if (!io.Raw(&b.head, sizeof(b.head))) return false;
            WF_COUNT(io, b.line_count, sizeof(LINE));
            WF_COUNT(io, b.circle_count, 0);
            WF_ITEMS(io, b.lines, b.line_count);
            WF_ITEMS(io, b.circles, b.circle_count);
            WF_COUNT(io, b.item_count, sizeof(RCB_ITEM));
            WF_ITEMS(io, b.items, b.item_count);
            return true;
        }
        case kObjRebarDim:
            return Whole(io, *reinterpret_cast<RCBMSR*>(record));
        case kObjRebarMark:
            return Whole(io, *reinterpret_cast<RCBSIGN*>(record));
        case kObjClosoid: {
            CLOSOID& c = *reinterpret_cast<CLOSOID*>(record);
            if (!io.Raw(&c.head, sizeof(c.head))) return false;
            if (!io.Writing() &&
                (c.head.point_count < 0 || static_cast<uint64_t>(c.head.point_count) * sizeof(DPT) > io.Left()))
                return false;
            WF_ITEMS(io, c.points, c.head.point_count);
            return true;
        }
        case kObjRoad:
            return Road(io, *reinterpret_cast<ROAD*>(record));
        default:
            return false;  // placed blocks are not filed; masters have their own layout
    }
}

#undef WF_COUNT
#undef WF_ITEMS

}  // namespace workset_internal
