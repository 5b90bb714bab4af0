// JPEG files through libjpeg(-turbo). Its errors come back by longjmp, so
// the frames that call it hold only objects that may be left that way.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// jpeglib.h wants FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "imagekit/imagekit.h"
#include "kit_internal.h"
#include "loaded_libraries.h"
#include "platform/file.h"

namespace {

// Once an entry point has seen the library loaded.
const imagekit::JpegFunctions& Jpeg() { return *imagekit::LoadedJpeg(); }

// `base` must stay the first member: libjpeg keeps only a pointer to it, which Fail casts back to
// reach `back`.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf back;
};

// libjpeg requires that this handler never returns. The jump lands in the setjmp branch of Decode
// or Encode, which then answers false.
[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1); }

// Warnings are silent, except that a file which ends early is damage.
void Message(j_common_ptr info, int level) {
    // Warnings arrive with level -1. Without this jump libjpeg would supply an end marker itself
    // and decode the missing part as filler.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) Fail(info);
}

void Quiet(j_common_ptr) {}

// std_error fills in the whole table, so the three replacements must follow it.
void Prepare(ErrorManager* errors) {
    Jpeg().std_error(&errors->base);
    errors->base.error_exit = Fail;
    errors->base.emit_message = Message;
    errors->base.output_message = Quiet;
}

// The JFIF density as pixels per metre; none for a mere aspect ratio.
void Density(const jpeg_decompress_struct& d, int32_t* x, int32_t* y) {
    // 300 dots per inch become 300 × 39.3701 = 11811.03 per metre.
    const double unit = d.density_unit == 1 ? 39.3701 : d.density_unit == 2 ? 100.0 : 0.0;
    *x = imagekit::PerMetre(d.X_density * unit, 1.0);
    *y = imagekit::PerMetre(d.Y_density * unit, 1.0);
}

bool Decode(FILE* file, uint64_t maxPixelBytes, uint64_t memoryLimit, imagekit::NewImage* image) {
    ErrorManager errors;
    jpeg_decompress_struct d;
    d.err = &errors.base;
    Prepare(&errors);
    // Set before the create call, which can already fail on a version or size mismatch.
    if (setjmp(errors.back)) {
        Jpeg().destroy_decompress(&d);
        return false;
    }
    Jpeg().create_decompress(&d, JPEG_LIB_VERSION, sizeof d);
    // Progressive files keep every coefficient of the image until the end;
    // beyond this the library refuses rather than allocates.
    d.mem->max_memory_to_use = static_cast<long>(memoryLimit);
    Jpeg().stdio_src(&d, file);
    Jpeg().read_header(&d, TRUE);
    // Must follow read_header, which picks a default. BGR is the byte order of packed rows, so
    // read_scanlines can write straight into the image.
    d.out_color_space = JCS_EXT_BGR;
    int32_t xRes;
    int32_t yRes;
    Density(d, &xRes, &yRes);
    // Yields the output size early, so Make can refuse an image over the limit before
    // start_decompress allocates its working buffers.
    Jpeg().calc_output_dimensions(&d);
    if (!image->Make(24, d.output_width, d.output_height, maxPixelBytes, xRes, yRes)) {
        Jpeg().destroy_decompress(&d);
        return false;
    }
    Jpeg().start_decompress(&d);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = image->RowFromTop(d.output_scanline);
        Jpeg().read_scanlines(&d, &row, 1);
    }
    // Reads on to the end marker, so a file cut just after its last pixel row still fails through
    // Message.
    Jpeg().finish_decompress(&d);
    Jpeg().destroy_decompress(&d);
    return true;
}

bool Encode(const IKPackedView& image, int quality, const char* software, std::vector<uint8_t>* out) {
    std::vector<uint8_t> row(3 * static_cast<size_t>(image.shape.width));
    // Null and 0 make mem_dest allocate with malloc and grow the buffer itself, hence std::free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ErrorManager errors;
    jpeg_compress_struct c;
    c.err = &errors.base;
    Prepare(&errors);
    if (setjmp(errors.back)) {
        Jpeg().destroy_compress(&c);
        std::free(buffer);
        return false;
    }
    Jpeg().create_compress(&c, JPEG_LIB_VERSION, sizeof c);
    Jpeg().mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(image.shape.width);
    c.image_height = static_cast<JDIMENSION>(image.shape.height);
    c.input_components = 3;
    c.in_color_space = JCS_EXT_BGR;
    // Derives its settings from in_color_space, which must be set by now, and resets quality and
    // density, which must therefore come later.
    Jpeg().set_defaults(&c);
    Jpeg().set_quality(&c, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    // The upper bound keeps the rounded value within 16 bits: (6553500 + 50) / 100 = 65535. 11811
    // per metre is stored as 118. Outside the range the default from set_defaults stays, a plain
    // 1:1 aspect ratio.
    if (image.info.biXPelsPerMeter > 0 && image.info.biYPelsPerMeter > 0 &&
        image.info.biXPelsPerMeter <= 6553500 && image.info.biYPelsPerMeter <= 6553500) {
        c.density_unit = 2;  // dots per centimetre
        c.X_density = static_cast<UINT16>((image.info.biXPelsPerMeter + 50) / 100);
        c.Y_density = static_cast<UINT16>((image.info.biYPelsPerMeter + 50) / 100);
    }
    Jpeg().start_compress(&c, TRUE);
    // A marker may only be written between start_compress and the first scanline.
    if (software != nullptr && *software != '\0')
        Jpeg().write_marker(&c, JPEG_COM, reinterpret_cast<const JOCTET*>(software),
                            static_cast<unsigned>(std::strlen(software)));
    while (c.next_scanline < c.image_height) {
        imagekit::RowAsBgr(image, c.next_scanline, row.data());
        JSAMPROW rows = row.data();
        Jpeg().write_scanlines(&c, &rows, 1);
    }
    // `buffer` and `size` describe the complete file only after this call.
    Jpeg().finish_compress(&c);
    Jpeg().destroy_compress(&c);
    out->assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}  // namespace

HGLOBAL IKJpegFileLoad(const char* path, uint64_t maxPixelBytes) {
    CFile file;
    if (path == nullptr || imagekit::LoadedJpeg() == nullptr ||
        !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return nullptr;
    // fclose closes the descriptor its stream was made from; the duplicate leaves the one in
    // `file` open.
    const int fd = dup(file.m_hFile);
    FILE* stream = fd < 0 ? nullptr : fdopen(fd, "rb");
    if (stream == nullptr) {
        if (fd >= 0) close(fd);
        return nullptr;
    }
    imagekit::NewImage image;
    const bool read = Decode(stream, maxPixelBytes, imagekit::ReaderMemoryLimit(fd, maxPixelBytes), &image);
    std::fclose(stream);
    return read ? image.Release() : nullptr;
}

BOOL IKJpegFileSave(const char* path, HGLOBAL image, int quality, const char* software) {
    IKPackedView view;
    if (path == nullptr || imagekit::LoadedJpeg() == nullptr || !IKLockPacked(image, &view)) return FALSE;
    std::vector<uint8_t> bytes;
    const bool encoded = Encode(view, quality, software, &bytes);
    GlobalUnlock(image);
    // `bytes` is a separate copy, so the image is already unlocked here, and a failed encode never
    // touches the file at `path`.
    return encoded && imagekit::SaveFile(path, bytes);
}
