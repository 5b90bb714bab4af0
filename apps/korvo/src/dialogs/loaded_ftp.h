// The FTP link as the transfer and the software update use it, its library
// loaded at the first use (loaded/ftp_link.h). CLoadedFtp stands for one
// CMyFtpServer; a library that cannot be loaded leaves no connection: every
// operation fails, and LastStatus says why, as a failed transfer is told.
#pragma once

#include <cstddef>
#include <string>

#include "loaded/ftp_link.h"

class CLoadedFtp {
public:
    CLoadedFtp(const char* host, const char* user, const char* password);
    ~CLoadedFtp();
    CLoadedFtp(const CLoadedFtp&) = delete;
    CLoadedFtp& operator=(const CLoadedFtp&) = delete;

    int GetFiles(const char* folder, const char* ext, char* buffer, size_t size = kFtpListBufferSize);
    DWORD GetFileSize(const char* folder, const char* name);
    BOOL Open(const char* path, DWORD access);
    BOOL ReadOneByte(BYTE* byte);
    BOOL WriteOneByte(BYTE byte);
    BOOL DeleteRemoteFile(const char* path);
    BOOL ReadFile(const char* remote, const char* local);
    // The last operation's status; when the library cannot be loaded, not
    // ok, with why.
    static const FtpStatus& LastStatus();

private:
    const FtpLinkEntries* entries_ = nullptr;
    CMyFtpServer* ftp_ = nullptr;
};

// The link loaded (at the first call); else false with the text to tell
// the user in *message.
bool FtpLinkLoaded(std::string* message);

// IsPlainFtpName, ReadUpdateEndpoint and VerifyEd25519Signature of the
// loaded link; false when it cannot be loaded.
bool LoadedIsPlainFtpName(const char* name);
bool LoadedReadUpdateEndpoint(FtpEndpoint* endpoint);
bool LoadedVerifySignature(const char* path, const char* signature_path, const char* public_key_path);
