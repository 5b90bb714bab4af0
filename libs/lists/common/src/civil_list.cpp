// The shared parts of the civil lists that are not templates: the mark
// test, replacement keys, the single-figure erase, colours and the box.
#include "listcommon/civil_list.h"

#include <cstring>
#include <memory>

#include "draw/draw.h"
#include "geomkit/texts.h"
#include "listcommon/attached_lists.h"
#include "listcommon/drawing_window.h"
#include "listcommon/service_pack.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace listcommon {

// ---------------------------------------------------------------- marks

bool HasRebarSections(CFile* file) { return FileServicePackMark(file, ServicePack::k1) != ServicePack::kNone; }

bool HasRebarSections(const char* path) {
    return PathServicePackMark(path, ServicePack::k1) != ServicePack::kNone;
}

bool TagHasCivilSections() { return std::strcmp(CZemInfo::version, kTag50) == 0; }

// ---------------------------------------------------------------- figure edits

int32_t ReplacementKey(const PTDT& f) { return cutup(f.x + f.y); }
int32_t ReplacementKey(const LINE& f) { return cutup(f.x1 + f.y2); }
int32_t ReplacementKey(const CIRL& f) { return cutup(f.x + f.y); }
int32_t ReplacementKey(const TEXT& f) { return cutup(f.c1.x + f.c3.y); }
int32_t ReplacementKey(const S_WORD& f) { return cutup(f.c1.x + f.c3.y); }

void EraseFigure(const PTDT& f) { FigureEraser().Point(f); }
void EraseFigure(const LINE& f) { FigureEraser().Lines(&f, 1, 1); }
void EraseFigure(const CIRL& f) { FigureEraser().Circles(&f, 1, 1); }
void EraseFigure(const TEXT& f) { FigureEraser().Text(f); }

void EraseFigure(const S_WORD& f) {
    DrawingWindow window;
    if (window.Draw() == nullptr) return;
    S_WORD given = f;
    given.text[sizeof given.text - 1] = 0;
    S_WORD shown;
    std::memset(&shown, 0, sizeof shown);
    CZemInfo zem;
    if (!zem.BasToDspWord(&given, &shown)) return;
    shown.header.colour = BackgroundColour();
    window.Draw()->Word(&shown);
}

// ---------------------------------------------------------------- painting

int32_t ShownColour(int32_t own) {
    return static_cast<COLORREF>(own) == CDraw::BkColor ? static_cast<int32_t>(CDraw::AgColor) : own;
}

int32_t BackgroundColour() { return static_cast<int32_t>(CDraw::BkColor); }

// ---------------------------------------------------------------- extents

void FigureBox::Take(const DPT& p) {
    if (!found_) {
        lo_ = hi_ = p;
        found_ = true;
    }
    WidenToPoint(p, &lo_, &hi_);
}

void FigureBox::Take(const LINE& f) {
    Take(DPT{f.x1, f.y1});
    Take(DPT{f.x2, f.y2});
}

void FigureBox::Take(const CIRL& f) {
    DPT points[5];
    ArcExtentPoints(f, points);
    for (const DPT& p : points) Take(p);
}

void FigureBox::Take(const TEXT& f) {
    for (const DPT& p : {f.c1, f.c2, f.c3, f.c4}) Take(p);
}

void FigureBox::Take(const S_WORD& f) {
    for (const DPT& p : {f.c1, f.c2, f.c3, f.c4}) Take(p);
}

bool FigureBox::WriteTo(DPT* min, DPT* max) const {
    if (!found_ || min == nullptr || max == nullptr) return false;
    *min = lo_;
    *max = hi_;
    return true;
}

}  // namespace listcommon
