// The registry calls over the per-user settings file.
#include "platform/registry.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "file_names.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/os_path.h"
#include "registry_format.h"

using platform_internal::RegistryData;
using platform_internal::RegistryKey;
using platform_internal::RegistryValue;

namespace {

const char kProductKey[] = "HKEY_LOCAL_MACHINE\\Software\\TEMBROVA\\KORVO\\5.0";
const char kHomeValue[] = "_dir";
// A settings file beyond this is not ours.
constexpr ULONGLONG kMaxFileSize = 16u << 20;
constexpr DWORD kMaxValueSize = 1u << 20;

struct OpenKey {
    std::string path;
    REGSAM access;
};

std::mutex& TableMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<HKEY, OpenKey>& OpenKeys() {
    static std::map<HKEY, OpenKey> keys;
    return keys;
}

std::string SettingsFolder() {
    const char* xdg = getenv("XDG_CONFIG_HOME");
    std::string base =
        xdg && xdg[0] == '/' ? std::string(xdg) : platform_internal::UserHomeFolder() + "/.config";
    if (base.back() != '/') base += '/';
    // The environment's UTF-8, in the system's form the file calls take.
    std::string folder;
    SystemPathFromOs(base + "korvo/", &folder);
    return folder;
}

std::string SettingsPath() { return SettingsFolder() + "registry"; }

enum class Load { Read, Missing, Damaged };

Load LoadSettings(RegistryData* data, platform_internal::RegistryFailure* why = nullptr) {
    platform_internal::RegistryFailure none;
    platform_internal::RegistryFailure& failure = why != nullptr ? *why : none;
    std::string path = SettingsPath();
    CFile file;
    CFileException error;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone, &error)) {
        if (error.m_lOsError == ENOENT) return Load::Missing;
        failure = {0, std::string("開けません（") + strerror(static_cast<int>(error.m_lOsError)) + "）"};
        return Load::Damaged;
    }
    try {
        ULONGLONG length = file.GetLength();
        if (length > kMaxFileSize) {
            failure = {0, "大きすぎます（16 MB まで）"};
            return Load::Damaged;
        }
        std::string text(static_cast<size_t>(length), '\0');
        if (file.Read(&text[0], static_cast<UINT>(length)) != length) {
            failure = {0, "読み切れません"};
            return Load::Damaged;
        }
        return platform_internal::ParseRegistry(text, data, &failure) ? Load::Read : Load::Damaged;
    } catch (const CFileException&) {
        failure = {0, "読み切れません"};
        return Load::Damaged;
    }
}

// What readers see: the file's contents, or nothing when it is damaged
// (`damaged` then set), with the product key that always exists.
RegistryData CurrentView(bool* damaged = nullptr) {
    RegistryData data;
    const Load load = LoadSettings(&data);
    if (load != Load::Read) data = RegistryData();
    if (damaged != nullptr) *damaged = load == Load::Damaged;
    data.AddKey(kProductKey);
    return data;
}

bool IsRootPath(const std::string& path) { return path.find('\\') == std::string::npos; }

// The key at a path; the roots have no entry of their own and always exist.
bool KeyExists(RegistryData& view, const std::string& path, std::string* canonical) {
    if (IsRootPath(path)) {
        *canonical = path;
        return true;
    }
    RegistryKey* key = view.FindKey(path);
    if (key) *canonical = key->path;
    return key != nullptr;
}

// The home folder answers "_dir" of the product key when the file does not.
bool BuiltInValue(const std::string& path, const std::string& name, RegistryValue* value) {
    if (!platform_internal::SameNameIgnoringCase(path, kProductKey) ||
        !platform_internal::SameNameIgnoringCase(name, kHomeValue))
        return false;
    *value = {kHomeValue, REG_SZ, HomeDir() + '\0'};
    return true;
}

bool SaveSettings(const RegistryData& data) {
    std::string folder = SettingsFolder();
    if (!CreateDirectories(folder.c_str())) return false;
    std::string text = platform_internal::FormatRegistry(data);
    CAtomicFile save;
    if (!save.Open(SettingsPath().c_str())) return false;
    try {
        save.File().Write(text.data(), static_cast<UINT>(text.size()));
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit();
}

// Holds the lock file beside the settings for one read-change-save, so that
// two programs changing values at once do not lose each other's change.
class SettingsLock {
public:
    SettingsLock() {
        std::string folder = SettingsFolder();
        if (!CreateDirectories(folder.c_str())) return;
        fd_ = open(OsPath(folder + "registry.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int result;
        while ((result = fcntl(fd_, F_OFD_SETLKW, &lock)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~SettingsLock() {
        if (fd_ >= 0) close(fd_);
    }
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Reads the file, lets `change` work on its contents and saves them when it
// answers ERROR_SUCCESS and asks for a save.
LONG ChangeSettings(const std::function<LONG(RegistryData&, bool* save)>& change) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> guard(mutex);
    SettingsLock lock;
    if (!lock.Held()) return ERROR_CANTWRITE;
    RegistryData data;
    if (LoadSettings(&data) == Load::Damaged) return ERROR_BADDB;
    bool save = false;
    LONG result = change(data, &save);
    if (result != ERROR_SUCCESS || !save) return result;
    return SaveSettings(data) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

const char* RootName(HKEY key) {
    switch (key) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    default: return nullptr;
    }
}

// The path and access of a handle; false for a handle that is not open.
bool ResolveKey(HKEY key, OpenKey* open) {
    if (const char* root = RootName(key)) {
        *open = {root, KEY_ALL_ACCESS};
        return true;
    }
    std::lock_guard<std::mutex> guard(TableMutex());
    auto found = OpenKeys().find(key);
    if (found == OpenKeys().end()) return false;
    *open = found->second;
    return true;
}

// The full path of a sub-key; false for a name that cannot be a key path.
bool SubKeyPath(const std::string& base, const char* subKey, std::string* path) {
    std::string sub = subKey ? subKey : "";
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    *path = sub.empty() ? base : base + "\\" + sub;
    std::vector<std::string> components;
    return platform_internal::SplitKeyPath(*path, &components);
}

HKEY NewHandle(const std::string& path, REGSAM access) {
    static HKEY next = 1;
    std::lock_guard<std::mutex> guard(TableMutex());
    while (OpenKeys().count(next) || RootName(next) || next == 0) ++next;
    HKEY handle = next++;
    OpenKeys()[handle] = {path, access};
    return handle;
}

std::string ValueName(const char* name) { return name ? name : ""; }

}  // namespace

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    OpenKey base;
    if (!ResolveKey(key, &base)) return ERROR_INVALID_HANDLE;
    std::string path;
    if (!SubKeyPath(base.path, subKey, &path)) return ERROR_FILE_NOT_FOUND;
    bool damaged = false;
    RegistryData view = CurrentView(&damaged);
    std::string canonical;
    // A key a damaged file may hold is not known to be missing.
    if (!KeyExists(view, path, &canonical)) return damaged ? ERROR_BADDB : ERROR_FILE_NOT_FOUND;
    *result = NewHandle(canonical, access);
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM access, void*,
                    HKEY* result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    OpenKey base;
    if (!ResolveKey(key, &base)) return ERROR_INVALID_HANDLE;
    std::string path;
    if (!SubKeyPath(base.path, subKey, &path)) return ERROR_BAD_PATHNAME;
    RegistryData view = CurrentView();
    std::string canonical;
    if (KeyExists(view, path, &canonical)) {
        if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
        *result = NewHandle(canonical, access);
        return ERROR_SUCCESS;
    }
    if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    LONG made = ChangeSettings([&](RegistryData& data, bool* save) {
        *save = data.FindKey(path) == nullptr;
        data.AddKey(path);
        return static_cast<LONG>(ERROR_SUCCESS);
    });
    if (made != ERROR_SUCCESS) return made;
    if (disposition) *disposition = REG_CREATED_NEW_KEY;
    *result = NewHandle(path, access);
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    OpenKey open;
    if (!ResolveKey(key, &open)) return ERROR_INVALID_HANDLE;
    if (!(open.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    bool damaged = false;
    RegistryData view = CurrentView(&damaged);
    RegistryKey* found = view.FindKey(open.path);
    RegistryValue* value = found ? found->FindValue(ValueName(name)) : nullptr;
    RegistryValue builtIn;
    if (!value && BuiltInValue(open.path, ValueName(name), &builtIn)) value = &builtIn;
    if (!value) return damaged ? ERROR_BADDB : ERROR_FILE_NOT_FOUND;
    const DWORD needed = static_cast<DWORD>(value->data.size());
    if (type) *type = value->type;
    if (data && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed > 0) memcpy(data, value->data.data(), needed);
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if ((!data && size > 0) || size > kMaxValueSize || (type == REG_DWORD && size != 4))
        return ERROR_INVALID_PARAMETER;
    OpenKey open;
    if (!ResolveKey(key, &open)) return ERROR_INVALID_HANDLE;
    if (!(open.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    return ChangeSettings([&](RegistryData& settings, bool* save) {
        RegistryKey& target = settings.AddKey(open.path);
        RegistryValue* value = target.FindValue(ValueName(name));
        if (value) {
            value->type = type;
            value->data = bytes;
        } else {
            target.values.push_back({ValueName(name), type, bytes});
        }
        *save = true;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegSetValues(const RegValueWrite* writes, size_t count) {
    if (!writes && count > 0) return ERROR_INVALID_PARAMETER;
    struct Resolved {
        std::string path;
        std::string name;
        DWORD type;
        std::string bytes;
    };
    std::vector<Resolved> resolved;
    for (size_t i = 0; i < count; ++i) {
        const RegValueWrite& w = writes[i];
        if ((!w.data && w.size > 0) || w.size > kMaxValueSize || (w.type == REG_DWORD && w.size != 4))
            return ERROR_INVALID_PARAMETER;
        OpenKey base;
        if (!ResolveKey(w.key, &base)) return ERROR_INVALID_HANDLE;
        std::string path;
        if (!SubKeyPath(base.path, w.subKey, &path)) return ERROR_BAD_PATHNAME;
        if (!(base.access & KEY_SET_VALUE) || (path != base.path && !(base.access & KEY_CREATE_SUB_KEY)))
            return ERROR_ACCESS_DENIED;
        resolved.push_back({path, ValueName(w.name), w.type,
                            std::string(reinterpret_cast<const char*>(w.data), w.data ? w.size : 0)});
    }
    if (resolved.empty()) return ERROR_SUCCESS;
    return ChangeSettings([&](RegistryData& settings, bool* save) {
        for (const Resolved& r : resolved) {
            RegistryKey& target = settings.AddKey(r.path);
            RegistryValue* value = target.FindValue(r.name);
            if (value) {
                value->type = r.type;
                value->data = r.bytes;
            } else {
                target.values.push_back({r.name, r.type, r.bytes});
            }
        }
        *save = true;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegDeleteValue(HKEY key, const char* name) {
    OpenKey open;
    if (!ResolveKey(key, &open)) return ERROR_INVALID_HANDLE;
    if (!(open.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return ChangeSettings([&](RegistryData& settings, bool* save) {
        RegistryKey* target = settings.FindKey(open.path);
        RegistryValue* value = target ? target->FindValue(ValueName(name)) : nullptr;
        if (!value) return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        target->values.erase(target->values.begin() + (value - target->values.data()));
        *save = true;
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegDeleteValues(const RegValueName* names, size_t count) {
    if (!names && count > 0) return ERROR_INVALID_PARAMETER;
    std::vector<std::pair<std::string, std::string>> resolved;
    for (size_t i = 0; i < count; ++i) {
        OpenKey base;
        if (!ResolveKey(names[i].key, &base)) return ERROR_INVALID_HANDLE;
        if (!(base.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
        std::string path;
        if (!SubKeyPath(base.path, names[i].subKey, &path)) return ERROR_BAD_PATHNAME;
        resolved.emplace_back(path, ValueName(names[i].name));
    }
    return ChangeSettings([&](RegistryData& settings, bool* save) {
        for (const auto& [path, name] : resolved) {
            RegistryKey* target = settings.FindKey(path);
            RegistryValue* value = target ? target->FindValue(name) : nullptr;
            if (!value) continue;
            target->values.erase(target->values.begin() + (value - target->values.data()));
            *save = true;
        }
        return static_cast<LONG>(ERROR_SUCCESS);
    });
}

LONG RegCloseKey(HKEY key) {
    if (RootName(key)) return ERROR_SUCCESS;
    std::lock_guard<std::mutex> guard(TableMutex());
    return OpenKeys().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

bool platform_internal::StoredInstallationFolder(std::string* folder) {
    // The home folder asks at every use: the file is parsed again only when
    // it changed.
    static std::mutex mutex;
    static struct stat seen {};
    static bool known = false;
    static std::string stored;
    const std::string path = OsPath(SettingsPath()).str();
    struct stat st {};
    std::lock_guard<std::mutex> lock(mutex);
    if (stat(path.c_str(), &st) != 0) {
        known = false;
        return false;
    }
    if (!known || st.st_ino != seen.st_ino || st.st_dev != seen.st_dev || st.st_size != seen.st_size ||
        st.st_mtim.tv_sec != seen.st_mtim.tv_sec || st.st_mtim.tv_nsec != seen.st_mtim.tv_nsec) {
        stored.clear();
        known = true;
        seen = st;
        std::string text;
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) {
            char buffer[65536];
            ssize_t n = 0;
            while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() <= kMaxFileSize) {
                text.append(buffer, static_cast<size_t>(n));
            }
            close(fd);
        }
        RegistryData data;
        if (text.size() <= kMaxFileSize && platform_internal::ParseRegistry(text, &data)) {
            RegistryKey* key = data.FindKey(kProductKey);
            RegistryValue* value = key ? key->FindValue(kHomeValue) : nullptr;
            if (value && value->type == REG_SZ && !value->data.empty() && value->data.back() == '\0' &&
                value->data.find('\0') == value->data.size() - 1) {
                stored = value->data.substr(0, value->data.size() - 1);
                while (stored.size() > 1 && stored.back() == '/') stored.pop_back();
            }
        }
    }
    if (stored.empty()) return false;
    *folder = stored;
    return true;
}

std::string RegistryDamage() {
    RegistryData data;
    platform_internal::RegistryFailure why;
    if (LoadSettings(&data, &why) != Load::Damaged) return std::string();
    std::string told = "設定ファイル " + SettingsPath();
    if (why.line > 0) told += " の " + std::to_string(why.line) + " 行目";
    return told + ": " + why.reason;
}
