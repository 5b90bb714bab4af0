// CAssemblyBarCommand: the assembly bars (1040). One of three shapes of
// dialog 374 (an open rectangle, a bent bar with 45-degree legs, a slanted
// bar) follows the cursor; the bent and slanted bars sit on a displayed
// line under it, the bent bar turned along it and its legs then turned away
// from the cursor; with copying on, a grid of copies at the two pitches is
// dragged out. What one run of the steps places is one bar record and one
// undo step.
//
// Made by a router for one call; what lasts between events lives in the
// statics of its unit. The dialog reaches it through hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/civil.h"

#pragma pack(push, 1)
// The parameters of dialog 374; they become bytes 4-54 of the bar's head.
struct B_RCBSTR {
    uint8_t zero;
    uint8_t shape;  // 0 open rectangle, 1 bent bar, 2 slanted bar
    uint8_t copy;   // 1: a grid of copies is dragged out
    int16_t group;
    int16_t layer;
    double a;
    double b;
    double c;
    double pitch_x;  // the drag gives it the sign of its direction
    double pitch_y;
    uint8_t reserved[4];
};
#pragma pack(pop)
static_assert(sizeof(B_RCBSTR) == 51, "B_RCBSTR is 51 bytes");
static_assert(offsetof(B_RCBSTR, a) == 7 && offsetof(B_RCBSTR, pitch_x) == 31 &&
                  offsetof(B_RCBSTR, pitch_y) == 39,
              "B_RCBSTR field offsets");

class CFeedback;

struct AssemblyBarHooks {
    std::function<void()> setup_dialog;
    // Shown (1) or hidden (0).
    std::function<void(int how)> show_dialog;
};
AssemblyBarHooks& AssemblyBarCommandHooks();
void ResetAssemblyBarHooks();

enum AssemblyBarStep {
    kAssemblyParameters = 1,
    kAssemblyPlace = 2,
    kAssemblyTurnOrCopies = 3,  // the bent bar's direction, the slanted bar's copies
    kAssemblyCopies = 4,        // the bent bar's copies
};

class CAssemblyBarCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kId = 1040;
    static constexpr int kRelease = 323;
    static constexpr int kDecide = 902;
    // The copies one record holds.
    static constexpr int kMostItems = 200;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    static CFeedback& Feedback();
    static int Step();
    static const std::vector<RCB_ITEM>& Items();
    // Shape `shape` of `p` around P (base coordinates): its lines.
    static std::vector<LINE> Shape(const B_RCBSTR& p, const DPT& at);

private:
    int Decide(const DDE_BUF& record);
    int DragShape();
    int OnLeftButton();
    int Commit();
    // The shape at the cursor (snapped for a click), on a line under it.
    void BuildAt(bool snapped);
    void Turn();
    void DragCopies();

    int x_ = 0;
    int y_ = 0;
};
