// The entry points this library hands back to a program that loads it at
// its first use (loaded/ftp_link.h).
#include "loaded/ftp_link.h"

namespace {

// The object is made and destroyed inside this library, so its memory and its private fields are
// handled by one side only; each Connect needs one Release.
CMyFtpServer* Connect(const char* host, const char* user, const char* password) {
    return new CMyFtpServer(host, user, password);
}
// Deleting runs the destructor, and with it the upload of a file opened for writing, so LastStatus
// is read after this call. Null is harmless to delete.
void Release(CMyFtpServer* ftp) { delete ftp; }

int GetFiles(CMyFtpServer& ftp, const char* folder, const char* ext, char* buffer, size_t size) {
    return ftp.GetFiles(folder, ext, buffer, size);
}
DWORD GetFileSize(CMyFtpServer& ftp, const char* folder, const char* name) { return ftp.GetFileSize(folder, name); }
BOOL Open(CMyFtpServer& ftp, const char* path, DWORD access) { return ftp.Open(path, access); }
BOOL ReadOneByte(CMyFtpServer& ftp, BYTE* byte) { return ftp.ReadOneByte(byte); }
BOOL WriteOneByte(CMyFtpServer& ftp, BYTE byte) { return ftp.WriteOneByte(byte); }
BOOL DeleteRemote(CMyFtpServer& ftp, const char* path) { return ftp.DeleteFileA(path); }
BOOL ReadFile(CMyFtpServer& ftp, const char* remote, const char* local) { return ftp.ReadFile(remote, local); }

// The table is filled by position, so the order here must be that of the fields in FtpLinkEntries.
constexpr FtpLinkEntries kEntries{Connect,     Release,     GetFiles,     GetFileSize,
                                  Open,        ReadOneByte, WriteOneByte, DeleteRemote,
                                  ReadFile,    CMyFtpServer::LastStatus,   IsPlainFtpName,
                                  ReadUpdateEndpoint,       VerifyEd25519Signature};

}  // namespace

// C linkage keeps the name unmangled, so it can be looked up by its text.
extern "C" const FtpLinkEntries* KorvoFtpLinkEntries() { return &kEntries; }
