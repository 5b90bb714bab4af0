/*
 * Moves one settings block between memory and its file. Reading reports its outcome as a
 * SettingsRead value, and writing goes through CAtomicFile, with the message for the user built
 * only on failure.
 */
#include "civil/settings_file.h"

#include "platform/file.h"

namespace civil_settings_file {

SettingsRead ReadExactly(const std::string& path, void* out, size_t size) {
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return SettingsRead::kMissing;
    }
    try {
        // The length is compared first, so a longer file is refused rather than read in part. A
        // short read also counts as damaged and may leave `out` partly filled.
        if (file.GetLength() != size || file.Read(out, static_cast<unsigned>(size)) != size) {
            return SettingsRead::kDamaged;
        }
        file.Close();
    } catch (const CFileException&) {
        return SettingsRead::kMissing;
    }
    return SettingsRead::kRead;
}

bool Write(const std::string& path, const void* bytes, size_t size, std::string* error) {
    CAtomicFile save;
    CFileException opened;
    int os_error = 0;
    if (!path.empty() && save.Open(path.c_str(), nullptr, &opened)) {
        try {
            save.File().Write(bytes, static_cast<unsigned>(size));
        } catch (const CFileException&) {
            // Commit refuses after the failed write.
        }
        if (save.Commit()) return true;
        os_error = save.LastError().m_lOsError;
    } else {
        os_error = opened.m_lOsError;
    }
    // When the error code yields no text, a general sentence stands in, so the message still ends
    // with a reason.
    std::string cause = FileErrorCause(os_error);
    if (cause.empty()) cause = "書き込みに失敗しました。";
    *error = path + " に設定を保存できません。" + cause;
    return false;
}

}  // namespace civil_settings_file
