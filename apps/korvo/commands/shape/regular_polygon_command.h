// CRegularPolygonCommand: closed regular polygons (136 "正多角形"). The user
// gives the number of sides in the dialog "正多角形", clicks the centre, and
// then clicks a point of the circumscribed circle or types its radius; the
// polygon becomes one closed polyline in the current pen, one undo step.
// Vertex 0 lies straight above the centre in the group's axes and the
// others follow counter-clockwise; the cursor sets only the radius.
// 3 to 199 sides: the sides live on the work buffer's 200-record line page,
// which also holds the closing vertex; other counts beep.
//
// Made by a router for one call; the step, the number of sides, the centre
// and the radius live in statics of the source unit, the sides on screen
// in the line page of the work buffer (its counts stay 0, so neither the
// snap nor the guide offers the polygon's own sides).
#pragma once

#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

// The dialog reaches the module through these hooks, so the module runs
// without it; each default does nothing.
struct RegularPolygonHooks {
    std::function<void(int id)> show;  // made if needed, shown for command `id` with "半径" disabled
    std::function<void()> show_again;  // shown again as it was
    std::function<void()> hide;        // hidden, "半径" disabled
};
RegularPolygonHooks& RegularPolygonDialogHooks();
void ResetRegularPolygonHooks();

// The n + 1 vertices (the last one again the first) of the regular polygon
// of n sides about `centre` with circumradius r, vertex 0 at centre + (0, r).
std::vector<DPT> RegularPolygonVertices(const DPT& centre, double r, int n);

class CRegularPolygonCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 136;
    static constexpr int kRelease = 323;
    static constexpr int kSides = 956;   // data: int32 number of sides
    static constexpr int kRadius = 957;  // data: double radius
    static constexpr int kFewestSides = 3;
    static constexpr int kMostSides = 199;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();

    // The steps: the number of sides asked for, the centre, the radius.
    enum Steps : int { kSidesStep = 1, kCentreStep = 2, kRadiusStep = 3 };

    // The step (one of Steps), the number of sides and the radius, for
    // tests.
    static int Step();
    static int Sides();
    static double Radius();
    // The band of sides on the screen.
    static CFeedback& Feedback();

private:
    void SetSides(int n);
    void TakeRadius(double r);
    void Band(int x, int y);
    void TakeCentre(int x, int y);
    void CommitClicked(int x, int y);
    void Commit(double r);
    void MakeSides(double r);
    std::vector<LINE> ShownSides(int how);
    void DrawCommitted();
    void TakeBandOff();
    void Reset();
};
