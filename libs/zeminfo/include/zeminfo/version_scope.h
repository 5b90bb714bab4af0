// The version tag of the native file being read, set for the span of a
// scope: the lists' section walks read CZemInfo::version, and a reader of a
// file other than the loaded drawing puts the tag back on every path.
#pragma once

#include <cstring>

#include "zeminfo/zeminfo.h"

class CVersionScope {
public:
    explicit CVersionScope(const char* tag) {
        std::memcpy(saved_, CZemInfo::version, sizeof saved_);
        std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
        std::memcpy(CZemInfo::version, tag, strnlen(tag, sizeof CZemInfo::version - 1));
    }
    ~CVersionScope() { std::memcpy(CZemInfo::version, saved_, sizeof saved_); }
    CVersionScope(const CVersionScope&) = delete;
    CVersionScope& operator=(const CVersionScope&) = delete;

private:
    char saved_[sizeof CZemInfo::version];
};
