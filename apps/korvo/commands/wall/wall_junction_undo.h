// The walls that the last junction resolution refitted beside the wall it
// was run for, for the undo step of the commit that ran it.
#pragma once

// The neighbours that the last CWallCommand::ResolveJunctions changed (not
// the wall it was run for, which its caller records), added to the undo
// step opened last as they were (mark 2) and as they are now (mark 1), so
// that an undo of the commit gives them back their ends as they were before
// the new wall met them. Called right after the commit's own step is
// recorded; the list is then forgotten. 1 when a wall was added, else 0.
int AddJunctionNeighboursToUndo();
