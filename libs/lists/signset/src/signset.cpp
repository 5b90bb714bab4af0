#include "signset/signset.h"

SIGN* CSignList::data = nullptr;
int32_t CSignList::No = 0;

CSignList::CSignList() = default;

CSignList::~CSignList() = default;
