// CSfcPort: SXF drawings in SFC form (feature comments) to native drawing
// files and the drawing now loaded to SFC, through the SFC edition of the
// SXF common library.
#pragma once

#include "SxfPort/SxfPortBase.h"

class CSfcPort : public CSxfPortBase {
public:
    CSfcPort();
    // The edition's calls, window and texts.
    static const SxfEdition& Edition();
};
