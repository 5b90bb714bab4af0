#include "SheetFrameList/SheetFrameList.h"

PAPER_FRAME* CSheetFrameList::data = nullptr;
int32_t CSheetFrameList::No = 0;

CSheetFrameList::CSheetFrameList() = default;

CSheetFrameList::~CSheetFrameList() = default;
