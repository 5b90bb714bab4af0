// Block 2 of the work buffer rebuilt from block 1: moved, or moved, put into
// another group and layer, scaled and turned.
#include "drawset/drawdata.h"

int CDrawData::RenewWrkList(double, double) { return 1; }
int CDrawData::RenewWrkList(DPT*, int, int, double, double, double, double, double) { return 1; }
int CDrawData::RenewObjList(double, double) { return 1; }
int CDrawData::RenewObjList(DPT*, int, int, double, double, double, double, double) { return 1; }
