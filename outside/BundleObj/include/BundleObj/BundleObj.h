// CBundleObject: walls, pillars and bodies re-shaped around what lies in
// them, and the two frame questions of the commits.
//
// Renewing an element cuts out of its lines every part that lies inside an
// opening, a fitting (architectural object) or a pillar of the drawing (a
// pillar never cuts itself). A wall is first rebuilt from its own guide
// frame, so that a cut made for an opening that has since gone is closed
// again; pillars and bodies keep the lines they hold and are only cut, so
// renewing twice changes nothing more. Where an opening cuts a wall, the
// wall is closed across at each end of the cut as at its own ends: the
// opening's caps of each side become the wall's lines over what of them
// lies in the same side of the wall and is left uncovered by the other
// cutters (the body's jambs in the body, the finish's in the finish). Arcs are cut like lines, by angle
// (bodies' arcs excepted: their list cannot replace one). The element keeps
// its index; the cut pieces of a figure get ids derived from the figure's.
// A record holds at most 100 lines and 100 arcs: when the pieces of its
// lines (arcs) would need more, its lines (arcs) stay uncut and the call
// answers 0. A fitting whose centre lies in no wall cuts nothing.
// Each element renewed (by a Renew or a Pack call) has its old figures
// erased from the drawing window in the background colour and its new ones
// drawn, a figure in the background colour shown in the accent colour; the
// display list is left alone. Records are never added, removed or moved.
//
// Uniting wall i fits it to every wall whose end meets one of its ends,
// axes kept and corners resolved (wall_junctions.h), and renews the pairs.
//
// Outlines: a straight frame is its body side (side 0, the four lines'
// ends), an arc frame its two face arcs and caps, a round pillar its
// circle, a body outline its lines and arcs in order. Arcs are followed by
// short chords.
#pragma once

#include <vector>

#include "records/figures.h"
#include "records/structural.h"

class CBundleObject {
public:
    CBundleObject() = default;

    // 1 when the point lies inside side 0 of the frame or on its edge.
    int PtInsideFrame(const DPT* point, const FRAME1* frame);
    int PtInsideFrame(const DPT* point, const FRAME2* frame);
    // 1 when the point lies in the disc (edge included), in the body
    // outline (edge included).
    int PtInsideFrame(const DPT* point, const CIRL* circle);
    int PtInsideFrame(const DPT* point, const FRM_KTI* outline);

    // 1 when the two outlines cross, touch, or one holds the other.
    int CrossedFrame(const FRAME1* a, const FRAME1* b);
    int CrossedFrame(const FRAME1* a, const FRAME2* b);
    int CrossedFrame(const FRAME1* a, const CIRL* b);
    int CrossedFrame(const FRAME1* a, const FRM_KTI* b);
    int CrossedFrame(const FRAME2* a, const FRAME1* b);
    int CrossedFrame(const FRAME2* a, const FRAME2* b);
    int CrossedFrame(const FRAME2* a, const CIRL* b);
    int CrossedFrame(const FRAME2* a, const FRM_KTI* b);
    int CrossedFrame(const CIRL* a, const FRAME1* b);
    int CrossedFrame(const CIRL* a, const FRAME2* b);
    int CrossedFrame(const CIRL* a, const CIRL* b);
    int CrossedFrame(const CIRL* a, const FRM_KTI* b);

    // Element i of CWallList / CPillarList / CKutaiList renewed as above;
    // 0 for an index outside the list or when the pieces of its lines (or
    // of its arcs) would not fit the record's 100 slots (those figures then
    // stay uncut), else 1.
    int RenewWall(long i);
    int UniteWall(long i);
    int RenewPillar(long i);
    int RenewKutai(long i);

    // Wall i renewed right after it was made.
    int PackByWall(long i);
    // Every wall renewed whose body side holds opening (fitting) i's
    // reference point or crosses its outline; an opening's reference point
    // is the middle of its body side, a fitting's the centre of its
    // corners. A fitting whose centre lies in no wall renews nothing. 0 for
    // an index outside the list or when a renewal answered 0, else 1.
    int PackByOpenwall(long i);
    int PackByArcobj(long i);
    // Every wall and body renewed whose outline (a wall's body side, a
    // body's structure outline) pillar (body) i's outline crosses, touches
    // or holds. 0 for an index outside the list or when a renewal answered
    // 0, else 1.
    int PackByPillar(long i);
    int PackByKutai(long i);

    // An outline as a closed polygon.
    using Outline = std::vector<DPT>;
    static Outline OutlineOf(const FRAME1& frame);
    static Outline OutlineOf(const FRAME2& frame);
    static Outline OutlineOf(const CIRL& circle);
    static Outline OutlineOf(const FRM_KTI& outline);
    static bool Crossed(const Outline& a, const Outline& b);
    static bool Inside(const DPT& p, const Outline& polygon);
    // The parts of the segment that lie outside every polygon, in order.
    static std::vector<std::pair<DPT, DPT>> CutOut(const DPT& a, const DPT& b, const std::vector<Outline>& cutters);
    // The same for an arc (counter-clockwise from start to end): the kept
    // pieces as start and end angles in radians, in order from the start.
    static std::vector<std::pair<double, double>> CutOut(const CIRL& arc, const std::vector<Outline>& cutters);

private:
    int RenewWallsAround(const DPT& reference, const Outline& outline);
    int RenewCrossed(const Outline& outline);
};
