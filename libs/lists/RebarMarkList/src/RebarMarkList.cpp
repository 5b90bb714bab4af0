#include "RebarMarkList/RebarMarkList.h"

RCBSIGN* CRebarMarkList::data = nullptr;
int32_t CRebarMarkList::No = 0;

CRebarMarkList::CRebarMarkList() = default;

CRebarMarkList::~CRebarMarkList() = default;
