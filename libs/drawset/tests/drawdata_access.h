// The private operations of the painter that the library's tests call.
#pragma once

#include "drawset/drawdata.h"

struct DrawDataAccess {
    // Block 2 rebuilt from block 1: single figures, then composite objects.
    static int RenewWrkList(CDrawData& d, double dx, double dy) { return d.RenewWrkList(dx, dy); }
    static int RenewWrkList(CDrawData& d, DPT* base, int group, int layer, double xscale, double yscale,
                            double angle, double dx, double dy) {
        return d.RenewWrkList(base, group, layer, xscale, yscale, angle, dx, dy);
    }
    static int RenewObjList(CDrawData& d, double dx, double dy) { return d.RenewObjList(dx, dy); }
    static int RenewObjList(CDrawData& d, DPT* base, int group, int layer, double xscale, double yscale,
                            double angle, double dx, double dy) {
        return d.RenewObjList(base, group, layer, xscale, yscale, angle, dx, dy);
    }
    // The drag image of block 2's composite objects.
    static int DragObjList(CDrawData& d, CDC* dc) { return d.DragObjList(dc); }
};
