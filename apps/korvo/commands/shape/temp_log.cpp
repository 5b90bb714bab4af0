#include "shape/temp_log.h"

#include "platform/home.h"

std::string TempLogPath(const char* name) {
    std::string path;
    HomePath((std::string("TEMP\\") + name).c_str(), &path);
    return path;
}

bool WriteTempLog(const char* name, bool fresh, bool may_create, int32_t count, LONGLONG offset, const void* bytes,
                  UINT size) {
    const std::string path = TempLogPath(name);
    if (path.empty()) return false;
    UINT mode = CFile::modeWrite;
    if (fresh) {
        mode |= CFile::modeCreate;
    } else if (may_create) {
        mode |= CFile::modeCreate | CFile::modeNoTruncate;
    }
    CFile file;
    if (!file.Open(path.c_str(), mode)) return false;
    try {
        file.Write(&count, sizeof count);
        if (bytes != nullptr) {
            file.Seek(offset, CFile::begin);
            file.Write(bytes, size);
        }
        file.Close();
        return true;
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
}

bool ReadTempLog(const char* name, LONGLONG offset, void* bytes, UINT size) {
    const std::string path = TempLogPath(name);
    CFile file;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead)) return false;
    try {
        file.Seek(offset, CFile::begin);
        const bool whole = file.Read(bytes, size) == size;
        file.Close();
        return whole;
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
}

void DeleteTempLog(const char* name) {
    const std::string path = TempLogPath(name);
    if (!path.empty() && FileExists(path.c_str())) DeleteFile(path.c_str());
}
