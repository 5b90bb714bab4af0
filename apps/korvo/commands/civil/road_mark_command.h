// CRoadScaleCommand: station marks along a road's centre line (1050). The
// pitch and the sizes of the ticks and texts come from dialog 444; a
// snapped click sets the start point, each further click takes the figure
// that joins the chain's end (a line or a polyline's run, an arc by either
// end, a polyline or clothoid touching the end), and a right click hands
// the chain to the road list, which places a tick and the distance in
// metres at every whole pitch along it, stored as one road, one undo step.
//
// Past 1,024 polylines, vertices or arcs a pick beeps; a chain the list
// cannot measure beeps and stores nothing. Made by a router for one call;
// the state lives in statics of the source unit. The "道路メモリ" pen is
// made current at the start and stays.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/civil.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "shared/feedback.h"

// What dialog 444 hands over: the pitch in metres, the tick length and
// the text width and height in paper millimetres, the font's place.
#pragma pack(push, 1)
struct RoadMarkParameters {
    double pitch;
    double tick;
    double text_width;
    double text_height;
    int32_t font;
};
#pragma pack(pop)
static_assert(sizeof(RoadMarkParameters) == 36, "RoadMarkParameters is 36 bytes");

// The dialog reaches the module through this hook; the default does
// nothing.
struct RoadMarkDialogHooks {
    // Dialog 444 made (when not there) and shown (1) or hidden (0).
    std::function<void(int mode)> show;
};
RoadMarkDialogHooks& RoadMarkHooks();
void ResetRoadMarkHooks();

class CRoadScaleCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 1050;
    static constexpr int kRelease = 323;
    // The chain's capacities.
    static constexpr int kMaxPolylines = 1024;
    static constexpr int kMaxVertices = 1024;
    static constexpr int kMaxArcs = 1024;
    // The kind of a polyline's pieces in the display list, and of a
    // clothoid's, which a line pick refuses.
    static constexpr uint8_t kPolylineKind = 24;
    static constexpr uint8_t kClothoidKind = 5;

    enum Steps : int {
        kStepParameters = 1,  // the dialog's values asked for
        kStepStart = 2,       // the start point
        kStepChain = 3,       // the figures along the centre line
    };
    // What the chain's last piece was.
    enum Piece : int { kNothing = 0, kRun = 1, kArc = 2 };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int SyncPen(int type);

    // The parameters taken (step 2); 0, a beep, for a pitch or size that is
    // not a finite number above 0.
    int ApplyParameters(const RoadMarkParameters& p);

    // For tests: the step, the chain's end and its pieces (the polylines
    // and the arcs taken) and the last piece's kind.
    static int Step();
    static DPT ChainEnd();
    static std::vector<std::vector<DPT>> Polylines();
    static std::vector<CIRL> Arcs();
    static int LastPiece();
    // The rubber line and the hover mark.
    static CFeedback& Feedback();

private:
    void PickStartPoint();
    void PickNextFigure();
    void TrackRubberBand();
    void MarkHover();
    void FinishRoad();
    bool OnPolylineBody();
    int EndSnap(DPT* p);

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
