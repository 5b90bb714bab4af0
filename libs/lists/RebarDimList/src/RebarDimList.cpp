#include "RebarDimList/RebarDimList.h"

RCBMSR* CRebarDimList::data = nullptr;
int32_t CRebarDimList::No = 0;

CRebarDimList::CRebarDimList() = default;

CRebarDimList::~CRebarDimList() = default;
