// A civil command's step given up: what it shows taken off the drawing
// window (its feedback set, and the guide's signs unless a repaint wiped
// them) and what it took forgotten (no point taken, no element held in the
// work buffer's table).
#pragma once

#include "shared/command_shared.h"
#include "shared/feedback.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace civil_steps {

inline void TakeOffAndForget(CFeedback& shown) {
    shown.TakeOff();
    if (!command_shared::ScreenFresh()) command_shared::TakeSignsOff(false);
    CZemInfo::ms.state = 0;
    CWorkList::obj = OBJ_LST{};
}

}  // namespace civil_steps
