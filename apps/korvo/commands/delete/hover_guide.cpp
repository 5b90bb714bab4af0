/*
 * Seeks a navigation message for the cursor position and shows it, or clears the previous one.
 */
#include "delete/hover_guide.h"

#include "navigate/navigate.h"
#include "zeminfo/zeminfo.h"

namespace hover_guide {

void ShowAt(int x, int y) {
    // Leaves a message already shown untouched.
    if (CZemInfo::ms.state == 1) return;
    MSG_NAVI navi{};
    navi.x = x;
    navi.y = y;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
    } else {
        CNavigate::UnPrtMessage();
    }
}

}  // namespace hover_guide
