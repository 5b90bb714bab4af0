// Regions, stretch mode, palettes and a printer's document calls.
#include <algorithm>

#include "platform/dc.h"

BOOL CRgn::CreatePolygonRgn(const POINT* pts, int count, int fillMode) {
    if (pts == nullptr || count < 3 || fillMode != ALTERNATE) return FALSE;
    points.assign(pts, pts + count);
    created_ = true;
    return TRUE;
}

BOOL CPalette::CreatePalette(const LOGPALETTE* palette) {
    if (palette == nullptr || palette->palNumEntries == 0) return FALSE;
    entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    created_ = true;
    return TRUE;
}

BOOL CDC::FillRgn(const CRgn* region, const CBrush* brush) {
    if (surface_ == nullptr || region == nullptr || !region->IsCreated() || region->points.size() < 3 ||
        brush == nullptr || brush->style != BS_SOLID) {
        return FALSE;
    }
    std::vector<POINT> device = region->points;
    LPtoDP(device.data(), static_cast<int>(device.size()));
    GdiState fill = state_;
    fill.brush = *brush;
    fill.pen.CreatePen(PS_NULL, 0, 0);
    surface_->Polygon(device.data(), static_cast<int>(device.size()), fill);
    return TRUE;
}

int CDC::SetStretchBltMode(int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    const int old = stretchMode_;
    stretchMode_ = mode;
    return old;
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
    (void)forceBackground;
    CPalette* old = palette_;
    palette_ = palette;
    return old;
}

int CDC::StartDoc(const DOCINFOA* info) {
    if (surface_ == nullptr || info == nullptr) return SP_ERROR;
    return surface_->StartDocument(info->lpszDocName != nullptr ? info->lpszDocName : "");
}

int CDC::StartPage() { return surface_ != nullptr ? surface_->StartPage() : SP_ERROR; }

int CDC::EndPage() { return surface_ != nullptr ? surface_->EndPage() : SP_ERROR; }

int CDC::EndDoc() { return surface_ != nullptr ? surface_->EndDocument() : SP_ERROR; }

BOOL CDC::DeleteDC() {
    if (surface_ == nullptr) return FALSE;
    surface_ = nullptr;
    palette_ = nullptr;
    return TRUE;
}
