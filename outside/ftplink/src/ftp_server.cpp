// CMyFtpServer on libcurl: one easy handle per object, so the operations of
// one object share its connection.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ftplink/ftplink.h"
#include "ftplink_internal.h"
#include "loaded_libraries.h"
#include "platform/file.h"
#include "platform/sjis.h"

namespace {

// libcurl's functions, once an object has loaded them (every call below
// follows a handle made with them).
const ftplink::CurlFunctions& Curl() { return *ftplink::LoadedCurl(); }

// One outcome is shared by all objects, which lets it outlive the object whose destructor uploads.
// The next operation of any object overwrites it, so it must be read before that.
FtpStatus g_status;

void SetStatus(bool ok, int code, const char* text) {
    g_status.ok = ok ? TRUE : FALSE;
    g_status.code = code;
    CopyTextField(g_status.message, sizeof g_status.message, text);
}

// What the user is told for a libcurl error; libcurl's own short text is
// added in brackets. Neither holds the password.
void SetCurlStatus(CURLcode code) {
    // Success also clears the message of an earlier failure.
    if (code == CURLE_OK) {
        SetStatus(true, 0, "");
        return;
    }
    const char* text;
    // Related errors share one text; the code itself is stored unchanged. libcurl's codes are
    // positive and FtpStatusCode's negative, so the two cannot collide.
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        text = "FTPサーバーに接続できませんでした。";
        break;
    case CURLE_LOGIN_DENIED:
        text = "FTPサーバーにログインできませんでした。ユーザーIDとパスワードを確認してください。";
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        text = "FTPサーバーとの安全な接続を確立できませんでした（証明書を確認できません）。";
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
        text = "サーバー上のファイルまたはフォルダーを扱えませんでした。";
        break;
    case CURLE_UPLOAD_FAILED:
        text = "ファイルをサーバーに保存できませんでした。";
        break;
    default:
        text = "FTPの転送が完了しませんでした。";
        break;
    }
    std::string message = text;
    message += " (";
    message += Curl().easy_strerror(code);
    message += ")";
    SetStatus(false, code, message.c_str());
}

// Callers also use this when the object has no curl handle, so kFtpBadName alone does not prove
// that the path was at fault.
void SetBadName() { SetStatus(false, kFtpBadName, "ファイル名またはフォルダー名が正しくありません。"); }

// Writes one path part or user name in percent form, byte by byte: a space becomes "%20", and the
// UTF-8 bytes E3 81 82 become "%E3%81%82". A "/" would be escaped too, so RemoteUrl splits the
// path before calling this.
void AppendEscaped(std::string* url, std::string_view segment) {
    static const char kHex[] = "0123456789ABCDEF";
    for (char ch : segment) {
        // Unsigned, so that c >> 4 stays within 0-15 for bytes of 0x80 and above.
        unsigned char c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            url->push_back(ch);
        } else {
            url->push_back('%');
            url->push_back(kHex[c >> 4]);
            url->push_back(kHex[c & 15]);
        }
    }
}

// The address of a remote file (or, with `folder`, of a folder) from a
// CP932 path. A path beginning with "/" starts at the root ("%2F"), any
// other at the login folder; empty parts ("a//b") are dropped.
bool RemoteUrl(const std::string& host, const char* path, bool folder, std::string* url) {
    // `*url` is written only once every check has passed; a false answer leaves it untouched.
    if (path == nullptr || !ftplink::IsFtpHost(host)) return false;
    std::string_view local(path);
    // A CR or LF in a path would end an FTP command line early, and DeleteFileA puts the path into
    // a command as it stands.
    if (ftplink::HasControl(local)) return false;
    // For a file the last part must be a plain name, so "pub/" is refused because its name is
    // empty. A folder may be empty or end in "/".
    if (!folder) {
        size_t slash = local.rfind('/');  // 0x2F is never a trail byte
        std::string name(slash == std::string_view::npos ? local : local.substr(slash + 1));
        if (!IsPlainFtpName(name.c_str())) return false;
    }
    std::string wire;
    if (!SjisToUtf8(local, &wire)) return false;
    // No step up out of the folder the caller named.
    if (wire == ".." || wire.rfind("../", 0) == 0 || wire.find("/../") != std::string::npos ||
        (wire.size() >= 3 && wire.compare(wire.size() - 3, 3, "/..") == 0)) {
        return false;
    }
    *url = "ftp://" + host + "/";
    bool first = true;
    if (!wire.empty() && wire[0] == '/') {
        *url += "%2F";
        first = false;
    }
    size_t pos = 0;
    // pos may equal the size after a trailing "/", or at once for an empty path; that round finds
    // an empty part, adds nothing and ends the loop.
    while (pos <= wire.size()) {
        size_t end = wire.find('/', pos);
        if (end == std::string::npos) end = wire.size();
        if (end > pos) {
            if (!first) url->push_back('/');
            AppendEscaped(url, std::string_view(wire).substr(pos, end - pos));
            first = false;
        }
        pos = end + 1;
    }
    // The closing slash makes libcurl treat the address as a folder. An empty path already ends in
    // the host's slash.
    if (folder && !first) url->push_back('/');
    return true;
}

// Where a download goes. `bytes` is borrowed from the caller, and `overflow` tells our own stop at
// the limit from any other failed transfer.
struct Sink {
    std::vector<unsigned char>* bytes;
    size_t limit;
    bool overflow = false;
};

size_t WriteToSink(char* data, size_t size, size_t count, void* user) {
    Sink* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // Checked before the bytes are added, so the vector never grows beyond the limit; a file of
    // exactly `limit` bytes is accepted.
    if (sink->bytes->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    sink->bytes->insert(sink->bytes->end(), data, data + n);
    return n;
}

// Size queries and commands without a transfer still hand libcurl's
// header lines ("Content-Length: ...") to the write callback, whose default
// is standard output.
size_t DiscardBytes(char*, size_t size, size_t count, void*) { return size * count; }

// What an upload reads from: a borrowed vector and the count of bytes already handed over.
struct Source {
    const std::vector<unsigned char>* bytes;
    size_t pos = 0;
};

size_t ReadFromSource(char* data, size_t size, size_t count, void* user) {
    Source* source = static_cast<Source*>(user);
    // Gives what fits in libcurl's buffer or what is left. With room for 16384 bytes, 40000 bytes
    // go out as 16384, 16384 and 7232; the next call returns 0, which means the end of the file.
    size_t n = std::min(size * count, source->bytes->size() - source->pos);
    // An empty vector may have a null data pointer, which must not reach memcpy.
    if (n > 0) std::memcpy(data, source->bytes->data() + source->pos, n);
    source->pos += n;
    return n;
}

// The largest file list accepted from a server.
constexpr size_t kMaxListingBytes = size_t{16} << 20;

}  // namespace

// Owns the easy handle and the list of commands sent before a request. `curl` stays null when the
// library or the handle could not be had, so each operation tests it before calling Prepare.
struct CMyFtpServer::Connection {
    CURL* curl = nullptr;
    curl_slist* quote = nullptr;

    // The options every request of the object takes; `commands` are sent
    // after the login and before the request.
    void Prepare(const std::string& url, const CMyFtpServer& owner,
                 const std::vector<std::string>& commands = {}) {
        // A reset clears the options but keeps the live connection. Without it a NOBODY or UPLOAD
        // of the last request would carry over, as would pointers to a Sink or Source whose
        // function has returned. It also makes the handle forget the old command list, which is
        // freed next.
        Curl().easy_reset(curl);
        Curl().slist_free_all(quote);
        quote = nullptr;
        Curl().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        // Keeps libcurl from using signals for its timeouts, since they would act on the whole
        // process.
        Curl().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // The default for requests without a body of interest; GetFiles and Fetch replace it after
        // Prepare, so their own options must come later.
        Curl().easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBytes);
        if (!owner.password_.empty()) {
            Curl().easy_setopt(curl, CURLOPT_URL, url.c_str());
            if (!owner.user_.empty()) Curl().easy_setopt(curl, CURLOPT_USERNAME, owner.user_.c_str());
            Curl().easy_setopt(curl, CURLOPT_PASSWORD, owner.password_.c_str());
        } else {
            // libcurl looks the password up in ~/.netrc only for a user
            // named in the address itself.
            std::string address = url;
            if (!owner.user_.empty()) {
                std::string user;
                AppendEscaped(&user, owner.user_);
                address.insert(std::strlen("ftp://"), user + "@");
            }
            Curl().easy_setopt(curl, CURLOPT_URL, address.c_str());
            Curl().easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
        }
        Curl().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
        Curl().easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 requires the certificate to name the host that was asked for; VERIFYPEER alone checks
        // only who issued it.
        Curl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Read for each request, so a change of the variable counts from the next Prepare on.
        // Unset or empty leaves libcurl's default.
        const char* ca = std::getenv(kFtpCaFileVariable);
        if (ca != nullptr && ca[0] != '\0') Curl().easy_setopt(curl, CURLOPT_CAINFO, ca);
        Curl().easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        Curl().easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
        Curl().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
        Curl().easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        // A transfer below 1 byte per second for 60 seconds is given up. There is no limit on the
        // total time, so a large file on a slow line can still finish.
        Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // libcurl keeps only a pointer to this list, so it has to live until the request is over;
        // that is why it is a field. The command texts themselves are copied by slist_append.
        quote = Curl().slist_append(quote, "*OPTS UTF8 ON");  // "*": a refusal is no failure
        for (const std::string& command : commands) quote = Curl().slist_append(quote, command.c_str());
        Curl().easy_setopt(curl, CURLOPT_QUOTE, quote);
    }
};

// Contacts no server and sets no status; a bad host or login shows up in the first operation.
CMyFtpServer::CMyFtpServer(const char* host, const char* user, const char* password)
    : connection_(new Connection),
      host_(host != nullptr ? host : ""),
      user_(user != nullptr ? user : ""),
      password_(password != nullptr ? password : "") {
    // Without libcurl the object has no connection and every request fails.
    if (ftplink::LoadedCurl() == nullptr) return;
    static std::once_flag once;
    // libcurl's global setup has to run once in the process, before the first handle is made.
    std::call_once(once, [] { Curl().global_init(CURL_GLOBAL_DEFAULT); });
    connection_->curl = Curl().easy_init();
}

CMyFtpServer::~CMyFtpServer() {
    // The upload comes first because it still needs the handle, the password and the bytes, all of
    // which are given up below. A file that was refused as too large has access_ = 0 and is not
    // sent.
    if (access_ == GENERIC_WRITE) Upload();
    // The handle goes before the command list it may still point to.
    if (connection_->curl != nullptr) Curl().easy_cleanup(connection_->curl);
    if (connection_->quote != nullptr) Curl().slist_free_all(connection_->quote);
    delete connection_;
    // explicit_bzero is not optimized away, as a plain memset just before the memory is freed
    // could be.
    if (!password_.empty()) explicit_bzero(&password_[0], password_.size());
    if (!bytes_.empty()) explicit_bzero(bytes_.data(), bytes_.size());
}

const FtpStatus& CMyFtpServer::LastStatus() { return g_status; }

int CMyFtpServer::GetFiles(const char* folder, const char* ext, char* buffer, size_t size) {
    // Emptied before anything can fail, so each failure below leaves an empty text.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    if (buffer == nullptr || size == 0) {
        SetStatus(false, kFtpBadName, "");
        return 0;
    }
    std::string url;
    // A null folder means the login folder, like an empty one.
    if (connection_->curl == nullptr || !RemoteUrl(host_, folder != nullptr ? folder : "", true, &url)) {
        SetBadName();
        return 0;
    }
    connection_->Prepare(url, *this);
    std::vector<unsigned char> listing;
    Sink sink{&listing, kMaxListingBytes};
    // Asks for bare names (NLST) instead of a detailed listing, whose layout differs between
    // servers.
    Curl().easy_setopt(connection_->curl, CURLOPT_DIRLISTONLY, 1L);
    Curl().easy_setopt(connection_->curl, CURLOPT_WRITEFUNCTION, WriteToSink);
    Curl().easy_setopt(connection_->curl, CURLOPT_WRITEDATA, &sink);
    CURLcode code = Curl().easy_perform(connection_->curl);
    if (code != CURLE_OK) {
        // Our limit shows up in libcurl as a mere write error, so `overflow` is looked at before
        // the code.
        if (sink.overflow) SetStatus(false, kFtpTooLarge, "サーバーのファイル一覧が大きすぎます。");
        else SetCurlStatus(code);
        return 0;
    }
    // The status is success even when no name matches: 0 names with ok set means that the listing
    // worked.
    SetCurlStatus(CURLE_OK);
    return FormatFtpFileList(std::string(listing.begin(), listing.end()), ext, buffer, size);
}

DWORD CMyFtpServer::GetFileSize(const char* folder, const char* name) {
    std::string path = folder != nullptr ? folder : "";
    // Joins with exactly one slash when the folder has none: "pub" and "a.txt" give "pub/a.txt". A
    // missing name leaves the path empty or ending in "/", which RemoteUrl refuses.
    if (!path.empty() && path.back() != '/') path += '/';
    path += name != nullptr ? name : "";
    std::string url;
    if (connection_->curl == nullptr || !RemoteUrl(host_, path.c_str(), false, &url)) {
        SetBadName();
        return 0;
    }
    connection_->Prepare(url, *this);
    // Asks about the file without transferring its contents.
    Curl().easy_setopt(connection_->curl, CURLOPT_NOBODY, 1L);
    CURLcode code = Curl().easy_perform(connection_->curl);
    curl_off_t length = -1;
    if (code == CURLE_OK) {
        Curl().easy_getinfo(connection_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    }
    if (code != CURLE_OK) {
        SetCurlStatus(code);
        return 0;
    }
    // libcurl gives -1 when the size is not known; this is reported as a file that was not found.
    if (length < 0) {
        SetCurlStatus(CURLE_REMOTE_FILE_NOT_FOUND);
        return 0;
    }
    // 4294967295 is the largest size a DWORD can hold; one byte more would wrap to 0 in the cast
    // below.
    if (static_cast<unsigned long long>(length) > 0xFFFFFFFFull) {
        SetStatus(false, kFtpTooLarge, "ファイルが大きすぎます。");
        return 0;
    }
    SetCurlStatus(CURLE_OK);
    return static_cast<DWORD>(length);
}

// Shared by Open and ReadFile. Every failure leaves `bytes` empty, so no partial file gets to a
// caller.
BOOL CMyFtpServer::Fetch(const char* path, std::vector<unsigned char>* bytes) {
    bytes->clear();
    std::string url;
    if (connection_->curl == nullptr || !RemoteUrl(host_, path, false, &url)) {
        SetBadName();
        return FALSE;
    }
    connection_->Prepare(url, *this);
    Sink sink{bytes, kFtpMaxFileBytes};
    Curl().easy_setopt(connection_->curl, CURLOPT_WRITEFUNCTION, WriteToSink);
    Curl().easy_setopt(connection_->curl, CURLOPT_WRITEDATA, &sink);
    CURLcode code = Curl().easy_perform(connection_->curl);
    if (code != CURLE_OK) {
        bytes->clear();
        if (sink.overflow) SetStatus(false, kFtpTooLarge, "ファイルが大きすぎます。");
        else SetCurlStatus(code);
        return FALSE;
    }
    // libcurl answers OK only after the server's confirmation; the count of
    // bytes is checked against what the server announced all the same.
    curl_off_t announced = -1;
    Curl().easy_getinfo(connection_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // A negative count means that the server announced no size, and then there is nothing to
    // compare with.
    if (announced >= 0 && static_cast<unsigned long long>(announced) != bytes->size()) {
        bytes->clear();
        SetStatus(false, kFtpShortTransfer, "ファイルの一部しか受信できませんでした。");
        return FALSE;
    }
    SetCurlStatus(CURLE_OK);
    return TRUE;
}

BOOL CMyFtpServer::Open(const char* path, DWORD access) {
    // An object opens one file in its life: access_ stays GENERIC_READ even after the last byte
    // was read. An Open that failed leaves it at 0 and may be repeated.
    if (access_ != 0 || (access != GENERIC_READ && access != GENERIC_WRITE)) {
        SetStatus(false, kFtpNotOpen, "ファイルを開けませんでした。");
        return FALSE;
    }
    if (access == GENERIC_READ) {
        if (!Fetch(path, &bytes_)) return FALSE;
        readPos_ = 0;
        access_ = GENERIC_READ;
        return TRUE;
    }
    // Writing: the login and the folder are checked now, so that a refused
    // login or a missing folder fails the open rather than the upload.
    std::string file, folder;
    // The file's address is built only to check the path; Upload builds it again from path_. A
    // null path ends here, before `text` is made from it.
    if (!RemoteUrl(host_, path, false, &file)) {
        SetBadName();
        return FALSE;
    }
    std::string_view text(path);
    size_t slash = text.rfind('/');
    // Keeps the slash, so "/a.txt" checks the root "/" and not the login folder; "a.txt" gives an
    // empty folder, which is the login folder.
    std::string folderPath(slash == std::string_view::npos ? std::string() : std::string(text.substr(0, slash + 1)));
    if (connection_->curl == nullptr || !RemoteUrl(host_, folderPath.c_str(), true, &folder)) {
        SetBadName();
        return FALSE;
    }
    connection_->Prepare(folder, *this);
    Curl().easy_setopt(connection_->curl, CURLOPT_NOBODY, 1L);
    CURLcode code = Curl().easy_perform(connection_->curl);
    SetCurlStatus(code);
    if (code != CURLE_OK) return FALSE;
    // Copied, since the upload happens in the destructor, when the caller's text may be gone.
    path_ = path;
    bytes_.clear();
    access_ = GENERIC_WRITE;
    return TRUE;
}

BOOL CMyFtpServer::ReadOneByte(BYTE* byte) {
    if (byte == nullptr) return FALSE;
    // A zero byte in the file also sets *byte to 0, so only the return value marks the end.
    // LastStatus is not changed here.
    if (access_ != GENERIC_READ || readPos_ >= bytes_.size()) {
        *byte = 0;
        return FALSE;
    }
    *byte = bytes_[readPos_++];
    return TRUE;
}

BOOL CMyFtpServer::WriteOneByte(BYTE byte) {
    if (access_ != GENERIC_WRITE) {
        SetStatus(false, kFtpNotOpen, "書き込むファイルが開かれていません。");
        return FALSE;
    }
    // Tested before the byte is added, so a file of exactly kFtpMaxFileBytes is still accepted.
    // After the refusal further calls answer kFtpNotOpen.
    if (bytes_.size() >= kFtpMaxFileBytes) {
        SetStatus(false, kFtpTooLarge, "ファイルが大きすぎます。");
        access_ = 0;  // nothing of it is sent
        return FALSE;
    }
    // Only memory is touched; no byte goes to the server before the destructor runs.
    bytes_.push_back(byte);
    return TRUE;
}

// Called by the destructor, so its outcome can only be told through the status. A file that was
// opened but never written to is sent with zero bytes.
void CMyFtpServer::Upload() {
    access_ = 0;
    std::string url;
    if (connection_->curl == nullptr || !RemoteUrl(host_, path_.c_str(), false, &url)) {
        SetBadName();
        return;
    }
    connection_->Prepare(url, *this);
    Source source{&bytes_};
    Curl().easy_setopt(connection_->curl, CURLOPT_UPLOAD, 1L);
    Curl().easy_setopt(connection_->curl, CURLOPT_READFUNCTION, ReadFromSource);
    Curl().easy_setopt(connection_->curl, CURLOPT_READDATA, &source);
    // The size is announced beforehand, so libcurl can notice when the data ends early.
    Curl().easy_setopt(connection_->curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes_.size()));
    CURLcode code = Curl().easy_perform(connection_->curl);
    if (code != CURLE_OK) {
        SetCurlStatus(code);
        return;
    }
    curl_off_t sent = -1;
    Curl().easy_getinfo(connection_->curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    // Counts what was really sent; for an empty file 0 equals 0 and the upload is a success.
    if (sent < 0 || static_cast<unsigned long long>(sent) != bytes_.size()) {
        SetStatus(false, kFtpShortTransfer, "ファイルの一部しか送信できませんでした。");
        return;
    }
    SetCurlStatus(CURLE_OK);
}

BOOL CMyFtpServer::DeleteFileA(const char* path) {
    std::string url;
    std::string wire;
    // RemoteUrl serves only as the check of host and path here. It also refuses a null path before
    // SjisToUtf8 sees it.
    if (connection_->curl == nullptr || !RemoteUrl(host_, path, false, &url) ||
        !SjisToUtf8(path, &wire)) {
        SetBadName();
        return FALSE;
    }
    // DELE names the path from the login folder (or the root), so it goes
    // on a connection of its own that has not moved from there.
    connection_->Prepare("ftp://" + host_ + "/", *this, {"DELE " + wire});
    // No listing is wanted: the request exists only to log in and send the command. DELE has no
    // "*" before it, so a refusal by the server fails the request.
    Curl().easy_setopt(connection_->curl, CURLOPT_NOBODY, 1L);
    Curl().easy_setopt(connection_->curl, CURLOPT_FRESH_CONNECT, 1L);
    // Closes this connection afterwards, so no later operation picks it up.
    Curl().easy_setopt(connection_->curl, CURLOPT_FORBID_REUSE, 1L);
    CURLcode code = Curl().easy_perform(connection_->curl);
    SetCurlStatus(code);
    return code == CURLE_OK ? TRUE : FALSE;
}

BOOL CMyFtpServer::ReadFile(const char* remote, const char* local) {
    std::vector<unsigned char> bytes;
    // The whole remote file is in memory before the local one is touched; a failed fetch keeps the
    // status that Fetch has set.
    if (!Fetch(remote, &bytes)) return FALSE;
    CAtomicFile save;
    bool written = false;
    if (local != nullptr && save.Open(local)) {
        try {
            // The cast to UINT loses nothing, as Fetch accepts at most 2^30 bytes.
            if (!bytes.empty()) save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
            // Commit comes last, after a write that did not throw, so a half-written file never
            // replaces the old one.
            written = save.Commit() != FALSE;
        } catch (const CFileException&) {
            written = false;
        }
    }
    // Replaces the success that Fetch left in the status; a null `local` ends here too.
    if (!written) {
        SetStatus(false, kFtpLocalFile, "受信したファイルを書き込めませんでした。");
        return FALSE;
    }
    return TRUE;
}
