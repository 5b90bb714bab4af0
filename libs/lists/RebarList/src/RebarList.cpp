#include "RebarList/RebarList.h"

RCBONE* CRebarList::data = nullptr;
int32_t CRebarList::No = 0;

CRebarList::CRebarList() = default;

CRebarList::~CRebarList() = default;
