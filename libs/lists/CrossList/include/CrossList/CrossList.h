// CCrossList: the drawing's cross-sections and longitudinal sections.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "records/civil.h"

class CCrossList {
public:
    CCrossList();
    ~CCrossList();

    static SECTION* data;
    static int32_t No;
};
