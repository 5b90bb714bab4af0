// The mail client's test servers (mail_test_server.py: aiosmtpd and
// twisted over Maildirs) as a child process on loopback ports of their own,
// the certificates they present (made with openssl: good, for another name,
// expired), the stored mails read with Python's email package, and the
// search for the test passwords where none may be.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "zemmail_client/mail_client.h"

namespace mailtest {

// Start gives these to the accounts a and b, and the tests search logs and files for the same
// strings. They have to be distinctive enough not to turn up in those files by chance.
constexpr const char* kPasswordA = "pass-A-4711";
constexpr const char* kPasswordB = "pass-B-0815";

// Prefers the system's interpreter by its full path; otherwise the bare name is left to execvp,
// which searches PATH.
inline std::string Python() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// MAIL_TEST_SERVER is a macro with the server script's path; the reader script is expected in the
// same folder.
inline std::string ScriptDir() {
    std::string server = MAIL_TEST_SERVER;
    return server.substr(0, server.rfind('/'));
}

// mkdtemp replaces the six X in place and creates the folder for this user alone. An empty string
// means it failed, and callers must check for it.
inline std::string MakeFolder(const std::string& tag) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string pattern = std::string(runtime != nullptr ? runtime : "/tmp") + "/" + tag + ".XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) return std::string();
    return pattern;
}

// Runs a program, no shell; its standard output in `out`; true on exit 0.
inline bool Run(const std::vector<std::string>& argv, std::string* out = nullptr) {
    // The pipe carries the child's standard output; its error output is thrown away, so a failing
    // program is known only by the return value.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        // The descriptor 1 made by dup2 stays open across exec; the two originals are no longer
        // needed.
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when exec failed. _exit skips the exit handlers and buffers copied from the
        // test process, and 127 makes Run return false.
        _exit(127);
    }
    // The parent must close its own write end, or the read loop would wait forever for an end of
    // file.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after reading to the end: a child with more output than the pipe holds would
    // otherwise block, and so would the parent.
    waitpid(pid, &status, 0);
    if (out != nullptr) *out = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that cannot be opened reads as empty, so a caller cannot tell missing from empty.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both members are paths of files, not their contents.
struct Certificate {
    std::string serverPem;  // certificate and key
    std::string caFile;     // what the client trusts
};

// A self-signed certificate for `subjectAltName`.
inline Certificate MakeCertificate(const std::string& folder, const std::string& subjectAltName) {
    // Self-signed, so the same certificate is what the server presents and what the client is told
    // to trust.
    Certificate c{folder + "/server.pem", folder + "/ca.pem"};
    const std::string key = folder + "/key.pem";
    Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", c.caFile, "-days", "2",
         "-subj", "/CN=mail test", "-addext", "subjectAltName=" + subjectAltName});
    // The server takes certificate and key from one PEM file, so the two are joined. The temporary
    // stream is closed at the end of the statement, before anyone reads the file.
    std::ofstream(c.serverPem) << Slurp(c.caFile) << Slurp(key);
    return c;
}

// A certificate for 127.0.0.1 that ran out in 2020, signed by a CA the
// client trusts.
inline Certificate MakeExpiredCertificate(const std::string& folder) {
    // A CA of its own signs here because `openssl ca` accepts explicit start and end dates. The
    // client trusts that CA, which leaves the dates as the reason for a refusal.
    Certificate c{folder + "/server.pem", folder + "/ca.pem"};
    const std::string caKey = folder + "/ca-key.pem";
    Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", c.caFile, "-days", "2",
         "-subj", "/CN=mail test CA"});
    Run({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", folder + "/key.pem", "-out",
         folder + "/server.csr", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // `openssl ca` wants its database and serial file in place before it signs; an empty database
    // is a valid start.
    std::ofstream(folder + "/index.txt").close();
    std::ofstream(folder + "/serial") << "01\n";
    // copy_extensions carries the subjectAltName from the request into the certificate. Without it
    // the name check would fail as well, and the case would no longer be about the expiry alone.
    std::ofstream(folder + "/ca.cnf") << "[ca]\ndefault_ca=test\n[test]\ndatabase=" << folder
                                      << "/index.txt\nnew_certs_dir=" << folder << "\nserial=" << folder
                                      << "/serial\ndefault_md=sha256\npolicy=any\ncopy_extensions=copy\n"
                                         "unique_subject=no\n[any]\ncommonName=supplied\n";
    Run({"openssl", "ca", "-batch", "-config", folder + "/ca.cnf", "-cert", c.caFile, "-keyfile", caKey, "-in",
         folder + "/server.csr", "-out", folder + "/cert.pem", "-startdate", "20200101000000Z", "-enddate",
         "20200102000000Z", "-notext"});
    std::ofstream(c.serverPem) << Slurp(folder + "/cert.pem") << Slurp(folder + "/key.pem");
    return c;
}

// A default of 0, empty or false leaves the matching switch off the script's command line. The
// numbers name a mail by its position in the mailbox, counted from 1.
struct ServerOptions {
    std::string certificate;  // the server's PEM; empty for no TLS at all
    int dropRetr = 0;
    std::string listSize;     // "N=BYTES"
    int huge = 0;
    int stallRetr = 0;  // RETR N never answered
    int closeRetr = 0;  // RETR N half sent, then the connection closed in order
    bool refuseData = false;
    long sizeLimit = 0;  // SMTP's, 0 for the script's own
    bool onlyLogin = false;
};

// Owns one child process that runs all four ports. Copying is forbidden because two objects would
// kill and reap the same process.
class Servers {
public:
    Servers() = default;
    ~Servers() { Kill(); }
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    // Starts the script and returns once it has printed its ports, so a caller can connect right
    // after true. On false, `error` holds the reason, except when the pipe itself could not be
    // made.
    bool Start(const std::string& root, const ServerOptions& options, std::string* error) {
        root_ = root;
        log_ = root + "/server.log";
        std::vector<std::string> argv = {Python(), MAIL_TEST_SERVER, "--root", root + "/mail", "--users",
                                         std::string("a:") + kPasswordA + ",b:" + kPasswordB, "--log", log_};
        if (options.certificate.empty()) {
            argv.push_back("--no-tls");
        } else {
            argv.push_back("--cert");
            argv.push_back(options.certificate);
        }
        if (options.dropRetr > 0) argv.insert(argv.end(), {"--drop-retr", std::to_string(options.dropRetr)});
        if (!options.listSize.empty()) argv.insert(argv.end(), {"--list-size", options.listSize});
        if (options.huge > 0) argv.insert(argv.end(), {"--huge", std::to_string(options.huge)});
        if (options.stallRetr > 0) argv.insert(argv.end(), {"--stall-retr", std::to_string(options.stallRetr)});
        if (options.closeRetr > 0) argv.insert(argv.end(), {"--close-retr", std::to_string(options.closeRetr)});
        if (options.refuseData) argv.push_back("--refuse-data");
        if (options.onlyLogin) argv.push_back("--only-login");
        if (options.sizeLimit > 0) argv.insert(argv.end(), {"--size-limit", std::to_string(options.sizeLimit)});
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipeFds[1], 1);
            close(pipeFds[0]);
            close(pipeFds[1]);
            // The script's error output goes to a file under the root, from where a failed start
            // quotes it.
            const int err = open((root + "/server.err").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(err, 2);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        // With the parent's write end closed, a script that dies before printing gives an end of
        // file instead of an endless wait.
        close(pipeFds[1]);
        // The FILE takes over the descriptor, so fclose closes both.
        FILE* out = fdopen(pipeFds[0], "r");
        char line[256] = {};
        const bool got = std::fgets(line, sizeof line, out) != nullptr;
        std::fclose(out);
        // All four numbers must be read. A traceback or a half-printed line counts as a failed
        // start, and the child is then killed.
        if (!got || std::sscanf(line, "PORTS smtp=%d smtps=%d pop3=%d pop3s=%d", &smtp, &smtps, &pop3, &pop3s) != 4) {
            *error = "the mail servers did not come up (python3-aiosmtpd and python3-twisted installed?) " +
                     Slurp(root + "/server.err");
            Kill();
            return false;
        }
        return true;
    }

    // Can be called repeatedly: pid_ goes back to -1 after the child is reaped. root_ and log_
    // stay, so Log and Mails still work on a server that has ended.
    void Kill() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    std::string Log() const { return Slurp(log_); }
    std::string MailFolder(const char* user) const { return root_ + "/mail/" + user; }

    // The mails in a user's Maildir, oldest first by name.
    std::vector<std::string> Mails(const char* user) const {
        // A Maildir keeps unseen mails in new and seen ones in cur. The sort runs over full paths,
        // so those in cur come before those in new. A folder that does not exist counts as empty.
        std::vector<std::string> out;
        for (const char* sub : {"/new", "/cur"}) {
            const std::string folder = MailFolder(user) + sub;
            if (DIR* dir = opendir(folder.c_str())) {
                while (dirent* entry = readdir(dir)) {
                    if (entry->d_name[0] != '.') out.push_back(folder + "/" + entry->d_name);
                }
                closedir(dir);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Zero until Start has read the script's line; each Start brings new numbers.
    int smtp = 0, smtps = 0, pop3 = 0, pop3s = 0;

private:
    pid_t pid_ = -1;
    std::string root_;
    std::string log_;
};

// A stored mail as Python's email package reads it: "key" -> value.
inline std::map<std::string, std::string> ReadMail(const std::string& path) {
    std::string out;
    Run({Python(), ScriptDir() + "/mail_test_read.py", path}, &out);
    std::map<std::string, std::string> fields;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first "=" separates, so "raw-subject==?iso-2022-jp?..." gives the key
        // raw-subject and a value that begins with "=?".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // A key that comes twice is joined with "|", so a doubled header shows up as a wrong value
        // instead of vanishing.
        if (fields.count(key)) {
            fields[key] += "|" + line.substr(eq + 1);
        } else {
            fields[key] = line.substr(eq + 1);
        }
    }
    return fields;
}

// Every file under `root` whose bytes hold `needle`.
inline std::vector<std::string> FilesHolding(const std::string& root, const std::string& needle) {
    // An empty needle matches every regular file, which makes this a plain recursive listing. A
    // folder that cannot be opened gives an empty result.
    std::vector<std::string> found;
    DIR* dir = opendir(root.c_str());
    if (dir == nullptr) return found;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = root + "/" + name;
        struct stat st {};
        // lstat does not follow symbolic links, so the search stays below `root` and cannot run in
        // circles.
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            for (const std::string& f : FilesHolding(path, needle)) found.push_back(f);
        } else if (S_ISREG(st.st_mode) && Slurp(path).find(needle) != std::string::npos) {
            found.push_back(path);
        }
    }
    closedir(dir);
    return found;
}

// What the client told its progress window.
class RecordedProgress : public CMailClientProgress {
public:
    void SetMessage(const std::string& text) override { messages.push_back(text); }
    void Fail(const std::string& text) override { failures.push_back(text); }
    void SetRange(int total) override { range = total; }
    // The hook runs inside the client's own call, which lets a test stop a transfer at a chosen
    // position.
    void SetPosition(int position) override {
        position_ = position;
        if (onPosition) onPosition(position);
    }
    // Messages first, then failures, not in the order of time; meant for searching and for failure
    // output.
    std::string All() const {
        std::string all;
        for (const auto& m : messages) all += m + "\n";
        for (const auto& f : failures) all += f + "\n";
        return all;
    }
    std::vector<std::string> messages;
    std::vector<std::string> failures;
    int range = 0;
    int position_ = 0;
    std::function<void(int)> onPosition;
};

}  // namespace mailtest
