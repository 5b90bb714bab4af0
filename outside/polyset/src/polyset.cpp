#include "polyset/polyset.h"

POLY* CPolyList::data = nullptr;
int32_t CPolyList::No = 0;

CPolyList::CPolyList() = default;

CPolyList::~CPolyList() = default;
