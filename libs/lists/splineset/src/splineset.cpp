/*
 * Starts the shared spline store empty, with a null array and zero count.
 */
#include "splineset/splineset.h"

SPLN* CSplineList::data = nullptr;
int32_t CSplineList::No = 0;

CSplineList::CSplineList() = default;

CSplineList::~CSplineList() = default;
