// The print request the main program sends (997): the drawing's path, only
// shown, and its paper name.
#pragma once

#include <string>

#include "records/dde_buf.h"

struct PrintRequest {
    std::string path;   // CP932
    std::string paper;  // "A0"-"A4" or "FREE"
};

// The request a 997 record carries. False, and `out` untouched, for a
// record of another kind, one whose stated length does not reach past the
// paper name, a path that does not end inside its 360 bytes, or a paper name
// that does not end inside its 5 bytes or is none of the papers.
bool TakePrintRequest(const DDE_BUF& record, PrintRequest* out);
