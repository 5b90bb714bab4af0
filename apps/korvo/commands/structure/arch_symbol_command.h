// CArchSymbolCommand: the small annotation symbols of architectural plans,
// each stored as one sign of CSignList. 639 places fitting marks and
// opening marks (dialog 328: kind, texts, radius, angle, font), lined up
// on the opening or fitting under the cursor; 641-646 place through-pillar
// rings, brace and cross-brace triangles, break lines, arrows and compasses
// (dialog 244: the kind and sizes A-D; its decide may switch the kind);
// 640 deletes symbols by click or by window.
//
// Made by a router for one call like every command module: what lasts from
// one event to the next lives in the statics below, in the work buffer
// (block 1: the symbol as built, or the figures of the symbol under the
// cursor; block 2: the copy on screen while a mark is dragged or a symbol
// turned), in CZemInfo::ms and CZemInfo::f_dsp. The dialogs are reached
// through hooks, so that the module runs without windows; an empty hook
// does nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/annotation.h"
#include "records/figures.h"
#include "shared/module_pen.h"
#include "structure/structure_frame.h"

struct ArchSymbolCommandHooks {
    // The dialog of command `id` made hidden if it is not yet, and made
    // ready for it: 639 dialog 328 (its font list refilled), 641-646 dialog
    // 244 showing that kind.
    std::function<void(int id)> open_dialog;
    // Dialog `dialog` (328 or 244) shown in front (1) or hidden (0).
    std::function<void(int dialog, int mode)> show_dialog;
};
ArchSymbolCommandHooks& ArchSymbolHooks();
void ResetArchSymbolHooks();

class CArchSymbolCommand : public CDrawData {
public:
    CArchSymbolCommand() = default;
    ~CArchSymbolCommand() = default;

    static constexpr int kMarks = 639;
    static constexpr int kDelete = 640;
    static constexpr int kThroughPillar = 641;
    static constexpr int kBrace = 642;
    static constexpr int kCrossBrace = 643;
    static constexpr int kBreakLine = 644;
    static constexpr int kArrow = 645;
    static constexpr int kCompass = 646;

    static constexpr int kRelease = 323;
    static constexpr int kTake = 901;
    static constexpr int kDecide = 902;
    static constexpr unsigned kMenu = 107;
    static constexpr int kMarkDialog = 328;
    static constexpr int kSymbolDialog = 244;

    // Items of menu 107.
    static constexpr unsigned kItemReset = 560;
    static constexpr unsigned kItemParameters = 561;
    static constexpr unsigned kItemCreate = 562;
    static constexpr unsigned kItemDelete = 563;
    static constexpr unsigned kItemPen = 565;  // 565-568: pen, layer, touch layer, touch attribute

    // The font name's room behind the record in a 328 decide.
    static constexpr int kFontBytes = 256;
    // A stored text keeps at most this many bytes and its zero.
    static constexpr int kStoredTextBytes = 19;

    static bool IsModuleCommand(int id) { return id >= kMarks && id <= kCompass; }

    // ---- The contract (arch_symbol_command.cpp) ----
    int Start(int id);
    // The band of the pick window on the screen (structure_frame.h).
    static CFeedback& Feedback();
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int Release();
    int OnPopup(unsigned id);
    int Cancel();
    int HideDialog();
    int SyncPen(int type);

    // ---- The steps (arch_symbol_command.cpp) ----
    int ReopenDialog();
    int ApplyParameters();
    int OnMove();
    int OnLeftButton();
    int OnRightButton();
    int ShowPopup();
    int ParameterItem();
    int SwitchCommand(int id);

    // ---- Fitting and opening marks (arch_symbol_marks.cpp) ----
    // The mark of the record into block 1 about the base origin: 1; 0 for a
    // kind that is neither mark (nothing built).
    int BuildMark();
    int DragMark();
    int CommitMark();
    // Where the mark's centre goes for the cursor at base point `b`: on the
    // cross axis of the first straight opening, else fitting, whose centre
    // line's foot from `b` lies inside it; else `b` itself.
    static DPT AlignedPoint(const DPT& b);

    // ---- The other symbols (arch_symbol_symbols.cpp) ----
    int PreviewThroughPillar();
    int CommitThroughPillar();
    int PreviewBrace();
    int PlaceBrace();
    int CommitBrace();
    int PreviewBreakLine();
    int PreviewArrow();
    int PreviewDirection();
    int DirectionClick();
    int PreviewCompass();
    int CommitCompass();
    // The first "木造構造材" pillar holding `p`; -1 for none.
    static int WoodenPillarAt(const DPT& p);
    // The first "木造大壁" or "木造真壁" wall holding `p`; -1 for none.
    static int WoodenWallAt(const DPT& p);

    // ---- Deletion (arch_symbol_delete.cpp) ----
    int HighlightUnderCursor();
    int DeleteClick();
    int DeleteAtPoint();
    int DeleteWindowClick();
    int DeleteInWindow();
    // The first symbol in list order with a shown figure under the cursor;
    // -1 for none.
    int SymbolUnderCursor() const;

    // ---- Shared by the steps ----
    // What the running step shows taken off the window: the dragged symbol
    // or mark, or under 640 the marks of the symbol under the cursor and an
    // open window. The step stays.
    void TakeStepImageOff();
    // The common tail of every commit: the sign made of the record and the
    // figures given, the display list renewed, one undo step recording it.
    // 1 when the list took it.
    int StoreSymbol(int lines, const LINE* line, int circles, const CIRL* circle, int texts, const TEXT* text);
    // The cursor in base coordinates of the module pen's group.
    DPT CursorBase() const;
    // The click's snapped point in base coordinates of the pen's group.
    DPT SnappedClick();
    // The x scale of the module pen's group (1 when it has none).
    static double PenScale();
    // The figures of block 1 (`second` false) or 2 (`lines` and `circles`
    // of them), and the direction's guide line, shown inverted as bands of
    // Feedback().
    static void ShowBlock(bool second, int lines, int circles);
    static void ShowGuideLine();

    // ---- The state between events ----
    static int sym_cmd;    // 639-646
    // What sym_step waits for.
    enum Step : int {
        kStepParameters = 1,  // the dialog's parameters
        kStepPlace = 2,       // the symbol follows the cursor to its place
        kStepDirection = 3,   // the direction of a brace, an arrow or a break line
    };
    static int sym_step;   // a Step
    static int sym_code;   // the last dialog code
    static B_SIGN sym_param;
    static H_FIG sym_pen;
    static H_FIG sym_savedpen;
    static structure_frame::PickWindow sym_window;
    static int sym_hover;  // the symbol 640 marked under the cursor
    static char sym_font[kFontBytes];
    static DPT sym_first;  // the last preview's point, or the first point
    static LINE sym_guide; // the direction line of kStepDirection

    // The event this call carries.
    POINT mouse_pt{};
    DDE_BUF event{};
};
