// The print manager's hidden frame: its end of the link with the main
// program and the request it was last sent.
#pragma once

#include "companion/companion.h"
#include "print_request.h"

class CPrintFrame : public companion::CCompanionFrame {
public:
    CPrintFrame();

    // The last request taken (a refused one leaves it as it was); empty texts
    // until the first.
    const PrintRequest& Request() const { return request_; }

private:
    PrintRequest request_;
};
