/*
 * Gathers small writes in one block-sized buffer and hands them to the file in order; bytes still
 * buffered reach it only through Flush.
 */
#include "section_stream.h"

#include <algorithm>
#include <cstring>

namespace section {

SectionOut::SectionOut(CFile* file) : file_(file) { buffer_.reserve(kBlockBytes); }

void SectionOut::Put(const void* bytes, size_t count) {
    const uint8_t* from = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        // A full block goes out only when more bytes follow, so room below is at least 1 and the
        // loop always advances.
        if (buffer_.size() == kBlockBytes) Flush();
        size_t room = kBlockBytes - buffer_.size();
        size_t part = std::min(room, count);
        buffer_.insert(buffer_.end(), from, from + part);
        from += part;
        count -= part;
    }
}

void SectionOut::PutZeros(uint64_t count) {
    while (count > 0) {
        if (buffer_.size() == kBlockBytes) Flush();
        uint64_t room = kBlockBytes - buffer_.size();
        size_t part = static_cast<size_t>(std::min(room, count));
        buffer_.resize(buffer_.size() + part, 0);
        count -= part;
    }
}

void SectionOut::Flush() {
    if (buffer_.empty()) return;
    file_->Write(buffer_.data(), static_cast<UINT>(buffer_.size()));
    // Clearing keeps the capacity reserved at construction for the next block.
    buffer_.clear();
}

}  // namespace section
