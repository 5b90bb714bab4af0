/*
 * Starts a program with posix_spawnp, collects its standard output through a pipe until end of
 * file, then reaps it and turns its exit status into a bool. The pipe is drained before the wait,
 * since a child blocked on a full pipe would never exit.
 */
#include "outside_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

bool RunOutsideTool(const std::vector<std::string>& argv, std::string* out) {
    if (out != nullptr) out->clear();
    if (argv.empty()) return false;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the read loop, or read would never
    // report end of file.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string taken;
    char buffer[4096];
    while (true) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Beyond the limit the output is read and dropped, so the tool ends.
        if (taken.size() < 65536) taken.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The output is handed over even when the tool ended with a non-zero status.
    if (out != nullptr) *out = taken;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
