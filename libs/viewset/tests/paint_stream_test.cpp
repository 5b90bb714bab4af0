// The queue between a renewal and the paint beside it: what one thread puts
// comes out on another in order, whole and with each kind's end; a kind
// never put ends as soon as a later one or the end comes; a slow paint
// holds the renewal back to the bound; a paint that gives up lets it go on;
// texts stay out of it; records lent or given come out where they lie, and
// the room of given ones comes back to the giver.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

#include "paint_stream.h"
#include "store_internal.h"

namespace viewset_test {
namespace {

using viewset_internal::ByteBuffer;
using viewset_internal::PaintStream;
using viewset_internal::RecordSize;

constexpr auto kPatience = std::chrono::seconds(10);
// The kinds in the order the paint takes them.
constexpr int kPaintOrder[] = {kDspPolygons, kDspBitmaps, kDspSplines, kDspPoints,
                               kDspLines,    kDspCircles, kDspEllipses};

// `count` records of `kind` from the `first`-th on, each byte telling the
// record, its kind and its place, so that a record lost, doubled, cut or
// out of order shows.
std::vector<char> StreamRecords(int kind, size_t first, size_t count) {
    const size_t size = RecordSize(kind);
    std::vector<char> bytes(count * size);
    for (size_t i = 0; i < count; ++i) {
        for (size_t b = 0; b < size; ++b) {
            bytes[i * size + b] = static_cast<char>((first + i) * 131 + b * 17 + static_cast<size_t>(kind) * 7);
        }
    }
    return bytes;
}

// Puts `count` records of `kind` in batches of a display-list window, as a
// collection appends them; `put` counts the bytes once each Put returned.
void PutInBatches(PaintStream& stream, int kind, size_t count, std::atomic<size_t>* put = nullptr) {
    const std::vector<char> all = StreamRecords(kind, 0, count);
    const size_t size = RecordSize(kind);
    for (size_t first = 0; first < count; first += kDspWindow) {
        const size_t n = std::min<size_t>(kDspWindow, count - first);
        stream.Put(kind, all.data() + first * size, n);
        if (put != nullptr) *put += n * size;
    }
}

struct Taken {
    std::vector<char> bytes;
    size_t records = 0;
    size_t chunks = 0;
};

// Every chunk of `kind` until its end, each handed back once read.
// `each` sees the bytes taken so far after every chunk.
template <typename Each>
Taken TakeKind(PaintStream& stream, int kind, Each each) {
    Taken taken;
    std::vector<char> chunk;
    size_t n = 0;
    while (stream.Next(kind, &chunk, &n)) {
        EXPECT_EQ(chunk.size(), n * RecordSize(kind)) << "a chunk holds whole records";
        taken.bytes.insert(taken.bytes.end(), chunk.begin(), chunk.end());
        taken.records += n;
        ++taken.chunks;
        stream.Recycle(std::move(chunk));
        each(taken.bytes.size());
    }
    return taken;
}
Taken TakeKind(PaintStream& stream, int kind) {
    return TakeKind(stream, kind, [](size_t) {});
}

// Lines enough for more than three chunks.
size_t LinesOfChunks(double chunks) {
    return static_cast<size_t>(chunks * static_cast<double>(PaintStream::kChunkBytes) /
                               static_cast<double>(RecordSize(kDspLines)));
}

// Gives the stream up when the case ends, as a paint that failed does.
struct GiveUpOnExit {
    PaintStream& stream;
    ~GiveUpOnExit() { stream.Abandon(); }
};

template <typename T>
bool Ready(const std::future<T>& f, std::chrono::milliseconds within) {
    return f.wait_for(within) == std::future_status::ready;
}

TEST(PaintStreamTest, KindsPutOnOneThreadComeOutOnAnotherInOrderWholeWithTheirEnds) {
    // Every kind a count of its own; the lines in several chunks.
    const auto count_of = [](int kind) {
        return kind == kDspLines ? LinesOfChunks(3.4) : static_cast<size_t>(250 + 37 * kind);
    };
    PaintStream stream;
    std::thread renewal([&] {
        for (const int kind : kPaintOrder) {
            PutInBatches(stream, kind, count_of(kind));
            stream.EndKind(kind);
        }
        stream.End();
    });
    for (const int kind : kPaintOrder) {
        SCOPED_TRACE(kind);
        const Taken taken = TakeKind(stream, kind);
        EXPECT_EQ(taken.records, count_of(kind));
        EXPECT_TRUE(taken.bytes == StreamRecords(kind, 0, count_of(kind)));
        if (kind == kDspLines) {
            EXPECT_GE(taken.chunks, 3u) << "handed on as the chunks fill";
        }
    }
    renewal.join();
    std::vector<char> chunk;
    size_t n = 0;
    for (const int kind : kPaintOrder) {
        EXPECT_FALSE(stream.Next(kind, &chunk, &n)) << "after the end";
    }
}

// The paint asks for a kind while the renewal has put nothing more: it waits
// (the kind may still come), and learns the kind had nothing once a later
// kind, or the end, comes.
TEST(PaintStreamTest, AKindNeverPutEndsWhenALaterKindOrTheEndComes) {
    PaintStream stream;
    PutInBatches(stream, kDspPoints, 120);
    stream.EndKind(kDspPoints);
    std::vector<char> chunk;
    size_t n = 0;
    EXPECT_FALSE(stream.Next(kDspPolygons, &chunk, &n)) << "the points came after where polygons would be";
    EXPECT_EQ(TakeKind(stream, kDspPoints).records, 120u);

    auto lines = std::async(std::launch::async, [&] {
        std::vector<char> c;
        size_t k = 0;
        return stream.Next(kDspLines, &c, &k);
    });
    EXPECT_FALSE(Ready(lines, std::chrono::milliseconds(100))) << "an empty queue is no end of the lines";
    PutInBatches(stream, kDspEllipses, 30);
    stream.EndKind(kDspEllipses);
    ASSERT_TRUE(Ready(lines, kPatience));
    EXPECT_FALSE(lines.get());
    EXPECT_FALSE(stream.Next(kDspCircles, &chunk, &n));
    const Taken ellipses = TakeKind(stream, kDspEllipses);
    EXPECT_TRUE(ellipses.bytes == StreamRecords(kDspEllipses, 0, 30));

    PaintStream nothing;
    auto first = std::async(std::launch::async, [&] {
        std::vector<char> c;
        size_t k = 0;
        return nothing.Next(kDspPolygons, &c, &k);
    });
    EXPECT_FALSE(Ready(first, std::chrono::milliseconds(100)));
    nothing.End();
    ASSERT_TRUE(Ready(first, kPatience));
    EXPECT_FALSE(first.get());
}

// A paint slower than the renewal: the renewal is never more than the bound
// (and the chunk it is filling) ahead, and goes on as the paint takes.
TEST(PaintStreamTest, APaintSlowerThanTheRenewalHoldsItToTheBound) {
    const size_t batch = kDspWindow * RecordSize(kDspLines);
    const size_t largest_chunk = PaintStream::kChunkBytes + batch;
    const size_t lines = LinesOfChunks(6.5);
    for (const size_t bound : {PaintStream::kChunkBytes, PaintStream::kHeldBytes}) {
        SCOPED_TRACE(bound);
        PaintStream stream(bound);
        // The most the renewal may have put beyond what the paint took: the
        // chunks held (one at least) and the one filled or waiting to go in.
        const size_t ahead = std::max(bound, largest_chunk) + largest_chunk;
        std::atomic<size_t> put{0};
        auto renewal = std::async(std::launch::async, [&] {
            PutInBatches(stream, kDspLines, lines, &put);
            stream.EndKind(kDspLines);
            stream.End();
        });
        // A failed case does not leave the renewal waiting for room.
        const GiveUpOnExit give_up{stream};
        // The stream takes what fits of the bound, and the next chunk fills.
        const auto until = std::chrono::steady_clock::now() + kPatience;
        while (put.load() + largest_chunk < bound && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(put.load() + largest_chunk, bound) << "the renewal fills the stream";
        EXPECT_FALSE(Ready(renewal, std::chrono::milliseconds(200))) << "and then waits";
        const size_t waiting_at = put.load();
        EXPECT_LE(waiting_at, ahead);

        bool first = true;
        const Taken taken = TakeKind(stream, kDspLines, [&](size_t taken_bytes) {
            EXPECT_LE(put.load(), taken_bytes + ahead);
            if (first) {
                first = false;
                const auto by = std::chrono::steady_clock::now() + kPatience;
                while (put.load() == waiting_at && std::chrono::steady_clock::now() < by) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                EXPECT_GT(put.load(), waiting_at) << "a take lets the renewal on";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        ASSERT_TRUE(Ready(renewal, kPatience));
        EXPECT_EQ(taken.records, lines);
        EXPECT_TRUE(taken.bytes == StreamRecords(kDspLines, 0, lines));
    }
}

TEST(PaintStreamTest, APaintThatGivesUpLetsAWaitingRenewalGoOn) {
    PaintStream stream(PaintStream::kChunkBytes);
    std::atomic<size_t> put{0};
    auto renewal = std::async(std::launch::async, [&] {
        PutInBatches(stream, kDspLines, LinesOfChunks(5.5), &put);
        stream.EndKind(kDspLines);
        PutInBatches(stream, kDspCircles, 500);
        stream.EndKind(kDspCircles);
        stream.End();
    });
    const GiveUpOnExit give_up{stream};
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (put.load() < 3 * PaintStream::kChunkBytes / 2 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Ready(renewal, std::chrono::milliseconds(100))) << "the renewal waits for room";
    stream.Abandon();
    ASSERT_TRUE(Ready(renewal, kPatience)) << "and goes on once the paint gave up";
    std::vector<char> chunk;
    size_t n = 0;
    EXPECT_FALSE(stream.Next(kDspLines, &chunk, &n)) << "nothing is kept for it";
    EXPECT_FALSE(stream.Next(kDspCircles, &chunk, &n));
}

// Texts are painted from the display list once the renewal has ended: they
// are neither put nor ended in the stream, and the kind being filled around
// them comes out whole.
TEST(PaintStreamTest, TextsAreNotStreamed) {
    for (int kind = 0; kind < kDspKinds; ++kind) {
        EXPECT_EQ(PaintStream::Streams(kind), kind != kDspTexts) << kind;
    }
    EXPECT_FALSE(PaintStream::Streams(-1));
    EXPECT_FALSE(PaintStream::Streams(kDspKinds));

    PaintStream stream;
    const std::vector<char> lines = StreamRecords(kDspLines, 0, 300);
    const std::vector<char> texts = StreamRecords(kDspTexts, 0, 50);
    const size_t size = RecordSize(kDspLines);
    stream.Put(kDspLines, lines.data(), 100);
    stream.Put(kDspTexts, texts.data(), 50);
    stream.EndKind(kDspTexts);
    stream.Put(kDspLines, lines.data() + 100 * size, 200);
    stream.EndKind(kDspLines);
    stream.Put(kDspTexts, texts.data(), 50);
    stream.EndKind(kDspTexts);
    PutInBatches(stream, kDspCircles, 40);
    stream.EndKind(kDspCircles);
    stream.End();

    const Taken taken = TakeKind(stream, kDspLines);
    EXPECT_TRUE(taken.bytes == lines);
    // No end of the texts stands between the lines and the circles.
    EXPECT_EQ(TakeKind(stream, kDspCircles).records, 40u);
    std::vector<char> chunk;
    size_t n = 0;
    EXPECT_FALSE(stream.Next(kDspTexts, &chunk, &n));
}

// Records lent where they lie come out between those put, in their order:
// the paint that takes chunks reads them where they lie, the plain walk gets
// a copy; lent records count nothing towards the bound, so a renewal that
// lends more than it may hold does not wait. Spans lent together are one
// chunk.
TEST(PaintStreamTest, LentRecordsComeOutInOrderWhereTheyLie) {
    PaintStream stream(PaintStream::kChunkBytes);
    const size_t size = RecordSize(kDspLines);
    const size_t lent_lines = LinesOfChunks(2.5);
    const std::vector<char> lines = StreamRecords(kDspLines, 0, 150 + lent_lines + 70 + 90);
    const char* lent = lines.data() + 150 * size;
    const char* after = lent + lent_lines * size;
    auto renewal = std::async(std::launch::async, [&] {
        stream.Put(kDspLines, lines.data(), 100);
        stream.Put(kDspLines, lines.data() + 100 * size, 50);
        stream.Lend(kDspLines, lent, lent_lines);
        stream.Put(kDspLines, after, 70);
        stream.Lend(kDspLines, {{after + 70 * size, 40}, {after, 0}, {after + 110 * size, 50}});
        stream.EndKind(kDspLines);
        stream.Lend(kDspCircles, lines.data(), 0);
        stream.EndKind(kDspCircles);
        const std::vector<char> texts = StreamRecords(kDspTexts, 0, 3);
        stream.Lend(kDspTexts, texts.data(), 3);
        stream.End();
    });
    const GiveUpOnExit give_up{stream};
    // All of it handed on before the paint takes anything.
    ASSERT_TRUE(Ready(renewal, kPatience));

    PaintStream::Taken taken;
    std::vector<size_t> counts;
    std::vector<size_t> spans;
    std::vector<char> bytes;
    bool read_in_place = false;
    while (stream.Next(kDspLines, &taken)) {
        counts.push_back(taken.count());
        spans.push_back(taken.spans().size());
        size_t records = 0;
        for (const PaintStream::Span& span : taken.spans()) {
            read_in_place = read_in_place || span.records == lent;
            bytes.insert(bytes.end(), span.records, span.records + span.count * size);
            records += span.count;
        }
        EXPECT_EQ(records, taken.count());
        stream.Recycle(std::move(taken));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{150, lent_lines, 70, 90}));
    EXPECT_EQ(spans, (std::vector<size_t>{1, 1, 1, 2})) << "an empty span is left out";
    EXPECT_TRUE(read_in_place);
    EXPECT_TRUE(bytes == std::vector<char>(lines.begin(), lines.begin() + bytes.size()));
    EXPECT_EQ(bytes.size(), lines.size());
    EXPECT_FALSE(stream.Next(kDspCircles, &taken)) << "nothing lent, the kind ends";
    EXPECT_FALSE(stream.Next(kDspTexts, &taken));

    // The walk that takes copies only.
    PaintStream copies;
    copies.Put(kDspLines, lines.data(), 150);
    copies.Lend(kDspLines, lent, lent_lines);
    copies.EndKind(kDspLines);
    copies.End();
    const Taken walked = TakeKind(copies, kDspLines);
    EXPECT_EQ(walked.records, 150 + lent_lines);
    EXPECT_TRUE(std::equal(walked.bytes.begin(), walked.bytes.end(), lines.begin()));
}

// Buffers of the counts of records given, from record `first` on, each with
// room for a record at least.
std::vector<ByteBuffer> BuffersOf(int kind, size_t first, const std::vector<size_t>& counts) {
    std::vector<ByteBuffer> buffers(counts.size());
    for (size_t k = 0; k < counts.size(); ++k) {
        const std::vector<char> records = StreamRecords(kind, first, counts[k]);
        buffers[k].reserve(std::max(records.size(), RecordSize(kind)));
        if (!records.empty()) std::memcpy(buffers[k].Grow(records.size()), records.data(), records.size());
        first += counts[k];
    }
    return buffers;
}

std::vector<ByteBuffer*> PointersTo(std::vector<ByteBuffer>& buffers) {
    std::vector<ByteBuffer*> pointers;
    for (ByteBuffer& b : buffers) pointers.push_back(&b);
    return pointers;
}

// A collector's round handed over in the buffers it was converted into: one
// chunk of them in order between what was put, not copied; the giver is left
// with empty buffers, and once the paint has handed a chunk back, with that
// chunk's room. A paint that gave up is handed nothing.
TEST(PaintStreamTest, GivenBuffersComeOutWhereTheyLieAndTheirRoomComesBack) {
    const size_t size = RecordSize(kDspLines);
    PaintStream stream;
    const std::vector<char> put = StreamRecords(kDspLines, 0, 30);
    stream.Put(kDspLines, put.data(), 30);
    std::vector<ByteBuffer> round = BuffersOf(kDspLines, 30, {200, 0, 120});
    std::vector<ByteBuffer*> pointers = PointersTo(round);
    const char* first_room = round[0].data();
    stream.Give(kDspLines, pointers.data(), pointers.size());
    EXPECT_EQ(round[0].size(), 0u);
    EXPECT_EQ(round[0].data(), nullptr) << "no room handed back yet";
    EXPECT_NE(round[1].capacity(), 0u) << "a buffer with nothing in it stays with the giver";

    PaintStream::Taken taken;
    ASSERT_TRUE(stream.Next(kDspLines, &taken));
    EXPECT_EQ(taken.count(), 30u);
    stream.Recycle(std::move(taken));
    ASSERT_TRUE(stream.Next(kDspLines, &taken));
    EXPECT_EQ(taken.count(), 320u);
    ASSERT_EQ(taken.spans().size(), 2u);
    EXPECT_EQ(taken.spans()[0].records, first_room) << "read where it was converted";
    std::vector<char> bytes;
    for (const PaintStream::Span& span : taken.spans()) {
        bytes.insert(bytes.end(), span.records, span.records + span.count * size);
    }
    EXPECT_TRUE(bytes == StreamRecords(kDspLines, 30, 320));
    stream.Recycle(std::move(taken));

    std::vector<ByteBuffer> next = BuffersOf(kDspLines, 350, {10, 10});
    pointers = PointersTo(next);
    stream.Give(kDspLines, pointers.data(), pointers.size());
    const bool room_back = next[0].data() == first_room || next[1].data() == first_room;
    EXPECT_TRUE(room_back) << "the giver converts into the room handed back";
    EXPECT_EQ(next[0].size() + next[1].size(), 0u);
    stream.EndKind(kDspLines);
    stream.End();
    const Taken walked = TakeKind(stream, kDspLines);
    EXPECT_TRUE(walked.bytes == StreamRecords(kDspLines, 350, 20)) << "the plain walk gets a copy";

    PaintStream gave_up;
    gave_up.Abandon();
    std::vector<ByteBuffer> kept = BuffersOf(kDspLines, 0, {5});
    pointers = PointersTo(kept);
    gave_up.Give(kDspLines, pointers.data(), pointers.size());
    EXPECT_EQ(kept[0].size(), 5 * size);
}

// Given records count towards the bound as put ones do: a renewal that gives
// more than the stream may hold waits for the paint.
TEST(PaintStreamTest, GivenRecordsHoldTheRenewalToTheBound) {
    PaintStream stream(PaintStream::kChunkBytes);
    const size_t per_round = LinesOfChunks(0.6);
    std::atomic<int> given{0};
    auto renewal = std::async(std::launch::async, [&] {
        for (int r = 0; r < 4; ++r) {
            std::vector<ByteBuffer> round = BuffersOf(kDspLines, r * per_round, {per_round});
            std::vector<ByteBuffer*> pointers = PointersTo(round);
            stream.Give(kDspLines, pointers.data(), pointers.size());
            ++given;
        }
        stream.EndKind(kDspLines);
        stream.End();
    });
    const GiveUpOnExit give_up{stream};
    EXPECT_FALSE(Ready(renewal, std::chrono::milliseconds(200))) << "the renewal waits for room";
    EXPECT_EQ(given.load(), 1) << "one round fits the bound, the next waits";
    const Taken taken = TakeKind(stream, kDspLines);
    ASSERT_TRUE(Ready(renewal, kPatience));
    EXPECT_TRUE(taken.bytes == StreamRecords(kDspLines, 0, 4 * per_round));
}

}  // namespace
}  // namespace viewset_test
