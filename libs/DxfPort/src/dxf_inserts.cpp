#include "dxf_inserts.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "dxf_polylines.h"
#include "math/pi.h"

namespace dxfport {

const char* const kReasonExpansionTooLarge = "ブロックの展開が大きすぎます。";

namespace {

// The reader's values of pi, so that placed angles agree with read ones.
using korvo_math::kPi;
constexpr double kHalfPi = korvo_math::kPi / 2;
constexpr double kTwoPi = 2 * korvo_math::kPi;

// The entities passed between two looks at the cancel test.
constexpr size_t kCheckEvery = 4096;

// The groups of one INSERT that expanding it uses. A missing scale is 1, a
// missing angle 0, a missing point (0, 0); row and column counts and z
// values are not read: one copy is placed.
struct InsertGroups {
    std::string_view block;
    bool hasBlock = false;
    double px = 0, py = 0;
    double xs = 1, ys = 1;
    double degrees = 0;
    std::string_view layer;
    int colour = 256;  // by layer
    std::string_view lineType = "BYLAYER";
};

bool Number(std::string_view value, double* out) { return dxflines::ParseDouble(value, out); }

// A block name as blocks are looked up: ASCII case aside.
std::string UpperName(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool ReadInsertGroups(std::string_view text, const dxflines::Entity& e, InsertGroups* g) {
    if (e.body > e.end || e.end > text.size()) return false;
    dxflines::PairReader reader(text, e.body, e.end);
    dxflines::Pair p;
    while (reader.Next(&p)) {
        switch (p.code) {
        case 2:
            if (!g->hasBlock) {
                g->block = p.value;
                g->hasBlock = true;
            }
            break;
        case 8: g->layer = p.value; break;
        case 6: g->lineType = p.value; break;
        case 62:
            if (!dxflines::ParseInt(p.value, &g->colour)) return false;
            break;
        case 10: if (!Number(p.value, &g->px)) return false; break;
        case 20: if (!Number(p.value, &g->py)) return false; break;
        case 41: if (!Number(p.value, &g->xs)) return false; break;
        case 42: if (!Number(p.value, &g->ys)) return false; break;
        case 50: if (!Number(p.value, &g->degrees)) return false; break;
        default: break;
        }
    }
    return reader.Reason() == nullptr;
}

bool UsableBlock(std::string_view blockText, const dxflines::BlockEntry& b) {
    return b.offset <= b.end && b.end <= blockText.size();
}

// The base point: codes 10 and 20 of the block's header, before its first
// entity. False when a number there does not parse.
bool ReadBasePoint(std::string_view blockText, const dxflines::BlockEntry& b, DPT* base) {
    *base = {0, 0};
    bool haveX = false, haveY = false;
    dxflines::PairReader reader(blockText, b.offset, b.end);
    dxflines::Pair p;
    while (reader.Next(&p)) {
        if (p.code == 0) break;
        if (p.code == 10 && !haveX) {
            if (!Number(p.value, &base->x)) return false;
            haveX = true;
        } else if (p.code == 20 && !haveY) {
            if (!Number(p.value, &base->y)) return false;
            haveY = true;
        }
    }
    return true;
}

// One level's move, scale and turn. Points come and go less the drawing
// centre, as the converters give them.
struct Placement {
    double xcen, ycen, bx, by, qx, qy, xs, ys, c, s;

    Placement(const InsertGroups& g, DPT base, double xc, double yc)
        : xcen(xc), ycen(yc), bx(base.x), by(base.y), qx(g.px - xc), qy(g.py - yc),
          xs(g.xs), ys(g.ys) {
        // Quarter turns are exact, so a line turned upright stays upright
        // and gets the upright direction rather than a rounding's slope.
        const double turn = std::fmod(g.degrees, 360.0);
        const double quarters = turn / 90;
        if (quarters == std::floor(quarters)) {
            const int q = (static_cast<int>(quarters) % 4 + 4) % 4;
            const double cs[4] = {1, 0, -1, 0};
            c = cs[q];
            s = cs[(q + 3) % 4];
        } else {
            const double radians = g.degrees / 180 * kPi;
            c = std::cos(radians);
            s = std::sin(radians);
        }
    }

    DPT Map(double x, double y) const {
        const double u = (x + xcen - bx) * xs;
        const double v = (y + ycen - by) * ys;
        return {qx + u * c - v * s, qy + u * s + v * c};
    }
    bool Mirrors() const { return (xs < 0) != (ys < 0); }
};

bool Finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

bool PlaceLine(const Placement& m, LINE* l) {
    const DPT a = m.Map(l->x1, l->y1), b = m.Map(l->x2, l->y2);
    // A vertical line keeps one direction whichever way it is drawn.
    const double angle = a.x != b.x ? std::atan((a.y - b.y) / (a.x - b.x)) : kHalfPi;
    return DxfSetLineEnds(a.x, a.y, b.x, b.y, angle, l);
}

bool PlaceArc(const Placement& m, CIRL* k) {
    const double x = k->x, y = k->y, r = k->radius, a0 = k->start, a1 = k->end;
    const bool whole = a0 == a1 || std::fabs(std::fabs(a1 - a0) - kTwoPi) < 0.001;
    const DPT c = m.Map(x, y);
    const DPT p0 = m.Map(x + r * std::cos(a0), y + r * std::sin(a0));
    const DPT p1 = m.Map(x + r * std::cos(a1), y + r * std::sin(a1));
    double start = std::atan2(p0.y - c.y, p0.x - c.x);
    double end = std::atan2(p1.y - c.y, p1.x - c.x);
    if (whole) {
        // The two ends fall on one point: keep the sweep, not two angles a
        // rounding apart that would make a sliver of an arc.
        end = start + (a1 - a0);
    } else if (m.Mirrors()) {
        // A mirror turns the arc's sense: counter-clockwise runs end to start.
        std::swap(start, end);
    }
    const double radius = r * std::fabs(m.xs);
    if (!Finite({c.x, c.y, radius, start, end}) || radius == 0) return false;
    k->x = c.x;
    k->y = c.y;
    k->radius = radius;
    k->start = start;
    k->end = end;
    return true;
}

bool PlaceText(const Placement& m, S_WORD* w) {
    const DPT o1 = w->c1, o2 = w->c2, o3 = w->c3, o4 = w->c4;
    const DPT c1 = m.Map(o1.x, o1.y), c2 = m.Map(o2.x, o2.y), c3 = m.Map(o3.x, o3.y),
              c4 = m.Map(o4.x, o4.y);
    const uint8_t flags = w->header.flags;
    const bool vertical = (flags & 0x10) != 0;
    // The angle follows the corners, as the text reader makes it.
    const double angle = vertical ? std::atan2(c1.y - c4.y, c1.x - c4.x)
                                  : std::atan2(c2.y - c1.y, c2.x - c1.x);
    const double height = w->height * std::fabs(m.ys);
    const double width = w->width * std::fabs(m.xs);
    const double spacing = w->spacing * std::fabs(m.xs);
    if (!Finite({c1.x, c1.y, c2.x, c2.y, c3.x, c3.y, c4.x, c4.y, angle, height, width,
                 spacing}))
        return false;
    w->c1 = c1;
    w->c2 = c2;
    w->c3 = c3;
    w->c4 = c4;
    w->angle = angle;
    w->height = height;
    w->width = width;
    w->spacing = spacing;
    return true;
}

// Places the records from `from` on and drops those that do not place.
template <class T, class Place>
void PlaceFrom(std::vector<T>* v, size_t from, const Placement& m, Place place) {
    size_t keep = from;
    for (size_t i = from; i < v->size(); ++i) {
        if (place(m, &(*v)[i])) {
            if (keep != i) (*v)[keep] = (*v)[i];
            ++keep;
        }
    }
    v->resize(keep);
}

dxflines::Section BlockRange(const dxflines::BlockEntry& b) {
    dxflines::Section range;
    range.body = b.offset;
    range.bodyEnd = b.end;
    range.closed = true;  // the index ends every block at a whole entity
    return range;
}

// A block's figures whose colour or line kind is "by block" take those of
// the INSERT that places them.
class ByBlockAttributes : public DxfEntityAttributes {
public:
    ByBlockAttributes(const DxfEntityAttributes* base, int32_t colour, uint8_t kind)
        : base_(base), colour_(colour), kind_(kind) {}
    H_FIG LayerTemplate(std::string_view layer) const override {
        return base_->LayerTemplate(layer);
    }
    uint8_t LineKind(std::string_view lineType, std::string_view layer) const override {
        if (dxflines::SameName(lineType, "BYBLOCK")) return kind_;
        return base_->LineKind(lineType, layer);
    }
    int32_t Colour(int number, std::string_view layer) const override {
        if (number == 0) return colour_;
        return base_->Colour(number, layer);
    }

private:
    const DxfEntityAttributes* base_;
    int32_t colour_;
    uint8_t kind_;
};

dxfpoly::LayerTemplate LayerFn(const DxfEntityAttributes* attributes) {
    return [attributes](std::string_view name) {
        return attributes ? attributes->LayerTemplate(name) : H_FIG{};
    };
}

}  // namespace

const dxflines::BlockEntry* DxfFindBlock(const std::vector<dxflines::BlockEntry>& blocks,
                                         std::string_view name) {
    for (const dxflines::BlockEntry& b : blocks) {
        if (dxflines::SameName(b.name, name)) return &b;
    }
    return nullptr;
}

// The figures of one expansion, in the frame of the block that holds them.
struct DxfInsertExpander::Figures {
    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    std::vector<S_WORD> texts;

    size_t Bytes() const {
        return lines.size() * sizeof(LINE) + arcs.size() * sizeof(CIRL) + texts.size() * sizeof(S_WORD);
    }
    size_t Count() const { return lines.size() + arcs.size() + texts.size(); }
    void Append(const Figures& more) {
        lines.insert(lines.end(), more.lines.begin(), more.lines.end());
        arcs.insert(arcs.end(), more.arcs.begin(), more.arcs.end());
        texts.insert(texts.end(), more.texts.begin(), more.texts.end());
    }
};

namespace {

// Expansions kept for reuse hold at most this many bytes in all; past it a
// block is expanded again where it is met (the same figures, more time).
constexpr size_t kKeptExpansionBytes = size_t{64} << 20;

size_t Saturated(size_t a, size_t b) {
    return a > std::numeric_limits<size_t>::max() - b ? std::numeric_limits<size_t>::max() : a + b;
}

// One INSERT of a block: the block it places and how, when it places any.
struct Nested {
    bool places = false;
    size_t block = 0;
};

// A block as counted: its own figures and its insertions in order.
struct CountedBlock {
    bool read = false;
    size_t figures = 0;
    size_t bytes = 0;
    size_t lines = 0, arcs = 0, texts = 0;
    std::vector<Nested> nested;
};

template <class T>
void Append(std::vector<T>* into, const std::vector<T>& from) {
    into->insert(into->end(), from.begin(), from.end());
}

}  // namespace

struct DxfInsertExpander::Plan {
    // Upper-cased names to the first block of each.
    std::unordered_map<std::string, size_t> byName;
    std::vector<CountedBlock> counted;
    // Totals by block and depth (index 0 unused); `known` marks those made.
    std::vector<std::array<Sum, kDxfInsertDepth + 1>> totals;
    std::vector<std::array<bool, kDxfInsertDepth + 1>> known;
    // Expansions by block, depth, colour and line kind.
    std::map<std::tuple<size_t, int, int32_t, uint8_t>, Figures> kept;
    size_t keptBytes = 0;
};

DxfInsertExpander::DxfInsertExpander(std::string_view blockText,
                                     const std::vector<dxflines::BlockEntry>& blocks,
                                     const DxfReadContext& context,
                                     std::function<bool()> cancelled, size_t cap,
                                     size_t byteCap)
    : blockText_(blockText), blocks_(blocks), context_(context),
      cancelled_(std::move(cancelled)), cap_(cap), byteCap_(byteCap), plan_(std::make_unique<Plan>()) {
    for (size_t i = blocks_.size(); i-- > 0;) plan_->byName[UpperName(blocks_[i].name)] = i;
    plan_->counted.resize(blocks_.size());
    plan_->totals.resize(blocks_.size());
    plan_->known.resize(blocks_.size());
}

DxfInsertExpander::~DxfInsertExpander() = default;

void DxfInsertExpander::Tick(size_t n) {
    sinceCheck_ += n;
    if (sinceCheck_ < kCheckEvery) return;
    sinceCheck_ = 0;
    if (cancelled_ && cancelled_()) stop_ = DxfInsertStatus::kCancelled;
}

namespace {

// The block an insertion places, with its base point: false when it
// places nothing (no block named, a zero scale, no such or no usable
// block, a base point that does not parse).
bool PlacedBlock(std::string_view blockText, const std::vector<dxflines::BlockEntry>& blocks,
                 const std::unordered_map<std::string, size_t>& byName, const InsertGroups& g,
                 size_t* block, DPT* base) {
    if (!g.hasBlock || g.xs == 0 || g.ys == 0) return false;
    const auto found = byName.find(UpperName(g.block));
    if (found == byName.end() || !UsableBlock(blockText, blocks[found->second])) return false;
    *block = found->second;
    return ReadBasePoint(blockText, blocks[found->second], base);
}

}  // namespace

void DxfInsertExpander::ReadFigure(const dxflines::BlockEntry& entry, const dxflines::Entity& e,
                                   const DxfReadContext& level, Figures* into) {
    const std::string_view n = e.name;
    if (dxflines::SameName(n, "LINE")) {
        LINE l;
        if (ReadDxfLine(blockText_, e, level, &l)) into->lines.push_back(l);
    } else if (dxflines::SameName(n, "ARC") || dxflines::SameName(n, "CIRCLE")) {
        CIRL c;
        const bool ok = dxflines::SameName(n, "ARC") ? ReadDxfArc(blockText_, e, level, &c)
                                                     : ReadDxfCircle(blockText_, e, level, &c);
        if (ok) into->arcs.push_back(c);
    } else if (dxflines::SameName(n, "TEXT")) {
        S_WORD w;
        if (ReadDxfText(blockText_, e, level, &w)) into->texts.push_back(w);
    } else if (dxflines::SameName(n, "MTEXT")) {
        ReadDxfMText(blockText_, e, level, &into->texts);
    } else if (dxflines::SameName(n, "POLYLINE") || dxflines::SameName(n, "LWPOLYLINE")) {
        dxflines::HeaderPlacement place;
        place.xcen = context_.xcen;
        place.ycen = context_.ycen;
        dxfpoly::PolylineFigures poly;
        const int ok = dxflines::SameName(n, "POLYLINE")
                           ? dxfpoly::ReadPolyline(blockText_, e.body, entry.end, place, LayerFn(level.attributes),
                                                   &poly)
                           : dxfpoly::ReadLwPolyline(blockText_, e.body, e.end, place, LayerFn(level.attributes),
                                                     &poly);
        // Its VERTEX and SEQEND entities follow and are passed over.
        if (ok) {
            DxfPolylineAttributes(level.attributes, &poly);
            Append(&into->lines, poly.lines);
            Append(&into->arcs, poly.arcs);
        }
    }
}

DxfInsertExpander::Sum DxfInsertExpander::Total(size_t block, int depth) {
    if (plan_->known[block][static_cast<size_t>(depth)]) return plan_->totals[block][static_cast<size_t>(depth)];
    CountedBlock& b = plan_->counted[block];
    if (!b.read) {
        // Read once to count: whether each figure reads does not depend on
        // the colour or line kind it is placed with.
        b.read = true;
        const dxflines::BlockEntry& entry = blocks_[block];
        dxflines::EntityReader entities(blockText_, BlockRange(entry));
        dxflines::Entity e;
        while (stop_ == DxfInsertStatus::kDone && entities.Next(&e)) {
            Tick();
            ++read_;
            if (dxflines::SameName(e.name, "INSERT")) {
                InsertGroups g;
                Nested nested;
                DPT base;
                nested.places = ReadInsertGroups(blockText_, e, &g) &&
                                PlacedBlock(blockText_, blocks_, plan_->byName, g, &nested.block, &base);
                b.nested.push_back(nested);
            } else {
                Figures own;
                ReadFigure(entry, e, context_, &own);
                b.figures += own.Count();
                b.bytes += own.Bytes();
                b.lines += own.lines.size();
                b.arcs += own.arcs.size();
                b.texts += own.texts.size();
            }
        }
    }
    Sum sum{b.figures, b.bytes, b.lines, b.arcs, b.texts};
    // An insertion inside a block of the last level is passed over.
    if (depth < kDxfInsertDepth) {
        for (const Nested& n : b.nested) {
            // Each nested insertion counts, so blocks that only insert
            // blocks are bounded too.
            sum.figures = Saturated(sum.figures, 1);
            if (!n.places) continue;
            const Sum below = Total(n.block, depth + 1);
            sum.figures = Saturated(sum.figures, below.figures);
            sum.bytes = Saturated(sum.bytes, below.bytes);
            sum.lines = Saturated(sum.lines, below.lines);
            sum.arcs = Saturated(sum.arcs, below.arcs);
            sum.texts = Saturated(sum.texts, below.texts);
        }
    }
    plan_->totals[block][static_cast<size_t>(depth)] = sum;
    plan_->known[block][static_cast<size_t>(depth)] = true;
    return sum;
}

void DxfInsertExpander::Build(size_t block, int depth, int32_t colour, uint8_t kind, Figures* into) {
    const auto key = std::make_tuple(block, depth, colour, kind);
    const auto found = plan_->kept.find(key);
    if (found != plan_->kept.end()) {
        Tick(found->second.Count());
        into->Append(found->second);
        return;
    }
    ByBlockAttributes byBlock(context_.attributes, colour, kind);
    DxfReadContext level = context_;
    level.attributes = context_.attributes ? &byBlock : nullptr;

    const dxflines::BlockEntry& entry = blocks_[block];
    Figures made;
    // The whole expansion was counted within the caps: room for it at once.
    const Sum total = Total(block, depth);
    made.lines.reserve(total.lines);
    made.arcs.reserve(total.arcs);
    made.texts.reserve(total.texts);
    dxflines::EntityReader entities(blockText_, BlockRange(entry));
    dxflines::Entity e;
    while (stop_ == DxfInsertStatus::kDone && entities.Next(&e)) {
        Tick();
        ++read_;
        if (!dxflines::SameName(e.name, "INSERT")) {
            ReadFigure(entry, e, level, &made);
        } else if (depth < kDxfInsertDepth) {
            InsertGroups g;
            size_t child = 0;
            DPT base;
            if (!ReadInsertGroups(blockText_, e, &g) ||
                !PlacedBlock(blockText_, blocks_, plan_->byName, g, &child, &base))
                continue;
            // Colour and line kind "by block" come down from this level.
            const int32_t childColour = level.attributes ? level.attributes->Colour(g.colour, g.layer) : 0;
            const uint8_t childKind = level.attributes ? level.attributes->LineKind(g.lineType, g.layer) : 0;
            const size_t l0 = made.lines.size(), a0 = made.arcs.size(), t0 = made.texts.size();
            Build(child, depth + 1, childColour, childKind, &made);
            if (stop_ != DxfInsertStatus::kDone) return;
            const Placement m(g, base, context_.xcen, context_.ycen);
            PlaceFrom(&made.lines, l0, m, PlaceLine);
            PlaceFrom(&made.arcs, a0, m, PlaceArc);
            PlaceFrom(&made.texts, t0, m, PlaceText);
        }
    }
    if (stop_ != DxfInsertStatus::kDone) return;
    if (plan_->keptBytes + made.Bytes() <= kKeptExpansionBytes) {
        plan_->keptBytes += made.Bytes();
        into->Append(made);
        plan_->kept.emplace(key, std::move(made));
    } else if (into->Count() == 0) {
        *into = std::move(made);
    } else {
        into->Append(made);
    }
}

size_t DxfInsertExpander::Expected(std::string_view text, const dxflines::Section& section) {
    dxflines::EntityReader entities(text, section);
    return ExpectedOf(entities);
}

size_t DxfInsertExpander::Expected(dxflines::FileWindow& window, const dxflines::Section& section) {
    // Without blocks no insertion places anything: the section is not read.
    if (blocks_.empty()) return 0;
    dxflines::EntityReader entities(window, section);
    return ExpectedOf(entities);
}

size_t DxfInsertExpander::ExpectedOf(dxflines::EntityReader& entities) {
    size_t figures = 0;
    dxflines::Entity e;
    while (stop_ == DxfInsertStatus::kDone && entities.Next(&e)) {
        if (!dxflines::SameName(e.name, "INSERT")) continue;
        InsertGroups g;
        size_t block = 0;
        DPT base;
        const dxflines::EntityReader::Bytes bytes = entities.BytesOf(e.begin, e.end);
        if (!ReadInsertGroups(bytes.text, dxflines::EntityReader::Within(e, bytes), &g) ||
            !PlacedBlock(blockText_, blocks_, plan_->byName, g, &block, &base))
            continue;
        figures = Saturated(figures, Total(block, 1).figures);
    }
    return figures;
}

DxfInsertStatus DxfInsertExpander::Expand(std::string_view text, const dxflines::Entity& insert,
                                          DxfInsertObject* out) {
    *out = DxfInsertObject{};
    if (stop_ != DxfInsertStatus::kDone) return stop_;
    if (cancelled_ && cancelled_()) stop_ = DxfInsertStatus::kCancelled;
    if (stop_ != DxfInsertStatus::kDone) return stop_;
    InsertGroups g;
    if (!ReadInsertGroups(text, insert, &g)) return DxfInsertStatus::kRefused;
    const std::string name = context_.decoder ? context_.decoder->Decode(g.block) : std::string(g.block);
    out->name = name.substr(0, dxflines::WholeCharPrefix(name, kDxfInsertNameBytes, dxflines::Encoding::kCp932));
    out->point = {g.px - context_.xcen, g.py - context_.ycen};
    size_t block = 0;
    DPT base;
    if (!PlacedBlock(blockText_, blocks_, plan_->byName, g, &block, &base)) return DxfInsertStatus::kDone;

    // The whole expansion is counted before any of it is made.
    const Sum total = Total(block, 1);
    if (stop_ == DxfInsertStatus::kDone) {
        made_ = Saturated(made_, total.figures);
        bytes_ = Saturated(bytes_, total.bytes);
        if (made_ > cap_ || bytes_ > byteCap_) stop_ = DxfInsertStatus::kTooLarge;
    }
    if (stop_ != DxfInsertStatus::kDone) {
        *out = DxfInsertObject{};
        return stop_;
    }
    const DxfEntityAttributes* attributes = context_.attributes;
    const int32_t colour = attributes ? attributes->Colour(g.colour, g.layer) : 0;
    const uint8_t kind = attributes ? attributes->LineKind(g.lineType, g.layer) : 0;
    Figures figures;
    Build(block, 1, colour, kind, &figures);
    if (stop_ != DxfInsertStatus::kDone) {
        *out = DxfInsertObject{};
        return stop_;
    }
    const Placement m(g, base, context_.xcen, context_.ycen);
    PlaceFrom(&figures.lines, 0, m, PlaceLine);
    PlaceFrom(&figures.arcs, 0, m, PlaceArc);
    PlaceFrom(&figures.texts, 0, m, PlaceText);
    out->lines = std::move(figures.lines);
    out->arcs = std::move(figures.arcs);
    out->texts = std::move(figures.texts);
    return DxfInsertStatus::kDone;
}

void DxfExpandDimensionInsert(std::string_view blockText,
                              const std::vector<dxflines::BlockEntry>& blocks,
                              const DxfReadContext& context, std::string_view text,
                              const dxflines::Entity& insert, DxfDimensionFigures* figures) {
    InsertGroups g;
    if (!ReadInsertGroups(text, insert, &g)) return;
    if (!g.hasBlock || g.xs == 0 || g.ys == 0) return;
    const dxflines::BlockEntry* block = DxfFindBlock(blocks, g.block);
    if (!block || !UsableBlock(blockText, *block)) return;
    DPT base;
    if (!ReadBasePoint(blockText, *block, &base)) return;
    dxflines::HeaderPlacement place;
    place.xcen = context.xcen;
    place.ycen = context.ycen;

    std::vector<LINE> lines;
    std::vector<CIRL> arcs;
    dxflines::EntityReader entities(blockText, BlockRange(*block));
    dxflines::Entity e;
    while (entities.Next(&e)) {
        const std::string_view n = e.name;
        if (dxflines::SameName(n, "LINE")) {
            LINE l;
            if (ReadDxfLine(blockText, e, context, &l)) lines.push_back(l);
        } else if (dxflines::SameName(n, "ARC")) {
            CIRL c;
            if (ReadDxfArc(blockText, e, context, &c)) arcs.push_back(c);
        } else if (dxflines::SameName(n, "CIRCLE")) {
            CIRL c;
            if (ReadDxfCircle(blockText, e, context, &c)) arcs.push_back(c);
        } else if (dxflines::SameName(n, "POLYLINE") || dxflines::SameName(n, "LWPOLYLINE")) {
            dxfpoly::PolylineFigures poly;
            const int ok = dxflines::SameName(n, "POLYLINE")
                               ? dxfpoly::ReadPolyline(blockText, e.body, block->end, place,
                                                       LayerFn(context.attributes), &poly)
                               : dxfpoly::ReadLwPolyline(blockText, e.body, e.end, place,
                                                         LayerFn(context.attributes), &poly);
            if (ok) {
                lines.insert(lines.end(), poly.lines.begin(), poly.lines.end());
                arcs.insert(arcs.end(), poly.arcs.begin(), poly.arcs.end());
            }
        }
    }
    const Placement m(g, base, context.xcen, context.ycen);
    PlaceFrom(&lines, 0, m, PlaceLine);
    PlaceFrom(&arcs, 0, m, PlaceArc);
    // The insertion's layer gives every figure its header; each keeps its id.
    const H_FIG header = context.attributes ? context.attributes->LayerTemplate(g.layer) : H_FIG{};
    for (LINE& l : lines) {
        const int32_t id = l.header.id;
        l.header = header;
        l.header.id = id;
    }
    for (CIRL& c : arcs) {
        const int32_t id = c.header.id;
        c.header = header;
        c.header.id = id;
    }
    figures->lines.insert(figures->lines.end(), lines.begin(), lines.end());
    figures->arcs.insert(figures->arcs.end(), arcs.begin(), arcs.end());
}

DxfDimensionInsertFn DxfDimensionInsertHook(std::string_view blockText,
                                            const std::vector<dxflines::BlockEntry>& blocks,
                                            const DxfReadContext& context) {
    return [blockText, &blocks, context](std::string_view text, const dxflines::Entity& insert,
                                         DxfDimensionFigures* figures) {
        DxfExpandDimensionInsert(blockText, blocks, context, text, insert, figures);
    };
}

}  // namespace dxfport
