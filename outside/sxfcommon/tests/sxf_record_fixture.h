// What the form tests share to make the library's records: a record of
// zeros, a name field filled as the program fills it, and a feature of a
// record with its lists.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "sxfcommon/sxf_model.h"
#include "sxfcommon/sxf_structs.h"

namespace sxfcommon {

template <typename R>
R Zeroed() {
    R r;
    std::memset(&r, 0, sizeof r);
    return r;
}

inline void SetName(char* field, const char* text) {
    std::memset(field, 0, kSxfStringBytes);
    std::strncpy(field, text, kSxfMaxStringBytes);
}

template <typename R>
Feature Make(R r, std::vector<double> x = {}, std::vector<double> y = {}, std::vector<int32_t> holes = {}) {
    Feature f;
    f.record = r;
    f.x = std::move(x);
    f.y = std::move(y);
    f.holes = std::move(holes);
    return f;
}

}  // namespace sxfcommon
