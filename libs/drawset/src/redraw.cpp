// The object and the repaint of the drawing window from the display list.
#include "drawset/drawdata.h"

CDrawData::CDrawData() : CWorkList() {}
CDrawData::CDrawData(CWnd* window) : CWorkList(), wnd(window) {}
CDrawData::~CDrawData() = default;

int CDrawData::DspRedraw() { return 1; }
int CDrawData::Redraw() { return 1; }
int CDrawData::Redraw(CDC*) { return 1; }

int CDrawData::RedrawPolygon(CDC*) { return 1; }
int CDrawData::RedrawBitmap(CDC*) { return 1; }
int CDrawData::RedrawPoint(CDC*) { return 1; }
int CDrawData::RedrawLine(CDC*) { return 1; }
int CDrawData::RedrawCircle(CDC*) { return 1; }
int CDrawData::RedrawEllipse(CDC*) { return 1; }
int CDrawData::RedrawFilledArrow(CDC*) { return 1; }
int CDrawData::RedrawWord(CDC*) { return 1; }
int CDrawData::RedrawVirtFig(CDC*, int) { return 1; }
int CDrawData::RedrawSpline(CDC*) { return 1; }

int CDrawData::EraseDragObject() { return 1; }
