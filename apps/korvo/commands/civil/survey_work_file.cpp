#include "civil/survey_work_file.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/file.h"
#include "platform/home.h"

namespace survey_work {

namespace {

// Far above any survey the table can hold; a larger file is not read.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

std::string& LivePath() {
    static std::string path;
    return path;
}

void RemoveAtExit() {
    if (!LivePath().empty()) ::unlink(LivePath().c_str());
}

class Writer {
public:
    void Put(const void* bytes, size_t count) { out_.append(static_cast<const char*>(bytes), count); }
    template <class T>
    void Put(const T& value) {
        Put(&value, sizeof value);
    }
    // A text in its zero-padded field; false when it does not fit with its zero.
    bool Text(const std::string& text) {
        if (text.size() >= kTextBytes || text.find('\0') != std::string::npos) return false;
        char field[kTextBytes] = {};
        std::memcpy(field, text.data(), text.size());
        Put(field, sizeof field);
        return true;
    }
    bool Save(const std::string& path) const {
        CAtomicFile save;
        if (path.empty() || !save.Open(path.c_str())) return false;
        try {
            if (!out_.empty()) save.File().Write(out_.data(), static_cast<UINT>(out_.size()));
        } catch (const CFileException&) {
            return false;
        }
        return save.Commit(CAtomicFile::Durability::kInPlace) != FALSE;
    }

private:
    std::string out_;
};

bool ReadAll(const std::string& path, std::string* bytes) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return false;
    }
    try {
        const uint64_t length = file.GetLength();
        if (length > kMaxFileBytes) return false;
        bytes->resize(static_cast<size_t>(length));
        if (length > 0 && file.Read(bytes->data(), static_cast<UINT>(length)) != length) return false;
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    size_t Left() const { return bytes_.size() - at_; }
    bool Get(void* out, size_t count) {
        if (Left() < count) return false;
        std::memcpy(out, bytes_.data() + at_, count);
        at_ += count;
        return true;
    }
    template <class T>
    bool Get(T* value) {
        return Get(value, sizeof *value);
    }
    bool Text(std::string* text) {
        if (Left() < kTextBytes) return false;
        const char* field = bytes_.data() + at_;
        const void* zero = std::memchr(field, '\0', kTextBytes);
        if (zero == nullptr) return false;
        text->assign(field, static_cast<const char*>(zero) - field);
        at_ += kTextBytes;
        return true;
    }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

bool Ends(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

bool PointSound(const PT_SRV& p) {
    return Ends(p.name, sizeof p.name) && std::isfinite(p.anchor.x) && std::isfinite(p.anchor.y) &&
           std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.elevation);
}

bool FigureSound(const SRV_FIG& f) {
    if (f.point_count > kSurveyPoints || f.line_count > kSurveyLines || f.circle_count > kSurveyCircles ||
        f.text_count > kSurveyTexts) {
        return false;
    }
    for (int t = 0; t < f.text_count; ++t) {
        if (!Ends(f.texts[t].text, sizeof f.texts[t].text)) return false;
    }
    return std::isfinite(f.position.x) && std::isfinite(f.position.y);
}

}  // namespace

std::string Path() {
    static std::once_flag once;
    std::call_once(once, [] {
        LivePath() = HomeDir() + "TEMP/survey." + std::to_string(static_cast<long>(::getpid())) + ".dat";
        std::atexit(RemoveAtExit);
    });
    return LivePath();
}

void Remove(const std::string& path) {
    if (!path.empty()) ::unlink(path.c_str());
}

bool WriteTable(const std::string& path, const SurveyTable& table) {
    Writer w;
    w.Put(table.kind);
    w.Put(table.point_size);
    const int32_t n = static_cast<int32_t>(table.rows.size());
    w.Put(n);
    for (const SurveyTableRow& row : table.rows) {
        if (!w.Text(row.name) || !w.Text(row.x) || !w.Text(row.y) || !w.Text(row.z)) return false;
        w.Put(row.kind);
    }
    return w.Save(path);
}

bool ReadTable(const std::string& path, SurveyTable* table) {
    std::string bytes;
    if (!ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    SurveyTable read;
    int32_t n = 0;
    if (!r.Get(&read.kind) || !r.Get(&read.point_size) || !r.Get(&n)) return false;
    if (n < 0 || r.Left() != static_cast<uint64_t>(n) * kTableRowBytes) return false;
    read.rows.resize(static_cast<size_t>(n));
    for (SurveyTableRow& row : read.rows) {
        if (!r.Text(&row.name) || !r.Text(&row.x) || !r.Text(&row.y) || !r.Text(&row.z) || !r.Get(&row.kind)) {
            return false;
        }
    }
    *table = std::move(read);
    return true;
}

bool WriteRecord(const std::string& path, const SurveyRecordForm& record) {
    if (record.points.size() != record.figures.size()) return false;
    Writer w;
    w.Put(record.head);
    for (const PT_SRV& p : record.points) w.Put(p);
    for (const SRV_FIG& f : record.figures) w.Put(f);
    return w.Save(path);
}

bool ReadRecord(const std::string& path, bool single, SurveyRecordForm* record) {
    std::string bytes;
    if (!ReadAll(path, &bytes)) return false;
    Reader r(bytes);
    SurveyRecordForm read;
    if (!r.Get(&read.head)) return false;
    const int32_t count = read.head.point_count;
    if (count < 0 || (single && count < 1)) return false;
    const uint64_t n = single ? 1 : static_cast<uint64_t>(count);
    if (r.Left() != n * kRecordPointBytes) return false;
    read.points.resize(n);
    read.figures.resize(n);
    for (PT_SRV& p : read.points) {
        if (!r.Get(&p) || !PointSound(p)) return false;
    }
    for (SRV_FIG& f : read.figures) {
        if (!r.Get(&f) || !FigureSound(f)) return false;
    }
    *record = std::move(read);
    return true;
}

bool WriteChange(const std::string& path, const SurveyChange& change) {
    Writer w;
    w.Put(change.kind);
    if (!w.Text(change.name) || !w.Text(change.x) || !w.Text(change.y) || !w.Text(change.z)) return false;
    return w.Save(path);
}

bool ReadChange(const std::string& path, SurveyChange* change) {
    std::string bytes;
    if (!ReadAll(path, &bytes) || bytes.size() != kChangeBytes) return false;
    Reader r(bytes);
    SurveyChange read;
    if (!r.Get(&read.kind) || !r.Text(&read.name) || !r.Text(&read.x) || !r.Text(&read.y) || !r.Text(&read.z)) {
        return false;
    }
    *change = std::move(read);
    return true;
}

bool WritePositions(const std::string& path, const std::vector<DPT>& positions) {
    Writer w;
    for (const DPT& p : positions) w.Put(p);
    return w.Save(path);
}

bool AppendPosition(const std::string& path, const DPT& position, bool first) {
    std::vector<DPT> positions;
    if (!first && !ReadPositions(path, &positions)) return false;
    positions.push_back(position);
    return WritePositions(path, positions);
}

bool ReadPositions(const std::string& path, std::vector<DPT>* positions) {
    std::string bytes;
    if (!ReadAll(path, &bytes) || bytes.size() % sizeof(DPT) != 0) return false;
    std::vector<DPT> read(bytes.size() / sizeof(DPT));
    if (!read.empty()) std::memcpy(read.data(), bytes.data(), bytes.size());
    for (const DPT& p : read) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    *positions = std::move(read);
    return true;
}

}  // namespace survey_work
