// The API of the SXF common library, one source for both editions: built
// with SXF_EDITION_AP202 it reads and writes the P21 form under the _AP202
// names, without it the SFC form under the plain names (SXFopen_part21,
// SXFclose_part21).
//
// A read takes the whole file into the drawing at open, so every table can
// be asked for before the assemblies; a write streams through the form's
// writer into a temporary file beside the target that close renames over
// it. One file is open at a time: the state below is the edition's only one.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "sxfcommon/sxf_forms.h"

#ifdef SXF_EDITION_AP202
#include "common_lib_AP202.h"
#define SXF_API(name) name##_AP202
#define SXF_OPEN SXFopen_AP202
#define SXF_CLOSE SXFclose_AP202
#else
#include "common_lib.h"
#define SXF_API(name) name
#define SXF_OPEN SXFopen_part21
#define SXF_CLOSE SXFclose_part21
#endif

using namespace sxfcommon;

namespace {

#ifdef SXF_EDITION_AP202
constexpr SxfForm kForm = SxfForm::kP21;
#else
constexpr SxfForm kForm = SxfForm::kSfc;
#endif

// No drawing comes near this; a larger file is a wrong file, and reading
// it whole would only exhaust the memory.
constexpr unsigned long long kMaxFileBytes = 1ull << 30;
// The program's buffers for the four open texts and a feature name.
constexpr size_t kTextBuffer = 100;
// Bytes gathered before they go to the file.
constexpr size_t kWriteChunk = 1 << 20;

enum class Mode { kNone, kRead, kWrite };

// What tells a file unchanged: its size and time of its last write.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool known = false;
    bool operator==(const FileStamp& o) const { return known && o.known && size == o.size && written == o.written; }
};

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    std::error_code e1, e2;
    stamp.size = std::filesystem::file_size(path, e1);
    stamp.written = std::filesystem::last_write_time(path, e2);
    stamp.known = !e1 && !e2;
    return stamp;
}

struct Session {
    Mode mode = Mode::kNone;
    std::string path;

    // Reading.
    Drawing drawing;
    FileStamp stamp;   // of the file when it was opened
    bool reused = false;
    // The drawing of the last read session, kept past its close for the
    // next open only: an open of the same unchanged file takes it instead
    // of reading the file again (the converter opens every file twice,
    // for its groups and then for the drawing). Any open drops it, and a
    // session that took it does not keep it again.
    struct Kept {
        std::string path;
        FileStamp stamp;
        Drawing drawing;
    };
    std::unique_ptr<Kept> kept;
    size_t tableCursor[8] = {};
    size_t assemblyCursor[4] = {};
    const Assembly* current = nullptr;
    size_t featureCursor = 0;

    // Writing.
    std::unique_ptr<CAtomicFile> file;
    std::string pending;
    std::unique_ptr<TextSink> sink;
    std::unique_ptr<FormWriter> writer;
    int apiRefused = 0;  // calls refused before they reached the writer

    // A record of each kind given back by SXFdelete_feature, its lists
    // freed, for the next feature of the kind: the program takes a feature
    // and gives it back before the next, so each would cost a new and a
    // delete.
    struct Spares {
        void* record[kFeatureKindCount] = {};
        Spares() = default;
        Spares(const Spares&) = delete;
        Spares& operator=(const Spares&) = delete;
        ~Spares() {
            for (int k = 0; k < kFeatureKindCount; ++k) DeleteApiRecord(static_cast<FeatureKind>(k), record[k]);
        }
    } spares;

    // The report.
    std::string reason;
    DrawingCounts readCounts;
    WriteCounts writeCounts;
};

Session& S() {
    static Session session;
    return session;
}

int Fail(const std::string& reason) {
    S().reason = std::string(CutOnCharacter(reason, kSxfMaxStringBytes));
    return -1;
}

int FailFile(const std::string& path, const std::string& why) {
    return Fail("「" + path + "」: " + why);
}

// A text of the program's, which need not end within its buffer.
std::string TextOf(const char* text, size_t cap = kSxfMaxStringBytes) {
    if (text == nullptr) return {};
    size_t n = 0;
    while (n < cap && text[n] != '\0') ++n;
    return std::string(text, n);
}

// Into one of the program's 100-byte buffers: 99 bytes at most, cut on a
// whole character, and the NUL.
void FillBuffer(char* buffer, const std::string& text) {
    if (buffer == nullptr) return;
    const std::string_view cut = CutOnCharacter(text, kTextBuffer - 1);
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
}

void ResetReading(Session& s) {
    s.drawing = Drawing();
    std::fill(std::begin(s.tableCursor), std::end(s.tableCursor), 0);
    std::fill(std::begin(s.assemblyCursor), std::end(s.assemblyCursor), 0);
    s.current = nullptr;
    s.featureCursor = 0;
}

void ResetWriting(Session& s) {
    if (s.writer) s.writeCounts = s.writer->counts();
    s.writeCounts.refusedRecords += s.apiRefused;
    s.writer.reset();
    s.sink.reset();
    s.pending.clear();
    s.pending.shrink_to_fit();
    if (s.file) s.file->Discard();
    s.file.reset();
    s.apiRefused = 0;
}

void EndSession(Session& s) {
    if (s.mode == Mode::kWrite) ResetWriting(s);
    ResetReading(s);
    s.mode = Mode::kNone;
    s.path.clear();
}

std::string SaveError(const CAtomicFile& file) {
    const CFileException e = file.LastError();
    if (e.m_cause == CFileException::readOnly) return "ファイルが読み取り専用に設定されています。";
    if (e.m_lOsError != 0) return FileErrorCause(e.m_lOsError);
    return "書き込みに失敗しました。";
}

// A file's bytes while they are read: private memory the kernel fills in
// one go (taking tens of megabytes page by page costs more than reading
// them), plain memory where it cannot be had.
class FileBytes {
public:
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() { Release(); }

    char* Allocate(size_t size) {
        Release();
        if (size == 0) return nullptr;
#ifndef __SANITIZE_ADDRESS__  // the address checker watches plain memory only
        void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (map != MAP_FAILED) {
            map_ = static_cast<char*>(map);
            mapped_ = size;
            return map_;
        }
#endif
        plain_.reset(new char[size]);
        return plain_.get();
    }
    void Release() {
        if (map_ != nullptr) munmap(map_, mapped_);
        map_ = nullptr;
        mapped_ = 0;
        plain_.reset();
        size_ = 0;
    }
    void SetSize(size_t size) { size_ = size; }
    std::string_view View() const { return {map_ != nullptr ? map_ : plain_.get(), size_}; }

private:
    char* map_ = nullptr;
    size_t mapped_ = 0;
    std::unique_ptr<char[]> plain_;
    size_t size_ = 0;
};

bool ReadWhole(const std::string& path, FileBytes* bytes, std::string* why) {
    CFile file;
    CFileException err;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &err)) {
        *why = err.m_lOsError != 0 ? ReadErrorCause(err.m_lOsError) : "ファイルを開けません。";
        return false;
    }
    try {
        const ULONGLONG length = file.GetLength();
        if (length > kMaxFileBytes) {
            *why = "ファイルが大きすぎます（1GiBを超えています）。";
            return false;
        }
        char* const text = bytes->Allocate(static_cast<size_t>(length));
        size_t done = 0;
        while (done < length) {
            const size_t ask = std::min<size_t>(static_cast<size_t>(length) - done, 1u << 30);
            const UINT got = file.Read(text + done, static_cast<UINT>(ask));
            if (got == 0) break;
            done += got;
        }
        bytes->SetSize(done);
    } catch (const CFileException& e) {
        *why = e.m_lOsError != 0 ? ReadErrorCause(e.m_lOsError) : "読み込みに失敗しました。";
        return false;
    }
    return true;
}

const char* FrameFaultText(FrameFault fault) {
    switch (fault) {
        // Each form's reader says which form the file is not.
#ifdef SXF_EDITION_AP202
        case FrameFault::NotIso: return "P21 のファイルではありません（ISO 10303-21 の形で書かれていません）。";
#else
        case FrameFault::NotIso: return "SFC のファイルではありません（ISO 10303-21 の形で書かれていません）。";
#endif
        case FrameFault::NoData: return "DATA セクションがありません。";
        case FrameFault::Truncated: return "ファイルが途中で切れています。";
        case FrameFault::None: break;
    }
    return "";
}

int OpenRead(Session& s, const std::string& path, char* author, char* organisation,
             char* system, char* version, std::unique_ptr<Session::Kept> kept) {
    const FileStamp stamp = StampOf(path);
    // The session reading `drawn`, its header's fields handed out.
    const auto enter = [&](Drawing&& drawn, bool reused) {
        ResetReading(s);
        s.drawing = std::move(drawn);
        s.stamp = stamp;
        s.reused = reused;
        s.readCounts = s.drawing.counts;
        s.mode = Mode::kRead;
        s.path = path;
        FillBuffer(author, s.drawing.author);
        FillBuffer(organisation, s.drawing.organisation);
        FillBuffer(system, s.drawing.originatingSystem);
        FillBuffer(version, s.drawing.fileVersion);
        return 0;
    };
    if (kept && kept->path == path && kept->stamp == stamp) return enter(std::move(kept->drawing), true);
    kept.reset();
    std::string why;
    FileBytes text;
    if (!ReadWhole(path, &text, &why)) return FailFile(path, why);
    const Document doc = ReadSxfText(text.View());
    text.Release();
    // A file cut short or no ISO 10303-21 file at all is refused whole: what
    // it holds would be a drawing with its end missing.
    if (doc.frame != FrameFault::None) return FailFile(path, FrameFaultText(doc.frame));
    Drawing drawing;
#ifdef SXF_EDITION_AP202
    const bool read = ReadP21Drawing(doc, &drawing, &why);
#else
    const bool read = ReadSfcDrawing(doc, &drawing, &why);
#endif
    if (!read) return FailFile(path, why);
    // A drawing is its sheet: a file without one is no drawing of the form,
    // whatever else it holds, and would convert to an empty drawing.
    const bool hasSheet =
        std::any_of(drawing.assemblies.begin(), drawing.assemblies.end(),
                    [](const Assembly& a) { return a.type == kSxfAssemblySheet; });
#ifdef SXF_EDITION_AP202
    if (!hasSheet) return FailFile(path, "シート（DRAWING_SHEET_REVISION）がありません。");
#else
    if (!hasSheet) return FailFile(path, "シート（drawing_sheet_feature）がありません。");
#endif
    return enter(std::move(drawing), false);
}

int OpenWrite(Session& s, const std::string& path, const char* author, const char* organisation,
              const char* system) {
    auto file = std::make_unique<CAtomicFile>();
    CFileException err;
    if (!file->Open(path.c_str(), nullptr, &err)) {
        if (err.m_cause == CFileException::readOnly) {
            return FailFile(path, "ファイルが読み取り専用に設定されています。");
        }
        return FailFile(path, err.m_lOsError != 0 ? FileErrorCause(err.m_lOsError)
                                                  : "ファイルを作れません。");
    }
    s.writeCounts = WriteCounts();
    s.apiRefused = 0;
    s.file = std::move(file);
    CAtomicFile* target = s.file.get();
    std::string* pending = &s.pending;
    s.sink = std::make_unique<TextSink>([target, pending](std::string_view bytes) {
        pending->append(bytes);
        if (pending->size() < kWriteChunk) return true;
        try {
            target->File().Write(pending->data(), static_cast<UINT>(pending->size()));
        } catch (const CFileException&) {
            return false;
        }
        pending->clear();
        return true;
    });
#ifdef SXF_EDITION_AP202
    s.writer = NewP21FormWriter(s.sink.get());
#else
    s.writer = NewSfcFormWriter(s.sink.get());
#endif
    SxfHeader header;
    header.form = kForm;
    header.fileName = path;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    header.year = local.tm_year + 1900;
    header.month = local.tm_mon + 1;
    header.day = local.tm_mday;
    header.hour = local.tm_hour;
    header.minute = local.tm_min;
    header.second = local.tm_sec;
    header.author = TextOf(author);
    header.organisation = TextOf(organisation);
    const std::string originating = TextOf(system);
    if (!originating.empty()) header.originatingSystem = originating;
    s.mode = Mode::kWrite;
    s.path = path;
    if (!s.writer) {
        EndSession(s);
        return FailFile(path, "P21 form not built");
    }
    if (!s.writer->Begin(header)) {
        const std::string why = SaveError(*s.file);
        EndSession(s);
        return FailFile(path, why);
    }
    return 0;
}

bool Reading() { return S().mode == Mode::kRead; }

bool Writing() { return S().mode == Mode::kWrite; }

int NotOpen(const char* how) {
    return Fail(std::string(how) + "のファイルが開かれていません。");
}

int WriteRefused(const std::string& why) {
    ++S().apiRefused;
    return FailFile(S().path, why);
}

template <typename R>
void* NewCopy(const R& r) {
    R* copy = new R;
    std::memcpy(copy, &r, sizeof r);
    return copy;
}

}  // namespace

extern "C" {

int SXF_OPEN(const char* file, int rw, double, double, double, int, int, char* author,
             char* organisation, char* originating_system, char* version) {
    Session& s = S();
    const std::string path = TextOf(file, 4096);
    if (s.mode != Mode::kNone) {
        return Fail("「" + s.path + "」が開かれているため、「" + path + "」は開けません。");
    }
    s.reason.clear();
    std::unique_ptr<Session::Kept> kept = std::move(s.kept);
    if (path.empty()) return Fail("ファイル名がありません。");
    if (rw == 0) return OpenRead(s, path, author, organisation, originating_system, version, std::move(kept));
    if (rw == 1) return OpenWrite(s, path, author, organisation, originating_system);
    return FailFile(path, "読み書きの指定が正しくありません。");
}

int SXF_CLOSE() {
    Session& s = S();
    if (s.mode == Mode::kRead) {
        if (!s.reused) {
            s.kept = std::make_unique<Session::Kept>();
            s.kept->path = s.path;
            s.kept->stamp = s.stamp;
            s.kept->drawing = std::move(s.drawing);
        }
        EndSession(s);
        return 0;
    }
    if (s.mode != Mode::kWrite) return NotOpen("閉じる");
    const std::string path = s.path;
    bool ok = s.writer->Finish();
    std::string why;
    if (ok && !s.pending.empty()) {
        try {
            s.file->File().Write(s.pending.data(), static_cast<UINT>(s.pending.size()));
            s.pending.clear();
        } catch (const CFileException&) {
            ok = false;
        }
    }
    if (ok) ok = s.file->Commit() != FALSE;
    if (!ok) why = SaveError(*s.file);
    EndSession(s);
    if (!ok) return FailFile(path, why);
    return 0;
}

int SXF_API(SXFabandon)() {
    Session& s = S();
    if (s.mode == Mode::kNone) return NotOpen("破棄する");
    // Without a commit the temporary goes and the target stays as it was.
    EndSession(s);
    return 0;
}

int SXF_API(SXFread_table)(int type, void* record, int* end_flag) {
    if (end_flag != nullptr) *end_flag = 1;
    if (!Reading()) return NotOpen("読み込み");
    Session& s = S();
    if (type < kSxfTableLayer || type > kSxfTableTextFont) {
        return FailFile(s.path, "表の種類 " + std::to_string(type) + " はありません。");
    }
    if (record == nullptr) return FailFile(s.path, "表の受け取り先がありません。");
    const std::vector<TableEntry>& entries = s.drawing.tables[type];
    size_t& cursor = s.tableCursor[type];
    if (cursor >= entries.size()) return -1;  // none (left): the end flag says so
    const TableEntry& entry = entries[cursor++];
    std::visit([&](const auto& r) { std::memcpy(record, &r, sizeof r); }, entry.record);
    if (end_flag != nullptr) *end_flag = cursor == entries.size() ? 1 : 0;
    return entry.code;
}

int SXF_API(SXFwrite_table)(int type, void* record) {
    if (!Writing()) return NotOpen("書き込み");
    if (record == nullptr) return WriteRefused("表の内容がありません。");
    const int code = S().writer->WriteTable(type, record);
    if (code < 0) return WriteRefused("表の種類 " + std::to_string(type) + " はありません。");
    return code;
}

int SXF_API(SXFread_assembly_name)(int type, void** record, int* end_flag) {
    if (end_flag != nullptr) *end_flag = 1;
    if (record != nullptr) *record = nullptr;
    if (!Reading()) return NotOpen("読み込み");
    Session& s = S();
    if (type < kSxfAssemblySheet || type > kSxfAssemblyCurve) {
        return FailFile(s.path, "アセンブリの種類 " + std::to_string(type) + " はありません。");
    }
    if (record == nullptr) return FailFile(s.path, "アセンブリの受け取り先がありません。");
    const std::vector<Assembly>& all = s.drawing.assemblies;
    size_t& cursor = s.assemblyCursor[type];
    while (cursor < all.size() && all[cursor].type != type) ++cursor;
    if (cursor >= all.size()) return -1;
    const Assembly& a = all[cursor++];
    while (cursor < all.size() && all[cursor].type != type) ++cursor;
    if (end_flag != nullptr) *end_flag = cursor >= all.size() ? 1 : 0;
    s.current = &a;
    s.featureCursor = 0;
    switch (type) {
        case kSxfAssemblySheet: *record = NewCopy(a.sheet); return 0;
        case kSxfAssemblyFigure: *record = NewCopy(a.figure); return 0;
        default: *record = NewCopy(a.curve); return a.curveId;
    }
}

int SXF_API(SXFdelete_assembly)(int type, void* record) {
    switch (type) {
        case kSxfAssemblySheet: delete static_cast<Sheet_StructDF*>(record); return 0;
        case kSxfAssemblyFigure: delete static_cast<Sfigorg_StructDF*>(record); return 0;
        case kSxfAssemblyCurve: delete static_cast<Ccurve_Org_StructDF*>(record); return 0;
        default: return Fail("アセンブリの種類 " + std::to_string(type) + " はありません。");
    }
}

int SXF_API(SXFread_next_feature)(char* name, void** record, int* end_flag) {
    if (end_flag != nullptr) *end_flag = 1;
    if (record != nullptr) *record = nullptr;
    if (name != nullptr) name[0] = '\0';
    if (!Reading()) return NotOpen("読み込み");
    Session& s = S();
    if (record == nullptr || name == nullptr) {
        return FailFile(s.path, "フィーチャの受け取り先がありません。");
    }
    if (s.current == nullptr) return FailFile(s.path, "アセンブリが読まれていません。");
    const std::vector<Feature>& features = s.current->features;
    if (s.featureCursor >= features.size()) return -1;
    const Feature& f = features[s.featureCursor++];
    // The names are short ASCII words: they fit the buffer as they are.
    const char* api = ApiName(f.kind());
    std::memcpy(name, api, std::strlen(api) + 1);
    void*& spare = s.spares.record[static_cast<int>(f.kind())];
    *record = FillApiRecord(f, spare);
    spare = nullptr;
    if (end_flag != nullptr) *end_flag = s.featureCursor == features.size() ? 1 : 0;
    return 0;
}

int SXF_API(SXFdelete_feature)(char* name, void* record) {
    FeatureKind kind;
    // A name that does not end within the program's buffer is none of ours.
    if (name == nullptr || strnlen(name, kTextBuffer) == kTextBuffer || !KindOfApiName(name, &kind)) {
        return Fail("フィーチャ「" + TextOf(name, kTextBuffer) + "」はありません。");
    }
    if (record == nullptr) return 0;
    void*& spare = S().spares.record[static_cast<int>(kind)];
    if (spare == record) return 0;  // given back twice: kept once
    FreeApiLists(kind, record);
    if (spare == nullptr) {
        spare = record;
    } else {
        DeleteApiRecord(kind, record);
    }
    return 0;
}

int SXF_API(SXFwrite_assembly_name)(int type, void* record) {
    if (!Writing()) return NotOpen("書き込み");
    if (record == nullptr) return WriteRefused("アセンブリの内容がありません。");
    const int result = S().writer->OpenAssembly(type, record);
    if (result < 0) {
        // Counted by the writer already.
        return FailFile(S().path, "アセンブリ（種類 " + std::to_string(type) + "）を書けません。");
    }
    return result;
}

int SXF_API(SXFwrite_next_feature)(char* name, void* record) {
    if (!Writing()) return NotOpen("書き込み");
    const std::string feature = TextOf(name, kTextBuffer);
    FeatureKind kind;
    if (!KindOfApiName(feature.c_str(), &kind)) {
        return WriteRefused("フィーチャ「" + feature + "」は書けません。");
    }
    if (record == nullptr) return WriteRefused("フィーチャ「" + feature + "」の内容がありません。");
    if (!S().writer->WriteFeature(FeatureFromApiRecord(kind, record))) {
        return FailFile(S().path, "フィーチャ「" + feature + "」を書けません。");
    }
    return 0;
}

int SXF_API(SXFget_report)(SxfReport* report) {
    if (report == nullptr) return -1;
    const Session& s = S();
    std::memset(report, 0, sizeof *report);
    const size_t n = std::min(s.reason.size(), kSxfMaxStringBytes);
    std::memcpy(report->reason, s.reason.data(), n);
    const DrawingCounts& r = s.readCounts;
    report->damagedRecords = r.damagedRecords;
    report->unknownFeatures = r.unknownFeatures;
    report->unsupportedFeatures = r.unsupportedFeatures;
    report->refusedFeatures = r.refusedFeatures;
    report->droppedEntries = r.droppedEntries;
    report->cutStrings = r.cutStrings;
    report->strayFeatures = r.strayFeatures;
    WriteCounts w = s.writeCounts;
    if (s.writer) {
        w = s.writer->counts();
        w.refusedRecords += s.apiRefused;
    }
    // A feature written while no assembly was open is refused all the same.
    report->refusedWrites = w.refusedRecords + w.strayFeatures;
    report->cutWrites = w.cutStrings;
    report->droppedWrites = w.droppedEntries;
    return 0;
}

}  // extern "C"
