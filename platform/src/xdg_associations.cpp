/*
 * Makes one desktop entry the default application for a set of MIME types, or takes it out again,
 * by editing the user's mimeapps.list, and looks up whether that entry is installed. Write reads
 * the file, hands its text and one flag per kind to Applied, and replaces the file only if the
 * returned text differs. Applied works on text alone and touches no file. The folder lookups read
 * the environment anew at each call, so no state is kept between calls.
 */
#include "platform/xdg_associations.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/os_path.h"

namespace xdg_associations {

// The index is the kind: flags[kind] in Applied speaks of the type at the same place here, so a
// new order would switch other types for the same flags.
const char* const kMimeTypes[kKinds] = {
    "application/x-korvo-zem", "application/x-korvo-p21", "application/x-korvo-sfc",
    "application/x-korvo-jwc", "image/vnd.dxf",
};

namespace {

// A larger file is no list of defaults we can rewrite safely.
constexpr ULONGLONG kFileLimit = 1 << 20;

// An unset variable and an empty one both come back empty, so callers treat them alike.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// A folder of the XDG variable `name`, else `fallback` under the user's
// home; relative values are invalid by that convention and are ignored.
std::string XdgFolder(const char* name, const char* fallback) {
    const std::string value = Variable(name);
    if (!value.empty() && value[0] == '/') return WithSlash(value);
    return WithSlash(Variable("HOME")) + fallback;
}

std::string SystemPath(const std::string& osPath) {
    std::string path;
    SystemPathFromOs(osPath, &path);
    return path;
}

// The '\r' of a CRLF line is cut too, so headers and keys compare equal whatever the line ending.
// The result is a view into the caller's text and must not outlive it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines. Applied therefore
// looks at the text itself to learn how it ended.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool IsSectionHeader(std::string_view line) {
    line = Trimmed(line);
    return !line.empty() && line.front() == '[';
}

// The key of a "key=value" line, empty for other lines.
std::string_view KeyOf(std::string_view line) {
    // A comment such as "#image/vnd.dxf=x" yields a key that starts with '#', which equals no
    // type, so the line stays as it is.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    return Trimmed(line.substr(0, equals));
}

// Expects a line that has a '='. Blank entries are dropped and the last semicolon is optional:
// "t=a; ;b" gives a and b. The entries are copies, so the caller may overwrite the line
// afterwards.
std::vector<std::string> Applications(std::string_view line) {
    std::vector<std::string> out;
    std::string_view value = Trimmed(line.substr(line.find('=') + 1));
    while (!value.empty()) {
        const size_t semicolon = value.find(';');
        const std::string_view entry = Trimmed(value.substr(0, semicolon));
        if (!entry.empty()) out.emplace_back(entry);
        if (semicolon == std::string_view::npos) break;
        value.remove_prefix(semicolon + 1);
    }
    return out;
}

std::string Line(const std::string& mime, const std::vector<std::string>& applications) {
    std::string line = mime + "=";
    for (const std::string& application : applications) line += application + ";";
    return line;
}

}  // namespace

std::string MimeAppsPath() { return SystemPath(XdgFolder("XDG_CONFIG_HOME", ".config/") + "mimeapps.list"); }

bool DesktopEntryInstalled() {
    std::vector<std::string> folders = {XdgFolder("XDG_DATA_HOME", ".local/share/")};
    std::string dirs = Variable("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share/:/usr/share/";
    size_t start = 0;
    // Empty and relative entries are skipped: "/a::b:/c/" adds "/a/" and "/c/". With a colon at
    // the very end, start equals the size and one more round sees an empty entry and stops.
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string folder = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!folder.empty() && folder[0] == '/') folders.push_back(WithSlash(folder));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    for (const std::string& folder : folders) {
        if (FileExists(SystemPath(folder + "applications/" + kDesktopEntry).c_str())) return true;
    }
    return false;
}

// Flag 1 puts kDesktopEntry first for that type; another value removes it. Other applications keep
// their order. With E for the entry, "image/vnd.dxf=a;" becomes "image/vnd.dxf=E;a;" and goes back
// when the flag is 0. Lines to drop are only marked in kept, so that indexes stay valid during the
// pass.
std::string Applied(const std::string& text, const uint8_t (&flags)[kKinds]) {
    std::vector<std::string> lines = SplitLines(text);
    std::vector<bool> kept(lines.size(), true);
    bool done[kKinds] = {};
    // Where the defaults section begins and where its last entry stands.
    size_t section = std::string::npos;
    size_t sectionEnd = std::string::npos;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsSectionHeader(lines[i])) {
            // A repeated defaults section is edited as well. The first header stays in section,
            // while sectionEnd moves on to the last line with content in any of them.
            inSection = Trimmed(lines[i]) == kDefaultsSection;
            if (inSection && section == std::string::npos) {
                section = i;
                sectionEnd = i;
            }
            continue;
        }
        if (!inSection) continue;
        // Blank lines do not count, so new entries land above the gap before the next section.
        if (!Trimmed(lines[i]).empty()) sectionEnd = i;
        const std::string key(KeyOf(lines[i]));
        for (int kind = 0; kind < kKinds; ++kind) {
            if (key != kMimeTypes[kind]) continue;
            std::vector<std::string> applications = Applications(lines[i]);
            std::vector<std::string> others;
            for (const std::string& a : applications) {
                if (a != kDesktopEntry) others.push_back(a);
            }
            // Only the first line of a type gets the entry. A second line for the same type takes
            // the other branch and loses it, which leaves one place that names it.
            if (flags[kind] == 1 && !done[kind]) {
                others.insert(others.begin(), kDesktopEntry);
                // The lists are compared, not the text: a line that already starts with the entry
                // keeps its own spacing and semicolons, and Write can report kUnchanged.
                if (others != applications) lines[i] = Line(kMimeTypes[kind], others);
            } else if (others.size() != applications.size()) {
                // A type left with no application loses its line.
                if (others.empty()) kept[i] = false;
                lines[i] = Line(kMimeTypes[kind], others);
            }
            done[kind] = true;
        }
    }
    std::vector<std::string> added;
    for (int kind = 0; kind < kKinds; ++kind) {
        if (flags[kind] == 1 && !done[kind]) added.push_back(Line(kMimeTypes[kind], {kDesktopEntry}));
    }
    if (!added.empty()) {
        if (section == std::string::npos) {
            // One blank line parts the new section from what stands before it, unless the text is
            // empty or already ends in a blank line.
            if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
            lines.emplace_back(kDefaultsSection);
            lines.insert(lines.end(), added.begin(), added.end());
        } else {
            const auto at = static_cast<std::ptrdiff_t>(sectionEnd) + 1;
            lines.insert(lines.begin() + at, added.begin(), added.end());
            // Both vectors grow at the same place, so each mark stays with its line. The resize
            // below then matters only for a section appended at the end.
            kept.insert(kept.begin() + at, added.size(), true);
        }
        kept.resize(lines.size(), true);
    }
    std::string out;
    // Text without edits comes back byte for byte, which the comparison in Write depends on.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!kept[i]) continue;
        out += lines[i];
        out += '\n';
    }
    // A file that did not end its last line keeps it so.
    if (!text.empty() && text.back() != '\n' && !out.empty() && added.empty()) out.pop_back();
    return out;
}

WriteResult Write(const uint8_t (&flags)[kKinds]) {
    const std::string path = MimeAppsPath();
    std::string text;
    CFile file;
    if (file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        try {
            const ULONGLONG length = file.GetLength();
            // The limit also keeps the casts of length to size_t and UINT below from losing bits.
            if (length > kFileLimit) return WriteResult::kFailed;
            text.resize(static_cast<size_t>(length));
            // A short read must fail here, since writing back a part of the list would drop the
            // rest.
            if (length > 0 && file.Read(text.data(), static_cast<UINT>(length)) != length) return WriteResult::kFailed;
            file.Close();
        } catch (const CFileException&) {
            return WriteResult::kFailed;
        }
    } else if (FileExists(path.c_str())) {
        // There but unreadable: rewriting it would lose the user's defaults.
        return WriteResult::kFailed;
    }
    // A missing file counts as empty text. If no flag is 1, Applied returns empty text too, and no
    // file is made.
    const std::string applied = Applied(text, flags);
    if (applied == text) return WriteResult::kUnchanged;
    const size_t slash = path.rfind('/');
    // For a file directly under the root the folder part would be empty, so nothing is created
    // then.
    if (slash != std::string::npos && slash > 0 && !CreateDirectories(path.substr(0, slash).c_str())) {
        return WriteResult::kFailed;
    }
    CAtomicFile save;
    if (!save.Open(path.c_str())) return WriteResult::kFailed;
    try {
        save.File().Write(applied.data(), static_cast<UINT>(applied.size()));
    } catch (const CFileException&) {
        return WriteResult::kFailed;
    }
    // Success is reported only after Commit; the failing returns above leave without calling it.
    return save.Commit() ? WriteResult::kWritten : WriteResult::kFailed;
}

}  // namespace xdg_associations
