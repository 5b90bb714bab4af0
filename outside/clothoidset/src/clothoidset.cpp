#include "clothoidset/clothoidset.h"

CLOSOID* CClosoidList::data = nullptr;
int32_t CClosoidList::No = 0;

CClosoidList::CClosoidList() = default;

CClosoidList::~CClosoidList() = default;
