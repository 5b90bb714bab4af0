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

int32_t CTempLogPages::ToBlock1(int kind, const char* name, UINT entry_bytes, int32_t count,
                                const std::function<bool(int32_t k, void* record)>& fallback) {
    constexpr int kPage = 100;
    const bool lines = kind == 1;
    const UINT record_bytes = lines ? sizeof(LINE) : sizeof(CIRL);
    CWorkList::data.pos.page[kind] = 0;
    CWorkList::data.pos.window[kind] = 0;
    const auto save = [&] { lines ? CWorkList::SaveLine() : CWorkList::SaveCircle(); };
    int slot = 0;
    int32_t placed = 0;
    for (int32_t k = 0; k < count; ++k) {
        void* record = lines ? static_cast<void*>(&CWorkList::data.line[slot]) : &CWorkList::data.cirl[slot];
        if (!ReadTempLog(name, 4 + static_cast<LONGLONG>(entry_bytes) * k, record, record_bytes) &&
            !(fallback && fallback(k, record))) {
            break;
        }
        ++placed;
        if (++slot == kPage) {
            save();
            ++CWorkList::data.pos.page[kind];
            slot = 0;
        }
    }
    if (slot > 0) save();
    lines ? CWorkList::EofLine() : CWorkList::EofCircle();
    return placed;
}
