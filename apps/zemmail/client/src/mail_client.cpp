/*
 * Sends a mail over SMTP and fetches a mailbox over POP3, with libcurl doing the protocols and
 * CCurlPump keeping the window alive meanwhile. Both jobs run alike: the server setting is parsed,
 * the password obtained, the common TLS and time limits set on a Connection, and the transfer run
 * with callbacks that feed or collect the bytes. Those callbacks leave their findings in small
 * structs (bytes sent, limit passed, write failed), which are read after the run to choose the
 * user's message. The stop flag is shared by the progress callback and the pump's stop test.
 * Receiving goes strictly from LIST through the RETRs to the DELEs, so that nothing is deleted
 * before it is stored.
 */
#include "zemmail_client/mail_client.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "curl_pump.h"
#include "mime_build.h"
#include "platform/home.h"

namespace {

// The size of the password buffer with its terminating zero.
constexpr size_t kPasswordBytes = 256;
// The LIST answer is read whole, up to a bound that no mailbox's list of
// numbers and sizes comes near.
constexpr size_t kListLimit = 16u << 20;
// An attachment above this is not read into memory to be sent.
constexpr int64_t kAttachmentLimit = 256ll << 20;

// Compares with ASCII ranges directly, so the locale has no say in what a host name may hold.
bool HostCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A settings field read only inside its 256 bytes.
std::string Field(const char* text) { return std::string(text, strnlen(text, 256)); }

// The static local makes the global initialisation run once per process, however many clients are
// created.
void InitCurl() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

// The name becomes the path of the SMTP URL, so characters that could change the URL are dropped:
// "my_pc" gives "mypc". A name that fails or ends up empty gives "localhost".
std::string MachineName() {
    // The buffer starts zeroed and its last byte is kept from gethostname, so a name that fills it
    // still ends in a zero.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
    std::string out;
    for (const char* p = name; *p != '\0'; ++p) {
        if (HostCharacter(static_cast<unsigned char>(*p))) out.push_back(*p);
    }
    return out.empty() ? std::string("localhost") : out;
}

// ParseMailServer takes the brackets off an IPv6 address; they go back on here, since "::1"
// followed by ":995" could not be told apart from a longer address.
std::string UrlHost(const MailServer& server) {
    return server.host.find(':') != std::string::npos ? "[" + server.host + "]" : server.host;
}

// The settings every mail connection has: TLS verified against the
// system's authorities or KORVO_MAIL_CA_FILE, no signals, no verbose
// output, bounded waits.
void CommonOptions(CURL* easy, bool startTls) {
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    // Keeps libcurl from using signals for its timeouts, which would reach the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // With CURLUSESSL_ALL libcurl gives up with CURLE_USE_SSL_FAILED when the server does not take
    // STARTTLS or STLS, before any login. The "s" schemes have TLS already and need no upgrade.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, startTls ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_NONE));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 asks that the certificate carry the name of the host; the line above checks only
    // the chain of authorities.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    const char* ca = std::getenv("KORVO_MAIL_CA_FILE");
    if (ca != nullptr && ca[0] != '\0') curl_easy_setopt(easy, CURLOPT_CAINFO, ca);
    // No step waits for ever: not the connection, not a command's answer
    // (a server that takes RETR and says nothing), not a transfer that
    // stops flowing.
    const long limit = CMailClient::WaitLimit();
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limit);
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, limit);
    // Together with the next line: a transfer slower than one byte a second for the whole limit
    // ends with CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limit);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
}

// The message of a failure that any protocol meets.
const char* CommonFailure(CURLcode code) {
    // A null answer means the code has no message common to both protocols, and the caller picks
    // one from what it was doing.
    switch (code) {
        case CURLE_USE_SSL_FAILED: return CMailClient::kNoTls;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR: return CMailClient::kBadCertificate;
        case CURLE_SSL_CONNECT_ERROR: return CMailClient::kTlsFailed;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT: return CMailClient::kConnectFailed;
        case CURLE_ABORTED_BY_CALLBACK: return CMailClient::kStopped;
        default: return nullptr;
    }
}

// Zero stands for kWaitLimitSeconds. The value is process-wide and is read when a connection's
// options are set, so a change does not reach a transfer already running.
int g_wait_limit = 0;

// The message of a step that ran out of time: the connection when this
// transfer never got one (and none was open before), else the step.
std::string TimedOut(CURL* easy, bool connectedBefore, const std::string& step) {
    curl_off_t connect = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connect);
    const int limit = CMailClient::WaitLimit();
    // A zero connect time means this transfer made no connection. That alone does not settle it
    // for a command on a kept connection, which need not show a connect time of its own;
    // connectedBefore does.
    if (!connectedBefore && connect == 0) return CMailClient::ConnectTimedOutText(limit);
    return CMailClient::TimedOutText(limit, step);
}

// The socket of the connection libcurl keeps for the session: learnt when
// it is made, forgotten when libcurl closes it.
struct SessionSocket {
    curl_socket_t fd = CURL_SOCKET_BAD;
};

int NoteSocket(void* data, curl_socket_t fd, curlsocktype) {
    static_cast<SessionSocket*>(data)->fd = fd;
    return CURL_SOCKOPT_OK;
}

// With this callback set libcurl leaves the closing to it, so close must be called here. The
// comparison keeps the noted socket when a different one is closed.
int CloseSocket(void* data, curl_socket_t fd) {
    SessionSocket* session = static_cast<SessionSocket*>(data);
    if (session->fd == fd) session->fd = CURL_SOCKET_BAD;
    return close(fd);
}

// Whether the server is still on the line after a RETR. libcurl ends a
// POP3 body at the server's end mark or at the connection's close alike;
// a server that closed (died) may have sent only part of the mail.
bool ServerStillThere(const SessionSocket& session) {
    // No noted socket means libcurl has closed the connection already.
    if (session.fd == CURL_SOCKET_BAD) return false;
    pollfd watched{session.fd, POLLIN, 0};
    const int ready = poll(&watched, 1, 0);
    if (ready < 0) return false;
    // Nothing to read and no error: the connection is open and idle, as it should be after a whole
    // answer.
    if (ready == 0) return true;
    if ((watched.revents & (POLLERR | POLLNVAL)) != 0) return false;
    char byte = 0;
    // Readable means either more data or the end of the stream, and a peek of 0 bytes is the end.
    // The byte must stay in the socket, because libcurl still has to read it as part of the TLS
    // stream.
    const ssize_t peeked = recv(session.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

// Borrows the message, which has to stay unchanged until the run ends.
struct Upload {
    const std::string* bytes;
    size_t sent = 0;
};

size_t ReadUpload(char* buffer, size_t size, size_t count, void* data) {
    Upload* upload = static_cast<Upload*>(data);
    // A message of 1000 bytes read through a buffer of 600 goes out as 600, then 400, then 0, and
    // the 0 tells libcurl that the upload is complete.
    const size_t n = std::min(size * count, upload->bytes->size() - upload->sent);
    std::memcpy(buffer, upload->bytes->data() + upload->sent, n);
    upload->sent += n;
    return n;
}

// For a download, total is the size LIST gave. A shown of -1 means the bar has no range yet.
struct Progress {
    CMailClientProgress* progress;
    const bool* stop;
    bool upload;
    int64_t total = 0;
    int64_t shown = -1;
};

int OnProgress(void* data, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow) {
    Progress* p = static_cast<Progress*>(data);
    // A non-zero answer makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    if (*p->stop) return 1;
    // The size from LIST goes first for a download, with libcurl's own total as the fallback.
    // While neither is known the bar is left alone.
    const int64_t total = p->upload ? upTotal : (p->total > 0 ? p->total : downTotal);
    const int64_t now = p->upload ? upNow : downNow;
    // The range is set once for each transfer, as soon as a total is known; later calls only move
    // the position, and only when it changed.
    if (total > 0 && p->shown < 0) {
        p->progress->SetRange(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
        p->shown = 0;
    }
    if (p->shown >= 0 && now != p->shown) {
        p->progress->SetPosition(static_cast<int>(std::min<int64_t>(now, INT32_MAX)));
        p->shown = now;
    }
    return 0;
}

// Works in one of two modes: with text set the bytes are appended there up to limit, otherwise
// they go to fd. After a run that ended in a write error, tooLarge and failed tell why.
struct Sink {
    std::string* text = nullptr;  // LIST
    size_t limit = 0;
    int fd = -1;                  // RETR
    int64_t written = 0;
    bool tooLarge = false;
    bool failed = false;
    char last[2] = {0, 0};  // the body's last two bytes: a whole one ends in CR LF
    // libcurl hands a POP3 body over line by line (it looks for the end
    // mark in each): a write per line made a 50 MB mail four times slower
    // to store than its transfer. The bytes go to the file in pieces.
    std::vector<char> pending;
};

constexpr size_t kSinkPiece = 1024 * 1024;

// Writes what the sink holds to its file; false when a write failed.
bool FlushSink(Sink* sink) {
    // write may take only part of the bytes or be interrupted by a signal, so the loop goes on
    // from where it got to. The pending bytes are dropped even after a failure; failed stays set,
    // and the file must not be used then.
    size_t done = 0;
    while (done < sink->pending.size()) {
        const ssize_t w = write(sink->fd, sink->pending.data() + done, sink->pending.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            sink->failed = true;
            break;
        }
        done += static_cast<size_t>(w);
    }
    sink->pending.clear();
    return !sink->failed;
}

// Answering fewer bytes than were given makes libcurl end the transfer with a write error; the
// flag set just before tells the caller the reason.
size_t WriteSink(char* data, size_t size, size_t count, void* userdata) {
    Sink* sink = static_cast<Sink*>(userdata);
    const size_t n = size * count;
    if (sink->text != nullptr) {
        if (sink->text->size() + n > sink->limit) {
            sink->tooLarge = true;
            return 0;
        }
        sink->text->append(data, n);
        return n;
    }
    // Checked before the bytes are taken: a body of exactly kMailSizeLimit passes, one byte more
    // ends the transfer.
    if (sink->written + static_cast<int64_t>(n) > CMailClient::kMailSizeLimit) {
        sink->tooLarge = true;
        return 0;
    }
    sink->pending.insert(sink->pending.end(), data, data + n);
    // The two bytes may come in separate pieces: after "abc" CR, last holds "c" and CR; a lone LF
    // then shifts it to CR LF. An empty piece changes nothing.
    if (n >= 2) {
        sink->last[0] = data[n - 2];
        sink->last[1] = data[n - 1];
    } else if (n == 1) {
        sink->last[0] = sink->last[1];
        sink->last[1] = data[0];
    }
    if (sink->pending.size() >= kSinkPiece && !FlushSink(sink)) return 0;
    // Counts the bytes accepted, including those still pending, so the size check does not depend
    // on when the file is written.
    sink->written += static_cast<int64_t>(n);
    return n;
}

// The easy handle and its password, both gone with the object.
struct Connection {
    CURL* easy = nullptr;
    // Its socket's close may come with the handle's cleanup: it lives as
    // long as the handle.
    SessionSocket session;
    // The password and the error text lie inside the object, since libcurl writes to the error
    // buffer for as long as the handle uses it. Copying is ruled out below for the same reason.
    char password[kPasswordBytes] = {};
    char error[CURL_ERROR_SIZE] = {};
    Connection() : easy(curl_easy_init()) {
        if (easy != nullptr) curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    }
    ~Connection() {
        if (easy != nullptr) {
            // libcurl's copy of the password goes with the handle.
            curl_easy_setopt(easy, CURLOPT_PASSWORD, "");
            curl_easy_cleanup(easy);
        }
        // Runs on every way out of a send or receive, so the early returns need no wiping of their
        // own.
        WipeSecret(password, sizeof password);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// Both numbers are passed each time; a format with one "%lld" ignores the second. Longer texts are
// cut at 255 bytes.
std::string Numbered(const char* format, long long a, long long b = 0) {
    char text[256];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

bool ParseMailServer(const char* text, bool pop3, MailServer* out) {
    if (text == nullptr) return false;
    // At most 256 bytes are read, so a settings field without a terminating zero is not overrun.
    std::string s(text, strnlen(text, 256));
    const char* plain = pop3 ? "pop3://" : "smtp://";
    const char* secure = pop3 ? "pop3s://" : "smtps://";
    int scheme = 0;  // 1 STARTTLS, 2 TLS from the start
    if (s.rfind(plain, 0) == 0) {
        scheme = 1;
        s.erase(0, std::strlen(plain));
    } else if (s.rfind(secure, 0) == 0) {
        scheme = 2;
        s.erase(0, std::strlen(secure));
    }
    if (!s.empty() && s.back() == '/') s.pop_back();
    std::string host;
    std::string port;
    bool hasPort = false;
    // "[::1]:995" gives host "::1" and port "995". After the bracket only ":" and a port may
    // follow.
    if (!s.empty() && s[0] == '[') {
        const size_t close = s.find(']');
        if (close == std::string::npos) return false;
        host = s.substr(1, close - 1);
        for (char c : host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        }
        const std::string rest = s.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
            hasPort = true;
        }
    } else {
        const size_t colon = s.find(':');
        host = s.substr(0, colon);
        if (colon != std::string::npos) {
            port = s.substr(colon + 1);
            hasPort = true;
        }
        for (char c : host) {
            if (!HostCharacter(static_cast<unsigned char>(c))) return false;
        }
        if (!host.empty() && (host.front() == '.' || host.front() == '-')) return false;
    }
    // hasPort tells "host:" (refused) from "host" (default port). Five digits at most keep the sum
    // below at 99999 or less, so it cannot overflow before the range check.
    if (host.empty() || (hasPort && (port.empty() || port.size() > 5))) return false;
    const int implicitPort = pop3 ? 995 : 465;
    int number = scheme == 2 ? implicitPort : (pop3 ? 110 : 25);
    if (hasPort) {
        number = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return false;
            number = number * 10 + (c - '0');
        }
        if (number < 1 || number > 65535) return false;
    }
    out->host = host;
    out->port = number;
    // Without a scheme the port number alone decides, whether it was written out or not.
    out->implicitTls = scheme == 2 || (scheme == 0 && number == implicitPort);
    return true;
}

// The address is put between "<" and ">" in the SMTP commands, so a character that could end it
// there or start another line or address must not pass.
bool IsOneMailAddress(const std::string& address) {
    if (address.empty() || address.size() > 255) return false;
    size_t at = std::string::npos;
    for (size_t i = 0; i < address.size(); ++i) {
        // Unsigned matters: as a signed char a byte from 0x80 up would be negative and fail the
        // test against 0x21.
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c < 0x21 || c == 0x7F || c == '<' || c == '>' || c == ',' || c == '"' || c == '(' || c == ')' ||
            c == ';' || c == '\\') {
            return false;
        }
        if (c == '@') {
            if (at != std::string::npos) return false;
            at = i;
        }
    }
    // For "a@b" the "@" is at 1 of 3 characters and passes; "a@" and "@b" fail for want of text on
    // one side.
    return at != std::string::npos && at > 0 && at + 1 < address.size();
}

// Zero and negative values both go back to the default.
void CMailClient::SetWaitLimit(int seconds) { g_wait_limit = seconds > 0 ? seconds : 0; }

int CMailClient::WaitLimit() { return g_wait_limit > 0 ? g_wait_limit : kWaitLimitSeconds; }

std::string CMailClient::ConnectTimedOutText(int seconds) {
    return "メールサーバーに " + std::to_string(seconds) + " 秒たっても接続できないため、中止しました。";
}

std::string CMailClient::TimedOutText(int seconds, const std::string& step) {
    return "メールサーバーが " + std::to_string(seconds) + " 秒応答しないため、" + step + " で中止しました。";
}

CMailClient::CMailClient() {
    InitCurl();
    LoadNetParam();
}

CMailClient::~CMailClient() {
    // The settings record and the last decoded text may hold private data, so both are overwritten
    // before their memory is released.
    WipeSecret(&settings_, sizeof settings_);
    WipeSecret(buffer_.data(), buffer_.size());
}

int CMailClient::LoadNetParam() {
    CNetid netid;
    // The record is copied while netid still lives; the client's own copy is the one that
    // transfers read and Settings hands out.
    settings_ = *netid.LoadNetParam();
    return 1;
}

// Tries the stored password first, then the user. What the user gives counts only if it is not
// empty and has its zero within `size`, since libcurl later reads it as a C string. On failure the
// buffer is left wiped.
bool CMailClient::Password(PasswordProtocol protocol, char* out, size_t size) {
    if (PasswordOfRecord(settings_, protocol, out, size) == PasswordLookup::kFound) return true;
    WipeSecret(out, size);
    if (ask_ && ask_(protocol, out, size) && out[0] != '\0' && std::memchr(out, 0, size) != nullptr) return true;
    WipeSecret(out, size);
    return false;
}

bool CMailClient::SendMail(const OutgoingMail& mail, CMailClientProgress& progress) {
    // A stop asked for before this call does not carry over to it.
    stop_ = false;
    progress.SetMessage("SOCKET");
    if (!IsOneMailAddress(mail.sender)) {
        progress.Fail(kBadSender);
        return false;
    }
    if (!IsOneMailAddress(mail.recipient)) {
        progress.Fail(kBadRecipient);
        return false;
    }
    MailServer server;
    // A user name is required, because this client sends only after a login.
    if (!ParseMailServer(settings_.smtp_server, false, &server) || settings_.smtp_user[0] == '\0') {
        progress.Fail(kBadServer);
        return false;
    }
    std::string attachment;
    if (!mail.attachment.empty()) {
        const int fd = open(mail.attachment.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // Only a regular file is read; a directory or a pipe fails here instead of blocking or
        // giving a size that means nothing.
        bool read = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kAttachmentLimit;
        if (read) {
            attachment.resize(static_cast<size_t>(st.st_size));
            size_t done = 0;
            // The size was taken at the start: a file that shrinks meanwhile gives an early end
            // and fails, and bytes added later are not read.
            while (read && done < attachment.size()) {
                const ssize_t n = ::read(fd, &attachment[done], attachment.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) read = false;
                else done += static_cast<size_t>(n);
            }
        }
        if (fd >= 0) close(fd);
        if (!read) {
            progress.Fail(kNoAttachment);
            return false;
        }
    }
    Connection connection;
    if (connection.easy == nullptr) {
        progress.Fail(kTransferFailed);
        return false;
    }
    // The password comes before any connection, so a user who gives none causes no contact with
    // the server.
    if (!Password(PasswordProtocol::kSmtp, connection.password, sizeof connection.password)) {
        progress.Fail(kNoPassword);
        return false;
    }
    const std::string machine = MachineName();
    std::string message;
    if (!BuildMime(mail, attachment, machine, &message)) {
        progress.Fail(kTransferFailed);
        return false;
    }
    // BuildMime has made the message, so the raw bytes of the drawing have no further use.
    WipeSecret(&attachment[0], attachment.size());

    CURL* easy = connection.easy;
    const bool implicitTls = server.implicitTls;
    // The URL's path is the name EHLO gives: this machine's.
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + UrlHost(server) + ":" +
                            std::to_string(server.port) + "/" + machine;
    // libcurl copies string options, so url, user and from need not outlive their calls. The
    // recipient list below is not copied and has to last until the run is over.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    CommonOptions(easy, !implicitTls);
    const std::string user = Field(settings_.smtp_user);
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, connection.password);
    // Both mechanisms hand the server the password itself, protected by nothing but TLS, which is
    // why CommonOptions must insist on TLS.
    curl_easy_setopt(easy, CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN;AUTH=LOGIN");
    const std::string from = "<" + mail.sender + ">";
    curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.c_str());
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + mail.recipient + ">").c_str());
    curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);
    Upload upload{&message};
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &ReadUpload);
    curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
    // With the size known libcurl can announce it in the MAIL command, so a server with a lower
    // limit can refuse before the text is sent.
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
    Progress shown{&progress, &stop_, true};
    // libcurl calls the progress callback only while this option is 0.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &shown);

    CURLcode result;
    {
        // The block ends the pump, and with it the connection, before the recipient list is freed.
        CCurlPump pump;
        result = pump.Run(easy, [this] { return stop_; });
        // Run may report a transfer that finished in the same round as the stop; here the stop
        // takes precedence.
        if (stop_) result = CURLE_ABORTED_BY_CALLBACK;
    }
    curl_slist_free_all(recipients);
    if (result == CURLE_OK) {
        progress.SetMessage("QUIT");
        return true;
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        progress.Fail(TimedOut(easy, false, "SMTP"));
        return false;
    }
    const char* failure = CommonFailure(result);
    const std::string why = connection.error;
    // libcurl gives SMTP refusals similar codes, so its error text tells the commands apart. The
    // test for 552 goes first: "MAIL failed: 552" also begins with "MAIL failed" and would
    // otherwise be told as a refused sender. If no command was refused but the whole message had
    // been handed over, the server turned the message itself down.
    if (failure == nullptr) {
        if (result == CURLE_LOGIN_DENIED) failure = kSmtpLoginRefused;
        else if (why.find(" failed: 552") != std::string::npos) failure = kTooLargeForServer;
        else if (why.rfind("MAIL failed", 0) == 0) failure = kSenderRefused;
        else if (why.rfind("RCPT failed", 0) == 0) failure = kRecipientRefused;
        else if (why.rfind("DATA failed", 0) == 0) failure = kDataRefused;
        else if (upload.sent == message.size()) failure = kMessageRefused;
        else failure = kTransferFailed;
    }
    progress.Fail(failure);
    return false;
}

// Keeps one session for all its commands, because POP3 message numbers hold only within the
// session whose LIST gave them. Files get their final names as each mail is complete, and the
// server is asked to delete only after the last RETR.
int CMailClient::ReceiveMail(int base, CMailClientProgress& progress) {
    stop_ = false;
    received_.clear();
    progress.SetMessage("SOCKET");
    MailServer server;
    if (!ParseMailServer(settings_.pop3_server, true, &server) || settings_.pop3_user[0] == '\0') {
        progress.Fail(kBadServer);
        return 0;
    }
    Connection connection;
    if (connection.easy == nullptr) {
        progress.Fail(kTransferFailed);
        return 0;
    }
    if (!Password(PasswordProtocol::kPop3, connection.password, sizeof connection.password)) {
        progress.Fail(kNoPassword);
        return 0;
    }
    CURL* easy = connection.easy;
    const bool implicitTls = server.implicitTls;
    const std::string root = std::string(implicitTls ? "pop3s://" : "pop3://") + UrlHost(server) + ":" +
                             std::to_string(server.port) + "/";
    CommonOptions(easy, !implicitTls);
    const std::string user = Field(settings_.pop3_user);
    curl_easy_setopt(easy, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, connection.password);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteSink);
    Progress shown{&progress, &stop_, false};
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &shown);
    // Kept in the Connection, which is declared before the pump and so outlives it: closing the
    // pump's connection still calls CloseSocket with this address.
    SessionSocket& session = connection.session;
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &NoteSocket);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &session);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &CloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &session);

    CCurlPump pump;
    const auto stop = [this] { return stop_; };
    bool connected = false;  // the session is open: LIST was answered
    // Timeouts come first because their message names the step. Next come the failures common to
    // both protocols, then a refused login, and `otherwise` for the rest.
    auto fail = [&](CURLcode code, const char* otherwise, const std::string& step) {
        if (code == CURLE_OPERATION_TIMEDOUT) {
            progress.Fail(TimedOut(easy, connected, step));
            return;
        }
        const char* failure = CommonFailure(code);
        if (failure == nullptr) failure = code == CURLE_LOGIN_DENIED ? kPop3LoginRefused : otherwise;
        progress.Fail(failure);
    };
    // A transfer given up: the mails stored so far stay on the server and
    // come again, so no file of them is kept either.
    auto dropStored = [&] {
        for (ReceivedMail& mail : received_) {
            if (mail.fate != MailFate::kStored) continue;
            unlink(mail.path.c_str());
            mail.path.clear();
            mail.fate = MailFate::kNotStored;
        }
    };

    // LIST, read whole: the numbers and sizes of every mail.
    progress.SetMessage("LIST");
    std::string list;
    Sink listSink;
    // Setting text puts WriteSink into its LIST mode. The URL without a message number is what
    // makes libcurl send LIST.
    listSink.text = &list;
    listSink.limit = kListLimit;
    curl_easy_setopt(easy, CURLOPT_URL, root.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &listSink);
    CURLcode result = pump.Run(easy, stop);
    if (result != CURLE_OK) {
        fail(result, kTransferFailed, "LIST");
        return 0;
    }
    connected = true;
    // Takes one line at a time, the last one even without a line end. "3 1200" gives mail 3 of
    // 1200 bytes; a line that does not hold two usable numbers is passed over. The upper bound
    // keeps the number within an int.
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find('\n', at);
        const std::string line = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? list.size() : end + 1;
        long long number = 0, size = 0;
        if (std::sscanf(line.c_str(), "%lld %lld", &number, &size) == 2 && number > 0 && number <= INT32_MAX &&
            size >= 0) {
            ReceivedMail mail;
            mail.number = static_cast<int>(number);
            mail.size = size;
            received_.push_back(mail);
        }
    }

    std::string folder;
    HomePath("TEMP", &folder);
    int stored = 0;
    std::string notes;
    for (ReceivedMail& mail : received_) {
        if (stop_) break;
        // The announced size is checked first, so an oversized mail costs neither a transfer nor a
        // file.
        if (mail.size > kMailSizeLimit) {
            mail.fate = MailFate::kTooLarge;
            notes += Numbered("メール %lld (%lld バイト) は大きすぎるため受信せず、サーバーに残しました。", mail.number, mail.size);
            continue;
        }
        const std::string step = Numbered("RETR %lld", mail.number);
        progress.SetMessage(step);
        shown.total = mail.size;
        // Makes OnProgress set a new range for this mail.
        shown.shown = -1;
        // Counts stored mails, not numbers on the server: with base 10 and the second of three
        // mails too large, the first becomes 11 and the third 12, without a gap.
        const std::string final = folder + "/rxmail_" + std::to_string(base + stored + 1) + ".txt";
        const std::string part = final + ".part" + std::to_string(getpid());
        // Removes a leftover of the same name, since O_EXCL below refuses an existing file. O_EXCL
        // and O_NOFOLLOW make sure the mail goes into a new file and not through a link, and mode
        // 0600 keeps it readable by its owner only.
        unlink(part.c_str());
        Sink sink;
        sink.fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (sink.fd < 0) {
            progress.Fail(kCannotStore);
            break;
        }
        curl_easy_setopt(easy, CURLOPT_URL, (root + std::to_string(mail.number)).c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        // Room for a full piece and what runs past it; clearing the vector keeps this room, so it
        // seldom has to grow.
        sink.pending.reserve(kSinkPiece + 64 * 1024);
        result = pump.Run(easy, stop);
        // What came before a close of the server may be any part of it; a
        // whole mail's last line ends (the CR LF of the end mark is its).
        const bool ended = result != CURLE_OK || (ServerStillThere(session) && sink.last[0] == '\r' && sink.last[1] == '\n');
        // The bytes must be on the disk before the file gets its final name, because that name is
        // what later allows the mail to be deleted on the server. After a failed run the pending
        // bytes are not worth writing.
        const bool flushed = (result != CURLE_OK || FlushSink(&sink)) && fsync(sink.fd) == 0;
        close(sink.fd);
        // rename puts the complete file in place in one step and replaces an older file of that
        // name.
        if (result == CURLE_OK && ended && flushed && !sink.failed && rename(part.c_str(), final.c_str()) == 0) {
            mail.fate = MailFate::kStored;
            mail.path = final;
            ++stored;
            continue;
        }
        unlink(part.c_str());
        // Asked before the result code, because a sink that refuses bytes shows up there only as a
        // write error.
        if (sink.tooLarge) {
            mail.fate = MailFate::kTooLarge;
            notes += Numbered("メール %lld は 100 MiB を超えたため受信を止め、サーバーに残しました。", mail.number);
        } else if (stop_ || result == CURLE_ABORTED_BY_CALLBACK) {
            // After a stop the files stored so far stay, and the DELE loop below sends nothing, so
            // their mails stay on the server too.
            break;
        } else if (sink.failed || !flushed) {
            progress.Fail(kCannotStore);
            break;
        } else if (result == CURLE_OPERATION_TIMEDOUT || CommonFailure(result) != nullptr ||
                   result == CURLE_LOGIN_DENIED) {
            // The session cannot go on after these failures, and the return skips the DELE loop.
            fail(result, kTransferFailed, step);
            dropStored();
            return 0;
        } else if (result == CURLE_OK && !ended) {
            // The server has gone: nothing more can be fetched or deleted.
            mail.fate = MailFate::kCut;
            notes += Numbered("メール %lld は途中で切れたため、サーバーに残しました。", mail.number);
            dropStored();
            progress.Fail(notes);
            return 0;
        } else {
            // Any other failure costs only this mail; the loop goes on to the next one.
            mail.fate = MailFate::kCut;
            notes += Numbered("メール %lld は途中で切れたため、サーバーに残しました。", mail.number);
        }
    }

    // Only what was stored whole is deleted; the server forgets the mails
    // when the session ends with QUIT (the connection's close).
    progress.SetMessage("DELE");
    // NOBODY with a custom request makes libcurl send "DELE 3" for the URL ending in "/3" and
    // expect a bare status line instead of a mail.
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELE");
    // Deleting moves no bar. A stop is still noticed, through the test given to the pump.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    for (const ReceivedMail& mail : received_) {
        if (mail.fate != MailFate::kStored || stop_) continue;
        curl_easy_setopt(easy, CURLOPT_URL, (root + std::to_string(mail.number)).c_str());
        result = pump.Run(easy, stop);
        // One failed DELE ends the deleting. The files stay and are still counted, so a mail left
        // on the server comes again at the next receive.
        if (result != CURLE_OK && !stop_) {
            fail(result, kTransferFailed, Numbered("DELE %lld", mail.number));
            break;
        }
    }
    // A stop is told before the notes on single mails. The notes go through Fail, so that the
    // window keeps them until the user has read them.
    if (stop_) {
        progress.Fail(kStopped);
    } else if (!notes.empty()) {
        progress.Fail(notes);
    } else {
        progress.SetMessage("QUIT");
    }
    return stored;
}
