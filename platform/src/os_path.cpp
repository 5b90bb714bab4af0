#include "platform/os_path.h"

#include "platform/sjis.h"

namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

OsPath::OsPath(const char* systemPath) : path_(systemPath != nullptr ? systemPath : "") {
    if (IsAscii(path_)) return;
    // A path CP932 does not define stays as it is.
    converted_ = SjisToUtf8(path_, &text_);
}

OsPath::OsPath(std::string&& systemPath) : path_(nullptr), text_(std::move(systemPath)), converted_(true) {
    std::string utf8;
    if (!IsAscii(text_) && SjisToUtf8(text_, &utf8)) text_ = std::move(utf8);
}

bool SystemPathFromOs(std::string_view osPath, std::string* systemPath) {
    if (IsAscii(osPath)) {
        systemPath->assign(osPath);
        return true;
    }
    // Some characters have two Unicode forms that CP932 writes alike: only
    // a name that comes back to the same bytes stands for this file.
    std::string sjis;
    if (Utf8ToSjis(osPath, &sjis) && OsPath(sjis).c_str() == osPath) {
        *systemPath = std::move(sjis);
        return true;
    }
    systemPath->assign(osPath);
    return OsPath(*systemPath).c_str() == osPath;
}
