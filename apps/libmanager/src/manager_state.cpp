/*
 * Keeps the one process-wide state, built at the first call, and resolves names under the home
 * folder.
 */
#include "manager_state.h"

#include "platform/home.h"

namespace libmanager {

ManagerState& State() {
    static ManagerState state;
    return state;
}

std::string HandOverFile(const char* name) {
    std::string path;
    if (!HomePath(name, &path)) return std::string();
    return path;
}

}  // namespace libmanager
