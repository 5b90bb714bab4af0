// The writer's blocks, raster image and contour lines as SXF composite
// figures: one figure per placed object and per nested head, holding its
// master's figures relative to the master's base point and a placement of
// every head one level deeper; the one raster image as its frame, its
// pixels going to a TIFF file beside the SXF file; and one figure per
// contour line. The group writer places these figures by the names given
// here, so every figure is written before the feature that places it.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "IsoLineList/IsoLineList.h"
#include "RasterPort/RasterPort.h"
#include "SxfPort/SxfPortBase.h"
#include "bitmapset/bitmapset.h"
#include "geomkit/geometry.h"
#include "objset/objset.h"
#include "platform/sjis.h"
#include "sxf_exchange_internal.h"
#include "sxf_figure_shapes.h"

namespace {

int32_t Used(const void* records, int32_t n) { return records != nullptr && n > 0 ? n : 0; }

std::string Field(const char* text, size_t bytes) { return std::string(text, strnlen(text, bytes)); }

// Nesting levels a link can describe.
constexpr int kMaxLevels = 10;

constexpr char kRasterPrefix[] = "$$RASTER$$";
constexpr char kRasterSuffix[] = ".tif";

// A text item as the text figure the text conversion takes: the same head,
// the item's characters and nothing after them.
S_WORD WordOf(const TEXT& item) {
    S_WORD w{};
    std::memcpy(&w, &item, offsetof(TEXT, text));
    std::memcpy(w.text, item.text, strnlen(item.text, sizeof item.text));
    return w;
}

void Move(double* x, double* y, DPT d) {
    *x += d.x;
    *y += d.y;
}

void Move(Sxf_Projection_Line* p, DPT d) {
    Move(&p->x0, &p->y0, d);
    Move(&p->x1, &p->y1, d);
    Move(&p->x2, &p->y2, d);
}

void MoveList(double* x, double* y, int32_t n, DPT d) {
    for (int32_t i = 0; i < n && x != nullptr && y != nullptr; ++i) Move(&x[i], &y[i], d);
}

// Opens a composite figure of `kind` named `name`; false when the name had
// to be cut to the library's field.
bool OpenFigure(const SxfEdition& e, const std::string& name, int32_t kind) {
    Sfigorg_StructDF org{};
    const bool whole = CopyTextField(org.name, sizeof org.name, name.c_str());
    org.flag = kind;
    e.write_assembly_name(2, &org);
    return whole;
}

// The placement of head c, whose figure is `name`, against the reference
// point r.
void Locate(const SxfEdition& e, const OBJ_PARAM& c, const std::string& name, DPT r) {
    Sfigloc_StructDF s{};
    CopyTextField(s.name, sizeof s.name, name.c_str());
    const DPT at = c.point;
    const double angle = c.angle;
    s.x = at.x - r.x;
    s.y = at.y - r.y;
    s.angle = sxfexchange::ToDegrees(angle);
    s.ratio_x = c.x_scale;
    s.ratio_y = c.y_scale;
    char feature[] = "SFIG_LOCATE";
    e.write_next_feature(feature, &s);
}

// The folder of `path` with its separator, and the file name without the
// folder and its last extension.
void SplitPath(const std::string& path, std::string* folder, std::string* base) {
    const size_t slash = SjisFindLastPathSeparator(path);
    *folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    *base = name;
}

// The bytes of the image's pixel rows, each padded to 4 bytes; 0 for a
// header that describes no image.
uint64_t PixelBytes(const BITMAPINFOHEADER& info) {
    const int64_t width = info.biWidth;
    const int64_t height = info.biHeight;
    const uint64_t bits = info.biBitCount;
    if (width <= 0 || height == 0 || bits == 0) return 0;
    const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    return stride * static_cast<uint64_t>(height < 0 ? -height : height);
}

}  // namespace

void CSxfPortBase::PlaceRaster(bool keep) {
    if (rasterTemp_.empty()) return;
    std::error_code ec;
    if (keep) {
        std::filesystem::rename(rasterTemp_, rasterTarget_, ec);
        if (ec) ++skipped_.writeLeftOut;
    }
    if (!keep || ec) std::filesystem::remove(rasterTemp_, ec);
    rasterTemp_.clear();
    rasterTarget_.clear();
}

// ---- The figures of a master ----

void CSxfPortBase::WriteMoved(int g, const PTDT& p, DPT d) {
    PTDT r = p;
    Point_Marker_StructDF s{};
    if (g < 0) Exchange(&r, &s);
    else Exchange(g, &r, &s);
    Move(&s.start_x, &s.start_y, d);
    char name[] = "POINT_MARKER";
    edition_.write_next_feature(name, &s);
}

void CSxfPortBase::WriteMoved(const LINE& l, DPT d) {
    LINE r = l;
    Line_StructDF s{};
    Exchange(&r, &s);
    Move(&s.start_x, &s.start_y, d);
    Move(&s.end_x, &s.end_y, d);
    char name[] = "LINE";
    edition_.write_next_feature(name, &s);
}

template <class Feature, class Record>
void CSxfPortBase::WriteCentred(Record r, const char* name, DPT d) {
    Feature s{};
    Exchange(&r, &s);
    Move(&s.center_x, &s.center_y, d);
    std::string feature(name);
    edition_.write_next_feature(feature.data(), &s);
}

void CSxfPortBase::WriteMoved(const CIRL& c, DPT d) {
    if (sxfshapes::IsWhole(c)) WriteCentred<Circle_StructDF>(c, "CIRCLE", d);
    else WriteCentred<Arc_StructDF>(c, "ARC", d);
}

void CSxfPortBase::WriteMoved(const DAEN& e, DPT d) {
    if (sxfshapes::IsWhole(e)) WriteCentred<Ellipse_StructDF>(e, "ELLIPSE", d);
    else WriteCentred<Ellipse_Arc_StructDF>(e, "ELLIPSE_ARC", d);
}

void CSxfPortBase::WriteMoved(const S_WORD& w, DPT d, bool decorations) {
    S_WORD r = w;
    Text_StructDF s[2] = {};
    const int n = Exchange(&r, s);
    char name[] = "TEXT";
    for (int i = 0; i < n && i < 2; ++i) {
        Move(&s[i].text_x, &s[i].text_y, d);
        edition_.write_next_feature(name, &s[i]);
    }
    if (!decorations) return;

    sxfshapes::DrawTextDecorations(
        r, [&](const LINE& l) { WriteMoved(l, d); },
        [&](const CIRL& c) { WriteCentred<Circle_StructDF>(c, "CIRCLE", d); });
}

template <class Feature, class Record>
void CSxfPortBase::WriteListed(Record r, const char* name, DPT d) {
    Feature s{};
    Exchange(&r, &s);
    MoveList(s.x, s.y, s.number, d);
    std::string feature(name);
    edition_.write_next_feature(feature.data(), &s);
    SxfFreeLists(s);
}

void CSxfPortBase::WriteMoved(const SPLN& sp, DPT d) {
    const uint8_t type = sp.type;
    if (type == 0) WriteListed<Polyline_StructDF>(sp, "POLYLINE", d);
    else if (type == 1) WriteListed<Spline_StructDF>(sp, "SPLINE", d);
}

void CSxfPortBase::WriteMoved(const POLY& p, DPT d) { WriteListed<Polyline_StructDF>(p, "POLYLINE", d); }

void CSxfPortBase::WriteMoved(const LABEL& l, DPT d) {
    auto r = std::make_unique<LABEL>(l);
    Label_StructDF s{};
    Exchange(r.get(), &s);
    MoveList(s.vertex_x, s.vertex_y, s.vertex_number, d);
    Move(&s.text.text_x, &s.text.text_y, d);
    char name[] = "LABEL";
    edition_.write_next_feature(name, &s);
    SxfFreeLists(s);
}

void CSxfPortBase::WriteMoved(const BALLOON& b, DPT d) {
    auto r = std::make_unique<BALLOON>(b);
    Balloon_StructDF s{};
    Exchange(r.get(), &s);
    MoveList(s.vertex_x, s.vertex_y, s.vertex_number, d);
    Move(&s.center_x, &s.center_y, d);
    Move(&s.text.text_x, &s.text.text_y, d);
    char name[] = "BALLOON";
    edition_.write_next_feature(name, &s);
    SxfFreeLists(s);
}

void CSxfPortBase::WriteMoved(const MEASURE& m, DPT d) {
    auto r = std::make_unique<MEASURE>(m);
    const int kind = r->kind;
    if (kind >= 500 && kind <= 502) {
        LinearDim_StructDF s{};
        Exchange(r.get(), &s);
        Move(&s.sun_x1, &s.sun_y1, d);
        Move(&s.sun_x2, &s.sun_y2, d);
        for (Sxf_Projection_Line& p : s.projection) Move(&p, d);
        for (Sxf_Dim_Arrow& a : s.arrow) Move(&a.x, &a.y, d);
        Move(&s.text.text_x, &s.text.text_y, d);
        char name[] = "LINEAR_DIMENSION";
        edition_.write_next_feature(name, &s);
    } else if (kind == 505) {
        AngularDim_StructDF s{};
        Exchange(r.get(), &s);
        Move(&s.sun_x, &s.sun_y, d);
        for (Sxf_Projection_Line& p : s.projection) Move(&p, d);
        for (Sxf_Dim_Arrow& a : s.arrow) Move(&a.x, &a.y, d);
        Move(&s.text.text_x, &s.text.text_y, d);
        char name[] = "ANGULAR_DIMENSION";
        edition_.write_next_feature(name, &s);
    } else if (kind == 503) {
        RadiusDim_StructDF s{};
        Exchange(r.get(), &s);
        Move(&s.sun_x1, &s.sun_y1, d);
        Move(&s.sun_x2, &s.sun_y2, d);
        Move(&s.arrow.x, &s.arrow.y, d);
        Move(&s.text.text_x, &s.text.text_y, d);
        char name[] = "RADIUS_DIMENSION";
        edition_.write_next_feature(name, &s);
    } else if (kind == 506) {
        DiameterDim_StructDF s{};
        Exchange(r.get(), &s);
        Move(&s.sun_x1, &s.sun_y1, d);
        Move(&s.sun_x2, &s.sun_y2, d);
        for (Sxf_Dim_Arrow& a : s.arrow) Move(&a.x, &a.y, d);
        Move(&s.text.text_x, &s.text.text_y, d);
        char name[] = "DIAMETER_DIMENSION";
        edition_.write_next_feature(name, &s);
    } else if (kind == 504 || kind == 507) {
        // A leader or arc-length dimension has no SXF feature: its own
        // figures go out, within the record's slots.
        const int points = r->point_count, lines = r->line_count;
        const int circles = r->circle_count, texts = r->text_count;
        const int np = std::min(points, kMeasurePoints), nl = std::min(lines, kMeasureLines);
        const int nc = std::min(circles, kMeasureCircles), nt = std::min(texts, kMeasureTexts);
        skipped_.surplusMeasureItems += (points - np) + (lines - nl) + (circles - nc) + (texts - nt);
        for (int i = 0; i < np; ++i) {
            const PTDT p = r->points[i];
            WriteMoved(p.header.group, p, d);
        }
        for (int i = 0; i < nl; ++i) WriteMoved(r->lines[i], d);
        for (int i = 0; i < nc; ++i) WriteMoved(r->circles[i], d);
        for (int i = 0; i < nt; ++i) WriteMoved(WordOf(r->texts[i]), d, false);
    }
}

void CSxfPortBase::WriteMasterHatch(HATCH* h, int32_t master, int32_t index, DPT d) {
    if (HatchFeature(h)) {
        // The curves WriteFrame wrote for this hatching, outer loop first.
        const auto first = std::find_if(blockHatchCurves.begin(), blockHatchCurves.end(),
                                        [&](const BlockHatchCurve& c) {
                                            return c.master == master && c.hatching == index;
                                        });
        if (first != blockHatchCurves.end()) {
            const int loops = std::min<int>(h->loops.loop_count, 49);
            std::vector<int32_t> inner;
            for (auto it = first + 1; it != blockHatchCurves.end() && static_cast<int>(inner.size()) < loops - 1 &&
                                      it->master == master && it->hatching == index;
                 ++it) {
                inner.push_back(it->curveId);
            }
            WriteHatchFeature(h, first->curveId, inner);
            return;
        }
    }
    // Any other hatching goes out as the figures it is drawn with.
    for (int32_t i = 0; i < Used(h->points, h->point_count); ++i) {
        const PTDT p = h->points[i];
        WriteMoved(p.header.group, p, d);
    }
    for (int32_t i = 0; i < Used(h->lines, h->line_count); ++i) WriteMoved(h->lines[i], d);
    for (int32_t i = 0; i < Used(h->circles, h->circle_count); ++i) WriteMoved(h->circles[i], d);
    for (int32_t i = 0; i < Used(h->ellipses, h->ellipse_count); ++i) WriteMoved(h->ellipses[i], d);
}

int CSxfPortBase::WriteObjElement(int regNo) {
    // The points take the group of the first object placing this master.
    int g = 0;
    for (int32_t j = 0; j < Used(CObjectList::insert, CObjectList::No); ++j) {
        if (CObjectList::insert[j].head.reg_no == regNo) {
            g = CObjectList::insert[j].head.group;
            break;
        }
    }
    const int32_t masters = Used(CObjectList::master, CObjectList::no_mstr);
    int32_t m = 0;
    for (; m < masters; ++m) {
        CheckMessage();
        if (CObjectList::master[m].head.reg_no == regNo) break;
    }
    if (m == masters) return 1;

    OBJECT& o = CObjectList::master[m];
    const DPT base = o.head.point;
    const DPT d{-base.x, -base.y};
    const OBJ_COUNT n = o.counts;
    for (int32_t i = 0; i < Used(o.points, n.point_count); ++i) WriteMoved(g, o.points[i], d);
    for (int32_t i = 0; i < Used(o.lines, n.line_count); ++i) WriteMoved(o.lines[i], d);
    for (int32_t i = 0; i < Used(o.circles, n.circle_count); ++i) WriteMoved(o.circles[i], d);
    for (int32_t i = 0; i < Used(o.ellipses, n.ellipse_count); ++i) WriteMoved(o.ellipses[i], d);
    for (int32_t i = 0; i < Used(o.texts, n.text_count); ++i) WriteMoved(o.texts[i], d, true);
    for (int32_t i = 0; i < Used(o.splines, n.spline_count); ++i) WriteMoved(o.splines[i], d);
    for (int32_t i = 0; i < Used(o.polylines, n.polyline_count); ++i) WriteMoved(o.polylines[i], d);
    for (int32_t i = 0; i < Used(o.labels, n.label_count); ++i) WriteMoved(o.labels[i], d);
    for (int32_t i = 0; i < Used(o.balloons, n.balloon_count); ++i) WriteMoved(o.balloons[i], d);
    for (int32_t i = 0; i < Used(o.measures, n.measure_count); ++i) WriteMoved(o.measures[i], d);
    for (int32_t i = 0; i < Used(o.hatchings, n.hatch_count); ++i) WriteMasterHatch(&o.hatchings[i], m, i, d);
    return 1;
}

// ---- The figures' names ----

std::string CSxfPortBase::UniqueFigureName(const std::string& wanted, std::set<std::string>* taken, size_t room) {
    // A name is cut to its field on a whole character, before a number that
    // makes it unique.
    const auto within = [](const std::string& name, size_t room) {
        std::vector<char> field(room + 1, '\0');
        CopyTextField(field.data(), field.size(), name.c_str());
        return std::string(field.data());
    };
    const std::string base = within(wanted.empty() ? std::string("UnNamed") : wanted, room);
    std::string name = base;
    for (int n = 1; taken->count(name) != 0; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        name = within(base, room - suffix.size()) + suffix;
    }
    taken->insert(name);
    return name;
}

CSxfPortBase::BlockFigureNames CSxfPortBase::NameBlockFigures() const {
    BlockFigureNames names;
    if (CBitmapList::No == 1 && CBitmapList::data != nullptr) names.taken.insert(RasterFigureName(srcPath));
    for (int32_t i = 0; i < Used(CIsoLineList::data, CIsoLineList::No); ++i)
        names.taken.insert(ContourFigureName(CIsoLineList::data[i], i));

    const int32_t placed = Used(CObjectList::insert, CObjectList::No);
    names.objects.resize(static_cast<size_t>(placed));
    names.nested.resize(static_cast<size_t>(placed));
    names.shared.resize(static_cast<size_t>(placed));
    std::unordered_map<std::string, int> seen;         // objects of each name so far
    std::map<std::pair<std::string, int32_t>, std::string> leaves;  // (name, master): figure
    std::map<std::pair<std::string, int32_t>, std::string> plain;   // the same for objects
    names.objectShared.assign(static_cast<size_t>(placed), false);
    for (int32_t j = 0; j < placed; ++j) {
        const LINK& link = CObjectList::insert[j];
        const int32_t levelCount = link.level_count;
        const int levels = link.levels != nullptr ? std::clamp<int32_t>(levelCount, 0, kMaxLevels) : 0;
        auto& nested = names.nested[static_cast<size_t>(j)];
        auto& shared = names.shared[static_cast<size_t>(j)];
        nested.resize(static_cast<size_t>(levels));
        shared.resize(static_cast<size_t>(levels));
        for (int q = levels - 1; q >= 0; --q) {
            const int32_t heads = Used(link.levels[q].heads, link.levels[q].head_count);
            for (int32_t k = 0; k < heads; ++k) {
                const OBJ_PARAM& h = link.levels[q].heads[k];
                const std::string own = Field(h.name, sizeof h.name);
                const bool leaf = q + 1 >= levels;
                const auto key = std::make_pair(own, static_cast<int32_t>(h.reg_no));
                const auto earlier = leaf ? leaves.find(key) : leaves.end();
                if (earlier != leaves.end()) {
                    nested[q].push_back(earlier->second);
                    shared[q].push_back(true);
                    continue;
                }
                nested[q].push_back(UniqueFigureName(own, &names.taken));
                shared[q].push_back(false);
                if (leaf) leaves.emplace(key, nested[q].back());
            }
        }
        // Placements of one master without nesting share its figure, so
        // that they come back as placements of one block; any other object
        // has a figure of its own, the n-th of a name named name_n.
        const std::string own = Field(link.head.name, sizeof link.head.name);
        const auto key = std::make_pair(own, static_cast<int32_t>(link.head.reg_no));
        if (levels == 0) {
            const auto earlier = plain.find(key);
            if (earlier != plain.end()) {
                names.objects[static_cast<size_t>(j)] = earlier->second;
                names.objectShared[static_cast<size_t>(j)] = true;
                continue;
            }
        }
        const int earlier = seen[own]++;
        const std::string wanted = own.empty() ? std::string("UnNamed") : own;
        names.objects[static_cast<size_t>(j)] =
            UniqueFigureName(earlier > 0 ? wanted + "_" + std::to_string(earlier) : wanted, &names.taken);
        if (levels == 0) plain.emplace(key, names.objects[static_cast<size_t>(j)]);
    }
    return names;
}

// ---- The step ----

int CSxfPortBase::WriteObject() {
    if (!AdvanceStep()) return 0;
    PlaceRaster(false);

    const int32_t placed = Used(CObjectList::insert, CObjectList::No);
    const BlockFigureNames names = NameBlockFigures();
    for (int32_t j = 0; j < placed; ++j) {
        LINK& link = CObjectList::insert[j];
        const auto& nested = names.nested[static_cast<size_t>(j)];
        const auto& shared = names.shared[static_cast<size_t>(j)];
        const int levels = static_cast<int>(nested.size());
        const auto heads = [&link](int q) { return Used(link.levels[q].heads, link.levels[q].head_count); };
        // The deepest level first, so that a figure exists before the
        // figure that places it.
        for (int q = levels - 1; q >= 0; --q) {
            for (int32_t k = 0; k < heads(q); ++k) {
                if (shared[q][k]) continue;
                const OBJ_PARAM h = link.levels[q].heads[k];
                OpenFigure(edition_, nested[q][k], 4);
                WriteObjElement(h.reg_no);
                if (q + 1 >= levels) continue;
                for (int32_t c = 0; c < heads(q + 1); ++c)
                    Locate(edition_, link.levels[q + 1].heads[c], nested[q + 1][c], h.point);
            }
        }
        // The object's own figure, named as the group writer places it.
        if (names.objectShared[static_cast<size_t>(j)]) continue;
        OpenFigure(edition_, names.objects[static_cast<size_t>(j)], 4);
        WriteObjElement(link.head.reg_no);
        if (levels > 0) {
            for (int32_t c = 0; c < heads(0); ++c)
                Locate(edition_, link.levels[0].heads[c], nested[0][c], link.head.point);
        }
    }
    blockHatchCurves.clear();
    blockHatchCurves.shrink_to_fit();

    // The raster image, when the drawing holds exactly one.
    if (CBitmapList::No == 1 && CBitmapList::data != nullptr) {
        BMPDATA& image = CBitmapList::data[0];
        std::string folder, full;
        SplitPath(srcPath, &folder, &full);
        // A long file name is cut in the figure's name; the TIFF is named
        // after the cut name so that the reader finds it.
        const std::string name = RasterFigureName(srcPath);
        const size_t prefix = sizeof kRasterPrefix - 1, suffix = sizeof kRasterSuffix - 1;
        const std::string base = name.substr(prefix, name.size() - prefix - suffix);
        if (base.size() != full.size()) ++skipped_.cutNames;
        OpenFigure(edition_, name, 3);

        DPT corners[5] = {image.corners[3], image.corners[0], image.corners[1], image.corners[2], image.corners[3]};
        POLY frame{};
        frame.header = image.header;
        frame.header.line_kind = 0;
        frame.header.line_width = 0;
        frame.header.colour = 0xFF0000;  // blue
        frame.count = 5;
        frame.points = corners;
        Polyline_StructDF s{};
        Exchange(&frame, &s);
        char polyline[] = "POLYLINE";
        edition_.write_next_feature(polyline, &s);
        SxfFreeLists(s);

        // The pixels go to a temporary beside the SXF file, put in place
        // when the SXF file is.
        const std::string temp = folder + ".korvo-sxf-" + std::to_string(::getpid()) + kRasterSuffix;
        CRasterPort raster(&image, PixelBytes(image.info_header), CRasterPort::kPaletteBytes);
        if (raster.WriteFile(temp.c_str()) == 1) {
            rasterTemp_ = temp;
            rasterTarget_ = folder + base + kRasterSuffix;
        } else {
            ++skipped_.writeLeftOut;
        }
    }

    // One figure per contour line, its arcs through three vertices.
    for (int32_t i = 0; i < Used(CIsoLineList::data, CIsoLineList::No); ++i) {
        const CONTOUR& c = CIsoLineList::data[i];
        // A long name comes back cut before the index.
        const std::string name = ContourFigureName(c, i);
        const std::string own = "$$" + Field(c.head.name, sizeof c.head.name) + "_";
        const bool whole = OpenFigure(edition_, name, 3);
        if (!whole || name.find(own) == std::string::npos) ++skipped_.cutNames;
        const H_FIG header = c.head.header;
        const int32_t n = Used(c.vertices, c.head.vertex_count);
        const auto line = [&](const DPT& a, const DPT& b) {
            LINE l = sxfshapes::LineBetween(header, a, b);
            Line_StructDF s{};
            Exchange(&l, &s);
            char feature[] = "LINE";
            edition_.write_next_feature(feature, &s);
        };
        for (int32_t k = 0; k + 1 < n; ++k) {
            const DPT from = c.vertices[k].point;
            const DPT to = c.vertices[k + 1].point;
            const uint8_t kind = c.vertices[k + 1].kind;
            if (kind == kContourStraight) {
                line(from, to);
            } else if (kind == kContourArcMiddle) {
                if (k + 2 >= n) {
                    // An arc without its end vertex ends in a straight piece.
                    line(from, to);
                    continue;
                }
                const DPT through[3] = {from, to, c.vertices[k + 2].point};
                CIRL arc{};
                if (MakeCircle(through, &arc)) {
                    arc.header = header;
                    Arc_StructDF s{};
                    Exchange(&arc, &s);
                    char feature[] = "ARC";
                    edition_.write_next_feature(feature, &s);
                } else {
                    // Three vertices on one line: the arc is straight.
                    line(through[0], through[1]);
                    line(through[1], through[2]);
                }
                ++k;
            }
        }
    }
    return 1;
}
