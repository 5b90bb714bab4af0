// CRasterPort: raster image files and scanning for one placed-image record.
//
// The caller builds an object on its BMPDATA record, whose palette and
// pixel buffers it owns, tells it how large those buffers are, and calls
// one operation. The file format follows the path's ending: ".bmp" and
// ".psd" by this library's own code; ".jpg"/".jpeg", ".tif" and ".pcx"
// through the imaging kit (outside/imagekit), linked directly. Acquisition
// from a scanner or camera goes through the kit too and leaves the image in
// the record and in TEMP\twain.bmp.
//
// Every reader treats its file as untrusted: sizes are checked against the
// headers, the bytes the file holds and the caller's buffers, and a file
// that is damaged or not supported is refused. A refused read answers 0,
// leaves the record exactly as it was and says why through LastError.
// Writers save atomically and answer 0 when the file could not be written.
// The library shows no messages.
#pragma once

#include <cstdint>
#include <string>

#include "records/figures.h"
#include "zeminfo/zeminfo.h"

class CRasterPort : public CZemInfo {
public:
    // Why the last operation answered 0.
    enum Error {
        kNone = 0,
        kUnknownFormat,  // the path's ending names no format
        kCannotOpen,     // the file cannot be opened
        kDamaged,        // the file is shorter than or disagrees with its headers
        kUnsupported,    // a depth, compression or layout this library does not read or write
        kTooLarge,       // the image does not fit the caller's buffers or the format's limits
        kNoBuffer,       // the record lacks a buffer the image needs
        kKitFailed,      // the imaging kit could not read or write the file
        kCannotWrite,    // the file could not be written whole
        kScanFailed,     // no device, or no image acquired
    };

    // The callers' palette buffer: 256 entries.
    static constexpr uint64_t kPaletteBytes = 1024;
    static constexpr size_t kPathBytes = 360;

    // Works on `record`, whose pixel buffer holds `pixelCapacity` bytes and
    // whose palette buffer holds `paletteCapacity` bytes.
    CRasterPort(BMPDATA* record, uint64_t pixelCapacity, uint64_t paletteCapacity = kPaletteBytes);
    ~CRasterPort();
    CRasterPort(const CRasterPort&) = default;
    CRasterPort& operator=(const CRasterPort&) = default;

    // Fills the record from the file; 1 done, 0 refused.
    int ReadFile(const char* path);
    // Writes the record's image to the file; 1 done, 0 refused or failed.
    int WriteFile(const char* path);
    // Acquires an image: 0 from a scanner, any other value from a camera.
    // 1 when the image is in the record and in TEMP\twain.bmp (then named
    // by AcquiredPath), else 0 with the record and the path unchanged.
    int GetImage(int device);

    Error LastError() const { return error_; }
    const char* AcquiredPath() const { return path_; }

    // The header of the last PSD file read (cleared when a PSD read starts;
    // filled when it succeeds).
    struct PsdHeader {
        char signature[5];
        int16_t version;
        int16_t channels;
        int32_t rows;
        int32_t columns;
        int16_t depth;
        int16_t mode;
        uint32_t modeDataLength;
        uint32_t resourcesLength;
        uint32_t layersLength;
        int16_t compression;
    };
    const PsdHeader& Psd() const { return psd_; }
    int32_t PsdWidth() const { return psdWidth_; }
    int32_t PsdHeight() const { return psdHeight_; }

    // The widest and highest PSD image (version 1).
    static constexpr int32_t kPsdMaxSide = 30000;

private:
    int ReadBmpFile(const char* path);
    int ReadJpgFile(const char* path);
    int ReadTifFile(const char* path);
    int ReadPsdFile(const char* path);
    int ReadPcxFile(const char* path);
    int WriteBmpFile(const char* path);
    int WriteJpgFile(const char* path);
    int WriteTifFile(const char* path);
    int WritePsdFile(const char* path);
    int WritePcxFile(const char* path);
    // The text after the path's last '.', at most 99 characters; empty
    // without a '.'.
    static std::string GetFileAttribute(const char* path);
    int Scanner();
    int Camera();
    int Acquire(int source);
    static int TakeScan(void* image, void* port);

    int Fail(Error error);
    // Reads through one of the kit's loaders.
    int ReadThroughKit(void* (*load)(const char*, uint64_t), const char* path);
    // Writes through one of the kit's savers.
    template <class Save>
    int WriteThroughKit(Save save, const char* path);

    BMPDATA* record_;
    uint64_t pixelCapacity_;
    uint64_t paletteCapacity_;
    Error error_ = kNone;
    int32_t psdWidth_ = 0;
    int32_t psdHeight_ = 0;
    PsdHeader psd_{};
    char path_[kPathBytes] = {};
};
