#include "manager_app.h"

#include <cstdlib>

#include "PeerLink/PeerLink.h"
#include "companion/companion.h"
#include "platform/ui.h"

namespace libmanager {

CManagerApp::CManagerApp(int instance) : CWinApp("libmanager"), frame_(instance) {}

BOOL CManagerApp::InitInstance() {
    const char* messages = std::getenv("KORVO_MESSAGES");
    if (messages != nullptr && *messages != '\0') WriteMessageBoxesTo(messages);
    if (!frame_.CreateFrame()) return FALSE;
    m_pMainWnd = &frame_;
    // The foreground goes back to the main program, which started us.
    CPeerLink link;
    link.GetTaskList();
    if (CPeerLink::task[kSlotKorvo] != kNoWindow) link.BringPeerWindowToFront(CPeerLink::task[kSlotKorvo]);
    if (companion::ShowFlag() != 0) frame_.ShowWindow(companion::ShowFlag());
    // A timed start (the start benchmark) ends at the frame's first idle once
    // it shows. Hidden, it waits: korvo starts the manager beside itself with
    // its own environment, and a hidden manager that ended at once would
    // write korvo's idle stamp before korvo came to idle.
    const char* idle = std::getenv("KORVO_QUIT_AT_IDLE");
    if (idle != nullptr && *idle != '\0') frame_.QuitAtFirstIdle(idle, true);
    return TRUE;
}

}  // namespace libmanager
