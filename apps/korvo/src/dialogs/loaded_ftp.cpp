/*
 * Forwards each FTP call to the function table of the loaded library and answers zero or false
 * itself when there is no table or no connection. The status belongs to the link and not to one
 * object, so callers can read it after a CLoadedFtp is destroyed, as the upload does.
 */
#include "dialogs/loaded_ftp.h"

#include <string>

#include "platform/sjis.h"

namespace {

constexpr const char* kFtpNotLoaded = "FTPの通信プログラムを読み込めません。";

// The link, loaded at the first call; null when it cannot be, with why in
// the status the callers tell.
const FtpLinkEntries* FtpLink() { return korvo_loaded::Entries<FtpLinkEntries>(kFtpLinkLibrary, nullptr); }

const FtpStatus& NotLoadedStatus() {
    // Static because LastStatus hands out a reference to it; a later call may overwrite the text.
    static FtpStatus status;
    std::string message;
    if (!FtpLinkLoaded(&message)) {
        status = FtpStatus{};
        CopyTextField(status.message, sizeof status.message, message.c_str());
    }
    return status;
}

}  // namespace

bool FtpLinkLoaded(std::string* message) {
    std::string why;
    // On success *message is left unchanged; on failure it is written, so message must not be null
    // then.
    if (korvo_loaded::Entries<FtpLinkEntries>(kFtpLinkLibrary, &why) != nullptr) return true;
    *message = std::string(kFtpNotLoaded) + "\n" + why;
    return false;
}

CLoadedFtp::CLoadedFtp(const char* host, const char* user, const char* password) : entries_(FtpLink()) {
    // ftp_ is set only through a loaded table, so a non-null ftp_ implies a non-null entries_. The
    // methods below rely on this and test ftp_ alone.
    if (entries_ != nullptr) ftp_ = entries_->connect(host, user, password);
}

CLoadedFtp::~CLoadedFtp() {
    // The object goes back through the table that made it; copying is deleted, so this happens
    // once.
    if (ftp_ != nullptr) entries_->release(ftp_);
}

int CLoadedFtp::GetFiles(const char* folder, const char* ext, char* buffer, size_t size) {
    // Without a connection the buffer is not touched, so the caller has to clear it beforehand.
    return ftp_ != nullptr ? entries_->get_files(*ftp_, folder, ext, buffer, size) : 0;
}

DWORD CLoadedFtp::GetFileSize(const char* folder, const char* name) {
    return ftp_ != nullptr ? entries_->get_file_size(*ftp_, folder, name) : 0;
}

BOOL CLoadedFtp::Open(const char* path, DWORD access) {
    return ftp_ != nullptr ? entries_->open(*ftp_, path, access) : FALSE;
}

BOOL CLoadedFtp::ReadOneByte(BYTE* byte) { return ftp_ != nullptr ? entries_->read_one_byte(*ftp_, byte) : FALSE; }

BOOL CLoadedFtp::WriteOneByte(BYTE byte) { return ftp_ != nullptr ? entries_->write_one_byte(*ftp_, byte) : FALSE; }

BOOL CLoadedFtp::DeleteRemoteFile(const char* path) {
    return ftp_ != nullptr ? entries_->delete_file(*ftp_, path) : FALSE;
}

BOOL CLoadedFtp::ReadFile(const char* remote, const char* local) {
    return ftp_ != nullptr ? entries_->read_file(*ftp_, remote, local) : FALSE;
}

const FtpStatus& CLoadedFtp::LastStatus() {
    const FtpLinkEntries* link = FtpLink();
    return link != nullptr ? link->last_status() : NotLoadedStatus();
}

bool LoadedIsPlainFtpName(const char* name) {
    const FtpLinkEntries* link = FtpLink();
    // Without the link no name passes, so the transfer dialog refuses them all before it builds a
    // path.
    return link != nullptr && link->is_plain_name(name);
}

bool LoadedReadUpdateEndpoint(FtpEndpoint* endpoint) {
    const FtpLinkEntries* link = FtpLink();
    return link != nullptr && link->read_update_endpoint(endpoint);
}

bool LoadedVerifySignature(const char* path, const char* signature_path, const char* public_key_path) {
    const FtpLinkEntries* link = FtpLink();
    // A library that cannot be loaded counts as a failed verification.
    return link != nullptr && link->verify_signature(path, signature_path, public_key_path);
}
