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
// With one or two threads (ThreadCount() < 3) nothing is kept: the context draws
// directly, as without the object. A surface that cannot draw tiles at once
// (CSurface::BeginTiles) gets the kept primitives in order on the calling
// thread. Only the calling thread draws through the context; the pool's
// threads reach the surface alone, texts included.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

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
    // Whether what the context draws is kept (three threads or more);
    // without, shares run in order on the context and share nothing out.
    bool Keeping() const { return recorder_ != nullptr; }

    class Recorder;

    // Paints a pass of records in shares: walk(take) hands the records to
    // take one by one, in order; paint(first, end, dc) paints records
    // [first, end) on a share's context. The records are copied in batches
    // of at most kPassBatchBytes, each painted in shares (ShareItems) once
    // full, so the copy stays that small whatever the pass's size; the
    // batch's storage is kept for the next pass of the thread. Without
    // threads the batches are kPassSerialBytes, each painted at once on the
    // painting context.
    static constexpr size_t kPassBatchBytes = size_t{4} << 20;
    static constexpr size_t kPassSerialBytes = size_t{64} << 10;
    template <typename Record, typename Walk, typename Paint>
    void SharePass(Walk&& walk, Paint&& paint) {
        const size_t most = std::max<size_t>(1, (Keeping() ? kPassBatchBytes : kPassSerialBytes) / sizeof(Record));
        // The shares see it through the reference (a thread_local named on
        // a worker would be the worker's own).
        std::vector<Record>& batch = PassBatch<Record>();
        batch.clear();
        const auto flush = [&] {
            if (Keeping()) {
                ShareItems(batch.size(), [&](size_t first, size_t end, CDC* on) {
                    paint(batch.data() + first, batch.data() + end, on);
                });
            } else {
                paint(batch.data(), batch.data() + batch.size(), serial_);
            }
            batch.clear();
        };
        walk([&](const Record& r) {
            // Room for a whole batch at once, once the pass has a record.
            if (batch.capacity() < most) batch.reserve(most);
            batch.push_back(r);
            if (batch.size() == most) flush();
        });
        if (!batch.empty()) flush();
    }

private:
    // The batch of the passes of one kind of record on this thread, one for
    // every pass that paints such records.
    template <typename Record>
    static std::vector<Record>& PassBatch() {
        thread_local std::vector<Record> batch;
        return batch;
    }

    CDC* dc_ = nullptr;
    CDC* serial_ = nullptr;  // the context when nothing is kept
    CSurface* target_ = nullptr;
    const CSurface* measure_ = nullptr;  // the surface's texts' measure for the shares
    std::unique_ptr<Recorder> recorder_;
};
