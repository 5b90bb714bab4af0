// CRasterPort on one record, its library (and with it the imaging kit and
// the scanner's libraries) loaded at the first use (loaded/raster_port.h).
// A library that cannot be loaded leaves no port: every operation answers
// 0 and Why says what the system said.
#pragma once

#include <cstdint>
#include <string>

#include "loaded/raster_port.h"

class CLoadedRaster {
public:
    CLoadedRaster(BMPDATA* record, uint64_t pixelCapacity, uint64_t paletteCapacity) {
        entries_ = korvo_loaded::Entries<RasterPortEntries>(kRasterPortLibrary, &why_);
        if (entries_ != nullptr) port_ = entries_->make(record, pixelCapacity, paletteCapacity);
    }
    ~CLoadedRaster() {
        if (port_ != nullptr) entries_->release(port_);
    }
    CLoadedRaster(const CLoadedRaster&) = delete;
    CLoadedRaster& operator=(const CLoadedRaster&) = delete;

    bool Loaded() const { return port_ != nullptr; }
    // Why the library could not be loaded; empty when it was.
    const std::string& Why() const { return why_; }

    int ReadFile(const char* path) { return port_ != nullptr ? entries_->read_file(*port_, path) : 0; }
    int WriteFile(const char* path) { return port_ != nullptr ? entries_->write_file(*port_, path) : 0; }
    int GetImage(int device) { return port_ != nullptr ? entries_->get_image(*port_, device) : 0; }
    CRasterPort::Error LastError() const { return port_ != nullptr ? port_->LastError() : CRasterPort::kKitFailed; }
    const char* AcquiredPath() const { return port_ != nullptr ? port_->AcquiredPath() : ""; }

private:
    const RasterPortEntries* entries_ = nullptr;
    CRasterPort* port_ = nullptr;
    std::string why_;
};
