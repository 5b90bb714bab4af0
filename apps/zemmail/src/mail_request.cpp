/*
 * Turns a DDE record into a mail request, and a received drawing's path into a record for the main
 * program.
 */
#include "mail_request.h"

#include <cstring>

#include "PeerLink/dde_records.h"

bool TakeMailRequest(const DDE_BUF& record, MailRequest* out) {
    if (record.kind == kDdeKindEvent) {
        out->kind = MailRequest::kReceive;
        out->attachment.clear();
        return true;
    }
    if (record.kind != kDdeKindRequest) return false;
    const size_t length = strnlen(record.payload, kDdeMailPathSize);
    // strnlen answers the full field size when it meets no terminator.
    if (length == kDdeMailPathSize) return false;
    out->kind = MailRequest::kSend;
    out->attachment.assign(record.payload, length);
    return true;
}

bool MakeReceivedDrawingRecord(const std::string& path, DDE_BUF* out) {
    // c_str() would end at an embedded null and name another file.
    if (path.find('\0') != std::string::npos) return false;
    return DdeMailRecord(kTaskMailReceive, kDdeKindEvent, path.c_str(), out);
}
