#include "arcset/arcset.h"

ARCOBJ* CArcObjList::data = nullptr;
int32_t CArcObjList::No = 0;

CArcObjList::CArcObjList() = default;

CArcObjList::~CArcObjList() = default;
