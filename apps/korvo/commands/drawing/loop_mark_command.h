// CLoopMarkCommand: closed-loop marks drawn freehand (138 cloud, 139
// closed polyline, 140 closed polyline with a point at every vertex).
// After a first click every move that takes the cursor a pitch away from
// the last vertex drops a vertex; "ループを閉じる" closes the loop, which is
// placed as one unnamed block and recorded as one undo step.
//
// Made by a router for one call like every command module; the step, the
// command and the parameters live in statics of the source unit, the
// vertices in the point slots of the work buffer's block 1 (the slot after
// the last vertex holds the floating point under the cursor).
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The parameters: the dialog's OK payload and the module's working state.
struct LOOPMARK_PARAM {
    double pitch;   // least distance between successive vertices
    double size;    // symbol size of the vertex points (140)
    uint8_t shape;  // point shape 1-7
};
#pragma pack(pop)
static_assert(sizeof(LOOPMARK_PARAM) == 17, "LOOPMARK_PARAM is 17 bytes");

// The parameter dialog and the right-button menu reach the module through
// these hooks, so the module runs without them; each default does nothing,
// and without a popup hook a right click resets the loop.
struct LoopMarkHooks {
    std::function<void(int id)> prepare;  // made if needed and shown for command `id`
    std::function<void()> hide;
    // The menu at the window point; 0 when it could not be shown.
    std::function<int(int x, int y)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
};
LoopMarkHooks& LoopMarkDialogHooks();
void ResetLoopMarkHooks();

// The bulge point of the cloud arc over the edge P->Q: at 0.2 times the
// chord from its midpoint on the perpendicular, on the side `outer`
// chooses (for an edge that is neither vertical nor horizontal: the one
// with the larger x when true).
DPT CloudBulgePoint(const DPT& p, const DPT& q, bool outer);

class CLoopMarkCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCloud = 138;
    static constexpr int kPolyline = 139;
    static constexpr int kPolylinePoints = 140;
    static constexpr int kRelease = 323;
    static constexpr int kTakeParameters = 902;
    static constexpr int kTakeParametersToo = 901;
    static constexpr int kMaxVertices = 100;

    // Popup items.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kClose = 561;
    static constexpr unsigned kPen = 568;
    static constexpr unsigned kLayer = 569;
    static constexpr unsigned kTouchLayer = 570;
    static constexpr unsigned kTouchAttribute = 571;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int OnPopup(unsigned id);
    int HideDialog();

    // What the module waits for between events.
    enum Steps : int {
        kStepParameters = 1,  // the dialog's OK
        kStepVertex = 2,      // the loop's next vertex
    };

    // The step (one of Steps), the working parameters and the
    // vertices taken, for the dialog and tests.
    static int Step();
    static const LOOPMARK_PARAM& Parameters();
    static int Vertices();
    // The edge from the last vertex to the cursor and the fixed edges.
    static CFeedback& Feedback();

private:
    PTDT Vertex(const DPT& at, uint8_t shape) const;
    LINE Edge(const PTDT& from, const PTDT& to) const;
    void FirstVertex();
    void DrawLoop();
    int CloseLoop();
    void Place(int vertices);
    void ResetLoop();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
