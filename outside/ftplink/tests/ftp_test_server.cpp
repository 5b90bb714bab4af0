#include "ftp_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace ftptest {

namespace {

// The system's interpreter: pyftpdlib is a Debian package of its Python.
std::string Python() {
    if (access("/usr/bin/python3", X_OK) == 0) return "/usr/bin/python3";
    return "python3";
}

bool Spawn(const std::vector<std::string>& argv, posix_spawn_file_actions_t* actions, pid_t* pid) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    return posix_spawnp(pid, args[0], actions, nullptr, args.data(), environ) == 0;
}

}  // namespace

std::string MakeTempFolder(const char* tag) {
    const char* home = std::getenv("KORVO_HOME");
    std::filesystem::path root = home != nullptr ? std::filesystem::path(home).parent_path()
                                                 : std::filesystem::temp_directory_path();
    std::string pattern = (root / (std::string(tag) + ".XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return std::string();
    return pattern;
}

bool Run(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    bool started = Spawn(argv, &actions, &pid);
    posix_spawn_file_actions_destroy(&actions);
    if (!started) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Certificate MakeCertificate(const std::string& folder, const std::string& subjectAltName) {
    Certificate result;
    const std::string key = folder + "/key.pem";
    const std::string cert = folder + "/cert.pem";
    if (!Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
              "-days", "2", "-subj", "/CN=korvo test server", "-addext",
              "subjectAltName=" + subjectAltName})) {
        return result;
    }
    std::ofstream both(folder + "/server.pem");
    both << std::ifstream(cert).rdbuf() << std::ifstream(key).rdbuf();
    result.serverPem = folder + "/server.pem";
    result.caFile = cert;
    return result;
}

bool Server::Start(const std::string& root, const ServerOptions& options, std::string* error) {
    Kill();
    std::vector<std::string> argv = {Python(), FTPLINK_TEST_SERVER, "--root", root,
                                     "--user", kUser, "--password", kPassword};
    if (!options.certificate.empty()) {
        argv.insert(argv.end(), {"--cert", options.certificate});
        if (options.tlsRequired) argv.push_back("--tls-required");
    }
    if (options.dieAfter > 0) argv.insert(argv.end(), {"--die-after", std::to_string(options.dieAfter)});

    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        *error = "pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    bool started = Spawn(argv, &actions, &pid_);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (!started) {
        close(pipeFds[0]);
        pid_ = -1;
        *error = "the server script could not be started";
        return false;
    }
    // The first line is "PORT <n>" once the server listens.
    std::string line;
    pollfd poller{pipeFds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&poller, 1, 15000) > 0) {
        char chunk[64];
        ssize_t n = read(pipeFds[0], chunk, sizeof chunk);
        if (n <= 0) break;
        line.append(chunk, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    if (line.rfind("PORT ", 0) != 0) {
        Kill();
        *error = "the server did not come up (is python3-pyftpdlib installed?)";
        return false;
    }
    port_ = std::atoi(line.c_str() + 5);
    return port_ > 0;
}

void Server::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string Server::Host() const { return "127.0.0.1:" + std::to_string(port_); }

void ServerTest::SetUp() {
    root_ = MakeTempFolder("ftproot");
    ASSERT_FALSE(root_.empty());
    std::filesystem::create_directories(root_ + "/sub");
}

void ServerTest::TearDown() {
    server_.Kill();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void ServerTest::StartServer(const ServerOptions& options) {
    std::string error;
    ASSERT_TRUE(server_.Start(root_, options, &error)) << error;
    host_ = server_.Host();
}

}  // namespace ftptest
