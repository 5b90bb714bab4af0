// Where the software update comes from: one text value of our registry file.
#include <cstring>
#include <string>
#include <string_view>

#include "ftplink/ftplink.h"
#include "ftplink_internal.h"
#include "platform/registry.h"

namespace {

constexpr size_t kFieldBytes = 256;  // the dialogs' server, user and folder fields

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A part of the address with its %XX escapes undone.
bool Unescape(const std::string& text, std::string* out) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out->push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) return false;
        int high = HexValue(text[i + 1]);
        int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out->push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

}  // namespace

bool ParseFtpEndpoint(const char* value, FtpEndpoint* endpoint) {
    if (value == nullptr || endpoint == nullptr) return false;
    std::string text(value);
    for (char c : text)
        if (ftplink::IsControlByte(static_cast<unsigned char>(c)) || c == ' ') return false;
    if (text.size() < 6 || strncasecmp(text.c_str(), "ftp://", 6) != 0) return false;
    std::string rest = text.substr(6);
    size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    if (path.find_first_of("?#") != std::string::npos) return false;

    FtpEndpoint parsed;
    size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        parsed.user = authority.substr(0, at);
        // A password in our settings is refused: it would sit in clear in a
        // file; it belongs in ~/.netrc.
        if (parsed.user.empty() || parsed.user.find_first_of(":@/") != std::string::npos) return false;
        std::string user;
        if (!Unescape(parsed.user, &user)) return false;
        parsed.user = user;
        authority = authority.substr(at + 1);
    }
    if (!ftplink::IsFtpHost(authority)) return false;
    parsed.host = authority;
    if (!Unescape(path, &parsed.folder)) return false;
    if (ftplink::HasControl(parsed.folder) || ftplink::HasControl(parsed.user)) return false;
    if (!parsed.folder.empty() && parsed.folder.back() != '/') parsed.folder += '/';
    if (parsed.host.size() >= kFieldBytes || parsed.user.size() >= kFieldBytes ||
        parsed.folder.size() >= kFieldBytes) {
        return false;
    }
    *endpoint = parsed;
    return true;
}

bool ReadUpdateEndpoint(FtpEndpoint* endpoint) {
    HKEY key = 0;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\TEMBROVA\\KORVO\\5.0", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char value[1024] = {};
    DWORD type = 0;
    DWORD size = sizeof value - 1;
    LONG result = RegQueryValueEx(key, "UpdateEndpoint", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ || size >= sizeof value) return false;
    value[size] = '\0';
    return ParseFtpEndpoint(value, endpoint);
}
