// What both editions of the SXF common library's API share: the records
// (sxf_structs.h) and the report of the file in hand.
#pragma once

#include "sxfcommon/sxf_structs.h"

// Why the last call that failed did, and what the file in hand skipped,
// cut or refused. Read counts are those of the file open for reading (or
// last read); write counts those of the file being written (or last
// written).
struct SxfReport {
    char reason[kSxfStringBytes];  // CP932, names the file; empty when nothing failed
    // Reading.
    int damagedRecords;
    int unknownFeatures;
    int unsupportedFeatures;  // clothoid, curve dimension, external symbol
    int refusedFeatures;
    int droppedEntries;
    int cutStrings;
    int strayFeatures;
    // Writing.
    int refusedWrites;
    int cutWrites;
    int droppedWrites;
};
