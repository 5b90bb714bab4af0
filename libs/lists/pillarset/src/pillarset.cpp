#include "pillarset/pillarset.h"

PILLAR* CPillarList::data = nullptr;
int32_t CPillarList::No = 0;

CPillarList::CPillarList() = default;

CPillarList::~CPillarList() = default;
