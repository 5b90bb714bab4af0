// What the raster port (RasterPort, RasterPort/RasterPort.h) hands back to
// a program that loads it at its first use (platform/loaded_library.h),
// and with it the imaging kit and the scanner's libraries it links.
#pragma once

#include <cstdint>

#include "RasterPort/RasterPort.h"
#include "platform/loaded_library.h"

struct RasterPortEntries {
    // A port on `record`, whose pixel and palette buffers hold the given
    // bytes (CRasterPort's constructor); given back through release.
    CRasterPort* (*make)(BMPDATA* record, uint64_t pixel_capacity, uint64_t palette_capacity);
    void (*release)(CRasterPort* port);
    // CRasterPort's operations: 1 done, else 0 with port.LastError().
    int (*read_file)(CRasterPort& port, const char* path);
    int (*write_file)(CRasterPort& port, const char* path);
    int (*get_image)(CRasterPort& port, int device);
};

extern "C" const RasterPortEntries* KorvoRasterPortEntries();

inline constexpr korvo_loaded::LoadedLibrary kRasterPortLibrary{"libRasterPort.so", "KorvoRasterPortEntries"};
