#include "stairset/stairset.h"

STAIR* CStairList::data = nullptr;
int32_t CStairList::No = 0;

CStairList::CStairList() = default;

CStairList::~CStairList() = default;
