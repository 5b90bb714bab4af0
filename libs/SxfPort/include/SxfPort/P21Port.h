// CP21Port: SXF drawings in P21 form to native drawing files and the drawing
// now loaded to P21, through the AP202 edition of the SXF common library.
#pragma once

#include "SxfPort/SxfPortBase.h"

class CP21Port : public CSxfPortBase {
public:
    CP21Port();
    // The edition's calls, window and texts.
    static const SxfEdition& Edition();
};
