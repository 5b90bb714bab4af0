// The end of an open layer edit that the family's dialogs ask for before
// they change the drawing beside the undo store (the layer setting's states
// and sets, the layer and group delete): the edit ends as it does before any
// recorded change, so that neither its OK (its working records) nor its
// Cancel (the snapshot) takes their change back. Ending it may give the
// table other layers than a dialog lists; what a list shows is kept as an
// image of the table to compare.
#pragma once

#include <string>

// What lists of the drawing table show of it, as bytes to compare: the
// number of layers and their names, and with `groups` the number of groups
// and their scales.
std::string ListedTable(bool groups);

// An open edit of the layers ended (nothing without the program's guards).
void EndOpenLayerEdit();

// EndOpenLayerEdit; true when that gave the table other layers or groups
// than it had.
bool TableMovedUnderTheLists();
