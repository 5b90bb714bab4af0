// Stand-in body until the walk lands.
#include "layer/layer_renumber.h"

int CLayerRenumber::RenumberLayers(int) { return 1; }
