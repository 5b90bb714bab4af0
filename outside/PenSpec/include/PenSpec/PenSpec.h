// CPenSpec: the current pen, the drawing's SXF pen settings and the pen bar.
//
// It is the base class of the single-figure store and so of every data
// class of the system, so it stays free of any window system: the pen bar
// is a host bar of the window layer (platform/bars.h) holding six
// drop-down lists, and every object of the chain reaches the same bar and
// pen through statics.
//
// The pen bar's lists and what their selection takes into `hfig`:
//   957 pen          SelectPen: the pen's layer (low 16 bits of its layer
//                    number), line kind, width and colour; the group stays
//   958 group        SelectGroup: "g  1/x  1/y" per coordinate group
//   959 layer        SelectLayer: "n  name" per layer
//   960 line kind    SelectLkind: the 16 line kinds by name
//   961 line width   SelectWide: widths 1-10 as "w.wmm" from the drawing
//                    table's line-width list
//   962 colour       SelectColor: the 16 palette colours as "r,g,b", and the
//                    current colour after them when it is none of those
// A selection the user makes reaches the bar's frame as WM_COMMAND with the
// list's id and CBN_SELCHANGE (ON_CONTROL(1, id)); the frame then calls the
// Select operation of that list.
#pragma once

#include <cstdint>

#include "platform/types.h"

#include "records/drawing_state.h"
#include "records/figures.h"

class CWnd;

constexpr int kPenTableCapacity = 1000;  // pens the pen table holds

#pragma pack(push, 1)

// A pen table: the count of pens in use, then the pens.
struct PEN_TABLE {
    int32_t count;
    SXFPEN_REC pen[kPenTableCapacity];
};
static_assert(sizeof(PEN_TABLE) == 4 + 782 * kPenTableCapacity, "PEN_TABLE is a count and 1000 pens");
// The name the settings dialogs know the pen table by.
using _PEN = PEN_TABLE;

#pragma pack(pop)

class CPenSpec {
public:
    CPenSpec();
    ~CPenSpec();

    // The header of the current pen: what new figures and elements take for
    // their group, layer, colour, line kind and width. All zeros until a pen
    // is chosen.
    inline static H_FIG hfig{};

    // The pens of the live drawing, filled when a drawing becomes live.
    inline static PEN_TABLE _pen{};

    // Makes `pens` the pen settings that the pen choices offer: its first
    // `count` pens, the count cut to 0 .. 1000, and refills the pen bar
    // from them and `hfig`. 1; 0 for null, the settings then staying as they
    // were.
    int RenewInfo(const PEN_TABLE* pens);
    // The same with `_pen`, the live drawing's pen table.
    int RenewInfo();

    // Copies `pens` into `_pen` and makes `_pen` the current pen settings,
    // the pen bar refilled from it: the caller may free or reuse its table
    // as soon as this returns. Its first `count` pens are taken and the
    // records behind them cleared, so no pen of the table before lingers
    // there. 1; 0 for null or a count outside 0 .. 1000, `_pen` then staying
    // as it was.
    int SetPenSpec(const PEN_TABLE* pens);

    // Makes current the first pen of `_pen` assigned to the command `name`
    // (the assigned-command text of its record): its layer (when the drawing
    // table holds it), line kind, width and colour go into `hfig`, the group
    // stays, and the pen bar shows it. 1; 0 with `hfig` unchanged when no pen
    // is assigned to that name.
    int SetPen(const char* name);
    // 1 when `pen` is assigned to the command `name`.
    static int AssignedTo(const SXFPEN_REC& pen, const char* name);

    // ---- The pen bar ----
    // Ids of its lists.
    static constexpr UINT kPenList = 957, kGroupList = 958, kLayerList = 959, kLkindList = 960,
                          kWideList = 961, kColorList = 962;
    // Makes the pen bar (one per process) as a host bar docked at the top of
    // `frame`, with its six lists filled from the current settings. 1; 0 for
    // a frame that is no window or when the bar exists already.
    int CreateInfoBar(CWnd* frame);
    // The bar; null before CreateInfoBar or after its window is gone.
    static CWnd* InfoBar();
    // Each takes its list's selection into `hfig` and shows the new pen: 1;
    // 0 with `hfig` unchanged when the list has no selection or no bar
    // exists.
    int SelectPen();
    int SelectGroup();
    int SelectLayer();
    int SelectLkind();
    int SelectWide();
    int SelectColor();
    // Background and contrast colours from the drawing table's background
    // byte (1 white: CDraw::BkColor white, AgColor black; otherwise the
    // reverse); the current pen and the pens of `_pen` whose colour was the
    // old background take the new AgColor, so they stay visible. 1.
    int SetVariableColor();
    // Refills the group list from the drawing table. 1; 0 without a bar.
    int SetGrpInfo();
    // Refills the layer list from the drawing table, after layers were
    // shown, hidden, renamed, added or removed. 1; 0 without a bar.
    int SetLayInfo();
    // Refills the width list from the drawing table's line widths, after
    // they were changed; the current pen keeps its width number. 1; 0
    // without a bar.
    int SetWideInfo();
    // Rebuilds the whole pen bar from `_pen` and the drawing table, after
    // pens were dropped from `_pen`: the same as RenewInfo().
    int RenewInfobar();
    // The palette colours the colour list offers first.
    static constexpr int kBarColourCount = 16;
    static const COLORREF kBarColours[kBarColourCount];
    // The pen settings made current by the last RenewInfo; null before.
    static const PEN_TABLE* CurrentPens();
    // Pens in use of the current settings (0 before any RenewInfo).
    static int CurrentPenCount();

private:
    // Refills the pen bar, when there is one, from the settings and `hfig`.
    static void ShowInfo();

    inline static const PEN_TABLE* current_ = nullptr;
};
