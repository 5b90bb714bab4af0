// Paths between the system and the operating system.
//
// Inside the system every path is CP932 bytes, as every other text; file
// names on the disk are UTF-8. Whatever hands a path to the operating
// system (open, stat, rename, a listing, another program's command line)
// turns it with OsPath first, and whatever takes a path or a name from it
// (a listing, the command line, the environment, the current folder) turns
// it back with SystemPathFromOs.
//
// A path that is not valid CP932 (a name another system wrote, read back
// byte for byte) goes to the operating system unchanged, and comes back
// unchanged, so that it still opens. Pure ASCII is the same in both forms
// and passes without a copy.
#pragma once

#include <string>
#include <string_view>

// The operating system's form of a system path, alive while the object is;
// a path given by pointer or as a named string must outlive the object.
class OsPath {
public:
    explicit OsPath(const char* systemPath);
    explicit OsPath(const std::string& systemPath) : OsPath(systemPath.c_str()) {}
    // A path made on the spot is kept by the object.
    explicit OsPath(std::string&& systemPath);
    OsPath(const OsPath&) = delete;
    OsPath& operator=(const OsPath&) = delete;

    const char* c_str() const { return converted_ ? text_.c_str() : path_; }
    std::string str() const { return c_str(); }

private:
    const char* path_;
    std::string text_;
    bool converted_ = false;
};

// The system path of a path or name the operating system gave. False (with
// the bytes unchanged in *systemPath) when no system path stands for it:
// it holds a character CP932 cannot hold, or CP932's form of it would
// name another file. A listing leaves such a name out.
bool SystemPathFromOs(std::string_view osPath, std::string* systemPath);
