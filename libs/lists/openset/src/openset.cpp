#include "openset/openset.h"

OPEN* COpenwallList::data = nullptr;
int32_t COpenwallList::No = 0;

COpenwallList::COpenwallList() = default;

COpenwallList::~COpenwallList() = default;
