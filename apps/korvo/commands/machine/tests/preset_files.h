// The preset files of the placed parts' dialogs as the tests write and
// read them in the home's DATA folder.
#pragma once

#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/home.h"

namespace preset_files {

inline std::string Data(const std::string& name) { return HomeDir() + "DATA/" + name; }

inline std::vector<unsigned char> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Spit(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// `values` as doubles from the start of `bytes` bytes, the rest zero.
inline std::vector<unsigned char> Doubles(std::initializer_list<double> values, size_t bytes) {
    std::vector<unsigned char> out(bytes, 0);
    size_t at = 0;
    for (double v : values) {
        if (at + 8 > bytes) break;
        std::memcpy(out.data() + at, &v, 8);
        at += 8;
    }
    return out;
}

inline double DoubleAt(const std::vector<unsigned char>& bytes, size_t at) {
    double v = 0;
    if (at + 8 <= bytes.size()) std::memcpy(&v, bytes.data() + at, 8);
    return v;
}

}  // namespace preset_files
