// A drawing for the display-list benchmarks: one group and one layer at
// rate 1 on a paper of the window's size, and single lines loaded into the
// single-figure store page by page, as a file read would.
#pragma once

#include <cstring>

#include "viewset/viewset.h"
#include "zeminfo/zeminfo.h"

namespace bench {

// A display list that can fill the single-figure store under it.
class LineLoadingDisplay : public CDisplayList {
public:
    int SaveSingleLine(int n, LINE* r) { return CSingleList::SaveLine(n, r); }
    int EofSingleLine() { return CSingleList::EofLine(); }
};

// The drawing table of a width x height window over the paper, drawn on
// `window`: group 0 at rate 1 with no offsets, layer 0 shown.
inline void UseOneGroupWindow(int width, int height, HWND window) {
    CZemInfo zem;
    _TABLE* t = CZemInfo::_tbl;
    t->head.groups = 1;
    t->head.layers = 1;
    zem.AllocLocalMemory1();
    zem.AllocLocalMemory2();
    t->group[0].flags = kStateEditable;
    t->group[0].origin_x = t->group[0].origin_y = t->group[0].angle = 0;
    t->group[0].scale_x = t->group[0].scale_y = 1;
    CZemInfo::xRate[0] = CZemInfo::yRate[0] = 1;
    t->layer[0].state = kStateEditable;
    t->head.drawing.paper_width = width;
    t->head.drawing.paper_height = height;
    t->head.drawing.window = window;
    CZemInfo::WndRect = RECT{0, 0, width, height};
}

// `count` lines (a multiple of 100) into the display's single-figure store,
// line n made by `make(n, &line)` from a zeroed record with id n.
template <typename Make>
void LoadSingleLines(LineLoadingDisplay* display, int32_t count, Make make) {
    SNG_LST& s = CSingleList::data;
    s.pos.count[kSingleLines] = s.pos.page[kSingleLines] = s.pos.window[kSingleLines] = 0;
    LINE batch[100];
    for (int32_t i = 0; i < count; i += 100) {
        for (int k = 0; k < 100; ++k) {
            LINE& line = batch[k];
            std::memset(&line, 0, sizeof line);
            line.header.id = i + k;
            make(i + k, &line);
        }
        display->SaveSingleLine(100, batch);
        ++s.pos.page[kSingleLines];
    }
    s.pos.count[kSingleLines] = count;
    display->EofSingleLine();
}

}  // namespace bench
