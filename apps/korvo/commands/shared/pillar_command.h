// CPillarCommand: the pillar command module. What the commands that delete
// pillars need of it already: a straight wall cut back at a pillar's face
// given its full length again once the pillar goes.
#pragma once

#include "drawset/drawdata.h"
#include "records/structural.h"

class CPillarCommand : public CDrawData {
public:
    CPillarCommand() = default;
    ~CPillarCommand() = default;

    // `wall` (its record in the wall list, changed in place) run on to the
    // point of the removed `pillar`: an end of a straight wall that lies
    // inside the pillar's outline, on the wall's line through the pillar's
    // point, moves to that point; then the body half of the wall's guide
    // frame is laid anew as the plain rectangle of its thickness between
    // its ends, and the finish half with it, standing out from the body as
    // far as before (headers and the lines' other fields kept; a finish half
    // of zeros stays so). The caller renews the wall afterwards.
    // 0, the wall untouched, for an arc wall, a wall ending at the pillar's
    // point already (within 0.08), or a wall without length; else 1.
    int ExtendWallToPillar(const PILLAR* pillar, WALL* wall);
};
