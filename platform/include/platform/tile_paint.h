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
// With one thread nothing is kept: the context draws directly, as without
// the object. A surface that cannot draw tiles at once
// (CSurface::BeginTiles) gets the kept primitives in order on the calling
// thread. Only the calling thread draws through the context; the pool's
// threads reach the surface alone, texts included.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/types.h"

class CDC;
class CSurface;
struct GdiState;

class CTiledPaint {
public:
    explicit CTiledPaint(CDC* dc);
    ~CTiledPaint();
    CTiledPaint(const CTiledPaint&) = delete;
    CTiledPaint& operator=(const CTiledPaint&) = delete;

    // Draws what was kept and gives the context its surface back; the end
    // of the object does it too.
    void Finish();

    // Paints in shares on the pool's threads: share(k, dc) runs for k from
    // 0 to count - 1, each on a context of its own that starts in the state
    // of the painting context and keeps what it draws apart; the shares'
    // primitives then follow what was kept before, share after share, as if
    // the painting context had drawn the shares in order. A share may touch
    // only its context and what it merely reads; it must read no pixels,
    // and draw texts only when SharesDrawTexts() (measuring a text asks the
    // surface, which not every surface can answer from any thread). With
    // threads the painting context's own state stays as it was; without,
    // the shares run in order on the painting context itself.
    void Shares(size_t count, const std::function<void(size_t, CDC*)>& share);
    // Whether shares may draw texts: without threads, or when the surface
    // has a measure for them on any thread (CSurface::TextMeasure).
    bool SharesDrawTexts() const { return recorder_ == nullptr || measure_ != nullptr; }
    // Shares over `items` items in a row, a few shares per thread (none
    // shorter than a handful of items): paint(first, end, dc) paints items
    // first to end - 1 on the share's context.
    void ShareItems(size_t items, const std::function<void(size_t first, size_t end, CDC*)>& paint);
    // ShareItems over items that come in runs, one pass for them all (a
    // stream's chunks): each run is shared out as ShareItems shares it, but
    // its shares paint while the run before is drawn by tiles and the
    // calling thread waits for the next run, instead of every run waiting
    // for its own tiles. paint(first, end, dc) paints items first to end - 1
    // of the run it came with; a run's items must stay readable until the
    // next Run has returned (or EndRuns). Without threads each run is
    // painted at once on the painting context.
    void BeginRuns();
    void Run(size_t items, std::function<void(size_t first, size_t end, CDC*)> paint);
    void EndRuns();
    // Whether what the context draws is kept (two threads or more);
    // without, shares run in order on the context and share nothing out.
    bool Keeping() const { return recorder_ != nullptr; }

    class Recorder;

    // The plain line of a paint, kept without the general primitive's work:
    // a chain in a solid pen of width 0 or 1, in R2_COPYPEN, without a clip,
    // on a context whose surface is the recorder of a paint by tiles (not
    // of a printer). TakesThin says whether `surface` and the state `s` are
    // so; KeepThin then keeps the chain of `n` device points as the
    // recorder's Polyline(device, n, s) would (CDC::Polyline hands it on so
    // with the state unscaled), with the pen's colour and width instead of
    // the whole state, each tile drawing it straight through the surface's
    // CThinLines where it has one. The pixels are the same.
    static bool TakesThin(const CSurface* surface, const GdiState& s);
    static void KeepThin(CSurface* surface, const POINT* device, int n, const GdiState& s);
    // The same for a painter that keeps many plain segments on one context
    // and has checked the state once: ThinRecorder is `surface` when it is
    // the recorder of a paint by tiles that keeps plain lines (null
    // otherwise), and KeepThinSegment keeps the segment a-b as KeepThin
    // would with a solid pen of `colour` and `width` (0 or 1).
    static Recorder* ThinRecorder(CSurface* surface);
    static void KeepThinSegment(Recorder* recorder, POINT a, POINT b, COLORREF colour, int width);

    // Paints a pass of records in shares: walk(take) hands the records to
    // take in order, one by one (take(record)) or a run of `n` lying in a
    // row at once (take(first, n), copied in bulk); paint(first, end, dc) paints records
    // [first, end) on a share's context. The records are copied in batches
    // of at most kPassBatchBytes; once a batch is full, its shares are
    // painted on the pool's threads (and the batch before drawn by tiles)
    // while the calling thread copies the next into the other batch, so
    // the copy stays that small whatever the pass's size and the calling
    // thread walks instead of painting. The batches' storage is kept for
    // the next pass of the thread. Without threads the batches are
    // kPassSerialBytes, each painted at once on the painting context.
    static constexpr size_t kPassBatchBytes = size_t{2} << 20;
    static constexpr size_t kPassSerialBytes = size_t{64} << 10;
    template <typename Record, typename Walk, typename Paint>
    void SharePass(Walk&& walk, Paint&& paint) {
        const bool keeping = Keeping();
        const size_t most = std::max<size_t>(1, (keeping ? kPassBatchBytes : kPassSerialBytes) / sizeof(Record));
        // The shares see them through the pointers (a thread_local named on
        // a worker would be the worker's own).
        std::vector<Record>* batches = PassBatches<Record>();
        size_t filling = 0;
        batches[0].clear();
        if (keeping) BeginPass();
        const auto flush = [&] {
            std::vector<Record>& batch = batches[filling];
            if (keeping) {
                const Record* records = batch.data();
                PassStep(0, batch.size(), [records, &paint](size_t first, size_t end, CDC* on) {
                    paint(records + first, records + end, on);
                });
                // The other batch's shares have been painted by now.
                filling = 1 - filling;
                batches[filling].clear();
                return;
            }
            paint(batch.data(), batch.data() + batch.size(), serial_);
            batch.clear();
        };
        struct Take {
            void operator()(const Record& r) const {
                std::vector<Record>& batch = batches[*filling];
                // Room for a whole batch at once, once the pass has a record.
                if (batch.capacity() < most) batch.reserve(most);
                batch.push_back(r);
                if (batch.size() == most) (*flushing)();
            }
            void operator()(const Record* first, size_t n) const {
                while (n > 0) {
                    std::vector<Record>& batch = batches[*filling];
                    if (batch.capacity() < most) batch.reserve(most);
                    const size_t m = std::min(n, most - batch.size());
                    batch.insert(batch.end(), first, first + m);
                    first += m;
                    n -= m;
                    if (batch.size() == most) (*flushing)();
                }
            }
            std::vector<Record>* batches;
            const size_t* filling;
            size_t most;
            const decltype(flush)* flushing;
        };
        walk(Take{batches, &filling, most, &flush});
        if (!batches[filling].empty()) flush();
        if (keeping) EndPass();
    }

    // Items of one step of ShareItems: what a step's shares keep is drawn
    // while the next step's shares paint, so the recorders hold a few
    // megabytes at most, whatever the pass's size.
    static constexpr size_t kRoundItems = size_t{1} << 15;

private:
    // A pass in steps: BeginPass draws what the painting context kept;
    // PassStep waits for the step before, then hands out, on the pool's
    // threads, the shares of items [first, end) (paint(first, end, dc) for
    // each share's range) and the tiles of what the step before kept, and
    // returns at once; EndPass waits and draws the last step's tiles.
    // `paint` must stay callable until the next PassStep or EndPass.
    class Pipeline;
    void BeginPass();
    void PassStep(size_t first, size_t end, std::function<void(size_t, size_t, CDC*)> paint);
    void EndPass();

    // The two batches of the passes of one kind of record on this thread,
    // for every pass that paints such records.
    template <typename Record>
    static std::vector<Record>* PassBatches() {
        thread_local std::vector<Record> batches[2];
        return batches;
    }

    CDC* dc_ = nullptr;
    CDC* serial_ = nullptr;  // the context when nothing is kept
    CSurface* target_ = nullptr;
    const CSurface* measure_ = nullptr;  // the surface's texts' measure for the shares
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Pipeline> pipeline_;
};
