#include "drawing_guards.h"

#include <vector>

#include "UndoStack/UndoStack.h"
#include "live_pen.h"
#include "zeminfo/zeminfo.h"

namespace {

std::vector<DrawingGuard>& Guards() {
    static std::vector<DrawingGuard> guards;
    return guards;
}

}  // namespace

void AddDrawingGuard(DrawingGuard guard) {
    if (!guard) return;
    Guards().push_back(std::move(guard));
    CUndoStack::BeforeChange = GuardLiveDrawing;
}

void GuardDrawing(HWND window) {
    // A guard may add none while the others run, but copy all the same.
    const std::vector<DrawingGuard> guards = Guards();
    for (const DrawingGuard& guard : guards) guard(window);
}

void GuardLiveDrawing() {
    KeepLivePen();
    GuardDrawing(CZemInfo::b_mdi.wnd[0].window);
}

void ClearDrawingGuards() {
    Guards().clear();
    CUndoStack::BeforeChange = nullptr;
}
