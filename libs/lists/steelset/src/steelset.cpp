#include "steelset/steelset.h"

STEEL* CSteelList::data = nullptr;
int32_t CSteelList::No = 0;

CSteelList::CSteelList() = default;

CSteelList::~CSteelList() = default;
