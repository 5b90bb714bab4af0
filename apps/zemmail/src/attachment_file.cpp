#include "attachment_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>

#include "platform/os_path.h"
#include "platform/sjis.h"

namespace {

constexpr int kMaxCopies = 999;

// The name's extension: after its last "." that is not the first byte;
// npos for none.
size_t ExtensionStart(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string_view::npos : dot;
}

bool HoldsControl(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F.
        if (c == 0xC2 && i + 1 < utf8.size()) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

// `text` cut to at most `bytes` bytes, never inside a double-byte character.
std::string CutOnCharacter(const std::string& text, size_t bytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + SjisCharLength(text, end);
        if (next > bytes) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

bool IsDrawingName(std::string_view name) {
    const size_t dot = ExtensionStart(name);
    if (dot == std::string_view::npos || name.size() - dot != 4) return false;
    std::string extension;
    for (char c : name.substr(dot + 1)) extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "zem" || extension == "sfc" || extension == "p21" || extension == "dxf" || extension == "jwc";
}

bool AttachmentFileName(std::string_view utf8, std::string* cp932) {
    // Split before converting: in CP932 a backslash byte may be the second
    // byte of a character, in UTF-8 it never is.
    const size_t separator = utf8.find_last_of("/\\");
    const std::string_view last = separator == std::string_view::npos ? utf8 : utf8.substr(separator + 1);
    if (last.empty() || last == "." || last == ".." || last.front() == '.' || HoldsControl(last)) return false;
    std::string name;
    if (!Utf8ToSjis(last, &name) || name.empty()) return false;
    if (name.size() > kAttachmentNameMax) {
        const size_t dot = ExtensionStart(name);
        const std::string extension = dot != std::string::npos && name.size() - dot <= 8 ? name.substr(dot) : "";
        name = CutOnCharacter(name.substr(0, name.size() - extension.size()), kAttachmentNameMax - extension.size()) +
               extension;
        if (name.size() == extension.size()) return false;
    }
    *cp932 = std::move(name);
    return true;
}

int CreateFreshFile(const std::string& folder, const std::string& name, std::string* path) {
    const size_t dot = ExtensionStart(name);
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const std::string candidate =
            folder + (copy == 1 ? name : stem + "(" + std::to_string(copy) + ")" + extension);
        const int fd = open(OsPath(candidate).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            *path = candidate;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}
