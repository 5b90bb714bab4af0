/*
 * Turns the settings record into Base64 text and back, and moves it between memory and the
 * settings file. Loading reads the text, decodes it into the coded buffer, checks a staged copy
 * and only then fills the record; saving encodes the record into that same buffer and writes it
 * through a temporary file. Because the buffer is shared, each encode or decode wipes what the
 * previous one left there. Failures are reported through the stored load and save errors, not
 * through the returned pointer or the 1.
 */
#include "netid/netid.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "platform/file.h"
#include "platform/home.h"

namespace {

// The six bits of a Base64 character; -1 for any other.
int SixBits(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Each field of the record holds its terminator.
bool FieldsTerminated(const NET_PARAM& record) {
    // The fields are listed by hand, so a text field added to NET_PARAM needs an entry here or it
    // is loaded unchecked.
    const char* fields[] = {record.pop3_server, record.pop3_user,    record.pop3_password, record.smtp_server,
                            record.smtp_user,   record.smtp_password, record.mail_address, record.ftp_server,
                            record.ftp_folder,  record.ftp_user,     record.ftp_password};
    for (const char* field : fields) {
        if (std::memchr(field, 0, 256) == nullptr) return false;
    }
    return true;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// 57 bytes are 19 groups of three, and 19 groups of four characters make 76. A multiple of three
// is needed so that a line break never falls inside a group.
constexpr size_t kLineBytes = 57;  // input bytes of one 76-character line

}  // namespace

// Uses explicit_bzero because a compiler may drop a plain memset on memory that is about to be
// freed. Null or a zero size does nothing.
void WipeSecret(void* data, size_t size) {
    if (data != nullptr && size != 0) explicit_bzero(data, size);
}

CNetid::~CNetid() {
    WipeSecret(&record_, sizeof(record_));
    WipeCoded();
}

void CNetid::WipeCoded() {
    // The wipe must come before clear(), which sets the size to zero and would leave nothing to
    // overwrite.
    WipeSecret(coded_.data(), coded_.size());
    coded_.clear();
}

int CNetid::DecodeBase64(const char* text, size_t length) {
    WipeCoded();
    // Decoded in memory: no work file, so no other reader meets ours.
    std::vector<uint8_t> bytes;
    // Three bytes for each four characters plus three for a remainder is enough for any input, so
    // the loop never reallocates.
    bytes.reserve(length / 4 * 3 + 3);
    uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int six = SixBits(c);
        // Once padding was seen only CR, LF and more "=" may follow, so "QQ==QUJD" is refused as a
        // whole and not read as two texts.
        if (six < 0 || padded) {
            WipeSecret(bytes.data(), bytes.size());
            return 0;
        }
        // Four characters gather 24 bits: "QUJD" is 16, 20, 9, 3, which gives the bytes 0x41,
        // 0x42, 0x43, or "ABC".
        bits = (bits << 6) | static_cast<uint32_t>(six);
        if (++count == 4) {
            bytes.push_back(static_cast<uint8_t>(bits >> 16));
            bytes.push_back(static_cast<uint8_t>(bits >> 8));
            bytes.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // 12 bits left give one byte, 18 give two; the rest is dropped.
    if (count == 2) bytes.push_back(static_cast<uint8_t>(bits >> 4));
    // "QUI" is 16, 20, 8: the 18 bits shifted by 10 give 0x41, and shifted by 2 and cut to eight
    // bits give 0x42.
    if (count == 3) {
        bytes.push_back(static_cast<uint8_t>(bits >> 10));
        bytes.push_back(static_cast<uint8_t>(bits >> 2));
    }
    // Counted before the zeros are appended, so the answer covers decoded bytes only.
    const int decoded = static_cast<int>(bytes.size());
    coded_ = std::move(bytes);
    // The zeros also leave the buffer non-empty after any accepted text, even one that decodes to
    // nothing; LoadNetParam tells that case from a refusal by it.
    coded_.resize(coded_.size() + 256, 0);
    return decoded;
}

NET_PARAM* CNetid::LoadNetParam() {
    // Cleared first, so every early return below answers an empty record and not the one of an
    // earlier load.
    std::memset(&record_, 0, sizeof(record_));
    error_ = kNetNoFile;
    std::string path;
    if (!HomePath(kNetParamFile, &path)) return &record_;
    std::vector<char> text;
    {
        CFile file;
        if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyRead)) return &record_;
        const ULONGLONG length = file.GetLength();
        // Checked before the buffer is sized, so the file's length cannot cause a large
        // allocation.
        if (length > kNetParamFileLimit) {
            error_ = kNetFileTooLarge;
            return &record_;
        }
        text.resize(static_cast<size_t>(length));
        if (file.Read(text.data(), static_cast<UINT>(text.size())) != text.size()) return &record_;
        file.Abort();
    }
    const int decoded = DecodeBase64(text.data(), text.size());
    WipeSecret(text.data(), text.size());
    // A count of 0 alone is ambiguous: a file of line ends only also gives 0 but loads as an empty
    // record. Only a refusal leaves the coded buffer empty.
    if (decoded == 0 && !text.empty() && coded_.empty()) {
        error_ = kNetNotBase64;
        return &record_;
    }
    // Starts as zeros, so fields beyond a short file's end stay empty, and a record that fails the
    // check below never reaches record_.
    NET_PARAM staged{};
    if (decoded > 0) {
        std::memcpy(&staged, coded_.data(), std::min(static_cast<size_t>(decoded), sizeof(staged)));
    }
    if (!FieldsTerminated(staged)) {
        WipeSecret(&staged, sizeof(staged));
        error_ = kNetUnterminatedText;
        return &record_;
    }
    record_ = staged;
    WipeSecret(&staged, sizeof(staged));
    error_ = kNetLoadOk;
    return &record_;
}

int CNetid::LoadSettings() {
    LoadNetParam();
    return 1;
}

int CNetid::EncodeBase64(const void* bytes, size_t length) {
    WipeCoded();
    // Past this the count would not fit the int the callers take.
    constexpr size_t kMaxInput = (static_cast<size_t>(INT_MAX) / 4 / 76) * kLineBytes;
    if (bytes == nullptr || length == 0 || length > kMaxInput) return 0;
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    const size_t lines = (length + kLineBytes - 1) / kLineBytes;
    // For the 2816-byte record: 50 lines, 939 groups of four make 3756 characters, and 49 line
    // ends add 98, giving 3854.
    const size_t chars = (length + 2) / 3 * 4 + (lines - 1) * 2;
    coded_.assign(chars + 1, 0);
    uint8_t* out = coded_.data();
    for (size_t i = 0; i < length; i += 3) {
        // The last line has no line end: a break goes only before more text.
        if (i != 0 && i % kLineBytes == 0) {
            *out++ = '\r';
            *out++ = '\n';
        }
        // The last group may hold one or two bytes; the missing ones count as zero bits and their
        // characters become "=".
        const size_t n = std::min<size_t>(3, length - i);
        uint32_t group = static_cast<uint32_t>(in[i]) << 16;
        if (n > 1) group |= static_cast<uint32_t>(in[i + 1]) << 8;
        if (n > 2) group |= in[i + 2];
        *out++ = static_cast<uint8_t>(kAlphabet[(group >> 18) & 63]);
        *out++ = static_cast<uint8_t>(kAlphabet[(group >> 12) & 63]);
        *out++ = static_cast<uint8_t>(n > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        *out++ = static_cast<uint8_t>(n > 2 ? kAlphabet[group & 63] : '=');
    }
    return static_cast<int>(chars);
}

int CNetid::ApplySettings() {
    saveError_ = CFileException();
    std::string path;
    if (!HomePath(kNetParamFile, &path)) {
        saveError_ = CFileException(CFileException::badPath, EINVAL, kNetParamFile);
        return 1;
    }
    const int chars = EncodeBase64(&record_, sizeof(record_));
    CAtomicFile save;
    if (!save.Open(path.c_str())) {
        saveError_ = save.LastError();
        return 1;
    }
    // The file holds the passwords: closed to others before a byte of it is
    // written, also when the old file or the umask was more open.
    if (fchmod(save.File().m_hFile, S_IRUSR | S_IWUSR) != 0) {
        // Copied at once, since a later library call may change errno.
        const int error = errno;
        saveError_ = CFileException(CFileException::CauseFromErrno(error), error, path);
        return 1;
    }
    try {
        save.File().Write(coded_.data(), static_cast<UINT>(chars));
    } catch (const CFileException&) {
        // The save's own record of the failed write says why.
    }
    // Commit is called after a failed write too: its false answer is what brings the cause into
    // saveError_. The coded passwords stay in coded_ until the next encode or decode, or the
    // destructor, wipes them.
    if (!save.Commit()) saveError_ = save.LastError();
    return 1;
}
