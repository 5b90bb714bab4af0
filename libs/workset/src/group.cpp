// The coordinate group of the buffer's data.
#include "PenSpec/PenSpec.h"
#include "work_internal.h"
