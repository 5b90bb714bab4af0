// Drawing a contour line on the drawing window.

#include <cstring>
#include <new>
#include <vector>

#include "IsoLineList/IsoLineList.h"
#include "draw/draw.h"
#include "platform/dc.h"
#include "zeminfo/zeminfo.h"

int CIsoLineList::Draw(const CONTOUR* contour) {
    if (contour == nullptr || contour->vertices == nullptr || contour->head.vertex_count < 2) return 0;
    CZemInfo zem;
    const HWND window = CZemInfo::_tbl != nullptr ? CZemInfo::_tbl->head.drawing.window : 0;
    if (GetWindowSurface(window) == nullptr) return 0;

    // The conversion needs a copy with vertices of its own to write.
    const int32_t n = contour->head.vertex_count;
    std::vector<CONTOUR_VERTEX> vertices(contour->vertices, contour->vertices + n);
    CONTOUR shown = *contour;
    shown.vertices = vertices.data();
    if (zem.BasToDspContour(contour, &shown) != 1) return 0;
    if (static_cast<COLORREF>(shown.head.header.colour) == CDraw::BkColor) {
        shown.head.header.colour = static_cast<int32_t>(CDraw::AgColor);
    }
    CClientDC dc(window);
    CDraw draw(&dc);
    draw.Contour(&shown);
    return 1;
}
