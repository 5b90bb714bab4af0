// Checked reading of device-independent bitmaps.
#include "platform/dc.h"

bool CDibLayout::Read(const BITMAPINFOHEADER& header) {
    *this = CDibLayout{};
    // Later header versions only append fields; the palette follows biSize.
    const bool knownSize = header.biSize >= sizeof(BITMAPINFOHEADER) && header.biSize <= 124;
    const int bits = header.biBitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 24;
    if (!knownSize || !knownDepth || header.biPlanes != 1 || header.biCompression != BI_RGB) {
        return false;
    }
    if (header.biWidth <= 0 || header.biHeight <= 0) return false;
    const uint64_t rowBits = static_cast<uint64_t>(header.biWidth) * static_cast<uint64_t>(bits);
    const uint64_t rowBytes = (rowBits + 31) / 32 * 4;
    const uint64_t total = rowBytes * static_cast<uint64_t>(header.biHeight);
    if (total > kMaxBytes) return false;
    if (header.biSizeImage != 0 && header.biSizeImage < total) return false;
    width = header.biWidth;
    height = header.biHeight;
    bitCount = bits;
    stride = static_cast<size_t>(rowBytes);
    imageSize = static_cast<size_t>(total);
    return true;
}

COLORREF CDibLayout::Pixel(const BYTE* bits, const RGBQUAD* palette, int paletteCount, int x,
                           int y) const {
    const BYTE* row = bits + static_cast<size_t>(height - 1 - y) * stride;
    int index = 0;
    switch (bitCount) {
    case 24: {
        const BYTE* p = row + static_cast<size_t>(x) * 3;
        return RGB(p[2], p[1], p[0]);
    }
    case 8: index = row[x]; break;
    case 4: index = (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F); break;
    case 1: index = (row[x / 8] >> (7 - x % 8)) & 1; break;
    default: return RGB(0, 0, 0);
    }
    if (palette == nullptr || index >= paletteCount) return RGB(0, 0, 0);
    const RGBQUAD& q = palette[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}
