// The records of the conversations between the main program and its
// companions, built field by field, and the paths they carry.
#pragma once

#include <string>

#include "platform/wnd.h"
#include "records/dde_buf.h"

// {16, command, code, kind}, the payload zeroed: the bare records (the
// forwarded button with kind 23, the answer to a hello with kind 5, the
// mail receive {16, 388, 0, 6}, a companion's ready {16, 352, 5, 6} and
// cancel {16, command, 323, 6}, a run request {16, command, 0, 14}, the
// show or hide request {16, t, 340/341, 17}).
DDE_BUF DdeRecord(int32_t command, int32_t code, int32_t kind);

// The window-position notice to the parts-library manager: {36, -999, 0, 6}
// with int32 956 and the main window's client rectangle in screen
// coordinates.
DDE_BUF DdePositionNotice(const RECT& client);

// Records with a path. Each answers false, and leaves `out` untouched, when
// the path (CP932) does not fit its field with its NUL: a cut path would
// name another file.
// The print job {736, 352, 0, 5}: the path in 360 bytes, the 5-byte paper
// name behind it.
bool DdePrintJob(const char* path, const char* paper, DDE_BUF* out);
// Mail with attachment (386) or mail (387) {272, command, 0, 5}, and the
// mail program's received drawing {272, 388, 0, 6}: a path in 256 bytes.
bool DdeMailRecord(int32_t command, int32_t kind, const char* path, DDE_BUF* out);
// The parts-library manager's open request {17 + length, request, 35, 6,
// path}.
bool DdeOpenLibraryFile(int32_t request, const char* path, DDE_BUF* out);

// Where a received record of message `message` carries a path: its offset
// in the payload and the size of its field; false for a record without one.
bool DdePathField(UINT message, const DDE_BUF& record, int* offset, int* size);
// Whether a record's path (if it carries one) ends inside its field, and
// the field inside the record's length. A record that fails is ignored.
bool DdePathIsWhole(UINT message, const DDE_BUF& record);
