// CMyFtpServer: file transfer with an FTP server through libcurl.
//
// Every operation of the program builds one object on the stack, does its
// work and lets it go; the connection lives as long as the object.
//
// Transport:
// - Explicit FTPS whenever the server offers it (AUTH TLS), the server's
//   certificate verified against the system's trusted authorities, or the
//   CA file named by KORVO_FTP_CA_FILE when that is set. A certificate that
//   does not verify fails the operation; there is no fall back to plain
//   FTP, since the login carries the user's password. A server that offers
//   no TLS is spoken to in plain FTP.
// - Passive mode, binary transfers.
// - Names travel as UTF-8 ("OPTS UTF8 ON" is sent and may be refused) and
//   are CP932 in the program, as every text of the system.
// - The password is never shown, logged or written: it goes to libcurl
//   apart from the address, and the object wipes its copy when it ends. An
//   empty password lets libcurl take the one of the user's ~/.netrc.
//
// Remote paths are a folder, "/" and a file name; a path beginning with "/"
// starts at the server's root, any other at the login folder. The file name
// must be a plain name (IsPlainFtpName), and no part of a path may hold a
// control character.
//
// Each operation leaves its outcome in LastStatus(), also the upload that
// ends a file opened for writing when the object goes: the caller reads it
// after the object is gone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

#ifndef GENERIC_READ
#define GENERIC_READ 0x80000000u
#endif
#ifndef GENERIC_WRITE
#define GENERIC_WRITE 0x40000000u
#endif

// The buffer that the file list is written into.
constexpr size_t kFtpListBufferSize = 25600;
// The largest file that is transferred (it is held in memory whole).
constexpr size_t kFtpMaxFileBytes = size_t{1} << 30;
// The environment variable naming a CA file to trust besides the system's.
constexpr const char* kFtpCaFileVariable = "KORVO_FTP_CA_FILE";

// The outcome of the last operation of any CMyFtpServer.
struct FtpStatus {
    BOOL ok = FALSE;
    // 0 on success; a libcurl error code, or one of the codes below.
    int code = 0;
    // What to tell the user (CP932); never holds the password.
    char message[256] = {};
};
enum FtpStatusCode {
    kFtpBadName = -1,      // a path or name that is refused before it is sent
    kFtpTooLarge = -2,     // beyond kFtpMaxFileBytes
    kFtpShortTransfer = -3, // the transfer ended before every byte moved
    kFtpLocalFile = -4,    // the local file could not be written
    kFtpNotOpen = -5,      // no file is open in that direction
};

class CMyFtpServer {
public:
    // host: a name or address with an optional ":port"; user and password
    // may be empty (anonymous, or the password from ~/.netrc).
    CMyFtpServer(const char* host, const char* user, const char* password);
    // Uploads what was written to a file opened for writing and ends the
    // connection; the upload's outcome is in LastStatus().
    ~CMyFtpServer();
    CMyFtpServer(const CMyFtpServer&) = delete;
    CMyFtpServer& operator=(const CMyFtpServer&) = delete;

    // The names of the folder's files whose extension is `ext` (without its
    // dot, any letter case) into `buffer`, separated by commas and ended by
    // a zero, in the server's order. Names that are not plain file names,
    // hold a comma, or do not convert to CP932 are left out; the text is cut
    // after the last whole name that fits in `size` bytes. Answers the
    // number of names written (0 with an empty text on failure).
    int GetFiles(const char* folder, const char* ext, char* buffer,
                 size_t size = kFtpListBufferSize);

    // The size in bytes of the file `name` in `folder`; 0 on failure (also
    // beyond 4 GiB), told apart from an empty file by LastStatus().
    DWORD GetFileSize(const char* folder, const char* name);

    // GENERIC_READ fetches the whole file into memory now and answers
    // nonzero only when every byte arrived and the server confirmed the
    // transfer. GENERIC_WRITE checks the login and the folder now; the
    // bytes written are sent when the object ends.
    BOOL Open(const char* path, DWORD access);

    // The next byte of the file open for reading; 0 with *byte = 0 at the
    // end or when no file is open for reading.
    BOOL ReadOneByte(BYTE* byte);
    // Appends a byte to the file open for writing; 0 when none is open or
    // the file would pass kFtpMaxFileBytes.
    BOOL WriteOneByte(BYTE byte);

    // Removes the remote file at `path`.
    BOOL DeleteFileA(const char* path);

    // Copies the remote file at `remote` to the local file `local`
    // (replaced whole, or left as it was when the transfer fails).
    BOOL ReadFile(const char* remote, const char* local);

    static const FtpStatus& LastStatus();

private:
    struct Connection;

    BOOL Fetch(const char* path, std::vector<unsigned char>* bytes);
    void Upload();

    Connection* connection_;
    std::string host_;
    std::string user_;
    std::string password_;
    DWORD access_ = 0;
    std::string path_;
    std::vector<unsigned char> bytes_;
    size_t readPos_ = 0;
};

// A plain file name (CP932): not empty, no "/", no "\" (taken by whole
// Shift-JIS characters, so a trail byte 0x5C is no backslash), no "..", no
// control character. Only such names become remote or local paths.
bool IsPlainFtpName(const char* name);

// The names of a file list as the server sent it (UTF-8 lines) written as
// GetFiles writes them: answers the count written into `buffer`.
int FormatFtpFileList(const std::string& listing, const char* ext, char* buffer, size_t size);

// The update source: a value "UpdateEndpoint" (text) of our registry file
// under HKEY_LOCAL_MACHINE "Software\TEMBROVA\KORVO\5.0", of the form
// ftp://[user@]host[:port]/folder/. Texts are CP932; the folder ends in "/"
// unless it is empty (the login folder). A value holding a password
// ("user:password@") is refused: the password comes from ~/.netrc.
struct FtpEndpoint {
    std::string host;
    std::string user;
    std::string folder;
};
bool ParseFtpEndpoint(const char* value, FtpEndpoint* endpoint);
// False when the value is missing or refused.
bool ReadUpdateEndpoint(FtpEndpoint* endpoint);

// True only when `signaturePath` holds the 64-byte Ed25519 signature of the
// whole file at `path` made with the key whose public half is the PEM file
// `publicKeyPath`. Any other key type, a missing or damaged file, or a
// file beyond kFtpMaxFileBytes gives false.
bool VerifyEd25519Signature(const char* path, const char* signaturePath,
                            const char* publicKeyPath);
