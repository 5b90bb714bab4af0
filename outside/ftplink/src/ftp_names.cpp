// Names: which file names and hosts may become addresses and paths, and the
// file list as the program receives it.
#include <cstring>
#include <string>
#include <string_view>

#include "ftplink/ftplink.h"
#include "ftplink_internal.h"
#include "platform/sjis.h"

namespace {

// An empty text is no number, which is how a host ending in a bare ":" gets refused.
bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Compares from the end, ASCII letters without case. For "a.TXT" and "txt" the dot is looked for
// at 5 - 3 - 1 = 1 and the rest matches; ".txt" fails because nothing stands before the dot.
bool EndsWithExtension(std::string_view name, std::string_view ext) {
    if (name.size() <= ext.size() + 1) return false;  // a name before the dot
    size_t dot = name.size() - ext.size() - 1;
    if (name[dot] != '.') return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        char a = name[dot + 1 + i];
        char b = ext[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

bool IsPlainFtpName(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    std::string_view text(name);
    // Searching raw bytes works here because 0x2E is never a Shift-JIS trail byte.
    if (text.find("..") != std::string_view::npos) return false;
    for (std::string_view ch : SjisChars(text)) {
        // A double-byte character cannot be a separator or a control character, whatever its
        // second byte is.
        if (ch.size() != 1) continue;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (c == '/' || c == '\\' || ftplink::IsControlByte(c)) return false;
    }
    return true;
}

namespace ftplink {

bool HasControl(std::string_view text) {
    for (char c : text)
        if (IsControlByte(static_cast<unsigned char>(c))) return true;
    return false;
}

// Splits the host into name and port, then checks both. "[::1]:21" gives close = 4, name "::1",
// colon = 5 and port "21". Without brackets the first colon starts the port, so a bare "::1" is
// refused.
bool IsFtpHost(std::string_view host) {
    std::string_view name = host;
    std::string_view port;
    bool bracketed = !host.empty() && host[0] == '[';
    size_t colon;
    if (bracketed) {
        size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        name = host.substr(1, close - 1);
        std::string_view rest = host.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return false;
        colon = rest.empty() ? std::string_view::npos : close + 1;
    } else {
        colon = host.find(':');
        name = host.substr(0, colon);
    }
    if (colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        // The limit of five digits comes before std::stoul, which would throw on a number too long
        // for its type. "65536" passes here and is refused by the range below.
        if (!IsDigits(port) || port.size() > 5) return false;
        unsigned long value = std::stoul(std::string(port));
        if (value < 1 || value > 65535) return false;
    }
    if (name.empty()) return false;
    for (char c : name) {
        // Colons belong to a name only inside brackets, hyphens only outside them. Characters such
        // as "/", "@" and "%" are refused, since RemoteUrl puts the host into the address
        // unescaped.
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
                  (bracketed ? c == ':' : c == '-');
        if (!ok) return false;
    }
    return true;
}

// Testing single bytes is enough: in UTF-8 every byte of a multi-byte character is 0x80 or above.
bool IsPlainWireName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char ch : name) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\' || IsControlByte(c)) return false;
    }
    return true;
}

}  // namespace ftplink

// An empty `ext` selects only names that end in a dot. The buffer holds a terminated text from the
// first lines on, whatever happens later.
int FormatFtpFileList(const std::string& listing, const char* ext, char* buffer, size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    buffer[0] = '\0';
    std::string_view extension(ext != nullptr ? ext : "");
    // Lines end in CR LF; a server that sends bare LF is read by LF. A name
    // holding a LF of its own then stays one line and is left out below.
    const bool crlf = listing.find("\r\n") != std::string::npos;
    const std::string_view separator = crlf ? std::string_view("\r\n") : std::string_view("\n");
    size_t used = 0;  // bytes of text in buffer, without its zero
    int count = 0;
    size_t pos = 0;
    while (pos < listing.size()) {
        size_t end = listing.find(separator, pos);
        if (end == std::string::npos) end = listing.size();
        std::string_view name(listing.data() + pos, end - pos);
        pos = end + separator.size();
        if (!ftplink::IsPlainWireName(name) || name.find(',') != std::string_view::npos ||
            !EndsWithExtension(name, extension)) {
            continue;
        }
        std::string local;
        // The rules are applied again after the conversion, because the converted text is what the
        // caller splits at commas and uses as a path.
        if (!Utf8ToSjis(name, &local) || !IsPlainFtpName(local.c_str()) ||
            local.find(',') != std::string::npos) {
            continue;
        }
        // With size 12, "a.txt" needs 6 and leaves used = 5; "b.txt" then needs 7, and 5 + 7 = 12
        // just fits. With size 11 the loop stops there, and no later, shorter name is tried.
        const size_t need = (count > 0 ? 1 : 0) + local.size() + 1;  // comma, name, zero
        if (used + need > size) break;  // the last whole name that fits
        if (count > 0) buffer[used++] = ',';
        std::memcpy(buffer + used, local.data(), local.size());
        used += local.size();
        buffer[used] = '\0';
        ++count;
    }
    return count;
}
