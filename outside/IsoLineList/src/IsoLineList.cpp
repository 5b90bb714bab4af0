#include "IsoLineList/IsoLineList.h"

CONTOUR* CIsoLineList::data = nullptr;
int32_t CIsoLineList::No = 0;

CIsoLineList::CIsoLineList() = default;

CIsoLineList::~CIsoLineList() = default;
