// CHatchCommand: the hatching commands. 119 makes a hatching: the user
// chooses a pattern in the chooser (dialog 210), picks a closed boundary by
// figures or by points (or, for a strip kind, an edge and the place of the
// opposite edge) and asks for the hatching from the right-button menu; a
// solid fill is made as soon as its loop closes, a strip as soon as its
// opposite edge is placed. 120 changes the pattern of a hatching: the user
// points at it, chooses a new pattern of the same family, and the hatching
// is made again over its own boundary as one undo step.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in the CFrameLine
// statics (the boundary), in the work buffer (the point method's rubber
// band is record 0 of its line page) and in CZemInfo::ms and f_dsp.
//
// The other two commands that hatch use the module as a service: the earth
// and stone command through HatchWithPattern, the stretch through
// RegenerateHatch; the pen bar calls SyncPen.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "framelines/framelines.h"
#include "hatch/hatch_records.h"
#include "records/annotation.h"
#include "records/figures.h"
#include "shared/feedback.h"

class CMenu;

// What the right-button menu shows checked and greyed.
struct HatchPopupState {
    unsigned menu = 0;            // 122 while 119 runs, 116 while 120 runs
    bool by_figures = false;      // 122: "図形を選択" checked
    bool by_points = false;       // 122: "任意点を選択" checked
    bool can_step_back = false;   // 122: "オペレーションバック" enabled
    bool can_generate = false;    // 122: "ハッチングを実行" enabled
};

// The chooser, the menu and the notices reach the module through these
// hooks, so that the module runs without them; each empty hook does nothing.
struct HatchCommandHooks {
    std::function<void()> open_dialog;         // the chooser made if needed, the main window in front
    std::function<void(int mode)> show_dialog;  // 1 shows the chooser, 0 hides it
    // The menu at the window point; 0 when it could not be shown.
    std::function<int(int x, int y, const HatchPopupState& state)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    std::function<void(const char* text, int milliseconds)> notice;
    std::function<void(int milliseconds)> pause;  // the wait before a 220 strip follows the cursor
};
HatchCommandHooks& HatchHooks();
void ResetHatchHooks();

class CHatchCommand : public CDrawData {
public:
    CHatchCommand() = default;
    ~CHatchCommand() = default;

    static constexpr int kMake = 119;
    static constexpr int kChange = 120;
    static constexpr int kByFigures = 956;
    static constexpr int kByPoints = 957;
    static constexpr int kNone = -999;  // hatch_no when no hatching is under the cursor
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr int kRelease = 323;
    static constexpr unsigned kMakeMenu = 122;
    static constexpr unsigned kChangeMenu = 116;

    // Popup items.
    static constexpr unsigned kItemMake = 560;
    static constexpr unsigned kItemChange = 561;
    static constexpr unsigned kItemByFigures = 562;
    static constexpr unsigned kItemByPoints = 563;
    static constexpr unsigned kItemReset = 564;
    static constexpr unsigned kItemStepBack = 565;
    static constexpr unsigned kItemParameters = 566;
    static constexpr unsigned kItemGenerate = 567;
    static constexpr unsigned kItemPen = 568;  // 568-571: pen, layer, touch layer, touch attribute

    // The point method's band and the strip preview: the binding takes
    // them off at every end and a repaint forgets them.
    static CFeedback& Feedback();

    // ---- The contract ----
    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnPopup(unsigned item);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    // ---- The services of the other commands ----
    // The block (taken form) hatches the boundary the frame holds. 1.
    int HatchWithPattern(const B_HATCH* block);
    // The record's pattern rebuilt in place from its boundary. 1 rebuilt or
    // left as it is, 0 when the rebuild failed (the record then unchanged).
    int RegenerateHatch(HATCH* rec);

    // 1 when a hatching of kind a may take the pattern of kind b: both of
    // one family (area or strip), or a solid fill taking an area pattern
    // over its closed boundary; else a beep, the chooser shown again and 0.
    // The solid kind and the earth and stone kinds are of neither family,
    // so no change leads to them and none leaves an earth and stone mark.
    int SameFamily(int a, int b);

    // ---- The state between events ----
    static int cmd;        // 119 or 120
    // What step waits for. Each command counts its own steps from 1, so one
    // number names different steps in the two commands.
    enum Step : int {
        kFirstStep = 1,      // either command's first, where Start leaves it
        kMakePattern = 1,    // 119: the dialog's pattern
        kMakeFrames = 2,     // 119: the boundary frames, then the hatching
        kPickHatching = 1,   // 120: the hatching to change
        kChangePattern = 2,  // 120: the dialog's new pattern for it
    };
    static int step;       // a Step of cmd
    static int pick_mode;  // 956 by figures, 957 by points
    static int line_wait;  // 1 while a strip waits for its opposite edge
    static int hatch_no;   // the hatching under the cursor or picked (120); kNone
    static B_HATCH pattern;
    static H_FIG fig;        // the header of every generated figure
    static H_FIG saved_pen;  // the user's pen, given back at the end

    // The point method's rubber band as the work buffer holds it.
    static LINE RubberBand();

private:
    // ---- The module (hatch_command.cpp) ----
    // The commit of the pattern over the boundary; `replace` is the
    // hatching a change of pattern replaces.
    int Generate(long replace = -1);
    int CommitSolid();
    void TakePattern();
    int ChangePattern();
    int SwitchCommand(unsigned item);
    int PickMethod(int method);
    int ChangeParameters();
    int ShowPopup();
    void ShowDialog(int mode);
    // The picked hatching's figures drawn as selected (1) or unselected (2).
    void SelectHatching(CDC* dc, int index, int mode);
    // The hover mark on or off (1, 2) of a hatching's lines, circles and
    // ellipses; the number of figures marked.
    int MarkHatching(CDC* dc, int index, int mode);

    // ---- The boundary input (hatch_boundary.cpp) ----
    int Hover();
    int HoverFrame();
    int HoverHatching();
    int PreviewOffset(bool fresh);
    void RubberVertex(bool fresh);
    void ShowNavigation();
    void ShowNavigationSign();
    int OnLeftButton();
    int PickFrame();
    int AddFrameFigure();
    int AddVertex();
    int FixOffsetLine();
    int PickHatching();
    int UndoVertex();
    // The strip's lines while it is shown or made: 2, or 4 for 220 and 230.
    static int StripLines();
    // The opposite edge through base point p, with the end connectors.
    static void OffsetEdge(const DPT& p);
    // The strip's figures, with the opposite edge, shown inverted as a band
    // of Feedback().
    void ShowStrip();
    // Whether a pattern figure can be seen and picked: its group and its
    // layer shown and editable.
    static bool Visible(const H_FIG& header);

    CFrameLine m_frame;
    int m_write = 0;
    int32_t m_n_pt = 0;
    int32_t m_n_line = 0;
    int32_t m_n_cirl = 0;
    int32_t m_n_daen = 0;
    unsigned m_flags = 0;
    POINT m_pt{};

    friend struct HatchCommandProbe;
};
