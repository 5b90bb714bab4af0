// Erases the figures that FigureEraser does not draw, ellipses and filled
// polygons, from the drawing window that the drawing table names: converted
// to the display and drawn again in the background colour. Without a
// window surface (tests, converters, companion programs) nothing is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "listcommon/drawing_window.h"
#include "records/figures.h"

class CZemInfo;

namespace listcommon {

class ShapeEraser {
public:
    ShapeEraser();
    ~ShapeEraser();
    ShapeEraser(const ShapeEraser&) = delete;
    ShapeEraser& operator=(const ShapeEraser&) = delete;

    // The first `count` ellipses; one that cannot be shown is passed over.
    void Ellipses(const DAEN* ellipses, int32_t count);
    // One polygon through the window positions of the points; nothing when
    // a point cannot be shown.
    void Polygon(const PTDT* points, int32_t count);

private:
    std::unique_ptr<CZemInfo> zem_;
    DrawingWindow window_;
};

}  // namespace listcommon
