#include "RouteList/RouteList.h"

ROAD* CRouteList::data = nullptr;
int32_t CRouteList::No = 0;

CRouteList::CRouteList() = default;

CRouteList::~CRouteList() = default;
