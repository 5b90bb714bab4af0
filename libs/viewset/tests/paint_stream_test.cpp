// The queue between a renewal and the paint beside it: what one thread puts
// comes out on another in order, whole and with each kind's end; a kind
// never put ends as soon as a later one or the end comes; a slow paint
// holds the renewal back to the bound; a paint that gives up lets it go on;
// texts stay out of it; records lent come out where they lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <thread>
#include <vector>

#include "paint_stream.h"
#include "store_internal.h"

namespace viewset_test {
namespace {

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
// the paint that takes lent records reads them where they lie, the plain
// walk gets a copy; lent records count nothing towards the bound, so a
// renewal that lends more than it may hold does not wait.
TEST(PaintStreamTest, LentRecordsComeOutInOrderWhereTheyLie) {
    PaintStream stream(PaintStream::kChunkBytes);
    const size_t size = RecordSize(kDspLines);
    const size_t lent_lines = LinesOfChunks(2.5);
    const std::vector<char> lines = StreamRecords(kDspLines, 0, 150 + lent_lines + 70);
    const char* lent = lines.data() + 150 * size;
    auto renewal = std::async(std::launch::async, [&] {
        stream.Put(kDspLines, lines.data(), 100);
        stream.Put(kDspLines, lines.data() + 100 * size, 50);
        stream.Lend(kDspLines, lent, lent_lines);
        stream.Put(kDspLines, lent + lent_lines * size, 70);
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

    std::vector<char> chunk;
    const char* records = nullptr;
    size_t n = 0;
    std::vector<size_t> counts;
    std::vector<char> taken;
    bool read_in_place = false;
    while (stream.Next(kDspLines, &chunk, &records, &n)) {
        counts.push_back(n);
        read_in_place = read_in_place || records == lent;
        if (records == lent) {
            EXPECT_TRUE(chunk.empty()) << "a lent chunk is not copied";
        }
        taken.insert(taken.end(), records, records + n * size);
        if (!chunk.empty()) stream.Recycle(std::move(chunk));
    }
    EXPECT_EQ(counts, (std::vector<size_t>{150, lent_lines, 70}));
    EXPECT_TRUE(read_in_place);
    EXPECT_TRUE(taken == lines);
    EXPECT_FALSE(stream.Next(kDspCircles, &chunk, &records, &n)) << "nothing lent, the kind ends";
    EXPECT_FALSE(stream.Next(kDspTexts, &chunk, &records, &n));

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

}  // namespace
}  // namespace viewset_test
