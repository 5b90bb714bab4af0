// The entry points this library hands back to a program that loads it at
// its first use (loaded/raster_port.h).
#include "loaded/raster_port.h"

namespace {

CRasterPort* Make(BMPDATA* record, uint64_t pixel_capacity, uint64_t palette_capacity) {
    return new CRasterPort(record, pixel_capacity, palette_capacity);
}

void Release(CRasterPort* port) { delete port; }

int ReadFile(CRasterPort& port, const char* path) { return port.ReadFile(path); }
int WriteFile(CRasterPort& port, const char* path) { return port.WriteFile(path); }
int GetImage(CRasterPort& port, int device) { return port.GetImage(device); }

constexpr RasterPortEntries kEntries{Make, Release, ReadFile, WriteFile, GetImage};

}  // namespace

extern "C" const RasterPortEntries* KorvoRasterPortEntries() { return &kEntries; }
