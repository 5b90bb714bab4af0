// Device contexts: the drawing interface the core libraries paint through.
//
// A CDC keeps the drawing state (selected pen, brush and font, raster
// operation, background mode and colours, map mode) and turns each call into
// one primitive in device pixels, which it hands to the surface it is bound
// to. Two surfaces exist: CRecordingSurface (platform, headless, for tests)
// and the raster surface on a QImage (platform/qt, for the windows and for
// PNG output). The core libraries see only this header, never Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_USERSTYLE = 7;  // dash pattern from CPen's user style array

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;

// Raster operations of SetROP2: copy draws the pen colour, not inverts the
// destination (so drawing the same thing twice restores it).
constexpr int R2_NOT = 6;
constexpr int R2_COPYPEN = 13;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Map modes: MM_TEXT (logical = device pixels), the isotropic /
// anisotropic modes with window and viewport extents, and the four metric
// modes, whose logical unit is a fixed length on the device (0.1 mm,
// 0.01 mm, 0.01 inch, 0.001 inch) with y growing upward.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Stock objects.
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int NULL_PEN = 8;
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;

// Font weights and character sets used by the font records.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE DEFAULT_CHARSET = 1;

// DIB colour-table usage for StretchDIBits.
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

// GetPixel's answer for a point outside the surface (or without one).
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Polygon fill modes: only the odd-even rule is drawn.
constexpr int ALTERNATE = 1;

// Stretch modes: a stretched bitmap always takes the nearest pixel.
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// The document calls' answer when the surface is no printer.
constexpr int SP_ERROR = -1;

// GetDeviceCaps.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
// The screen a run without a window system answers for HORZRES / VERTRES.
constexpr int kHeadlessScreenWidth = 1920;
constexpr int kHeadlessScreenHeight = 1080;

// Cell height used for a font whose height is 0 ("default size").
constexpr int kDefaultFontHeight = 16;

#pragma pack(push, 1)
// Logical font as the font records of the drawing table describe one.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;   // tenths of a degree, counter-clockwise
    LONG lfOrientation;  // tenths of a degree
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];  // CP932, zero-terminated
};
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is 60 bytes");

// Whether two logical fonts are the same byte for byte. The text paths ask
// it for every character they measure or draw, so it compares a few words
// at once instead of walking the bytes.
inline bool SameLogFont(const LOGFONTA& a, const LOGFONTA& b) {
    static_assert(sizeof(LOGFONTA) == 7 * sizeof(uint64_t) + sizeof(uint32_t), "a logical font is 60 bytes");
    const auto* pa = reinterpret_cast<const unsigned char*>(&a);
    const auto* pb = reinterpret_cast<const unsigned char*>(&b);
    uint64_t differ = 0;
    for (size_t i = 0; i < 7; ++i) {
        uint64_t wa = 0, wb = 0;
        std::memcpy(&wa, pa + 8 * i, sizeof wa);
        std::memcpy(&wb, pb + 8 * i, sizeof wb);
        differ |= wa ^ wb;
    }
    uint32_t ta = 0, tb = 0;
    std::memcpy(&ta, pa + 56, sizeof ta);
    std::memcpy(&tb, pb + 56, sizeof tb);
    return (differ | (ta ^ tb)) == 0;
}

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// A logical palette: the version and count, then that many entries.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
#pragma pack(pop)

// A print job's name as the print system shows it.
struct DOCINFOA {
    int cbSize = sizeof(DOCINFOA);
    LPCSTR lpszDocName = nullptr;
    LPCSTR lpszOutput = nullptr;  // not followed: the printer chosen decides
};

// GDI objects. They are plain values; selecting one into a CDC copies its
// description, so an object may be destroyed while still "selected".
class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    bool IsCreated() const { return created_; }
    BOOL DeleteObject() { created_ = false; return TRUE; }

protected:
    bool created_ = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour);
    // A pen whose dashes alternate the given lengths in device pixels, stroke
    // first (PS_USERSTYLE).
    BOOL CreateUserPen(int width, COLORREF colour, const std::vector<DWORD>& dashes);

    int style = PS_SOLID;
    int width = 1;  // device pixels; 0 counts as 1
    COLORREF colour = 0;
    std::vector<DWORD> dashes;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateNullBrush();

    int style = BS_NULL;
    COLORREF colour = 0;
};

// A polygon region: the vertices as given (logical units of the CDC that
// fills it) and the fill rule, of which only ALTERNATE is taken.
class CRgn : public CGdiObject {
public:
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    std::vector<POINT> points;
};

// A logical palette. Every surface draws true colours, so a palette only
// keeps its entries; selecting and realising one change nothing drawn.
class CPalette : public CGdiObject {
public:
    BOOL CreatePalette(const LOGPALETTE* palette);
    std::vector<PALETTEENTRY> entries;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lf);
    // A font of the given size in tenths of a point on a 96 dpi screen
    // (lfHeight = -size in pixels); the face name is cut to 31 bytes without
    // splitting a double-byte character.
    BOOL CreatePointFont(int tenthsOfPoint, const char* faceName);

    // Height in device pixels whatever the map mode: negative is the
    // character (em) height, positive the cell height, 0 kDefaultFontHeight
    // as a cell height. lfWidth, when not 0, is the width of a half-width
    // character (half the em of a Japanese font). Face name in CP932.
    // Aligned so that its fields can be bound to references.
    alignas(4) LOGFONTA lf{};
};

// Bitmaps (device-dependent: 32 bits a pixel) are kept by handle, as the
// clipboard hands them over by handle; 0 is none.
using HBITMAP = uint32_t;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;  // always null: the pixels are reached through GetDIBits
};

// The pixels of a bitmap, row by row from the top.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

class CDC;

// A bitmap object owns its handle and deletes it when destroyed, unless the
// handle was detached.
class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A black bitmap of the size; refused (FALSE) for a size of 0 or less or
    // of more than 2^28 pixels, and when the object already holds one.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // The bitmap resource `id` of the program's resources (resource.h).
    BOOL LoadBitmap(UINT id);
    // Width, height, one plane of 32 bits; answers the bytes filled, 0
    // without a bitmap.
    int GetBitmap(BITMAP* out) const;
    BOOL DeleteObject();

    HBITMAP GetSafeHandle() const { return handle_; }
    operator HBITMAP() const { return handle_; }
    // Takes over a handle (FALSE when the object holds one or the handle is
    // no bitmap); Detach gives it up without deleting it.
    BOOL Attach(HBITMAP bitmap);
    HBITMAP Detach();

private:
    friend class CDC;
    HBITMAP handle_ = 0;
    bool owns_ = true;  // false for the stand-ins a memory DC hands back
};

// The size and pixels of a bitmap; false for a handle that is no bitmap.
bool GetBitmapPixels(HBITMAP bitmap, PixelImage* out);
// A new bitmap holding the pixels (size checked as CreateCompatibleBitmap
// does); 0 when refused. The caller deletes it with DeleteObject.
HBITMAP CreateBitmapFromPixels(const PixelImage& image);
// Deletes a bitmap; FALSE for an unknown handle and for the clipboard's own
// bitmaps, which the clipboard frees when it is emptied.
BOOL DeleteObject(HBITMAP bitmap);
// Fills a BITMAP (size at least sizeof(BITMAP)); answers the bytes filled,
// 0 for an unknown handle or a short buffer.
int GetObject(HBITMAP bitmap, int size, void* out);
// Converts rows of a bitmap into a device-independent bitmap of the format
// the header gives: BI_RGB, 24 bits, the bitmap's width, and its height
// (positive: rows bottom-up, `start` counting from the bottom row;
// negative: top-down). Rows are padded to 4 bytes with zeros. Writes
// min(lines, height - start) rows and answers that number; answers 0 and
// writes nothing when the header asks for another format, the handle is no
// bitmap, or the rows do not fit in `bitsSize` bytes. `dc` is not used.
int GetDIBits(CDC* dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, size_t bitsSize,
              BITMAPINFO* info, UINT usage);

// One primitive as the CDC hands it to a surface, in device pixels, with the
// drawing state that applies to it.
struct GdiState {
    CPen pen;
    CBrush brush;
    CFont font;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColour = 0xFFFFFF;
    COLORREF textColour = 0;
    // Where the primitive may change pixels, in the surface's device pixels
    // (right and bottom exclusive), besides the surface's own edges. A child
    // window drawing in its parent's pixels is clipped to its client area so.
    bool clipped = false;
    RECT clip{0, 0, 0, 0};
};

// A surface receives primitives in device pixels. Pixel (x, y) is the unit
// square from (x, y) to (x + 1, y + 1); rectangles and boxes are right and
// bottom exclusive. Drawing in R2_NOT inverts every pixel the primitive
// covers exactly once, so drawing it again restores the screen.
class CSurface {
public:
    virtual ~CSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Open chain of segments with the pen (no fill). A one-pixel pen leaves
    // out the last point of each segment, as GDI does: every joint is drawn
    // once, the end of the chain not at all, and chained LineTo's meet
    // without overlap. Wider pens have round ends and joints. Dashes run on
    // across vertices.
    virtual void Polyline(const POINT* pts, int n, const GdiState& s) = 0;
    // Closed polygon: filled with the brush (alternate rule, pixels whose
    // centre is inside), outlined with the pen through the vertex pixels.
    virtual void Polygon(const POINT* pts, int n, const GdiState& s) = 0;
    // Ellipse inscribed in the box: filled with the brush, outlined with the pen.
    virtual void Ellipse(const RECT& box, const GdiState& s) = 0;
    // Elliptic arc of the ellipse inscribed in the box, counter-clockwise
    // (on screen, y down) from the ray through `start` to the ray through
    // `end`; equal rays give the whole ellipse. Pen only.
    virtual void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) = 0;
    // Fills the rectangle (right and bottom exclusive) in a colour, honouring
    // the raster operation of the state.
    virtual void FillRect(const RECT& r, COLORREF colour, const GdiState& s) = 0;
    virtual void SetPixel(int x, int y, COLORREF colour, const GdiState& s) = 0;
    virtual COLORREF GetPixel(int x, int y) const = 0;
    // Text with its reference point at the top left of the first character
    // cell before rotation; the font's escapement turns it about that point.
    virtual void TextOut(int x, int y, const std::string& cp932, const GdiState& s) = 0;
    virtual SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const = 0;
    // A surface whose GetTextExtent answers as this one's and may be asked
    // from any thread, as long as this one's pixels stay where they are;
    // null (the default) when there is none. Asked on the calling thread.
    virtual const CSurface* TextMeasure() const { return nullptr; }
    // The whole of a device-independent bitmap (1, 4, 8 or 24 bits, BI_RGB,
    // bottom-up rows padded to 4 bytes) stretched into the destination
    // rectangle, nearest pixel. A palette index at or past paletteCount is
    // black. In R2_NOT the destination rectangle is inverted instead. A
    // header that CDibLayout refuses draws nothing.
    virtual void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header,
                               const RGBQUAD* palette, int paletteCount,
                               const BYTE* bits, const GdiState& s) = 0;
    // Block transfers (BitBlt). ReadPixels fills `out` with the pixels of
    // the rectangle, row by row from the top, CLR_INVALID for those that
    // lie off the surface. WritePixels sets the pixels of the rectangle from
    // `in` (laid out the same), clipped to the surface and the state's clip,
    // whatever the raster operation; a CLR_INVALID pixel is left as it was.
    // The defaults go pixel by pixel.
    virtual void ReadPixels(const RECT& r, COLORREF* out) const;
    virtual void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s);
    // What GetDeviceCaps answers for this surface; -1 leaves the screen's
    // answer (the default for every index).
    virtual int DeviceCaps(int index) const {
        (void)index;
        return -1;
    }
    // A printer's document and pages. A surface that is no printer answers
    // SP_ERROR to each.
    virtual int StartDocument(const std::string& name) {
        (void)name;
        return SP_ERROR;
    }
    virtual int StartPage() { return SP_ERROR; }
    virtual int EndPage() { return SP_ERROR; }
    virtual int EndDocument() { return SP_ERROR; }
    // Drawing from several threads at once (tile_paint.h): BeginTiles names
    // the surface the threads draw on (this one, or the one whose pixels
    // this one shows, with this one's origin and clip on it). Until
    // EndTiles, threads may draw on it at the same time, texts included, as
    // long as every primitive carries a clip of its thread's own rectangle,
    // which no other thread's clip overlaps; nothing else is called
    // meanwhile. False
    // (the default) when the surface cannot, and nothing is begun.
    struct TileTarget {
        CSurface* surface = nullptr;
        POINT origin{0, 0};  // of this surface's pixels on it
        bool clipped = false;
        RECT clip{0, 0, 0, 0};  // on it
    };
    virtual bool BeginTiles(TileTarget* target) {
        (void)target;
        return false;
    }
    virtual void EndTiles() {}
};

// The layout of a device-independent bitmap as its header describes it,
// checked: only bottom-up BI_RGB images of 1, 4, 8 or 24 bits with one
// plane and a pixel buffer of at most kMaxBytes are accepted, and
// biSizeImage, when set, must cover the rows. biSize may name a later,
// longer header; the palette follows it.
struct CDibLayout {
    static constexpr size_t kMaxBytes = size_t{1} << 30;
    int width = 0;
    int height = 0;
    int bitCount = 0;
    size_t stride = 0;     // bytes per row, padded to 4
    size_t imageSize = 0;  // stride * height
    bool Read(const BITMAPINFOHEADER& header);
    // Colour of pixel (x, y) counted from the top row; x and y must be
    // inside the image. Palette entries at or past paletteCount are black.
    COLORREF Pixel(const BYTE* bits, const RGBQUAD* palette, int paletteCount, int x,
                   int y) const;
};

// Headless surface that records every primitive and keeps a model of what
// the screen shows, so tests can assert both what was drawn and what an XOR
// image leaves behind.
class CRecordingSurface : public CSurface {
public:
    enum class Kind { Polyline, Polygon, Ellipse, Arc, FillRect, Pixel, Text, Bitmap };
    struct Primitive {
        Kind kind;
        std::vector<POINT> points;  // polyline/polygon vertices; arc: start, end; pixel/text: position
        RECT box{};                 // ellipse/arc box, fill rectangle, bitmap destination
        COLORREF colour = 0;        // pen colour (fill colour for FillRect/Pixel, text colour for Text)
        COLORREF fill = 0;          // brush colour for Polygon/Ellipse when the brush is solid
        bool filled = false;
        int penStyle = PS_SOLID;
        int penWidth = 1;
        std::vector<DWORD> dashes;
        int rop2 = R2_COPYPEN;
        std::string text;  // CP932
        alignas(4) LOGFONTA font{};
        bool clipped = false;  // the state's clip, when it had one
        alignas(4) RECT clip{};
        bool operator==(const Primitive& o) const;  // all geometry and attributes but rop2
    };

    CRecordingSurface(int width = 1024, int height = 768);
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void Polyline(const POINT* pts, int n, const GdiState& s) override;
    void Polygon(const POINT* pts, int n, const GdiState& s) override;
    void Ellipse(const RECT& box, const GdiState& s) override;
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override;
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override;
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override;
    COLORREF GetPixel(int x, int y) const override;
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override;
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override;
    // The extent is a fixed metric of the font (below), the same on any thread.
    const CSurface* TextMeasure() const override { return this; }
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                       int paletteCount, const BYTE* bits, const GdiState& s) override;
    // A block written is recorded as a bitmap on its rectangle.
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override;

    // Text extent is a fixed metric: each byte is half the cell height wide
    // (lfWidth when set), the cell height is |lfHeight| (kDefaultFontHeight
    // for 0). GetPixel answers white inside the surface (there are no
    // pixels) and CLR_INVALID outside. A bitmap is recorded by its
    // destination box alone.

    // Every primitive in the order drawn.
    const std::vector<Primitive>& Log() const { return log_; }
    // What the screen shows: copy-mode primitives stay (in order); an R2_NOT
    // primitive is shown until the same primitive is drawn in R2_NOT again.
    std::vector<Primitive> Visible() const;
    // Only the XOR primitives still on screen.
    const std::vector<Primitive>& XorLeft() const { return xor_; }
    void Clear();

private:
    void Add(Primitive p, const GdiState& s);
    int width_, height_;
    std::vector<Primitive> log_;
    std::vector<Primitive> copy_;
    std::vector<Primitive> xor_;
};

// A new CDC starts as GDI's does: black one-pixel pen, white brush, default
// font, R2_COPYPEN, OPAQUE, white background, black text, MM_TEXT.
class CDC {
public:
    CDC() { InitState(); }
    explicit CDC(CSurface* surface) : surface_(surface) { InitState(); }
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    void Attach(CSurface* surface) { surface_ = surface; }
    CSurface* GetSurface() const { return surface_; }
    // Takes what decides how `other` draws: its selected objects, modes,
    // colours, clip, mapping and current position (not its surface, nor the
    // copies of objects its selections replaced).
    void CopyDrawingState(const CDC& other) {
        state_ = other.state_;
        current_ = other.current_;
        mapMode_ = other.mapMode_;
        windowExt_ = other.windowExt_;
        viewportExt_ = other.viewportExt_;
        windowOrg_ = other.windowOrg_;
        viewportOrg_ = other.viewportOrg_;
    }

    // Selecting returns the previously selected object of that type (a
    // stored copy owned by the CDC that stays valid while the CDC lives);
    // selecting it again restores the previous state. Selecting an object
    // that is not created (or null), or an unknown stock object, changes
    // nothing and answers null.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectStockObject(int index);
    const GdiState& State() const { return state_; }

    // Only R2_NOT and R2_COPYPEN; another mode is refused (answers 0), as
    // are unknown background modes.
    int SetROP2(int mode);
    // Narrows where the context changes pixels to `r` (its device pixels,
    // right and bottom exclusive) within the clip it has: a paint of part
    // of a window leaves every pixel outside it as it was.
    void IntersectClipRect(const RECT& r);
    int GetROP2() const { return state_.rop2; }
    int SetBkMode(int mode);
    int GetBkMode() const { return state_.bkMode; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return state_.bkColour; }
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return state_.textColour; }

    // Map modes: MM_TEXT, or the window/viewport mapping of the (an)isotropic
    // modes: device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg,
    // rounded to the nearest pixel (halves away from zero). In MM_TEXT the
    // extents stay 1:1 and setting them is ignored; MM_ISOTROPIC shrinks one
    // viewport extent so both axes have the same scale. Zero extents are
    // refused. DPtoLP rounds the same way, so logical points come back
    // exactly whenever a logical unit is at least one pixel.
    // The metric modes take their extents from the surface's LOGPIXELSX and
    // LOGPIXELSY (setting them is ignored) with y upward; in them pen widths
    // and font sizes are logical units too (a pen of width 0 stays the
    // thinnest line, a wider one at least a pixel).
    int SetMapMode(int mode);
    int GetMapMode() const { return mapMode_; }
    SIZE SetWindowExt(int cx, int cy);
    SIZE SetViewportExt(int cx, int cy);
    POINT SetWindowOrg(int x, int y);
    POINT SetViewportOrg(int x, int y);
    void LPtoDP(POINT* pts, int n = 1) const;
    void DPtoLP(POINT* pts, int n = 1) const;
    void LPtoDP(RECT* r) const;
    void DPtoLP(RECT* r) const;

    // Drawing, in logical coordinates. Boxes and rectangles are normalised
    // after mapping. Without a surface nothing is drawn and the calls answer
    // FALSE (the current position still moves).
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return current_; }
    BOOL Polyline(const POINT* pts, int n);
    BOOL Polygon(const POINT* pts, int n);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const RECT* r) {
        return r != nullptr ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE;
    }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const RECT* r) {
        return r != nullptr ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE;
    }
    BOOL Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    BOOL Arc(const RECT* box, POINT start, POINT end);
    void FillRect(const RECT* r, CBrush* brush);
    // Fills with the colour and, as the class library does, leaves it as
    // the background colour.
    void FillSolidRect(const RECT* r, COLORREF colour);
    void FrameRect(const RECT* r, CBrush* brush);  // one-pixel frame inside r
    // Answers the colour set, CLR_INVALID off the surface.
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    BOOL TextOut(int x, int y, const char* cp932, int length = -1);
    // In logical units.
    SIZE GetTextExtent(const char* cp932, int length = -1) const;
    // Source rectangle in image pixels with its origin at the bottom-left
    // corner of the (bottom-up) image, as GDI has it; clipped to the image,
    // the destination shrinking with it. Only DIB_RGB_COLORS and SRCCOPY;
    // the palette has biClrUsed entries (2^bits when 0). Answers the number
    // of source rows drawn, 0 on refusal.
    int StretchDIBits(int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                      int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

    // HORZRES / VERTRES: the screen in pixels (the window system's when a
    // window layer runs, else kHeadlessScreenWidth x kHeadlessScreenHeight);
    // LOGPIXELSX / LOGPIXELSY 96; BITSPIXEL 32; PLANES 1; others 0.
    // A surface may answer for itself (a printer its resolution, page and
    // printable area).
    int GetDeviceCaps(int index) const;

    // Fills the region (its points mapped as logical ones) with the brush,
    // odd-even, without an outline. FALSE without a surface, region or
    // solid brush, or for fewer than three points.
    BOOL FillRgn(const CRgn* region, const CBrush* brush);
    // Answers the previous mode; 0 for one that is not a stretch mode.
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return stretchMode_; }
    // Answers the palette selected before (null for the default one).
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette() { return 0; }

    // A printer's document, handed to the surface: StartDoc answers a job
    // number above 0, the page calls a number above 0, SP_ERROR when the
    // surface is no printer or refuses. DeleteDC lets go of the surface.
    int StartDoc(const DOCINFOA* info);
    int StartPage();
    int EndPage();
    int EndDoc();
    BOOL DeleteDC();

    // Memory DCs. CreateCompatibleDC makes this DC (one without a surface)
    // a memory DC holding a 1 x 1 bitmap of its own; selecting a bitmap
    // makes its pixels the DC's surface and answers a stand-in for the
    // bitmap it replaced, which can be selected again. A memory DC takes
    // fills, pixels, device-independent bitmaps and BitBlt; lines, figures
    // and text drawn into it change nothing. Selecting into a DC that is no
    // memory DC, or a bitmap without a handle, answers null.
    BOOL CreateCompatibleDC(CDC* dc);
    CBitmap* SelectObject(CBitmap* bitmap);
    // Copies the pixels of a rectangle of `source` (SRCCOPY only), with no
    // stretching: the size is the destination's in device pixels. Only the
    // part whose source lies on the source surface (a window's client area)
    // and whose destination lies on this one (and its clip) changes; the
    // rest of the destination stays as it was. The source may be this DC.
    // FALSE without surfaces, for another operation or a size of 0 or less.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);

private:
    void InitState();
    POINT ToDevice(POINT p) const;
    RECT ToDeviceBox(int l, int t, int r, int b) const;
    void AdjustIsotropic();
    bool Metric() const { return mapMode_ >= MM_LOMETRIC && mapMode_ <= MM_HIENGLISH; }
    // The state a primitive is drawn with: in a metric mode, pen widths and
    // font sizes turned into device pixels.
    const GdiState& Drawn(std::optional<GdiState>* scaled) const;
    void FillDeviceRect(const RECT& device, COLORREF colour);

    CSurface* surface_ = nullptr;
    GdiState state_;
    // Copies of the objects that selections replaced, one per distinct
    // value: map nodes keep every handed-out pointer valid while more are
    // added, and a paint that switches between a few pens many times keeps
    // only those few.
    std::map<std::string, CPen> oldPens_;
    std::map<std::string, CBrush> oldBrushes_;
    std::map<std::string, CFont> oldFonts_;
    POINT current_{0, 0};
    int mapMode_ = MM_TEXT;
    SIZE windowExt_{1, 1};
    SIZE viewportExt_{1, 1};
    POINT windowOrg_{0, 0};
    POINT viewportOrg_{0, 0};
    int stretchMode_ = BLACKONWHITE;
    CPalette* palette_ = nullptr;
    struct MemoryState;
    std::shared_ptr<MemoryState> memory_;  // memory DCs only
};

// A CDC on the client area of a window. The window layer binds each
// window id to its surface with SetWindowSurface, and headless runs may bind
// one of their own. Without a surface, drawing does nothing.
class CWnd;

// What a paint knows: the area being painted. The window layer fills it
// with the class background before WM_PAINT, so fErase is FALSE.
struct PAINTSTRUCT {
    BOOL fErase = FALSE;
    RECT rcPaint{0, 0, 0, 0};
};

class CClientDC : public CDC {
public:
    explicit CClientDC(HWND window);
    // On a window object of the window layer (wnd.h).
    explicit CClientDC(CWnd* window);
    HWND Window() const { return window_; }

private:
    HWND window_;
};

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(HWND window) : CClientDC(window) {}
    // Inside WM_PAINT of a window of the window layer (wnd.h).
    explicit CPaintDC(CWnd* window);
    PAINTSTRUCT m_ps;
};

// Binding of window ids to surfaces, for CClientDC/CPaintDC; a null surface
// removes the binding. Safe to call from any thread.
void SetWindowSurface(HWND window, CSurface* surface);
CSurface* GetWindowSurface(HWND window);
