// What the frame and group writers' tests write with: a port of either
// edition whose passes are open to the test, a drawing table of known
// groups, layers and widths, the lists of the drawing pointed at records the
// test owns (put back afterwards), and the file read back through the
// library's own read calls, assembly by assembly.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "zeminfo/table_copy.h"

namespace sxfwritetest {

// Each using-declaration re-exports an inherited member at public access, so a test can set state
// such as tbl and dlg and call a single Write pass directly. Nothing is overridden or added, so
// the code that runs is Base's own. Base has to derive from both CSxfPortBase and CSingleList, or
// the declarations do not compile.
template <class Base>
class WritePort : public Base {
public:
    using CSxfPortBase::blockHatchCurves;
    using CSxfPortBase::CheckGroup;
    using CSxfPortBase::dlg;
    using CSxfPortBase::edition_;
    using CSxfPortBase::Exchange;
    using CSxfPortBase::GetColorCode;
    using CSxfPortBase::GetGroupNo;
    using CSxfPortBase::hatchCurves;
    using CSxfPortBase::HatchFeature;
    using CSxfPortBase::layerCodeOut;
    using CSxfPortBase::ltypeCodeOut;
    using CSxfPortBase::skipped_;
    using CSxfPortBase::srcPath;
    using CSxfPortBase::tbl;
    using CSxfPortBase::widthCodeOut;
    using CSxfPortBase::WriteColor;
    using CSxfPortBase::WriteElement;
    using CSxfPortBase::WriteFont;
    using CSxfPortBase::WriteFrame;
    using CSxfPortBase::WriteLayer;
    using CSxfPortBase::WriteLineType;
    using CSxfPortBase::WriteWide;
    using CSxfPortBase::PlaceRaster;
    using CSxfPortBase::RasterFigureName;
    using CSxfPortBase::WriteObject;
    using CSxfPortBase::WriteObjElement;
    using CSxfPortBase::WriteSheet;
    using CSingleList::SaveCircle;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
};

// One feature as read back: its name, its codes and its geometry in a
// fixed order per kind (see ValuesOf).
struct ReadFeature {
    std::string name;
    // A code stays 0 when the kind of feature does not carry it; a TEXT, for instance, fills only
    // layer and colour.
    int32_t layer = 0, colour = 0, type = 0, width = 0;
    std::vector<double> values;
    std::string text;  // TEXT string, SFIG_LOCATE name, tile pattern name
    std::vector<int32_t> ids;  // a hatch's outer boundary, then its holes
};

struct ReadAssembly {
    // The library's assembly type: 3 for a composite curve, 2 for a composite figure, 1 for the
    // sheet. It decides which of the fields below are filled; id and curve are set only for type
    // 3, name only for the other two.
    int type = 0;
    int id = 0;  // the curve id of a composite curve
    std::string name;
    int32_t flag = 0;  // composite figure kind, composite curve display flag
    Ccurve_Org_StructDF curve{};
    std::vector<ReadFeature> features;

    // The feature names in file order, repeats included, so a test can compare the whole sequence
    // with one expected list.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const ReadFeature& f : features) n.push_back(f.name);
        return n;
    }
};

// Copies everything out of the library's record, so the result stays valid after ReadBack deletes
// that record. The name alone selects the struct the pointer is cast to, so the two must come from
// the same read call. A name matched by no branch gives a feature with its name and nothing else.
inline ReadFeature FeatureOf(const char* name, void* record) {
    ReadFeature f;
    f.name = name;
    const std::string n = name;
    const auto codes = [&f](int32_t layer, int32_t colour, int32_t type, int32_t width) {
        f.layer = layer;
        f.colour = colour;
        f.type = type;
        f.width = width;
    };
    // The outer id is pushed first even when there are no holes, so ids[0] is the outer boundary
    // and the number of holes is ids.size() - 1. With out 7 and in {8, 9} the result is {7, 8, 9};
    // a null in leaves just {7}.
    const auto holes = [&f](int32_t out, int32_t number, const int32_t* in) {
        f.ids.push_back(out);
        for (int32_t i = 0; i < number && in != nullptr; ++i) f.ids.push_back(in[i]);
    };
    if (n == "LINE") {
        const auto* s = static_cast<Line_StructDF*>(record);
        codes(s->layer, s->color, s->type, s->line_width);
        f.values = {s->start_x, s->start_y, s->end_x, s->end_y};
    } else if (n == "POLYLINE") {
        const auto* s = static_cast<Polyline_StructDF*>(record);
        codes(s->layer, s->color, s->type, s->line_width);
        // Coordinates are interleaved as x, y pairs, so vertex i sits at values[2 * i] and
        // values[2 * i + 1], and three vertices give six values.
        for (int32_t i = 0; i < s->number; ++i) {
            f.values.push_back(s->x[i]);
            f.values.push_back(s->y[i]);
        }
    } else if (n == "CIRCLE") {
        const auto* s = static_cast<Circle_StructDF*>(record);
        codes(s->layer, s->color, s->type, s->line_width);
        f.values = {s->center_x, s->center_y, s->radius};
    } else if (n == "ARC") {
        const auto* s = static_cast<Arc_StructDF*>(record);
        codes(s->layer, s->color, s->type, s->line_width);
        f.values = {s->center_x, s->center_y, s->radius, s->start_angle, s->end_angle};
    } else if (n == "ELLIPSE") {
        const auto* s = static_cast<Ellipse_StructDF*>(record);
        codes(s->layer, s->color, s->type, s->line_width);
        f.values = {s->center_x, s->center_y, s->radius_x, s->radius_y};
    } else if (n == "ELLIPSE_ARC") {
        const auto* s = static_cast<Ellipse_Arc_StructDF*>(record);
        codes(s->layer, s->color, s->type, s->line_width);
        f.values = {s->center_x, s->center_y, s->radius_x, s->radius_y, s->start_angle, s->end_angle};
    } else if (n == "POINT_MARKER") {
        const auto* s = static_cast<Point_Marker_StructDF*>(record);
        codes(s->layer, s->color, 0, 0);
        f.values = {s->start_x, s->start_y};
    } else if (n == "TEXT") {
        const auto* s = static_cast<Text_StructDF*>(record);
        codes(s->layer, s->color, 0, 0);
        f.text = s->str;
    } else if (n == "SFIG_LOCATE") {
        const auto* s = static_cast<Sfigloc_StructDF*>(record);
        const int32_t layer = s->layer;
        codes(layer, 0, 0, 0);
        f.text = s->name;
        const double x = s->x, y = s->y, angle = s->angle, rx = s->ratio_x, ry = s->ratio_y;
        f.values = {x, y, angle, rx, ry};
    } else if (n == "FILL_AREA_STYLE_COLOUR") {
        const auto* s = static_cast<Fill_area_style_colour_StructDF*>(record);
        codes(s->layer, s->color, 0, 0);
        holes(s->out_id, s->number, s->in_id);
    } else if (n == "FILL_AREA_STYLE_HATCHING") {
        const auto* s = static_cast<Fill_area_style_hatching_StructDF*>(record);
        // The feature's own colour, type and width are those of the first hatch set; the later
        // sets are found only in values.
        codes(s->layer, s->hatch_color[0], s->hatch_type[0], s->hatch_line_width[0]);
        // Per set: colour, type, width, start x, start y, spacing, angle.
        for (int32_t k = 0; k < s->hatch_number && k < kSxfMaxHatchSets; ++k) {
            // Codes are widened to double so that a set fits in the one vector. Each set takes
            // seven entries, so set k starts at 7 * k: the spacing of set 1 is values[12] and its
            // angle values[13].
            f.values.insert(f.values.end(),
                            {double(s->hatch_color[k]), double(s->hatch_type[k]), double(s->hatch_line_width[k]),
                             s->hatch_start_x[k], s->hatch_start_y[k], s->hatch_spacing[k], s->hatch_angle[k]});
        }
        holes(s->out_id, s->number, s->in_id);
    } else if (n == "FILL_AREA_STYLE_TILES") {
        const auto* s = static_cast<Fill_area_style_tiles_Struct*>(record);
        codes(s->layer, s->hatch_color, 0, 0);
        f.text = s->name;
        f.values = {s->hatch_pattern_x,       s->hatch_pattern_y,       s->hatch_pattern_vector1,
                    s->hatch_pattern_vector1_angle, s->hatch_pattern_vector2, s->hatch_pattern_vector2_angle,
                    s->hatch_pattern_scale_x, s->hatch_pattern_scale_y, s->hatch_pattern_angle};
        holes(s->out_id, s->number, s->in_id);
    }
    return f;
}

// Every assembly of the file, composite curves first, then the composite
// figures, then the sheet, each with its features in file order.
template <class Port>
std::vector<ReadAssembly> ReadBack(const std::string& path) {
    const SxfEdition& e = Port::Edition();
    std::vector<ReadAssembly> all;
    char author[100] = {}, organisation[100] = {}, system[100] = {}, version[100] = {};
    // The second argument is 0 here for reading, where WriteSession::Open passes 1 for writing. A
    // failed open marks the test as failed but does not stop it, and the caller gets an empty
    // vector, so a test should check the size before indexing.
    if (e.open(path.c_str(), 0, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version) < 0) {
        ADD_FAILURE() << "cannot read " << path;
        return all;
    }
    for (int type : {3, 2, 1}) {
        for (;;) {
            void* record = nullptr;
            // Starts at 1 so that a call which leaves the flag alone ends the loop after this
            // assembly instead of repeating it. The flag is tested only after the features are
            // read, because the last assembly has features too.
            int end = 1;
            const int got = e.read_assembly_name(type, &record, &end);
            if (got < 0 || record == nullptr) break;
            ReadAssembly a;
            a.type = type;
            if (type == 3) {
                // For a composite curve the call's return value is the curve's id, the number by
                // which a hatch's ids refer to its boundaries.
                a.id = got;
                std::memcpy(&a.curve, record, sizeof a.curve);
                a.flag = a.curve.flag;
            } else if (type == 2) {
                const auto* s = static_cast<Sfigorg_StructDF*>(record);
                a.name = s->name;
                const int32_t flag = s->flag;
                a.flag = flag;
            } else {
                a.name = static_cast<Sheet_StructDF*>(record)->name;
            }
            // The record is released as soon as its fields are copied into a; nothing below may
            // touch it or the pointers cast from it.
            e.delete_assembly(type, record);
            for (;;) {
                char name[kSxfStringBytes] = {};
                void* feature = nullptr;
                int last = 1;
                // An error or a null feature ends this assembly's list without failing the test,
                // so it shows up as a shorter feature list.
                if (e.read_next_feature(name, &feature, &last) < 0 || feature == nullptr) break;
                // The copy has to come before delete_feature, which takes the same name to go with
                // the record.
                a.features.push_back(FeatureOf(name, feature));
                e.delete_feature(name, feature);
                if (last) break;
            }
            all.push_back(a);
            if (end) break;
        }
    }
    e.close();
    return all;
}

// Copies the matching assemblies in their original order; the result is empty when there are none.
inline std::vector<ReadAssembly> OfType(const std::vector<ReadAssembly>& all, int type) {
    std::vector<ReadAssembly> out;
    for (const ReadAssembly& a : all) {
        if (a.type == type) out.push_back(a);
    }
    return out;
}

// A list's static array and count, pointed at the test's records for the
// life of the object and put back afterwards.
template <typename Record, typename Count>
class ListAt {
public:
    // Holds references to the list's own pointer and count, so Set changes the statics themselves,
    // and saves their present values for the destructor. Objects on the same list must end in
    // reverse order of creation, as nested scopes do, or an older value is put back last.
    ListAt(Record*& data, Count& no) : data_(data), no_(no), savedData_(data), savedNo_(no) {}
    ~ListAt() {
        data_ = savedData_;
        no_ = savedNo_;
    }
    // A copy would write the saved values back a second time when it was destroyed.
    ListAt(const ListAt&) = delete;
    ListAt& operator=(const ListAt&) = delete;
    // Only the pointer is handed over, not the records, so the vector must outlive its use by the
    // list and must not grow meanwhile. An empty vector gives a null pointer and a count of 0.
    void Set(std::vector<Record>& records) {
        data_ = records.empty() ? nullptr : records.data();
        no_ = static_cast<Count>(records.size());
    }

private:
    Record*& data_;
    Count& no_;
    Record* savedData_;
    Count savedNo_;
};

// A figure header.
inline H_FIG Header(int group, int layer = 0, int32_t colour = 0, int kind = 0, int width = 0) {
    // Fields not given below stay zero. The arguments are narrowed to the record's field sizes:
    // group and layer must fit 16 signed bits, kind and width 0 to 255, so a kind of 300 would be
    // stored as 44.
    H_FIG h{};
    h.group = static_cast<int16_t>(group);
    h.layer = static_cast<int16_t>(layer);
    h.colour = colour;
    h.line_kind = static_cast<uint8_t>(kind);
    h.line_width = static_cast<uint8_t>(width);
    return h;
}

inline LINE Line(const H_FIG& h, double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header = h;
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

inline CIRL Circle(const H_FIG& h, double x, double y, double r, double start = 0, double end = 0) {
    CIRL c{};
    c.header = h;
    c.x = x;
    c.y = y;
    c.radius = r;
    c.start = start;
    c.end = end;
    return c;
}

// The marker's line_kind is set to 1 whatever the header says; the caller's header is left as it
// was, since the point holds a copy.
inline PTDT Point(const H_FIG& h, double x, double y) {
    PTDT p{};
    p.header = h;
    p.header.line_kind = 1;
    p.x = x;
    p.y = y;
    p.size = 2.5;
    return p;
}

// A text of characters 3 wide and 3 high from (x, y), in the header's
// group, layer and colour, with the decoration flags.
inline S_WORD Word(const H_FIG& h, const char* text, double x, double y, uint8_t flags = 0) {
    S_WORD w{};
    w.header.group = h.group;
    w.header.layer = h.layer;
    w.header.colour = h.colour;
    w.header.flags = flags;
    const double width = 3, height = 3;
    const size_t n = std::strlen(text);
    // The corners run from c4 at (x, y) along the base line to c3, then up to c2 and back to c1.
    // For "AB" at (10, 20) they are c4 (10, 20), c3 (16, 20), c2 (16, 23) and c1 (10, 23). The
    // length is counted in bytes, so a two-byte character takes two widths.
    w.c4 = DPT{x, y};
    w.c3 = DPT{x + width * static_cast<double>(n), y};
    w.c2 = DPT{x + width * static_cast<double>(n), y + height};
    w.c1 = DPT{x, y + height};
    w.height = height;
    w.width = width;
    // At most all but the last byte is copied, and the zeroed record supplies the terminator. The
    // box above still spans the full length of a text cut here.
    std::memcpy(w.text, text, std::min(n, sizeof w.text - 1));
    return w;
}

// The single figures, in a store of one page a kind allocated for `store`;
// false when the store could not be allocated.
template <class Port>
bool LoadSingles(Port& port, const char* store, const std::vector<LINE>& lines,
                 const std::vector<CIRL>& circles, const std::vector<S_WORD>& words) {
    // The old store is freed before its static record is cleared, since clearing first would lose
    // the pointers to it. That record is shared by all ports, so a load replaces whatever another
    // port had loaded.
    port.FreeMemory();
    std::memset(&CSingleList::data, 0, sizeof CSingleList::data);
    if (port.AllocateMemory(store, 100, 100, 100, 100, 100) != 1) return false;
    // Fills the page buffer, saves it as a whole page and then sets the count, which alone tells
    // how many of the page's records are real. The copy has no bound of its own, so each vector
    // must hold no more than kPageRecords records.
    const auto load = [](int kind, auto* buffer, const auto& records, auto save) {
        std::copy(records.begin(), records.end(), buffer);
        save(kPageRecords, buffer);
        CSingleList::data.pos.count[kind] = static_cast<int32_t>(records.size());
    };
    load(kSingleLines, CSingleList::data.lines, lines, [&](int32_t n, LINE* r) { port.SaveLine(n, r); });
    load(kSingleCircles, CSingleList::data.circles, circles, [&](int32_t n, CIRL* r) { port.SaveCircle(n, r); });
    load(kSingleTexts, CSingleList::data.words, words, [&](int32_t n, S_WORD* r) { port.SaveWord(n, r); });
    return true;
}

// A hatching and the arrays its record points at. Loops are added in
// order; the record is made by Record() once every figure is in.
struct Hatching {
    int32_t kind = 100;
    int32_t shown = 1;
    // The ends are running totals, not sizes per loop: a rectangle followed by a loop of one
    // circle gives {4, 0} and {4, 1}.
    std::vector<std::pair<int, int>> loopEnds;  // lines, circles at each loop's end
    std::vector<LINE> frameLines;
    std::vector<CIRL> frameCircles;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    HATCH_HEAD head{};
    // Below 0, Record() stores the true number of loops. A value of 0 or more is stored instead,
    // so a test can give a count that disagrees with the loop marks.
    int loopCountOverride = -1;

    void Loop(const std::vector<LINE>& l, const std::vector<CIRL>& c = {}) {
        frameLines.insert(frameLines.end(), l.begin(), l.end());
        frameCircles.insert(frameCircles.end(), c.begin(), c.end());
        loopEnds.emplace_back(static_cast<int>(frameLines.size()), static_cast<int>(frameCircles.size()));
    }
    // Four edges, each starting where the one before ends and the last returning to (x0, y0), so
    // the loop is closed.
    void Rectangle(const H_FIG& h, double x0, double y0, double x1, double y1) {
        Loop({Line(h, x0, y0, x1, y0), Line(h, x1, y0, x1, y1), Line(h, x1, y1, x0, y1), Line(h, x0, y1, x0, y0)});
    }
    // Writes a value at a byte offset in the head. memcpy is used because the offsets need not be
    // aligned for the type, as with a double at 82. T fixes how many bytes are written, so callers
    // name it explicitly, and the whole value must lie within the head.
    template <typename T>
    void Put(size_t at, T value) {
        std::memcpy(reinterpret_cast<unsigned char*>(&head) + at, &value, sizeof value);
    }
    // Both pitches are stored first and then both angles, so the offsets do not follow the order
    // of the arguments.
    void Pitches(double p1, double a1, double p2 = 0, double a2 = 0) {
        Put<double>(82, p1);
        Put<double>(90, p2);
        Put<double>(98, a1);
        Put<double>(106, a2);
    }
    void TileScales(double x, double y) {
        Put<double>(66, x);
        Put<double>(74, y);
    }
    // Sets are 22 bytes each from offset 26, so set 1 starts at 48 and its last byte is 69. From
    // set 1 on they share bytes with TileScales and Pitches, which write from 66 upwards, so one
    // head can hold either form but not both.
    void Set(int k, float pitch, float angle, float x, float y, int32_t colour, uint8_t kind, uint8_t width) {
        const size_t at = 26 + 22 * static_cast<size_t>(k);
        Put<float>(at, pitch);
        Put<float>(at + 4, angle);
        Put<float>(at + 8, x);
        Put<float>(at + 12, y);
        Put<int32_t>(at + 16, colour);
        Put<uint8_t>(at + 20, kind);
        Put<uint8_t>(at + 21, width);
    }
    void SetCount(uint8_t n) { Put<uint8_t>(25, n); }

    // The record points into this object's vectors, so the Hatching must outlive it and no figure
    // may be added afterwards. The kind and shown fields are written over the head's pattern and
    // option, whatever Put stored there.
    HATCH Record() {
        HATCH r{};
        r.head = head;
        r.head.pattern = kind;
        r.head.option = shown;
        const size_t loops = std::min<size_t>(loopEnds.size(), 49);
        r.loops.loop_count = static_cast<uint8_t>(loopCountOverride >= 0 ? loopCountOverride : int(loops));
        for (size_t k = 0; k < loops; ++k) {
            const int16_t l = static_cast<int16_t>(loopEnds[k].first);
            const int16_t c = static_cast<int16_t>(loopEnds[k].second);
            // Marks go in from slot 1 and slot 0 stays 0, so loop k covers the figures from mark k
            // up to mark k + 1. Ends of {4, 0} and {4, 1} give line marks 0, 4, 4 and arc marks 0,
            // 0, 1: the second loop has no lines and one circle.
            std::memcpy(reinterpret_cast<unsigned char*>(&r.loops) + offsetof(P_FRM, line_marks) + 2 * (k + 1), &l, 2);
            std::memcpy(reinterpret_cast<unsigned char*>(&r.loops) + offsetof(P_FRM, arc_marks) + 2 * (k + 1), &c, 2);
        }
        r.boundary_line_count = static_cast<int32_t>(frameLines.size());
        r.boundary_circle_count = static_cast<int32_t>(frameCircles.size());
        r.boundary_lines = frameLines.empty() ? nullptr : frameLines.data();
        r.boundary_circles = frameCircles.empty() ? nullptr : frameCircles.data();
        r.point_count = static_cast<int32_t>(points.size());
        r.line_count = static_cast<int32_t>(lines.size());
        r.circle_count = static_cast<int32_t>(circles.size());
        r.ellipse_count = static_cast<int32_t>(ellipses.size());
        r.points = points.empty() ? nullptr : points.data();
        r.lines = lines.empty() ? nullptr : lines.data();
        r.circles = circles.empty() ? nullptr : circles.data();
        r.ellipses = ellipses.empty() ? nullptr : ellipses.data();
        return r;
    }
};

// The writer's session: a drawing table (groups "G0" ... of scale 1,
// layers "L0", "L1", widths 0-5 of distinct pens), a port with its
// progress live, the library's file opened for writing and the tables
// written; Finish() closes it and reads it back.
template <class Base>
class WriteSession {
public:
    WriteSession() {
        std::string pattern = ::testing::TempDir() + "sxf-write-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer,
        // and each session gets a directory of its own.
        const char* made = ::mkdtemp(pattern.data());
        dir_ = made != nullptr ? made : ::testing::TempDir();
        path_ = dir_ + (std::is_same_v<Base, CP21Port> ? "/out.p21" : "/out.sfc");
        _TABLE* t = table_.Table();
        t->head.layers = 2;
        std::strcpy(t->layer[0].name, "L0");
        std::strcpy(t->layer[1].name, "L1");
        t->layer[0].state = t->layer[1].state = 1;
        const double widths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7};
        for (int i = 0; i < 6; ++i) t->line_width[i] = widths[i];
        Groups(3);
        port.tbl = t;
        port.dlg.goOn = 1;
        std::memset(port.srcPath, 0, sizeof port.srcPath);
        // One byte less than the array is copied, so the zeros set just above terminate the path
        // even when it is cut.
        std::strncpy(port.srcPath, path_.c_str(), sizeof port.srcPath - 1);
    }
    ~WriteSession() {
        // Reached with the file still open when a test ends without Finish().
        if (open_) port.edition_.abandon();
        // port is declared before table_, so table_ is destroyed first; clearing the pointer keeps
        // the port from holding a dead table in its own destructor.
        port.tbl = nullptr;
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    WriteSession(const WriteSession&) = delete;
    WriteSession& operator=(const WriteSession&) = delete;

    // Groups "G0", "G1", ... with the flag byte 0.
    void Groups(int n) {
        // May be called again before writing to change the number of groups; it resets the name,
        // flags and scale of the first n, so changes made through Group() must come after it. n
        // must fit the table's group array.
        _TABLE* t = table_.Table();
        t->head.groups = static_cast<int16_t>(n);
        for (int g = 0; g < n; ++g) {
            GROUP_REC& r = t->group[g];
            std::snprintf(r.name, sizeof r.name, "G%d", g);
            r.flags = 0;
            r.scale_x = r.scale_y = 1.0;
        }
    }
    GROUP_REC& Group(int g) { return table_.Table()->group[g]; }

    // False (the test then skips) when the edition cannot write yet.
    bool Open() {
        char author[1] = {}, organisation[1] = {}, version[1] = {};
        char system[] = "KORVO Version5.0";
        if (port.edition_.open(path_.c_str(), 1, 0.01, 0.01, 0.01, 2, 0, author, organisation, system, version) < 0)
            return false;
        // Set only after a successful open, so the destructor does not abandon a file that was
        // never opened.
        open_ = true;
        // Features refer to layers, colours, line types and widths by code, so these tables are
        // written before any of them.
        port.WriteLayer();
        port.WriteColor();
        port.WriteLineType();
        port.WriteWide();
        port.WriteFont();
        return true;
    }

    // Call once, after Open() has returned true and the test has written its features. The sheet,
    // 420 by 297, is written last, and its assembly is the last one in the returned vector.
    std::vector<ReadAssembly> Finish() {
        Sheet_StructDF sheet{};
        std::strcpy(sheet.name, "sheet");
        sheet.type = 3;
        sheet.orient = 1;
        sheet.x = 420;
        sheet.y = 297;
        port.edition_.write_assembly_name(1, &sheet);
        // Cleared before the close, so the destructor does not abandon the file even if close
        // reports an error. That error fails the test but the file is still read back.
        open_ = false;
        EXPECT_GE(port.edition_.close(), 0);
        return ReadBack<Base>(path_);
    }

    const std::string& Path() const { return path_; }

    WritePort<Base> port;

private:
    CTableCopy table_;
    std::string dir_;
    std::string path_;
    bool open_ = false;
};

}  // namespace sxfwritetest
