// Files for the grid section's tests: byte images built field by field at
// the offsets of the file layouts, and the files they go through.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "listcommon/test_drawing.h"
#include "platform/file.h"

// A byte image grown as fields are put at their offsets; unset bytes are 0.
class Bytes {
public:
    template <typename T>
    Bytes& Put(size_t at, T value) {
        Reach(at + sizeof value);
        std::memcpy(&bytes_[at], &value, sizeof value);
        return *this;
    }
    Bytes& Text(size_t at, const char* text) {
        Reach(at + std::strlen(text));
        std::memcpy(&bytes_[at], text, std::strlen(text));
        return *this;
    }
    Bytes& Points(size_t at, std::initializer_list<double> values) {
        for (double v : values) {
            Put(at, v);
            at += sizeof v;
        }
        return *this;
    }
    // Makes the image at least `size` bytes long.
    Bytes& Reach(size_t size) {
        if (bytes_.size() < size) bytes_.resize(size);
        return *this;
    }
    Bytes& Cut(size_t size) {
        bytes_.resize(size);
        return *this;
    }
    const std::vector<uint8_t>& data() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    std::vector<uint8_t> bytes_;
};

inline std::string GridFile(const std::string& name) {
    return listcommon::testing::TestFolder("gridset") + "/" + name;
}

inline void SaveBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> LoadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, &bytes.at(offset), sizeof value);
    return value;
}
