// A surface on a printer page: QPainter on a QPrinter, in the printer's
// device pixels (its resolution), origin at the printable area's top left.
// Lines, polygons, ellipses and arcs take the pen and brush of the state;
// texts the state's font, its cell height |lfHeight| pixels turned by its
// escapement, each character's cell at the point it is given. Consecutive
// transparent texts of one font, colour and clip wait and go to the page as
// one run of glyphs when anything else is drawn or the page ends (a run is
// one text item of the document instead of one a character; the fonts and
// their characters' glyphs are made once and kept for the document);
// device-independent bitmaps are drawn scaled without
// smoothing, those of at most kMostRuns runs of one colour along their
// rows as exact rectangles, others as the document's (JPEG) pictures. A page has no pixels to read back: GetPixel answers white on
// the page. R2_NOT draws as copy (paper cannot be inverted).
#pragma once

#include <memory>
#include <string>

#include "platform/dc.h"

class QPainter;
class QPrinter;

class CPrinterSurface : public CSurface {
public:
    static constexpr int64_t kMostRuns = 20000;
    // Draws on `printer`'s pages from Begin until End; the printer outlives
    // the surface.
    explicit CPrinterSurface(QPrinter* printer);
    ~CPrinterSurface() override;
    CPrinterSurface(const CPrinterSurface&) = delete;
    CPrinterSurface& operator=(const CPrinterSurface&) = delete;

    // Opens the document (the printer's job titled `title`); false when the
    // printer cannot begin one.
    bool Begin(const std::string& title);
    void NewPage();
    // Closes the document and sends it.
    void End();
    bool Active() const;

    // The printer's resolution, printable area (pixels and millimetres),
    // paper and the printable area's offset on it.
    int DeviceCaps(int index) const override;
    // The document calls of a device context: a document is the printer's
    // job; its first page is open once the document is, each later
    // StartPage after an EndPage begins a new sheet.
    int StartDocument(const std::string& name) override;
    int StartPage() override;
    int EndPage() override;
    int EndDocument() override;
    int Width() const override;
    int Height() const override;

    void Polyline(const POINT* pts, int n, const GdiState& s) override;
    void Polygon(const POINT* pts, int n, const GdiState& s) override;
    void Ellipse(const RECT& box, const GdiState& s) override;
    void Arc(const RECT& box, POINT start, POINT end, const GdiState& s) override;
    void FillRect(const RECT& r, COLORREF colour, const GdiState& s) override;
    void SetPixel(int x, int y, COLORREF colour, const GdiState& s) override;
    COLORREF GetPixel(int x, int y) const override;
    void TextOut(int x, int y, const std::string& cp932, const GdiState& s) override;
    SIZE GetTextExtent(const std::string& cp932, const GdiState& s) const override;
    void StretchDIBits(const RECT& dest, const BITMAPINFOHEADER& header, const RGBQUAD* palette, int paletteCount,
                       const BYTE* bits, const GdiState& s) override;

private:
    struct Texts;
    void Prepare(const GdiState& s, bool fill);
    // Draws the texts waiting as a run, if any.
    void FlushTexts();

    QPrinter* printer_;
    QPainter* painter_;
    int pages_ = 0;
    bool page_open_ = false;
    std::unique_ptr<Texts> texts_;
};
