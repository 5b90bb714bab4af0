// What the JWC converter (JwcPort, JwcPort/JwcPort.h) hands back to a
// program that loads it at its first use (platform/loaded_library.h).
#pragma once

#include "platform/loaded_library.h"

struct JwcPortEntries {
    // The JWC drawing or JWK symbol file `source` (by its ending) converted
    // into the native drawing file `target`: 1 when written; else 0 with
    // why in *read_error (a CJwcPort::ReadError).
    int (*read_file)(const char* source, const char* target, int* read_error);
    // The drawing now loaded written as a JWC file at `target`: 1 when written.
    int (*write_file)(const char* target);
};

extern "C" const JwcPortEntries* KorvoJwcPortEntries();

inline constexpr korvo_loaded::LoadedLibrary kJwcPortLibrary{"libJwcPort.so", "KorvoJwcPortEntries"};
