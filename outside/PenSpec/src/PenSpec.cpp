#include "PenSpec/PenSpec.h"

#include <algorithm>

CPenSpec::CPenSpec() = default;

CPenSpec::~CPenSpec() = default;

int CPenSpec::RenewInfo(const PEN_TABLE* pens) {
    if (pens == nullptr) return 0;
    current_ = pens;
    ShowInfo();
    return 1;
}

const PEN_TABLE* CPenSpec::CurrentPens() { return current_; }

int CPenSpec::CurrentPenCount() {
    if (current_ == nullptr) return 0;
    return std::clamp<int32_t>(current_->count, 0, kPenTableCapacity);
}
