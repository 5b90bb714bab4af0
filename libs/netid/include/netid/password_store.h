// The passwords of the internet settings, kept in the desktop's keyring
// (the Secret Service over the session bus), never in "net_param.dat".
//
// One item per password, found by four attributes: program "korvo",
// protocol "pop3", "smtp" or "ftp", server and account as the settings
// name them. The Internet page is the writer; the mail program and the FTP
// transfer read.
//
// Without a store (no session bus, no Secret Service, or its default
// collection locked or missing) nothing is kept: the caller asks the user
// for the password each time it is needed, uses it once and wipes it. No
// call here unlocks a collection or shows a prompt of the desktop's.
#pragma once

#include <cstddef>

#include "netid/netid.h"

enum class PasswordProtocol { kPop3, kSmtp, kFtp };

enum class PasswordLookup {
    kFound,    // the password was written to the caller's buffer
    kMissing,  // the store answered, it holds no such item
    kNoStore   // no store to ask (or it refused): ask the user
};

// Looks the password of (protocol, server, account) up and writes it,
// zero-terminated, into `out` of `size` bytes; a password that does not
// fit is not written (kMissing). `out` is emptied first in every case.
PasswordLookup LookUpPassword(PasswordProtocol protocol, const char* server, const char* account, char* out,
                              size_t size);

// Keeps `password` for (protocol, server, account), replacing an item
// there; an empty password removes the item. False when there is no store
// to keep it in or it refused.
bool StorePassword(PasswordProtocol protocol, const char* server, const char* account, const char* password);

// Removes the item of (protocol, server, account); true when there is no
// such item afterwards.
bool ForgetPassword(PasswordProtocol protocol, const char* server, const char* account);

// True when a store answers and its default collection is open.
bool PasswordStoreAvailable();

// The password of one protocol of `record`: its field when an older file
// still carries one there, else the store's. Writes into `out` as
// LookUpPassword does; kFound for a field's password too.
PasswordLookup PasswordOfRecord(const NET_PARAM& record, PasswordProtocol protocol, char* out, size_t size);
