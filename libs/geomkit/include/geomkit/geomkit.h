// geomkit: the plain functions every library and program of the system
// calls: rounding and number texts, Shift-JIS text lengths, path splitting,
// the shared-memory section names, the message pump of long loops, and the
// geometry of single figures.
#pragma once

#include "geomkit/element_tests.h"
#include "geomkit/geometry.h"
#include "geomkit/recttests.h"
#include "geomkit/texts.h"
