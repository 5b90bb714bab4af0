#include "snap_mode_file.h"

#include "platform/file.h"

namespace snap_mode {

SnapFileRead Read(const std::string& path, B_SNAP* snap) {
    CFile file;
    if (snap == nullptr || path.empty() ||
        !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return SnapFileRead::kMissing;
    }
    B_SNAP read{};
    try {
        // A longer file is not this record with something after it: it is
        // some other file, and its first bytes mean nothing here.
        if (file.GetLength() != sizeof read) return SnapFileRead::kDamaged;
        if (file.Read(&read, sizeof read) != sizeof read) return SnapFileRead::kDamaged;
        file.Close();
    } catch (const CFileException&) {
        return SnapFileRead::kMissing;
    }
    *snap = read;
    return SnapFileRead::kRead;
}

bool Write(const std::string& path, const B_SNAP& snap) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        save.File().Write(&snap, sizeof snap);
    } catch (const CFileException&) {
        return false;
    }
    return save.Commit() != FALSE;
}

}  // namespace snap_mode
