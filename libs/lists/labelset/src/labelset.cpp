#include "labelset/labelset.h"

LABEL* CLabelList::data = nullptr;
int32_t CLabelList::No = 0;

CLabelList::CLabelList() = default;

CLabelList::~CLabelList() = default;
