// The object section of 3.53 to 3.56 drawings. It knows points, lines,
// circles, ellipses, splines (of three control points) and texts; y counts
// downwards, so every y is filed negated, and the points of link heads and
// nested heads are also moved to the sheet centre. Heads are 164 bytes with
// a 100-byte name.
//
// A 3.56 save writes what the layout cannot hold as plain figures of the
// master (labels, balloons, dimensions and hatchings by their figures,
// polylines, leaders and sampled splines by their segments) and leaves
// hatching outlines out; LastWriteFlattened tells the caller. The store is
// not changed by a save: "UnNamed" is filed as an empty name from copies.
#include <cmath>
#include <cstring>
#include <vector>

#include "block_section.h"
#include "block_store.h"
#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "objset/objset.h"
#include "records/form_copies.h"
#include "zeminfo/zeminfo.h"
#include "math/pi.h"

#pragma pack(push, 1)

// The leading fields take 124 bytes (100 of name, three int32, four int16, one int32), then come
// the point and three doubles, 164 in all. The struct is read and written as it lies, so the
// packing and the order of fields are the file format.
struct HEAD35 {
    char name[100];
    int32_t reg_no;
    int32_t obj_no;
    int32_t nest_no;
    int16_t group;
    int16_t layer;
    int16_t line_kind;
    int16_t line_width;
    int32_t colour;
    DPT point;
    double angle;
    double x_scale;
    double y_scale;
};
static_assert(sizeof(HEAD35) == 164 && offsetof(HEAD35, point) == 124, "HEAD35 is 164 bytes");

// Used for reading only, as a save files no splines. The 16 bytes at the end are read to reach the
// next record and then ignored.
struct SPLN35 {
    H_FIG35 header;
    uint8_t type;
    DPT points[3];
    uint8_t unread[16];
};
static_assert(sizeof(SPLN35) == 78, "SPLN35 is 78 bytes");

#pragma pack(pop)

namespace {

using listcommon::SectionIn;
using listcommon::SectionOut;

// In the order of the six counts of a master: points, lines, circles, ellipses, splines, texts.
// ReadMaster35 pairs the two by index.
constexpr uint64_t kFigureBytes[6] = {sizeof(PTDT35), sizeof(LINE35), sizeof(CIRL35),
                                      sizeof(DAEN35), sizeof(SPLN35), sizeof(WORD355)};
constexpr int32_t kPointShapeDot = 3;
// The direction given to a vertical segment, where dy / dx cannot be formed.
constexpr double kQuarterTurn = korvo_math::kPi / 2;

// Negating y undoes itself, so the same function serves for writing and for reading.
const auto kFlip = [](const DPT& p) { return DPT{p.x, -p.y}; };

bool IsUnnamed(const char* name) { return std::strncmp(name, CObjectList::kUnnamed, 50) == 0; }

// ---------------------------------------------------------------- heads

HEAD35 HeadTo35(const OBJ_PARAM& head, const DPT& point, bool emptyUnnamed) {
    HEAD35 out;
    // Zeroes the whole record, so a name that is left out is filed as 100 zero bytes.
    std::memset(&out, 0, sizeof out);
    if (!(emptyUnnamed && IsUnnamed(head.name))) {
        listcommon::CopyFieldText(out.name, sizeof out.name, head.name, sizeof head.name);
    }
    out.reg_no = head.reg_no;
    out.obj_no = head.obj_no;
    out.nest_no = head.nest_no;
    out.group = head.group;
    out.layer = head.layer;
    out.line_kind = head.line_kind;
    out.line_width = head.line_width;
    out.colour = head.colour;
    out.point = point;
    out.angle = head.angle;
    out.x_scale = head.x_scale;
    out.y_scale = head.y_scale;
    return out;
}

// The point is taken over as stored. ReadMaster35 flips it for a master, and ReadSection35 brings
// it back for links and nested heads once the groups are known.
void HeadFrom35(const HEAD35& in, OBJ_PARAM* head) {
    std::memset(static_cast<void*>(head), 0, sizeof *head);
    // The stored field is 100 bytes and may be longer than the one in memory, so both sizes are
    // given to the copy.
    listcommon::CopyFieldText(head->name, sizeof head->name, in.name, sizeof in.name);
    head->reg_no = in.reg_no;
    head->obj_no = in.obj_no;
    head->nest_no = in.nest_no;
    head->group = in.group;
    head->layer = in.layer;
    head->line_kind = in.line_kind;
    head->line_width = in.line_width;
    head->colour = in.colour;
    head->point = in.point;
    head->angle = in.angle;
    head->x_scale = in.x_scale;
    head->y_scale = in.y_scale;
}

// ---------------------------------------------------------------- writing

// The plain figures a master is filed as.
class Flattened {
public:
    // One of these serves one master: Add gathers its figures into five lists, Write files them,
    // and WasFlattened tells whether the master held a kind that the layout cannot keep. The order
    // matters, as the counts that Write puts first are the sizes of the finished lists.
    explicit Flattened(CZemInfo& zem) : zem_(zem) {}

    void Add(const OBJECT& m) {
        // The work goes by target kind, not by source figure, so a label is visited four times:
        // for the points, lines and circles of its arrow and for its text, with its leader among
        // the lines.
        const OBJ_COUNT& n = m.counts;
        // Decided by the counts of the master alone. One spline is enough, because it comes back
        // as lines and not as a spline.
        flattened_ = flattened_ || n.spline_count > 0 || n.polyline_count > 0 || n.label_count > 0 ||
                     n.balloon_count > 0 || n.measure_count > 0 || n.hatch_count > 0;
        // Points.
        for (int32_t k = 0; k < n.point_count; ++k) Point(m.points[k]);
        for (int32_t k = 0; k < n.label_count; ++k) ArrowPoints(m.labels[k].arrow);
        for (int32_t k = 0; k < n.balloon_count; ++k) ArrowPoints(m.balloons[k].arrow);
        for (int32_t k = 0; k < n.measure_count; ++k) {
            const MEASURE& d = m.measures[k];
            // Dimensions and arrows keep their figures in arrays of fixed size, so the loops over
            // them run to Usable with the size of the array. The arrays of hatchings are made to
            // their counts, and those counts are used directly.
            for (int32_t i = 0; i < objset::Usable(d.point_count, kMeasurePoints); ++i) Point(d.points[i]);
        }
        for (int32_t k = 0; k < n.hatch_count; ++k) {
            for (int32_t i = 0; i < m.hatchings[k].point_count; ++i) Point(m.hatchings[k].points[i]);
        }
        // Lines.
        for (int32_t k = 0; k < n.line_count; ++k) Line(m.lines[k]);
        for (int32_t k = 0; k < n.spline_count; ++k) Spline(m.splines[k]);
        for (int32_t k = 0; k < n.polyline_count; ++k) {
            const POLY& p = m.polylines[k];
            // A polyline of four points becomes three lines that carry the polyline's header.
            Segments(p.header, p.points, p.count, true);
        }
        for (int32_t k = 0; k < n.label_count; ++k) {
            const LABEL& l = m.labels[k];
            Segments(l.header, l.leader_points, l.leader_count, true);
            ArrowLines(l.arrow);
        }
        for (int32_t k = 0; k < n.balloon_count; ++k) {
            const BALLOON& b = m.balloons[k];
            Segments(b.header, b.leader_points, b.leader_count, true);
            ArrowLines(b.arrow);
        }
        for (int32_t k = 0; k < n.measure_count; ++k) {
            const MEASURE& d = m.measures[k];
            for (int32_t i = 0; i < objset::Usable(d.line_count, kMeasureLines); ++i) Line(d.lines[i]);
        }
        for (int32_t k = 0; k < n.hatch_count; ++k) {
            // These are the pattern lines. The outline has arrays of its own, boundary_lines and
            // boundary_circles, which are not visited here.
            for (int32_t i = 0; i < m.hatchings[k].line_count; ++i) Line(m.hatchings[k].lines[i]);
        }
        // Circles.
        for (int32_t k = 0; k < n.circle_count; ++k) Circle(m.circles[k]);
        for (int32_t k = 0; k < n.label_count; ++k) ArrowCircles(m.labels[k].arrow);
        for (int32_t k = 0; k < n.balloon_count; ++k) {
            Circle(m.balloons[k].circle);
            ArrowCircles(m.balloons[k].arrow);
        }
        for (int32_t k = 0; k < n.measure_count; ++k) {
            const MEASURE& d = m.measures[k];
            for (int32_t i = 0; i < objset::Usable(d.circle_count, kMeasureCircles); ++i) Circle(d.circles[i]);
        }
        for (int32_t k = 0; k < n.hatch_count; ++k) {
            for (int32_t i = 0; i < m.hatchings[k].circle_count; ++i) Circle(m.hatchings[k].circles[i]);
        }
        // Ellipses.
        for (int32_t k = 0; k < n.ellipse_count; ++k) Ellipse(m.ellipses[k]);
        for (int32_t k = 0; k < n.hatch_count; ++k) {
            for (int32_t i = 0; i < m.hatchings[k].ellipse_count; ++i) Ellipse(m.hatchings[k].ellipses[i]);
        }
        // Texts.
        for (int32_t k = 0; k < n.text_count; ++k) Text(m.texts[k]);
        for (int32_t k = 0; k < n.label_count; ++k) Text(m.labels[k].text);
        for (int32_t k = 0; k < n.balloon_count; ++k) Text(m.balloons[k].text);
        for (int32_t k = 0; k < n.measure_count; ++k) {
            const MEASURE& d = m.measures[k];
            for (int32_t i = 0; i < objset::Usable(d.text_count, kMeasureTexts); ++i) {
                // A dimension's text is a TEXT, while Text takes an S_WORD. The bytes are laid
                // over the start of a cleared S_WORD, which relies on both beginning with the same
                // fields; the text is then copied again by field size so that it ends within its
                // field.
                S_WORD word;
                std::memset(&word, 0, sizeof word);
                std::memcpy(static_cast<void*>(&word), &d.texts[i], sizeof(TEXT));
                listcommon::CopyFieldText(word.text, sizeof word.text, d.texts[i].text, sizeof d.texts[i].text);
                Text(word);
            }
        }
    }

    void Write(SectionOut& out) const {
        // The fifth count is that of the splines. It is 0 because they were turned into lines, but
        // it has to be there, since the reader expects six counts.
        for (int32_t n : {Count(points_), Count(lines_), Count(circles_), Count(ellipses_), 0, Count(texts_)}) {
            out.WriteInt32(n);
        }
        WriteAll(out, points_);
        WriteAll(out, lines_);
        WriteAll(out, circles_);
        WriteAll(out, ellipses_);
        WriteAll(out, texts_);
    }

    bool WasFlattened() const { return flattened_; }

private:
    template <typename T>
    static int32_t Count(const std::vector<T>& v) {
        return static_cast<int32_t>(v.size());
    }
    template <typename T>
    static void WriteAll(SectionOut& out, const std::vector<T>& v) {
        // The list is written in one block as it lies in memory, so its element type must be
        // exactly the stored record. An empty list writes nothing.
        if (!v.empty()) out.Write(v.data(), sizeof(T) * v.size());
    }

    H_FIG35 Header(const H_FIG& h) const {
        H_FIG35 out{};
        zem_.GetOldFigHeader(&h, &out);
        return out;
    }
    // The lengths are looked up by the line kind of the old header, so Header has to be called
    // first.
    P_LEN Lengths(const H_FIG35& h) const {
        P_LEN lengths{};
        zem_.SetLsize(h.line_kind, &lengths);
        return lengths;
    }

    // The size is halved here and doubled again in ReadMaster35.
    void Point(const PTDT& p) {
        PTDT35 out{};
        out.header = Header(p.header);
        forms::CopyPoint(p, &out, kFlip);
        out.size = p.size / 2;
        points_.push_back(out);
    }
    // Length and direction go through CopyLine with the rest of the line here, whereas Segment
    // works them out from the ends.
    void Line(const LINE& l) {
        LINE35 out{};
        out.header = Header(l.header);
        out.lengths = Lengths(out.header);
        forms::CopyLine(l, &out, kFlip);
        lines_.push_back(out);
    }
    // A line whose length and direction are measured from its filed ends.
    void Segment(const H_FIG35& header, const P_LEN& lengths, const DPT& p, const DPT& q) {
        LINE35 out{};
        out.header = header;
        out.lengths = lengths;
        out.x1 = p.x;
        out.y1 = -p.y;
        out.x2 = q.x;
        out.y2 = -q.y;
        // Measured after the flip, so the direction fits the filed ends. From (0, 0) to (3, 4) the
        // filed ends are (0, 0) and (3, -4), so dx is -3, dy is 4, the length is 5 and the angle
        // is atan(-4/3), about -0.93. Swapping the ends changes both signs and leaves the angle as
        // it is.
        const double dx = out.x1 - out.x2;
        const double dy = out.y1 - out.y2;
        out.length = std::sqrt(dx * dx + dy * dy);
        // A vertical segment points straight up or down; a segment of no length
        // has direction 0.
        out.angle = dx != 0 ? std::atan(dy / dx) : (dy > 0 ? kQuarterTurn : (dy < 0 ? -kQuarterTurn : 0));
        lines_.push_back(out);
    }
    void Segments(const H_FIG& h, const DPT* points, int32_t n, bool withLengths) {
        // Fewer than two points make no segment, so a label without a leader adds no line here.
        if (points == nullptr || n < 2) return;
        const H_FIG35 header = Header(h);
        // Worked out once and shared by the segments, since they have the header in common.
        // Segments of a spline get lengths of zero.
        const P_LEN lengths = withLengths ? Lengths(header) : P_LEN{};
        for (int32_t k = 1; k < n; ++k) Segment(header, lengths, points[k - 1], points[k]);
    }
    // Exchange samples the spline into a polyline whose points belong to this function, so they
    // are freed after the segments have been copied out.
    void Spline(const SPLN& s) {
        POLY poly{};
        if (!zem_.Exchange(&s, &poly)) return;
        Segments(s.header, poly.points, poly.count, false);
        delete[] poly.points;
    }
    void Circle(const CIRL& c) {
        CIRL35 out{};
        out.header = Header(c.header);
        out.lengths = Lengths(out.header);
        forms::CopyCircle(c, &out, kFlip);
        circles_.push_back(out);
    }
    void Ellipse(const DAEN& e) {
        DAEN35 out{};
        out.header = Header(e.header);
        out.lengths = Lengths(out.header);
        forms::CopyEllipse(e, &out, kFlip);
        ellipses_.push_back(out);
    }
    void Text(const S_WORD& t) {
        WORD355 out;
        // Cleared with memset, so that any gap and the rest of the text field are filed as zeros.
        std::memset(&out, 0, sizeof out);
        zem_.GetOldWrdHeader(&t.header, &out.header);
        out.corner[0] = kFlip(t.c1);
        out.corner[1] = kFlip(t.c2);
        out.corner[2] = kFlip(t.c3);
        out.corner[3] = kFlip(t.c4);
        out.height = t.height;
        out.width = t.width;
        out.angle = t.angle;
        listcommon::CopyFieldText(out.text, sizeof out.text, t.text, sizeof t.text);
        out.spacing = static_cast<float>(t.spacing);
        // The old record has one byte for the font, so the low eight bits are kept: 300 would be
        // filed as 44.
        out.font = static_cast<uint8_t>(t.header.font & 0xFF);
        texts_.push_back(out);
    }
    void ArrowPoints(const ARROW& a) {
        for (int32_t k = 0; k < objset::Usable(a.point_count, kArrowFigures); ++k) Point(a.points[k]);
    }
    void ArrowLines(const ARROW& a) {
        for (int32_t k = 0; k < objset::Usable(a.line_count, kArrowFigures); ++k) {
            const LINE& l = a.lines[k];
            // Arrow lines are built as segments, so their stored length and direction are replaced
            // by those measured from the ends.
            const H_FIG35 header = Header(l.header);
            Segment(header, Lengths(header), DPT{l.x1, l.y1}, DPT{l.x2, l.y2});
        }
    }
    void ArrowCircles(const ARROW& a) {
        for (int32_t k = 0; k < objset::Usable(a.circle_count, kArrowFigures); ++k) Circle(a.circles[k]);
    }

    // A reference, not a copy: the CZemInfo must outlive this object. Write_35_Zemformat uses one
    // for the whole section.
    CZemInfo& zem_;
    bool flattened_ = false;
    std::vector<PTDT35> points_;
    std::vector<LINE35> lines_;
    std::vector<CIRL35> circles_;
    std::vector<DAEN35> ellipses_;
    std::vector<WORD355> texts_;
};

// ---------------------------------------------------------------- reading

template <typename Stored, typename Figure, typename Convert>
bool ReadFigures(SectionIn& in, int32_t n, Figure** out, Convert convert) {
    if (!objset::NewArray(n, static_cast<const Figure*>(nullptr), out)) return false;
    for (int32_t k = 0; k < n; ++k) {
        Stored stored;
        if (!in.ReadRecord(&stored)) return false;
        // convert returns false when a record cannot be turned into a figure. The array stays in
        // *out at that point, for the caller to attach.
        if (!convert(stored, &(*out)[k])) return false;
    }
    return true;
}

// One kind of a master's figures; the array goes into the master as soon as
// it is made, so that a damaged record leaves it to be released with it.
template <typename Kind, typename Stored, typename Convert>
bool ReadKind(SectionIn& in, int32_t n, OBJECT* m, Convert convert) {
    typename Kind::Figure* figures = nullptr;
    const bool read = ReadFigures<Stored>(in, n, &figures, convert);
    // Runs whether or not the read succeeded. A null array gets the count 0, so the master does
    // not claim figures it lacks.
    Kind::Set(m, figures, figures != nullptr ? n : 0);
    return read;
}

bool ReadMaster35(SectionIn& in, CZemInfo& zem, OBJECT* m) {
    HEAD35 head;
    int32_t n[6] = {};
    if (!in.ReadRecord(&head) || !in.Read(n, sizeof n)) return false;
    HeadFrom35(head, &m->head);
    m->head.point = kFlip(head.point);
    // All six counts are tested before the first array is made, so a damaged count costs no
    // memory.
    for (int k = 0; k < 6; ++k) {
        if (!in.CountFits(n[k], kFigureBytes[k])) return false;
    }
    // The six calls follow the order of the file and of the counts. The && stops at the first
    // failure, leaving the later kinds of the master without figures.
    return ReadKind<objset::PointKind, PTDT35>(in, n[0], m,
                                               [&](const PTDT35& p, PTDT* out) {
                                                   zem.GetNewFigHeader(&p.header, &out->header);
                                                   // Set after the header conversion, which would
                                                   // otherwise overwrite it. It gives points from these
                                                   // drawings one fixed shape, whatever line kind was
                                                   // stored.
                                                   out->header.line_kind = kPointShapeDot;
                                                   forms::CopyPoint(p, out, kFlip);
                                                   out->size = p.size * 2;
                                                   return true;
                                               }) &&
           ReadKind<objset::LineKind, LINE35>(in, n[1], m,
                                              [&](const LINE35& l, LINE* out) {
                                                  zem.GetNewFigHeader(&l.header, &out->header);
                                                  forms::CopyLine(l, out, kFlip);
                                                  return true;
                                              }) &&
           ReadKind<objset::CircleKind, CIRL35>(in, n[2], m,
                                                [&](const CIRL35& c, CIRL* out) {
                                                    zem.GetNewFigHeader(&c.header, &out->header);
                                                    forms::CopyCircle(c, out, kFlip);
                                                    return true;
                                                }) &&
           ReadKind<objset::EllipseKind, DAEN35>(in, n[3], m,
                                                 [&](const DAEN35& e, DAEN* out) {
                                                     zem.GetNewFigHeader(&e.header, &out->header);
                                                     forms::CopyEllipse(e, out, kFlip);
                                                     return true;
                                                 }) &&
           ReadKind<objset::SplineKind, SPLN35>(in, n[4], m,
                                                [&](const SPLN35& s, SPLN* out) {
                                                    zem.GetNewFigHeader(&s.header, &out->header);
                                                    DPT* control = nullptr;
                                                    if (!objset::NewArray(3, static_cast<const DPT*>(nullptr),
                                                                          &control)) {
                                                        return false;
                                                    }
                                                    // The stored record has exactly three control points
                                                    // and no count, so the count is set to 3 below. The
                                                    // array is handed over after the last step that can
                                                    // fail.
                                                    for (int k = 0; k < 3; ++k) control[k] = kFlip(s.points[k]);
                                                    out->type = 0;
                                                    out->reserved = 0;
                                                    out->count = 3;
                                                    out->points = control;
                                                    return true;
                                                }) &&
           ReadKind<objset::TextKind, WORD355>(in, n[5], m, [&](const WORD355& t, S_WORD* out) {
               zem.GetNewWrdHeader(&t.header, &out->header);
               out->c1 = kFlip(t.corner[0]);
               out->c2 = kFlip(t.corner[1]);
               out->c3 = kFlip(t.corner[2]);
               out->c4 = kFlip(t.corner[3]);
               out->height = t.height;
               out->width = t.width;
               out->angle = t.angle;
               out->spacing = t.spacing;
               // The old record has no slant, so the text is read as upright.
               out->slant = 0;
               // The font is a separate field of the old record, and it is set after the header
               // conversion so that it is the value that stays.
               out->header.font = t.font;
               listcommon::CopyFieldText(out->text, sizeof out->text, t.text, sizeof t.text);
               return true;
           });
}

bool ReadSection35(SectionIn& in, objset::StagedBlocks* staged) {
    CZemInfo zem;
    listcommon::OldForms sheet(zem);
    int32_t masters = 0;
    // The least a master takes is its 164-byte head and six counts, 188 bytes; a count that cannot
    // fit is refused before the reserve.
    if (!in.ReadInt32(&masters) || !in.CountFits(masters, sizeof(HEAD35) + sizeof(int32_t) * 6)) return false;
    staged->masters.reserve(static_cast<size_t>(masters));
    for (int32_t i = 0; i < masters; ++i) {
        // Added empty and then filled, so that the arrays of a master that fails are owned by
        // staged.
        staged->masters.push_back(OBJECT{});
        if (!ReadMaster35(in, zem, &staged->masters.back())) return false;
    }
    const auto readHead = [](SectionIn& from, OBJ_PARAM* head) {
        HEAD35 stored;
        if (!from.ReadRecord(&stored)) return false;
        HeadFrom35(stored, head);
        return true;
    };
    if (!objset::ReadLinks(in, sizeof(HEAD35), readHead, masters > 0, &staged->links)) return false;
    const objset::GroupIndex groups(staged->masters.data(), static_cast<long>(staged->masters.size()));
    // From35 undoes the To35 of a save, and both take their group from ShiftGroup. This runs after
    // the masters are read, as the lookup by obj_no needs them.
    const auto moveBack = [&](OBJ_PARAM* head) {
        head->point = sheet.From35(head->point, objset::ShiftGroup(*head, groups));
    };
    for (LINK& link : staged->links) {
        // Links without a name are the unnamed ones; nested heads keep theirs.
        if (link.head.name[0] == '\0') std::strcpy(link.head.name, CObjectList::kUnnamed);
        moveBack(&link.head);
        NEST_LEVEL* levels = link.levels;
        for (int32_t g = 0; g < link.level_count; ++g) {
            for (int32_t h = 0; h < levels[g].head_count; ++h) moveBack(&levels[g].heads[h]);
        }
    }
    return true;
}

}  // namespace

int CObjectList::Read_35_Zemformat(CFile* f) { return objset::ReadBlocks(f, ReadSection35); }

int CObjectList::Write_35_Zemformat(CFile* f) {
    objset::Filed filed;
    // Gathered and tested before anything is written, as in the newer layouts.
    if (!objset::FiledRecords(&filed)) return 0;
    bool flattened = false;
    try {
        CZemInfo zem;
        listcommon::OldForms sheet(zem);
        SectionOut out(f);
        out.WriteInt32(static_cast<int32_t>(filed.masters.size()));
        for (const OBJECT* m : filed.masters) {
            // A master's point is only flipped. Moving it to the sheet centre is for link heads
            // and nested heads.
            out.WriteRecord(HeadTo35(m->head, kFlip(m->head.point), true));
            // Made anew for each master, since its lists would otherwise carry the figures of the
            // one before. The flag is gathered outside the loop for that reason.
            Flattened figures(zem);
            figures.Add(*m);
            figures.Write(out);
            flattened = flattened || figures.WasFlattened();
        }
        const objset::GroupIndex groups(master, objset::MasterCount());
        const auto moved = [&](const OBJ_PARAM& head, bool emptyUnnamed) {
            // HeadTo35 builds a new record, so neither the point nor the name in the store is
            // changed.
            return HeadTo35(head, sheet.To35(head.point, objset::ShiftGroup(head, groups)), emptyUnnamed);
        };
        out.WriteInt32(static_cast<int32_t>(filed.links.size()));
        for (const LINK* link : filed.links) {
            out.WriteInt32(link->level_count);
            out.WriteRecord(moved(link->head, true));
            const NEST_LEVEL* levels = link->levels;
            for (int32_t g = 0; g < link->level_count; ++g) {
                out.WriteInt32(levels[g].head_count);
                // Nested heads are filed with their name even when it is the unnamed one, because
                // the reader restores the name for the link's own head alone.
                for (int32_t h = 0; h < levels[g].head_count; ++h) out.WriteRecord(moved(levels[g].heads[h], false));
            }
        }
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    // Set only after a complete save. After a failure the flag stays as WriteZemformat cleared it.
    objset::SetLastWriteFlattened(flattened);
    return 1;
}
