// The records a renewal appends to the display list, handed on in their
// order to a paint that runs beside it on another thread.
//
// The first paint of a drawing (its display list empty) collects on a thread
// of its own while the calling thread paints: every batch a collector
// appends to a kind that the paint draws from its pool (points to ellipses,
// and the reference entries before them) is copied into the stream as well,
// and the paint takes the kind's records from there instead of from the
// display list, which it touches only once the renewal has ended. The
// collection appends its kinds in the order the paint draws them, so the
// stream is one queue: a kind's chunks, then its end. It holds at most
// kHeldBytes (or the bound it is made with); an append that would hold
// more waits until the paint has taken enough.
//
// A collector's converted rounds are not copied either: the buffers they
// were converted into are handed over (Give) and the paint hands them back
// once painted, so that the collector converts later rounds into them (a
// copy of every appended record had been a good part of the appending
// thread's work in a fitted view of millions of lines).
//
// A view change's renewal runs beside its paint too. The rounds it converts
// into the room of the kept pieces (kept_pieces.h) are handed on where they
// lie, not copied: that room stays, unchanged, until the renewal's keeping
// scope ends, after the paint.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "byte_buffer.h"
#include "viewset/viewset.h"

namespace viewset_internal {

class PaintStream {
public:
    // A chunk is handed on once the next batch would overfill it: large
    // enough that a chunk of lines keeps every thread of the paint busy,
    // small enough that the paint starts soon after the collection. The
    // stream holds three.
    static constexpr size_t kChunkBytes = size_t{2} << 20;
    static constexpr size_t kHeldBytes = 3 * kChunkBytes;

    // `held_bytes` bounds what the stream holds (a test makes it small).
    explicit PaintStream(size_t held_bytes = kHeldBytes) : held_bytes_(held_bytes) {}
    PaintStream(const PaintStream&) = delete;
    PaintStream& operator=(const PaintStream&) = delete;

    // Whether the paint takes the kind from the stream (the texts, painted
    // after the renewal has ended, it does not).
    static bool Streams(int kind) { return kind != kDspTexts && kind >= 0 && kind < kDspKinds; }

    // Records lying in a row.
    struct Span {
        const char* records;
        size_t count;
    };

    // What the paint takes: a chunk's records in spans, in order, and the
    // room they lie in when the stream holds it.
    class Taken {
    public:
        size_t count() const { return count_; }
        const std::vector<Span>& spans() const { return spans_; }
        bool empty() const { return count_ == 0; }

    private:
        friend class PaintStream;
        size_t count_ = 0;
        std::vector<Span> spans_;
        std::vector<char> bytes_;
        std::vector<ByteBuffer> given_;
    };

    // The appender's side (whichever thread appends, one at a time).
    void Put(int kind, const void* records, size_t count);
    // `count` records of `kind` handed on where they lie; they must stay
    // unchanged until the paint has ended.
    void Lend(int kind, const void* records, size_t count);
    // The same for records in several spans, as one chunk.
    void Lend(int kind, const std::vector<Span>& spans);
    // The records of `kind` held by each of `n` buffers (from its start,
    // whole records), in order, as one chunk: the stream takes the buffers
    // and leaves each emptied, with room the paint has handed back when it
    // has some. Counts towards the bound as Put does.
    void Give(int kind, ByteBuffer* const* buffers, size_t n);
    void EndKind(int kind);
    // The renewal is over, whatever it appended.
    void End();

    // The paint's side: the next chunk of `kind`; false once the kind, or
    // the whole renewal, has ended. The records lie where the spans say
    // until the chunk is handed back with Recycle, which lends its room to
    // a later one.
    bool Next(int kind, Taken* taken);
    void Recycle(Taken&& taken);
    // The same, the chunk's records copied into `chunk` (its record count
    // into `count`), for a walk that takes one record at a time.
    bool Next(int kind, std::vector<char>* chunk, size_t* count);
    void Recycle(std::vector<char>&& chunk);
    // The paint gives up (it failed): appends no longer wait or keep
    // anything.
    void Abandon();

private:
    struct Chunk {
        int kind;
        size_t count;  // records; an end of the kind when `end`
        bool end;
        std::vector<char> bytes;
        std::vector<Span> lent;  // records lying elsewhere
        std::vector<ByteBuffer> given;
        size_t held = 0;  // bytes towards the bound
    };
    // With the lock held.
    void Publish(std::unique_lock<std::mutex>& hold, Chunk chunk);
    // The chunk being filled goes on, with the lock held.
    void PublishFilling(std::unique_lock<std::mutex>& hold);
    std::vector<char> Room();

    const size_t held_bytes_;
    std::mutex lock_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<Chunk> queue_;
    size_t held_ = 0;
    bool ended_ = false;
    bool abandoned_ = false;
    std::vector<std::vector<char>> spare_;
    // The room of given chunks handed back, for the appender's next ones:
    // as many as a few rounds of a collection give.
    static constexpr size_t kSpareGiven = 64;
    std::vector<ByteBuffer> spare_given_;
    // The chunk being filled, of the kind being appended (the appender's).
    int filling_kind_ = -1;
    size_t filling_count_ = 0;
    std::vector<char> filling_;
};

// The stream the display list's appends go to as well, while a paint runs
// beside the renewal; null otherwise.
PaintStream* ActivePaintStream();
void SetActivePaintStream(PaintStream* stream);

}  // namespace viewset_internal
