// Version detection, the end of a header and the placeholder header.
#include <cstring>

#include "header_internal.h"

namespace {

constexpr size_t kTagProbeBytes = 500;
constexpr char kTagPrefix[] = "Korvo-";

}  // namespace

// Files from 3.53 on begin with their tag; 3.0 to 3.52 files keep it at
// offset 40 of their count block, and 2.0 files have a zero byte there.
int CZemInfo::GetVersion(char* tag, CFile* file) {
    if (!tag) return 0;
    std::memset(tag, 0, sizeof(version));
    if (!file || !file->IsOpen()) {
        zeminfo_header::SetLastError(kHeaderFileError);
        return 0;
    }
    char probe[kTagProbeBytes + 1] = {};
    try {
        file->Seek(0, CFile::begin);
        file->Read(probe, kTagProbeBytes);
        if (std::strncmp(probe, kTagPrefix, sizeof(kTagPrefix) - 1) != 0) {
            std::memset(probe, 0, sizeof(probe));
            file->Seek(kOldTagOffset, CFile::begin);
            file->Read(probe, kTagProbeBytes);
            if (probe[0] == 0) std::memcpy(probe, kTag20, sizeof(kTag20));
        }
        file->Seek(0, CFile::begin);
    } catch (const CFileException&) {
        zeminfo_header::SetLastError(kHeaderFileError);
        return 0;
    }
    std::memcpy(tag, probe, strnlen(probe, sizeof(version) - 1));
    return 1;
}

// Only headers that stand in front of the figures have an end to find; for
// 2.0 to 3.52 files the answer is 0, as for a file that cannot be opened
// or ends inside its header.
ULONGLONG CZemInfo::SeekToEnd(const char* path) {
    using namespace zeminfo_header;
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        SetLastError(kHeaderFileError);
        return 0;
    }
    char tag[sizeof(version)] = {};
    if (!GetVersion(tag, &file)) return 0;
    ZemVersion fileVersion = ZemVersionOfTag(tag);
    if (fileVersion == ZemVersion::kUnknown || HeaderFollowsFigures(fileVersion)) {
        SetLastError(kHeaderUnknownTag);
        return 0;
    }

    HeaderFile in(&file);
    int32_t sets = 0;
    uint64_t setBytes = sizeof(LAYSET_REC);
    in.SeekTo(kTagAreaBytes);
    if (fileVersion == ZemVersion::k50) {
        TABLE_HEAD head{};
        in.ReadRecord(&head);
        in.Skip(TableArea50Bytes(head.groups, head.layers, head.fonts, head.pens) -
                sizeof(TABLE_HEAD));
    } else if (fileVersion == ZemVersion::k40) {
        in.Skip(sizeof(TABLE_AREA40));
    } else {
        in.Skip(sizeof(PAPER_BLOCK30) + sizeof(NOTES_BLOCK) + sizeof(LAYER_AREA30));
        setBytes = sizeof(LAYSET_REC30);
    }
    in.ReadCount(&sets);
    in.Skip(sizeof(LAYSET_HEAD::current) + setBytes * static_cast<uint64_t>(sets));
    if (fileVersion != ZemVersion::k50) {
        int32_t pens = 0;
        in.ReadCount(&pens);
        in.Skip(sizeof(OLD_PEN) * static_cast<uint64_t>(pens));
    }
    if (in.Failed()) {
        SetLastError(in.Error());
        return 0;
    }
    SetLastError(kHeaderOk);
    return in.Position();
}

int CZemInfo::MakeDummyHeader(CFile* file) {
    using namespace zeminfo_header;
    if (!file || !file->IsOpen() || !_tbl) {
        SetLastError(kHeaderFileError);
        return 0;
    }
    TABLE_HEAD head{};
    head.drawing = DrawHeaderForFile(_tbl->head.drawing);
    LAYSET_HEAD noLayerSets{};
    try {
        file->Seek(0, CFile::begin);
        file->Write(b_version, sizeof(b_version));
        file->Write(&head, sizeof(head));
        file->Write(_tbl->lkind, sizeof(_tbl->lkind));
        file->Write(_tbl->line_width, sizeof(_tbl->line_width));
        file->Write(&noLayerSets, sizeof(noLayerSets));
    } catch (const CFileException&) {
        SetLastError(kHeaderFileError);
        return 0;
    }
    SetLastError(kHeaderOk);
    return 1;
}
