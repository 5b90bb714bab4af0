#include "civil/sima_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "civil/civil_numbers.h"
#include "platform/file.h"
#include "platform/sjis.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool StartsWith(std::string_view line, char block, const char* digits) {
    if (line.size() < 3) return false;
    const char c = line[0];
    return (c == block || c == block + ('a' - 'A')) && line[1] == digits[0] && line[2] == digits[1];
}

// Sixteen bytes told apart at once, one bit a byte (bit i for byte i):
// the line ends (LF, CR), the commas, the zero bytes, the blanks and tabs,
// the bytes above 0x7F.
struct ByteKinds {
    unsigned ends, commas, zeros, blanks, highs;
};
constexpr size_t kBlock = 16;

#if defined(__SSE2__)
ByteKinds Classify(const char* p) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto is = [x](char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    ByteKinds k;
    k.ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(is('\n'), is('\r'))));
    k.commas = static_cast<unsigned>(_mm_movemask_epi8(is(',')));
    k.zeros = static_cast<unsigned>(_mm_movemask_epi8(is('\0')));
    k.blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(is(' '), is('\t'))));
    k.highs = static_cast<unsigned>(_mm_movemask_epi8(x));
    return k;
}
#else
// Eight bytes at a time in a word: the high bit of each byte that is zero
// (exactly those, no borrow from a neighbour), gathered into eight bits.
unsigned WordBits(uint64_t high_bits) { return static_cast<unsigned>(((high_bits >> 7) * 0x0102040810204080ULL) >> 56); }
ByteKinds Classify(const char* p) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kLow7 = 0x7f7f7f7f7f7f7f7fULL, kHigh = ~kLow7;
    const auto zero = [](uint64_t x) { return ~(((x & kLow7) + kLow7) | x | kLow7); };
    ByteKinds k{};
    for (int half = 0; half < 2; ++half) {
        unsigned char b[8];
        std::memcpy(b, p + 8 * half, 8);
        uint64_t x = 0;
        for (int i = 0; i < 8; ++i) x |= uint64_t{b[i]} << (8 * i);
        const auto is = [&](unsigned char c) { return zero(x ^ (kOnes * c)); };
        const int shift = 8 * half;
        k.ends |= WordBits(is('\n') | is('\r')) << shift;
        k.commas |= WordBits(is(',')) << shift;
        k.zeros |= WordBits(zero(x)) << shift;
        k.blanks |= WordBits(is(' ') | is('\t')) << shift;
        k.highs |= WordBits(x & kHigh) << shift;
    }
    return k;
}
#endif

// No record reads a field past its sixth.
constexpr size_t kKept = 6;

// What one pass over a taken line finds: where it ends (its first CR or LF,
// or the end of the bytes), where its first commas stand and how many there
// are, and whether it holds a zero byte, a blank or tab, or a byte above
// 0x7F. A line longer than the longest allowed is scanned only as far as it
// takes to know that (its length then tells only that).
struct LineScan {
    size_t length = 0;
    size_t commas[kKept];  // the first comma_count of them
    size_t comma_count = 0;
    bool zero = false;
    bool blank = false;
    bool high = false;
};

// The line from `at`, of the `left` bytes to the end of the file's.
LineScan ScanLine(const char* at, size_t left) {
    LineScan s;
    unsigned zero = 0, blank = 0, high = 0;
    for (size_t offset = 0;; offset += kBlock) {
        if (offset > CSimaFile::kMaxLineBytes) {
            s.length = offset;
            break;
        }
        ByteKinds k;
        unsigned in = 0xffffu;
        if (left - offset >= kBlock) {
            k = Classify(at + offset);
        } else {
            // The last bytes of the file, in a block of zeros masked off.
            char tail[kBlock] = {};
            std::memcpy(tail, at + offset, left - offset);
            k = Classify(tail);
            in = (1u << (left - offset)) - 1;
        }
        const unsigned ends = k.ends & in;
        if (ends != 0) in &= (1u << __builtin_ctz(ends)) - 1;
        zero |= k.zeros & in;
        blank |= k.blanks & in;
        high |= k.highs & in;
        for (unsigned commas = k.commas & in; commas != 0; commas &= commas - 1) {
            if (s.comma_count < kKept) s.commas[s.comma_count] = offset + static_cast<size_t>(__builtin_ctz(commas));
            ++s.comma_count;
        }
        if (ends != 0) {
            s.length = offset + static_cast<size_t>(__builtin_ctz(ends));
            break;
        }
        if (in != 0xffffu) {
            s.length = left;
            break;
        }
    }
    s.zero = zero != 0;
    s.blank = blank != 0;
    s.high = high != 0;
    return s;
}

// The line ends of `bytes` (LF or CR), to size a table once.
size_t LineEnds(std::string_view bytes) {
    size_t count = 0, at = 0;
    for (; bytes.size() - at >= kBlock; at += kBlock) {
        // Most blocks hold one end or none.
        for (unsigned ends = Classify(bytes.data() + at).ends; ends != 0; ends &= ends - 1) ++count;
    }
    for (; at < bytes.size(); ++at) count += static_cast<size_t>((bytes[at] == '\n') | (bytes[at] == '\r'));
    return count;
}

// Calls `take(line, scan, number)` for every line of the block of `block`
// for which `wanted(code)` holds (the line's first three bytes), until it
// returns false. A line ends in CR LF, LF, CR or the end of the bytes; the
// lines taken are scanned once for their end, their commas and their
// bytes, the others only for their end.
template <class Wanted, class Take>
void EachBlockLine(std::string_view bytes, char block, Wanted wanted, Take take) {
    bool started = false;
    const char* at = bytes.data();
    const char* const stop = at + bytes.size();
    // Past the line's end: past its CR LF, its LF or its CR.
    const auto next = [stop](const char* end) {
        if (end == stop) return stop;
        return *end == '\r' && end + 1 < stop && end[1] == '\n' ? end + 2 : end + 1;
    };
    int number = 0;
    while (at < stop) {
        const size_t left = static_cast<size_t>(stop - at);
        ++number;
        // A code's three bytes are no line end, so a line is told by them
        // before its end is known.
        const std::string_view code(at, std::min<size_t>(3, left));
        if (started && !StartsWith(code, block, "99") && wanted(code)) {
            const LineScan scan = ScanLine(at, left);
            const std::string_view line(at, std::min(scan.length, left));
            at = next(at + line.size());
            if (!take(line, scan, number)) return;
            continue;
        }
        const char* end = static_cast<const char*>(std::memchr(at, '\n', left));
        if (end == nullptr) end = stop;
        if (const void* cr = std::memchr(at, '\r', static_cast<size_t>(end - at))) end = static_cast<const char*>(cr);
        const std::string_view line(at, static_cast<size_t>(end - at));
        at = next(end);
        if (StartsWith(line, block, "99")) return;
        if (StartsWith(line, block, "00")) started = true;
    }
}

// The fields of a scanned line split at its commas, the text after the
// last one included; blanks and tabs removed. The fields are views of the
// line, and only a line that holds a blank has its kept fields copied
// without their blanks.
class Fields {
public:
    Fields(std::string_view line, const LineScan& scan) : count_(scan.comma_count + 1) {
        size_t start = 0;
        for (size_t k = 0; k < kKept && k < count_; ++k) {
            const size_t end = k < scan.comma_count ? scan.commas[k] : line.size();
            begin_[k] = line.data() + start;
            size_[k] = end - start;
            start = end + 1;
        }
        if (scan.blank) Strip(line.size());
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;
    size_t size() const { return count_; }
    // Field `index`, empty past the last.
    std::string_view operator[](size_t index) const {
        return index < count_ && index < kKept ? std::string_view(begin_[index], size_[index]) : std::string_view();
    }

private:
    // The kept fields without their blanks, in one buffer that never grows
    // past the line (so that the views into it stay put).
    void Strip(size_t line_size) {
        stripped_.reserve(line_size);
        for (size_t k = 0; k < count_ && k < kKept; ++k) {
            const size_t at = stripped_.size();
            for (const char c : std::string_view(begin_[k], size_[k])) {
                if (c != ' ' && c != '\t') stripped_ += c;
            }
            begin_[k] = stripped_.data() + at;
            size_[k] = stripped_.size() - at;
        }
    }

    size_t count_ = 0;
    // The first min(count_, kKept) fields; left uninitialised past them,
    // since a line is split for every record.
    const char* begin_[kKept];
    size_t size_[kKept];
    std::string stripped_;
};

std::string Field(const Fields& fields, size_t index) { return std::string(fields[index]); }

// A number of the file: finite in double precision, and with `single` also
// within single precision, through which the section dialogs read theirs.
bool FiniteNumber(std::string_view text, bool single) {
    // Digits with at most one point between digits, and a sign, in at
    // most 38 characters: finite within single precision, so only other
    // texts need the parse.
    if (text.size() <= 38) {
        size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
        const auto digits = [&] {
            const size_t from = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
            return i > from;
        };
        bool plain = digits();
        if (plain && i < text.size() && text[i] == '.') {
            ++i;
            plain = digits();
        }
        if (plain && i == text.size()) return true;
    }
    double value = 0;
    return ParseCivilNumber(text, &value, single);
}

class Scan {
public:
    explicit Scan(SimaRead* read) : read_(read) {}

    // The checks every taken line passes; false after a refusal.
    bool LineSound(std::string_view line, const LineScan& scan, int number) {
        if (line.size() > CSimaFile::kMaxLineBytes) return Refuse(number, "1行が999バイトを超えています");
        if (scan.zero) return Refuse(number, "NUL文字を含んでいます");
        std::string shown;
        if (scan.high && !SjisToUtf8(line, &shown)) return Refuse(number, "シフトJISの文字ではありません");
        return true;
    }

    bool FieldsEnough(const Fields& fields, size_t count, int number) {
        return fields.size() >= count || Refuse(number, "項目が足りません");
    }

    // A number field; an empty one passes when `may_be_empty`.
    bool Number(std::string_view text, bool may_be_empty, bool single, int number) {
        if (text.empty() && may_be_empty) return true;
        return FiniteNumber(text, single) || Refuse(number, "数値ではない項目があります");
    }

    // The name cut to `bytes` on a whole character, the cut counted.
    std::string Name(std::string_view text, size_t bytes, int number) {
        return std::string(CutName(text, bytes, number));
    }
    std::string_view CutName(std::string_view text, size_t bytes, int number) {
        if (text.size() <= bytes) return text;
        size_t keep = 0;
        for (SjisChars::iterator ch = SjisChars(text).begin(); ch != SjisChars(text).end(); ++ch) {
            const size_t next = ch.offset() + (*ch).size();
            if (next > bytes) break;
            keep = next;
        }
        ++read_->cut_names;
        if (read_->cut_lines.size() < CSimaFile::kCutLinesKept) read_->cut_lines.push_back(number);
        return text.substr(0, keep);
    }

    bool Refuse(int number, const char* reason) {
        read_->result = SimaResult::kDamaged;
        read_->line = number;
        read_->reason = reason;
        return false;
    }

    bool Refused() const { return read_->result == SimaResult::kDamaged; }

private:
    SimaRead* read_;
};

SimaResult ReadBytes(const std::string& path, std::string* bytes, std::string* reason) {
    CFile file;
    CFileException error;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone, &error)) {
        const int cause = path.empty() ? ENOENT : static_cast<int>(error.m_lOsError);
        *reason = cause != 0 ? ReadErrorCause(cause) : "ファイルを開けません。";
        return SimaResult::kMissing;
    }
    try {
        const uint64_t length = file.GetLength();
        if (length > CSimaFile::kMaxFileBytes) {
            *reason = "ファイルが大きすぎます";
            return SimaResult::kMissing;
        }
        bytes->resize(static_cast<size_t>(length));
        if (length > 0 && file.Read(bytes->data(), static_cast<UINT>(length)) != length) {
            *reason = "ファイルを最後まで読めません";
            return SimaResult::kMissing;
        }
        file.Close();
    } catch (const CFileException& e) {
        *reason = ReadErrorCause(e.m_lOsError);
        return SimaResult::kMissing;
    }
    return SimaResult::kDone;
}

template <class Row>
SimaRead ReadWith(const std::string& path, std::vector<Row>* out,
                  SimaRead (*parse)(std::string_view, std::vector<Row>*)) {
    std::string bytes;
    SimaRead read;
    read.result = ReadBytes(path, &bytes, &read.reason);
    if (read.result != SimaResult::kDone) return read;
    return parse(bytes, out);
}

SimaRead Finish(SimaRead read, bool any) {
    if (read.result != SimaResult::kDamaged) read.result = any ? SimaResult::kDone : SimaResult::kNothing;
    return read;
}

}  // namespace

SimaRead CSimaFile::ParsePoints(std::string bytes, SimaPointTable* out) {
    SimaRead read;
    Scan check(&read);
    SimaPointTable table;
    table.bytes_ = std::make_unique<std::string>(std::move(bytes));
    const std::string_view all(*table.bytes_);
    std::vector<SimaPoint>& points = table.points_;
    // The table made once at the most records the bytes can hold (a line
    // each, and at least the ten bytes of "A01,,,1,1" and its end), so that
    // it does not grow and move through the read.
    points.reserve(std::min<size_t>(LineEnds(all) + 1, all.size() / 10 + 1));
    // A field that held blanks is kept apart without them; the others are
    // views of the bytes.
    const auto kept = [&](std::string_view field, bool blanks) {
        if (!blanks) return field;
        table.kept_.push_back(std::make_unique<std::string>(field));
        return std::string_view(*table.kept_.back());
    };
    const auto wanted = [](std::string_view code) { return StartsWith(code, 'A', "01"); };
    EachBlockLine(all, 'A', wanted, [&](std::string_view line, const LineScan& scan, int number) {
        if (!check.LineSound(line, scan, number)) return false;
        const Fields fields(line, scan);
        if (!check.FieldsEnough(fields, 5, number)) return false;
        if (!check.Number(fields[3], false, false, number) || !check.Number(fields[4], false, false, number) ||
            !check.Number(fields[5], true, false, number)) {
            return false;
        }
        points.push_back(SimaPoint{kept(check.CutName(fields[2], kPointNameBytes, number), scan.blank),
                                   kept(fields[3], scan.blank), kept(fields[4], scan.blank),
                                   kept(fields[5], scan.blank)});
        return true;
    });
    read = Finish(read, !points.empty());
    if (read.Ok()) *out = std::move(table);
    return read;
}

SimaRead CSimaFile::ParseSections(std::string_view bytes, std::vector<SimaSection>* out) {
    SimaRead read;
    Scan check(&read);
    std::vector<SimaSection> sections;
    std::map<std::string, size_t> by_name;
    bool in_section = false;
    size_t current_index = 0;
    const auto wanted = [](std::string_view code) { return StartsWith(code, 'I', "01") || StartsWith(code, 'I', "02"); };
    EachBlockLine(bytes, 'I', wanted, [&](std::string_view line, const LineScan& scan, int number) {
        const bool head = StartsWith(line, 'I', "01");
        // Rows before the first section belong to none and are not read.
        if (!head && !in_section) return true;
        if (!check.LineSound(line, scan, number)) return false;
        const Fields fields(line, scan);
        if (head) {
            if (!check.FieldsEnough(fields, 2, number)) return false;
            const std::string distance = Field(fields, 2);
            const std::string height = Field(fields, 3);
            if (!check.Number(distance, true, true, number) || !check.Number(height, true, true, number)) return false;
            const std::string name = check.Name(fields[1], kSectionNameBytes, number);
            const auto found = by_name.find(name);
            if (found == by_name.end()) {
                by_name.emplace(name, sections.size());
                current_index = sections.size();
                sections.emplace_back();
                sections.back().name = name;
            } else {
                current_index = found->second;
            }
            in_section = true;
            sections[current_index].distance = distance;
            sections[current_index].height = height;
            return true;
        }
        if (!check.FieldsEnough(fields, 3, number)) return false;
        SimaSectionRow r;
        r.distance = fields[2];
        r.height = Field(fields, 3);
        if (!check.Number(r.distance, false, true, number) || !check.Number(r.height, true, true, number)) return false;
        r.name = check.Name(fields[1], kRowNameBytes, number);
        sections[current_index].rows.push_back(std::move(r));
        return true;
    });
    read = Finish(read, !sections.empty());
    if (read.Ok()) *out = std::move(sections);
    return read;
}

SimaRead CSimaFile::ParseStations(std::string_view bytes, std::vector<SimaStation>* out) {
    SimaRead read;
    Scan check(&read);
    std::vector<SimaStation> stations;
    const auto wanted = [](std::string_view head) { return StartsWith(head, 'H', "01"); };
    EachBlockLine(bytes, 'H', wanted, [&](std::string_view line, const LineScan& scan, int number) {
        if (!check.LineSound(line, scan, number)) return false;
        const Fields fields(line, scan);
        if (!check.FieldsEnough(fields, 3, number)) return false;
        SimaStation station;
        station.distance = fields[2];
        station.ground = Field(fields, 3);
        station.kind = Field(fields, 5);
        if (!check.Number(station.distance, false, true, number) || !check.Number(station.ground, true, true, number)) {
            return false;
        }
        if (!station.kind.empty() && station.kind != "1" && station.kind != "2") {
            return check.Refuse(number, "測点の区分は1か2です");
        }
        station.name = check.Name(fields[1], kRowNameBytes, number);
        stations.push_back(std::move(station));
        return true;
    });
    read = Finish(read, !stations.empty());
    if (read.Ok()) *out = std::move(stations);
    return read;
}

SimaRead CSimaFile::ReadPoints(const std::string& path, SimaPointTable* out) {
    std::string bytes;
    SimaRead read;
    read.result = ReadBytes(path, &bytes, &read.reason);
    if (read.result != SimaResult::kDone) return read;
    return ParsePoints(std::move(bytes), out);
}

SimaRead CSimaFile::ReadSections(const std::string& path, std::vector<SimaSection>* out) {
    return ReadWith(path, out, &CSimaFile::ParseSections);
}

SimaRead CSimaFile::ReadStations(const std::string& path, std::vector<SimaStation>* out) {
    return ReadWith(path, out, &CSimaFile::ParseStations);
}

std::string CSimaFile::Message(const std::string& path, const SimaRead& read) {
    switch (read.result) {
        case SimaResult::kMissing:
            return path + " を読めません。" + read.reason;
        case SimaResult::kDamaged:
            return path + " の" + std::to_string(read.line) + "行目が壊れています（" + read.reason +
                   "）。読み込みを中止しました。";
        case SimaResult::kNothing:
            return path + " には読み込むデータがありません。";
        case SimaResult::kDone:
            break;
    }
    if (read.cut_names == 0) return std::string();
    std::string lines;
    for (const int line : read.cut_lines) {
        if (!lines.empty()) lines += "、";
        lines += std::to_string(line);
    }
    if (read.cut_names > static_cast<int>(read.cut_lines.size())) lines += "、…";
    return std::to_string(read.cut_names) + "個の名前が長すぎるため切り詰めました（" + lines + "行目）。";
}
