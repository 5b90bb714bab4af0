// libjpeg, libtiff and SANE, loaded at their first use rather than with
// the program: with the compression, scanner, USB and XML libraries they
// bring they are a dozen libraries that the dynamic loader would otherwise
// map and relocate at every start of a program that links the kit, for
// images and scans that most sessions never touch. Each answers nullptr
// when its library cannot be loaded or lacks a function; the caller then
// fails as it does on a file it cannot read or a scanner it cannot reach.
#pragma once

#include <cstdio>

// jpeglib.h wants FILE and size_t declared first.
#include <jpeglib.h>
#include <sane/sane.h>
#include <tiffio.h>

namespace imagekit {

struct JpegFunctions {
    decltype(&jpeg_std_error) std_error;
    decltype(&jpeg_CreateDecompress) create_decompress;
    decltype(&jpeg_CreateCompress) create_compress;
    decltype(&jpeg_destroy_decompress) destroy_decompress;
    decltype(&jpeg_destroy_compress) destroy_compress;
    decltype(&jpeg_stdio_src) stdio_src;
    decltype(&jpeg_mem_dest) mem_dest;
    decltype(&jpeg_read_header) read_header;
    decltype(&jpeg_calc_output_dimensions) calc_output_dimensions;
    decltype(&jpeg_start_decompress) start_decompress;
    decltype(&jpeg_read_scanlines) read_scanlines;
    decltype(&jpeg_finish_decompress) finish_decompress;
    decltype(&jpeg_set_defaults) set_defaults;
    decltype(&jpeg_set_quality) set_quality;
    decltype(&jpeg_start_compress) start_compress;
    decltype(&jpeg_write_marker) write_marker;
    decltype(&jpeg_write_scanlines) write_scanlines;
    decltype(&jpeg_finish_compress) finish_compress;
};

struct TiffFunctions {
    decltype(&TIFFOpenOptionsAlloc) open_options_alloc;
    decltype(&TIFFOpenOptionsFree) open_options_free;
    decltype(&TIFFOpenOptionsSetErrorHandlerExtR) open_options_set_error_handler;
    decltype(&TIFFOpenOptionsSetWarningHandlerExtR) open_options_set_warning_handler;
    decltype(&TIFFOpenOptionsSetMaxSingleMemAlloc) open_options_set_max_single_mem_alloc;
    decltype(&TIFFFdOpenExt) fd_open_ext;
    decltype(&TIFFClose) close;
    decltype(&TIFFFlush) flush;
    decltype(&TIFFGetField) get_field;
    decltype(&TIFFGetFieldDefaulted) get_field_defaulted;
    decltype(&TIFFSetField) set_field;
    decltype(&TIFFIsTiled) is_tiled;
    decltype(&TIFFScanlineSize) scanline_size;
    decltype(&TIFFReadScanline) read_scanline;
    decltype(&TIFFWriteScanline) write_scanline;
    decltype(&TIFFRGBAImageOK) rgba_image_ok;
    decltype(&TIFFReadRGBAImageOriented) read_rgba_image_oriented;
    decltype(&TIFFDefaultStripSize) default_strip_size;
    decltype(&TIFFWriteDirectory) write_directory;
};

struct SaneFunctions {
    decltype(&sane_init) init;
    decltype(&sane_exit) exit;
    decltype(&sane_get_devices) get_devices;
    decltype(&sane_open) open;
    decltype(&sane_close) close;
    decltype(&sane_get_option_descriptor) get_option_descriptor;
    decltype(&sane_control_option) control_option;
    decltype(&sane_get_parameters) get_parameters;
    decltype(&sane_start) start;
    decltype(&sane_read) read;
    decltype(&sane_cancel) cancel;
};

const JpegFunctions* LoadedJpeg();
const TiffFunctions* LoadedTiff();
const SaneFunctions* LoadedSane();

}  // namespace imagekit
