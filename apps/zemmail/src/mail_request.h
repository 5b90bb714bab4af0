// What the main program asks of the mail program (997): a mail to write,
// with or without the drawing it attached, or a receive.
#pragma once

#include <string>

#include "records/dde_buf.h"

struct MailRequest {
    enum Kind { kNone = 0, kSend = 5, kReceive = 6 };
    Kind kind = kNone;
    // CP932 path of the drawing to attach; empty for a mail without one.
    std::string attachment;
};

// The request a record carries; the kind alone decides, the command id and
// the code are not looked at. False, and `out` untouched, for another kind
// and for a send whose path does not end inside its 256 bytes (a cut path
// would name another file).
bool TakeMailRequest(const DDE_BUF& record, MailRequest* out);

// The reply that hands a received drawing to the main program:
// {272, 388, 0, 6, path}. False when the path does not fit its field whole.
bool MakeReceivedDrawingRecord(const std::string& path, DDE_BUF* out);
