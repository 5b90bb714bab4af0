// Device contexts: the drawing interface the core libraries paint through.
//
// A CDC keeps the drawing state (selected pen, brush and font, raster
// operation, background mode and colours, map mode) and turns each call into
// one primitive in device pixels, which it hands to the surface it is bound
// to. Two surfaces exist: CRecordingSurface (platform, headless, for tests)
// and the raster surface on a QImage (platform/qt, for the windows and for
// PNG output). The core libraries see only this header, never Qt.
#pragma once

#include <memory>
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

// Map modes: only MM_TEXT (logical = device pixels) and the isotropic /
// anisotropic modes with window and viewport extents are used.
constexpr int MM_TEXT = 1;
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

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
#pragma pack(pop)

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

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONTA* lf);
    // Height in device pixels (negative: character height, as in GDI);
    // face name in CP932.
    BOOL CreatePointFont(int tenthsOfPoint, const char* faceName);

    LOGFONTA lf{};
};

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
};

class CSurface {
public:
    virtual ~CSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Open chain of segments with the pen (no fill).
    virtual void Polyline(const POINT* pts, int n, const GdiState& s) = 0;
    // Closed polygon: filled with the brush, outlined with the pen.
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
    // A device-independent bitmap stretched into the destination rectangle.
    virtual void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header,
                               const RGBQUAD* palette, int paletteCount,
                               const BYTE* bits, const GdiState& s) = 0;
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
        LOGFONTA font{};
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
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                       int paletteCount, const BYTE* bits, const GdiState& s) override;

    // Every primitive in the order drawn.
    const std::vector<Primitive>& Log() const { return log_; }
    // What the screen shows: copy-mode primitives stay (in order); an R2_NOT
    // primitive is shown until the same primitive is drawn in R2_NOT again.
    std::vector<Primitive> Visible() const;
    // Only the XOR primitives still on screen.
    const std::vector<Primitive>& XorLeft() const { return xor_; }
    void Clear();

private:
    void Add(Primitive p);
    int width_, height_;
    std::vector<Primitive> log_;
    std::vector<Primitive> copy_;
    std::vector<Primitive> xor_;
};

class CDC {
public:
    CDC() = default;
    explicit CDC(CSurface* surface) : surface_(surface) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    void Attach(CSurface* surface) { surface_ = surface; }
    CSurface* GetSurface() const { return surface_; }

    // Selecting returns the previously selected object of that type (a
    // stored copy owned by the CDC that stays valid while the CDC lives);
    // selecting it again restores the previous state.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CGdiObject* SelectStockObject(int index);
    const GdiState& State() const { return state_; }

    int SetROP2(int mode);
    int GetROP2() const { return state_.rop2; }
    int SetBkMode(int mode);
    int GetBkMode() const { return state_.bkMode; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return state_.bkColour; }
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return state_.textColour; }

    // Map modes: MM_TEXT, or the window/viewport mapping of the (an)isotropic
    // modes: device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg.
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

    // Drawing, in logical coordinates.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return current_; }
    BOOL Polyline(const POINT* pts, int n);
    BOOL Polygon(const POINT* pts, int n);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const RECT* r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const RECT* r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL Arc(int l, int t, int r, int b, int xs, int ys, int xe, int ye);
    BOOL Arc(const RECT* box, POINT start, POINT end);
    void FillRect(const RECT* r, CBrush* brush);
    void FillSolidRect(const RECT* r, COLORREF colour);
    void FrameRect(const RECT* r, CBrush* brush);  // one-pixel frame inside r
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    BOOL TextOut(int x, int y, const char* cp932, int length = -1);
    SIZE GetTextExtent(const char* cp932, int length = -1) const;
    int StretchDIBits(int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrc, int wSrc,
                      int hSrc, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

private:
    POINT ToDevice(POINT p) const;
    int ScaleX(int v) const;
    int ScaleY(int v) const;

    CSurface* surface_ = nullptr;
    GdiState state_;
    CPen prevPen_;
    CBrush prevBrush_;
    CFont prevFont_;
    POINT current_{0, 0};
    int mapMode_ = MM_TEXT;
    SIZE windowExt_{1, 1};
    SIZE viewportExt_{1, 1};
    POINT windowOrg_{0, 0};
    POINT viewportOrg_{0, 0};
};

// A CDC on the client area of a window. The window layer supplies the
// surface of a window id through a hook; headless runs can bind one with
// SetWindowSurface. Without a surface, drawing does nothing.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND window);
    HWND Window() const { return window_; }

private:
    HWND window_;
};

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(HWND window) : CClientDC(window) {}
};

// Binding of window ids to surfaces, for CClientDC/CPaintDC.
void SetWindowSurface(HWND window, CSurface* surface);
CSurface* GetWindowSurface(HWND window);
