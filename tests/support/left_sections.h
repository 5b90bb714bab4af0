// The shared-memory sections a test's programs left behind.
//
// Every section lives in /dev/shm as "korvo.<uid>.<tag>.<name>" and is
// removed by the last of its users when it closes it; a program that ends
// without closing its sections, or is killed, leaves them there for good once
// the test's private runtime folder (with the sections' lock files) is gone.
// Tests name their programs' sections with a tag of their own
// (KORVO_SHM_TAG), so that what one test left is told apart from what other
// tests of the machine use. The tag must be letters and digits only, which
// the section layer keeps as they are.
#pragma once

#include <dirent.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace left_sections {

// The objects in /dev/shm of this user's sections under `tag`, by name.
inline std::vector<std::string> OfTag(const std::string& tag) {
    const std::string prefix = "korvo." + std::to_string(getuid()) + "." + tag + ".";
    std::vector<std::string> found;
    DIR* folder = opendir("/dev/shm");
    if (folder == nullptr) return found;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
    }
    closedir(folder);
    return found;
}

// The sections under `tag` still there after up to `ms` milliseconds (a
// program that was told to end may still be closing them), joined by
// spaces; empty when none is left.
inline std::string LeftAfter(const std::string& tag, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::vector<std::string> left = OfTag(tag);
    while (!left.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        left = OfTag(tag);
    }
    std::string joined;
    for (const std::string& name : left) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

// Removes every section under `tag` and its lock file in `lockFolder`: for
// a test whose programs under that tag were killed, once none of them runs.
inline void RemoveOfTag(const std::string& tag, const std::string& lockFolder) {
    for (const std::string& name : OfTag(tag)) {
        shm_unlink(("/" + name).c_str());
        unlink((lockFolder + "/korvo-lock." + name.substr(sizeof("korvo.") - 1)).c_str());
    }
}

}  // namespace left_sections
