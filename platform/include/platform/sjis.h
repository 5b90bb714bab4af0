// The system's texts: CP932 (Shift-JIS) bytes.
//
// A character is one byte, or two when a lead byte (0x81-0x9F, 0xE0-0xFC) is
// followed by a trail byte (0x40-0x7E, 0x80-0xFC). The trail byte may be
// 0x5C ('\\') or 0x7C ('|'): "ソ" is 0x83 0x5C, so a text must be walked
// character by character before a byte can be taken for a backslash. A lead
// byte followed by anything else (the end of the text included) is a
// character of one byte on its own.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

constexpr bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

constexpr bool IsSjisTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// The length in bytes (1 or 2) of the character that starts at `pos`; 0 when
// `pos` is at or past the end. Never reaches past the end of `text`.
size_t SjisCharLength(std::string_view text, size_t pos);

// The characters of a text, each as a view of its one or two bytes:
//   for (std::string_view ch : SjisChars(text)) ...
// A `const char*` text ends at its zero byte.
class SjisChars {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        iterator(std::string_view text, size_t pos) : text_(text), pos_(pos) {}
        std::string_view operator*() const {
            return text_.substr(pos_, SjisCharLength(text_, pos_));
        }
        iterator& operator++() {
            pos_ += SjisCharLength(text_, pos_);
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        // The byte offset of the current character in the text.
        size_t offset() const { return pos_; }
        bool operator==(const iterator& other) const { return pos_ == other.pos_; }
        bool operator!=(const iterator& other) const { return pos_ != other.pos_; }

    private:
        std::string_view text_;
        size_t pos_;
    };

    explicit SjisChars(std::string_view text) : text_(text) {}
    iterator begin() const { return iterator(text_, 0); }
    iterator end() const { return iterator(text_, text_.size()); }

private:
    std::string_view text_;
};

// The offset of the last one-byte character `c` of the text (a trail byte
// equal to `c` does not count), or std::string_view::npos.
size_t SjisFindLast(std::string_view text, char c);

// The offset of the last path separator ('\\' or '/') of the path, by the
// same rule, or std::string_view::npos.
size_t SjisFindLastPathSeparator(std::string_view path);

// Copies `src` (zero-ended, null counts as empty) into the fixed text field
// `dst` of `dstSize` bytes, the rule of every fixed text field: as many whole
// characters as fit before a terminating zero, never half of a double-byte
// character, and the rest of the field zero-filled so that records written
// out whole carry no stale bytes. Returns true when the whole text fitted,
// false when it was cut or the field cannot hold even the zero (dstSize 0 or
// a null dst, then nothing is written).
bool CopyTextField(char* dst, size_t dstSize, const char* src);

// Conversions between CP932 and Unicode (iconv's "CP932" table).
//
// Towards Unicode (to show a text) a conversion always gives a whole text:
// each character that CP932 does not define becomes U+FFFD, and the result
// says whether that happened (false) so that readers can tell; the output is
// empty only when iconv has no CP932 table at all. Towards CP932
// (to store a text) nothing is replaced: a character CP932 cannot hold or a
// malformed input fails the conversion, returns false and leaves the output
// empty, so that no text changes silently on its way into a drawing.
// Characters that CP932 writes in a form of its own (the wave dash, the minus
// sign, the double vertical line, ...) are taken in both their forms.
bool SjisToUtf8(std::string_view sjis, std::string* utf8);
bool SjisToUtf16(std::string_view sjis, std::u16string* utf16);
bool Utf8ToSjis(std::string_view utf8, std::string* sjis);
bool Utf16ToSjis(std::u16string_view utf16, std::string* sjis);
