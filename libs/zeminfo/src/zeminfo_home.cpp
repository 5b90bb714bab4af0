// The home folder as the registry's "_dir" value gives it.
//
// The folder is kept in a 100-byte field that callers copy into buffers of
// that size. A value that is missing, empty or too long for the field is
// refused: the field stays empty (never a lone separator, never cut) and
// GetHomeDirState says why, so that no caller builds paths on a wrong folder.
#include <cstring>
#include <string_view>

#include "platform/registry.h"
#include "platform/sjis.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr char kSettingsKey[] = "Software\\TEMBROVA\\KORVO\\5.0";
constexpr char kHomeValue[] = "_dir";
// The "_dir" text up to its first zero byte; empty when there is no such
// value or it is not a text.
std::string ReadHomeValue() {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_QUERY_VALUE, &key) != 0) return {};
    std::string value;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueEx(key, kHomeValue, nullptr, &type, nullptr, &size) == 0 &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        value.assign(size, '\0');
        if (RegQueryValueEx(key, kHomeValue, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                            &size) != 0)
            value.clear();
    }
    RegCloseKey(key);
    return std::string(value.c_str());
}

bool EndsInSeparator(std::string_view folder) {
    size_t last = SjisFindLastPathSeparator(folder);
    return last != std::string_view::npos && last + 1 == folder.size();
}

}  // namespace

int CZemInfo::SetHomeDir() {
    if (home_state != kHomeDirNotRead) return 0;
    std::memset(HomeDir, 0, sizeof(HomeDir));
    std::string folder = ReadHomeValue();
    if (folder.empty()) {
        home_state = kHomeDirMissing;
        return 0;
    }
    if (!EndsInSeparator(folder)) folder += '/';
    if (folder.size() >= sizeof(HomeDir)) {
        home_state = kHomeDirTooLong;
        return 0;
    }
    std::memcpy(HomeDir, folder.data(), folder.size());
    home_state = kHomeDirKnown;
    return 1;
}

int CZemInfo::GetHomeDir(char* buffer) {
    if (!buffer) return 0;
    std::memcpy(buffer, HomeDir, sizeof(HomeDir));
    return home_state == kHomeDirKnown ? 1 : 0;
}

CZemInfo::HomeDirState CZemInfo::GetHomeDirState() { return home_state; }
