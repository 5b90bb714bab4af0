/*
 * Stores the size tables of six kinds of steel section and converts their entries between text and
 * numbers. A list file is an int32 count followed by fixed-size records of doubles; a preset file
 * is one such record alone. Edited lists are written as working copies in a temp folder,
 * CommitLists moves them over the lists in the data folder, and DeleteWorkFiles clears up
 * afterwards. Failures come back as false, null, an empty string or a list of kinds; file
 * exceptions are caught here.
 */
#include "structure/steel_lists.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "geomkit/texts.h"
#include "platform/file.h"
#include "platform/home.h"

namespace steel_lists {

namespace {

// The kind is the index into this and the following tables, so their rows must stay in the same
// order. The stem also names the files on disk, and changing one cuts off lists already stored.
const char* const kStems[kSectionKinds] = {"H_STEEL", "X_STEEL", "K_STEEL", "M1_STEEL", "M2_STEEL", "L_STEEL"};
const int kDimensions[kSectionKinds] = {5, 4, 2, 6, 4, 5};
// The dimensions that must be above 0; the rest are fillets.
const int kMainDimensions[kSectionKinds] = {4, 4, 2, 4, 4, 3};
const char* const kKindNames[kSectionKinds] = {"Ｈ型鋼", "ＢＯＸ", "鋼管", "溝型鋼", "リップ溝型鋼", "不等辺山型鋼"};
const char* const kDimensionNames[kSectionKinds][6] = {
    {"H", "B", "t1", "t2", "r", nullptr}, {"A", "B", "r", "t", nullptr, nullptr},
    {"D", "t", nullptr, nullptr, nullptr, nullptr}, {"H", "B", "t1", "t2", "r1", "r2"},
    {"H", "A", "C", "t", nullptr, nullptr}, {"A", "B", "t", "r1", "r2", nullptr}};
const char* const kHeadings[kSectionKinds] = {"H, B, t1, t2, r",      "A, B, r, t", "D, t",
                                              "H, B, t1, t2, r1, r2", "H, A, C, t", "A, B, t, r1, r2"};

// Reads up to `count` bytes, as many as the file gives; the number read.
size_t ReadAll(CFile& file, void* buffer, size_t count) {
    size_t got = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (got < count) {
        const UINT n = file.Read(bytes + got, static_cast<UINT>(count - got));
        // Zero bytes means the end of the file; the caller sees the short count.
        if (n == 0) break;
        got += n;
    }
    return got;
}

// The whole file at `path`; false when it does not open or read.
bool Slurp(const std::string& path, std::vector<unsigned char>* bytes) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return false;
    }
    try {
        const ULONGLONG length = file.GetLength();
        bytes->resize(static_cast<size_t>(length));
        // A file shorter than its reported length counts as unreadable. The buffer may then be
        // partly filled, so callers must not use it after false.
        if (ReadAll(file, bytes->data(), bytes->size()) != bytes->size()) return false;
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool Save(const std::string& path, const std::vector<unsigned char>& bytes) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        // A write that throws returns before Commit, and only Commit's result counts as success.
        if (!bytes.empty()) save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit() != FALSE;
}

// Empty when no home path can be made; Slurp and Save refuse an empty path.
std::string HomeName(const std::string& name) {
    std::string path;
    if (!HomePath(name.c_str(), &path)) return std::string();
    return path;
}

}  // namespace

const char* SectionFileStem(int kind) {
    return kind >= 0 && kind < kSectionKinds ? kStems[kind] : nullptr;
}

// Zero stands for an unknown kind, and the functions below rely on it to refuse one before they
// index a table.
int SectionDimensionCount(int kind) {
    return kind >= 0 && kind < kSectionKinds ? kDimensions[kind] : 0;
}

const char* SectionKindName(int kind) { return kind >= 0 && kind < kSectionKinds ? kKindNames[kind] : nullptr; }

const char* SectionDimensionName(int kind, int index) {
    if (index < 0 || index >= SectionDimensionCount(kind)) return nullptr;
    return kDimensionNames[kind][index];
}

const char* SectionListHeading(int kind) { return kind >= 0 && kind < kSectionKinds ? kHeadings[kind] : nullptr; }

// The leading dimensions must be above 0, while fillets need only be finite: an H section of 200,
// 100, 5.5, 8 passes with r = 0, but not with t2 = 0.
bool SectionDimensionsAccepted(int kind, const double values[kSectionValues]) {
    const int n = SectionDimensionCount(kind);
    if (n == 0) return false;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(values[i])) return false;
        if (i < kMainDimensions[kind] && !(values[i] > 0)) return false;
    }
    return true;
}

// Puts two spaces after each number, the last included, because ParseSectionEntry takes a value
// only when it meets such a pair. On failure the text is left empty, not half written.
bool FormatSectionEntry(int kind, const double values[kSectionValues], char text[kEntryTextBytes]) {
    text[0] = '\0';
    const int n = SectionDimensionCount(kind);
    if (n == 0) return false;
    size_t used = 0;
    for (int i = 0; i < n; ++i) {
        // set_sform cuts its text at 50 bytes; a text that long may have
        // been cut, and would not give the value back.
        char number[50];
        set_sform(1, number, values[i]);
        const size_t len = std::strlen(number);
        // The room needed is the number, its two spaces and the closing zero, hence >= and not >.
        if (len >= sizeof number - 1 || used + len + 2 >= kEntryTextBytes) {
            text[0] = '\0';
            return false;
        }
        std::memcpy(text + used, number, len);
        text[used + len] = ' ';
        text[used + len + 1] = ' ';
        used += len + 2;
        text[used] = '\0';
    }
    return true;
}

// "200  100  " gives 200, 100 and zeros for the rest. Characters after the last pair of spaces are
// not read, and an empty text gives all zeros and true. One value too many clears the whole array
// and returns false.
bool ParseSectionEntry(const char* text, double values[kSectionValues]) {
    for (int i = 0; i < kSectionValues; ++i) values[i] = 0;
    int count = 0;
    size_t start = 0;
    const size_t length = std::strlen(text);
    for (size_t p = 0; p + 1 < length; ++p) {
        if (text[p] != ' ' || text[p + 1] != ' ') continue;
        if (count == kSectionValues) {
            for (int i = 0; i < kSectionValues; ++i) values[i] = 0;
            return false;
        }
        const std::string token(text + start, p + 1 - start);
        // Values pass through float, so 0.1 comes back as about 0.1000000015. A token that is no
        // number counts as 0.
        float value = 0;
        if (std::sscanf(token.c_str(), "%f", &value) != 1) value = 0;
        values[count++] = static_cast<double>(value);
        start = p + 2;
    }
    return true;
}

// The records are cleared first, so a failed read leaves them empty.
bool ReadSectionList(const std::string& path, std::vector<SectionRecord>* records) {
    records->clear();
    std::vector<unsigned char> bytes;
    if (!Slurp(path, &bytes) || bytes.size() < sizeof(int32_t)) return false;
    int32_t count = 0;
    std::memcpy(&count, bytes.data(), sizeof count);
    const size_t held = (bytes.size() - sizeof count) / kRecordBytes;
    // The count must fit the whole records present: a count of 100 with room for 99 is refused.
    // Bytes beyond the counted records are ignored.
    if (count < 0 || static_cast<size_t>(count) > held) return false;
    records->resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        std::memcpy((*records)[i].values, bytes.data() + sizeof count + i * kRecordBytes, kRecordBytes);
    }
    return true;
}

// All entries are parsed before the file is opened, so one bad text leaves an existing working
// copy untouched.
bool WriteWorkingCopy(const std::string& path, const std::vector<std::string>& texts) {
    if (texts.size() > static_cast<size_t>(INT32_MAX / kRecordBytes)) return false;
    std::vector<unsigned char> bytes(sizeof(int32_t) + texts.size() * kRecordBytes);
    const int32_t count = static_cast<int32_t>(texts.size());
    std::memcpy(bytes.data(), &count, sizeof count);
    for (size_t i = 0; i < texts.size(); ++i) {
        double values[kSectionValues];
        if (!ParseSectionEntry(texts[i].c_str(), values)) return false;
        std::memcpy(bytes.data() + sizeof count + i * kRecordBytes, values, kRecordBytes);
    }
    return Save(path, bytes);
}

// The size must match one record exactly, and the values are checked in a local array first, so
// the caller's array is unchanged on false.
bool ReadPreset(const std::string& path, double values[kSectionValues]) {
    std::vector<unsigned char> bytes;
    if (!Slurp(path, &bytes) || bytes.size() != kRecordBytes) return false;
    double read[kSectionValues];
    std::memcpy(read, bytes.data(), kRecordBytes);
    for (double v : read) {
        if (!std::isfinite(v)) return false;
    }
    std::memcpy(values, read, kRecordBytes);
    return true;
}

bool WritePreset(const std::string& path, const double values[kSectionValues]) {
    std::vector<unsigned char> bytes(kRecordBytes);
    std::memcpy(bytes.data(), values, kRecordBytes);
    return Save(path, bytes);
}

std::string ListFile(const std::string& folder, int kind) {
    const char* stem = SectionFileStem(kind);
    if (stem == nullptr) return std::string();
    return folder + "/" + stem + ".lst";
}

std::string HomeDataFolder() { return HomeName("DATA"); }
std::string HomeTempFolder() { return HomeName("TEMP"); }

// The preset shares the stem with the kind's list in DATA and differs only in its extension.
std::string HomePresetFile(int kind) {
    const char* stem = SectionFileStem(kind);
    if (stem == nullptr) return std::string();
    return HomeName(std::string("DATA\\") + stem + ".dat");
}

// A kind without a working copy is skipped and its list left alone. Bytes are copied unexamined.
// The result names the kinds whose copy could not be saved; those copies stay in the temp folder.
std::vector<int> CommitLists(const std::string& temp_folder, const std::string& data_folder) {
    std::vector<int> unsaved;
    for (int kind = 0; kind < kSectionKinds; ++kind) {
        const std::string work = ListFile(temp_folder, kind);
        if (!FileExists(work.c_str())) continue;
        std::vector<unsigned char> bytes;
        // The working copy goes away only once its list stands replaced.
        if (Slurp(work, &bytes) && Save(ListFile(data_folder, kind), bytes)) {
            DeleteFile(work.c_str());
        } else {
            unsaved.push_back(kind);
        }
    }
    return unsaved;
}

// Passing CommitLists' result as `keep` preserves edits that were not saved; an empty `keep`
// removes the working copies of all kinds.
void DeleteWorkFiles(const std::string& temp_folder, const std::vector<int>& keep) {
    for (int kind = 0; kind < kSectionKinds; ++kind) {
        bool kept = false;
        for (int k : keep) kept = kept || k == kind;
        if (kept) continue;
        const std::string work = ListFile(temp_folder, kind);
        if (FileExists(work.c_str())) DeleteFile(work.c_str());
    }
}

}  // namespace steel_lists
