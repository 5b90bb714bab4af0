// The mail as it goes out, made with GMime: its header (From, To,
// Reply-To, Subject as an ISO-2022-JP word, Date, Message-ID), the text in
// ISO-2022-JP as Base64 and, when given, the attachment as Base64 under an
// RFC 2231 name; lines end with CR LF.
#pragma once

#include <string>

#include "zemmail_client/mail_client.h"

// `attachmentBytes` is the file's content (read by the caller), used when
// `mail.attachment` is not empty. `machine` names this host in the
// Message-ID. False when GMime could not write the mail.
bool BuildMime(const OutgoingMail& mail, const std::string& attachmentBytes, const std::string& machine,
               std::string* out);

// The attachment's name: the path's last component without its extension,
// with ".zem".
std::string AttachmentName(const std::string& path);
