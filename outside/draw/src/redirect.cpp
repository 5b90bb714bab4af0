/*
 * Holds one shared context pointer, null until set; the setter just replaces it.
 */
#include "draw/redirect.h"

namespace {
CDC* target = nullptr;
}

CDC* DrawingRedirectTarget() { return target; }

void SetDrawingRedirectTarget(CDC* dc) { target = dc; }
