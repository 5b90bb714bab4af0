// What the manager keeps for the life of the process between events: the
// current requests of both families, the last record taken, the display
// and symbol modes, the main window's place and the two parameter blocks.
// Every event's handler is built on the stack; this is all that lasts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "records/library_exchange.h"

namespace libmanager {

// Display modes of the library view: one large drawing window, or nine cells.
constexpr int32_t kDisplaySingle = 43;
constexpr int32_t kDisplayNine = 44;

struct ManagerState {
    int32_t request_id = kCmdLibraryCall;  // the 700-702 of the library request
    int32_t request_code = 0;              // 947 call, 946 register, 40 edit
    int32_t last_record = 0;               // command id of the last record taken
    int32_t display_mode = kDisplaySingle;
    // The library drawing's command that ran before the running one (943
    // starts it again); 0 at every library request.
    int32_t previous_command = 0;
    int32_t symbol_mode = kLibraryModeCall;  // 947 call, 946 register, 956 reference
    WND_POS place{};                         // the last position notice
    B_LIBRARY library{};                     // the placement block, angle in degrees
    SYMBOL_PARAM symbol{};
    int prt_pos = 0;                         // decimals of the numbers the dialogs show
    // Whether the main program's work buffer could be attached; without it
    // the library requests are answered with the cancel record.
    bool work_buffer = false;
    int instance = 0;
    // Every record sent to the main program is also handed here (tests).
    std::function<void(const DDE_BUF&)> on_send;
};

ManagerState& State();

// The hand-over files' paths under the home folder; empty without one.
std::string HandOverFile(const char* name);

}  // namespace libmanager
