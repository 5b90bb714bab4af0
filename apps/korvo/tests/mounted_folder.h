// A file system mounted over a folder for the span of a test case: how the
// end-to-end cases give the program a full or a read-only disk.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file.h"

// A file system at `folder` for the span of a case, in a mount namespace
// of this process where it may have one: a tmpfs of `options`, read-only
// with `readOnly`.
class MountedFolder {
public:
    MountedFolder(const std::string& folder, const char* options, bool readOnly) : folder_(folder) {
        CreateDirectories(folder.c_str());
        if (unshare(CLONE_NEWNS) == 0) mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options) == 0;
        if (!mounted_) {
            why_ = std::string("a file system cannot be mounted here (") + std::strerror(errno) +
                   "); the case needs the right to mount, as root has";
        }
    }
    ~MountedFolder() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;
    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

private:
    std::string folder_;
    std::string why_;
    bool mounted_ = false;
};
