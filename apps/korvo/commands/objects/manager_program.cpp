/*
 * Finds the running executable's folder through /proc, checks that an executable regular file
 * libmanager lies there or in a given folder, and withholds a range of command ids or gives it
 * back by the answer.
 */
#include "objects/manager_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include "module_registry.h"

namespace manager_program {

std::string ProgramFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, so the string is built from the count n.
    if (n <= 0) return std::string();
    const std::string self(path, static_cast<size_t>(n));
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash);
}

bool Installed(const std::string& folder) {
    const std::string where = folder.empty() ? ProgramFolder() : folder;
    if (where.empty()) return false;
    const std::string path = where + "/libmanager";
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

void WithholdUnlessInstalled(int first, int last, const std::string& folder) {
    CModuleRegistry::Withhold(first, last, !Installed(folder));
}

}  // namespace manager_program
