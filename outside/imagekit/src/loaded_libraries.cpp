#include "loaded_libraries.h"

#include <dlfcn.h>

namespace imagekit {

namespace {

// Sets `*function` to `name` of `library`; false when it is missing.
template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    return *function != nullptr;
}

// The library of the headers the kit was built against (its name found by
// the build), loaded once; nullptr when it cannot be.
void* Open(const char* name, int scope = RTLD_LOCAL) { return dlopen(name, RTLD_NOW | scope); }

}  // namespace

const JpegFunctions* LoadedJpeg() {
    static const JpegFunctions* const loaded = []() -> const JpegFunctions* {
        void* library = Open(IMAGEKIT_JPEG_LIBRARY);
        if (library == nullptr) return nullptr;
        static JpegFunctions f{};
        const bool all = Find(library, "jpeg_std_error", &f.std_error) &&
                         Find(library, "jpeg_CreateDecompress", &f.create_decompress) &&
                         Find(library, "jpeg_CreateCompress", &f.create_compress) &&
                         Find(library, "jpeg_destroy_decompress", &f.destroy_decompress) &&
                         Find(library, "jpeg_destroy_compress", &f.destroy_compress) &&
                         Find(library, "jpeg_stdio_src", &f.stdio_src) &&
                         Find(library, "jpeg_mem_dest", &f.mem_dest) &&
                         Find(library, "jpeg_read_header", &f.read_header) &&
                         Find(library, "jpeg_calc_output_dimensions", &f.calc_output_dimensions) &&
                         Find(library, "jpeg_start_decompress", &f.start_decompress) &&
                         Find(library, "jpeg_read_scanlines", &f.read_scanlines) &&
                         Find(library, "jpeg_finish_decompress", &f.finish_decompress) &&
                         Find(library, "jpeg_set_defaults", &f.set_defaults) &&
                         Find(library, "jpeg_set_quality", &f.set_quality) &&
                         Find(library, "jpeg_start_compress", &f.start_compress) &&
                         Find(library, "jpeg_write_marker", &f.write_marker) &&
                         Find(library, "jpeg_write_scanlines", &f.write_scanlines) &&
                         Find(library, "jpeg_finish_compress", &f.finish_compress);
        return all ? &f : nullptr;
    }();
    return loaded;
}

const TiffFunctions* LoadedTiff() {
    static const TiffFunctions* const loaded = []() -> const TiffFunctions* {
        void* library = Open(IMAGEKIT_TIFF_LIBRARY);
        if (library == nullptr) return nullptr;
        static TiffFunctions f{};
        const bool all =
            Find(library, "TIFFOpenOptionsAlloc", &f.open_options_alloc) &&
            Find(library, "TIFFOpenOptionsFree", &f.open_options_free) &&
            Find(library, "TIFFOpenOptionsSetErrorHandlerExtR", &f.open_options_set_error_handler) &&
            Find(library, "TIFFOpenOptionsSetWarningHandlerExtR", &f.open_options_set_warning_handler) &&
            Find(library, "TIFFOpenOptionsSetMaxSingleMemAlloc", &f.open_options_set_max_single_mem_alloc) &&
            Find(library, "TIFFFdOpenExt", &f.fd_open_ext) && Find(library, "TIFFClose", &f.close) &&
            Find(library, "TIFFFlush", &f.flush) && Find(library, "TIFFGetField", &f.get_field) &&
            Find(library, "TIFFGetFieldDefaulted", &f.get_field_defaulted) &&
            Find(library, "TIFFSetField", &f.set_field) && Find(library, "TIFFIsTiled", &f.is_tiled) &&
            Find(library, "TIFFScanlineSize", &f.scanline_size) &&
            Find(library, "TIFFReadScanline", &f.read_scanline) &&
            Find(library, "TIFFWriteScanline", &f.write_scanline) &&
            Find(library, "TIFFRGBAImageOK", &f.rgba_image_ok) &&
            Find(library, "TIFFReadRGBAImageOriented", &f.read_rgba_image_oriented) &&
            Find(library, "TIFFDefaultStripSize", &f.default_strip_size) &&
            Find(library, "TIFFWriteDirectory", &f.write_directory);
        return all ? &f : nullptr;
    }();
    return loaded;
}

const SaneFunctions* LoadedSane() {
    static const SaneFunctions* const loaded = []() -> const SaneFunctions* {
        // In the program's scope, as when it was linked: loaded on its own,
        // its backends left the names of a scan's devices unfreed.
        void* library = Open(IMAGEKIT_SANE_LIBRARY, RTLD_GLOBAL);
        if (library == nullptr) return nullptr;
        static SaneFunctions f{};
        const bool all = Find(library, "sane_init", &f.init) && Find(library, "sane_exit", &f.exit) &&
                         Find(library, "sane_get_devices", &f.get_devices) && Find(library, "sane_open", &f.open) &&
                         Find(library, "sane_close", &f.close) &&
                         Find(library, "sane_get_option_descriptor", &f.get_option_descriptor) &&
                         Find(library, "sane_control_option", &f.control_option) &&
                         Find(library, "sane_get_parameters", &f.get_parameters) &&
                         Find(library, "sane_start", &f.start) && Find(library, "sane_read", &f.read) &&
                         Find(library, "sane_cancel", &f.cancel);
        return all ? &f : nullptr;
    }();
    return loaded;
}

}  // namespace imagekit
