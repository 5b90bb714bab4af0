#include "civil/sima_file.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "civil/civil_numbers.h"
#include "platform/file.h"
#include "platform/sjis.h"

namespace {

bool StartsWith(std::string_view line, char block, const char* digits) {
    if (line.size() < 3) return false;
    const char c = line[0];
    return (c == block || c == block + ('a' - 'A')) && line[1] == digits[0] && line[2] == digits[1];
}

// Calls `take(line, number)` for every line of the block of `block` until
// it returns false. A line ends in CR LF, LF, CR or the end of the bytes.
template <class Take>
void EachBlockLine(std::string_view bytes, char block, Take take) {
    bool started = false;
    const char* at = bytes.data();
    const char* const stop = at + bytes.size();
    int number = 0;
    while (at < stop) {
        // The line's end: the first LF, or a CR before it.
        const char* end = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(stop - at)));
        if (end == nullptr) end = stop;
        if (const void* cr = std::memchr(at, '\r', static_cast<size_t>(end - at))) end = static_cast<const char*>(cr);
        const std::string_view line(at, static_cast<size_t>(end - at));
        ++number;
        at = end < stop && *end == '\r' && end + 1 < stop && end[1] == '\n' ? end + 2 : end + 1;
        if (StartsWith(line, block, "99")) return;
        if (StartsWith(line, block, "00")) {
            started = true;
            continue;
        }
        if (started && !take(line, number)) return;
    }
}

// The fields of a line split at its commas, the text after the last one
// included; blanks and tabs removed. The fields are views of the line, and
// only a field that holds a blank is copied without its blanks.
class Fields {
public:
    // `blanks`: whether the line holds a blank or a tab (LineSound finds
    // out); the fields of a line without any are views of it.
    Fields(std::string_view line, bool blanks) : line_(line) {
        size_t start = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == ',') {
                Add(start, i);
                start = i + 1;
            }
        }
        Add(start, line.size());
        if (blanks) Strip();
    }
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;
    size_t size() const { return count_; }
    // Field `index`, empty past the last.
    std::string_view operator[](size_t index) const {
        return index < count_ && index < kKept ? views_[index] : std::string_view();
    }

private:
    // No record reads a field past its sixth.
    static constexpr size_t kKept = 6;

    void Add(size_t from, size_t to) {
        if (count_ < kKept) views_[count_] = line_.substr(from, to - from);
        ++count_;
    }

    // The kept fields without their blanks, in one buffer that never grows
    // past the line (so that the views into it stay put).
    void Strip() {
        stripped_.reserve(line_.size());
        for (size_t k = 0; k < count_ && k < kKept; ++k) {
            const size_t at = stripped_.size();
            for (const char c : views_[k]) {
                if (c != ' ' && c != '\t') stripped_ += c;
            }
            views_[k] = std::string_view(stripped_.data() + at, stripped_.size() - at);
        }
    }

    std::string_view line_;
    size_t count_ = 0;
    std::string_view views_[kKept];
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

    // The checks every taken line passes. False after a refusal; `blanks`
    // tells whether the line holds a blank or a tab.
    bool LineSound(std::string_view line, int number, bool* blanks) {
        if (line.size() > CSimaFile::kMaxLineBytes) return Refuse(number, "1行が999バイトを超えています");
        // One pass the compiler can run many bytes at a time: the highest
        // bit set anywhere, a zero byte, a blank or a tab anywhere.
        unsigned char high = 0, zero = 0, blank = 0;
        for (const char c : line) {
            const unsigned char u = static_cast<unsigned char>(c);
            high |= u;
            zero |= static_cast<unsigned char>(u == 0);
            blank |= static_cast<unsigned char>((u == ' ') | (u == '\t'));
        }
        *blanks = blank != 0;
        if (zero != 0) return Refuse(number, "NUL文字を含んでいます");
        const bool ascii = high < 0x80;
        std::string shown;
        if (!ascii && !SjisToUtf8(line, &shown)) return Refuse(number, "シフトJISの文字ではありません");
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
        if (text.size() <= bytes) return std::string(text);
        size_t keep = 0;
        for (SjisChars::iterator ch = SjisChars(text).begin(); ch != SjisChars(text).end(); ++ch) {
            const size_t next = ch.offset() + (*ch).size();
            if (next > bytes) break;
            keep = next;
        }
        ++read_->cut_names;
        if (read_->cut_lines.size() < CSimaFile::kCutLinesKept) read_->cut_lines.push_back(number);
        return std::string(text.substr(0, keep));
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
        *reason = FileErrorCause(error.m_lOsError);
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
        *reason = FileErrorCause(e.m_lOsError);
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

SimaRead CSimaFile::ParsePoints(std::string_view bytes, std::vector<SimaPoint>* out) {
    SimaRead read;
    Scan scan(&read);
    std::vector<SimaPoint> points;
    // The table made once at the most records the bytes can hold (a line
    // each, and at least the ten bytes of "A01,,,1,1" and its end), so that
    // it does not grow and move through the read.
    size_t ends = 0;
    for (const char c : bytes) ends += static_cast<size_t>((c == '\n') | (c == '\r'));
    const size_t records = std::min<size_t>(ends + 1, bytes.size() / 10 + 1);
    points.reserve(records);
    EachBlockLine(bytes, 'A', [&](std::string_view line, int number) {
        if (!StartsWith(line, 'A', "01")) return true;
        bool blanks = false;
        if (!scan.LineSound(line, number, &blanks)) return false;
        const Fields fields(line, blanks);
        if (!scan.FieldsEnough(fields, 5, number)) return false;
        if (!scan.Number(fields[3], false, false, number) || !scan.Number(fields[4], false, false, number) ||
            !scan.Number(fields[5], true, false, number)) {
            return false;
        }
        points.push_back(SimaPoint{scan.Name(fields[2], kPointNameBytes, number), std::string(fields[3]),
                                   std::string(fields[4]), std::string(fields[5])});
        return true;
    });
    read = Finish(read, !points.empty());
    if (read.Ok()) *out = std::move(points);
    return read;
}

SimaRead CSimaFile::ParseSections(std::string_view bytes, std::vector<SimaSection>* out) {
    SimaRead read;
    Scan scan(&read);
    std::vector<SimaSection> sections;
    std::map<std::string, size_t> by_name;
    bool in_section = false;
    size_t current_index = 0;
    EachBlockLine(bytes, 'I', [&](std::string_view line, int number) {
        const bool head = StartsWith(line, 'I', "01");
        const bool row = StartsWith(line, 'I', "02");
        if (!head && !row) return true;
        bool blanks = false;
        if (!scan.LineSound(line, number, &blanks)) return false;
        const Fields fields(line, blanks);
        if (head) {
            if (!scan.FieldsEnough(fields, 2, number)) return false;
            const std::string distance = Field(fields, 2);
            const std::string height = Field(fields, 3);
            if (!scan.Number(distance, true, true, number) || !scan.Number(height, true, true, number)) return false;
            const std::string name = scan.Name(fields[1], kSectionNameBytes, number);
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
        // Rows before the first section belong to none.
        if (!in_section) return true;
        if (!scan.FieldsEnough(fields, 3, number)) return false;
        SimaSectionRow r;
        r.distance = fields[2];
        r.height = Field(fields, 3);
        if (!scan.Number(r.distance, false, true, number) || !scan.Number(r.height, true, true, number)) return false;
        r.name = scan.Name(fields[1], kRowNameBytes, number);
        sections[current_index].rows.push_back(std::move(r));
        return true;
    });
    read = Finish(read, !sections.empty());
    if (read.Ok()) *out = std::move(sections);
    return read;
}

SimaRead CSimaFile::ParseStations(std::string_view bytes, std::vector<SimaStation>* out) {
    SimaRead read;
    Scan scan(&read);
    std::vector<SimaStation> stations;
    EachBlockLine(bytes, 'H', [&](std::string_view line, int number) {
        if (!StartsWith(line, 'H', "01")) return true;
        bool blanks = false;
        if (!scan.LineSound(line, number, &blanks)) return false;
        const Fields fields(line, blanks);
        if (!scan.FieldsEnough(fields, 3, number)) return false;
        SimaStation station;
        station.distance = fields[2];
        station.ground = Field(fields, 3);
        station.kind = Field(fields, 5);
        if (!scan.Number(station.distance, false, true, number) || !scan.Number(station.ground, true, true, number)) {
            return false;
        }
        if (!station.kind.empty() && station.kind != "1" && station.kind != "2") {
            return scan.Refuse(number, "測点の区分は1か2です");
        }
        station.name = scan.Name(fields[1], kRowNameBytes, number);
        stations.push_back(std::move(station));
        return true;
    });
    read = Finish(read, !stations.empty());
    if (read.Ok()) *out = std::move(stations);
    return read;
}

SimaRead CSimaFile::ReadPoints(const std::string& path, std::vector<SimaPoint>* out) {
    return ReadWith(path, out, &CSimaFile::ParsePoints);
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
