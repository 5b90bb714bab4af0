// Bytes with room kept when emptied: what the rounds of a collection
// convert into, and what the paint beside a renewal is handed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace viewset_internal {

// Bytes with room kept when emptied.
class ByteBuffer {
public:
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    // Room for `n` bytes in all, what is held kept.
    void reserve(size_t n) {
        if (n <= capacity_) return;
        std::unique_ptr<char[]> grown(new char[n]);
        if (size_ > 0) std::memcpy(grown.get(), bytes_.get(), size_);
        bytes_ = std::move(grown);
        capacity_ = n;
    }
    // `n` bytes more at the end, the room doubling as a vector's does.
    char* Grow(size_t n) {
        if (size_ + n > capacity_) reserve(std::max(size_ + n, 2 * capacity_));
        char* at = bytes_.get() + size_;
        size_ += n;
        return at;
    }
    void swap(ByteBuffer& other) {
        bytes_.swap(other.bytes_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace viewset_internal
