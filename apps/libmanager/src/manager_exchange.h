// The manager's side of the exchange with the main program, as plain
// functions of records and state: which records it answers with, how the
// call result carries its angle, which commands it hands back to the main
// program, and where the frame goes by the main window's place.
#pragma once

#include <cstdint>

#include "libmanager/object_tree.h"
#include "platform/types.h"
#include "records/dde_buf.h"
#include "records/library_exchange.h"

namespace libmanager {

// The families of requests: the library (700-702) and the symbols (703-705).
enum class Family : uint8_t { kNone, kLibrary, kSymbol };
Family FamilyOf(int32_t command);

// 0 when the last record and the request are of one family, 1 otherwise
// (also before any record and for a last record outside 700-705).
int NeedsViewSwitch(int32_t lastRecord, int32_t request);

// The cancel record {16, command, 323, 6}.
DDE_BUF CancelRecord(int32_t command);
// A main-program command chosen in the manager: {16, command, 0, 14}.
DDE_BUF RelayRecord(int32_t command);
// The notice of the library mode {16, request, code, 22}, and the register's
// pair: {16, request, 946, 5} then {16, request, 946, 22}.
DDE_BUF ModeNotice(int32_t request, int32_t code);
DDE_BUF RegisterDone(int32_t request);

// The placement block at its start values.
B_LIBRARY LibraryStart();
// The symbol reply {1162, command of the mode, code, 6, params}; false
// (nothing to send) when the mode is not reference and the name is empty.
int32_t SymbolCommandOfMode(int32_t mode);
int32_t SymbolModeOfCommand(int32_t command);
bool SymbolReply(int32_t mode, int32_t code, const SYMBOL_PARAM& params, DDE_BUF* out);

// The main-program commands the manager hands back (kind 14) when its
// views do not take them.
bool IsRelayedCommand(int32_t id);
// The view commands after which the frame stays shown.
bool KeepsFrameShown(int32_t id);

// Where the frame goes: its top-left corner for the corner code of the
// main window's place and the frame's size; false (not moved) for a code
// that is none of the four.
bool FramePlace(const WND_POS& place, int width, int height, POINT* topLeft);

}  // namespace libmanager
