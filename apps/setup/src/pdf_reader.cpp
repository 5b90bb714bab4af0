/*
 * Asks xdg-mime for the default PDF application and follows the answer to a program on disk: the
 * id leads to an entry file, its Exec line to a program name, and that name to an executable. The
 * lookups answer an empty string when they find nothing, and the next stage treats that as a
 * failure. The environment is read on each call and nothing is kept between calls.
 */
#include "pdf_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "outside_tool.h"

namespace {

// Empty parts are dropped: "/usr/bin::/bin" gives two folders, so an empty PATH element does not
// stand for the current folder here.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

// stat follows links, so a link to an executable file counts as one.
bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string FindDesktopEntry(const std::string& id) {
    // The id becomes part of a path; refusing '/' and ".." keeps the search below the applications
    // folders.
    if (id.empty() || id.find('/') != std::string::npos || id.find("..") != std::string::npos) return std::string();
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        folders.push_back(dataHome);
    } else if (const char* home = std::getenv("HOME")) {
        folders.push_back(std::string(home) + "/.local/share");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    for (const std::string& folder :
         Split(dataDirs != nullptr && dataDirs[0] != '\0' ? dataDirs : "/usr/local/share:/usr/share", ':')) {
        if (folder[0] == '/') folders.push_back(folder);
    }
    // "vendor-name.desktop" may stand in a folder "vendor".
    std::vector<std::string> names{id};
    // One dash is replaced at a time, on a fresh copy: "a-b-c.desktop" adds "a/b-c.desktop" and
    // "a-b/c.desktop" after the plain name.
    for (size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
        std::string nested = id;
        nested[dash] = '/';
        names.push_back(nested);
    }
    // Folders form the outer loop, so the user's own folder wins over the system's, whichever
    // spelling of the name matches.
    for (const std::string& folder : folders) {
        for (const std::string& name : names) {
            const std::string path = folder + "/applications/" + name;
            struct stat st {};
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
        }
    }
    return std::string();
}

std::string DesktopEntryProgram(const std::string& entryText) {
    std::istringstream in(entryText);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        line = Trimmed(line);
        if (!line.empty() && line[0] == '[') {
            // Other groups, such as those for extra actions, may hold Exec lines of their own, so
            // each group header switches the reading on or off.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry || line.compare(0, 4, "Exec") != 0) continue;
        const std::string rest = Trimmed(line.substr(4));
        // Passes over longer keys that merely begin with "Exec": after the four letters only
        // blanks may precede the '='.
        if (rest.empty() || rest[0] != '=') continue;
        const std::string command = Trimmed(rest.substr(1));
        std::string program;
        if (!command.empty() && command[0] == '"') {
            // A quoted word: backslash escapes the next character.
            for (size_t i = 1; i < command.size(); ++i) {
                if (command[i] == '\\' && i + 1 < command.size()) {
                    program += command[++i];
                } else if (command[i] == '"') {
                    return program;
                } else {
                    program += command[i];
                }
            }
            return std::string();  // unclosed quote
        }
        // Unquoted, the program ends at the first blank: "viewer %U" gives "viewer", and a command
        // without blanks is taken whole.
        const size_t end = command.find_first_of(" \t");
        return command.substr(0, end);
    }
    return std::string();
}

bool ProgramExists(const std::string& program) {
    if (program.empty()) return false;
    // A name with a slash is not looked up in PATH and must be absolute; "bin/viewer" is refused.
    if (program.find('/') != std::string::npos) return program[0] == '/' && IsExecutableFile(program);
    const char* path = std::getenv("PATH");
    for (const std::string& folder : Split(path != nullptr ? path : "", ':')) {
        if (IsExecutableFile(folder + "/" + program)) return true;
    }
    return false;
}

bool FindPdfReader() {
    std::string answer;
    if (!RunOutsideTool({"xdg-mime", "query", "default", "application/pdf"}, &answer)) return false;
    // The first line names the entry; anything else counts as none.
    const std::string id = Trimmed(answer.substr(0, answer.find('\n')));
    const std::string entry = FindDesktopEntry(id);
    if (entry.empty()) return false;
    std::ifstream file(entry);
    std::ostringstream text;
    text << file.rdbuf();
    return ProgramExists(DesktopEntryProgram(text.str()));
}
