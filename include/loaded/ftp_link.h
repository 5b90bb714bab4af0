// What the FTP link (ftplink, ftplink/ftplink.h) hands back to a program
// that loads it at its first use (platform/loaded_library.h).
#pragma once

#include <cstddef>

#include "ftplink/ftplink.h"
#include "platform/loaded_library.h"

struct FtpLinkEntries {
    // A connection to `host` (CMyFtpServer's constructor); given back
    // through release.
    CMyFtpServer* (*connect)(const char* host, const char* user, const char* password);
    void (*release)(CMyFtpServer* ftp);
    // CMyFtpServer's operations.
    int (*get_files)(CMyFtpServer& ftp, const char* folder, const char* ext, char* buffer, size_t size);
    DWORD (*get_file_size)(CMyFtpServer& ftp, const char* folder, const char* name);
    BOOL (*open)(CMyFtpServer& ftp, const char* path, DWORD access);
    BOOL (*read_one_byte)(CMyFtpServer& ftp, BYTE* byte);
    BOOL (*write_one_byte)(CMyFtpServer& ftp, BYTE byte);
    BOOL (*delete_file)(CMyFtpServer& ftp, const char* path);
    BOOL (*read_file)(CMyFtpServer& ftp, const char* remote, const char* local);
    const FtpStatus& (*last_status)();
    // IsPlainFtpName, ReadUpdateEndpoint, VerifyEd25519Signature.
    bool (*is_plain_name)(const char* name);
    bool (*read_update_endpoint)(FtpEndpoint* endpoint);
    bool (*verify_signature)(const char* path, const char* signature_path, const char* public_key_path);
};

extern "C" const FtpLinkEntries* KorvoFtpLinkEntries();

inline constexpr korvo_loaded::LoadedLibrary kFtpLinkLibrary{"libftplink.so", "KorvoFtpLinkEntries"};
