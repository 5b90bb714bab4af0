// What the machine-part and reinforcing-bar cases of korvo_bench share: the
// wall drawing of wall_drawing.h (10,000 walls among 1,000,000 lines) shown
// in one group's window on a raster surface, with an active drawing of the
// case's own so that the undo history is the case's. The placed blocks,
// the bars and the history are freed with it.
#pragma once

#include "RebarList/RebarList.h"
#include "UndoStack/UndoStack.h"
#include "objset/objset.h"
#include "platform/raster_surface.h"
#include "structure_hover.h"

namespace part_scene {

using namespace structure_hover;

struct Scene {
    HWND window;
    WallScene walls;
    CRasterSurface surface{1000, 1000};
    ActiveDrawing active;
    Scene(HWND w, const char* tag, const char* path) : window(w), walls(w, tag), active(w, path) {
        if (walls.ok) walls.painter.GetDataFromList();
        SetWindowSurface(window, &surface);
        CZemInfo::f_dsp.repainted = 1;
    }
    ~Scene() {
        SetWindowSurface(window, nullptr);
        CObjectList().FreeMemory();
        CRebarList().FreeMemory();
        CUndoStack::FreeMemory(window);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
};

}  // namespace part_scene
