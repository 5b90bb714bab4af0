// The print manager's hidden frame: its end of the link with the main
// program, the request it was last sent and the settings in force.
#pragma once

#include "companion/companion.h"
#include "print_request.h"
#include "settings_load.h"

class CPrintFrame : public companion::CCompanionFrame {
public:
    CPrintFrame();

    // The last request taken (a refused one leaves it as it was); empty texts
    // until the first.
    const PrintRequest& Request() const { return request_; }

    // The settings, read before the frame attaches.
    PrintSettings& Settings() { return settings_; }

private:
    PrintRequest request_;
    PrintSettings settings_;
};
