// The bar dialogs bound to the reinforcing-bar module's hooks, as the
// program runs them: each made hidden at the start of an id that uses it,
// shown for the running id, and all hidden together.
#pragma once

#include "rebar/rebar_command.h"

void InstallRebarDialogs();
