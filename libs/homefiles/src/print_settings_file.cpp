/*
 * Moves two small fixed-size records between memory and their files. ReadExactly and WriteWhole do
 * the file work for both, and the public functions add the checks of each record. Readers fill a
 * local record and hand it over once it has passed; writers return a Written whose cause
 * WriteFailureText turns into a message.
 */
#include "homefiles/print_settings_file.h"

#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"

namespace print_settings {

namespace {

// The file's bytes when it holds exactly `size` of them.
Read ReadExactly(const std::string& path, void* out, size_t size) {
    CFile file;
    // A file that cannot be opened is missing. Once it is open, a wrong size, a short read or an
    // error counts as damaged.
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return Read::kMissing;
    }
    try {
        if (file.GetLength() != size) return Read::kDamaged;
        if (file.Read(out, static_cast<UINT>(size)) != size) return Read::kDamaged;
        file.Close();
    } catch (const CFileException&) {
        return Read::kDamaged;
    }
    return Read::kRead;
}

Written WriteWhole(const std::string& path, const void* bytes, size_t size) {
    Written result;
    if (path.empty()) {
        // With no path there is no system error to ask for, so the cause is that of a file not
        // found.
        result.cause = FileErrorCause(ENOENT);
        return result;
    }
    CAtomicFile save;
    if (save.Open(path.c_str())) {
        try {
            save.File().Write(bytes, static_cast<UINT>(size));
        } catch (const CFileException&) {
        }
        if (save.Commit()) {
            result.ok = true;
            return result;
        }
    }
    const CFileException error = save.LastError();
    result.cause = FileErrorCause(error.m_lOsError);
    // Some error numbers may have no text of their own; the exception's message then keeps the
    // cause from being empty.
    if (result.cause.empty()) result.cause = error.what();
    return result;
}

void EmptyUnlessEnded(char* field, size_t size) {
    // A field with a terminator is left alone, including the bytes behind it. Without one the
    // whole field is cleared, because no part of it can be told to be the text.
    if (std::memchr(field, '\0', size) == nullptr) std::memset(field, 0, size);
}

}  // namespace

B_WINDRV DefaultWinDriver() {
    B_WINDRV record{};
    // The record starts zeroed and at most size - 1 bytes are copied, so each text keeps its
    // terminator.
    std::strncpy(record.color_scheme, kSchemeColour, sizeof record.color_scheme - 1);
    std::strncpy(record.precision, kPrecisions[0], sizeof record.precision - 1);
    return record;
}

std::string HomeFile(const char* name) {
    std::string path;
    // An empty path makes the readers answer missing and the writers fail with a cause, so callers
    // can pass it on unchecked.
    if (!HomePath(name, &path)) path.clear();
    return path;
}

Read ReadDriver(const std::string& path, int32_t* driver) {
    PRT_DRIVE record{};
    const Read read = ReadExactly(path, &record, sizeof record);
    if (read != Read::kRead) return read;
    // The caller's value is assigned after this check, so an unknown number does not get out.
    if (record.driver != kDriverWindows && record.driver != kDriverPlotter) return Read::kDamaged;
    *driver = record.driver;
    return Read::kRead;
}

Written WriteDriver(const std::string& path, int32_t driver) {
    const PRT_DRIVE record{driver};
    return WriteWhole(path, &record, sizeof record);
}

Read ReadWinDriver(const std::string& path, B_WINDRV* record) {
    B_WINDRV read{};
    const Read result = ReadExactly(path, &read, sizeof read);
    if (result != Read::kRead) return result;
    // The texts are repaired in the local copy; an unterminated one does not make the file
    // damaged.
    EmptyUnlessEnded(read.color_scheme, sizeof read.color_scheme);
    EmptyUnlessEnded(read.precision, sizeof read.precision);
    *record = read;
    return Read::kRead;
}

Written WriteWinDriver(const std::string& path, const B_WINDRV& record) {
    return WriteWhole(path, &record, sizeof record);
}

std::string WriteFailureText(const char* name, const Written& written) {
    return std::string(name) + " を保存できません: " + written.cause;
}

}  // namespace print_settings
