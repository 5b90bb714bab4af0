// A session bus and a keyring of the test's own: dbus-daemon on a socket in
// the test's runtime folder and gnome-keyring-daemon's Secret Service on it,
// its login keyring made and opened with a test password given on standard
// input (or, for a keyring that refuses, left without one). The process's
// DBUS_SESSION_BUS_ADDRESS names that bus from then on, so the cases using
// it run in processes of their own. Where the two programs are missing the
// case skips, except under CI, where that is a failure.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "netid/password_store.h"

namespace keyringtest {

constexpr const char* kKeyringPassword = "keyring-unlock-7Q";

inline bool Installed(const char* program) {
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"}) {
        if (access((std::string(dir) + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

inline bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && ci[0] != '\0';
}

// Starts `argv` with its standard input from `input` (closed after), the
// output thrown away; answers the child's id, -1 on failure.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::string& input) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    // The daemons' own files stay inside the test's runtime folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string home = std::string(runtime != nullptr ? runtime : "/tmp") + "/keyring-home";
    mkdir(home.c_str(), 0700);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        dup2(pipeFds[0], 0);
        close(pipeFds[0]);
        close(pipeFds[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[0]);
    if (pid > 0 && !input.empty()) {
        const ssize_t ignored = write(pipeFds[1], input.data(), input.size());
        (void)ignored;
    }
    close(pipeFds[1]);
    return pid;
}

class Session {
public:
    Session() = default;
    ~Session() { Stop(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the bus and the keyring (opened when `unlocked`); false with
    // the reason when either does not come up.
    bool Start(bool unlocked, std::string* why) {
        if (!Installed("dbus-daemon") || !Installed("gnome-keyring-daemon")) {
            *why = "dbus-daemon or gnome-keyring-daemon is not installed";
            return false;
        }
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string folder = std::string(runtime != nullptr ? runtime : "/tmp") + "/keyring-bus";
        mkdir(folder.c_str(), 0700);
        const std::string socket = folder + "/bus";
        unlink(socket.c_str());
        const std::string address = "unix:path=" + socket;
        // A bus that starts no service on demand: a call made before the
        // keyring owns its name would have the bus start another keyring,
        // without the password, in its place.
        const std::string config = folder + "/bus.conf";
        {
            std::ofstream out(config);
            out << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>"
                << address
                << "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        }
        bus_ = Spawn({"/usr/bin/dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile"}, "");
        for (int i = 0; i < 500 && access(socket.c_str(), F_OK) != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (access(socket.c_str(), F_OK) != 0) {
            *why = "the session bus did not come up";
            return false;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        std::vector<std::string> argv = {"/usr/bin/gnome-keyring-daemon", "--foreground", "--components=secrets"};
        if (unlocked) argv.push_back("--unlock");
        keyring_ = Spawn(argv, unlocked ? std::string(kKeyringPassword) : std::string());
        // The service is on the bus once it owns its name; an unlocked one
        // also has its login keyring as the default collection by then.
        for (int i = 0; i < 100; ++i) {
            if (!unlocked) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return true;
            }
            if (PasswordStoreAvailable()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        *why = "the keyring's Secret Service did not come up";
        return false;
    }

    void Stop() {
        for (pid_t* pid : {&keyring_, &bus_}) {
            if (*pid > 0) {
                kill(*pid, SIGTERM);
                waitpid(*pid, nullptr, 0);
                *pid = -1;
            }
        }
    }

private:
    pid_t bus_ = -1;
    pid_t keyring_ = -1;
};

// A process without a session bus: the address names a socket where none
// listens, so the bus library gives up at once.
inline void WithoutSessionBus() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    setenv("DBUS_SESSION_BUS_ADDRESS",
           (std::string("unix:path=") + (runtime != nullptr ? runtime : "/tmp") + "/no-bus-here").c_str(), 1);
}

}  // namespace keyringtest

// Starts a keyring session for the case or skips it (fails under CI).
#define KORVO_START_KEYRING(session, unlocked)                  \
    do {                                                        \
        std::string why_;                                       \
        if (!(session).Start((unlocked), &why_)) {              \
            if (keyringtest::UnderCi()) FAIL() << why_;         \
            GTEST_SKIP() << why_;                               \
        }                                                       \
    } while (0)
