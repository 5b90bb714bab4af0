// Drawing the work buffer's figures, selection marks and the XOR drag.
#include "drawset/drawdata.h"

int CDrawData::PrtWrkList1(CDC*, unsigned long) { return 1; }
int CDrawData::PrtWrkList2(CDC*, unsigned long) { return 1; }
int CDrawData::PrtWrkList1(unsigned long) { return 1; }
int CDrawData::PrtWrkList2(unsigned long) { return 1; }
int CDrawData::PrtRectWrkList1(CDC*, int) { return 1; }
int CDrawData::PrtRectWrkList2(CDC*, int) { return 1; }
int CDrawData::PrtRectWrkList1(int) { return 1; }
int CDrawData::PrtRectWrkList2(int) { return 1; }

int CDrawData::PrtWrkPoint(CDC*, unsigned long, int) { return 1; }
int CDrawData::PrtWrkLine(CDC*, unsigned long, int) { return 1; }
int CDrawData::PrtWrkCircle(CDC*, unsigned long, int) { return 1; }
int CDrawData::PrtWrkEllipse(CDC*, unsigned long, int) { return 1; }
int CDrawData::PrtWrkWord(CDC*, unsigned long, int) { return 1; }
int CDrawData::PrtWrkPoint(unsigned long, int) { return 1; }
int CDrawData::PrtWrkLine(unsigned long, int) { return 1; }
int CDrawData::PrtWrkCircle(unsigned long, int) { return 1; }
int CDrawData::PrtWrkEllipse(unsigned long, int) { return 1; }
int CDrawData::PrtWrkWord(unsigned long, int) { return 1; }

int CDrawData::PrtSelectedData1(CDC*, int) { return 1; }
int CDrawData::PrtSelectedData1(int) { return 1; }
int CDrawData::PrtSelectedData2(CDC*, int) { return 1; }
int CDrawData::PrtSelectedData2(int) { return 1; }
int CDrawData::PrtSelectedWord1(CDC*, int) { return 1; }
int CDrawData::PrtSelectedWord2(CDC*, int) { return 1; }
int CDrawData::PrtSelectedFigure1(CDC*, int) { return 1; }
int CDrawData::PrtSelectedFigure2(CDC*, int) { return 1; }
int CDrawData::PrtSelectedObject1(CDC*, int) { return 1; }
int CDrawData::PrtSelectedObject2(CDC*, int) { return 1; }

int CDrawData::DragWrkList(CDC*) { return 1; }
int CDrawData::DragWrkList(DPT*) { return 1; }
int CDrawData::DragWrkList(DPT*, int, int, double, double, double) { return 1; }
int CDrawData::DragRectangle(POINT) { return 1; }
int CDrawData::DragPoint(CDC*, long, int) { return 1; }
int CDrawData::DragWord(CDC*, long, int) { return 1; }
int CDrawData::DragLine(CDC*, long, int) { return 1; }
int CDrawData::DragCircle(CDC*, long, int) { return 1; }
int CDrawData::DragEllipse(CDC*, long, int) { return 1; }
