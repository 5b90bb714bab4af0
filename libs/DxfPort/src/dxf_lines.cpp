#include "dxf_lines.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include <iconv.h>
#include <unistd.h>

#include "platform/sjis.h"

namespace dxflines {

const char* const kReasonBinary = "このDXFファイルは読み込めません（バイナリ形式）。";
const char* const kReasonTruncated = "DXFファイルが途中で切れています。";
const char* const kReasonGroupCode = "DXFファイルのグループコードが読めません。";
const char* const kReasonNumber = "DXFファイルの数値が読めません。";
// A file that another program cut or changed while it was read.
const char* const kCauseChanged = "読み込み中にファイルが短くなりました。";

namespace {

constexpr size_t kNpos = std::string_view::npos;

// A code line as ParseInt reads it, the plain digits of nearly every code
// taken without the general parse: the code lines are half the file's
// lines, and every pass reads them all.
bool GroupCode(std::string_view line, int* out) {
    size_t b = 0, e = line.size();
    while (b < e && (line[b] == ' ' || line[b] == '\t')) ++b;
    while (e > b && (line[e - 1] == ' ' || line[e - 1] == '\t' || line[e - 1] == '\r')) --e;
    if (b < e && line[b] == '+') ++b;
    if (b == e || e - b > 9) return ParseInt(line, out);
    int v = 0;
    for (size_t i = b; i < e; ++i) {
        const unsigned d = static_cast<unsigned char>(line[i]) - static_cast<unsigned>('0');
        if (d > 9) return ParseInt(line, out);
        v = v * 10 + static_cast<int>(d);
    }
    *out = v;
    return true;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    size_t e = s.size();
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code point of a "\U+XXXX" escape at `pos`, or -1 when none starts there.
long EscapeAt(std::string_view s, size_t pos) {
    if (pos + 7 > s.size() || s[pos] != '\\' || AsciiUpper(s[pos + 1]) != 'U' || s[pos + 2] != '+')
        return -1;
    long cp = 0;
    for (size_t i = pos + 3; i < pos + 7; ++i) {
        const int h = HexValue(s[i]);
        if (h < 0) return -1;
        cp = cp * 16 + h;
    }
    return cp;
}

void AppendUtf8(long cp, std::string* out) {
    if (cp < 0x80) {
        out->push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The length of the well-formed UTF-8 character at `pos`, 0 when malformed.
size_t Utf8CharLength(std::string_view s, size_t pos) {
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    size_t n = 0;
    unsigned long cp = 0;
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (pos + n > s.size()) return 0;
    for (size_t i = 1; i < n; ++i) {
        const unsigned char t = static_cast<unsigned char>(s[pos + i]);
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// UTF-8 (escapes already decoded or not) to CP932, a character by "?" where
// CP932 has none. Most texts convert whole; only a failing text is walked.
std::string Utf8ToCp932Lossy(std::string_view utf8) {
    std::string out;
    if (Utf8ToSjis(utf8, &out)) return out;
    out.clear();
    std::string one;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t n = Utf8CharLength(utf8, pos);
        if (n == 0) {
            out.push_back('?');
            ++pos;
            continue;
        }
        if (n == 1) {
            out.push_back(utf8[pos]);
        } else if (Utf8ToSjis(utf8.substr(pos, n), &one)) {
            out += one;
        } else {
            out.push_back('?');
        }
        pos += n;
    }
    return out;
}

// Replaces "\U+XXXX" escapes of a UTF-8 text by their characters; an escape
// of a surrogate (no character alone) becomes "?".
std::string DecodeEscapesUtf8(std::string_view s) {
    if (s.find('\\') == kNpos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        const long cp = EscapeAt(s, pos);
        if (cp < 0) {
            out.push_back(s[pos++]);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDFFF) out.push_back('?');
        else if (cp == 0) out.push_back('?');
        else AppendUtf8(cp, &out);
        pos += 7;
    }
    return out;
}

std::string CodePointToCp932(long cp) {
    if (cp <= 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return "?";
    std::string utf8;
    AppendUtf8(cp, &utf8);
    return Utf8ToCp932Lossy(utf8);
}

// A code page's bytes to UTF-8 through iconv, a byte it does not define as
// "?". Returns false when iconv has no such page.
bool CodePageToUtf8(const std::string& page, std::string_view in, std::string* out) {
    iconv_t cd = iconv_open("UTF-8", page.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out->clear();
    std::string buf(in);
    char* src = buf.data();
    size_t left = buf.size();
    char chunk[1024];
    while (left > 0) {
        char* dst = chunk;
        size_t room = sizeof(chunk);
        const size_t r = iconv(cd, &src, &left, &dst, &room);
        out->append(chunk, static_cast<size_t>(dst - chunk));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // A byte the page does not define, or a cut character at the end.
            out->push_back('?');
            ++src;
            --left;
        }
    }
    iconv_close(cd);
    return true;
}

}  // namespace

size_t ReadLine(std::string_view text, size_t pos, std::string_view* line) {
    if (pos >= text.size()) {
        *line = std::string_view();
        return 0;
    }
    const size_t nl = text.find('\n', pos);
    size_t lineEnd = (nl == kNpos) ? text.size() : nl;
    const size_t consumed = (nl == kNpos) ? text.size() - pos : nl + 1 - pos;
    if (nl != kNpos && lineEnd > pos && text[lineEnd - 1] == '\r') --lineEnd;
    size_t b = pos;
    while (b < lineEnd && text[b] == ' ') ++b;
    *line = text.substr(b, lineEnd - b);
    return consumed;
}

size_t WholeCharPrefix(std::string_view line, size_t maxBytes, Encoding encoding, bool dbcs) {
    if (line.size() <= maxBytes) return line.size();
    if (encoding == Encoding::kUtf8) {
        size_t p = maxBytes;
        while (p > 0 && (static_cast<unsigned char>(line[p]) & 0xC0) == 0x80) --p;
        return p;
    }
    if (encoding == Encoding::kCodePage && !dbcs) return maxBytes;
    size_t p = 0;
    for (;;) {
        size_t n;
        if (encoding == Encoding::kCp932) {
            n = SjisCharLength(line, p);
        } else {
            const unsigned char c = static_cast<unsigned char>(line[p]);
            n = (c >= 0x81 && c <= 0xFE && p + 1 < line.size()) ? 2 : 1;
        }
        if (p + n > maxBytes) return p;
        p += n;
    }
}

size_t GetCharacter(const char* src, size_t avail, char* dst, size_t limit, Encoding encoding) {
    if (limit == 0 || dst == nullptr) return 0;
    std::memset(dst, 0, limit);
    if (src == nullptr) return 0;
    std::string_view line;
    const size_t consumed = ReadLine(std::string_view(src, avail), 0, &line);
    const size_t n = WholeCharPrefix(line, limit - 1, encoding);
    std::memcpy(dst, line.data(), n);
    return consumed;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

bool ParseDouble(std::string_view value, double* out) {
    std::string_view s = Trim(value);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    // from_chars, not strtod: the process locale may write decimals with ",".
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

bool ParseInt(std::string_view value, int* out) {
    std::string_view s = Trim(value);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return false;
    *out = v;
    return true;
}

bool IsBinaryDxf(std::string_view text) {
    static constexpr std::string_view kSentinel = "AutoCAD Binary DXF";
    return text.substr(0, kSentinel.size()) == kSentinel;
}

FileWindow::FileWindow(size_t windowBytes)
    : windowBytes_(std::max<size_t>(windowBytes, 1)), buffer_(windowBytes_) {}

bool FileWindow::Open(const char* path, std::string* why) {
    CFileException error;
    if (!file_.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        *why = ReadErrorCause(static_cast<int>(error.m_lOsError));
        return false;
    }
    try {
        const ULONGLONG length = file_.GetLength();
        // The offsets of the passes and the figure counts are sized for
        // files the 32-bit reads of the native format reach.
        if (length > std::numeric_limits<UINT>::max()) return false;
        size_ = static_cast<size_t>(length);
    } catch (const CFileException& e) {
        *why = ReadErrorCause(static_cast<int>(e.m_lOsError));
        return false;
    }
    base_ = length_ = 0;
    return true;
}

void FileWindow::Fail(const std::string& cause) {
    if (!failed_) cause_ = cause;
    failed_ = true;
}

bool FileWindow::Fill(size_t keepFrom) {
    const size_t end = base_ + length_;
    if (end >= size_ || failed_) return false;
    keepFrom = std::clamp(keepFrom, base_, end);
    // What is kept moves to the front; a window the kept bytes fill grows.
    const size_t kept = end - keepFrom;
    if (keepFrom > base_) {
        std::memmove(buffer_.data(), buffer_.data() + (keepFrom - base_), kept);
        base_ = keepFrom;
        length_ = kept;
    }
    if (length_ == buffer_.size()) {
        buffer_.resize(buffer_.size() * 2);
    } else if (buffer_.size() > 2 * windowBytes_ && length_ < windowBytes_ / 2) {
        // A long entity is past: the window goes back to its size.
        buffer_.resize(windowBytes_);
        buffer_.shrink_to_fit();
    }
    const size_t want = std::min(buffer_.size() - length_, size_ - end);
    size_t done = 0;
    while (done < want) {
        const ssize_t n = ::pread(file_.m_hFile, buffer_.data() + length_ + done, want - done,
                                  static_cast<off_t>(end + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail(ReadErrorCause(errno));
            break;
        }
        if (n == 0) {
            // The file is shorter than it was: what is left is read as its
            // end, and the reader is told.
            Fail(kCauseChanged);
            size_ = end + done;
            break;
        }
        done += static_cast<size_t>(n);
    }
    length_ += done;
    read_ += done;
    return done > 0;
}

void FileWindow::StartAt(size_t pos) {
    // A new walk before what the window holds, or past it, starts it afresh
    // there.
    if (pos >= base_ && pos <= base_ + length_) return;
    base_ = pos;
    length_ = 0;
    hold_ = kNone;
}

size_t FileWindow::KeepFrom(size_t pos) const {
    return hold_ != kNone && hold_ >= base_ && hold_ < pos ? hold_ : pos;
}

size_t FileWindow::ReadLine(size_t pos, std::string_view* line) {
    *line = std::string_view();
    if (pos >= size_) return 0;
    StartAt(pos);
    // One search per line, carried on over the bytes each fill brings.
    const char* nl = nullptr;
    size_t searched = pos;
    for (;;) {
        const size_t end = base_ + length_;
        if (searched < end) {
            nl = static_cast<const char*>(std::memchr(buffer_.data() + (searched - base_), '\n', end - searched));
            if (nl != nullptr) break;
        }
        if (end >= size_) break;
        searched = std::max(searched, end);
        if (!Fill(KeepFrom(pos))) break;
    }
    if (pos >= base_ + length_) return 0;
    // As ReadLine over the whole text: the line end and the leading spaces
    // are not the line's, a "\r" before "\n" belongs to the line end.
    const char* begin = buffer_.data() + (pos - base_);
    const char* lineEnd = nl != nullptr ? nl : buffer_.data() + length_;
    const size_t consumed = static_cast<size_t>(lineEnd - begin) + (nl != nullptr ? 1 : 0);
    if (nl != nullptr && lineEnd > begin && lineEnd[-1] == '\r') --lineEnd;
    while (begin < lineEnd && *begin == ' ') ++begin;
    *line = std::string_view(begin, static_cast<size_t>(lineEnd - begin));
    return consumed;
}

std::string_view FileWindow::Peek(size_t pos, size_t n) {
    if (pos >= size_) return std::string_view();
    StartAt(pos);
    n = std::min(n, size_ - pos);
    while (base_ + length_ < pos + n) {
        if (!Fill(KeepFrom(pos))) break;
    }
    const size_t end = std::min(pos + n, base_ + length_);
    return pos < end ? std::string_view(buffer_.data() + (pos - base_), end - pos) : std::string_view();
}

bool FileWindow::CopyOut(size_t begin, size_t end, std::string* out) {
    out->clear();
    if (begin >= end) return true;
    if (end > size_) {
        Fail(kCauseChanged);
        return false;
    }
    out->resize(end - begin);
    size_t done = 0;
    while (done < out->size()) {
        const ssize_t n = ::pread(file_.m_hFile, &(*out)[done], out->size() - done,
                                  static_cast<off_t>(begin + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(n < 0 ? ReadErrorCause(errno) : std::string(kCauseChanged));
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

PairReader::PairReader(std::string_view text, size_t begin, size_t end)
    : text_(text.substr(0, std::min(end, text.size()))), pos_(std::min(begin, text_.size())),
      end_(text_.size()) {
    // Some writers of UTF-8 files put a byte order mark before the first code.
    if (pos_ == 0 && text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

PairReader::PairReader(FileWindow& window, size_t begin, size_t end)
    : window_(&window), pos_(std::min(begin, window.Size())), end_(std::min(end, window.Size())) {
    if (pos_ > end_) pos_ = end_;
    if (pos_ == 0 && end_ >= 3 && window.Peek(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

size_t PairReader::Line(size_t pos, std::string_view* line) const {
    if (window_ == nullptr) return ReadLine(text_, pos, line);
    // The range ends the text as the end of a text held whole would.
    const size_t consumed = window_->ReadLine(pos, line);
    if (pos + consumed <= end_) return consumed;
    return ReadLine(window_->Peek(pos, end_ - pos), 0, line);
}

int PairReader::Next(Pair* pair) {
    if (reason_ != nullptr || pos_ >= end_) return 0;
    std::string_view codeLine;
    const size_t codeLen = Line(pos_, &codeLine);
    const size_t valuePos = pos_ + codeLen;
    if (valuePos >= end_ && Trim(codeLine).empty()) {
        pos_ = end_;  // blank lines after the last pair
        return 0;
    }
    int code = 0;
    if (!GroupCode(codeLine, &code)) {
        reason_ = kReasonGroupCode;
        return 0;
    }
    if (valuePos >= end_) {
        reason_ = kReasonTruncated;
        return 0;
    }
    std::string_view value;
    const size_t valueLen = Line(valuePos, &value);
    pair->code = code;
    pair->value = value;
    pair->begin = pos_;
    pair->valueBegin = valuePos;
    pair->end = valuePos + valueLen;
    pos_ = pair->end;
    return 1;
}

const Section* SectionIndex::Find(std::string_view name) const {
    for (const Section& s : sections)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

namespace {

// A peek ahead reads past where the walk goes on: over a window, the bytes
// between are held for it.
void HoldFrom(std::string_view, size_t) {}
void HoldFrom(FileWindow& window, size_t pos) { window.Hold(pos); }
void LetGo(std::string_view) {}
void LetGo(FileWindow& window) { window.Release(); }

// The sections of a text held whole or of a file through its window.
template <class Source>
SectionIndex IndexSectionsOf(Source& text, bool binary) {
    SectionIndex index;
    if (binary) {
        index.reason = kReasonBinary;
        return index;
    }
    PairReader reader(text);
    Pair pair;
    Section* open = nullptr;
    const auto bound = [&](size_t at) {
        open->bodyEnd = at;
        open->end = at;
        open->closed = false;
        open = nullptr;
    };
    while (reader.Next(&pair)) {
        if (pair.code != 0) continue;
        const std::string_view name = Trim(pair.value);
        if (open != nullptr) {
            if (SameName(name, "ENDSEC")) {
                open->bodyEnd = pair.begin;
                open->end = pair.end;
                open->closed = true;
                open = nullptr;
                continue;
            }
            if (!SameName(name, "SECTION") && !SameName(name, "EOF")) continue;
            bound(pair.begin);
        }
        if (SameName(name, "EOF")) {
            index.sawEof = true;
            break;
        }
        if (!SameName(name, "SECTION")) continue;
        Section s;
        s.nameLine = pair.end;
        s.body = pair.end;
        // The name pair follows; a section without one has an empty name.
        HoldFrom(text, pair.end);
        PairReader peek(text, pair.end);
        Pair namePair;
        const bool named = peek.Next(&namePair) && namePair.code == 2;
        LetGo(text);
        if (named) {
            s.name = std::string(Trim(namePair.value));
            s.nameLine = namePair.valueBegin;
            s.body = namePair.end;
            reader = PairReader(text, namePair.end);
        }
        index.sections.push_back(s);
        open = &index.sections.back();
    }
    if (reader.Reason() != nullptr) index.reason = reader.Reason();
    if (open != nullptr) {
        open->cut = true;
        bound(reader.Position());
    }
    return index;
}

}  // namespace

SectionIndex IndexSections(std::string_view text) { return IndexSectionsOf(text, IsBinaryDxf(text)); }

SectionIndex IndexSections(FileWindow& window) {
    return IndexSectionsOf(window, IsBinaryDxf(window.Peek(0, 32)));
}

EntityReader::EntityReader(std::string_view text, const Section& section)
    : text_(text), pairs_(text, section.body, section.bodyEnd), cut_(section.cut) {}

EntityReader::EntityReader(FileWindow& window, const Section& section)
    : window_(&window), pairs_(window, section.body, section.bodyEnd), cut_(section.cut) {}

int EntityReader::Next(Entity* entity) {
    if (again_) {
        again_ = false;
        *entity = againEntity_;
        if (window_ != nullptr && !keeping_) window_->Hold(entity->begin);
        return 1;
    }
    Pair pair;
    if (!havePending_) {
        // Whatever precedes the section's first code 0 belongs to no entity.
        // Each pair is held from its code line, which reading its value may
        // otherwise drop, in case it starts the entity.
        for (;;) {
            if (window_ != nullptr && !keeping_) window_->Hold(pairs_.Position());
            if (!pairs_.Next(&pair)) return 0;
            if (pair.code == 0) break;
        }
    } else {
        pair = pending_;
        havePending_ = false;
    }
    // Over a window the entity is held from its code line on; its name is
    // taken again once its last pair is read, the window perhaps moved.
    if (window_ != nullptr && !keeping_) window_->Hold(pair.begin);
    const size_t nameAt = pair.valueBegin;
    const size_t nameEnd = pair.end;
    entity->name = Trim(pair.value);
    entity->begin = pair.begin;
    entity->body = pair.end;
    const auto named = [&] {
        if (window_ == nullptr) return;
        std::string_view line;
        ReadLine(window_->Peek(nameAt, nameEnd - nameAt), 0, &line);
        entity->name = Trim(line);
    };
    Pair next;
    while (pairs_.Next(&next)) {
        if (next.code == 0) {
            entity->end = next.begin;
            pending_ = next;
            havePending_ = true;
            named();
            return 1;
        }
    }
    // The section's end: the entity is whole unless the file ends in it.
    if (pairs_.Reason() != nullptr) return 0;
    if (cut_) {
        leftCut_ = true;
        return 0;
    }
    entity->end = pairs_.Position();
    named();
    return 1;
}

EntityReader::Bytes EntityReader::BytesOf(size_t begin, size_t end) {
    Bytes b;
    if (window_ == nullptr) {
        b.text = text_;
        return b;
    }
    b.text = window_->Peek(begin, end > begin ? end - begin : 0);
    b.offset = begin;
    return b;
}

Entity EntityReader::Within(const Entity& entity, const Bytes& bytes) {
    Entity e = entity;
    if (bytes.offset == 0) return e;
    e.begin -= bytes.offset;
    e.body -= bytes.offset;
    e.end -= bytes.offset;
    return e;
}

void EntityReader::Keep(size_t pos) {
    keeping_ = true;
    if (window_ != nullptr) window_->Hold(pos);
}

void EntityReader::Again(const Entity& entity) {
    again_ = true;
    againEntity_ = entity;
}

EntityCounts CountEntities(std::string_view text, const Section& section) {
    EntityCounts counts;
    EntityReader reader(text, section);
    Entity e;
    while (reader.Next(&e)) {
        for (const char* n : {"LINE", "CIRCLE", "ARC", "ELLIPSE", "TEXT", "MTEXT"})
            if (SameName(e.name, n)) ++counts.entities;
        for (const char* n : {"POLYLINE", "DIMENSION", "INSERT"}) {
            if (SameName(e.name, n)) {
                ++counts.entities;
                ++counts.objects;
                ++counts.links;
            }
        }
    }
    return counts;
}

namespace {

template <class Source>
HeaderVars ReadHeaderVarsOf(Source& text, const Section& header) {
    HeaderVars vars;
    PairReader reader(text, header.body, header.bodyEnd);
    Pair pair;
    // Copied: over a window the name's line is gone by its values.
    std::string var;
    const auto number = [&](double* target) {
        double v = 0;
        if (ParseDouble(pair.value, &v)) *target = v;
    };
    while (reader.Next(&pair)) {
        if (pair.code == 9) {
            var.assign(Trim(pair.value));
            continue;
        }
        if (SameName(var, "$ACADVER") && pair.code == 1) {
            vars.acadver = std::string(Trim(pair.value));
        } else if (SameName(var, "$DWGCODEPAGE") && pair.code == 3) {
            vars.codepage = std::string(Trim(pair.value));
        } else if (SameName(var, "$EXTMIN")) {
            if (pair.code == 10) number(&vars.xmin);
            if (pair.code == 20) number(&vars.ymin);
        } else if (SameName(var, "$EXTMAX")) {
            if (pair.code == 10) number(&vars.xmax);
            if (pair.code == 20) number(&vars.ymax);
        } else if (SameName(var, "$PDMODE") && pair.code == 70) {
            int v = 0;
            if (ParseInt(pair.value, &v)) vars.pdmode = v;
        } else if (SameName(var, "$DIMTXT") && pair.code == 40) {
            number(&vars.dimtxt);
        } else if (SameName(var, "$DIMTVP") && pair.code == 40) {
            number(&vars.dimtvp);
        }
    }
    // Many writers mark extents they never computed by a lower corner above
    // the upper one (1e20 against -1e20); taken as they stand, they would
    // shrink the drawing to nothing, so such a file counts as one without
    // extents.
    if (vars.xmin > vars.xmax || vars.ymin > vars.ymax) {
        const HeaderVars defaults;
        vars.xmin = defaults.xmin;
        vars.ymin = defaults.ymin;
        vars.xmax = defaults.xmax;
        vars.ymax = defaults.ymax;
    }
    return vars;
}

}  // namespace

HeaderVars ReadHeaderVars(std::string_view text, const Section& header) { return ReadHeaderVarsOf(text, header); }
HeaderVars ReadHeaderVars(FileWindow& window, const Section& header) { return ReadHeaderVarsOf(window, header); }

double HeaderRate(const HeaderVars& vars) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // Extents of finite values can still differ by more than a double holds.
    const double w = std::min(std::fabs(vars.xmax - vars.xmin), kMax);
    const double h = std::min(std::fabs(vars.ymax - vars.ymin), kMax);
    // A drawing narrower than 741 or lower than 494 (an extent of 0 too)
    // keeps scale 1: no drawing is enlarged.
    if (!(w >= 741.0) || !(h >= 494.0)) return 1.0;
    return std::min(741.0 / w, 494.0 / h);
}

HeaderPlacement PlaceHeader(const HeaderVars& vars) {
    HeaderPlacement p;
    p.rate = HeaderRate(vars);
    p.xcen = (vars.xmin + vars.xmax) / 2;
    p.ycen = (vars.ymin + vars.ymax) / 2;
    p.ptSize = vars.pdmode == 0 ? 0.05 / p.rate : 0;
    return p;
}

std::vector<BlockEntry> IndexBlocks(std::string_view text, const Section& blocks) {
    std::vector<BlockEntry> index;
    EntityReader reader(text, blocks);
    Entity e;
    bool open = false;
    size_t lastEnd = blocks.body;
    while (reader.Next(&e)) {
        lastEnd = e.end;
        if (SameName(e.name, "ENDBLK")) {
            if (open) {
                index.back().end = e.begin - blocks.nameLine;
                index.back().closed = true;
                open = false;
            }
            continue;
        }
        if (!SameName(e.name, "BLOCK")) continue;
        if (open) index.back().end = e.begin - blocks.nameLine;
        BlockEntry b;
        b.offset = e.body - blocks.nameLine;
        PairReader pairs(text, e.body, e.end);
        Pair pair;
        while (pairs.Next(&pair)) {
            if (pair.code == 2) {
                b.name = Trim(pair.value);
                b.offset = pair.end - blocks.nameLine;
                break;
            }
        }
        b.end = e.end - blocks.nameLine;
        index.push_back(b);
        open = true;
    }
    // A block still open at the section's end ends with the last whole entity.
    if (open) index.back().end = std::max(lastEnd, blocks.nameLine + index.back().offset) - blocks.nameLine;
    return index;
}

TextDecoder::TextDecoder(const HeaderVars& vars) : TextDecoder(vars.acadver, vars.codepage) {}

TextDecoder::TextDecoder(std::string_view acadver, std::string_view codepage) {
    const std::string_view ver = Trim(acadver);
    int number = 0;
    if (ver.size() > 2 && SameName(ver.substr(0, 2), "AC") && ParseInt(ver.substr(2), &number) &&
        number >= 1021) {
        encoding_ = Encoding::kUtf8;
        return;
    }
    const std::string_view page = Trim(codepage);
    int pageNo = 0;
    if (page.size() > 5 && SameName(page.substr(0, 5), "ANSI_") && ParseInt(page.substr(5), &pageNo) &&
        pageNo > 0 && pageNo != 932) {
        const std::string name = "CP" + std::to_string(pageNo);
        iconv_t cd = iconv_open("UTF-8", name.c_str());
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd);
            encoding_ = Encoding::kCodePage;
            iconvName_ = name;
            dbcs_ = pageNo == 936 || pageNo == 949 || pageNo == 950 || pageNo == 1361;
        }
    }
}

std::string TextDecoder::Decode(std::string_view raw) const {
    if (encoding_ == Encoding::kUtf8) return Utf8ToCp932Lossy(DecodeEscapesUtf8(raw));
    if (encoding_ == Encoding::kCodePage) {
        std::string utf8;
        if (!CodePageToUtf8(iconvName_, raw, &utf8)) return std::string(raw.size(), '?');
        return Utf8ToCp932Lossy(DecodeEscapesUtf8(utf8));
    }
    // CP932: walked character by character, so that a trail byte 0x5C
    // ("ソ" is 0x83 0x5C) is never taken for the backslash of an escape.
    std::string out;
    out.reserve(raw.size());
    for (SjisChars::iterator it = SjisChars(raw).begin(), end = SjisChars(raw).end(); it != end;
         ++it) {
        const std::string_view ch = *it;
        if (ch.size() == 1 && ch[0] == '\\') {
            const long cp = EscapeAt(raw, it.offset());
            if (cp >= 0) {
                out += CodePointToCp932(cp);
                ++it; ++it; ++it; ++it; ++it; ++it;  // "U+XXXX", all ASCII
                continue;
            }
        }
        out.append(ch.data(), ch.size());
    }
    return out;
}

}  // namespace dxflines
