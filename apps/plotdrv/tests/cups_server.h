// A print system of a test's own: cupsd in the foreground from a
// configuration in the test's folder, listening on 127.0.0.1 alone (a free
// port, no browsing, no sharing), with PDF queues whose documents land in
// the folder too. cups-pdf reads its settings from /etc/cups whatever the
// server's configuration says, so the server runs in a mount namespace of
// its own where the folder's settings stand at /etc/cups; nothing of the
// machine's print system is read or changed. Where no mount namespace can
// be had (a container without the right to make one) the server runs
// without, and its queue writes the print filters' PDF to a file in the
// folder (`CupsPdf()` false).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class CupsServer {
public:
    // Starts the server in `folder` (made if missing); false with the reason
    // in Failure() when it cannot run here.
    bool Start(const std::string& folder) {
        folder_ = folder;
        if (Run(true)) return true;
        const std::string isolated = failure_;
        if (Run(false)) return true;
        return Fail(isolated + "; without a mount namespace: " + failure_);
    }

    // The queue prints through cups-pdf (else to a file).
    bool CupsPdf() const { return cups_pdf_; }

private:
    bool Run(bool isolated) {
        cups_pdf_ = isolated;
        namespace fs = std::filesystem;
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log", "out"}) {
            fs::create_directories(folder_ + "/" + sub);
        }
        if (!Installed("/usr/sbin/cupsd") || !Installed("/usr/lib/cups/backend/cups-pdf")) {
            return Fail("cupsd or cups-pdf is not installed (apt-get install cups printer-driver-cups-pdf)");
        }
        port_ = FreePort();
        if (port_ == 0) return Fail("no free port on 127.0.0.1");
        Write("etc/cupsd.conf", "Listen 127.0.0.1:" + std::to_string(port_) +
                                    "\nBrowsing No\nBrowseLocalProtocols none\nDefaultAuthType None\n"
                                    "WebInterface No\nLogLevel info\n"
                                    "<Location />\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n"
                                    "<Location /admin>\n  Order allow,deny\n  Allow 127.0.0.1\n</Location>\n");
        Write("etc/cups-files.conf", "ServerRoot " + folder_ + "/etc\nRequestRoot " + folder_ + "/spool\nCacheDir " +
                                         folder_ + "/cache\nStateDir " + folder_ + "/state\nTempDir " + folder_ +
                                         "/tmp\nAccessLog " + folder_ + "/log/access_log\nErrorLog " + folder_ +
                                         "/log/error_log\nPageLog " + folder_ + "/log/page_log\nPrintcap " + folder_ +
                                         "/printcap\nFileDevice " + (isolated ? "No" : "Yes") + "\n");
        Write("etc/cups-pdf.conf", "Out " + folder_ + "/out\nAnonDirName " + folder_ + "/out\nLabel 0\n");
        // The filters run as the server's unprivileged user: the folder is
        // theirs to read.
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            fs::permissions(entry.path(), fs::perms::group_read | fs::perms::others_read |
                                              (entry.is_directory() ? fs::perms::group_exec | fs::perms::others_exec
                                                                    : fs::perms::none),
                            fs::perm_options::add);
        }
        fs::permissions(folder_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
        // Where the filters write their temporary files, as the system's
        // own spool keeps it.
        fs::permissions(folder_ + "/tmp", fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
        // A queue writing to a file does so as that user.
        fs::permissions(folder_ + "/out", fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
        const std::string server = "exec /usr/sbin/cupsd -f -c '" + folder_ + "/etc/cupsd.conf' -s '" + folder_ +
                                   "/etc/cups-files.conf'";
        const std::string script = isolated ? "mount --bind '" + folder_ + "/etc' /etc/cups && " + server : server;
        pid_ = fork();
        if (pid_ < 0) return Fail("fork failed");
        if (pid_ == 0) {
            const std::string out = folder_ + "/cupsd.out";
            if (FILE* f = std::freopen(out.c_str(), "w", stdout)) (void)f;
            dup2(STDOUT_FILENO, STDERR_FILENO);
            if (isolated) {
                execlp("unshare", "unshare", "--mount", "--propagation", "private", "sh", "-c", script.c_str(),
                       static_cast<char*>(nullptr));
            } else {
                execlp("sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return Fail("cupsd did not start: " + Read(folder_ + "/cupsd.out") + Tail(folder_ + "/log/error_log"));
            }
            if (Answers()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop();
        return Fail("cupsd did not listen on 127.0.0.1:" + std::to_string(port_) + " within 15 s");
    }

public:
    ~CupsServer() { Stop(); }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // "127.0.0.1:<port>", as CUPS_SERVER wants it.
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    const std::string& Failure() const { return failure_; }
    std::string ErrorLog() const { return Tail(folder_ + "/log/error_log"); }

    // Adds an enabled PDF queue; false with the reason in Failure().
    bool AddPdfQueue(const std::string& name) {
        const std::string ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
        std::string device = " -v cups-pdf:/ -P " + ppd;
        if (!cups_pdf_) {
            // cups-pdf's printer description (its papers), ending with the
            // print filters' PDF instead of PostScript for cups-pdf.
            Write("etc/pdf-file.ppd", Read(ppd) + "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n");
            device = " -v 'file://" + folder_ + "/out/" + name + ".pdf' -P '" + folder_ + "/etc/pdf-file.ppd'";
        }
        const std::string command = "CUPS_SERVER=" + Address() + " lpadmin -p " + name + " -E" + device + " > '" +
                                    folder_ + "/lpadmin.out' 2>&1";
        const int status = std::system(command.c_str());
        if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
        return Fail("lpadmin refused the queue: " + Read(folder_ + "/lpadmin.out"));
    }

    // The PDFs cups-pdf has written, once as many as `count` have arrived
    // and none grows any more (at most `seconds` of waiting).
    std::vector<std::string> Arrived(size_t count, int seconds) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        std::vector<std::string> found;
        uintmax_t last = 0;
        int steady = 0;
        while (std::chrono::steady_clock::now() < until) {
            found.clear();
            uintmax_t bytes = 0;
            for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/out")) {
                if (entry.path().extension() != ".pdf") continue;
                found.push_back(entry.path().string());
                bytes += entry.file_size();
            }
            steady = found.size() >= count && bytes == last && bytes > 0 ? steady + 1 : 0;
            last = bytes;
            if (steady >= 3) return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return found;
    }

private:
    static bool Installed(const char* path) { return access(path, X_OK) == 0; }

    bool Fail(const std::string& why) {
        failure_ = why;
        return false;
    }

    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(folder_ + "/" + relative, std::ios::binary) << text;
    }

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::string Tail(const std::string& path) {
        const std::string text = Read(path);
        return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
    }

    static int FreePort() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return 0;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        int port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            port = ntohs(address.sin_port);
        }
        close(s);
        return port;
    }

    bool Answers() const {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0) return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port_));
        const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(s);
        return ok;
    }

    std::string folder_;
    std::string failure_;
    bool cups_pdf_ = true;
    int port_ = 0;
    pid_t pid_ = -1;
};
