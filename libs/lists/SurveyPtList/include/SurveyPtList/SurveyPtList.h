// CSurveyPtList: the drawing's surveys.
//
// The records live in static members, so every object of the class sees
// the one store of the process; constructing or destroying an object
// never touches it. Other libraries walk records 0 to No - 1 in place.
#pragma once

#include <cstdint>

#include "records/civil.h"

class CSurveyPtList {
public:
    CSurveyPtList();
    ~CSurveyPtList();

    static SURVEY* data;
    static int32_t No;
};
