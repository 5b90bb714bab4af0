/*
 * Builds the records that the programs of the link exchange and checks the paths in those that
 * arrive. The other builders start from the zeroed bare head that DdeRecord returns, fill the
 * payload, then raise the length to cover it. On the receiving side TakeFrame calls DdePathIsWhole
 * once ParseFrame has bounded the length, and DdePathIsWhole asks DdePathField which payload bytes
 * must hold a path.
 */
#include "PeerLink/dde_records.h"

#include <cstring>

namespace {

// Copies `text` with its NUL into a field of `size` bytes; false when it
// does not fit.
bool PutPath(char* field, int size, const char* text) {
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (text == nullptr || length + 1 > static_cast<size_t>(size)) return false;
    std::memcpy(field, text, length + 1);
    return true;
}

void PutInt(char* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

}  // namespace

DDE_BUF DdeRecord(int32_t command, int32_t code, int32_t kind) {
    DDE_BUF record;
    std::memset(&record, 0, sizeof record);
    record.length = kDdeHeadSize;
    record.command = command;
    record.code = code;
    record.kind = kind;
    return record;
}

DDE_BUF DdePositionNotice(const RECT& client) {
    DDE_BUF record = DdeRecord(kDdePositionNoticeCommand, 0, kDdeKindEvent);
    const int32_t values[5] = {kDdePositionNoticeTag, client.left, client.top, client.right, client.bottom};
    for (int i = 0; i < 5; ++i) PutInt(record.payload + 4 * i, values[i]);
    record.length = kDdeHeadSize + 20;
    return record;
}

// `out` is written only on success, so a refused path leaves the caller's record as it was.
bool DdePrintJob(const char* path, const char* paper, DDE_BUF* out) {
    DDE_BUF record = DdeRecord(kTaskPlotDrv, 0, kDdeKindRequest);
    if (!PutPath(record.payload, kDdePrintPathSize, path)) return false;
    if (paper != nullptr) {
        // Copies at most five bytes and no NUL; a shorter name ends at the zeros DdeRecord left.
        std::memcpy(record.payload + kDdePrintPathSize, paper, strnlen(paper, kDdePrintPaperSize));
    }
    record.length = kDdeHeadSize + kDdePrintPayload;
    *out = record;
    return true;
}

bool DdeMailRecord(int32_t command, int32_t kind, const char* path, DDE_BUF* out) {
    DDE_BUF record = DdeRecord(command, 0, kind);
    if (!PutPath(record.payload, kDdeMailPathSize, path)) return false;
    record.length = kDdeHeadSize + kDdeMailPathSize;
    *out = record;
    return true;
}

bool DdeOpenLibraryFile(int32_t request, const char* path, DDE_BUF* out) {
    DDE_BUF record = DdeRecord(request, kDdeCodeOpenLibraryFile, kDdeKindEvent);
    if (!PutPath(record.payload, kDdePayloadSize, path)) return false;
    // The length follows the path: 14 characters give 16 + 14 + 1 = 31.
    record.length = kDdeHeadSize + static_cast<int32_t>(std::strlen(path)) + 1;
    *out = record;
    return true;
}

bool DdePathField(UINT message, const DDE_BUF& record, int* offset, int* size) {
    *offset = 0;
    *size = 0;
    const int32_t command = record.command;
    // The kind decides too: command 352 with the event kind carries no path.
    if (message == kMsgDdeData && record.kind == kDdeKindRequest) {
        if (command == kTaskPlotDrv) *size = kDdePrintPathSize;
        if (command == kTaskMailAttach || command == kTaskMail) *size = kDdeMailPathSize;
    } else if (message == kMsgDdePoke && record.kind == kDdeKindEvent) {
        if (command == kTaskMailReceive) *size = kDdeMailPathSize;
        if (record.code == kDdeCodeOpenLibraryFile && command >= kTaskLibrary && command <= kTaskLibraryLast) {
            *size = record.length - kDdeHeadSize;
        }
    } else if (message == kMsgDdeExecute) {
        *size = record.length - kDdeHeadSize;
    }
    return *size != 0;
}

bool DdePathIsWhole(UINT message, const DDE_BUF& record) {
    int offset = 0;
    int size = 0;
    if (!DdePathField(message, record, &offset, &size)) return true;
    // A length below the head gives a negative size, refused here before the cast. A print job of
    // length 100 has 84 payload bytes, fewer than its 360-byte path field.
    if (size <= 0 || offset + size > record.length - kDdeHeadSize) return false;
    return std::memchr(record.payload + offset, 0, static_cast<size_t>(size)) != nullptr;
}
