#include "hatchset/hatchset.h"

HATCH* CHatchingList::data = nullptr;
int32_t CHatchingList::No = 0;

CHatchingList::CHatchingList() = default;

CHatchingList::~CHatchingList() = default;
