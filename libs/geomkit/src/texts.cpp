// Lengths of Shift-JIS texts, file paths and the section names.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "geomkit/texts.h"
#include "platform/sjis.h"

namespace {

constexpr size_t kSeparatePathBytes = 359;  // longest path SeparateFileName serves
constexpr size_t kListNameBlock = 300;
constexpr size_t kListNameStep = 50;

// A null pointer counts as an empty text; any other must end in a zero byte, since the length is
// found by searching for it.
std::string_view TextOf(const unsigned char* text) {
    return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

std::string_view PathOf(const char* path) { return path == nullptr ? std::string_view() : path; }

}  // namespace

int32_t str_length(const unsigned char* text) {
    int32_t count = 0;
    for (std::string_view ch : SjisChars(TextOf(text))) {
        (void)ch;
        ++count;
    }
    return count;
}

double str_blkno(const unsigned char* text) {
    int32_t single = 0;
    int32_t dual = 0;
    for (std::string_view ch : SjisChars(TextOf(text))) {
        if (ch.size() == 2)
            ++dual;
        else
            ++single;
    }
    // A mixed text is measured in double-byte widths: two double and three single characters give
    // 2 + 1.5 = 3.5. A text of one kind gives its plain count, so three single ones give 3.
    if (single > 0 && dual > 0) return dual + 0.5 * single;
    return single + dual;
}

int32_t GetListName(int32_t instance, char* out) {
    static const char* const kNames[] = {"SingleList.", "DisplayList.", "WorkList.",
                                         "CompactList.", "LayerList.",   "TaskList."};
    // `out` needs kListNameBlock bytes: six names in steps of 50 fill exactly 300, and the second
    // name starts at byte 50.
    std::memset(out, 0, kListNameBlock);
    for (size_t i = 0; i < sizeof kNames / sizeof kNames[0]; ++i)
        std::snprintf(out + i * kListNameStep, kListNameStep, "%s%d", kNames[i], instance);
    return 1;
}

int32_t SeparateFileName(const char* path, char* folder, char* name) {
    if (path == nullptr) return 0;
    // Looks at no more than 360 bytes, so that an overlong path is refused without searching for
    // its end.
    const size_t length = strnlen(path, kSeparatePathBytes + 1);
    if (length > kSeparatePathBytes) return 0;
    // Bytewise, as the callers' paths have always been split.
    size_t i = length;
    while (i > 1 && path[i - 1] != '\\') --i;
    if (i <= 1) return 0;
    const size_t cut = i;  // bytes of the folder, its backslash included
    std::memcpy(folder, path, cut);
    folder[cut] = '\0';
    std::memcpy(name, path + cut, length - cut);
    name[length - cut] = '\0';
    return 1;
}

// In Shift-JIS the second byte of a character can equal a backslash, hence the search by
// SjisFindLast. The folder keeps its closing backslash.
std::string GetPathName(const char* path) {
    const std::string_view p = PathOf(path);
    const size_t last = SjisFindLast(p, '\\');
    return last == std::string_view::npos ? std::string() : std::string(p.substr(0, last + 1));
}

std::string GetFileName(const char* path) {
    const std::string_view p = PathOf(path);
    const size_t last = SjisFindLast(p, '\\');
    std::string_view name = last == std::string_view::npos ? p : p.substr(last + 1);
    // A '.' is never the second byte of a double-byte character.
    const size_t dot = name.rfind('.');
    // Only the last dot is cut at: a.b.txt leaves a.b, and a name without a dot stays whole.
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

std::string GetFileAttribute(const char* path) {
    const std::string_view p = PathOf(path);
    const size_t dot = p.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(p.substr(dot + 1));
}

int32_t MakeSpline(const DPT*, SPLN*) { return 1; }
