// The mail program's client: the settings of "DATA\net_param.dat" and their
// passwords, the mail codecs, one SMTP send and one POP3 receive.
//
// One object per send, receive or look into a received mail; it ends with
// the job. Transfers go through libcurl on the window thread: the client
// pumps the program's messages while it waits for the server, so the
// progress window repaints and a stop request (the main program ending)
// ends the transfer at once.
//
// The TLS rule: SMTP on 465 and POP3 on 995 speak TLS from the start; on any
// other port the server must take STARTTLS / STLS before the login, or the
// client hangs up. The server's certificate and name are always checked,
// against the system's authorities or the file KORVO_MAIL_CA_FILE names.
// No password crosses in the clear, none stands in a message, a progress
// text, a log or a file, and every copy is wiped after use.
//
// Texts are CP932 unless said otherwise; messages are the program's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "netid/netid.h"
#include "netid/password_store.h"

// Where a transfer shows how far it is (the progress window).
class CMailClientProgress {
public:
    virtual ~CMailClientProgress() = default;
    // A step's name while the step runs.
    virtual void SetMessage(const std::string& text) = 0;
    // What failed; the window keeps it until the user closes it.
    virtual void Fail(const std::string& text) = 0;
    // The bar runs 0..total (the message line empties), then stands at
    // `position`.
    virtual void SetRange(int total) = 0;
    virtual void SetPosition(int position) = 0;
};

// One mail to send, as the send dialog leaves it.
struct OutgoingMail {
    std::string sender;      // one address
    std::string recipient;   // one address
    std::string subject;     // CP932
    std::string body;        // CP932, lines separated by CR LF
    std::string attachment;  // path of the drawing, empty for none
};

// A server of the settings: "host" or "host:port" (a name, a dotted
// address, or an address in brackets), optionally after "smtp://" or
// "smtps://" (POP3: "pop3://", "pop3s://"). Without a port SMTP is 25 and
// POP3 110. TLS from the start on the "s" scheme and, without a scheme, on
// 465 (SMTP) and 995 (POP3); STARTTLS / STLS required on any other.
struct MailServer {
    std::string host;
    int port = 0;
    bool implicitTls = false;
};
// False for an empty text, a character a host name cannot hold, a port
// outside 1-65535 or the other protocol's scheme.
bool ParseMailServer(const char* text, bool pop3, MailServer* out);

// One address: no CR, LF or other control character, no space, no "<",
// ">", ",", exactly one "@" with text on both sides, at most 255 bytes.
bool IsOneMailAddress(const std::string& address);

class CMailClient {
public:
    // Messages of this client (besides the step names).
    static constexpr const char* kSenderRefused = "メールサーバーが送信元のメールアドレスを受け付けません。";
    static constexpr const char* kRecipientRefused = "メールサーバーが送信先のメールアドレスを受け付けません。";
    static constexpr const char* kDataRefused = "送信要求コードを送りましたがメールサーバーが拒否しました。";
    static constexpr const char* kMessageRefused = "送信メッセージを送りましたがメールサーバーが受け付けません。";
    static constexpr const char* kConnectFailed = "コネクトに失敗しました。";
    static constexpr const char* kSmtpLoginRefused = "認証に失敗しました。";
    static constexpr const char* kPop3LoginRefused = "アカウント名かパスワードが違います。";
    static constexpr const char* kNoTls =
        "メールサーバーが暗号化 (TLS) に対応していないため、接続を中止しました。パスワードは送っていません。";
    static constexpr const char* kBadCertificate =
        "メールサーバーの証明書を確認できないため、接続を中止しました。パスワードは送っていません。";
    static constexpr const char* kTlsFailed =
        "メールサーバーと暗号化 (TLS) で接続できないため、接続を中止しました。パスワードは送っていません。";
    static constexpr const char* kBadServer = "メールサーバーの設定が正しくありません。";
    static constexpr const char* kBadSender = "送信元のメールアドレスが正しくありません。";
    static constexpr const char* kBadRecipient = "送信先のメールアドレスが正しくありません。";
    static constexpr const char* kNoPassword = "パスワードが入力されていません。";
    static constexpr const char* kNoAttachment = "添付ファイルを読めません。";
    static constexpr const char* kStopped = "中止しました。";
    static constexpr const char* kTooLargeForServer = "メールが大きすぎるため、メールサーバーが受け付けません。";
    static constexpr const char* kTransferFailed = "メールサーバーとの通信に失敗しました。";
    static constexpr const char* kCannotStore = "受信したメールをTEMPフォルダーに書けません。";

    // How long the server may keep the client waiting in any step: to
    // connect, to answer a command, or between two pieces of a transfer.
    // A step that waits longer ends the transfer with its own message.
    static constexpr int kWaitLimitSeconds = 60;
    // Another limit for the process (0: kWaitLimitSeconds again).
    static void SetWaitLimit(int seconds);
    static int WaitLimit();
    // The message of a connection not made within `seconds`, and of a step
    // (its command: "LIST", "RETR 3", "DELE 3", "SMTP") the server did not
    // answer within them.
    static std::string ConnectTimedOutText(int seconds);
    static std::string TimedOutText(int seconds, const std::string& step);

    // A mail above this many bytes (announced by LIST or received) is not
    // fetched: it stays on the server.
    static constexpr int64_t kMailSizeLimit = 100ll * 1024 * 1024;

    // Reads the settings; their passwords come from the keyring when a
    // transfer needs them.
    CMailClient();
    ~CMailClient();
    CMailClient(const CMailClient&) = delete;
    CMailClient& operator=(const CMailClient&) = delete;

    // The settings anew from the file; answers 1.
    int LoadNetParam();
    const NET_PARAM& Settings() const { return settings_; }
    NET_PARAM& Settings() { return settings_; }

    // Asked for a password the keyring does not hold (or when there is no
    // keyring): writes it, zero-terminated, into `out` of `size` bytes and
    // answers true, or false when the user gave none. The client wipes it
    // after the transfer and keeps it nowhere.
    using PasswordAsk = std::function<bool(PasswordProtocol protocol, char* out, size_t size)>;
    void SetPasswordAsk(PasswordAsk ask) { ask_ = std::move(ask); }

    // Sends one mail through the settings' SMTP server: STARTTLS or TLS,
    // the login, one sender and one recipient, the header (From, To,
    // Reply-To, a Subject word in ISO-2022-JP, Date, Message-ID, EHLO with
    // this machine's name), the text in ISO-2022-JP as Base64 and the
    // drawing as a Base64 attachment under its own name. True once the
    // server took the mail; a failure is told to `progress` and nothing
    // is sent.
    bool SendMail(const OutgoingMail& mail, CMailClientProgress& progress);

    // Fetches the mails of the settings' POP3 mailbox: each one stored whole
    // as TEMP "rxmail_<base + i>.txt" (i from 1, in the server's order; a
    // temporary file written, flushed and renamed), and deleted on the
    // server only once stored. A mail above kMailSizeLimit, or one cut off,
    // stays on the server and is named in the progress line. Answers how
    // many were stored; LastReceive tells each mail's fate.
    int ReceiveMail(int base, CMailClientProgress& progress);

    enum class MailFate { kStored, kTooLarge, kCut, kNotStored };
    struct ReceivedMail {
        int number = 0;       // on the server
        int64_t size = 0;     // as LIST announced it
        MailFate fate = MailFate::kNotStored;
        std::string path;     // the stored file, empty when not stored
    };
    const std::vector<ReceivedMail>& LastReceive() const { return received_; }

    // Ends the transfer under way at once (from a message handler while the
    // client pumps): nothing half-sent is taken by the server, nothing not
    // stored is deleted; the transfer's call answers false / its count.
    void Stop() { stop_ = true; }
    bool Stopped() const { return stop_; }

    // Codecs. The buffer holds the output of the last encode or decode;
    // a decode's output is followed by 256 zero bytes.
    // Base64 in lines of 76 characters joined by CR LF (a text of a
    // multiple of 57 bytes ends with CR LF); answers the characters written.
    int EncodeBase64(const void* bytes, size_t count);
    int EncodeBase64(const char* text);
    // Skips CR LF, "=" and every character outside the alphabet; 6, 12 or
    // 18 bits left give 0, 1 or 2 bytes. Answers the bytes decoded.
    int DecodeBase64(const char* text, size_t length);
    int DecodeBase64(const char* text);
    // "=" CR LF (or "=" LF) joins lines, "=" and two hexadecimal digits give
    // one byte, "=" followed by anything else is kept as written.
    int DecodeQuotedPrintable(const char* text, size_t length);
    int DecodeQuotedPrintable(const char* text);
    const uint8_t* Buffer() const { return buffer_.empty() ? nullptr : buffer_.data(); }
    int Length() const { return length_; }

    // CP932 to ISO-2022-JP (RFC 1468): JIS X 0208 between ESC "$" "B" and
    // ESC "(" "B", half-width katakana as their full-width forms (a voiced
    // mark joined to its letter), a character without a JIS X 0208 form as
    // "？". Answers 1; the output is cut at a whole character to fit `size`.
    static int SjisToJis(const char* sjis, char* out, size_t size);
    static std::string SjisToJis(const std::string& sjis);
    // ISO-2022-JP to CP932: ESC "$" "B" / "$" "@" switch to JIS X 0208,
    // ESC "(" "B" / "(" "J" to ASCII, ESC "(" "I" (and SO ... SI) to
    // half-width katakana, each sequence for what it names. Answers 0 for a
    // text without escape sequences (copied unchanged), else 1.
    static int JisToSjis(const char* jis, char* out, size_t size);
    static int JisToSjis(const std::string& jis, std::string* sjis);

private:
    bool Password(PasswordProtocol protocol, char* out, size_t size);
    void SetBuffer(std::vector<uint8_t> bytes, int length);

    NET_PARAM settings_{};
    std::vector<uint8_t> buffer_;
    int length_ = 0;
    PasswordAsk ask_;
    bool stop_ = false;
    std::vector<ReceivedMail> received_;
};
