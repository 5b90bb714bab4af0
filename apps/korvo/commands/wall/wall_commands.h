// The wall family's commands, one class each (or one for the commands
// that run as one): what is particular to a command, its clicks, its
// drags and its typed values. CWallCommand, the family's module, makes
// the running command's object for each call and hands it the call;
// what the commands share, the rules and the state between events, stays
// with CWallCommand and in wall_command_state.h.
#pragma once

#include "wall/wall_command.h"

// 606: straight walls by two points, one at a time or as a chain, with the
// constraint bar's typed length and angle, midpoints and base-point offset
// (wall_create.cpp, wall_create_bar.cpp).
class CWallCreateCommand : public CWallCommand {
public:
    int ClickCreate();
    int DragWallEnd();
    int ApplyCreateParams();
    int SetBarMode(int mode);
    int BeginBaseOffset();
    int ClickBaseOffset();
    int DragBaseOffset();
    int ApplyBaseOffset();
};

// 607: walls deleted by a click or a window (wall_delete.cpp).
class CWallDeleteCommand : public CWallCommand {
public:
    int DeleteWallClick();
    int DeleteWallAt();
    int WallWindowClick();
    int DeleteWallsInWindow(const DPT& corner1, const DPT& corner2);
};

// 608 and 609: a wall laid again beside its guide, or given new
// parameters; both take the wall out at the pick and lay it again
// (wall_change.cpp, wall_relay.cpp).
class CWallChangeCommand : public CWallCommand {
public:
    int RepositionClick();
    int ChangeClick();
    int DragChangedWall();
    int CommitChangedWall();
    int ApplyChangedParams();
    int PrepareStraightBuffer();
    int PrepareArcBuffer();
};

// 610: a wall's end stretched by a drag or a typed amount (wall_stretch.cpp).
class CWallStretchCommand : public CWallCommand {
public:
    int StretchClick();
    int StretchDrag();
    // The typed amount (579) at step 3: the picked end moved so that the
    // guide grows by `amount` (shrinks when negative; along the arc for an
    // arc wall), then the wall is made again. 1 when it was made, 0 when
    // the stretch is not at step 3.
    int StretchByAmount(double amount);
};

// 611 and 612: two walls joined or merged (wall_join.cpp).
class CWallJoinCommand : public CWallCommand {
public:
    int JoinClick();
};

// 613: a wall laid perpendicular to a picked one (wall_join.cpp).
class CWallPerpJoinCommand : public CWallCommand {
public:
    int PerpJoinClick();
    int PerpWallDrag();
    // The typed length (579) of the perpendicular wall at step 2: the band
    // given that length and committed. 1 when a wall was made.
    int EnterPerpLength();
};

// 614 and 615: a wall split at a point or cut between two lines; both
// drag the cut band (wall_split_cut.cpp).
class CWallSplitCommand : public CWallCommand {
public:
    int SplitClick();
    int CutClick();
    int CutDrag();
};

// 616: openings placed in walls (wall_openings.cpp).
class CWallOpeningCommand : public CWallCommand {
public:
    int PlaceOpening();
    int DragOpening();
};

// 617: openings deleted by a click or a window (wall_openings.cpp).
class CWallOpeningDeleteCommand : public CWallCommand {
public:
    int DeleteOpeningClick();
    int DeleteOpeningAt();
    int OpeningWindowClick();
    int DeleteOpeningsInWindow(const DPT& corner1, const DPT& corner2);
};

// 618: an arc wall by centre, radius and angles (wall_arcs.cpp).
class CWallArcCommand : public CWallCommand {
public:
    int Arc4Click();
    int Arc4Drag();
};

// 619: an arc wall by three points (wall_arcs.cpp).
class CWallArc3Command : public CWallCommand {
public:
    int Arc3Click();
    int Arc3Drag();
};

// 620: a wall along a picked line or circle (wall_arcs.cpp).
class CWallAlongFigureCommand : public CWallCommand {
public:
    int RefFigureClick();
    int RefFigureHover();
    int RefFigureDrag();
    // The side choice of an arc frame along a picked circle.
    void RefArcDrag();
    // The hover marks taken off (Cancel); the side band is the feedback
    // set's.
    void TakeOffRefFigure();
};

// 648: the envelope of walls, pillars and bodies renewed (wall_envelope.cpp).
class CWallEnvelopeCommand : public CWallCommand {
public:
    int RenewElementClick();
    int EnvelopeHover();
};
