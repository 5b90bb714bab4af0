// The internet settings: the mail servers and accounts, the user's own mail
// address and the FTP server, folder and account of the drawing transfer,
// in one record kept Base64-coded in "DATA\net_param.dat" under the home
// folder.
//
// The file is the coding of the whole 2816-byte record, broken into lines
// of 76 characters with CR LF, the last line without one; no header, no
// length, no checksum. Its readers are the mail and FTP commands and the
// mail program; the Options sheet's Internet page is its only writer.
//
// The record holds passwords: CNetid wipes its copies when it ends, and
// nothing here shows, logs or writes them anywhere but the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"
#include "platform/types.h"

#pragma pack(push, 1)
// Eleven zero-terminated CP932 texts of 256 bytes (at most 255 characters);
// the bytes after the terminator carry no meaning, an empty text means the
// setting is not made. Server addresses are dotted decimal text.
struct NET_PARAM {
    char pop3_server[256];
    char pop3_user[256];
    char pop3_password[256];
    char smtp_server[256];
    char smtp_user[256];
    char smtp_password[256];
    char mail_address[256];
    char ftp_server[256];
    char ftp_folder[256];
    char ftp_user[256];
    char ftp_password[256];
};
#pragma pack(pop)
static_assert(sizeof(NET_PARAM) == 2816, "NET_PARAM is 2816 bytes");
static_assert(offsetof(NET_PARAM, smtp_server) == 768 && offsetof(NET_PARAM, mail_address) == 1536 &&
                  offsetof(NET_PARAM, ftp_server) == 1792 && offsetof(NET_PARAM, ftp_folder) == 2048 &&
                  offsetof(NET_PARAM, ftp_user) == 2304 && offsetof(NET_PARAM, ftp_password) == 2560,
              "NET_PARAM field offsets");

// The settings file's name under the home folder.
constexpr const char* kNetParamFile = "DATA\\net_param.dat";
// A file longer than this is no settings file (the coded record is 3854
// bytes; room is left for other line ends).
constexpr size_t kNetParamFileLimit = 16384;

class CNetid {
public:
    CNetid() = default;
    // Wipes the record and the coded buffer.
    ~CNetid();
    CNetid(const CNetid&) = delete;
    CNetid& operator=(const CNetid&) = delete;

    // Reads and decodes the settings file into the object's record and
    // answers its address, valid while the object lives; callers copy the
    // 2816 bytes out. The record is all zero when the file is missing,
    // held open by another reader, or refused as damaged (LastLoadError).
    // Decoded bytes beyond the record are dropped; fields a short file does
    // not reach stay empty.
    NET_PARAM* LoadNetParam();
    // The same load; answers 1.
    int LoadSettings();

    // Writes the whole record, coded, as the settings file: to a temporary
    // file beside it, readable by the user alone (mode 0600, whatever the
    // old file's mode or the umask), renamed into place, so the file is
    // either the old one or the whole new one. Answers 1 as the page
    // expects; whether the file was written is LastSaveError's.
    int ApplySettings();
    // Why the last ApplySettings left the file as it was: the cause, the
    // system's error number and the file's path; cause `none` after a good
    // save and before any.
    const CFileException& LastSaveError() const { return saveError_; }

    // Codes `length` bytes as Base64 (RFC 2045 alphabet and padding) into
    // the coded buffer, in lines of 76 characters joined by CR LF, the last
    // line without one, followed by a zero that is not counted. Answers the
    // number of characters, line ends included (3854 for a NET_PARAM); 0
    // for no input or an input too long for the count.
    int EncodeBase64(const void* bytes, size_t length);

    // Decodes Base64 text (RFC 2045 alphabet and padding; CR and LF are
    // skipped) into the coded buffer, followed by 256 zero bytes; answers
    // the number of bytes decoded, 0 for text that is not Base64 (another
    // character, or alphabet after the padding).
    int DecodeBase64(const char* text, size_t length);
    const uint8_t* CodedBuffer() const { return coded_.empty() ? nullptr : coded_.data(); }

    // Why the last load left the record empty.
    enum LoadError {
        kNetLoadOk = 0,
        kNetNoFile,           // missing, unreadable or held open
        kNetFileTooLarge,     // beyond kNetParamFileLimit
        kNetNotBase64,        // a character outside the coding
        kNetUnterminatedText  // a field without its terminator
    };
    LoadError LastLoadError() const { return error_; }
    const NET_PARAM& Record() const { return record_; }
    // The record the page edits and ApplySettings writes.
    NET_PARAM& Record() { return record_; }

private:
    void WipeCoded();

    NET_PARAM record_{};
    std::vector<uint8_t> coded_;
    LoadError error_ = kNetLoadOk;
    CFileException saveError_;
};

// Overwrites `size` bytes so that no copy of a secret stays in memory.
void WipeSecret(void* data, size_t size);
