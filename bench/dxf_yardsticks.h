// What the DXF benchmarks measure their yardsticks and memory with: peer
// programs run as child processes on the anchor (their wall time, their
// peak memory and what they print), this process's peak memory over one
// stretch of work, and medians.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace dxf_yardsticks {

constexpr const char* kPython = "/usr/bin/python3";

// ezdxf reading a file, as a user's script would.
constexpr const char* kEzdxfRead = "import ezdxf,sys; ezdxf.readfile(sys.argv[1])";
// ezdxf reading a file untimed, then its saveas timed alone; prints the
// seconds of the saveas.
constexpr const char* kEzdxfSaveAs =
    "import ezdxf,sys,time\n"
    "d=ezdxf.readfile(sys.argv[1])\n"
    "t=time.perf_counter()\n"
    "d.saveas(sys.argv[2])\n"
    "print(time.perf_counter()-t)\n";

struct Child {
    bool ok = false;        // started and ended with 0
    double seconds = 0;     // from the spawn to its end
    double peak_mb = 0;     // its largest resident set
    std::string printed;    // its standard output
};

// Runs `argv` (argv[0] a path, or a name looked up on PATH) with its
// standard output taken into `printed` through the file `outFile` and its
// errors thrown away.
inline Child Run(const std::vector<std::string>& argv, const std::string& outFile) {
    Child c;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return c;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return c;
    c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    c.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(outFile);
    std::stringstream s;
    s << in.rdbuf();
    c.printed = s.str();
    std::remove(outFile.c_str());
    return c;
}

// True when /usr/bin/python3 imports ezdxf; asked once per run.
inline bool EzdxfThere(const std::string& outFile) {
    static const bool there = Run({kPython, "-c", "import ezdxf"}, outFile).ok;
    return there;
}

// True when `name` is an executable on PATH.
inline bool OnPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The kilobytes of a "Vm...:" line of /proc/self/status, 0 when missing.
inline double StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.compare(0, key.size(), key) == 0) return std::atof(line.c_str() + key.size());
    }
    return 0;
}

// This process's peak resident set over a stretch of work: the kernel's
// high-water mark is reset at the start, so the figure is the stretch's own
// and not an earlier case's.
class PeakMemory {
public:
    PeakMemory() {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        reset.close();
        start_mb_ = StatusKilobytes("VmRSS") / 1024.0;
    }
    // The peak since the start, and how far it rose above the start.
    double PeakMb() const { return StatusKilobytes("VmHWM") / 1024.0; }
    double RiseMb() const { return std::max(0.0, PeakMb() - start_mb_); }

private:
    double start_mb_ = 0;
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double FileMb(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 ? static_cast<double>(s.st_size) / (1024.0 * 1024.0) : 0;
}

}  // namespace dxf_yardsticks
