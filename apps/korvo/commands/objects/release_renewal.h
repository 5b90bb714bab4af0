// The walls and pillars of the drawing joined anew after a release. A
// release takes walls, pillars and fittings out into block 1 of the work
// buffer before it turns them into plain figures; a wall or pillar left
// in the drawing without any figure of its own (its cuts were made for
// the elements now gone) is rebuilt when its guide frame crosses the frame
// of one held in the buffer.
#pragma once

#include <vector>

#include "records/structural.h"

namespace release_renewal {

// The indices renewed, each once, in the order of the pass.
struct Renewed {
    std::vector<long> walls;
    std::vector<long> pillars;
};

// The frame of a fitting: its four corners joined 1-2, 2-3, 3-4, 4-1 as
// side 0, header-less lines; side 1 left empty.
FRAME1 FittingFrame(const DPT corners[4]);

// Each figureless wall of the drawing (line and circle count 0), in list
// order, is renewed when its frame crosses that of a straight wall of the
// buffer, else of a square pillar of the buffer, else of a fitting of the
// buffer; each figureless pillar when its frame crosses that of a square
// pillar of the buffer, else of a straight wall of the buffer. Curved
// walls and round pillars of the buffer (a circle count above 0) renew
// nothing. Reads the buffer's counts from CWorkList::obj; a kind whose
// block 1 is missing counts as empty.
Renewed RenewWallsAndPillars();

}  // namespace release_renewal
