// The writer's hatch frames: the outline of every hatching that becomes an
// SXF hatch feature goes out first, each closed loop as one composite curve
// of "POLYLINE" and "ARC" features, so that the hatch features written later
// in the group and block figures can name their boundaries by curve id.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "SxfPort/SxfPortBase.h"
#include "geomkit/geometry.h"
#include "sxf_exchange_internal.h"
#include "sxf_write_hatch_fields.h"

using namespace sxfhatchout;

namespace {

// The hatchings of a list, none for a list without its array.
int32_t Used(const void* records, int32_t n) { return records != nullptr && n > 0 ? n : 0; }

int32_t HatchCount(const OBJECT& master) {
    const int32_t n = master.counts.hatch_count;
    return Used(master.hatchings, n);
}

}  // namespace

int CSxfPortBase::HatchFeature(HATCH* h) {
    if (h == nullptr) return 0;
    const int32_t kind = h->head.pattern;
    if (!FeatureKind(kind) || LoopCount(*h) < 1) return 0;
    if (kind == kSolid) {
        // The fill takes its layer and colour from its first point.
        if (Used(h->points, h->point_count) == 0) return 0;
    } else {
        if (Used(h->lines, h->line_count) == 0) return 0;
        if (kind == kSingle || kind == kCross) {
            const uint8_t width = h->lines[0].header.line_width;
            if (width >= kWidthEntries) return 0;
        } else if (kind == kFourLine) {
            const int sets = std::min(SetCount(h->head), kMaxSets);
            if (sets < 1) return 0;
            for (int k = 0; k < sets; ++k) {
                if (SetAt(h->head, k).line_width >= kWidthEntries) return 0;
            }
        }
    }
    return CrossedFrame(h) == 0 ? 1 : 0;
}

int CSxfPortBase::DrawingHatchFeature(int32_t i) {
    if (i < 0 || i >= Used(CHatchingList::data, CHatchingList::No)) return 0;
    if (static_cast<size_t>(i) < hatchFeatures_.size()) return hatchFeatures_[static_cast<size_t>(i)];
    HATCH* h = &CHatchingList::data[i];
    return HatchFeature(h) && OnePatternGroup(*h) ? 1 : 0;
}

std::vector<int32_t> CSxfPortBase::WriteHatchLoops(HATCH* h, const DPT* base) {
    std::vector<int32_t> ids;
    const int loops = LoopCount(*h);
    const int32_t lineCount = h->boundary_line_count;
    const int32_t circleCount = h->boundary_circle_count;
    const int32_t lines = Used(h->boundary_lines, lineCount);
    const int32_t circles = Used(h->boundary_circles, circleCount);
    const int32_t display = h->head.option;
    const double dx = base != nullptr ? base->x : 0.0;
    const double dy = base != nullptr ? base->y : 0.0;
    char polyline[] = "POLYLINE";
    char arc[] = "ARC";

    for (int k = 1; k <= loops; ++k) {
        const LoopRange r = LoopAt(*h, k);
        // The loop's attributes: its first line, or for a loop of circles
        // only its first circle.
        const H_FIG* from = nullptr;
        if (lines > 0) {
            if (r.firstLine < lines) from = &h->boundary_lines[r.firstLine].header;
            else if (r.firstCircle < circles) from = &h->boundary_circles[r.firstCircle].header;
        } else if (circles > 0 && r.firstCircle < circles) {
            from = &h->boundary_circles[r.firstCircle].header;
        }
        Ccurve_Org_StructDF curve{};
        if (from != nullptr) {
            int32_t layer = 0, colour = 0, type = 0, width = 0;
            WriteFigureHeader(*from, &layer, &colour, &type, &width);
            curve.color = colour;
            curve.type = type;
            curve.line_width = width;
        }
        curve.flag = display != 0 ? 1 : 0;
        ids.push_back(edition_.write_assembly_name(3, &curve));

        for (int32_t i = r.firstLine; i < r.endLine; ++i) {
            const LINE& line = h->boundary_lines[i];
            DPT ends[2] = {{line.x1, line.y1}, {line.x2, line.y2}};
            POLY work{};
            work.header = line.header;
            work.count = 2;
            work.points = ends;
            Polyline_StructDF s{};
            if (base != nullptr) Exchange(&work, &s);
            else Exchange(work.header.group, &work, &s);
            for (int32_t v = 0; v < s.number; ++v) {
                s.x[v] -= dx;
                s.y[v] -= dy;
            }
            edition_.write_next_feature(polyline, &s);
            SxfFreeLists(s);
        }

        for (int32_t i = r.firstCircle; i < r.endCircle; ++i) {
            CIRL circle = h->boundary_circles[i];
            DPT start{}, end{};
            GetCircleSpt(&circle, &start);
            GetCircleEpt(&circle, &end);
            // A whole circle goes out as two half arcs: a composite curve
            // is a chain of open segments.
            const bool whole = SamePoint(&start, &end) != 0;
            const double halves[2][2] = {{0.0, sxfexchange::kPi}, {sxfexchange::kPi, sxfexchange::kTwoPi}};
            const int parts = whole ? 2 : 1;
            for (int part = 0; part < parts; ++part) {
                CIRL piece = circle;
                if (whole) {
                    piece.start = halves[part][0];
                    piece.end = halves[part][1];
                }
                Arc_StructDF s{};
                if (base != nullptr) Exchange(&piece, &s);
                else Exchange(piece.header.group, &piece, &s);
                s.center_x -= dx;
                s.center_y -= dy;
                edition_.write_next_feature(arc, &s);
            }
        }
    }
    if (h->loops.loop_count > kMaxLoops) skipped_.surplusEntries += h->loops.loop_count - kMaxLoops;
    return ids;
}

int CSxfPortBase::WriteFrame() {
    if (!AdvanceStep()) return 0;
    hatchCurves.clear();
    blockHatchCurves.clear();

    // Decided once for the frames and every group: the region test is not
    // cheap.
    const int32_t drawn = Used(CHatchingList::data, CHatchingList::No);
    hatchFeatures_.clear();
    std::vector<uint8_t> features(static_cast<size_t>(drawn));
    for (int32_t i = 0; i < drawn; ++i) features[static_cast<size_t>(i)] = static_cast<uint8_t>(DrawingHatchFeature(i));
    hatchFeatures_ = std::move(features);
    for (int32_t i = 0; i < drawn; ++i) {
        HATCH* h = &CHatchingList::data[i];
        if (!DrawingHatchFeature(i)) continue;
        for (const int32_t id : WriteHatchLoops(h, nullptr)) hatchCurves.push_back(HatchCurve{i, id});
    }

    // Every master's hatchings, used or not: the block writer writes every
    // master's figure.
    const int32_t masters = Used(CObjectList::master, CObjectList::no_mstr);
    for (int32_t m = 0; m < masters; ++m) {
        OBJECT& master = CObjectList::master[m];
        const DPT base = master.head.point;
        const int32_t n = HatchCount(master);
        for (int32_t i = 0; i < n; ++i) {
            HATCH* h = &master.hatchings[i];
            if (!HatchFeature(h)) continue;
            for (const int32_t id : WriteHatchLoops(h, &base)) {
                blockHatchCurves.push_back(BlockHatchCurve{m, i, id});
            }
        }
    }
    return 1;
}
