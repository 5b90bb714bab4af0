// What the readers and writers of the object section share: the reading of
// a section into staged records, the rebuilding of the placed objects from
// the links, the choice of the records that are filed, and the 5.0 form of
// one master and one link (which the additions to a file on disk write
// too).
#pragma once

#include <cstdint>
#include <vector>

#include "block_records.h"
#include "block_store.h"
#include "listcommon/section_io.h"
#include "listcommon/staging.h"
#include "platform/file.h"

namespace objset {

// Every figure of every placed object that one read may rebuild: a file
// whose links would expand beyond it is refused rather than exhaust memory.
constexpr int64_t kMaxPlacedFigures = 20000000;

// Reads the section at the file's position with `read(SectionIn&,
// StagedBlocks*)`, which stages its masters and links; rebuilds the placed
// objects and replaces the store. 1; 0, with the store and the file
// position as they were, when the reader refuses, the file fails, the
// placed objects would be too many or memory cannot be had.
template <typename Read>
int ReadBlocks(CFile* f, Read read);

// A link: its level count, its head (`readHead(SectionIn&, OBJ_PARAM*)`)
// and its levels of `headBytes`-byte heads, every count checked against the
// bytes that remain. False when damaged or memory cannot be had (the link
// then holds what was made of it, for ReleaseLink).
template <typename ReadHead>
bool ReadLink(listcommon::SectionIn& in, uint64_t headBytes, ReadHead readHead, LINK* link);

// The links of a section: their count, then each link. With no masters
// (`keep` false) the links are read over and not kept.
template <typename ReadHead>
bool ReadLinks(listcommon::SectionIn& in, uint64_t headBytes, ReadHead readHead, bool keep,
               std::vector<LINK>* links);

// Rebuilds one placed object per staged link from the staged masters; the
// rebuilt figures are numbered by their index within their kind.
bool RebuildPlaced(StagedBlocks* staged);
// Commits staged records in place of the store.
bool InstallStaged(StagedBlocks* staged);

// The records a writer files: the masters some link head or nested head
// names, and the links whose master exists, each in store order. False
// when a record's counts and arrays do not agree (nothing may be written).
struct Filed {
    std::vector<const OBJECT*> masters;
    std::vector<const LINK*> links;
};
bool FiledRecords(Filed* filed);

// The group whose scales move a link point in the old layouts: the head's
// own when the drawing table holds it, else that of the first figure of the
// first master with its objNo.
int ShiftGroup(const OBJ_PARAM& head, const GroupIndex& groups);

// What LastWriteFlattened answers.
void SetLastWriteFlattened(bool flattened);

// The 5.0 forms of a master and of a link. Reading a master checks every
// count against the bytes that remain; false when damaged or memory cannot
// be had (the master then holds what was made of it, for ReleaseBlock).
void WriteMaster50(listcommon::SectionOut& out, const OBJECT& m);
bool ReadMaster50(listcommon::SectionIn& in, OBJECT* m);
void WriteLink50(listcommon::SectionOut& out, const LINK& link);

// ---------------------------------------------------------------- templates

template <typename ReadHead>
bool ReadLink(listcommon::SectionIn& in, uint64_t headBytes, ReadHead readHead, LINK* link) {
    int32_t levels = 0;
    if (!in.ReadInt32(&levels) || !readHead(in, &link->head)) return false;
    if (!in.CountFits(levels, sizeof(int32_t))) return false;
    NEST_LEVEL* made = nullptr;
    if (!NewArray(levels, static_cast<const NEST_LEVEL*>(nullptr), &made)) return false;
    link->levels = made;
    link->level_count = levels;
    for (int32_t g = 0; g < levels; ++g) {
        int32_t heads = 0;
        if (!in.ReadInt32(&heads) || !in.CountFits(heads, headBytes)) return false;
        OBJ_PARAM* level = nullptr;
        if (!NewArray(heads, static_cast<const OBJ_PARAM*>(nullptr), &level)) return false;
        made[g].heads = level;
        made[g].head_count = heads;
        for (int32_t h = 0; h < heads; ++h) {
            if (!readHead(in, &level[h])) return false;
        }
    }
    return true;
}

template <typename ReadHead>
bool ReadLinks(listcommon::SectionIn& in, uint64_t headBytes, ReadHead readHead, bool keep,
               std::vector<LINK>* links) {
    int32_t count = 0;
    if (!in.ReadInt32(&count) || !in.CountFits(count, sizeof(int32_t) + headBytes)) return false;
    if (keep) links->reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        LINK link{};
        const bool read = ReadLink(in, headBytes, readHead, &link);
        if (keep) {
            links->push_back(link);
        } else {
            ReleaseLink(&link);
        }
        if (!read) return false;
    }
    return true;
}

template <typename Read>
int ReadBlocks(CFile* f, Read read) {
    return listcommon::ReadRestoringPosition(f, [&]() {
        StagedBlocks staged;
        listcommon::SectionIn in(f);
        if (!read(in, &staged) || !RebuildPlaced(&staged)) return 0;
        in.Finish();
        return InstallStaged(&staged) ? 1 : 0;
    });
}

}  // namespace objset
