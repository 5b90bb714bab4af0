/*
 * Opens the JPEG and TIFF libraries with dlopen and fills one table of function pointers for each,
 * which the rest of the kit calls through. Both entry points work alike: a function-local static
 * runs a lambda once, the lambda opens the library and looks up its functions by name, and the
 * resulting pointer is kept for later calls. A table is handed out only when complete, so callers
 * check the one pointer and not the single functions.
 */
#include "loaded_libraries.h"

#include <dlfcn.h>

namespace imagekit {

namespace {

// Sets `*function` to `name` of `library`; false when it is missing.
template <typename Function>
bool Find(void* library, const char* name, Function* function) {
    *function = reinterpret_cast<Function>(dlsym(library, name));
    // A null here ends the && chain of the caller, so the remaining names are not looked up.
    return *function != nullptr;
}

// The library the kit was built against (its file name, from the build).
void* Open(const char* name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }

}  // namespace

// C++ initialises the local static once even when several threads arrive together. A failure is
// kept as well: after one null answer, later calls answer null without trying again.
const JpegFunctions* LoadedJpeg() {
    static const JpegFunctions* const loaded = []() -> const JpegFunctions* {
        // Open uses RTLD_NOW, so a library with unresolved functions fails here and not in the
        // middle of a decode. The handle is never closed, which keeps the pointers in the table
        // valid until the program ends.
        void* library = Open(IMAGEKIT_JPEG_LIBRARY);
        if (library == nullptr) return nullptr;
        static JpegFunctions f{};
        const bool all = Find(library, "jpeg_std_error", &f.std_error) &&
                         Find(library, "jpeg_CreateDecompress", &f.create_decompress) &&
                         Find(library, "jpeg_destroy_decompress", &f.destroy_decompress) &&
                         Find(library, "jpeg_stdio_src", &f.stdio_src) &&
                         Find(library, "jpeg_read_header", &f.read_header) &&
                         Find(library, "jpeg_calc_output_dimensions", &f.calc_output_dimensions) &&
                         Find(library, "jpeg_start_decompress", &f.start_decompress) &&
                         Find(library, "jpeg_read_scanlines", &f.read_scanlines) &&
                         Find(library, "jpeg_finish_decompress", &f.finish_decompress) &&
                         Find(library, "jpeg_CreateCompress", &f.create_compress) &&
                         Find(library, "jpeg_destroy_compress", &f.destroy_compress) &&
                         Find(library, "jpeg_mem_dest", &f.mem_dest) &&
                         Find(library, "jpeg_set_defaults", &f.set_defaults) &&
                         Find(library, "jpeg_set_quality", &f.set_quality) &&
                         Find(library, "jpeg_start_compress", &f.start_compress) &&
                         Find(library, "jpeg_write_marker", &f.write_marker) &&
                         Find(library, "jpeg_write_scanlines", &f.write_scanlines) &&
                         Find(library, "jpeg_finish_compress", &f.finish_compress);
        // `f` is static, so its address outlives the lambda. A partly filled table stays behind
        // but is never handed out.
        return all ? &f : nullptr;
    }();
    return loaded;
}

// Independent of LoadedJpeg: either library may be absent while the other works. Reading and
// writing share this table, so a libtiff without the TIFFOpenOptions functions disables both.
const TiffFunctions* LoadedTiff() {
    static const TiffFunctions* const loaded = []() -> const TiffFunctions* {
        void* library = Open(IMAGEKIT_TIFF_LIBRARY);
        if (library == nullptr) return nullptr;
        static TiffFunctions f{};
        const bool all =
            Find(library, "TIFFOpenOptionsAlloc", &f.OpenOptionsAlloc) &&
            Find(library, "TIFFOpenOptionsFree", &f.OpenOptionsFree) &&
            Find(library, "TIFFOpenOptionsSetErrorHandlerExtR", &f.OpenOptionsSetErrorHandlerExtR) &&
            Find(library, "TIFFOpenOptionsSetWarningHandlerExtR", &f.OpenOptionsSetWarningHandlerExtR) &&
            Find(library, "TIFFOpenOptionsSetMaxSingleMemAlloc", &f.OpenOptionsSetMaxSingleMemAlloc) &&
            Find(library, "TIFFFdOpenExt", &f.FdOpenExt) && Find(library, "TIFFClose", &f.Close) &&
            Find(library, "TIFFFlush", &f.Flush) && Find(library, "TIFFGetField", &f.GetField) &&
            Find(library, "TIFFGetFieldDefaulted", &f.GetFieldDefaulted) &&
            Find(library, "TIFFSetField", &f.SetField) && Find(library, "TIFFIsTiled", &f.IsTiled) &&
            Find(library, "TIFFScanlineSize", &f.ScanlineSize) && Find(library, "TIFFReadScanline", &f.ReadScanline) &&
            Find(library, "TIFFWriteScanline", &f.WriteScanline) && Find(library, "TIFFRGBAImageOK", &f.RGBAImageOK) &&
            Find(library, "TIFFReadRGBAImageOriented", &f.ReadRGBAImageOriented) &&
            Find(library, "TIFFDefaultStripSize", &f.DefaultStripSize) &&
            Find(library, "TIFFWriteDirectory", &f.WriteDirectory);
        // A function added to TiffFunctions needs its own Find in the chain above; otherwise its
        // pointer stays null while `all` is still true.
        return all ? &f : nullptr;
    }();
    return loaded;
}

}  // namespace imagekit
