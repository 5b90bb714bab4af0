// The tests' FTP server (ftp_test_server.py, pyftpdlib) as a child process
// on a loopback port of its own, and the helpers that make its folder,
// certificates and keys.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ftptest {

// A fresh folder under the test process's private root.
std::string MakeTempFolder(const char* tag);

// Runs a program with its arguments, no shell; true when it exits 0.
bool Run(const std::vector<std::string>& argv);

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::vector<unsigned char> ReadBytes(const std::string& path);

// A self-signed certificate for `subjectAltName` (such as "IP:127.0.0.1")
// made with openssl: the server's PEM (certificate and key) and the
// certificate alone, for the client to trust.
struct Certificate {
    std::string serverPem;
    std::string caFile;
};
Certificate MakeCertificate(const std::string& folder, const std::string& subjectAltName);

struct ServerOptions {
    std::string certificate;  // the server's PEM: offers TLS
    bool tlsRequired = false;
    long dieAfter = 0;  // bytes of one transfer before the process ends
};

class Server {
public:
    static constexpr const char* kUser = "korvo";
    static constexpr const char* kPassword = "s3cret-Pass";

    Server() = default;
    ~Server() { Kill(); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Starts the server on `root`; false (with the reason in `error`) when
    // it does not come up.
    bool Start(const std::string& root, const ServerOptions& options, std::string* error);
    // Ends it at once, as a crash would.
    void Kill();
    // "127.0.0.1:<port>".
    std::string Host() const;
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A case with a server folder of its own (root_, holding "sub"); the
// server is started by the case with the options it needs.
class ServerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void StartServer(const ServerOptions& options = {});

    std::string root_;
    std::string host_;
    Server server_;
};

}  // namespace ftptest
