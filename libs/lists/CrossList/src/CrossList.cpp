#include "CrossList/CrossList.h"

SECTION* CCrossList::data = nullptr;
int32_t CCrossList::No = 0;

CCrossList::CCrossList() = default;

CCrossList::~CCrossList() = default;
