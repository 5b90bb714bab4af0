#include "gridset/gridset.h"

STREET CStreetList::data[kStreetCapacity];
int32_t CStreetList::No = 0;

CStreetList::CStreetList() = default;

CStreetList::~CStreetList() = default;
