// The filling of the closed boundary that the CFrameLine statics hold with
// a hatching pattern, for the commands of other families (the civil earth
// and stone marks). The hatching family's generator does the work; the
// program binds it when it installs its modules. While it is unbound a
// command has no way to fill and tells its user so.
#pragma once

#include <functional>

#include "records/annotation.h"

namespace command_shared {

// `block` is a hatching's pattern head (kind, text, parameters). The fill
// generates the pattern inside the boundary and stores it as one hatching
// with its undo step, or beeps and makes nothing. 1 when the generator
// ran.
using PatternFiller = std::function<int(const HATCH_HEAD& block)>;

PatternFiller& PatternFill();

}  // namespace command_shared
