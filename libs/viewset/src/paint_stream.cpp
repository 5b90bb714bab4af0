// The queue between a renewal and the paint beside it (paint_stream.h).
#include "paint_stream.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "store_internal.h"

namespace viewset_internal {

namespace {

std::atomic<PaintStream*> g_active{nullptr};

}  // namespace

PaintStream* ActivePaintStream() { return g_active.load(std::memory_order_acquire); }

void SetActivePaintStream(PaintStream* stream) { g_active.store(stream, std::memory_order_release); }

std::vector<char> PaintStream::Room() {
    std::vector<char> room;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!spare_.empty()) {
            room = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    room.clear();
    if (room.capacity() < kChunkBytes) room.reserve(kChunkBytes);
    return room;
}

void PaintStream::Publish(std::unique_lock<std::mutex>& hold, Chunk chunk) {
    const size_t bytes = chunk.held;
    // An end always goes in: the paint waits for it.
    if (!chunk.end) room_.wait(hold, [&] { return abandoned_ || held_ + bytes <= held_bytes_ || held_ == 0; });
    if (abandoned_) return;
    held_ += bytes;
    queue_.push_back(std::move(chunk));
    ready_.notify_one();
}

void PaintStream::Put(int kind, const void* records, size_t count) {
    if (!Streams(kind) || count == 0) return;
    const size_t size = RecordSize(kind);
    // A chunk holds one kind and at most kChunkBytes, so that the bound
    // holds whole chunks: what another kind or this batch would overfill
    // goes on first.
    if (filling_kind_ != kind || filling_.size() + count * size > kChunkBytes) {
        if (filling_count_ > 0) {
            std::unique_lock<std::mutex> hold(lock_);
            PublishFilling(hold);
        }
        filling_kind_ = kind;
        filling_count_ = 0;
        filling_ = Room();
    }
    const auto* bytes = static_cast<const char*>(records);
    filling_.insert(filling_.end(), bytes, bytes + count * size);
    filling_count_ += count;
}

void PaintStream::PublishFilling(std::unique_lock<std::mutex>& hold) {
    if (filling_count_ > 0) {
        const size_t bytes = filling_.size();
        Publish(hold, Chunk{filling_kind_, filling_count_, false, std::move(filling_), {}, {}, bytes});
    }
    filling_kind_ = -1;
    filling_count_ = 0;
    filling_ = {};
}

void PaintStream::Lend(int kind, const void* records, size_t count) {
    Lend(kind, std::vector<Span>{Span{static_cast<const char*>(records), count}});
}

void PaintStream::Lend(int kind, const std::vector<Span>& spans) {
    if (!Streams(kind)) return;
    Chunk chunk{kind, 0, false, {}, {}, {}, 0};
    for (const Span& span : spans) {
        if (span.count == 0) continue;
        chunk.lent.push_back(span);
        chunk.count += span.count;
    }
    if (chunk.count == 0) return;
    std::unique_lock<std::mutex> hold(lock_);
    // What was copied before goes first, in order.
    PublishFilling(hold);
    Publish(hold, std::move(chunk));
}

void PaintStream::Give(int kind, ByteBuffer* const* buffers, size_t n) {
    if (!Streams(kind)) return;
    const size_t size = RecordSize(kind);
    std::unique_lock<std::mutex> hold(lock_);
    // A paint that gave up is handed nothing: the buffers stay.
    if (abandoned_) return;
    PublishFilling(hold);
    Chunk chunk{kind, 0, false, {}, {}, {}, 0};
    for (size_t k = 0; k < n; ++k) {
        ByteBuffer& buffer = *buffers[k];
        const size_t records = buffer.size() / size;
        if (records == 0) continue;
        chunk.count += records;
        chunk.held += records * size;
        chunk.given.emplace_back();
        chunk.given.back().swap(buffer);
        // Room the paint has handed back, so that the next round converts
        // into pages already touched.
        if (!spare_given_.empty()) {
            buffer.swap(spare_given_.back());
            spare_given_.pop_back();
        }
    }
    if (chunk.count > 0) Publish(hold, std::move(chunk));
}

void PaintStream::EndKind(int kind) {
    if (!Streams(kind)) return;
    std::unique_lock<std::mutex> hold(lock_);
    if (filling_kind_ == kind && filling_count_ > 0) {
        const size_t bytes = filling_.size();
        Publish(hold, Chunk{kind, filling_count_, false, std::move(filling_), {}, {}, bytes});
    }
    filling_kind_ = -1;
    filling_count_ = 0;
    filling_ = {};
    Publish(hold, Chunk{kind, 0, true, {}, {}, {}, 0});
}

void PaintStream::End() {
    std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
    ready_.notify_all();
}

void PaintStream::Abandon() {
    std::lock_guard<std::mutex> hold(lock_);
    abandoned_ = true;
    queue_.clear();
    held_ = 0;
    room_.notify_all();
}

bool PaintStream::Next(int kind, Taken* taken) {
    std::unique_lock<std::mutex> hold(lock_);
    ready_.wait(hold, [&] { return !queue_.empty() || ended_; });
    if (queue_.empty()) return false;
    Chunk& front = queue_.front();
    // A kind the renewal did not append (it ended early) has nothing.
    if (front.kind != kind) return false;
    if (front.end) {
        queue_.pop_front();
        return false;
    }
    held_ -= front.held;
    taken->count_ = front.count;
    taken->bytes_ = std::move(front.bytes);
    taken->given_ = std::move(front.given);
    taken->spans_.clear();
    if (!taken->bytes_.empty()) taken->spans_.push_back(Span{taken->bytes_.data(), front.count});
    const size_t size = RecordSize(kind);
    for (const ByteBuffer& given : taken->given_) taken->spans_.push_back(Span{given.data(), given.size() / size});
    taken->spans_.insert(taken->spans_.end(), front.lent.begin(), front.lent.end());
    queue_.pop_front();
    room_.notify_all();
    return true;
}

void PaintStream::Recycle(Taken&& taken) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        // The room of the chunks the queue can hold is enough.
        if (taken.bytes_.capacity() > 0 && spare_.size() < held_bytes_ / kChunkBytes) {
            spare_.push_back(std::move(taken.bytes_));
        }
        for (ByteBuffer& given : taken.given_) {
            if (spare_given_.size() >= kSpareGiven) break;
            given.clear();
            spare_given_.emplace_back();
            spare_given_.back().swap(given);
        }
    }
    taken.count_ = 0;
    taken.spans_.clear();
    taken.bytes_ = {};
    taken.given_.clear();
}

bool PaintStream::Next(int kind, std::vector<char>* chunk, size_t* count) {
    Taken taken;
    if (!Next(kind, &taken)) return false;
    *count = taken.count_;
    if (!taken.bytes_.empty()) {
        *chunk = std::move(taken.bytes_);
    } else {
        // Records given or lent come as a copy.
        const size_t size = RecordSize(kind);
        chunk->clear();
        for (const Span& span : taken.spans_) chunk->insert(chunk->end(), span.records, span.records + span.count * size);
    }
    Recycle(std::move(taken));
    return true;
}

void PaintStream::Recycle(std::vector<char>&& chunk) {
    std::lock_guard<std::mutex> hold(lock_);
    // The room of the chunks the queue can hold is enough.
    if (spare_.size() < held_bytes_ / kChunkBytes) spare_.push_back(std::move(chunk));
}

}  // namespace viewset_internal
