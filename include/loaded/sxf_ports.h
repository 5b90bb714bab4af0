// What the SXF converters hand back to a program that loads them at their
// first use (platform/loaded_library.h): P21Port (the P21 form) and SfcPort
// (the SFC form), each with the process's one converter of its form, made
// at its first call. Both share the SXF core, and with it the one
// conversion a process runs at a time.
#pragma once

#include <string>

#include "platform/loaded_library.h"

struct SxfPortEntries {
    // True while a conversion of either form runs.
    bool (*converting)();
    // The SXF file `source` read into the native drawing file `target`; its
    // raster images are sought in `image_folder` (ending in '/'; empty: the
    // folder of `source`) and its reasons name `user_file` (empty: `source`).
    // 1 when the target was written.
    int (*read_file)(const char* source, const char* target, const std::string& image_folder,
                     const std::string& user_file);
    // The drawing now loaded written as an SXF file at `target`: 1 when written.
    int (*write_file)(const char* target);
    // Why the last conversion of this form converted nothing (CP932); empty
    // when it converted or the user stopped it.
    std::string (*reason)();
    // What the last conversion of this form that succeeded left out (CP932).
    std::string (*end_message)();
};

extern "C" const SxfPortEntries* KorvoP21PortEntries();
extern "C" const SxfPortEntries* KorvoSfcPortEntries();

inline constexpr korvo_loaded::LoadedLibrary kP21PortLibrary{"libP21Port.so", "KorvoP21PortEntries"};
inline constexpr korvo_loaded::LoadedLibrary kSfcPortLibrary{"libSfcPort.so", "KorvoSfcPortEntries"};
