/*
 * Returns the static pen header itself by reference, so callers' writes reach it.
 */
#include "current_pen.h"

#include "PenSpec/PenSpec.h"

H_FIG& CurrentPenHeader() { return CPenSpec::hfig; }
