// mail_bench: the mail program with a mail carrying a 50 MB drawing on
// loopback, TLS throughout, each case against a yardstick in the same
// iterations (the two take turns at going first):
// - the send: the job the send dialog writes, read back and sent by the
//   client (STARTTLS, login, the MIME made and encoded) until the server
//   has stored the mail, against the curl tool sending that stored message
//   file to the same server with --ssl-reqd;
// - the receive: the client's POP3 fetch into TEMP and the list's fields
//   read from the stored file, against curl fetching the mail over POP3
//   with --ssl-reqd into a file;
// - the parsing: what the list and the text page show (sender, subject,
//   date, text, the drawing's name, whether there is an attachment) and
//   the drawing taken out into TEMP, against GMime's parser reading the
//   mail file alone.
// The servers are the mail client's test servers (Python's aiosmtpd and
// twisted), started once with a certificate made by openssl.
#include <gmime/gmime.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../bench_main.h"
#include "../bench_support.h"
#include "mail_job.h"
#include "mail_test_servers.h"
#include "platform/home.h"
#include "received_mail.h"
#include "zemmail_client/mail_client.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The mean times of the case and its yardstick over the iterations, in ms,
// and their ratio.
void CountRatio(benchmark::State& state, const std::string& what, double whole_ms, double yard_ms) {
    const double n = static_cast<double>(state.iterations());
    state.counters[what + "_ms"] = whole_ms / n;
    state.counters["yardstick_ms"] = yard_ms / n;
    state.counters[what + "_per_yardstick"] = whole_ms / std::max(1e-9, yard_ms);
}

class SilentProgress : public CMailClientProgress {
public:
    void SetMessage(const std::string&) override {}
    void Fail(const std::string& text) override { failure = text; }
    void SetRange(int) override {}
    void SetPosition(int) override {}
    std::string failure;
};

// The servers, the certificate the client trusts, account a's and b's
// settings and the 50 MB drawing, made once for the run.
class MailRig {
public:
    static MailRig& Get() {
        if (made == nullptr) made = new MailRig;
        return *made;
    }
    static inline MailRig* made = nullptr;
    bool Ready(std::string* why) const {
        *why = why_;
        return why_.empty();
    }
    void Settings(CMailClient& client, const char* user) const {
        NET_PARAM& s = client.Settings();
        std::memset(&s, 0, sizeof s);
        std::snprintf(s.smtp_server, sizeof s.smtp_server, "127.0.0.1:%d", servers.smtp);
        std::snprintf(s.pop3_server, sizeof s.pop3_server, "127.0.0.1:%d", servers.pop3);
        std::snprintf(s.smtp_user, sizeof s.smtp_user, "%s", user);
        std::snprintf(s.pop3_user, sizeof s.pop3_user, "%s", user);
        std::snprintf(s.mail_address, sizeof s.mail_address, "%s@example.jp", user);
        const std::string password = user[0] == 'a' ? mailtest::kPasswordA : mailtest::kPasswordB;
        client.SetPasswordAsk([password](PasswordProtocol, char* out, size_t size) {
            std::snprintf(out, size, "%s", password.c_str());
            return true;
        });
    }
    // Every mail of b's mailbox removed.
    void EmptyMailbox() const {
        for (const std::string& mail : servers.Mails("b")) fs::remove(mail);
    }
    // One mail in b's mailbox: the stored message.
    void PutMail() const {
        EmptyMailbox();
        fs::create_directories(servers.MailFolder("b") + "/new");
        fs::copy_file(message, servers.MailFolder("b") + "/new/1.bench");
    }
    // The curl tool run with `args` (no shell); true on exit 0.
    bool Curl(std::vector<std::string> args) const {
        args.insert(args.begin(), {"curl", "-s", "--ssl-reqd", "--cacert", certificate.caFile});
        return mailtest::Run(args);
    }

    std::string folder;
    std::string temp;
    std::string drawing;  // TEMP "plan.zem", 50 MB
    std::string message;  // the mail as the server stored it
    mailtest::Certificate certificate;
    mailtest::Servers servers;

private:
    MailRig() {
        bench::UsePrivateHome("mail_bench");
        folder = bench::TemporaryFolder("mail_bench_servers");
        if (!HomePath("TEMP", &temp)) temp = folder + "/TEMP";
        temp += "/";
        fs::create_directories(temp);
        certificate = mailtest::MakeCertificate(folder, "IP:127.0.0.1,DNS:localhost");
        setenv("KORVO_MAIL_CA_FILE", certificate.caFile.c_str(), 1);
        mailtest::ServerOptions options;
        options.certificate = certificate.serverPem;
        if (!servers.Start(folder, options, &why_)) return;
        // A drawing of 50 MB that does not compress away.
        drawing = temp + "plan.zem";
        std::vector<char> bytes(static_cast<size_t>(bench::QuickRun() ? 1 : 50) * 1000 * 1000);
        uint32_t x = 2463534242u;
        for (char& c : bytes) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            c = static_cast<char>(x);
        }
        std::ofstream(drawing, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The message once sent by the client, as stored: the yardsticks'.
        CMailClient client;
        Settings(client, "a");
        SilentProgress progress;
        OutgoingMail mail{"a@example.jp", "b@example.jp", "\x90\x7d\x96\xca\x91\x97\x95\x74", "see the plan\r\n",
                          drawing};
        if (!client.SendMail(mail, progress) || servers.Mails("b").size() != 1) {
            why_ = "the first send failed: " + progress.failure;
            return;
        }
        message = folder + "/message.eml";
        fs::copy_file(servers.Mails("b").front(), message);
        EmptyMailbox();
    }
    std::string why_;
};

bool Skip(benchmark::State& state) {
    std::string why;
    if (MailRig::Get().Ready(&why)) return false;
    state.SkipWithError(why.c_str());
    return true;
}

void BM_MailSend50MB(benchmark::State& state) {
    if (Skip(state)) return;
    MailRig& rig = MailRig::Get();
    double whole = 0, yard = 0;
    bool caseFirst = true;
    for (auto _ : state) {
        const auto send = [&] {
            rig.EmptyMailbox();
            const auto t0 = Clock::now();
            MailJob job{"a@example.jp", "b@example.jp", "\x90\x7d\x96\xca\x91\x97\x95\x74", rig.drawing,
                        "see the plan\r\n"};
            const std::string path = MailJobPath();
            MailJob read;
            CMailClient client;
            rig.Settings(client, "a");
            SilentProgress progress;
            const bool sent = WriteMailJob(path, job) && ReadMailJob(path, &read) &&
                              client.SendMail({read.sender, read.recipient, read.subject, read.body, read.attachment},
                                              progress) &&
                              rig.servers.Mails("b").size() == 1;
            fs::remove(path);
            whole += Ms(t0, Clock::now());
            return sent;
        };
        const auto curl = [&] {
            rig.EmptyMailbox();
            const auto t0 = Clock::now();
            const bool sent = rig.Curl({"--url", "smtp://127.0.0.1:" + std::to_string(rig.servers.smtp),
                                        "--mail-from", "a@example.jp", "--mail-rcpt", "b@example.jp", "--user",
                                        std::string("a:") + mailtest::kPasswordA, "-T", rig.message}) &&
                              rig.servers.Mails("b").size() == 1;
            yard += Ms(t0, Clock::now());
            return sent;
        };
        const bool ok = caseFirst ? send() && curl() : curl() && send();
        caseFirst = !caseFirst;
        if (!ok) {
            state.SkipWithError("a send failed");
            return;
        }
    }
    rig.EmptyMailbox();
    CountRatio(state, "send", whole, yard);
}
BENCHMARK(BM_MailSend50MB)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

void BM_MailReceive50MB(benchmark::State& state) {
    if (Skip(state)) return;
    MailRig& rig = MailRig::Get();
    double whole = 0, yard = 0;
    bool caseFirst = true;
    const std::string fetched = rig.folder + "/fetched.eml";
    for (auto _ : state) {
        const auto receive = [&] {
            rig.PutMail();
            const auto t0 = Clock::now();
            CMailClient client;
            rig.Settings(client, "b");
            SilentProgress progress;
            ReceivedMail row;
            const bool got = client.ReceiveMail(0, progress) == 1 && ReadReceivedMail(rig.temp + "rxmail_1.txt", &row) &&
                             row.drawing == "plan.zem";
            whole += Ms(t0, Clock::now());
            fs::remove(rig.temp + "rxmail_1.txt");
            return got;
        };
        const auto curl = [&] {
            rig.PutMail();
            const auto t0 = Clock::now();
            const bool got = rig.Curl({"--url", "pop3://127.0.0.1:" + std::to_string(rig.servers.pop3) + "/1",
                                       "--user", std::string("b:") + mailtest::kPasswordB, "-o", fetched}) &&
                             fs::file_size(fetched) + 64 > fs::file_size(rig.message);
            yard += Ms(t0, Clock::now());
            fs::remove(fetched);
            return got;
        };
        const bool ok = caseFirst ? receive() && curl() : curl() && receive();
        caseFirst = !caseFirst;
        if (!ok) {
            state.SkipWithError("a receive failed");
            return;
        }
    }
    rig.EmptyMailbox();
    CountRatio(state, "receive", whole, yard);
}
BENCHMARK(BM_MailReceive50MB)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

void BM_MailParse50MB(benchmark::State& state) {
    if (Skip(state)) return;
    MailRig& rig = MailRig::Get();
    double whole = 0, yard = 0;
    bool caseFirst = true;
    g_mime_init();
    for (auto _ : state) {
        const auto parse = [&] {
            const auto t0 = Clock::now();
            ReceivedMail row;
            const bool read = ReadReceivedMail(rig.message, &row) && row.has_attachment;
            const std::string out = ExtractDrawing(rig.message, rig.temp);
            whole += Ms(t0, Clock::now());
            const bool whole_drawing = !out.empty() && fs::file_size(out) == fs::file_size(rig.drawing);
            if (!out.empty()) fs::remove(out);
            return read && whole_drawing;
        };
        const auto gmime = [&] {
            const auto t0 = Clock::now();
            const int fd = open(rig.message.c_str(), O_RDONLY | O_CLOEXEC);
            GMimeStream* stream = g_mime_stream_fs_new(fd);
            GMimeParser* parser = g_mime_parser_new_with_stream(stream);
            g_mime_parser_set_persist_stream(parser, TRUE);
            GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
            const bool read = message != nullptr;
            if (message != nullptr) g_object_unref(message);
            g_object_unref(parser);
            g_object_unref(stream);
            yard += Ms(t0, Clock::now());
            return read;
        };
        const bool ok = caseFirst ? parse() && gmime() : gmime() && parse();
        caseFirst = !caseFirst;
        if (!ok) {
            state.SkipWithError("a parse failed");
            return;
        }
    }
    CountRatio(state, "parse", whole, yard);
}
BENCHMARK(BM_MailParse50MB)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::RunBenchmarks(argc, argv);
    if (MailRig::made != nullptr) MailRig::made->servers.Kill();
    return result;
}
