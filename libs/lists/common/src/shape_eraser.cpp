/*
 * Erases ellipses and polygons by transforming them to window coordinates and drawing them again
 * in the background colour; without a CDraw nothing happens.
 */
#include "listcommon/shape_eraser.h"

#include <vector>

#include "draw/draw.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

ShapeEraser::ShapeEraser() : zem_(std::make_unique<CZemInfo>()) {}

ShapeEraser::~ShapeEraser() = default;

void ShapeEraser::Ellipses(const DAEN* ellipses, int32_t count) {
    CDraw* draw = window_.Draw();
    if (draw == nullptr || ellipses == nullptr) return;
    for (int32_t k = 0; k < count; ++k) {
        DAEN shown{};
        if (!zem_->BasToDspEllipse(&ellipses[k], &shown)) continue;
        shown.header.colour = static_cast<int32_t>(CDraw::BkColor);
        draw->Ellipse(&shown);
    }
}

void ShapeEraser::Polygon(const PTDT* points, int32_t count) {
    CDraw* draw = window_.Draw();
    if (draw == nullptr || points == nullptr || count <= 0) return;
    std::vector<DPT> vertices;
    vertices.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        PTDT shown{};
        // One vertex that can't be transformed drops the whole polygon, as leaving it out would
        // erase a different shape; Ellipses skips just the failed one.
        if (!zem_->BasToDspPoint(&points[k], &shown)) return;
        vertices.push_back({shown.x, shown.y});
    }
    POLYGON polygon{};
    polygon.header.colour = static_cast<int32_t>(CDraw::BkColor);
    polygon.count = count;
    // Points into vertices, which must outlive the Polygon call.
    polygon.points = vertices.data();
    draw->Polygon(&polygon);
}

}  // namespace listcommon
