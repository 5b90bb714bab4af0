// The block master file: every master with all its figures, in the 5.0
// master layout of the object section behind an int32 master count, and
// nothing else. Another program of the system reads it, so it is written
// whole or not at all and read as untrusted input: the whole file is
// checked before a single master of the store is replaced.
#include "block_records.h"
#include "block_section.h"
#include "block_store.h"
#include "listcommon/section_io.h"
#include "objset/objset.h"

namespace {

// The head and the count block: the least a master takes in the file.
constexpr uint64_t kMasterLeadBytes = sizeof(OBJ_PARAM) + sizeof(OBJ_COUNT);

// Reads the masters of a whole file; false when it is damaged.
bool ReadMasters(CFile* f, objset::StagedBlocks* staged) {
    listcommon::SectionIn in(f);
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, kMasterLeadBytes)) return false;
    staged->masters.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        staged->masters.push_back(OBJECT{});
        if (!objset::ReadMaster50(in, &staged->masters.back())) return false;
    }
    // The file ends with its last master.
    return in.Remaining() == 0;
}

}  // namespace

int CObjectList::MakeMasterFile(const char* path) {
    if (path == nullptr) return 0;
    const long masters = objset::MasterCount();
    for (long i = 0; i < masters; ++i) {
        if (!objset::IsSound(master[i])) return 0;
    }
    try {
        CAtomicFile save;
        if (!save.Open(path)) return 0;
        listcommon::SectionOut out(&save.File());
        out.WriteInt32(static_cast<int32_t>(masters));
        for (long i = 0; i < masters; ++i) objset::WriteMaster50(out, master[i]);
        out.Flush();
        return save.Commit() ? 1 : 0;
    } catch (const CFileException&) {
        return 0;
    }
}

int CObjectList::RenewMasterFile(const char* path) {
    if (path == nullptr) return 0;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 0;
        objset::StagedBlocks staged;
        if (!ReadMasters(&file, &staged)) return 0;
        return objset::ReplaceMasters(&staged) ? 1 : 0;
    } catch (const CFileException&) {
        return 0;
    }
}
