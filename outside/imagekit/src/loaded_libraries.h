// libjpeg and libtiff, loaded at their first use rather than with the
// program: with the compression libraries they bring they are six
// libraries and about 800 symbol lookups that the dynamic loader would
// otherwise do at every start of a program that links the kit. SANE stays
// linked: loaded at its first use, the leak checker at the end of a test
// run could not always stop the threads its backends leave. Each answers
// nullptr when its library cannot be loaded or lacks a function; the
// caller then fails as it does on a file it cannot read.
#pragma once

#include <cstdio>

// jpeglib.h wants FILE and size_t declared first.
#include <jpeglib.h>
#include <tiffio.h>

namespace imagekit {

struct JpegFunctions {
    decltype(&jpeg_std_error) std_error;
    decltype(&jpeg_CreateDecompress) create_decompress;
    decltype(&jpeg_destroy_decompress) destroy_decompress;
    decltype(&jpeg_stdio_src) stdio_src;
    decltype(&jpeg_read_header) read_header;
    decltype(&jpeg_calc_output_dimensions) calc_output_dimensions;
    decltype(&jpeg_start_decompress) start_decompress;
    decltype(&jpeg_read_scanlines) read_scanlines;
    decltype(&jpeg_finish_decompress) finish_decompress;
    decltype(&jpeg_CreateCompress) create_compress;
    decltype(&jpeg_destroy_compress) destroy_compress;
    decltype(&jpeg_mem_dest) mem_dest;
    decltype(&jpeg_set_defaults) set_defaults;
    decltype(&jpeg_set_quality) set_quality;
    decltype(&jpeg_start_compress) start_compress;
    decltype(&jpeg_write_marker) write_marker;
    decltype(&jpeg_write_scanlines) write_scanlines;
    decltype(&jpeg_finish_compress) finish_compress;
};

struct TiffFunctions {
    decltype(&TIFFOpenOptionsAlloc) OpenOptionsAlloc;
    decltype(&TIFFOpenOptionsFree) OpenOptionsFree;
    decltype(&TIFFOpenOptionsSetErrorHandlerExtR) OpenOptionsSetErrorHandlerExtR;
    decltype(&TIFFOpenOptionsSetWarningHandlerExtR) OpenOptionsSetWarningHandlerExtR;
    decltype(&TIFFOpenOptionsSetMaxSingleMemAlloc) OpenOptionsSetMaxSingleMemAlloc;
    decltype(&TIFFFdOpenExt) FdOpenExt;
    decltype(&TIFFClose) Close;
    decltype(&TIFFFlush) Flush;
    decltype(&TIFFGetField) GetField;
    decltype(&TIFFGetFieldDefaulted) GetFieldDefaulted;
    decltype(&TIFFSetField) SetField;
    decltype(&TIFFIsTiled) IsTiled;
    decltype(&TIFFScanlineSize) ScanlineSize;
    decltype(&TIFFReadScanline) ReadScanline;
    decltype(&TIFFWriteScanline) WriteScanline;
    decltype(&TIFFRGBAImageOK) RGBAImageOK;
    decltype(&TIFFReadRGBAImageOriented) ReadRGBAImageOriented;
    decltype(&TIFFDefaultStripSize) DefaultStripSize;
    decltype(&TIFFWriteDirectory) WriteDirectory;
};

const JpegFunctions* LoadedJpeg();
const TiffFunctions* LoadedTiff();

}  // namespace imagekit
