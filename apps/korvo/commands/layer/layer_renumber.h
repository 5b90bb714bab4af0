// The layer edit's renumbering of the drawing after a layer was inserted
// into or deleted from its working table: every layer number the walk
// reaches at or behind the position moves by one. The records are changed
// where they lie, field by field; no figure id changes, nothing is redrawn
// and no undo step is written. The layer table, the pens, the registered
// layer states, block masters, insert links and placement layers are not
// touched here.
#pragma once

#include "layer/layer_edit_state.h"

class CLayerRenumber : public virtual LayerEditState {
public:
    // Renumbers over every list, single figures last, with the position
    // `a`. Direction 1 (a layer was inserted at the position): every number
    // at or above it rises by one. Direction 0 (the layer at the position
    // was deleted): every number above it falls by one. Any other direction
    // changes nothing. Returns 1.
    int RenumberLayers(int direction);
};
