// The checks the parts-library manager runs on every record korvo sends it
// before acting on one. korvo is another program: a record is read into a
// copy and used only when every field the manager reads is sound; anything
// else is refused with its reason and answered with the cancel record.
#pragma once

#include <string>

#include "partexchange/library_records.h"
#include "records/dde_buf.h"
#include "records/library_exchange.h"

namespace library_records {

// A request of the library family (700-702), a bare record of 16 bytes:
// kind 5 with the mode its command is fixed to; kind 7 with one of the
// three library modes; kind 17 with show (340) or hide (341); kind 6 (the
// figures are ready) and kind 23 (a forwarded button) with any code.
Check ReadLibraryRequest(const DDE_BUF& record);

// A request of the symbol family (703-705): kinds 5, 17 (340/341) and 23
// bare; kind 6 of length 1162 with the symbol parameters, every text field
// terminated inside its size, the source the drawing or a file and the
// angle finite. `out` receives the parameters of a sound kind-6 record and
// is left alone otherwise.
Check ReadSymbolRequest(const DDE_BUF& record, SYMBOL_PARAM* out);

// The position notice {36, -999, -, 6}: a corner 956-959 and a client
// rectangle whose right and bottom are not before its left and top, every
// coordinate within kScreenLimit pixels of the origin. `out` is written
// only when the answer is kSound.
constexpr int32_t kScreenLimit = 1 << 20;
Check ReadPositionNotice(const DDE_BUF& record, WND_POS* out);

// The drawing table korvo writes at the start of every library request,
// as the placement dialog reads it: exactly the length its counts give,
// every group's and layer's name terminated inside its field, every
// group's origin, angle and scales finite. `out` is written only when the
// answer is kSound.
Check ReadDrawingTable(const std::string& path, TableFile* out);

}  // namespace library_records
