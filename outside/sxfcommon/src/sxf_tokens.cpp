#include "sxfcommon/sxf_tokens.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/sjis.h"

namespace sxfcommon {

namespace {

// The character classes by table: names and numbers are most of a file.
enum : uint8_t { kDigit = 1, kLetter = 2, kNameChar = 4, kBlank = 8 };

struct CharClasses {
    uint8_t of[256] = {};
    constexpr CharClasses() {
        for (int c = '0'; c <= '9'; ++c) of[c] = kDigit | kNameChar;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = kLetter | kNameChar;
        for (int c = 'a'; c <= 'z'; ++c) of[c] = kLetter | kNameChar;
        of[static_cast<int>('_')] = kNameChar;
        of[static_cast<int>('-')] = kNameChar;
        for (char c : {' ', '\t', '\r', '\n', '\f'}) of[static_cast<unsigned char>(c)] = kBlank;
    }
};
constexpr CharClasses kClasses;

// Every byte once, for strings of one character.
struct OneCharacter {
    char of[256] = {};
    constexpr OneCharacter() {
        for (int c = 0; c < 256; ++c) of[c] = static_cast<char>(c);
    }
};
constexpr OneCharacter kOneCharacter;

bool Is(char c, uint8_t classes) { return (kClasses.of[static_cast<unsigned char>(c)] & classes) != 0; }
bool IsDigit(char c) { return Is(c, kDigit); }
bool IsLetter(char c) { return Is(c, kLetter); }
bool IsNameChar(char c) { return Is(c, kNameChar); }
bool IsBlank(char c) { return Is(c, kBlank); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Appends one CP932 character, or nothing once the string is full: a string
// is cut on a whole character.
void AppendChar(std::string* out, const char* bytes, size_t length, bool* cut) {
    if (*cut) return;
    if (out->size() + length > kSxfMaxStringBytes) {
        *cut = true;
        return;
    }
    out->append(bytes, length);
}

// A run of one-byte characters at once, as far as the string has room.
void AppendRun(std::string* out, std::string_view run, bool* cut) {
    if (*cut) return;
    const size_t room = kSxfMaxStringBytes - out->size();
    if (run.size() > room) {
        out->append(run.data(), room);
        *cut = true;
        return;
    }
    out->append(run.data(), run.size());
}

// One Unicode character in CP932, "?" when CP932 has no place for it.
void AppendCodePoint(std::string* out, uint32_t cp, bool* cut) {
    if (cp < 0x80) {
        const char c = static_cast<char>(cp);
        AppendChar(out, &c, 1, cut);
        return;
    }
    std::string sjis;
    if (cp <= 0xFFFF && (cp < 0xD800 || cp > 0xDFFF)) {
        const std::u16string unit(1, static_cast<char16_t>(cp));
        if (!Utf16ToSjis(unit, &sjis) || sjis.empty()) sjis.clear();
    }
    if (sjis.empty()) sjis = "?";
    AppendChar(out, sjis.data(), sjis.size(), cut);
}

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The longest number at the start of `s`: an optional sign, digits with at
// most one point, an optional exponent. Its length (0 for none) and its
// value in `arg`: an Integer without point or exponent, else a Real. A
// number that overflows or is not finite counts as none.
size_t ScanNumber(std::string_view s, Arg* arg) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t digits = 0, fraction = 0;
    uint64_t mantissa = 0;  // the digits as one whole number, while it fits
    bool point = false, exponent = false;
    while (i < s.size() && IsDigit(s[i])) {
        if (digits < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - '0');
        ++i, ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        point = true;
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            if (digits < 19) mantissa = mantissa * 10 + static_cast<uint64_t>(s[i] - '0');
            ++i, ++digits, ++fraction;
        }
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return 0;
    }
    if (!point && !exponent && digits <= 18) {
        // Eighteen digits never overflow 64 bits.
        const int64_t value = negative ? -static_cast<int64_t>(mantissa) : static_cast<int64_t>(mantissa);
        arg->kind = Arg::Kind::Integer;
        arg->integer = value;
        arg->real = static_cast<double>(value);
        return i;
    }
    if (point && !exponent && digits <= 15 && fraction < std::size(kExactPowersOfTen)) {
        // Both numbers are exact in a double and the division rounds
        // correctly: the same value a full conversion gives, at a fraction
        // of its cost. Writers give numbers of this shape.
        const double value = static_cast<double>(mantissa) / kExactPowersOfTen[fraction];
        arg->kind = Arg::Kind::Real;
        arg->real = negative ? -value : value;
        return i;
    }
    std::string_view body = s.substr(0, i);
    if (body.front() == '+') body.remove_prefix(1);
    const char* first = body.data();
    const char* last = body.data() + body.size();
    if (!point && !exponent) {
        int64_t value = 0;
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || result.ptr != last) return 0;
        arg->kind = Arg::Kind::Integer;
        arg->integer = value;
        arg->real = static_cast<double>(value);
        return i;
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return 0;
    arg->kind = Arg::Kind::Real;
    arg->real = value;
    return i;
}

// Lists are gathered in one vector per nesting level, kept from record to
// record, and copied out into the arena at their exact size; strings are
// decoded into one buffer before they take their place there.
struct Scratch {
    // Entity names repeat through a file: each distinct one is kept once.
    // A file of more names than the table holds copies the rest.
    static constexpr size_t kNameSlots = 1024;
    struct Name {
        uint64_t hash = 0;
        std::string_view text;
    };
    Name names[kNameSlots];
    size_t namesKept = 0;

    std::vector<Arg> level[kMaxNesting + 2];
    std::vector<Entity> parts;  // a complex instance's partial entities
    std::string text;           // the string being decoded
    std::string body;           // an SFC record's joined lines
};

// A reader over one piece of text. Errors unwind by returning false with
// fault_ set; the caller skips the record.
class Reader {
public:
    Reader(std::string_view text, Document* doc, Scratch* scratch)
        : text_(text), doc_(doc), arena_(doc->arena.get()), scratch_(scratch) {}

    std::string_view text_;
    size_t pos_ = 0;
    Document* doc_;
    Arena* arena_;
    Scratch* scratch_;
    SkipReason fault_ = SkipReason::Syntax;
    bool hasBad_ = false;

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    // The digits at the current position as a whole number; false when
    // there are none or they do not fit 64 bits.
    bool Digits(int64_t* value) {
        const size_t start = pos_;
        uint64_t n = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            n = n * 10 + static_cast<uint64_t>(text_[pos_] - '0');
            ++pos_;
        }
        const size_t count = pos_ - start;
        if (count == 0) return false;
        if (count <= 18) {  // eighteen digits never overflow
            *value = static_cast<int64_t>(n);
            return true;
        }
        const auto result = std::from_chars(text_.data() + start, text_.data() + pos_, *value);
        return result.ec == std::errc();
    }

    bool Fail(SkipReason reason) {
        fault_ = AtEnd() && reason == SkipReason::Syntax ? SkipReason::Truncated : reason;
        return false;
    }

    // Blanks and ordinary comments. An SXF comment record is left in place
    // when `stopAtSxf` is set, so that the DATA section's loop can take it.
    void SkipBlanks(bool stopAtSxf = false) {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (IsBlank(c)) {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                if (stopAtSxf && text_.substr(pos_, 5) == "/*SXF") return;
                const size_t end = text_.find("*/", pos_ + 2);
                pos_ = end == std::string_view::npos ? text_.size() : end + 2;
            } else {
                return;
            }
        }
    }

    bool Keyword(std::string_view* name) {
        const size_t start = pos_;
        if (!IsLetter(Peek()) && Peek() != '_') return false;
        uint64_t hash = 1469598103934665603ULL;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) {
            hash = (hash ^ static_cast<unsigned char>(text_[pos_])) * 1099511628211ULL;
            ++pos_;
        }
        *name = Intern(text_.substr(start, pos_ - start), hash);
        return true;
    }

    // A decoded string's place in the Document. Strings of one character,
    // the blank most of all, are the file's commonest: they take none.
    std::string_view KeepString(std::string_view text) {
        if (text.size() == 1) return {&kOneCharacter.of[static_cast<unsigned char>(text[0])], 1};
        return arena_->Copy(text);
    }

    // The kept copy of a name, made on its first sight.
    std::string_view Intern(std::string_view name, uint64_t hash) {
        constexpr size_t kMask = Scratch::kNameSlots - 1;
        for (size_t i = hash & kMask, probes = 0; probes < Scratch::kNameSlots / 2; i = (i + 1) & kMask, ++probes) {
            Scratch::Name& slot = scratch_->names[i];
            if (slot.text.data() == nullptr) {
                if (scratch_->namesKept >= Scratch::kNameSlots / 2) break;
                ++scratch_->namesKept;
                slot.hash = hash;
                slot.text = arena_->Copy(name);
                return slot.text;
            }
            if (slot.hash == hash && slot.text == name) return slot.text;
        }
        return arena_->Copy(name);
    }

    // A list's values, gathered in `level`, into the arena.
    ArgList MoveOut(std::vector<Arg>* level) {
        const ArgList list = arena_->Copy(level->data(), level->size());
        level->clear();
        return list;
    }

    // "word" then optional blanks and ";", at the current position.
    bool TakeWord(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        const size_t after = pos_ + word.size();
        if (after < text_.size() && IsNameChar(text_[after])) return false;
        size_t p = after;
        while (p < text_.size() && IsBlank(text_[p])) ++p;
        if (p >= text_.size() || text_[p] != ';') return false;
        pos_ = p + 1;
        return true;
    }

    void MarkBad(Arg* arg, std::string_view source) {
        arg->kind = Arg::Kind::Bad;
        arg->integer = 0;
        arg->real = 0.0;
        arg->text = arena_->Copy(source.substr(0, std::min<size_t>(source.size(), 64)));
        hasBad_ = true;
        ++doc_->counts.badValues;
    }

    // ---- P21 ----------------------------------------------------------

    bool P21String(Arg* arg) {
        ++pos_;  // the opening apostrophe
        const size_t start = pos_;
        arg->kind = Arg::Kind::String;
        bool cut = false, broken = false;
        std::string& out = scratch_->text;
        out.clear();
        while (true) {
            if (pos_ >= text_.size() || pos_ - start > kMaxStringSourceBytes)
                return Fail(SkipReason::UnterminatedString);
            size_t run = pos_;
            const size_t runEnd = std::min(text_.size(), start + kMaxStringSourceBytes + 1);
            while (run < runEnd && static_cast<unsigned char>(text_[run]) >= 0x20 &&
                   static_cast<unsigned char>(text_[run]) < 0x80 && text_[run] != '\'' &&
                   text_[run] != '\\')
                ++run;
            if (run > pos_) {
                AppendRun(&out, text_.substr(pos_, run - pos_), &cut);
                pos_ = run;
                continue;
            }
            const char c = text_[pos_];
            const auto u = static_cast<unsigned char>(c);
            if (c == '\'') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    AppendChar(&out, "'", 1, &cut);
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == '\r' || c == '\n') {
                // Line ends are no part of an exchange file's strings.
                ++pos_;
                continue;
            }
            if (c == '\\') {
                if (!P21Escape(&out, &cut, &broken)) return false;
                continue;
            }
            if (IsSjisLeadByte(u) && pos_ + 1 < text_.size() &&
                IsSjisTrailByte(static_cast<unsigned char>(text_[pos_ + 1]))) {
                // Not ASCII as the form asks, but a CP932 character is kept
                // whole, so that its trail byte is never read as an escape.
                AppendChar(&out, text_.data() + pos_, 2, &cut);
                pos_ += 2;
                continue;
            }
            AppendChar(&out, &c, 1, &cut);
            ++pos_;
        }
        arg->text = KeepString(out);
        if (cut) {
            arg->cut = true;
            ++doc_->counts.stringsCut;
        }
        if (broken) MarkBad(arg, text_.substr(start - 1, pos_ - start + 1));
        return true;
    }

    // At a backslash inside a P21 string. A malformed escape marks the
    // string bad; an unknown directive is kept as text.
    bool P21Escape(std::string* out, bool* cut, bool* broken) {
        const std::string_view rest = text_.substr(pos_);
        if (rest.substr(0, 2) == "\\\\") {
            AppendChar(out, "\\", 1, cut);
            pos_ += 2;
            return true;
        }
        if (rest.substr(0, 4) == "\\X2\\" || rest.substr(0, 4) == "\\X4\\") {
            const size_t width = rest[2] == '2' ? 4 : 8;
            size_t p = pos_ + 4;
            uint32_t high = 0;  // a pending UTF-16 high surrogate
            while (true) {
                if (p + 4 <= text_.size() && text_.substr(p, 4) == "\\X0\\") {
                    p += 4;
                    break;
                }
                if (p + width > text_.size() || p - pos_ > kMaxStringSourceBytes) {
                    *broken = true;
                    break;
                }
                uint32_t cp = 0;
                bool hex = true;
                for (size_t k = 0; k < width; ++k) {
                    const int v = HexValue(text_[p + k]);
                    if (v < 0) hex = false;
                    cp = cp * 16 + static_cast<uint32_t>(v < 0 ? 0 : v);
                }
                if (!hex) {
                    *broken = true;
                    break;
                }
                p += width;
                if (width == 4 && cp >= 0xD800 && cp <= 0xDBFF) {
                    high = cp;
                    continue;
                }
                if (width == 4 && cp >= 0xDC00 && cp <= 0xDFFF && high != 0) cp = 0x10000;
                high = 0;
                AppendCodePoint(out, cp, cut);
            }
            if (high != 0) AppendCodePoint(out, 0x10000, cut);
            pos_ = *broken ? FindStringEscapeEnd(p) : p;
            return true;
        }
        if (rest.substr(0, 3) == "\\X\\" && rest.size() >= 5 && HexValue(rest[3]) >= 0 &&
            HexValue(rest[4]) >= 0) {
            AppendCodePoint(out, static_cast<uint32_t>(HexValue(rest[3]) * 16 + HexValue(rest[4])),
                            cut);
            pos_ += 5;
            return true;
        }
        if (rest.substr(0, 3) == "\\S\\" && rest.size() >= 4) {
            AppendCodePoint(out, static_cast<unsigned char>(rest[3]) + 0x80u, cut);
            pos_ += 4;
            return true;
        }
        if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\') {
            pos_ += 4;  // a code page directive: the pages are not ours to use
            return true;
        }
        AppendChar(out, "\\", 1, cut);
        ++pos_;
        return true;
    }

    // After a broken \X2\ run, goes on at its "\X0\" or at the string's end.
    size_t FindStringEscapeEnd(size_t p) const {
        while (p < text_.size() && text_[p] != '\'') {
            if (text_.substr(p, 4) == "\\X0\\") return p + 4;
            ++p;
        }
        return p;
    }

    bool P21Value(Arg* arg, int depth) {
        SkipBlanks();
        if (AtEnd()) return Fail(SkipReason::Truncated);
        const char c = Peek();
        if (c == '#') {
            ++pos_;
            int64_t id = 0;
            if (!Digits(&id)) return Fail(SkipReason::Syntax);
            arg->kind = Arg::Kind::Ref;
            arg->integer = id;
            return true;
        }
        if (c == '\'') return P21String(arg);
        if (c == '$' || c == '*') {
            ++pos_;
            arg->kind = c == '$' ? Arg::Kind::Omitted : Arg::Kind::Derived;
            return true;
        }
        if (c == '.' && pos_ + 1 < text_.size() && !IsDigit(text_[pos_ + 1])) {
            const size_t start = ++pos_;
            while (IsNameChar(Peek())) ++pos_;
            if (Peek() != '.' || pos_ == start) return Fail(SkipReason::Syntax);
            arg->kind = Arg::Kind::Enum;
            arg->text = arena_->Copy(text_.substr(start, pos_ - start));
            ++pos_;
            return true;
        }
        if (c == '"') {
            // Binary values have no place in an SXF file.
            const size_t end = text_.find('"', pos_ + 1);
            if (end == std::string_view::npos) return Fail(SkipReason::Truncated);
            MarkBad(arg, text_.substr(pos_, end + 1 - pos_));
            pos_ = end + 1;
            return true;
        }
        if (c == '(') {
            arg->kind = Arg::Kind::List;
            return P21List(&arg->items, depth + 1);
        }
        if (IsLetter(c) || c == '_') {
            std::string_view name;
            Keyword(&name);
            SkipBlanks();
            if (Peek() != '(') {
                // A bare word such as "nan" or "inf" is no value.
                MarkBad(arg, name);
                return true;
            }
            arg->kind = Arg::Kind::Typed;
            arg->text = name;
            return P21List(&arg->items, depth + 1);
        }
        if (IsDigit(c) || c == '+' || c == '-' || c == '.') {
            // The token runs on over name characters, points and an
            // exponent's sign; it is a number when all of it is one.
            const auto inToken = [&](size_t at) {
                const char t = text_[at];
                return IsNameChar(t) || t == '.' ||
                       ((t == '+' || t == '-') && (text_[at - 1] == 'E' || text_[at - 1] == 'e'));
            };
            const size_t start = pos_;
            const size_t length = ScanNumber(text_.substr(start), arg);
            if (length > 0 && (start + length == text_.size() || !inToken(start + length))) {
                pos_ = start + length;
                return true;
            }
            ++pos_;
            while (pos_ < text_.size() && inToken(pos_)) ++pos_;
            MarkBad(arg, text_.substr(start, pos_ - start));
            return true;
        }
        return Fail(SkipReason::Syntax);
    }

    // At "(": the values up to the matching ")".
    bool P21List(ArgList* items, int depth) {
        if (depth > kMaxNesting) return Fail(SkipReason::TooDeep);
        ++pos_;
        SkipBlanks();
        if (Peek() == ')') {
            ++pos_;
            return true;
        }
        std::vector<Arg>& level = scratch_->level[depth];
        level.clear();
        while (true) {
            level.emplace_back();
            if (!P21Value(&level.back(), depth)) return false;
            SkipBlanks();
            if (AtEnd()) return Fail(SkipReason::Truncated);
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            if (Peek() == ')') {
                ++pos_;
                *items = MoveOut(&level);
                return true;
            }
            return Fail(SkipReason::Syntax);
        }
    }

    // NAME(args) at the current position.
    bool P21Entity(Entity* entity, int depth) {
        SkipBlanks();
        if (AtEnd()) return Fail(SkipReason::Truncated);
        if (!Keyword(&entity->name)) return Fail(SkipReason::Syntax);
        SkipBlanks();
        if (Peek() != '(') return Fail(SkipReason::Syntax);
        return P21List(&entity->args, depth + 1);
    }

    // "#n = NAME(...);" or "#n = (A(...) B(...));" from the "#".
    bool P21Instance(Instance* inst) {
        ++pos_;
        if (!Digits(&inst->id)) return Fail(SkipReason::Syntax);
        SkipBlanks();
        if (AtEnd()) return Fail(SkipReason::Truncated);
        if (Peek() != '=') return Fail(SkipReason::NoEquals);
        ++pos_;
        SkipBlanks();
        if (Peek() == '(') {
            inst->complex = true;
            ++pos_;
            std::vector<Entity>& parts = scratch_->parts;
            parts.clear();
            while (true) {
                SkipBlanks();
                if (AtEnd()) return Fail(SkipReason::Truncated);
                if (Peek() == ')') {
                    ++pos_;
                    break;
                }
                parts.emplace_back();
                if (!P21Entity(&parts.back(), 1)) return false;
            }
            if (parts.empty()) return Fail(SkipReason::Syntax);
            inst->parts = arena_->Copy(parts.data(), parts.size());
        } else {
            Entity entity;
            if (!P21Entity(&entity, 0)) return false;
            inst->parts = arena_->Copy(&entity, 1);
        }
        SkipBlanks();
        if (AtEnd()) return Fail(SkipReason::Truncated);
        if (Peek() != ';') return Fail(SkipReason::Syntax);
        ++pos_;
        return true;
    }

    // ---- SFC ----------------------------------------------------------

    // At "\'": the string up to the closing "\'".
    bool SfcString(Arg* arg) {
        pos_ += 2;
        arg->kind = Arg::Kind::String;
        bool cut = false;
        std::string& out = scratch_->text;
        out.clear();
        while (true) {
            if (pos_ >= text_.size()) return Fail(SkipReason::UnterminatedString);
            size_t run = pos_;
            while (run < text_.size() && static_cast<unsigned char>(text_[run]) < 0x80 &&
                   text_[run] != '\\')
                ++run;
            if (run > pos_) {
                AppendRun(&out, text_.substr(pos_, run - pos_), &cut);
                pos_ = run;
                continue;
            }
            const auto u = static_cast<unsigned char>(text_[pos_]);
            if (IsSjisLeadByte(u) && pos_ + 1 < text_.size() &&
                IsSjisTrailByte(static_cast<unsigned char>(text_[pos_ + 1]))) {
                AppendChar(&out, text_.data() + pos_, 2, &cut);
                pos_ += 2;
                continue;
            }
            if (u == '\\' && pos_ + 1 < text_.size()) {
                if (text_[pos_ + 1] == '\'') {
                    pos_ += 2;
                    break;
                }
                if (text_[pos_ + 1] == '\\') {
                    AppendChar(&out, "\\", 1, &cut);
                    pos_ += 2;
                    continue;
                }
            }
            AppendChar(&out, text_.data() + pos_, 1, &cut);
            ++pos_;
        }
        arg->text = KeepString(out);
        if (cut) {
            arg->cut = true;
            ++doc_->counts.stringsCut;
        }
        return true;
    }

    // Inside a quoted SFC argument: a number or a parenthesised list.
    bool SfcContent(std::string_view content, Arg* arg, int depth) {
        size_t i = 0;
        return SfcItem(content, &i, arg, depth) && SfcTail(content, &i);
    }

    static bool SfcTail(std::string_view s, size_t* i) {
        while (*i < s.size() && IsBlank(s[*i])) ++*i;
        return *i == s.size();
    }

    bool SfcItem(std::string_view s, size_t* i, Arg* arg, int depth) {
        while (*i < s.size() && IsBlank(s[*i])) ++*i;
        if (*i < s.size() && s[*i] == '(') {
            if (depth + 1 > kMaxNesting) return Fail(SkipReason::TooDeep);
            arg->kind = Arg::Kind::List;
            ++*i;
            while (*i < s.size() && IsBlank(s[*i])) ++*i;
            if (*i < s.size() && s[*i] == ')') {
                ++*i;
                return true;
            }
            std::vector<Arg>& level = scratch_->level[depth + 1];
            level.clear();
            while (true) {
                level.emplace_back();
                if (!SfcItem(s, i, &level.back(), depth + 1)) return false;
                while (*i < s.size() && IsBlank(s[*i])) ++*i;
                if (*i >= s.size()) return Fail(SkipReason::Syntax);
                if (s[*i] == ',') {
                    ++*i;
                    continue;
                }
                if (s[*i] == ')') {
                    ++*i;
                    arg->items = MoveOut(&level);
                    return true;
                }
                return Fail(SkipReason::Syntax);
            }
        }
        // The token runs up to a comma, a parenthesis or a blank; it is a
        // number when all of it is one.
        const auto ends = [&](size_t at) {
            return at == s.size() || s[at] == ',' || s[at] == ')' || s[at] == '(' || IsBlank(s[at]);
        };
        const size_t start = *i;
        const size_t length = ScanNumber(s.substr(start), arg);
        if (length > 0 && ends(start + length)) {
            *i = start + length;
            return true;
        }
        while (!ends(*i)) ++*i;
        MarkBad(arg, s.substr(start, *i - start));
        return true;
    }

    // The joined body of one SFC record: "#n = name(args)".
    bool SfcRecord(Instance* inst) {
        SkipBlanks();
        if (Peek() != '#') {
            fault_ = SkipReason::Syntax;  // an empty record is no feature either
            return false;
        }
        ++pos_;
        if (!Digits(&inst->id)) return Fail(SkipReason::Syntax);
        SkipBlanks();
        if (Peek() != '=') return Fail(AtEnd() ? SkipReason::Truncated : SkipReason::NoEquals);
        ++pos_;
        SkipBlanks();
        Entity entity;
        if (!Keyword(&entity.name)) return Fail(SkipReason::Syntax);
        SkipBlanks();
        if (Peek() != '(') return Fail(SkipReason::Syntax);
        ++pos_;
        SkipBlanks();
        std::vector<Arg>& level = scratch_->level[0];
        level.clear();
        if (Peek() == ')') {
            ++pos_;
        } else {
            while (true) {
                SkipBlanks();
                if (AtEnd()) return Fail(SkipReason::Truncated);
                level.emplace_back();
                Arg& arg = level.back();
                if (Peek() == '\\' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                    if (!SfcString(&arg)) return false;
                } else if (Peek() == '\'') {
                    const size_t end = text_.find('\'', pos_ + 1);
                    if (end == std::string_view::npos) return Fail(SkipReason::UnterminatedString);
                    const std::string_view content = text_.substr(pos_ + 1, end - pos_ - 1);
                    pos_ = end + 1;
                    if (!SfcContent(content, &arg, 1)) return false;
                } else {
                    return Fail(SkipReason::Syntax);
                }
                SkipBlanks();
                if (AtEnd()) return Fail(SkipReason::Truncated);
                if (Peek() == ',') {
                    ++pos_;
                    continue;
                }
                if (Peek() == ')') {
                    ++pos_;
                    break;
                }
                return Fail(SkipReason::Syntax);
            }
        }
        entity.args = MoveOut(&level);
        SkipBlanks();
        if (Peek() == ';') ++pos_;  // not written, but harmless
        SkipBlanks();
        if (!AtEnd()) return Fail(SkipReason::Syntax);
        inst->parts = arena_->Copy(&entity, 1);
        return true;
    }
};

void CountSkip(Document* doc, SkipReason reason, size_t offset) {
    ++doc->counts.skipped;
    ++doc->counts.byReason[static_cast<size_t>(reason)];
    if (doc->skips.size() < Document::kMaxSkipsKept) doc->skips.push_back({reason, offset});
}

// The start of the next line after `from` that can begin a record: "#"
// with a digit, a comment, or "ENDSEC".
size_t NextRecordLine(std::string_view text, size_t from) {
    size_t p = from;
    while (true) {
        const size_t nl = text.find('\n', p);
        if (nl == std::string_view::npos) return text.size();
        p = nl + 1;
        size_t q = p;
        while (q < text.size() && (text[q] == ' ' || text[q] == '\t' || text[q] == '\r')) ++q;
        if (q + 1 < text.size() && text[q] == '#' && IsDigit(text[q + 1])) return q;
        if (text.substr(q, 2) == "/*" || text.substr(q, 6) == "ENDSEC") return q;
    }
}

// The end of the SFC record whose body begins at `from`: the first "*/"
// before any line that opens a record or ends the DATA section ("/*SXF",
// "ENDSEC" after blanks), with `closed` set; else the start of that line
// (or the end of the text). A line at a time, so that a file of records
// without closing markers is still read in linear time.
size_t FindSfcRecordEnd(std::string_view text, size_t from, bool* closed) {
    size_t line = from;
    while (true) {
        const size_t nl = text.find('\n', line);
        const size_t lineEnd = nl == std::string_view::npos ? text.size() : nl;
        for (size_t at = line; at + 1 < lineEnd;) {
            const void* star = std::memchr(text.data() + at, '*', lineEnd - 1 - at);
            if (star == nullptr) break;
            at = static_cast<size_t>(static_cast<const char*>(star) - text.data());
            if (text[at + 1] == '/') {
                *closed = true;
                return at;
            }
            ++at;
        }
        *closed = false;
        if (nl == std::string_view::npos) return text.size();
        size_t q = nl + 1;
        while (q < text.size() && (text[q] == ' ' || text[q] == '\t' || text[q] == '\r')) ++q;
        if (text.substr(q, 5) == "/*SXF" || text.substr(q, 6) == "ENDSEC") return q;
        line = nl + 1;
    }
}

// At "/*SXF": one SFC record up to the comment's end. The lines between the
// markers are joined without their line ends, also inside a string: a wrap
// is the writer's, not the text's.
void ReadSfcRecord(Reader* r) {
    std::string_view text = r->text_;
    const size_t start = r->pos_;
    size_t p = start + 5;
    uint8_t marker = 1;
    if (text.substr(p, 3) == "3.1") {
        marker = 3;
        p += 3;
    } else if (text.substr(p, 1) == "3") {
        marker = 2;
        p += 1;
    }
    // A marker of some later version ("/*SXF3.2") opens a record all the
    // same: the rest of the marker word is no part of the record.
    while (p < text.size() && !IsBlank(text[p]) && text[p] != '#' && text[p] != '*') ++p;
    // A record whose closing marker is missing ends before the next line
    // that opens a record or ends the section: that line is read as it
    // stands, instead of going down with the broken record. Looking for the
    // marker only up to there keeps a file without any linear.
    bool closed = false;
    const size_t end = FindSfcRecordEnd(text, p, &closed);
    r->pos_ = closed ? end + 2 : end;

    // The closing marker's word before "*/": "SXF" and whatever version
    // follows it up to the "*/".
    size_t bodyEnd = end;
    const std::string_view record = text.substr(p, end > p ? end - p : 0);
    const size_t found = record.rfind("SXF");
    if (found != std::string_view::npos) {
        const size_t word = p + found;
        bool plain = true;
        for (size_t i = word; i < end; ++i) plain = plain && !IsBlank(text[i]);
        if (plain) bodyEnd = word;
    }
    Document* doc = r->doc_;
    if (!closed) {
        CountSkip(doc, SkipReason::Truncated, start);
        return;
    }
    // The body's lines joined a run at a time. Most records are one line
    // between the markers' lines: that line is read where it stands.
    size_t first = p, last = bodyEnd;
    while (first < last && (text[first] == '\r' || text[first] == '\n')) ++first;
    while (last > first && (text[last - 1] == '\r' || text[last - 1] == '\n')) --last;
    std::string_view body = text.substr(first, last - first);
    if (body.find('\n') != std::string_view::npos || body.find('\r') != std::string_view::npos) {
        std::string& joined = r->scratch_->body;
        joined.clear();
        for (size_t i = first; i < last;) {
            size_t run = i;
            while (run < last && text[run] != '\r' && text[run] != '\n') ++run;
            joined.append(text.data() + i, run - i);
            i = run;
            while (i < last && (text[i] == '\r' || text[i] == '\n')) ++i;
        }
        body = joined;
    }
    Reader sub(body, doc, r->scratch_);
    Instance inst;
    inst.marker = marker;
    inst.offset = start;
    const size_t badBefore = doc->counts.badValues;
    if (!sub.SfcRecord(&inst)) {
        doc->counts.badValues = badBefore;
        CountSkip(doc, sub.fault_, start);
        return;
    }
    inst.hasBad = sub.hasBad_;
    doc->features.push_back(std::move(inst));
}

// The lines from `from` to the end. Writers put a record on a line of its
// own, so a list sized for that many grows no more and never moves what it
// holds; a file of longer lines only wastes a little of the room.
size_t LinesFrom(std::string_view text, size_t from, size_t to) {
    size_t lines = 1;
    const char* at = text.data() + from;
    const char* end = text.data() + std::min(to, text.size());
    while (const void* nl = std::memchr(at, '\n', static_cast<size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(nl) + 1;
    }
    return lines;
}

// How a reading of the DATA section ended.
enum class DataEnd : uint8_t {
    Stop,     // at a record that starts at or after the reading's stop
    EndSec,   // at "ENDSEC;"
    TextEnd,  // at the end of the text: the file is cut short
};

// The DATA section's records from the current position, up to "ENDSEC;",
// the end of the text, or the first record that starts at or after `stop`.
// The lists are sized for the lines up to `sizeTo`.
DataEnd ReadData(Reader* r, size_t stop = std::string_view::npos,
                 size_t sizeTo = std::string_view::npos) {
    Document* doc = r->doc_;
    // Each list is sized once, at its first record (counted even when
    // that record is skipped, so that a file of broken records stays linear).
    bool sizedInstances = false, sizedFeatures = false;
    while (true) {
        r->SkipBlanks(true);
        if (r->AtEnd()) return DataEnd::TextEnd;
        if (r->pos_ >= stop) return DataEnd::Stop;
        const size_t start = r->pos_;
        if (r->text_.substr(start, 5) == "/*SXF") {
            if (!sizedFeatures) doc->features.reserve(LinesFrom(r->text_, start, sizeTo));
            sizedFeatures = true;
            ReadSfcRecord(r);
            continue;
        }
        if (r->TakeWord("ENDSEC")) return DataEnd::EndSec;
        if (r->Peek() == '#') {
            if (!sizedInstances) doc->instances.reserve(LinesFrom(r->text_, start, sizeTo));
            sizedInstances = true;
            // Read in place: the list's last slot is the record, given back
            // when the record is skipped.
            Instance& inst = doc->instances.emplace_back();
            inst.offset = start;
            r->hasBad_ = false;
            const size_t badBefore = doc->counts.badValues;
            if (r->P21Instance(&inst)) {
                inst.hasBad = r->hasBad_;
                continue;
            }
            doc->instances.pop_back();
            doc->counts.badValues = badBefore;
            CountSkip(doc, r->fault_, start);
        } else {
            CountSkip(doc, r->AtEnd() ? SkipReason::Truncated : SkipReason::Syntax, start);
        }
        r->pos_ = NextRecordLine(r->text_, start);
    }
}

// ---- A big DATA section read in pieces side by side ----
//
// The section is cut at lines that open a record ("#" and a digit, or
// "/*SXF"), and each piece is read on its own thread into a Document of
// its own, up to the first record at or after the next cut. A piece counts
// only when the piece before it ended exactly at its cut: reading holds no
// state between records but its position, so the pieces then give what
// one reading from the start gives. A cut that fell inside a record (a
// string over lines, a comment) is found so, and that piece is read again
// from where the one before it ended.

constexpr size_t kMinPieceBytes = size_t{4} << 20;
constexpr unsigned kMaxPieces = 8;

// The line starts at which the section [from, end) is cut, in order.
std::vector<size_t> PieceCuts(std::string_view text, size_t from) {
    std::vector<size_t> cuts;
    const size_t bytes = text.size() - from;
    const unsigned threads = std::thread::hardware_concurrency();
    const size_t pieces = std::min<size_t>({threads, kMaxPieces, bytes / kMinPieceBytes});
    for (size_t k = 1; k < pieces; ++k) {
        size_t p = std::max(from + bytes / pieces * k, cuts.empty() ? from : cuts.back() + 1);
        while (true) {
            const size_t nl = text.find('\n', p);
            if (nl == std::string_view::npos) return cuts;
            p = nl + 1;
            if ((p + 1 < text.size() && text[p] == '#' && IsDigit(text[p + 1])) ||
                text.substr(p, 5) == "/*SXF")
                break;
        }
        cuts.push_back(p);
    }
    return cuts;
}

struct Piece {
    size_t begin = 0, stop = std::string_view::npos;
    Document doc;
    size_t endedAt = 0;
    DataEnd how = DataEnd::TextEnd;
    bool done = false;
    std::exception_ptr error;

    void Read(std::string_view text) {
        try {
            auto scratch = std::make_unique<Scratch>();
            Reader r(text, &doc, scratch.get());
            r.pos_ = begin;
            how = ReadData(&r, stop, stop);
            endedAt = r.pos_;
            done = true;
        } catch (...) {
            error = std::current_exception();
        }
    }
};

// Moves a piece's records, counts and arena into the Document.
void TakePiece(Document* doc, Piece* piece) {
    Document& from = piece->doc;
    doc->instances.insert(doc->instances.end(), from.instances.begin(), from.instances.end());
    doc->features.insert(doc->features.end(), from.features.begin(), from.features.end());
    doc->counts.skipped += from.counts.skipped;
    for (size_t i = 0; i < std::size(doc->counts.byReason); ++i)
        doc->counts.byReason[i] += from.counts.byReason[i];
    doc->counts.badValues += from.counts.badValues;
    doc->counts.stringsCut += from.counts.stringsCut;
    for (const Skip& skip : from.skips) {
        if (doc->skips.size() < Document::kMaxSkipsKept) doc->skips.push_back(skip);
    }
    doc->pieceArenas.push_back(std::move(from.arena));
    for (auto& arena : from.pieceArenas) doc->pieceArenas.push_back(std::move(arena));
}

// The DATA section from the reader's position, in pieces when it is big.
DataEnd ReadDataInPieces(Reader* r) {
    const std::vector<size_t> cuts = PieceCuts(r->text_, r->pos_);
    if (cuts.empty()) return ReadData(r);
    std::vector<Piece> pieces(cuts.size());
    for (size_t i = 0; i < cuts.size(); ++i) {
        pieces[i].begin = cuts[i];
        pieces[i].stop = i + 1 < cuts.size() ? cuts[i + 1] : std::string_view::npos;
    }
    std::vector<std::thread> threads;
    for (Piece& piece : pieces) {
        try {
            threads.emplace_back([&piece, text = r->text_] { piece.Read(text); });
        } catch (const std::system_error&) {
            break;  // a piece not read on a thread of its own is read below
        }
    }
    DataEnd how = DataEnd::TextEnd;
    std::exception_ptr error;
    try {
        // Sized for the whole section: the pieces' records join its lists.
        how = ReadData(r, cuts[0]);
    } catch (...) {
        error = std::current_exception();
    }
    for (std::thread& t : threads) t.join();
    if (error) std::rethrow_exception(error);
    for (Piece& piece : pieces) {
        if (piece.error) std::rethrow_exception(piece.error);
    }

    size_t total = r->doc_->instances.size(), features = r->doc_->features.size();
    for (const Piece& piece : pieces) {
        total += piece.doc.instances.size();
        features += piece.doc.features.size();
    }
    r->doc_->instances.reserve(total);
    r->doc_->features.reserve(features);
    for (Piece& piece : pieces) {
        if (how != DataEnd::Stop) break;  // the section ended before this piece
        if (piece.done && r->pos_ == piece.begin) {
            TakePiece(r->doc_, &piece);
            how = piece.how;
            r->pos_ = piece.endedAt;
        } else {
            how = ReadData(r, piece.stop, piece.stop);
        }
    }
    return how;
}

bool ReadHeader(Reader* r) {
    Document* doc = r->doc_;
    while (true) {
        r->SkipBlanks();
        if (r->AtEnd()) return false;
        if (r->TakeWord("ENDSEC")) return true;
        const size_t start = r->pos_;
        Entity entity;
        r->hasBad_ = false;
        if (r->P21Entity(&entity, 0)) {
            r->SkipBlanks();
            if (r->Peek() == ';') {
                ++r->pos_;
                doc->header.push_back(std::move(entity));
                continue;
            }
            r->fault_ = r->AtEnd() ? SkipReason::Truncated : SkipReason::Syntax;
        }
        CountSkip(doc, r->fault_, start);
        // Header entries are not numbered: go on after the next ";" or line.
        const size_t semi = r->text_.find(';', start);
        const size_t line = r->text_.find('\n', start);
        const size_t next = std::min(semi == std::string_view::npos ? r->text_.size() : semi + 1,
                                     line == std::string_view::npos ? r->text_.size() : line + 1);
        r->pos_ = std::max(next, start + 1);
    }
}

}  // namespace

std::string_view Instance::name() const { return parts.empty() ? std::string_view() : parts.front().name; }

ArgList Instance::args() const { return parts.empty() ? ArgList() : parts.front().args; }

void* Arena::Bytes(size_t bytes) {
    bytes = (bytes + kAlign - 1) / kAlign * kAlign;
    if (bytes > left_) {
        // A large request gets a block of its own, so that the current
        // block's rest is not thrown away for it.
        if (bytes > kBlockBytes / 4) {
            blocks_.emplace_back(new unsigned char[bytes]);
            return blocks_.back().get();
        }
        blocks_.emplace_back(new unsigned char[kBlockBytes]);
        next_ = blocks_.back().get();
        left_ = kBlockBytes;
    }
    void* at = next_;
    next_ += bytes;
    left_ -= bytes;
    return at;
}

std::string_view Arena::Copy(std::string_view text) {
    // An empty text still points somewhere, so that it can be copied from.
    if (text.empty()) return {"", 0};
    char* to = Allocate<char>(text.size());
    std::memcpy(to, text.data(), text.size());
    return {to, text.size()};
}

namespace {

// offset / step for an offset of 32 bits, through the step's reciprocal
// `magic` (2^64 / step rounded up): two multiplications instead of a
// division on a path every reference takes.
uint64_t QuotientByStep(uint64_t offset, uint64_t step, uint64_t magic) {
    if (step == 1) return offset;
    return static_cast<uint64_t>((static_cast<unsigned __int128>(magic) * offset) >> 64);
}

}  // namespace

const Instance* Document::Find(int64_t id) const {
    if (!dense.empty()) {
        if (id < denseBase) return nullptr;
        const uint64_t offset = static_cast<uint64_t>(id) - static_cast<uint64_t>(denseBase);
        if (offset > UINT32_MAX) return nullptr;
        // The remainder is 0 exactly when offset * magic wraps below magic.
        if (denseStep != 1 && denseMagic * offset > denseMagic - 1) return nullptr;
        const uint64_t at = QuotientByStep(offset, denseStep, denseMagic);
        if (at >= dense.size()) return nullptr;
        const uint32_t slot = dense[static_cast<size_t>(at)];
        return slot != 0 ? &instances[slot - 1] : nullptr;
    }
    const auto it = std::lower_bound(index.begin(), index.end(), id,
                                     [](const std::pair<int64_t, size_t>& e, int64_t v) {
                                         return e.first < v;
                                     });
    if (it == index.end() || it->first != id) return nullptr;
    return &instances[it->second];
}

DerefStatus Document::Deref(const Arg& arg, int depth, const Instance** out) const {
    *out = nullptr;
    if (arg.kind != Arg::Kind::Ref) return DerefStatus::NotReference;
    if (depth >= kMaxRefDepth) return DerefStatus::TooDeep;
    *out = Find(arg.integer);
    return *out ? DerefStatus::Ok : DerefStatus::Missing;
}

namespace {

// The references inside one argument tree, walked with a stack of our own.
void CollectRefs(ArgList args, std::vector<int64_t>* refs) {
    std::vector<const Arg*> stack;
    for (const Arg& a : args) stack.push_back(&a);
    while (!stack.empty()) {
        const Arg* a = stack.back();
        stack.pop_back();
        if (a->kind == Arg::Kind::Ref) refs->push_back(a->integer);
        for (const Arg& item : a->items) stack.push_back(&item);
    }
}

}  // namespace

Document::ReferenceReport Document::CheckReferences() const {
    ReferenceReport report;
    const size_t n = instances.size();
    // Each instance's targets as indices; missing ones reported once here.
    std::vector<std::vector<size_t>> targets(n);
    std::vector<int64_t> refs;
    for (size_t i = 0; i < n; ++i) {
        refs.clear();
        for (const Entity& e : instances[i].parts) CollectRefs(e.args, &refs);
        for (int64_t id : refs) {
            const Instance* target = Find(id);
            if (!target) {
                report.missing.emplace_back(instances[i].id, id);
                continue;
            }
            targets[i].push_back(static_cast<size_t>(target - instances.data()));
        }
    }
    // Depth-first search with an explicit stack: 0 unseen, 1 on the path,
    // 2 done. An edge to an instance on the path closes a cycle.
    std::vector<uint8_t> state(n, 0);
    std::vector<std::pair<size_t, size_t>> stack;  // (instance, next edge)
    for (size_t root = 0; root < n; ++root) {
        if (state[root] != 0) continue;
        state[root] = 1;
        stack.emplace_back(root, 0);
        while (!stack.empty()) {
            auto& [node, edge] = stack.back();
            if (edge < targets[node].size()) {
                const size_t next = targets[node][edge++];
                if (state[next] == 1) {
                    report.cyclic.push_back(instances[next].id);
                } else if (state[next] == 0) {
                    state[next] = 1;
                    stack.emplace_back(next, 0);
                }
            } else {
                state[node] = 2;
                stack.pop_back();
            }
        }
    }
    std::sort(report.cyclic.begin(), report.cyclic.end());
    report.cyclic.erase(std::unique(report.cyclic.begin(), report.cyclic.end()),
                        report.cyclic.end());
    return report;
}

namespace {

// The lookup by position for numbers in steps, within 2^32 of each
// other: slot (id - first) / step. False, with nothing built, when the
// numbers are too sparse for it or one repeats.
bool BuildDenseLookup(Document* doc) {
    const std::vector<Instance>& in = doc->instances;
    const size_t n = in.size();
    if (n == 0 || n >= UINT32_MAX) return false;
    int64_t lo = in[0].id, hi = in[0].id;
    for (const Instance& i : in) {
        lo = std::min(lo, i.id);
        hi = std::max(hi, i.id);
    }
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    if (span > UINT32_MAX) return false;
    uint64_t step = 0;
    for (const Instance& i : in) {
        uint64_t a = static_cast<uint64_t>(i.id) - static_cast<uint64_t>(lo);
        if (step != 0 && a % step == 0) continue;
        uint64_t b = step;
        while (b != 0) a = std::exchange(b, a % b);
        step = a;
        if (step == 1) break;
    }
    if (step == 0) step = 1;
    const uint64_t slots = span / step + 1;
    if (slots >= 2 * static_cast<uint64_t>(n) + 1024) return false;
    doc->denseBase = lo;
    doc->denseStep = step;
    doc->denseMagic = UINT64_MAX / step + 1;
    doc->dense.assign(static_cast<size_t>(slots), 0);
    for (size_t k = 0; k < n; ++k) {
        const uint64_t offset = static_cast<uint64_t>(in[k].id) - static_cast<uint64_t>(lo);
        uint32_t& slot = doc->dense[QuotientByStep(offset, step, doc->denseMagic)];
        if (slot != 0) {
            doc->dense = {};
            return false;
        }
        slot = static_cast<uint32_t>(k + 1);
    }
    return true;
}

// The index sorted by number, the repeats taken out of the list and
// counted, and then the lookup by position if the rest allows it.
void BuildIndex(Document* doc) {
    doc->index.reserve(doc->instances.size());
    for (size_t i = 0; i < doc->instances.size(); ++i) doc->index.emplace_back(doc->instances[i].id, i);
    // Writers number their instances in file order: such a list needs no sort.
    const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(doc->index.begin(), doc->index.end(), byId))
        std::stable_sort(doc->index.begin(), doc->index.end(), byId);
    const auto sameId = [](const auto& a, const auto& b) { return a.first == b.first; };
    if (std::adjacent_find(doc->index.begin(), doc->index.end(), sameId) == doc->index.end()) return;
    std::vector<std::pair<int64_t, size_t>> unique;
    unique.reserve(doc->index.size());
    std::vector<bool> drop(doc->instances.size(), false);
    for (const auto& entry : doc->index) {
        if (!unique.empty() && unique.back().first == entry.first) {
            drop[entry.second] = true;
            CountSkip(doc, SkipReason::DuplicateId, doc->instances[entry.second].offset);
            continue;
        }
        unique.push_back(entry);
    }
    // Take the repeats out of the list and renumber the index.
    std::vector<Instance> kept;
    kept.reserve(unique.size());
    for (size_t i = 0; i < doc->instances.size(); ++i)
        if (!drop[i]) kept.push_back(std::move(doc->instances[i]));
    doc->instances = std::move(kept);
    unique.clear();
    for (size_t i = 0; i < doc->instances.size(); ++i) unique.emplace_back(doc->instances[i].id, i);
    std::sort(unique.begin(), unique.end());
    doc->index = std::move(unique);
    if (BuildDenseLookup(doc)) doc->index = {};
}

}  // namespace

Document ReadSxfText(std::string_view text) {
    Document doc;
    Scratch scratch;
    Reader r(text, &doc, &scratch);
    r.SkipBlanks();
    if (!r.TakeWord("ISO-10303-21")) {
        doc.frame = FrameFault::NotIso;
        return doc;
    }
    r.SkipBlanks();
    if (!r.TakeWord("HEADER") || !ReadHeader(&r)) {
        doc.frame = r.AtEnd() ? FrameFault::Truncated : FrameFault::NoData;
        return doc;
    }
    r.SkipBlanks();
    bool data = r.TakeWord("DATA");
    if (!data && r.text_.substr(r.pos_, 4) == "DATA") {
        // "DATA(...);" of later editions names the section.
        r.pos_ += 4;
        Entity name;
        r.SkipBlanks();
        if (r.Peek() == '(' && r.P21List(&name.args, 1)) {
            r.SkipBlanks();
            if (r.Peek() == ';') {
                ++r.pos_;
                data = true;
            }
        }
    }
    if (!data) {
        doc.frame = r.AtEnd() ? FrameFault::Truncated : FrameFault::NoData;
        return doc;
    }
    if (ReadDataInPieces(&r) == DataEnd::TextEnd) doc.frame = FrameFault::Truncated;
    if (doc.frame == FrameFault::None) {
        r.SkipBlanks();
        if (!r.TakeWord("END-ISO-10303-21")) doc.frame = FrameFault::Truncated;
    }

    // The lookup by number. Writers number their instances in steps (1, 2,
    // ... or 10, 20, ...): such numbers are looked up by position, and a
    // number that repeats shows there first. Sparse or repeated numbers
    // take the sorted index; a repeated number keeps the first instance.
    if (!BuildDenseLookup(&doc)) BuildIndex(&doc);
    return doc;
}

}  // namespace sxfcommon
