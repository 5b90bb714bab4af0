/*
 * Takes a print request out of a DDE record, checking its length and the end of both texts first
 * so that the string calls after them stop inside the payload.
 */
#include "print_request.h"

#include <cstring>

namespace {

constexpr const char* kPapers[] = {"A0", "A1", "A2", "A3", "A4", "FREE"};

}  // namespace

bool TakePrintRequest(const DDE_BUF& record, PrintRequest* out) {
    if (record.kind != kDdeKindRequest) return false;
    if (record.length < kDdeHeadSize + kDdePrintPathSize + kDdePrintPaperSize || record.length > kDdeBufSize) {
        return false;
    }
    const char* path = record.payload;
    const char* paper = record.payload + kDdePrintPathSize;
    if (std::memchr(path, 0, kDdePrintPathSize) == nullptr) return false;
    if (std::memchr(paper, 0, kDdePrintPaperSize) == nullptr) return false;
    bool known = false;
    // The comparison is exact: "A4" passes, while "a4" or an empty name is refused.
    for (const char* name : kPapers) known = known || std::strcmp(paper, name) == 0;
    if (!known) return false;
    out->path = path;
    out->paper = paper;
    return true;
}
