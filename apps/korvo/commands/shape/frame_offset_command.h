// CFrameOffsetCommand: offset copies of a frame (121). The user gives a
// count and a pitch in the command's dialog, picks a chain of lines and
// arcs that joins up into a frame (a closed loop, or an open chain
// confirmed from the right-button menu), then clicks on one side of it:
// the copies at pitch, 2 x pitch, ... on that side, every line moved
// parallel and every arc given the radius R +- D about its centre, joined
// at their corners, go into the drawing as one undo step.
//
// The copies of one click are logged in two TEMP files while they enter
// the drawing: "OFFSET_LINE.dat" (a count, then the lines as stored, 63
// bytes each) and "OFFSET_CIRL.dat" (a count, then the arcs, 55 bytes
// each). A piece enters the drawing only after its log entry was written,
// and the undo step is read back from the logs, so it holds every piece
// placed; a log that cannot be written beeps and places nothing more. The
// logs are deleted at the end of the click and by a reset.
//
// Made by a router for one call like every command module. The parameters,
// the step and the last preview position live in statics of the source
// unit; the frame is held by CFrameLine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "command_module.h"
#include "drawset/drawdata.h"
#include "records/figures.h"
#include "shared/feedback.h"

#pragma pack(push, 1)
// The dialog's payload: the number of copies and their pitch.
struct FRAME_OFFSET_PARAM {
    int32_t count;
    double pitch;  // millimetres
};
#pragma pack(pop)
static_assert(sizeof(FRAME_OFFSET_PARAM) == 12, "FRAME_OFFSET_PARAM is 12 bytes");

// One figure of a frame or of an offset copy: a line (kind 1) or a circle
// or arc (kind 2), base coordinates.
struct OffsetPiece {
    int kind = 0;
    LINE line{};
    CIRL arc{};
    int joined = 0;  // the end already cut to the corner before: 1 its first, 2 its second, 0 none
};

// The dialog and the right-button menu reach the module through these
// hooks, so the module runs without them; each default does nothing, and
// without a popup hook a right click resets the command.
struct FrameOffsetHooks {
    std::function<void()> show_dialog;  // made if needed, shown in front
    std::function<void()> hide_dialog;
    // The menu at the window point; `can_confirm` enables "選択確定". 0 when
    // it could not be shown.
    std::function<int(int x, int y, bool can_confirm)> popup;
    std::function<void(int id)> start_command;  // 310 pen palette, 307 layer setting
    std::function<void(const char* text)> notice;  // a transient message
};
FrameOffsetHooks& FrameOffsetDialogHooks();
void ResetFrameOffsetHooks();

class CFrameOffsetCommand : public CDrawData {
public:
    using CDrawData::CDrawData;

    static constexpr int kCommand = 121;
    static constexpr int kSameAttribute = 901;
    static constexpr int kPenAttribute = 902;
    static constexpr int kRelease = 323;
    static constexpr int kMaxCount = 1000;  // copies the dialog accepts

    // Popup items.
    static constexpr unsigned kNewParameters = 560;
    static constexpr unsigned kReset = 561;
    static constexpr unsigned kConfirm = 562;
    static constexpr unsigned kPen = 566;

    int Start(int id);
    int OnMouse(int message, unsigned flags, int x, int y);
    int OnCommand(DDE_BUF* record);
    int OnPopup(unsigned id);
    int Cancel();
    int Release();
    int Redraw(CDC* dc);
    int GetGuide(char* text);
    int HideDialog();

    // ---- One offset copy, base millimetres ----

    // The copy at distance d of the frame (figures in picking order; a
    // closed loop ends at its last figure, which meets the first) on the
    // side of point q: every piece moved, neighbours cut or extended to
    // their corner. A corner whose pieces have no meeting point is closed
    // by a straight line between the moved ends. A loop of one full circle
    // gives the circle R +- d; a piece whose radius would not stay above 0
    // is left out. Pieces keep the headers of the figures they offset.
    static std::vector<OffsetPiece> OffsetChain(const std::vector<OffsetPiece>& frame, bool closed,
                                                const DPT& q, double d);
    // The offset of the frame's first figure on the side of q.
    static OffsetPiece OffsetFirstFigure(const std::vector<OffsetPiece>& frame, const DPT& q, double d);
    // The junction of the moved piece x with the next frame figure y: y's
    // offset on x's side into *y_moved and their corner into *corner
    // (true). With `join`, x and *y_moved are cut or extended to the
    // corner. False when neither offset of y meets x: *y_moved is then the
    // offset whose end lies nearest to x, nothing is cut, no corner.
    static bool Join(bool join, double d, OffsetPiece* x, const OffsetPiece& y, OffsetPiece* y_moved,
                     DPT* corner);

    // The steps: the frame picked, then the copies placed by a click.
    enum Steps : int { kPickFrame = 1, kPlaceCopies = 2 };

    // The state between events, for the dialog and tests.
    static int Step();
    static const FRAME_OFFSET_PARAM& Parameters();
    static int AttributeCode();
    // The log file `name` ("OFFSET_LINE.dat", "OFFSET_CIRL.dat") in TEMP.
    static std::string LogPath(const char* name);
    // The copies following the cursor.
    static CFeedback& Feedback();

private:
    std::vector<OffsetPiece> Frame() const;
    DPT ClickBase(int x, int y) const;
    std::vector<OffsetPiece> Copies(int x, int y) const;
    void Preview();
    void TakePreviewOff();
    void OnLeftButton();
    void Confirm();
    void Commit();
    bool AddOffsetLine(LINE base);
    bool AddOffsetArc(CIRL base);
    void ShowParameters();

    int cursor_x_ = 0;
    int cursor_y_ = 0;
};
