// A surface of pixels on a QImage, for the windows and for PNG output.
//
// Every primitive is rasterised here, never antialiased: a primitive first
// becomes the set of pixels it covers (its pen and its fill), then the set is
// painted in the colours of the state or, in R2_NOT, inverted once. So drawing
// the same primitive twice in R2_NOT gives back exactly the pixels that were
// there. A one-pixel line (solid or dashed), ellipse or arc skips the set
// where that gives the same pixels: in copy mode, and inverted while tiles
// are drawn when its pixels are distinct (a single segment, an ellipse's
// edge and inside), it goes straight onto the rows. Text is laid out by Qt with an
// unsmoothed font and goes through the same path. Fonts need a
// QGuiApplication; when the program has none, the first text call makes one
// on the offscreen platform.
#pragma once

#include <QImage>

#include <map>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/text_reach.h"
#include "platform/thin_lines.h"

class CRasterSurface : public CSurface, public CThinLines, public CTextReach {
public:
    // An image of the given size (at least 0 x 0) filled with one colour.
    CRasterSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }

    void Polyline(const POINT* pts, int n, const GdiState& s) override;
    // The plain lines of a paint by tiles (thin_lines.h).
    void ThinLines(const Line* lines, size_t count, const RECT& clip) override;
    void Polygon(const POINT* pts, int n, const GdiState& s) override;
    void Ellipse(const RECT& box, const GdiState& s) override;
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override;
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override;
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override;
    COLORREF GetPixel(int x, int y) const override;
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override;
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override;
    // Texts are measured with fonts of the asking thread's own.
    const CSurface* TextMeasure() const override;
    // The box TextOut draws within (text_reach.h): the cell an em around,
    // turned as the text is.
    bool TextReach(const std::string& cp932, const GdiState& s, RECT* reach) const override;
    bool TextExtentAndReach(const std::string& cp932, const GdiState& s, SIZE* extent, RECT* reach) const override;
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette,
                       int paletteCount, const BYTE* bits, const GdiState& s) override;
    void ReadPixels(const RECT& r, COLORREF* out) const override;
    void WritePixels(const RECT& r, const COLORREF* in, const GdiState& s) override;
    // Tiles drawn at once (dc.h): inversions then reach the pixels at once
    // instead of waiting, and the rows are taken without asking the image.
    bool BeginTiles(TileTarget* target) override;
    void EndTiles() override;

    // Writes the image as a PNG file; false when it could not be written.
    bool SavePng(const std::string& path) const;
    // The pixels, Format_RGB32, every drawing so far on them.
    const QImage& Image() const;
    // True, with the colour, while every pixel still has the colour the
    // surface was made with: nothing has drawn on it or read its image.
    bool Blank(COLORREF* colour) const;

private:
    // The image with its pixels: the fill the surface was made with goes
    // to them at the first drawing or read. A window's pixels are made at
    // its size, megabytes on a large screen, and an MDI client's, a
    // frame's under it or a bar's are often never drawn on at all: their
    // pages are not touched until then.
    QImage& Pixels() const;
    // Applies the inversions that wait to the image (after its fill).
    void Settle() const;

    // The installed family that stands for a CP932 face name.
    QString FamilyFor(const char* faceName) const;

    // Inverted drawings wait as row runs (row, first, last) in `inverted_`:
    // inversions commute, so they go to the image together in row order,
    // which reaches each row of a large image once instead of once per
    // primitive. Any other drawing and every read of the pixels (GetPixel,
    // ReadPixels, Image, SavePng) applies them first, so nobody sees the
    // difference. Reads are therefore not safe from several threads at once.
    mutable QImage image_;
    QRgb blank_;                   // the colour the surface was made with
    mutable bool filled_ = false;  // whether image_ holds it (Pixels)
    mutable std::vector<int> inverted_;
    mutable std::map<std::string, QString> families_;  // under the text caches' lock
    uchar* tileBits_ = nullptr;  // the image's rows while tiles are drawn
    qsizetype tileStride_ = 0;
    // The image's size while tiles are drawn: each of the many primitives
    // of a tile would otherwise ask the image for it.
    int tileWidth_ = 0;
    int tileHeight_ = 0;
};
