/*
 * Finds the installed manual and hands it to the desktop's opener as a separate process.
 * OpenManual joins the steps: FindOnPath looks up the opener, HomePath names the document and
 * StartOpener spawns the process. A failure in any step ends in the same message box and a 0, so
 * callers have nothing to report themselves.
 */
#include "dialogs/manual_command.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/home.h"
#include "platform/os_path.h"
#include "platform/ui.h"

extern char** environ;

const char kManualNotShownMessage[] = "マニュアルを表示できませんでした。";

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a regular file counts too; a failed stat gives false.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string FindOnPath(const std::string& name, const std::string& pathList) {
    if (name.empty() || name.find('/') != std::string::npos) return std::string();
    size_t start = 0;
    for (;;) {
        const size_t end = pathList.find(':', start);
        // With "/usr/bin:/opt" the first pass takes characters 0 to 7 and the second, from 9, runs
        // to the end of the text.
        std::string folder = pathList.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (folder.empty()) folder = ".";
        const std::string candidate = folder + "/" + name;
        if (IsRegularFile(candidate) && access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) return std::string();
        start = end + 1;
    }
}

int StartOpener(const std::string& opener, const std::string& document) {
    // The opener takes the operating system's form of the path.
    const std::string path = OsPath(document).str();
    if (opener.empty() || !IsRegularFile(path)) return 0;
    // argv needs writable, terminated characters, so both texts are copied; the copies only have
    // to outlive the spawn call.
    std::vector<char> program(opener.begin(), opener.end());
    program.push_back('\0');
    std::vector<char> argument(path.begin(), path.end());
    argument.push_back('\0');
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.data(), nullptr, nullptr, argv, environ) != 0) return 0;
    // The opener may stay until the reader closes; its end is collected
    // aside so that it leaves no zombie and the program does not wait.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 1;
}

bool ManualInstalled() {
    std::string manual;
    return HomePath("korvo.pdf", &manual) && IsRegularFile(OsPath(manual).str());
}

int OpenManual() {
    std::string manual;
    const char* path = std::getenv("PATH");
    const std::string opener = FindOnPath("xdg-open", path != nullptr ? path : "");
    if (HomePath("korvo.pdf", &manual) && StartOpener(opener, manual) == 1) return 1;
    AfxMessageBox(kManualNotShownMessage, MB_OK);
    return 0;
}
