#include "balloonset/balloonset.h"

BALLOON* CBalloonList::data = nullptr;
int32_t CBalloonList::No = 0;

CBalloonList::CBalloonList() = default;

CBalloonList::~CBalloonList() = default;
