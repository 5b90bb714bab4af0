/*
 * Defines the list's shared static storage, which starts out empty.
 */
#include "measureset/measureset.h"

MEASURE* CMeasureList::data = nullptr;
int32_t CMeasureList::No = 0;

CMeasureList::CMeasureList() = default;

CMeasureList::~CMeasureList() = default;
