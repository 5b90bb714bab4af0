// CClothoidCommand: a clothoid curve of a road plan (1042). The radius R,
// the parameter A and the accuracy come from dialog 442 (the length is
// A² / R); a click sets the base point, a second one the direction of the
// tangent there, the cursor then chooses on which side of that direction
// the curve turns, and a click stores it in the clothoid list, one undo
// step. The curve is sampled by the list; the module mirrors it.
//
// Values that are not finite numbers above 0, a direction click on the
// base point, or a curve the list cannot sample beep and keep the step.
// Made by a router for one call; the state lives in statics of the source
// unit. The "クロソイド曲線" pen is made current at the start and stays.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/dde_buf.h"
#include "records/figures.h"
#include "records/outside_lists.h"
#include "shared/feedback.h"

// The dialog reaches the module through these hooks, so that it runs
// without it; each default does nothing.
struct ClothoidDialogHooks {
    // Dialog 442 made (when not there) and shown (1) or hidden (0).
    std::function<void(int mode)> show;
};
ClothoidDialogHooks& ClothoidHooks();
void ResetClothoidHooks();

class CClothoidCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 1042;
    static constexpr int kRelease = 323;
    // The kind a stored clothoid's header carries.
    static constexpr uint8_t kClothoidKind = 5;

    enum Steps : int {
        kStepParameters = 1,  // the dialog's values asked for
        kStepBase = 2,        // the base point
        kStepDirection = 3,   // the tangent's direction at the base point
        kStepSide = 6,        // the side the curve turns to, and its commit
    };

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int SyncPen(int type);

    // The parameters taken (step 2); 0, a beep, for R or A not a finite
    // number above 0, a length that is none, or an accuracy other than 50,
    // 100, 150, 200 or 250.
    int ApplyParameters(const CLOSOID_CURVE& curve);

    // For tests: the step, the record (its points as sampled and turned)
    // and the direction line.
    static int Step();
    static const CLOSOID& Record();
    static LINE Direction();
    // The direction line and the curve as bands.
    static CFeedback& Feedback();

private:
    DPT CursorPoint(bool snapped);
    void PickBasePoint();
    void TrackDirection();
    void PickDirection();
    void ChooseSide();
    void ShowCurve();
    void CommitClothoid();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
