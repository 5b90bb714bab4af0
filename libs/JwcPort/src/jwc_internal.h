// What the reader and the writer of the converter share.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/file.h"
#include "math/pi.h"

namespace jwcport {

// The value of pi both directions of the conversion use.
using korvo_math::kPi;

// A value that can safely be divided by.
inline bool Divisor(double value) { return std::isfinite(value) && value != 0.0; }

// Buffered output to a file: bytes collect in memory and go out in chunks;
// errors of the file reach the caller as CFileException.
class ByteOut {
public:
    explicit ByteOut(CFile* file) : file_(file) { buffer_.reserve(kChunk); }
    ~ByteOut() = default;
    ByteOut(const ByteOut&) = delete;
    ByteOut& operator=(const ByteOut&) = delete;

    void Put(const void* data, size_t count) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        buffer_.insert(buffer_.end(), p, p + count);
        if (buffer_.size() >= kChunk) Flush();
    }
    template <typename T>
    void PutRecord(const T& record) {
        Put(&record, sizeof record);
    }
    void PutInt32(int32_t value) { PutRecord(value); }
    void Fill(uint8_t byte, size_t count) {
        buffer_.insert(buffer_.end(), count, byte);
        if (buffer_.size() >= kChunk) Flush();
    }
    void Flush() {
        if (!buffer_.empty()) file_->Write(buffer_.data(), static_cast<UINT>(buffer_.size()));
        buffer_.clear();
    }

private:
    static constexpr size_t kChunk = 1 << 20;
    CFile* file_;
    std::vector<uint8_t> buffer_;
};

}  // namespace jwcport
