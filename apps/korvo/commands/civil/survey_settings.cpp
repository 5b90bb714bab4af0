#include "civil/survey_settings.h"

#include <cmath>

#include "platform/file.h"
#include "platform/home.h"

namespace survey_settings {

std::string HomeFile() {
    std::string path;
    HomePath(kFile, &path);
    return path;
}

SurveySettingsRead Read(const std::string& path, B_SURVEY* settings) {
    *settings = B_SURVEY{};
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone)) {
        return SurveySettingsRead::kMissing;
    }
    B_SURVEY read{};
    try {
        if (file.GetLength() != sizeof read || file.Read(&read, sizeof read) != sizeof read) {
            return SurveySettingsRead::kDamaged;
        }
        file.Close();
    } catch (const CFileException&) {
        return SurveySettingsRead::kMissing;
    }
    if (!std::isfinite(read.char_width) || !std::isfinite(read.char_height) || !std::isfinite(read.symbol_size)) {
        return SurveySettingsRead::kDamaged;
    }
    *settings = read;
    return SurveySettingsRead::kRead;
}

bool Write(const std::string& path, const B_SURVEY& settings, std::string* error) {
    CAtomicFile save;
    CFileException opened;
    int os_error = 0;
    if (!path.empty() && save.Open(path.c_str(), nullptr, &opened)) {
        try {
            save.File().Write(&settings, sizeof settings);
        } catch (const CFileException&) {
            // Commit refuses after the failed write.
        }
        if (save.Commit()) return true;
        os_error = save.LastError().m_lOsError;
    } else {
        os_error = opened.m_lOsError;
    }
    std::string cause = FileErrorCause(os_error);
    if (cause.empty()) cause = "書き込みに失敗しました。";
    *error = path + " に設定を保存できません。" + cause;
    return false;
}

}  // namespace survey_settings
