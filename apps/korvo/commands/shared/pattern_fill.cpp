/*
 * Holds the one shared filler, which is empty until assigned.
 */
#include "shared/pattern_fill.h"

namespace command_shared {

PatternFiller& PatternFill() {
    static PatternFiller fill;
    return fill;
}

}  // namespace command_shared
