// The object section of the drawing file: the dispatch on the version tag,
// and the 5.0 and 4.0 layouts, which share one shape:
//   int32 M, M masters: head (114), count block (44), the eleven arrays;
//   int32 L, L links: level count, head (114), levels of a head count and
//   heads.
// Masters are filed as drawn; 4.0 shrinks their headers and shifts the
// points of link heads and nested heads by half the sheet over the scales
// of the head's group. Placed objects are not filed: the readers rebuild
// them from the links.
#include <cstring>
#include <type_traits>
#include <unordered_set>

#include "block_expand.h"
#include "block_forms.h"
#include "block_section.h"
#include "block_store.h"
#include "listcommon/old_forms.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "objset/objset.h"
#include "zeminfo/zeminfo.h"

namespace objset {

namespace {

using listcommon::SectionIn;
using listcommon::SectionOut;

// A count of masters is refused unless the least each one takes, a 114-byte head and a 44-byte
// count block, fits in the bytes that remain: 10 masters need at least 1580 bytes.
constexpr uint64_t kHeadBytes = sizeof(OBJ_PARAM);
constexpr uint64_t kPointBytes = sizeof(DPT);

// WriteZemformat clears this before a save and Write_35_Zemformat sets it after one that
// succeeded, so it speaks of the latest save through WriteZemformat, whichever list asked for it.
bool last_write_flattened = false;

// ---------------------------------------------------------------- layouts

// Texts read whole from a 5.0 file are ended within their fields.
void EndTexts(S_WORD* f) { listcommon::CopyFieldText(f->text, sizeof f->text, f->text, sizeof f->text); }
void EndTexts(LABEL* f) { EndTexts(&f->text); }
void EndTexts(BALLOON* f) { EndTexts(&f->text); }
// A dimension holds a fixed array of texts. The whole array is ended, whatever count the dimension
// states, so no entry can run out of its field.
void EndTexts(MEASURE* f) {
    for (TEXT& t : f->texts) listcommon::CopyFieldText(t.text, sizeof t.text, t.text, sizeof t.text);
}
// Figures without text land here, since overload resolution prefers the plain functions above when
// they match exactly. A new kind of figure that holds text needs its own overload; without one it
// compiles and its text is left as read.
template <typename Figure>
void EndTexts(Figure*) {}

// Figures are filed byte for byte as they lie in memory, so a change to a field or to the packing
// of a figure changes the file format. Layout40 offers the same names (kMinBytes, Figures, Head,
// Tail, kShiftsLinks and the link point calls), because the templates below are written once for
// both.
struct Layout50 {
    // The smallest filed record of each kind, in the order of the counts.
    static constexpr uint64_t kMinBytes[11] = {47, 63, 55, 71, 521, 21, 19, 2263, 2318, 1657, 339};

    // With n at 0 nothing is read and figures may be null. The texts are ended after the block
    // read, as the file's bytes may lack a terminator.
    template <typename Figure>
    bool Figures(SectionIn& in, Figure* figures, int32_t n) const {
        if (n > 0 && !in.Read(figures, sizeof(Figure) * static_cast<size_t>(n))) return false;
        for (int32_t k = 0; k < n; ++k) EndTexts(&figures[k]);
        return true;
    }
    template <typename Figure>
    void Figures(SectionOut& out, const Figure* figures, int32_t n) const {
        if (n > 0) out.Write(figures, sizeof(Figure) * static_cast<size_t>(n));
    }

    // A spline has its own head because type and reserved stand between its header and its count;
    // the other figures with points use the template below.
    bool Head(SectionIn& in, SPLN* f) const {
        SplineHead50 h;
        if (!in.ReadRecord(&h)) return false;
        f->header = h.header;
        f->type = h.type;
        f->reserved = h.reserved;
        f->count = h.count;
        return true;
    }
    void Head(SectionOut& out, const SPLN& f) const {
        out.WriteRecord(SplineHead50{f.header, f.type, f.reserved, f.count});
    }
    // The count passes through SetCount because a polyline keeps it in count and labels and
    // balloons in leader_count. It is the raw number of the file until ReadPointed has tested it.
    template <typename Figure>
    bool Head(SectionIn& in, Figure* f) const {
        PointsHead50 h;
        if (!in.ReadRecord(&h)) return false;
        f->header = h.header;
        SetCount(f, h.count);
        return true;
    }
    template <typename Figure>
    void Head(SectionOut& out, const Figure& f) const {
        out.WriteRecord(PointsHead50{f.header, PointCount(f)});
    }

    // The tail stands after the points in the file. Flag, text and arrow are separate records, and
    // their order must match the writer below.
    bool Tail(SectionIn& in, LABEL* f) const {
        if (!in.ReadRecord(&f->leader_flag) || !in.ReadRecord(&f->text) || !in.ReadRecord(&f->arrow)) return false;
        EndTexts(f);
        return true;
    }
    void Tail(SectionOut& out, const LABEL& f) const {
        out.WriteRecord(f.leader_flag);
        out.WriteRecord(f.text);
        out.WriteRecord(f.arrow);
    }
    // A balloon files its circle ahead of the three fields it shares with a label.
    bool Tail(SectionIn& in, BALLOON* f) const {
        if (!in.ReadRecord(&f->circle) || !in.ReadRecord(&f->leader_flag) || !in.ReadRecord(&f->text) ||
            !in.ReadRecord(&f->arrow)) {
            return false;
        }
        EndTexts(f);
        return true;
    }
    void Tail(SectionOut& out, const BALLOON& f) const {
        out.WriteRecord(f.circle);
        out.WriteRecord(f.leader_flag);
        out.WriteRecord(f.text);
        out.WriteRecord(f.arrow);
    }
    // Splines and polylines end with their last point, so there is nothing to read and the answer
    // is success.
    template <typename Figure>
    bool Tail(SectionIn&, Figure*) const {
        return true;
    }
    template <typename Figure>
    void Tail(SectionOut&, const Figure&) const {}

    // Static, so that Layout40 can use the same setters without a Layout50 at hand. Splines need
    // none, as their own Head stores the count.
    static void SetCount(POLY* f, int32_t n) { f->count = n; }
    static void SetCount(LABEL* f, int32_t n) { f->leader_count = n; }
    static void SetCount(BALLOON* f, int32_t n) { f->leader_count = n; }

    // Link points are filed as they are.
    static constexpr bool kShiftsLinks = false;
    // These two change nothing but have to exist: ReadSection still compiles its call to
    // LinkPointIn for this layout, although it returns before reaching it.
    DPT LinkPointOut(const DPT& p, int) const { return p; }
    DPT LinkPointIn(const DPT& p, int) const { return p; }
};

// The stored records differ from those in memory, so figures are converted one at a time through
// forms, and link points are moved through sheet.
struct Layout40 {
    // The first seven sizes are one byte below those of 5.0. The last, the hatching, is equal in
    // both, because ReadHatching reads its head, loops and counts in the same form for either
    // layout.
    static constexpr uint64_t kMinBytes[11] = {46, 62, 54, 70, 520, 20, 18, 2231, 2285, 1619, 339};

    // Members are built in the order they are declared, and forms and sheet are built from zem.
    // Moving zem below them would hand them an object that does not exist yet.
    Layout40() : zem(), forms(zem), sheet(zem) {}
    CZemInfo zem;
    Forms40 forms;
    listcommon::OldForms sheet;

    template <typename Figure>
    bool Figures(SectionIn& in, Figure* figures, int32_t n) const {
        using Stored = decltype(forms.To(figures[0]));
        // Stored is whatever forms.To returns for this figure. The decltype is not evaluated, so
        // figures[0] is not touched and an empty, null array passes through.
        for (int32_t k = 0; k < n; ++k) {
            Stored stored;
            if (!in.ReadRecord(&stored)) return false;
            // Some conversions return bool and can refuse a record, others return nothing. The
            // choice is made at compile time for each figure, and a refusal fails the whole
            // section.
            if constexpr (std::is_same_v<decltype(forms.From(stored, &figures[k])), bool>) {
                if (!forms.From(stored, &figures[k])) return false;
            } else {
                forms.From(stored, &figures[k]);
            }
        }
        return true;
    }
    template <typename Figure>
    void Figures(SectionOut& out, const Figure* figures, int32_t n) const {
        for (int32_t k = 0; k < n; ++k) out.WriteRecord(forms.To(figures[k]));
    }

    bool Head(SectionIn& in, SPLN* f) const {
        SplineHead40 h;
        if (!in.ReadRecord(&h)) return false;
        f->header = forms.Header(h.header);
        f->type = h.type;
        f->reserved = h.reserved;
        f->count = h.count;
        return true;
    }
    void Head(SectionOut& out, const SPLN& f) const {
        out.WriteRecord(SplineHead40{forms.Header(f.header), f.type, f.reserved, f.count});
    }
    template <typename Figure>
    bool Head(SectionIn& in, Figure* f) const {
        PointsHead40 h;
        if (!in.ReadRecord(&h)) return false;
        f->header = forms.Header(h.header);
        Layout50::SetCount(f, h.count);
        return true;
    }
    template <typename Figure>
    void Head(SectionOut& out, const Figure& f) const {
        out.WriteRecord(PointsHead40{forms.Header(f.header), PointCount(f)});
    }

    // In 4.0 the tail is one record rather than three. The conversion of the arrow decides the
    // result.
    bool Tail(SectionIn& in, LABEL* f) const {
        LabelTail40 t;
        if (!in.ReadRecord(&t)) return false;
        f->leader_flag = t.leader_flag;
        forms.From(t.text, &f->text);
        return forms.From(t.arrow, &f->arrow);
    }
    void Tail(SectionOut& out, const LABEL& f) const {
        LabelTail40 t;
        // Cleared first, so that any byte the assignments below do not reach is filed as zero and
        // not as leftover stack content.
        std::memset(&t, 0, sizeof t);
        t.leader_flag = f.leader_flag;
        t.text = forms.To(f.text);
        t.arrow = forms.To(f.arrow);
        out.WriteRecord(t);
    }
    bool Tail(SectionIn& in, BALLOON* f) const {
        BalloonTail40 t;
        if (!in.ReadRecord(&t)) return false;
        forms.From(t.circle, &f->circle);
        f->leader_flag = t.leader_flag;
        forms.From(t.text, &f->text);
        return forms.From(t.arrow, &f->arrow);
    }
    void Tail(SectionOut& out, const BALLOON& f) const {
        BalloonTail40 t;
        std::memset(&t, 0, sizeof t);
        t.circle = forms.To(f.circle);
        t.leader_flag = f.leader_flag;
        t.text = forms.To(f.text);
        t.arrow = forms.To(f.arrow);
        out.WriteRecord(t);
    }
    template <typename Figure>
    bool Tail(SectionIn&, Figure*) const {
        return true;
    }
    template <typename Figure>
    void Tail(SectionOut&, const Figure&) const {}

    // Turns on the moved copies in WriteLink and the second pass over the links in ReadSection.
    static constexpr bool kShiftsLinks = true;
    // A point returns to its place only if both directions are given the same group, which is why
    // writer and reader both ask ShiftGroup for it.
    DPT LinkPointOut(const DPT& p, int group) const { return sheet.To40(p, group); }
    DPT LinkPointIn(const DPT& p, int group) const { return sheet.From40(p, group); }
};

// ---------------------------------------------------------------- masters

// A spline, polyline, label or balloon: its head, its points, its tail.
template <typename Layout, typename Figure>
bool ReadPointed(SectionIn& in, const Layout& layout, Figure* f) {
    // The order is fixed by the file: the head gives the number of points, the points follow, and
    // the tail begins where they end.
    if (!layout.Head(in, f)) return false;
    const int32_t n = PointCount(*f);
    // The count is refused here if it is negative or too large, before memory is asked for. At 16
    // bytes a point, a count of 1000 needs 16000 bytes still unread.
    if (!in.CountFits(n, kPointBytes)) return false;
    DPT* points = nullptr;
    if (!NewArray(n, static_cast<const DPT*>(nullptr), &points)) return false;
    // The array is handed to the figure before it is filled, so a read that fails leaves it to be
    // released with the master.
    SetPoints(f, points);
    if (n > 0 && !in.Read(points, kPointBytes * static_cast<size_t>(n))) return false;
    return layout.Tail(in, f);
}

// Counts from the file, each not negative and its smallest records within
// the bytes that remain.
bool CountsFit(SectionIn& in, const int32_t* counts, const uint64_t* minBytes, int kinds) {
    // Each count is held against all the remaining bytes on its own, not against what the others
    // need. That bounds the size of each array, but several counts may pass together and the file
    // still run out, so the reads that follow must check as well.
    for (int k = 0; k < kinds; ++k) {
        if (!in.CountFits(counts[k], minBytes[k])) return false;
    }
    return true;
}

// A hatching is filed as head, loops, two outline counts, the outline's lines and circles, four
// pattern counts, then the pattern's points, lines, circles and ellipses. The pattern counts can
// be tested only after the outline has been read.
template <typename Layout>
bool ReadHatching(SectionIn& in, const Layout& layout, HATCH* h) {
    int32_t outline[2] = {};
    if (!in.ReadRecord(&h->head) || !in.ReadRecord(&h->loops) || !in.Read(outline, sizeof outline)) return false;
    const uint64_t outlineBytes[2] = {Layout::kMinBytes[1], Layout::kMinBytes[2]};
    if (!CountsFit(in, outline, outlineBytes, 2)) return false;
    LINE* lines = nullptr;
    CIRL* circles = nullptr;
    // If the second array cannot be made, the first may exist already. Both pointers therefore go
    // into the hatching before made is looked at, and a null array gets the count 0 so that it is
    // not walked later.
    const bool made = NewArray(outline[0], static_cast<const LINE*>(nullptr), &lines) &&
                      NewArray(outline[1], static_cast<const CIRL*>(nullptr), &circles);
    h->boundary_lines = lines;
    h->boundary_line_count = lines != nullptr ? outline[0] : 0;
    h->boundary_circles = circles;
    h->boundary_circle_count = circles != nullptr ? outline[1] : 0;
    if (!made || !layout.Figures(in, lines, outline[0]) || !layout.Figures(in, circles, outline[1])) return false;
    int32_t pattern[4] = {};
    if (!in.Read(pattern, sizeof pattern)) return false;
    // The first four entries of kMinBytes stand for points, lines, circles and ellipses, the order
    // of the pattern counts too. The outline above takes entries 1 and 2 for its lines and
    // circles.
    const uint64_t patternBytes[4] = {Layout::kMinBytes[0], Layout::kMinBytes[1], Layout::kMinBytes[2],
                                      Layout::kMinBytes[3]};
    if (!CountsFit(in, pattern, patternBytes, 4)) return false;
    // The first argument is a null pointer that carries the figure type and is not followed; the
    // two setters name the fields to fill. The array is attached before it is read, as with the
    // outline.
    auto take = [&](auto* dummy, int32_t n, auto setArray, auto setCount) {
        using Figure = std::remove_pointer_t<decltype(dummy)>;
        Figure* figures = nullptr;
        if (!NewArray(n, static_cast<const Figure*>(nullptr), &figures)) return false;
        setArray(figures);
        setCount(figures != nullptr ? n : 0);
        return layout.Figures(in, figures, n);
    };
    // The chain runs in file order and stops at the first failure, since the position in the file
    // means nothing after that.
    return take(static_cast<PTDT*>(nullptr), pattern[0], [&](PTDT* a) { h->points = a; },
                [&](int32_t n) { h->point_count = n; }) &&
           take(static_cast<LINE*>(nullptr), pattern[1], [&](LINE* a) { h->lines = a; },
                [&](int32_t n) { h->line_count = n; }) &&
           take(static_cast<CIRL*>(nullptr), pattern[2], [&](CIRL* a) { h->circles = a; },
                [&](int32_t n) { h->circle_count = n; }) &&
           take(static_cast<DAEN*>(nullptr), pattern[3], [&](DAEN* a) { h->ellipses = a; },
                [&](int32_t n) { h->ellipse_count = n; });
}

// Three ways to read, chosen at compile time: figures that own points, hatchings that own arrays
// of figures, and flat records left to the layout. WriteRecords divides the kinds in the same way,
// and the two must stay in step.
template <typename Layout, typename Figure>
bool ReadRecords(SectionIn& in, const Layout& layout, Figure* figures, int32_t n) {
    if constexpr (std::is_same_v<Figure, SPLN> || std::is_same_v<Figure, POLY> || std::is_same_v<Figure, LABEL> ||
                  std::is_same_v<Figure, BALLOON>) {
        for (int32_t k = 0; k < n; ++k) {
            if (!ReadPointed(in, layout, &figures[k])) return false;
        }
        return true;
    } else if constexpr (std::is_same_v<Figure, HATCH>) {
        for (int32_t k = 0; k < n; ++k) {
            if (!ReadHatching(in, layout, &figures[k])) return false;
        }
        return true;
    } else {
        return layout.Figures(in, figures, n);
    }
}

// One master; false when damaged (the master then holds what was made of
// it, for ReleaseBlock).
template <typename Layout>
bool ReadMaster(SectionIn& in, const Layout& layout, OBJECT* m) {
    // The counts are read into a local and not into the master. Kind::Set stores each count along
    // with its array, so a master that fails halfway does not claim figures that were not made.
    OBJ_COUNT counts{};
    if (!in.ReadRecord(&m->head) || !in.ReadRecord(&counts)) return false;
    EndName(&m->head);
    int32_t n[11] = {};
    // The 44-byte count block is eleven int32 values, copied out so that they can be walked by
    // index. This relies on ForEachKind visiting the kinds in the order of the block.
    std::memcpy(n, &counts, sizeof n);
    if (!CountsFit(in, n, Layout::kMinBytes, 11)) return false;
    int index = 0;
    bool ok = true;
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        using Figure = typename Kind::Figure;
        // The index moves on before ok is looked at, which keeps it in step with the kinds. The
        // lambda cannot end ForEachKind, so after a failure in the third kind the other eight pass
        // through here and return at once.
        const int32_t count = n[index++];
        if (!ok) return;
        Figure* figures = nullptr;
        if (!NewArray(count, static_cast<const Figure*>(nullptr), &figures)) {
            ok = false;
            return;
        }
        // Attached before the records are read, so that ReleaseBlock finds the array after a
        // damaged record.
        Kind::Set(m, figures, count);
        ok = ReadRecords(in, layout, figures, count);
    });
    // Records of the right length can still make a master that does not hold together, so a
    // complete read is followed by the test the writers also apply.
    return ok && IsSound(*m);
}

// The counts are taken at their word here. They must agree with the arrays, which FiledRecords and
// MakeMasterFile test with IsSound before they write.
template <typename Layout, typename Figure>
void WriteRecords(SectionOut& out, const Layout& layout, const Figure* figures, int32_t n) {
    if constexpr (std::is_same_v<Figure, SPLN> || std::is_same_v<Figure, POLY> || std::is_same_v<Figure, LABEL> ||
                  std::is_same_v<Figure, BALLOON>) {
        for (int32_t k = 0; k < n; ++k) {
            layout.Head(out, figures[k]);
            const int32_t points = PointCount(figures[k]);
            // A figure without points files its head with the count 0 and goes straight to its
            // tail, so a null array is not passed to Write.
            if (points > 0) out.Write(PointsOf(figures[k]), kPointBytes * static_cast<size_t>(points));
            layout.Tail(out, figures[k]);
        }
    } else if constexpr (std::is_same_v<Figure, HATCH>) {
        for (int32_t k = 0; k < n; ++k) {
            const HATCH& h = figures[k];
            out.WriteRecord(h.head);
            out.WriteRecord(h.loops);
            out.WriteInt32(h.boundary_line_count);
            out.WriteInt32(h.boundary_circle_count);
            layout.Figures(out, h.boundary_lines, h.boundary_line_count);
            layout.Figures(out, h.boundary_circles, h.boundary_circle_count);
            out.WriteInt32(h.point_count);
            out.WriteInt32(h.line_count);
            out.WriteInt32(h.circle_count);
            out.WriteInt32(h.ellipse_count);
            layout.Figures(out, h.points, h.point_count);
            layout.Figures(out, h.lines, h.line_count);
            layout.Figures(out, h.circles, h.circle_count);
            layout.Figures(out, h.ellipses, h.ellipse_count);
        }
    } else {
        layout.Figures(out, figures, n);
    }
}

template <typename Layout>
void WriteMaster(SectionOut& out, const Layout& layout, const OBJECT& m) {
    // Head and counts are filed in the same form by both layouts; only the arrays differ. The
    // arrays follow in the order of ForEachKind, on which ReadMaster depends.
    out.WriteRecord(m.head);
    out.WriteRecord(m.counts);
    ForEachKind([&](auto kind) {
        using Kind = decltype(kind);
        WriteRecords(out, layout, Kind::Array(m), Kind::Count(m));
    });
}

// ---------------------------------------------------------------- links

template <typename Layout>
void WriteLink(SectionOut& out, const Layout& layout, const GroupIndex* groups, const LINK& link) {
    // The point is changed in a copy, so a save leaves the store as it was. The group index is
    // followed only when the layout shifts links, which is why WriteLink50 can pass null for it.
    const auto moved = [&](const OBJ_PARAM& head) {
        OBJ_PARAM copy = head;
        if constexpr (Layout::kShiftsLinks) copy.point = layout.LinkPointOut(head.point, ShiftGroup(head, *groups));
        return copy;
    };
    // A link without levels takes 118 bytes: the count 0 and a 114-byte head. One level with two
    // heads adds a count and 228 bytes, 350 in all.
    out.WriteInt32(link.level_count);
    out.WriteRecord(moved(link.head));
    const NEST_LEVEL* levels = link.levels;
    for (int32_t g = 0; g < link.level_count; ++g) {
        out.WriteInt32(levels[g].head_count);
        for (int32_t h = 0; h < levels[g].head_count; ++h) out.WriteRecord(moved(levels[g].heads[h]));
    }
}

template <typename Layout>
bool ReadSection(SectionIn& in, const Layout& layout, StagedBlocks* staged) {
    int32_t masters = 0;
    if (!in.ReadInt32(&masters) || !in.CountFits(masters, kHeadBytes + sizeof(OBJ_COUNT))) return false;
    staged->masters.reserve(static_cast<size_t>(masters));
    for (int32_t i = 0; i < masters; ++i) {
        // An empty master is added first and filled in place, so that staged owns whatever a
        // damaged file leaves half made.
        staged->masters.push_back(OBJECT{});
        if (!ReadMaster(in, layout, &staged->masters.back())) return false;
    }
    const auto readHead = [](SectionIn& from, OBJ_PARAM* head) {
        if (!from.ReadRecord(head)) return false;
        EndName(head);
        return true;
    };
    if (!ReadLinks(in, kHeadBytes, readHead, masters > 0, &staged->links)) return false;
    // For 5.0 the section is finished here; the rest does work for 4.0 alone.
    if constexpr (!Layout::kShiftsLinks) return true;
    // Link points back from the sheet centre, each by the group its head names.
    const GroupIndex groups(staged->masters.data(), static_cast<long>(staged->masters.size()));
    // This has to wait until the masters are read, because a head without a usable group is looked
    // up among them by its obj_no.
    const auto moveBack = [&](OBJ_PARAM* head) {
        head->point = layout.LinkPointIn(head->point, ShiftGroup(*head, groups));
    };
    for (LINK& link : staged->links) {
        moveBack(&link.head);
        NEST_LEVEL* levels = link.levels;
        for (int32_t g = 0; g < link.level_count; ++g) {
            for (int32_t h = 0; h < levels[g].head_count; ++h) moveBack(&levels[g].heads[h]);
        }
    }
    return true;
}

template <typename Layout>
int WriteSection(CFile* f) {
    Filed filed;
    // The records are gathered and tested before the first byte is written, so an unsound store is
    // refused with the file untouched.
    if (!FiledRecords(&filed)) return 0;
    try {
        const Layout layout;
        SectionOut out(f);
        // This is the number of filed masters, which can be lower than the number in the store;
        // the same holds for the links below.
        out.WriteInt32(static_cast<int32_t>(filed.masters.size()));
        for (const OBJECT* m : filed.masters) WriteMaster(out, layout, *m);
        out.WriteInt32(static_cast<int32_t>(filed.links.size()));
        const GroupIndex groups(CObjectList::master, MasterCount());
        for (const LINK* l : filed.links) WriteLink(out, layout, &groups, *l);
        // Flushed inside the try, so that a failure to write the last buffered bytes also returns
        // 0.
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- shared

int ShiftGroup(const OBJ_PARAM& head, const GroupIndex& groups) {
    // A head's own group is used when the table has it; otherwise the group is looked up by
    // obj_no. With 16 groups in the table, group 5 gives 5, while -1 and 16 go to the lookup.
    // CZemInfo::_tbl must be set before this is called.
    if (head.group >= 0 && head.group < CZemInfo::_tbl->head.groups) return head.group;
    return groups.Find(head.obj_no);
}

void WriteMaster50(SectionOut& out, const OBJECT& m) { WriteMaster(out, Layout50{}, m); }

bool ReadMaster50(SectionIn& in, OBJECT* m) { return ReadMaster(in, Layout50{}, m); }

// Links of 5.0 are not shifted, so no group index is needed and null is passed.
void WriteLink50(SectionOut& out, const LINK& link) { WriteLink(out, Layout50{}, nullptr, link); }

bool RebuildPlaced(StagedBlocks* staged) {
    const OBJECT* masters = staged->masters.data();
    const MasterIndex index(masters, static_cast<long>(staged->masters.size()));
    const auto find = [&](int32_t regNo) { return index.Find(regNo); };
    // Every placement is found, and the figures counted, before anything is
    // made: links that would expand beyond the limit are refused at once.
    std::vector<std::vector<Placement>> placements;
    placements.reserve(staged->links.size());
    // Kept in 64 bits, so that the sum over many links does not wrap before it is held against the
    // limit.
    int64_t figures = 0;
    for (const LINK& link : staged->links) {
        placements.push_back(PlacementsOf(link.head, masters, find, [&](auto f) { ForEachNestedHead(link, f); }));
        figures += ExpandedCount(placements.back());
        if (figures > kMaxPlacedFigures) return false;
    }
    staged->placed.reserve(staged->links.size());
    // Placements were gathered in the order of the links, so index i means the same link in both
    // lists, and the placed object made here gets that index too.
    for (size_t i = 0; i < staged->links.size(); ++i) {
        staged->placed.push_back(OBJECT{});
        OBJECT& placed = staged->placed.back();
        placed.head = staged->links[i].head;
        if (!Expand(placements[i], &placed)) return false;
        NumberFigures(&placed, 0);
    }
    return true;
}

bool InstallStaged(StagedBlocks* staged) { return Install(staged); }

// Chooses what a save files: masters that some link or nested head names, and links whose own
// master is in the store. With masters 1, 2 and 3, a link to 1 that nests 2, and a link to 9, it
// files masters 1 and 2 and the first link. The pointers lead into the store and hold only while
// it is unchanged.
bool FiledRecords(Filed* filed) {
    if (CObjectList::no_mstr < 0 || CObjectList::No < 0) return false;
    const long masters = MasterCount();
    const long links = LinkCount();
    for (long i = 0; i < masters; ++i) {
        // The whole store is tested, including records that will not be filed, so one unsound
        // master stops the save.
        if (!IsSound(CObjectList::master[i])) return false;
    }
    for (long i = 0; i < links; ++i) {
        if (!IsSound(CObjectList::insert[i])) return false;
    }
    std::unordered_set<int32_t> named;
    std::unordered_set<int32_t> held;
    for (long i = 0; i < links; ++i) {
        // The unary plus turns the field into a plain value; insert would otherwise bind a
        // reference to a member of a packed record.
        named.insert(+CObjectList::insert[i].head.reg_no);
        ForEachNestedHead(CObjectList::insert[i], [&](const OBJ_PARAM& h) { named.insert(+h.reg_no); });
    }
    for (long i = 0; i < masters; ++i) {
        held.insert(+CObjectList::master[i].head.reg_no);
        if (named.count(+CObjectList::master[i].head.reg_no) != 0) filed->masters.push_back(&CObjectList::master[i]);
    }
    for (long i = 0; i < links; ++i) {
        if (held.count(+CObjectList::insert[i].head.reg_no) != 0) filed->links.push_back(&CObjectList::insert[i]);
    }
    return true;
}

bool LastWriteFlattened() { return last_write_flattened; }
void SetLastWriteFlattened(bool flattened) { last_write_flattened = flattened; }

}  // namespace objset

// ---------------------------------------------------------------- members

int CObjectList::ReadZemformat(CFile* f) {
    if (f == nullptr) return 0;
    const listcommon::SectionLayout layout = listcommon::ReadLayout(listcommon::SectionFamily::kFixedRecords);
    // A drawing whose layout has no such section has no objects, so the store is emptied instead
    // of keeping those of the drawing before.
    if (!listcommon::HasFixedSection(layout)) return FreeMemory();
    return listcommon::CallForLayout(layout, *this, f, 0, &CObjectList::Read_35_Zemformat,
                                     &CObjectList::Read_40_Zemformat, &CObjectList::Read_50_Zemformat);
}

int CObjectList::WriteZemformat(CFile* f) {
    if (f == nullptr) return 0;
    // Cleared ahead of the early return and of the layouts that do not touch it, so that an
    // earlier 3.5 save does not speak for this one.
    objset::SetLastWriteFlattened(false);
    const listcommon::SectionLayout layout = listcommon::WriteLayout(listcommon::SectionFamily::kFixedRecords);
    // With no section to write, the save has succeeded.
    if (!listcommon::HasFixedSection(layout)) return 1;
    return listcommon::CallForLayout(layout, *this, f, 0, &CObjectList::Write_35_Zemformat,
                                     &CObjectList::Write_40_Zemformat, &CObjectList::Write_50_Zemformat);
}

bool CObjectList::LastWriteFlattened() { return objset::LastWriteFlattened(); }

int CObjectList::Read_50_Zemformat(CFile* f) {
    return objset::ReadBlocks(f, [](listcommon::SectionIn& in, objset::StagedBlocks* staged) {
        return objset::ReadSection(in, objset::Layout50{}, staged);
    });
}

int CObjectList::Read_40_Zemformat(CFile* f) {
    return objset::ReadBlocks(f, [](listcommon::SectionIn& in, objset::StagedBlocks* staged) {
        // Built once for the section, as it carries the conversion objects; Layout50 holds no data
        // and can be made on the spot.
        const objset::Layout40 layout;
        return objset::ReadSection(in, layout, staged);
    });
}

int CObjectList::Write_50_Zemformat(CFile* f) { return objset::WriteSection<objset::Layout50>(f); }

int CObjectList::Write_40_Zemformat(CFile* f) { return objset::WriteSection<objset::Layout40>(f); }
