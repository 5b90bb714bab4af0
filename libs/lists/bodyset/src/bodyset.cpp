#include "bodyset/bodyset.h"

KUTAI* CKutaiList::data = nullptr;
int32_t CKutaiList::No = 0;

CKutaiList::CKutaiList() = default;

CKutaiList::~CKutaiList() = default;
