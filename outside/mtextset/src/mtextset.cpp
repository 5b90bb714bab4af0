#include "mtextset/mtextset.h"

MTEXT* CMtextList::data = nullptr;
int32_t CMtextList::No = 0;

CMtextList::CMtextList() = default;

CMtextList::~CMtextList() = default;
