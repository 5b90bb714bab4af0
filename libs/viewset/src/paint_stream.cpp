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
    const size_t bytes = chunk.bytes.size();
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
    if (filling_count_ > 0) Publish(hold, Chunk{filling_kind_, filling_count_, false, std::move(filling_)});
    filling_kind_ = -1;
    filling_count_ = 0;
    filling_ = {};
}

void PaintStream::Lend(int kind, const void* records, size_t count) {
    if (!Streams(kind) || count == 0) return;
    std::unique_lock<std::mutex> hold(lock_);
    // What was copied before goes first, in order.
    PublishFilling(hold);
    Publish(hold, Chunk{kind, count, false, {}, static_cast<const char*>(records)});
}

void PaintStream::EndKind(int kind) {
    if (!Streams(kind)) return;
    std::unique_lock<std::mutex> hold(lock_);
    if (filling_kind_ == kind && filling_count_ > 0) {
        Publish(hold, Chunk{kind, filling_count_, false, std::move(filling_)});
    }
    filling_kind_ = -1;
    filling_count_ = 0;
    filling_ = {};
    Publish(hold, Chunk{kind, 0, true, {}});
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

bool PaintStream::Next(int kind, std::vector<char>* chunk, size_t* count) {
    const char* records = nullptr;
    if (!Next(kind, chunk, &records, count)) return false;
    // A paint that does not take lent records gets them as a copy.
    if (chunk->data() != records) chunk->assign(records, records + *count * RecordSize(kind));
    return true;
}

bool PaintStream::Next(int kind, std::vector<char>* chunk, const char** records, size_t* count) {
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
    held_ -= front.bytes.size();
    *count = front.count;
    *chunk = std::move(front.bytes);
    *records = front.lent != nullptr ? front.lent : chunk->data();
    queue_.pop_front();
    room_.notify_all();
    return true;
}

void PaintStream::Recycle(std::vector<char>&& chunk) {
    std::lock_guard<std::mutex> hold(lock_);
    // The room of the chunks the queue can hold is enough.
    if (spare_.size() < held_bytes_ / kChunkBytes) spare_.push_back(std::move(chunk));
}

}  // namespace viewset_internal
