#include "setup/registration.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/file.h"
#include "platform/os_path.h"
#include "platform/registry.h"
#include "platform/xdg_associations.h"

extern char** environ;

namespace setup {

namespace {

constexpr char kNotWritten[] = "ファイルを書き込めません";
constexpr char kRegistryNotWritten[] = "レジストリに書き込めません";
constexpr char kDirValue[] = "_dir";
constexpr char kUpdateValue[] = "_SP";
constexpr char kPackageValue[] = "_dir2";
constexpr size_t kPackageValueLimit = 359;
constexpr unsigned long kIso9660Magic = 0x9660;
constexpr unsigned long kUdfMagic = 0x15013346;
constexpr char kLinkFlagsFile[] = "DATA/file_link.dat";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string UserHome() {
    std::string home = Variable("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid())) return entry->pw_dir;
    return "/";
}

std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string Resolved(const std::string& os) {
    char buffer[PATH_MAX];
    return realpath(os.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// `inner` is `outer` or lies below it (both resolved).
bool Within(const std::string& inner, const std::string& outer) {
    if (inner == outer) return true;
    const std::string prefix = outer == "/" ? outer : outer + "/";
    return inner.compare(0, prefix.size(), prefix) == 0;
}

std::string ToSystem(const std::string& os) {
    std::string path;
    SystemPathFromOs(os, &path);
    return path;
}

// Whether `path` already holds exactly `text` (a regular file, not a link).
bool Holds(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) == text.size();
    if (same) {
        std::string held(text.size(), '\0');
        size_t done = 0;
        while (done < held.size()) {
            const ssize_t n = read(fd, held.data() + done, held.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        same = done == held.size() && held == text;
    }
    close(fd);
    return same;
}

// Writes `text` whole beside `path` and renames it into place, making the
// folder when missing; 0 or the errno of the failure. A file that already
// holds the text is left as it is, so its folder keeps its time and the
// desktop's caches built from it need no refresh.
// What is written here (entries, file types, icons) is made from the
// installation, as the copies of the package's files are: like them it is
// never seen half-written under its name but not forced to the disk one
// file at a time. The user's own settings (the registry, the defaults)
// are saved durably by their writers.
int WriteAtomically(const std::string& path, const std::string& text) {
    if (Holds(path, text)) return 0;
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !CreateDirectories(ToSystem(path.substr(0, slash)).c_str())) {
        return errno != 0 ? errno : EIO;
    }
    const std::string temporary =
        path.substr(0, slash + 1) + "." + path.substr(slash + 1) + "." + std::to_string(getpid()) + ".tmp";
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    size_t done = 0;
    while (done < text.size() && error == 0) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n == 0 ? ENOSPC : errno;
        else done += static_cast<size_t>(n);
    }
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(temporary.c_str());
    return error;
}

RegistrationResult Failed(const char* what, const std::string& file, const std::string& cause) {
    RegistrationResult result;
    result.ok = false;
    result.file = file;
    result.message = std::string(what) + "：" + file + "\n" + cause;
    return result;
}

RegistrationResult WriteEntry(const std::string& path, const std::string& text) {
    const int error = WriteAtomically(path, text);
    if (error != 0) return Failed(kNotWritten, ToSystem(path), FileErrorCause(error));
    return {};
}

// A value of the desktop entry format: its string escapes.
std::string EntryValue(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (c == ' ' && i == 0) out += "\\s";
        else out += c;
    }
    return out;
}

std::string Utf8(const std::string& systemPath) { return OsPath(systemPath).str(); }

std::string RegistryFile() {
    const std::string xdg = Variable("XDG_CONFIG_HOME");
    return ToSystem(WithSlash(!xdg.empty() && xdg[0] == '/' ? xdg : UserHome() + "/.config") + "korvo/registry");
}

bool SetValue(HKEY root, const char* name, const std::string& data) {
    HKEY key = 0;
    char className[] = "KORVO";
    if (RegCreateKeyEx(root, kProductKey, 0, className, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG result = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                                      static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// The link page's flags as it stored them, in the target's DATA or the
// default home's; none stored: native drawings only.
void StoredLinkFlags(const std::string& target, uint8_t (&flags)[xdg_associations::kKinds]) {
    const uint8_t fallback[xdg_associations::kKinds] = {1, 0, 0, 0, 0};
    std::memcpy(flags, fallback, sizeof flags);
    const std::string xdg = Variable("XDG_DATA_HOME");
    const std::string defaultHome = WithSlash(!xdg.empty() && xdg[0] == '/' ? xdg : UserHome() + "/.local/share") + "korvo";
    for (const std::string& folder : {Utf8(target), Variable("KORVO_HOME"), defaultHome}) {
        if (folder.empty()) continue;
        const int fd = open((WithSlash(folder) + kLinkFlagsFile).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        uint8_t read[xdg_associations::kKinds + 1] = {};
        const ssize_t n = ::read(fd, read, sizeof read);
        close(fd);
        if (n != xdg_associations::kKinds) continue;
        bool sound = true;
        for (int i = 0; i < xdg_associations::kKinds; ++i) sound = sound && read[i] <= 1;
        if (!sound) continue;
        std::memcpy(flags, read, sizeof flags);
        return;
    }
}

std::string FindOnPath(const char* program) {
    std::string path = Variable("PATH");
    if (path.empty()) path = "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t colon = path.find(':', start);
        if (colon == std::string::npos) colon = path.size();
        const std::string folder = path.substr(start, colon - start);
        start = colon + 1;
        if (folder.empty() || folder[0] != '/') continue;
        const std::string candidate = folder + "/" + program;
        struct stat st {};
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// The data folders below the user's where themes stand: $XDG_DATA_DIRS,
// else the usual two.
std::vector<std::string> SystemDataFolders() {
    std::string dirs = Variable("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::vector<std::string> folders;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        if (colon == std::string::npos) colon = dirs.size();
        const std::string folder = dirs.substr(start, colon - start);
        if (!folder.empty() && folder[0] == '/') folders.push_back(WithSlash(folder));
        start = colon + 1;
    }
    return folders;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string HicolorIndexText() {
    std::string directories, sections;
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        const std::string folder = n + "x" + n + "/apps";
        directories += (directories.empty() ? "" : ",") + folder;
        sections += "\n[" + folder + "]\nSize=" + n + "\nContext=Applications\nType=Threshold\n";
    }
    return "[Icon Theme]\nName=Hicolor\nComment=Fallback icon theme\nHidden=true\nDirectories=" + directories + "\n" +
           sections;
}

namespace {

// The theme's description for the icons: the system's when a data folder
// holds one (the user's folder then needs none, and one there would hide
// the system's other folders), else one of the installer's own in the
// user's theme folder. Empty when the system's serves.
std::string HicolorIndexNeeded() {
    const std::string own = DataHome() + "icons/hicolor/index.theme";
    for (const std::string& folder : SystemDataFolders()) {
        if (IsFile(folder + "icons/hicolor/index.theme")) return {};
    }
    return own;
}

}  // namespace

std::string DataHome() {
    const std::string xdg = Variable("XDG_DATA_HOME");
    return WithSlash(!xdg.empty() && xdg[0] == '/' ? xdg : UserHome() + "/.local/share");
}

RegistrationResult WriteClosingValues(const std::string& target) {
    // The four values in one save of the settings file: all or none.
    const auto write = [](HKEY root, const char* name, const std::string& data) {
        return RegValueWrite{root, kProductKey, name, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>(data.size() + 1)};
    };
    const std::string level = kUpdateLevel;
    const RegValueWrite writes[] = {write(HKEY_CURRENT_USER, kDirValue, target),
                                    write(HKEY_CURRENT_USER, kUpdateValue, level),
                                    write(HKEY_LOCAL_MACHINE, kDirValue, target),
                                    write(HKEY_LOCAL_MACHINE, kUpdateValue, level)};
    errno = 0;
    if (RegSetValues(writes, sizeof writes / sizeof writes[0]) != ERROR_SUCCESS) {
        // A file that cannot be read is kept as it is: the user is told
        // where and why, to mend it.
        const std::string damage = RegistryDamage();
        return Failed(kRegistryNotWritten, RegistryFile(),
                      damage.empty() ? FileErrorCause(errno != 0 ? errno : EIO) : damage);
    }
    return {};
}

bool PackageFolderQualifies(const std::string& packageRoot, const std::string& target, std::string* why) {
    const auto refuse = [why](const char* reason) {
        if (why != nullptr) *why = reason;
        return false;
    };
    const std::string root = Resolved(Utf8(packageRoot));
    if (root.empty()) return refuse("the package folder cannot be resolved");
    struct statvfs volume {};
    if (statvfs(root.c_str(), &volume) != 0 || (volume.f_flag & ST_RDONLY) != 0) return refuse("read-only file system");
    struct statfs kind {};
    if (statfs(root.c_str(), &kind) != 0) return refuse("file system unknown");
    const auto magic = static_cast<unsigned long>(kind.f_type);
    if (magic == kIso9660Magic || magic == kUdfMagic) return refuse("a disc's file system");
    const std::string installed = Resolved(Utf8(target));
    if (!installed.empty() && (Within(root, installed) || Within(installed, root))) {
        return refuse("the target, inside it or holding it");
    }
    const std::string home = Resolved(UserHome());
    if (!home.empty() && root == home) return refuse("the home folder");
    if (packageRoot.size() > kPackageValueLimit) return refuse("too long for the value");
    return true;
}

bool RecordPackageFolder(const std::string& packageRoot, const std::string& target) {
    return PackageFolderQualifies(packageRoot, target) && SetValue(HKEY_LOCAL_MACHINE, kPackageValue, packageRoot);
}

std::string QuotedExecArgument(const std::string& argument) {
    static const char kReserved[] = " \t\n\"'\\><~|&;$*?#()`";
    std::string out;
    const bool quote = argument.empty() || argument.find_first_of(kReserved, 0, sizeof kReserved - 1) != std::string::npos;
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) out += '\\';
        if (c == '%') out += '%';
        out += c;
    }
    return quote ? "\"" + out + "\"" : out;
}

std::string MainEntryText(const std::string& target) {
    const std::string folder = Utf8(target);
    std::string mimeTypes;
    for (const char* type : xdg_associations::kMimeTypes) mimeTypes += std::string(type) + ";";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=KORVO\n"
           "Exec=" + EntryValue(QuotedExecArgument(folder + "/bin/korvo")) + " %f\n"
           "Path=" + EntryValue(folder) + "\n"
           "Icon=korvo\n"
           "Terminal=false\n"
           "Categories=Graphics;Engineering;\n"
           "MimeType=" + mimeTypes + "\n";
}

std::string ManualEntryText(const std::string& target) {
    const std::string folder = Utf8(target);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" + std::string(u8"ﾏﾆｭｱﾙ") + "\n"
           "Exec=xdg-open " + EntryValue(QuotedExecArgument(folder + "/korvo.pdf")) + "\n"
           "Path=" + EntryValue(folder) + "\n"
           "Icon=korvo\n"
           "Terminal=false\n"
           "Categories=Graphics;Engineering;\n";
}

std::string UninstallEntryText(const std::string& target) {
    const std::string folder = Utf8(target);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" + std::string(u8"KORVOのアンインストール") + "\n"
           "Exec=" + EntryValue(QuotedExecArgument(folder + "/bin/setup")) + " --uninstall\n"
           "Path=" + EntryValue(folder) + "\n"
           "Icon=korvo\n"
           "Terminal=false\n"
           "Categories=Graphics;Engineering;\n";
}

std::string MimePackageText() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"application/x-korvo-zem\">\n"
           "    <comment>KORVO drawing</comment>\n"
           "    <magic priority=\"60\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"Korvo-\"/>\n"
           "    </magic>\n"
           "    <glob pattern=\"*.zem\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"application/x-korvo-jwc\">\n"
           "    <comment>JWC drawing</comment>\n"
           "    <glob pattern=\"*.jwc\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"application/x-korvo-p21\">\n"
           "    <comment>SXF drawing (P21)</comment>\n"
           "    <glob pattern=\"*.p21\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"application/x-korvo-sfc\">\n"
           "    <comment>SXF drawing (SFC)</comment>\n"
           "    <glob pattern=\"*.sfc\"/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::vector<std::string> RegisteredFiles() {
    const std::string data = DataHome();
    std::vector<std::string> files = {data + "applications/" + kMainEntry, data + "applications/" + kManualEntry,
                                      data + "applications/" + kUninstallEntry, data + "mime/packages/" + kMimeFile};
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        files.push_back(data + "icons/hicolor/" + n + "x" + n + "/apps/korvo.png");
    }
    return files;
}

void RemoveEmptiedIconFolders() {
    const std::string hicolor = DataHome() + "icons/hicolor";
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        rmdir((hicolor + "/" + n + "x" + n + "/apps").c_str());
        rmdir((hicolor + "/" + n + "x" + n).c_str());
    }
    DIR* folder = opendir(hicolor.c_str());
    if (folder == nullptr) return;
    bool onlyIndex = true;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "index.theme") onlyIndex = false;
    }
    closedir(folder);
    const std::string index = hicolor + "/index.theme";
    if (onlyIndex && (!IsFile(index) || Holds(index, HicolorIndexText()))) {
        unlink(index.c_str());
        rmdir(hicolor.c_str());
        rmdir((DataHome() + "icons").c_str());
    }
}

RegistrationResult WriteDesktopEntries(const std::string& source, const std::string& target) {
    const std::string applications = DataHome() + "applications/";
    for (const auto& [name, text] : {std::pair<const char*, std::string>{kMainEntry, MainEntryText(target)},
                                     {kManualEntry, ManualEntryText(target)},
                                     {kUninstallEntry, UninstallEntryText(target)}}) {
        const RegistrationResult r = WriteEntry(applications + name, text);
        if (!r.ok) return r;
    }
    bool placed = false;
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        const std::string from = Utf8(source) + "/icons/korvo-" + n + ".png";
        const int fd = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        std::string png;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < (4 << 20)) {
            png.resize(static_cast<size_t>(st.st_size));
            if (read(fd, png.data(), png.size()) != static_cast<ssize_t>(png.size())) png.clear();
        }
        close(fd);
        if (png.empty()) continue;
        const RegistrationResult r = WriteEntry(DataHome() + "icons/hicolor/" + n + "x" + n + "/apps/korvo.png", png);
        if (!r.ok) return r;
        placed = true;
    }
    const std::string index = HicolorIndexNeeded();
    // A description already there (the user's own or another program's) is
    // left as it is.
    if (placed && !index.empty() && !IsFile(index)) {
        const RegistrationResult r = WriteEntry(index, HicolorIndexText());
        if (!r.ok) return r;
    }
    return {};
}

RegistrationResult RegisterFileTypes(const std::string& target) {
    const RegistrationResult mime = WriteEntry(DataHome() + "mime/packages/" + kMimeFile, MimePackageText());
    if (!mime.ok) return mime;
    uint8_t flags[xdg_associations::kKinds] = {};
    StoredLinkFlags(target, flags);
    if (xdg_associations::Write(flags) == xdg_associations::WriteResult::kFailed) {
        return Failed(kNotWritten, xdg_associations::MimeAppsPath(), FileErrorCause(errno != 0 ? errno : EIO));
    }
    StartDesktopRefresh();
    return {};
}

namespace {

// Starts a program found on $PATH without a shell, its output to
// /dev/null: its process, or -1 when it is not there or did not start.
pid_t StartTool(const char* program, const std::vector<std::string>& arguments) {
    const std::string path = FindOnPath(program);
    if (path.empty()) return -1;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int WaitForTool(pid_t pid) {
    if (pid < 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

namespace {

// The tools of a refresh started and not yet waited for.
struct PendingRefresh {
    std::vector<pid_t> tools;
    ~PendingRefresh() { Wait(); }
    void Wait() {
        for (pid_t pid : tools) WaitForTool(pid);
        tools.clear();
    }
};

PendingRefresh& Pending() {
    static PendingRefresh pending;
    return pending;
}

// Whether `cache` was written when `input` last changed or after (a missing
// cache is stale). The cache's time is the later of its last write and its
// last change of name: a tool that writes its cache under another name and
// renames it into the folder it reads gives that folder the rename's time,
// which on a busy machine falls a clock step after the last write; the
// file's and the folder's times of one rename may also lie a step apart.
// Two steps of the file system's clock are allowed for that: nothing else
// writes the folder so soon after its tool renamed the cache.
bool Fresh(const std::string& cache, const std::string& input) {
    struct stat c {}, i {};
    if (stat(cache.c_str(), &c) != 0) return false;
    if (stat(input.c_str(), &i) != 0) return true;
    const auto nanoseconds = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; };
    timespec step {};
    if (clock_getres(CLOCK_REALTIME_COARSE, &step) != 0) step = timespec{0, 4000000};
    return std::max(nanoseconds(c.st_mtim), nanoseconds(c.st_ctim)) + 2 * nanoseconds(step) >= nanoseconds(i.st_mtim);
}

}  // namespace

void StartDesktopRefresh() {
    PendingRefresh& pending = Pending();
    // Two runs of one tool never work on the same folder at once.
    pending.Wait();
    // The caches are of different folders: their tools run side by side.
    // Each runs only when what it reads changed after the cache was
    // written: a file rewritten with the same bytes is left alone, so its
    // folder keeps its time.
    const std::string data = DataHome();
    struct stat st {};
    const auto start = [&](const char* tool, const std::vector<std::string>& arguments) {
        const pid_t pid = StartTool(tool, arguments);
        if (pid >= 0) pending.tools.push_back(pid);
    };
    const std::string packages = data + "mime/packages";
    if (stat(packages.c_str(), &st) == 0 &&
        !(Fresh(data + "mime/mime.cache", packages) && Fresh(data + "mime/mime.cache", packages + "/" + kMimeFile))) {
        start("update-mime-database", {data + "mime"});
    }
    const std::string applications = data + "applications";
    if (stat(applications.c_str(), &st) == 0 && !Fresh(applications + "/mimeinfo.cache", applications)) {
        start("update-desktop-database", {applications});
    }
    // An icon cache the user's theme folder holds is kept current; none is
    // made where there was none (the theme is read without one).
    const std::string hicolor = data + "icons/hicolor";
    if (stat((hicolor + "/icon-theme.cache").c_str(), &st) == 0) {
        start("gtk-update-icon-cache", {"--quiet", "--ignore-theme-index", hicolor});
    }
}

void FinishDesktopRefresh() { Pending().Wait(); }

}  // namespace setup
