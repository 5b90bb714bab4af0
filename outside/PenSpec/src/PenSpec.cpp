#include "PenSpec/PenSpec.h"

#include <algorithm>
#include <cstring>

CPenSpec::CPenSpec() = default;

CPenSpec::~CPenSpec() = default;

int CPenSpec::RenewInfo(const PEN_TABLE* pens) {
    if (pens == nullptr) return 0;
    current_ = pens;
    ShowInfo();
    return 1;
}

int CPenSpec::SetPenSpec(const PEN_TABLE* pens) {
    if (pens == nullptr) return 0;
    const int32_t count = pens->count;  // the table is packed: by value
    if (count < 0 || count > kPenTableCapacity) return 0;
    if (pens != &_pen) {
        // memmove: a caller may hand over a table that overlaps `_pen`.
        std::memmove(_pen.pen, pens->pen, sizeof(SXFPEN_REC) * static_cast<size_t>(count));
        _pen.count = count;
    }
    std::memset(_pen.pen + count, 0, sizeof(SXFPEN_REC) * static_cast<size_t>(kPenTableCapacity - count));
    // `_pen`, never the caller's table, is what the pen choices read from
    // now on.
    return RenewInfo(&_pen);
}

const PEN_TABLE* CPenSpec::CurrentPens() { return current_; }

int CPenSpec::CurrentPenCount() {
    if (current_ == nullptr) return 0;
    return std::clamp<int32_t>(current_->count, 0, kPenTableCapacity);
}
