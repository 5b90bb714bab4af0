#include "bitmapset/bitmapset.h"

BMPDATA* CBitmapList::data = nullptr;
int32_t CBitmapList::No = 0;

CBitmapList::CBitmapList() = default;

CBitmapList::~CBitmapList() = default;
