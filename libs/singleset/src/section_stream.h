// Buffered writing of a drawing-file section. The file class writes straight
// to the descriptor, and the sections are made of many small records, so
// records gather here and go out in large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace section {

class SectionOut {
public:
    explicit SectionOut(CFile* file);
    SectionOut(const SectionOut&) = delete;
    SectionOut& operator=(const SectionOut&) = delete;
    // Anything still gathered is dropped: a writer that leaves early has
    // failed and its file is discarded.
    ~SectionOut() = default;

    void Put(const void* bytes, size_t count);
    template <typename T>
    void PutRecord(const T& record) {
        Put(&record, sizeof(T));
    }
    void PutInt(int32_t value) { PutRecord(value); }
    void PutZeros(uint64_t count);

    // Writes what is gathered; throws CFileException as the file does.
    void Flush();

private:
    static constexpr size_t kBlockBytes = 1 << 20;

    CFile* file_;
    std::vector<uint8_t> buffer_;
};

}  // namespace section
