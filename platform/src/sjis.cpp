/*
 * Converts text between CP932 and UTF-8 or UTF-16 through iconv, and searches and copies CP932
 * strings without splitting a two-byte character. The four public conversions fetch their thread's
 * descriptor and pass it to Convert, which reports an exact, a replaced or a failed result; they
 * return true only for an exact one. Decoding from CP932 puts U+FFFD in place of bad input, while
 * encoding to CP932 gives up and leaves the output empty. SjisCharLength sets the character
 * boundaries for both the copying and the recovery after a bad byte.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// One iconv conversion, opened once per thread (a descriptor must not be
// shared between threads).
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {}
    ~Converter() {
        if (usable()) {
            iconv_close(descriptor_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, not null; the accessors below turn that into
    // nullptr, which Convert checks.
    bool usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return descriptor_; }

private:
    iconv_t descriptor_;
};

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The byte order is named outright so that the bytes match char16_t in memory and iconv neither
// writes nor expects a byte order mark.
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

iconv_t SjisToUtf8Converter() {
    // Opened on a thread's first call and closed when the thread ends. A failed open is kept too,
    // so later calls on that thread also get nullptr.
    thread_local Converter converter("UTF-8", "CP932");
    return converter.usable() ? converter.get() : nullptr;
}

iconv_t SjisToUtf16Converter() {
    thread_local Converter converter(kUtf16, "CP932");
    return converter.usable() ? converter.get() : nullptr;
}

iconv_t Utf8ToSjisConverter() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.usable() ? converter.get() : nullptr;
}

iconv_t Utf16ToSjisConverter() {
    thread_local Converter converter("CP932", kUtf16);
    return converter.usable() ? converter.get() : nullptr;
}

enum class Outcome { kExact, kReplaced, kFailed };

// Runs `in` through `descriptor`, appending to `out`. With a `replacement`
// each character that cannot be converted is skipped (by the CP932 rule, so
// the input must be CP932) and the replacement written in its place; without
// one it fails the conversion.
Outcome Convert(iconv_t descriptor, std::string_view in, const std::string* replacement,
                std::string* out) {
    out->clear();
    if (descriptor == nullptr) {
        return Outcome::kFailed;
    }
    // The descriptor outlives the call, so it is put back to its initial state in case an earlier
    // conversion stopped midway.
    iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    bool replaced = false;
    char chunk[1024];
    while (inLeft > 0) {
        char* outPtr = chunk;
        size_t outLeft = sizeof chunk;
        const size_t result = iconv(descriptor, &inPtr, &inLeft, &outPtr, &outLeft);
        out->append(chunk, static_cast<size_t>(outPtr - chunk));
        // E2BIG only means the chunk is full: its bytes are already appended, and inPtr and inLeft
        // have moved on, so the next round resumes there.
        if (result != static_cast<size_t>(-1) || errno == E2BIG) {
            continue;
        }
        if ((errno != EILSEQ && errno != EINVAL) || replacement == nullptr) {
            out->clear();
            return Outcome::kFailed;
        }
        // The length is at least 1 because input is left, so the loop always advances, even past a
        // lone lead byte at the end (EINVAL).
        const size_t skip = SjisCharLength(std::string_view(inPtr, inLeft), 0);
        inPtr += skip;
        inLeft -= skip;
        out->append(*replacement);
        replaced = true;
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
    }
    return replaced ? Outcome::kReplaced : Outcome::kExact;
}

const std::string& Utf8Replacement() {
    static const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
    return replacement;
}

const std::string& Utf16Replacement() {
    static const std::string replacement = [] {
        const char16_t character = 0xFFFD;
        std::string bytes(sizeof character, '\0');
        // Copying the character's own bytes gives the order that kUtf16 names.
        std::memcpy(bytes.data(), &character, sizeof character);
        return bytes;
    }();
    return replacement;
}

}  // namespace

size_t SjisCharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    // A lead byte without a valid trail byte counts as one character, so a scan never runs past
    // the end.
    const bool pair = IsSjisLeadByte(static_cast<unsigned char>(text[pos])) &&
                      pos + 1 < text.size() &&
                      IsSjisTrailByte(static_cast<unsigned char>(text[pos + 1]));
    return pair ? 2 : 1;
}

size_t SjisFindLast(std::string_view text, char c) {
    size_t found = std::string_view::npos;
    const SjisChars chars(text);
    for (auto it = chars.begin(); it != chars.end(); ++it) {
        // Whole characters are compared, so a trail byte equal to `c` is no match: in 0x83 0x5C
        // the second byte is not a backslash.
        if (*it == std::string_view(&c, 1)) {
            found = it.offset();
        }
    }
    return found;
}

size_t SjisFindLastPathSeparator(std::string_view path) {
    const size_t backslash = SjisFindLast(path, '\\');
    const size_t slash = SjisFindLast(path, '/');
    // npos is the largest size_t and would win the comparison below, so a missing separator is
    // handled first.
    if (backslash == std::string_view::npos) {
        return slash;
    }
    if (slash == std::string_view::npos) {
        return backslash;
    }
    return backslash > slash ? backslash : slash;
}

bool CopyTextField(char* dst, size_t dstSize, const char* src) {
    if (dst == nullptr || dstSize == 0) {
        return false;
    }
    const std::string_view text = src != nullptr ? src : "";
    const size_t room = dstSize - 1;
    size_t used = 0;
    while (used < text.size()) {
        const size_t length = SjisCharLength(text, used);
        // Stops before a character that would not fit whole. With dstSize 4 and two two-byte
        // characters, room is 3, one character is copied, the last two bytes become zero and the
        // result is false.
        if (used + length > room) {
            break;
        }
        used += length;
    }
    std::memmove(dst, text.data(), used);
    std::memset(dst + used, 0, dstSize - used);
    return used == text.size();
}

bool SjisToUtf8(std::string_view sjis, std::string* utf8) {
    return Convert(SjisToUtf8Converter(), sjis, &Utf8Replacement(), utf8) == Outcome::kExact;
}

bool SjisToUtf16(std::string_view sjis, std::u16string* utf16) {
    std::string bytes;
    const Outcome outcome = Convert(SjisToUtf16Converter(), sjis, &Utf16Replacement(), &bytes);
    // The bytes are copied into char16_t storage even when some were replaced, so the caller gets
    // readable text along with false.
    utf16->assign(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(utf16->data(), bytes.data(), utf16->size() * sizeof(char16_t));
    return outcome == Outcome::kExact;
}

bool Utf8ToSjis(std::string_view utf8, std::string* sjis) {
    return Convert(Utf8ToSjisConverter(), utf8, nullptr, sjis) == Outcome::kExact;
}

bool Utf16ToSjis(std::u16string_view utf16, std::string* sjis) {
    const std::string_view bytes(reinterpret_cast<const char*>(utf16.data()),
                                 utf16.size() * sizeof(char16_t));
    return Convert(Utf16ToSjisConverter(), bytes, nullptr, sjis) == Outcome::kExact;
}
