// Drawing and dragging the work buffer's composite objects.
#include "drawset/drawdata.h"

int CDrawData::PrtObjList1(CDC*, long) { return 1; }
int CDrawData::PrtObjList1(long) { return 1; }
int CDrawData::PrtObjList2(CDC*, long) { return 1; }
int CDrawData::PrtObjList2(long) { return 1; }
int CDrawData::DragObjList(CDC*) { return 1; }
