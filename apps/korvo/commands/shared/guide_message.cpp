/*
 * Asks the guide for a snap at the cursor and shows its message, or clears the last one when the
 * answer is not 1.
 */
#include "shared/guide_message.h"

#include "navigate/navigate.h"

void GuideMessageAt(int x, int y) {
    MSG_NAVI navi{};
    navi.x = x;
    navi.y = y;
    if (CNavigate::Seek(&navi) == 1) {
        CNavigate::PrtMessage(&navi);
    } else {
        CNavigate::UnPrtMessage();
    }
}
