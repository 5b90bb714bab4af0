// The object view's preview: a child window over the view's frame 956 that
// shows what the symbol side loaded (the object chosen in the tree, or the
// selection to register), fitted and centred, with a red mark at the
// insertion point of the first placed object. The drawing state draws into
// it while the object view is the one shown.
#pragma once

#include "platform/frame.h"
#include "records/figures.h"

namespace libmanager {

class CObjectPreviewWnd : public CFrameWnd {
public:
    // Made over control `control` of `view`'s form (which is hidden); the
    // drawing state then draws into it.
    BOOL CreatePreview(CFormView* view, int control);

    // The drawing state's window and rectangle become this window's.
    void UseAsDrawingWindow();
    // The background by the drawing table (1 white, 0 black): the pens
    // adapted and the window repainted.
    void SetBackground();
    // Paints the display list (texts, points, lines, circles, ellipses,
    // splines, hatchings, arrowheads; no bitmaps) and the mark. 1.
    int Draw(CDC* dc);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The one preview of the process.
CObjectPreviewWnd& ObjectPreview();

// The paper for the loaded data's extent of `width` by `height` mm: 1.1
// times each, rounded to whole millimetres (halves away from zero).
struct PreviewPaper {
    int32_t width;
    int32_t height;
};
PreviewPaper PreviewPaperFor(double width, double height);

// The preview of what is loaded now: the data moved so that their extent
// lies centred in the preview, the paper set to 110 % of the extent, the
// groups at scale 1, no scroll bars, the display list rebuilt at the zoom
// that fits the paper, and the mark drawn. The extent after the move comes
// back through `lower` and `upper` when given. 1.
int ShowObjectPreview(DPT* lower = nullptr, DPT* upper = nullptr);

// The reference mark of the first placed object (none: false).
bool PreviewMark(PTDT* mark);

}  // namespace libmanager
