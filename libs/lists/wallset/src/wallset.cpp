#include "wallset/wallset.h"

WALL* CWallList::data = nullptr;
int32_t CWallList::No = 0;

CWallList::CWallList() = default;

CWallList::~CWallList() = default;
