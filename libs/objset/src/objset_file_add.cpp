// Adding one master, or one insert link, to the object section of a
// drawing file on disk (a parts library) without loading it. The file must
// say it is a 5.0 drawing: the sections before the blocks are walked in its
// own layout and its object section is the 5.0 one. The grown file is
// written beside the library and renamed over it, so the library is either
// the old file or the whole new one: everything before and after the object
// section is copied as it was, the new master goes behind the last master
// and the new link behind the last link.
#include <algorithm>
#include <cstring>
#include <vector>

#include "block_records.h"
#include "block_section.h"
#include "block_walk.h"
#include "listcommon/section_io.h"
#include "objset/objset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/version_scope.h"
#include "zeminfo/zeminfo.h"

namespace {

using listcommon::SectionIn;
using listcommon::SectionOut;

// Where the object section of a 5.0 file lies.
struct Section {
    uint64_t start = 0;   // the master count
    uint64_t links = 0;   // the link count
    uint64_t end = 0;     // behind the last link
    uint64_t length = 0;  // of the file
    objset::SectionParts parts;
};

// The tag the file at `path` carries; empty when it cannot be read.
bool FileTag(const char* path, char* tag) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
    CZemInfo zem;
    return zem.GetVersion(tag, &file) == 1;
}

bool FindSection(const char* path, Section* section) {
    char tag[sizeof CZemInfo::version] = {};
    if (!FileTag(path, tag) || ZemVersionOfTag(tag) != ZemVersion::k50) return false;
    {
        CVersionScope version(tag);
        section->start = CObjectList().SeekToTop(path);
    }
    if (section->start == 0) return false;
    listcommon::SectionWalk walk(path);
    if (!walk.StartAt(section->start)) return false;
    SectionIn& in = walk.In();
    const uint64_t remaining = in.Remaining();
    section->length = section->start + remaining;
    if (!objset::WalkSection50(in, &section->parts)) return false;
    section->links = section->length - section->parts.remaining_at_links;
    section->end = section->length - section->parts.remaining_at_end;
    return true;
}

// Copies bytes `from` to `to` of the source into the output.
void CopyBytes(CFile& source, uint64_t from, uint64_t to, SectionOut& out) {
    std::vector<uint8_t> block(1 << 20);
    source.Seek(static_cast<LONGLONG>(from), CFile::begin);
    while (from < to) {
        const UINT want = static_cast<UINT>(std::min<uint64_t>(block.size(), to - from));
        const UINT got = source.Read(block.data(), want);
        if (got == 0) throw CFileException(CFileException::endOfFile, 0, source.GetFilePath());
        out.Write(block.data(), got);
        from += got;
    }
}

// Rewrites the file with one more master (`master`) or one more link.
bool Grow(const char* path, const OBJECT* master, const LINK* link) {
    Section section;
    try {
        if (!FindSection(path, &section)) return false;
        CFile source;
        if (!source.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return false;
        CAtomicFile save;
        if (!save.Open(path)) return false;
        SectionOut out(&save.File());
        const int32_t masters = section.parts.masters + (master != nullptr ? 1 : 0);
        const int32_t links = section.parts.links + (link != nullptr ? 1 : 0);
        CopyBytes(source, 0, section.start, out);
        out.WriteInt32(masters);
        CopyBytes(source, section.start + sizeof(int32_t), section.links, out);
        if (master != nullptr) objset::WriteMaster50(out, *master);
        out.WriteInt32(links);
        CopyBytes(source, section.links + sizeof(int32_t), section.end, out);
        if (link != nullptr) objset::WriteLink50(out, *link);
        CopyBytes(source, section.end, section.length, out);
        out.Flush();
        source.Close();
        return save.Commit() != FALSE;
    } catch (const CFileException&) {
        return false;
    }
}

}  // namespace

int CObjectList::AddMaster(const char* path, const OBJECT* o) {
    if (path == nullptr || o == nullptr || !objset::IsSound(*o)) return 0;
    return Grow(path, o, nullptr) ? 1 : 0;
}

int CObjectList::AddObject(const char* path, const LINK* link) {
    if (path == nullptr || link == nullptr || !objset::IsSound(*link)) return 0;
    return Grow(path, nullptr, link) ? 1 : 0;
}
