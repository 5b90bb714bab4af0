// A large paint on the process's threads (thread_pool.h).
//
// While a CTiledPaint lives, what its device context draws is kept instead
// of drawn: every primitive with its state, its points, text and image
// bytes, and the rectangle of pixels it can reach. When it ends (or anything
// wants to read the pixels), the surface is cut into tiles and each thread
// draws, tile by tile, the kept primitives that reach the tile, in the order
// they came, clipped to the tile. Every pixel comes out as a drawing in one
// thread would leave it: the surface rasterises each primitive the same
// wherever it is clipped, and within a tile the order is kept. A primitive
// that reaches no pixel of the surface (and of its clip) is not drawn at all.
//
// With one thread (ThreadCount() == 1) nothing is kept: the context draws
// directly, as without the object. A surface that cannot draw tiles at once
// (CSurface::BeginTiles) gets the kept primitives in order on the calling
// thread. Only the calling thread draws through the context; the pool's
// threads reach the surface alone.
#pragma once

#include <memory>

class CDC;
class CSurface;

class CTiledPaint {
public:
    explicit CTiledPaint(CDC* dc);
    ~CTiledPaint();
    CTiledPaint(const CTiledPaint&) = delete;
    CTiledPaint& operator=(const CTiledPaint&) = delete;

    // Draws what was kept and gives the context its surface back; the end
    // of the object does it too.
    void Finish();

    class Recorder;

private:
    CDC* dc_ = nullptr;
    CSurface* target_ = nullptr;
    std::unique_ptr<Recorder> recorder_;
};
