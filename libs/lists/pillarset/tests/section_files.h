// Section files for the tests of the fixed-record lists (pillars, steel):
// putting a section together byte by byte at the offsets of a layout
// table, and writing or reading a list's section through a file under a
// version tag.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "platform/file.h"

namespace sectionfiles {

inline std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void PutFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A section: a count and `records` records of `recordBytes` zero bytes,
// filled in field by field.
class SectionBytes {
public:
    SectionBytes(int32_t count, size_t recordBytes, int records)
        : bytes_(4 + recordBytes * static_cast<size_t>(records)), recordBytes_(recordBytes) {
        std::memcpy(bytes_.data(), &count, 4);
    }
    template <typename T>
    void Put(int record, size_t offset, const T& value) {
        std::memcpy(At(record, offset, sizeof value), &value, sizeof value);
    }
    void PutText(int record, size_t offset, const char* text) {
        std::memcpy(At(record, offset, std::strlen(text)), text, std::strlen(text));
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    // Where `size` bytes at `offset` of `record` go; throws when they would
    // not lie inside the section.
    uint8_t* At(int record, size_t offset, size_t size) {
        const size_t at = 4 + recordBytes_ * static_cast<size_t>(record) + offset;
        if (at + size > bytes_.size()) throw std::out_of_range("field outside the section");
        return &bytes_[at];
    }

    std::vector<uint8_t> bytes_;
    size_t recordBytes_;
};

// The value of type T at `offset` of the bytes; out of range throws.
template <typename T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, &bytes.at(offset + sizeof value - 1) - (sizeof value - 1), sizeof value);
    return value;
}

// Writes the list's section for `tag` into a fresh file at `path` and gives
// back the file's bytes; `result` receives the writer's answer.
template <typename List>
std::vector<uint8_t> WriteSection(List& list, const char* tag, const std::string& path,
                                  int* result = nullptr) {
    listcommon::testing::ScopedVersion version(tag);
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        const int written = list.WriteZemformat(&file);
        if (result != nullptr) *result = written;
    }
    return FileBytes(path);
}

// Reads the list's section for `tag` from a file of `bytes` followed by
// `trailing` bytes of another section; `position` receives where the
// reader left the file.
template <typename List>
int ReadSection(List& list, const char* tag, std::vector<uint8_t> bytes, const std::string& path,
                ULONGLONG* position = nullptr, size_t trailing = 0) {
    listcommon::testing::ScopedVersion version(tag);
    bytes.resize(bytes.size() + trailing, 0xEE);
    PutFileBytes(path, bytes);
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    const int result = list.ReadZemformat(&file);
    if (position != nullptr) *position = file.GetPosition();
    return result;
}

}  // namespace sectionfiles
