/*
 * Buffers fixed-size figure records in memory per kind, writes them to that kind's file in blocks,
 * and reads them back in one piece. The four typed methods feed Append, which opens a file at its
 * first record and calls Flush when a block is full; Finish must follow to write the remainder and
 * the counts. One failure flag covers all four kinds, so a failure in one stops the others.
 * Reading and deleting share only the paths and record sizes with the writer.
 */
#include "hatch/hatch_work_files.h"

#include <cstring>
#include <limits>

#include "platform/home.h"

namespace hatch {
namespace {

constexpr const char* kNames[kWorkKinds] = {"TEMP\\HATCH_PTDT.dat", "TEMP\\HATCH_LINE.dat", "TEMP\\HATCH_CIRL.dat",
                                            "TEMP\\HATCH_DAEN.dat"};
constexpr size_t kSizes[kWorkKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN)};
// Records are copied as raw bytes, so a change of struct size or packing would change the file
// layout; this stops the build instead.
static_assert(sizeof(PTDT) == 47 && sizeof(LINE) == 63 && sizeof(CIRL) == 55 && sizeof(DAEN) == 71,
              "work file record sizes");
constexpr size_t kBlockBytes = 1 << 16;  // what a run buffers per file before writing

bool IsKind(int kind) { return kind >= 0 && kind < kWorkKinds; }

}  // namespace

std::string WorkFilePath(int kind) {
    std::string path;
    // The kind is tested first because it indexes kNames. Callers take an empty path as failure.
    if (!IsKind(kind) || !HomePath(kNames[kind], &path)) return std::string();
    return path;
}

WorkFileWriter::WorkFileWriter(bool counted) : counted_(counted) {}

WorkFileWriter::~WorkFileWriter() {
    for (CFile& f : files_) f.Abort();
}

bool WorkFileWriter::Point(const PTDT& record) { return Append(kWorkPoints, &record); }
bool WorkFileWriter::Line(const LINE& record) { return Append(kWorkLines, &record); }
bool WorkFileWriter::Circle(const CIRL& record) { return Append(kWorkCircles, &record); }
bool WorkFileWriter::Ellipse(const DAEN& record) { return Append(kWorkEllipses, &record); }

bool WorkFileWriter::Append(int kind, const void* record) {
    if (failed_) return false;
    // One more record would overflow the signed 32-bit count, so the run fails here.
    if (counts_[kind] == std::numeric_limits<int32_t>::max()) {
        failed_ = true;
        return false;
    }
    if (!open_[kind]) {
        const std::string path = WorkFilePath(kind);
        // The count goes first as 0: a run cut short leaves a file that
        // claims no record, never one that claims records it lacks.
        const int32_t none = 0;
        try {
            if (path.empty() ||
                !files_[kind].Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
                failed_ = true;
                return false;
            }
            if (counted_) files_[kind].Write(&none, sizeof none);
        } catch (const CFileException&) {
            files_[kind].Abort();
            failed_ = true;
            return false;
        }
        open_[kind] = true;
        pending_[kind].reserve(kBlockBytes + kSizes[kind]);
    }
    const char* bytes = static_cast<const char*>(record);
    pending_[kind].insert(pending_[kind].end(), bytes, bytes + kSizes[kind]);
    ++counts_[kind];
    // With 63-byte lines the 1041st record brings the buffer to 65583 bytes and triggers the
    // write; the reserve above leaves room for that last record.
    if (pending_[kind].size() >= kBlockBytes && !Flush(kind)) return false;
    return true;
}

bool WorkFileWriter::Flush(int kind) {
    std::vector<char>& bytes = pending_[kind];
    if (bytes.empty()) return true;
    try {
        files_[kind].Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        failed_ = true;
        return false;
    }
    bytes.clear();
    return true;
}

bool WorkFileWriter::Finish() {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        if (!open_[kind]) continue;
        if (!failed_ && Flush(kind)) {
            const int32_t count = counts_[kind];
            try {
                if (counted_) {
                    // The seek must follow Flush, which writes at the current position. After a
                    // failure this is skipped, so the count on disk stays 0.
                    files_[kind].Seek(0, CFile::begin);
                    files_[kind].Write(&count, sizeof count);
                }
                files_[kind].Close();
            } catch (const CFileException&) {
                failed_ = true;
            }
        }
        files_[kind].Abort();
        open_[kind] = false;
    }
    return !failed_;
}

bool ReadWorkRecords(int kind, int32_t count, void* out, bool counted) {
    if (!IsKind(kind) || count < 0) return false;
    // Tested before the null check, so an empty read may pass a null buffer.
    if (count == 0) return true;
    if (out == nullptr) return false;
    // Widened to 64 bits before multiplying, so the limit below sees the true size: 68174084 lines
    // fit a 32-bit UINT, one more is refused.
    const uint64_t bytes = static_cast<uint64_t>(count) * kSizes[kind];
    if (bytes > std::numeric_limits<UINT>::max()) return false;
    const std::string path = WorkFilePath(kind);
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    try {
        const uint64_t head = counted ? sizeof(int32_t) : 0;
        // Three counted lines need exactly 4 + 3 * 63 = 193 bytes.
        if (file.GetLength() != head + bytes) return false;
        int32_t held = 0;
        if (counted && (file.Read(&held, sizeof held) != sizeof held || held != count)) return false;
        if (file.Read(out, static_cast<UINT>(bytes)) != bytes) return false;
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

void DeleteWorkFiles() {
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        const std::string path = WorkFilePath(kind);
        if (!path.empty() && FileExists(path.c_str())) DeleteFile(path.c_str());
    }
}

}  // namespace hatch
