#include "objset/objset.h"

OBJECT* CObjectList::data = nullptr;
int32_t CObjectList::No = 0;

CObjectList::CObjectList() = default;

CObjectList::~CObjectList() = default;
