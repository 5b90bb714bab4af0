// CPolylineCommand: a chain of connected segments drawn one per click (114):
// straight lines, and arcs that start tangent to a reference direction.
// A line may be bound to a typed angle or a typed length (or both, which
// places it at once); an arc may be placed by its centre or with a typed
// radius. Every segment goes into the drawing the moment it is placed, so
// it is drawn, snapped to and picked like any other figure while the chain
// goes on; the chain as a whole becomes one undo step when it ends.
//
// The chain is logged in three TEMP files: "POLY_LINE.dat" (a count, then
// the lines as stored), "POLY_CIRL.dat" (a count, then each arc with the
// reference tangent it was placed on) and "POLY_CNT.dat" (a count, then the
// kind of every segment in placing order, 1 line, 2 arc). A segment enters
// the drawing only after its log entries were written, so the undo step
// the end of the chain reads from the logs always holds every segment
// placed; a log that cannot be written places nothing and beeps. The step
// back takes the last segment out of the drawing first and shortens the
// logs only then. The logs are deleted when the command starts and when a
// chain ends.
//
// Made by a router for one call like every command module. The segment
// record, the step and the preview's feedback set live in statics of the
// source unit; the chain's line and arc counts are the work buffer's line
// and circle counts (its pages are used only in a step back).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The segment being drawn, as the module and its dialog share it.
struct POLYLINE_PARAM {
    int32_t kind;     // 16 line, 20 typed angle, 21 typed length, 32 tangent arc, 34 by centre, 37 typed radius
    LINE line;        // S (start of the next segment) to E (its end), base coordinates
    CIRL arc;         // the arc being drawn
    LINE tangent;     // R1 (the point of tangency) to R2, a second point on the tangent
    double angle;     // typed angle, radians
    double length;    // typed length or radius
};
#pragma pack(pop)
static_assert(sizeof(POLYLINE_PARAM) == 201, "POLYLINE_PARAM is 201 bytes");

// The module's dialog and right-button menu reach it through these hooks,
// so the module runs without them; each default does nothing, and without a
// popup hook a right click that would open the menu ends the chain.
struct PolylineHooks {
    std::function<void()> create;                          // made once, left hidden, on the line tab
    std::function<void(const POLYLINE_PARAM&)> show;       // shown in front, on the record's tab
    std::function<void()> hide;
    std::function<void(const POLYLINE_PARAM&)> view;       // the data view renewed
    std::function<int(int x, int y, bool can_step_back)> popup;  // 0 when it could not be shown
    std::function<void(int id)> start_command;             // 310 pen palette, 307 layer setting
};
PolylineHooks& PolylineDialogHooks();
void ResetPolylineHooks();

class CPolylineCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 114;

    // Segment kinds.
    static constexpr int kLine = 16;
    static constexpr int kAngleLine = 20;
    static constexpr int kLengthLine = 21;
    static constexpr int kTangentArc = 32;
    static constexpr int kCentreArc = 34;
    static constexpr int kRadiusArc = 37;

    // Record codes of the dialog.
    static constexpr int kNewTangent = 1;
    static constexpr int kByCentre = 2;
    static constexpr int kSwitchFamily = 3;
    static constexpr int kTypedAngle = 4;
    static constexpr int kTypedLength = 5;
    static constexpr int kReverse = 6;
    static constexpr int kRelease = 323;

    // Popup items.
    static constexpr unsigned kReset = 560;
    static constexpr unsigned kStepBackItem = 561;
    static constexpr unsigned kPen = 562;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();

    // Places the line (arc) given in window coordinates: its log entries
    // written first, then into the drawing. 1; 0 with a beep when a log
    // could not be written or the drawing could not take it: nothing placed.
    int AddLineSegment(LINE* shown);
    int AddArcSegment(CIRL* shown);
    // Takes the chain's last segment out of the drawing, then out of the
    // logs. 1; 0 with a beep when refused.
    int StepBack();

    // The chain's steps: its first point, its first segment's end (or the
    // tangent an arc starts from), a segment placed or a tangent given, an
    // arc placed or an arc's centre taken.
    enum Steps : int { kFirstPoint = 1, kFirstSegment = 2, kSegmentPlaced = 3, kArcPlaced = 6 };

    // The state between events, for the dialog and tests.
    static int Step();
    static const POLYLINE_PARAM& Param();
    static int ChainLines();
    // The preview on the screen.
    static CFeedback& Feedback();
    // The log file `name` ("POLY_LINE.dat", ...) in TEMP.
    static std::string LogPath(const char* name);

private:
    DPT Cursor() const;
    void TakeOff();
    void Show(int shown);
    void Preview();
    void ShowData();
    bool TangentArc(const DPT& e);
    bool CentreArc(const DPT& q);
    bool RadiusArc(const DPT& q);
    void Orient(const DPT& s, const DPT& e, const DPT& c, bool first);
    void OnLeftButton();
    void OnRightButton();
    void PlaceLine(DPT e);
    void CommitArc();
    void TypedAngle();
    void TypedLength();
    void EndChain();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
    DDE_BUF event_{};
};
