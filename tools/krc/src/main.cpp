// krc <resource file> <C++ output> <symbol>: compiles a program's resource
// file into the source of its ResourceModule. The output is rewritten only
// when it changes, so an unchanged resource file rebuilds nothing.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "krc.h"

namespace {

// An empty file still counts as read and gives an empty text: inserting nothing sets the fail bit
// of `buffer`, not of `in`, and the result asks `in` alone.
bool ReadWhole(const char* path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return !in.bad();
}

// Drops the directories and the last extension: "res/app.main.rc" gives "app.main", and a name
// without a dot stays whole. Only '/' separates directories.
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: krc <resource file> <output.cpp> <symbol>\n");
        return 2;
    }
    std::string text;
    if (!ReadWhole(argv[1], &text)) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    krc::Module module;
    krc::Error error;
    if (!krc::Parse(text, &module, &error)) {
        std::fprintf(stderr, "%s:%d: error: %s\n", argv[1], error.line, error.message.c_str());
        return 1;
    }
    std::string cpp = krc::EmitCpp(module, argv[3], Stem(argv[1]));
    std::string old;
    // An output that does not exist yet fails to read, which simply leads on to writing it.
    if (ReadWhole(argv[2], &old) && old == cpp) return 0;
    // The new text goes to a neighbouring file first, so a failed write leaves the old output as
    // it was. The block below closes the stream before the rename.
    std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << cpp;
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
