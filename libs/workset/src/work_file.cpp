// The buffer's drawing file: block 1 written as a native 5.0 drawing that
// the drawing-file reader of either program reads whole, and such a file
// (or any native 5.0 drawing) read into block 1.
#include <algorithm>
#include <cstring>
#include <vector>

#include "listcommon/service_pack.h"
#include "objset/objset.h"
#include "platform/memory.h"
#include "work_file.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

using namespace workset_internal;

namespace {

// It is no valid index into obj.blk1, obj.num or counts, which is why each loop over kFileOrder
// tests for it before touching those arrays.
constexpr int kMasters = -1;  // the section of the block masters
// The element sections in file order; the service packs added the last
// eight, the road section with the third.
constexpr int kFileOrder[] = {kObjStreet, kObjPillar, kObjWall,    kObjOpen,     kObjSteel,     kObjArcObj,
                              kObjSign,   kObjHatch,  kMasters,    kObjLink,     kObjStair,     kObjKutai,
                              kObjMtext,  kObjMeasure, kObjBitmap, kObjSpline,   kObjPoly,      kObjLabel,
                              kObjBalloon, kObjContour, kObjSurvey, kObjSection, kObjFrame,     kObjRebar,
                              kObjRebarDim, kObjRebarMark, kObjClosoid, kObjRoad};
// Counts the kMasters entry as well, so it is a number of file sections and not of element kinds.
// The list gives 28, at positions 0 to 27.
constexpr int kSections = sizeof(kFileOrder) / sizeof(kFileOrder[0]);
// A position in kFileOrder, not a kind: kObjStreet to kObjContour fill 0 to 19, kObjSurvey stands
// at 20 and kObjRoad at 27. An entry added or removed ahead of kObjSurvey has to move this number
// too, or the optional sections are cut at the wrong place.
constexpr int kFirstTail = 20;  // survey points
constexpr int kClosingInts = 10;

constexpr size_t kHeaderFixed = 100 + 8 + 282;
constexpr size_t kGroupBytes = 298;
constexpr size_t kLayerBytes = 257;
constexpr size_t kTableAreas = 11220 + 136;
constexpr size_t kFontBytes = 299;
constexpr size_t kPenBytes = 782;
constexpr size_t kLayerPageBytes = 1124;

// One value shared by the write, read and master-file calls; it tells the reason after one of them
// has returned 0.
int g_file_error = CWorkList::kWorkFileOk;

// Notes the reason and yields 0, so an int method can refuse in a single return statement. Bool
// functions compare the result with 0, which gives false.
int Refuse(int error) {
    g_file_error = error;
    return 0;
}

// Which of the later sections a file holds, by its service-pack mark.
enum class Tail { kAll, kAllButRoads, kNone, kIfPresent };

// Decides from the tag area alone, before a section is read. An exact mark goes first; the bare
// word is searched for only when no known mark is found, so a file with an unrecognised service
// pack counts as one without later sections.
Tail TailOf(const char* area, size_t n) {
    using listcommon::ServicePack;
    switch (listcommon::FirstServicePackMark(area, n)) {
        case ServicePack::k3:
            return Tail::kAll;
        case ServicePack::k2:
            return Tail::kAllButRoads;
        case ServicePack::k1:
            return Tail::kNone;  // their older layouts are not read here
        default:
            break;
    }
    static const char kOld[] = "ServicePack";
    const char* end = area + n;
    // A byte search over the whole area, because zero bytes within it would end a string search
    // early. The literal's own terminating zero is left out of the pattern.
    if (std::search(area, end, kOld, kOld + sizeof(kOld) - 1) != end) return Tail::kNone;
    // Files of this buffer's earlier writer carry no mark but hold them.
    return Tail::kIfPresent;
}

// The single figures and element sections of a file, walked (and, when
// the io fills, read into the buffer). `counts` get every section's count.
struct FileWalk {
    Tail tail;
    int32_t counts[kObjKinds] = {};
    int32_t masters = 0;
};

// With a block, record i lands in slot i. Without one the records pass through a scratch record,
// which is how the checking walk moves over a section without touching the buffer. Stops at the
// first record the codec turns down.
bool WalkRecords(RecordIo& io, int kind, long n, char* block) {
    const size_t size = WorkObjRecordSize(kind);
    std::vector<char> scratch(size);
    for (long i = 0; i < n; ++i) {
        char* record = block != nullptr ? block + i * size : scratch.data();
        // Cleared for each record, so that none starts with counts or pointers left by the one
        // before.
        if (block == nullptr) std::fill(scratch.begin(), scratch.end(), 0);
        if (!RecordCodec(io, kind, record)) return false;
    }
    return true;
}

}  // namespace

namespace workset_internal {

// The file's bytes (others may read it meanwhile, not write); false with
// the error noted.
bool WholeFile(const char* path, std::vector<char>* bytes) {
    // A missing path and a failed open give the same error. The open mode decides who else may
    // hold the file while it is read.
    CFile file;
    if (path == nullptr || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return Refuse(CWorkList::kWorkFileCannotOpen) != 0;
    try {
        const ULONGLONG length = file.GetLength();
        // Keeps the length within a signed 32-bit number, so the casts to size_t and UINT below
        // lose nothing.
        if (length > 0x7FFFFFFF) return Refuse(CWorkList::kWorkFileDamaged) != 0;
        bytes->resize(static_cast<size_t>(length));
        // A short read counts as an I/O error. An empty file passes here with no bytes and is
        // refused later by ReadHeader, as damaged.
        if (!bytes->empty() && file.Read(bytes->data(), static_cast<UINT>(bytes->size())) != bytes->size())
            return Refuse(CWorkList::kWorkFileIo) != 0;
    } catch (const CFileException&) {
        return Refuse(CWorkList::kWorkFileIo) != 0;
    }
    return true;
}

}  // namespace workset_internal

// WriteBuffer, ReadBuffer and MakeMasterFile reset the value when they start. ReadZemBytes does
// not, so after a direct successful call to it the value may stem from an earlier operation.
int CWorkList::LastFileError() { return g_file_error; }

// The two forms differ in layout: block 1 record by record, or whole pages and both element
// blocks. Nothing written into the file tells which was used, so the caller must read it back with
// the matching ReadZemFormat or ReadZemFormat2.
int CWorkList::WriteZemFormat(char* path) { return WriteBuffer(path, false); }
int CWorkList::WriteZemFormat2(char* path) { return WriteBuffer(path, true); }

// Writes header, five figure counts, figures, element sections and closing integers in the order
// ReadZemBytes walks them; a change to one side needs the same change on the other. Each failure
// returns before Commit is reached.
int CWorkList::WriteBuffer(char* path, bool both) {
    g_file_error = kWorkFileOk;
    if (path == nullptr || path[0] == 0) return Refuse(kWorkFileCannotOpen);
    CAtomicFile save;
    if (!save.Open(path)) return Refuse(kWorkFileCannotOpen);
    CFile& file = save.File();
    CZemInfo zem;
    try {
        if (zem.MakeDummyHeader(&file) != 1) return Refuse(kWorkFileIo);
        // The tag area carries the latest service pack's mark, so that
        // every reader takes the later sections that follow.
        char area[100] = {};
        std::memcpy(area, kTag50, sizeof(kTag50));
        std::memcpy(area + sizeof(kTag50), kServicePackMark, sizeof(kServicePackMark) - 1);
        // The dummy header is already in the file, so its first 100 bytes are overwritten in
        // place. The seek back to the end is needed, as the counts would otherwise land inside the
        // header.
        file.Seek(0, CFile::begin);
        file.Write(area, sizeof(area));
        file.Seek(0, CFile::end);

        int32_t counts[kWorkKinds];
        for (int k = 0; k < kWorkKinds; ++k) counts[k] = data.pos.count[k];
        file.Write(counts, sizeof(counts));
        const bool mapped = GetPointer() != nullptr;
        // The figures live in the paged section. Without it only a buffer whose five counts are
        // all zero can be written; the elements do not depend on it.
        if (!mapped && (counts[0] | counts[1] | counts[2] | counts[3] | counts[4]) != 0) return Refuse(kWorkFileIo);
        // Goes back to the first page of the kinds, since the loops below write the page in the
        // buffer first and call Next only for those after it.
        if (mapped && TopWorkList() == kPagingFailed) return Refuse(kWorkFileIo);
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            const size_t size = workset_internal::kRecordSize[kind];
            // Taken once per kind: Next brings each following page into the same buffer, so the
            // pointer holds for the whole loop.
            const char* page = reinterpret_cast<const char*>(kind == 0   ? static_cast<void*>(data.ptdt)
                                                             : kind == 1 ? static_cast<void*>(data.line)
                                                             : kind == 2 ? static_cast<void*>(data.cirl)
                                                             : kind == 3 ? static_cast<void*>(data.daen)
                                                                         : static_cast<void*>(data.word));
            if (both) {
                // Whole pages, both blocks, as they stand.
                const long pages = (counts[kind] + kWorkHalfPage - 1) / kWorkHalfPage;
                for (long r = 0; r < pages; ++r) {
                    if (r > 0 && Next(kind, false) != 0) return Refuse(kWorkFileIo);
                    file.Write(page, static_cast<UINT>(kWorkPageRecords * size));
                }
                continue;
            }
            int i = 0;
            for (long j = 0; j < counts[kind]; ++j) {
                // The next page is fetched only when another record is due, so a count that
                // exactly fills a page asks for none beyond it. Next returns 0 at the start of a
                // fresh page, and that becomes the new index.
                if (i == kWorkHalfPage) {
                    i = Next(kind, false);
                    if (i != 0) return Refuse(kWorkFileIo);
                }
                file.Write(page + i * size, static_cast<UINT>(size));
                ++i;
            }
        }

        RecordIo io(&file);
        for (int section : kFileOrder) {
            if (section == kMasters) {
                // Every master that a block-1 insertion places, directly or
                // nested, once.
                std::vector<const OBJECT*> used;
                const LINK* links = static_cast<const LINK*>(obj.blk1[kObjLink]);
                // A missing insertion array counts as no insertions; the master section then holds
                // just a count of 0.
                const long nlinks = links != nullptr ? obj.num[kObjLink] : 0;
                for (int32_t q = 0; q < CObjectList::no_mstr && CObjectList::master != nullptr; ++q) {
                    const int32_t reg = CObjectList::master[q].head.reg_no;
                    bool placed = false;
                    for (long d = 0; d < nlinks && !placed; ++d) {
                        const LINK& l = links[d];
                        placed = l.head.reg_no == reg;
                        // An insertion may carry nested levels, each with several heads, and a
                        // master counts as placed when any of them bears its reg_no. Both loops
                        // stop at the first match, which keeps a master from entering the list
                        // twice.
                        for (int32_t g = 0; l.levels != nullptr && g < l.level_count && !placed; ++g) {
                            const NEST_LEVEL level = l.levels[g];
                            for (int32_t h = 0; level.heads != nullptr && h < level.head_count && !placed; ++h)
                                placed = level.heads[h].reg_no == reg;
                        }
                    }
                    if (placed) used.push_back(&CObjectList::master[q]);
                }
                int32_t n = static_cast<int32_t>(used.size());
                file.Write(&n, sizeof(n));
                for (const OBJECT* m : used)
                    if (!MasterCodec(io, const_cast<OBJECT*>(m))) return Refuse(kWorkFileIo);
                continue;
            }
            char* block = static_cast<char*>(obj.blk1[section]);
            char* twin = static_cast<char*>(obj.blk2[section]);
            // One count serves both arrays in a snapshot, so a kind lacking its block-2 array is
            // written as empty. A zero count also keeps the loop below from computing an address
            // from a null pointer.
            int32_t n = block != nullptr && obj.num[section] > 0 && (!both || twin != nullptr) ? obj.num[section] : 0;
            file.Write(&n, sizeof(n));
            const size_t size = WorkObjRecordSize(section);
            for (char* records : {block, twin}) {
                for (int32_t i = 0; i < n; ++i)
                    if (!RecordCodec(io, section, records + i * size)) return Refuse(kWorkFileIo);
                // In the plain form the twin array is left out, so only the block-1 records follow
                // the count.
                if (!both) break;
            }
        }
        // Written after the last section. ReadSections stops ahead of them and does not check
        // them.
        const int32_t zeros[kClosingInts] = {};
        file.Write(zeros, sizeof(zeros));
    } catch (const CFileException&) {
        return Refuse(kWorkFileIo);
    }
    // The last step that can fail: until it succeeds the write is not reported as done.
    if (!save.Commit()) return Refuse(kWorkFileIo);
    return 1;
}

namespace {

// The header: its length, and the fonts it holds; false for a file that is
// not a 5.0 drawing or is cut short.
bool ReadHeader(Bytes* in, std::vector<FONT_REC>* fonts, Tail* tail) {
    // Moves the cursor over the whole header, part by part, and leaves it on the five figure
    // counts. Of the contents only the tag area and the fonts are kept.
    char area[100];
    if (!in->Get(area, sizeof(area))) return false;
    if (std::memcmp(area, kTag50, sizeof(kTag50)) != 0) return false;
    *tail = TailOf(area, sizeof(area));
    // In order: groups, layers, fonts and pens. They are signed in the file, and a negative one
    // has to be refused before it enters the size sums below, where it would turn into a huge
    // unsigned number.
    int16_t counts[4];
    if (!in->Get(counts, sizeof(counts))) return false;
    for (int16_t c : counts)
        if (c < 0) return false;
    // With 2 groups and 3 layers this is 282 + 596 + 771 + 11356 = 13005 bytes.
    const uint64_t skip = 282 + kGroupBytes * counts[0] + kLayerBytes * counts[1] + kTableAreas;
    if (skip > in->Left() || !in->Get(nullptr, static_cast<size_t>(skip))) return false;
    fonts->resize(static_cast<size_t>(counts[2]));
    // The fonts are read straight into the vector as raw bytes, which works only while the struct
    // has exactly the filed size.
    static_assert(sizeof(FONT_REC) == kFontBytes, "font records as filed");
    if (!fonts->empty() && !in->Get(fonts->data(), fonts->size() * kFontBytes)) return false;
    if (!in->Get(nullptr, kPenBytes * static_cast<size_t>(counts[3]))) return false;
    int32_t pages = 0;
    if (!in->Get(&pages, sizeof(pages)) || !in->Get(nullptr, 100)) return false;
    // A negative page count is taken as none, unlike the counts above, which refuse the file.
    if (pages < 0) pages = 0;
    const uint64_t pageBytes = kLayerPageBytes * static_cast<uint64_t>(pages);
    return pageBytes <= in->Left() && in->Get(nullptr, static_cast<size_t>(pageBytes));
}

// Fonts of the file that the drawing table lacks go into its first empty
// record among those in use, else after them while the table has room; the
// count grows only by the fonts put after them.
void MergeFonts(const std::vector<FONT_REC>& fonts) {
    // Works on the shared drawing table. With names A, empty, B in use and a file holding B, C and
    // D, B is known, C takes the empty record, D goes behind B and the count rises from 3 to 4.
    _TABLE* t = CZemInfo::_tbl;
    if (t == nullptr || t->font == nullptr || fonts.empty()) return;
    const int capacity = CZemInfo::TableCapacity(2);
    // Brings the stored count into the table's range first, since it bounds the scan and is the
    // place where new fonts are put.
    int n = std::clamp<int>(t->head.fonts, 0, capacity);
    for (const FONT_REC& f : fonts) {
        const size_t length = strnlen(f.name, sizeof(f.name));
        if (length == 0) continue;
        int empty = -1;
        bool known = false;
        for (int i = 0; i < n && !known; ++i) {
            const char* have = t->font[i].name;
            // The scan goes on after an empty record is found, because the same font may still
            // stand further down. Fonts added earlier in this call are seen as well, so a repeated
            // name is not added again.
            if (have[0] == 0 && empty < 0) empty = i;
            known = strnlen(have, sizeof(f.name)) == length && std::memcmp(have, f.name, length) == 0;
        }
        if (known) continue;
        const int at = empty >= 0 ? empty : (n < capacity ? n++ : -1);
        // A full table drops the font silently; the read still succeeds.
        if (at < 0) continue;
        t->font[at] = f;
        t->font[at].name[sizeof(f.name) - 1] = 0;
    }
    t->head.fonts = static_cast<int16_t>(n);
}

}  // namespace

// The element sections after the single figures: walked to check and count
// (`fill` false), or read into block 1 and the master table.
bool CWorkList::ReadSections(Bytes* in, bool fill, bool both, int tail, int32_t counts[kObjKinds], int32_t* masters) {
    // Runs twice over the same bytes in ReadZemBytes. The first pass gives the counts from which
    // the arrays are allocated, the second fills them, so both must take the same path through the
    // sections.
    RecordIo io(in, fill);
    for (int s = 0; s < kSections; ++s) {
        const int section = kFileOrder[s];
        if (s >= kFirstTail) {
            const Tail t = static_cast<Tail>(tail);
            if (t == Tail::kNone) break;
            if (t == Tail::kAllButRoads && section == kObjRoad) break;
            // An unmarked file may simply end here. Left is tested before each later section, so
            // such a file may also stop partway through them.
            if (t == Tail::kIfPresent && in->Left() == 0) break;
        }
        int32_t n = 0;
        // A section may not claim more records than bytes remain, which bounds the loops and the
        // master allocation before a record is read.
        if (!in->Get(&n, sizeof(n)) || n < 0 || static_cast<uint64_t>(n) > in->Left()) return false;
        if (section == kMasters) {
            *masters = n;
            OBJECT* table = nullptr;
            if (fill && n > 0) {
                table = static_cast<OBJECT*>(AllocateSlots(n, sizeof(OBJECT)));
                if (table == nullptr) return false;
                // Handed to the member before the records are read, so that ReleaseMasterTable can
                // free the table when a master fails halfway.
                mstr = table;
                no_mstr = n;
            }
            for (int32_t i = 0; i < n; ++i) {
                OBJECT scratch{};
                if (!MasterCodec(io, table != nullptr ? &table[i] : &scratch)) return false;
            }
            continue;
        }
        counts[section] = n;
        for (int b = 1; b <= (both ? 2 : 1); ++b) {
            char* block = fill ? static_cast<char*>(b == 1 ? obj.blk1[section] : obj.blk2[section]) : nullptr;
            // Filling needs an array for each kind that has records; a kind with none may go
            // without.
            if (fill && n > 0 && block == nullptr) return false;
            if (!WalkRecords(io, section, n, block)) return false;
        }
        // Set only after the blocks are filled, so a kind that fails midway does not get its new
        // count.
        if (fill) obj.num[section] = n;
    }
    return true;
}

// Frees what the masters own, then the table itself. The count is left as it stands, and callers
// set it; it is read here only while mstr is set, so a second call does nothing.
void CWorkList::ReleaseMasterTable() {
    if (mstr != nullptr) {
        for (long i = 0; i < no_mstr; ++i) FreeSlot(kObjObject, reinterpret_cast<char*>(&mstr[i]), nullptr);
        VirtualFree(mstr, 0, MEM_RELEASE);
    }
    mstr = nullptr;
}

int CWorkList::ReadZemFormat(char* path) { return ReadBuffer(path, false); }
int CWorkList::ReadZemFormat2(char* path) { return ReadBuffer(path, true); }

int CWorkList::ReadBuffer(char* path, bool both) {
    g_file_error = kWorkFileOk;
    std::vector<char> bytes;
    if (!WholeFile(path, &bytes)) return 0;
    return ReadZemBytes(bytes.data(), bytes.size(), both);
}

// Checks first, then loads in a fixed order: figures, element arrays, masters and insertions,
// expanded blocks, fonts. The offsets kept during the check let the loading start again at the
// figures and at the sections.
int CWorkList::ReadZemBytes(const char* data_, size_t size, bool both) {
    // Walk the whole file first: a damaged one changes nothing.
    Bytes in(data_, size);
    std::vector<FONT_REC> fonts;
    Tail tail = Tail::kAll;
    if (!ReadHeader(&in, &fonts, &tail)) return Refuse(kWorkFileDamaged);
    int32_t figures[kWorkKinds];
    if (!in.Get(figures, sizeof(figures))) return Refuse(kWorkFileDamaged);
    const size_t figuresAt = size - in.Left();
    for (int k = 0; k < kWorkKinds; ++k) {
        // A snapshot holds whole pages, so kWorkHalfPage + 1 figures take up two pages of
        // kWorkPageRecords records each, just as WriteBuffer wrote them.
        const uint64_t records = both ? (static_cast<uint64_t>(figures[k]) + kWorkHalfPage - 1) / kWorkHalfPage * kWorkPageRecords
                                      : static_cast<uint64_t>(figures[k]);
        const uint64_t bytes = records * workset_internal::kRecordSize[k];
        // The sign is tested first, because a negative count has become a huge unsigned number in
        // the sizes above.
        if (figures[k] < 0 || bytes > in.Left() || !in.Get(nullptr, static_cast<size_t>(bytes)))
            return Refuse(kWorkFileDamaged);
    }
    const size_t sectionsAt = size - in.Left();
    FileWalk walk{tail};
    if (!ReadSections(&in, false, both, static_cast<int>(tail), walk.counts, &walk.masters))
        return Refuse(kWorkFileDamaged);
    int64_t singles = 0;
    // Summed in 64 bits, as five 32-bit counts can together exceed the range of one.
    for (int32_t n : figures) singles += n;
    // The last refusal that leaves the buffer as it was. Later failures return after the page
    // positions, and possibly pages and elements, have been replaced.
    if (singles > 0 && GetPointer() == nullptr) return Refuse(kWorkFileNoSection);

    // Single figures into block 1, page by page.
    std::memset(&data.pos, 0, sizeof(data.pos));
    for (int k = 0; k < kWorkKinds; ++k) data.pos.count[k] = figures[k];
    Bytes at(data_ + figuresAt, sectionsAt - figuresAt);
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        PageKind k;
        // Looked up only for kinds that have figures, so a drawing of elements alone loads without
        // the paged section.
        if (figures[kind] > 0 && !KindOf(kind, &k)) return Refuse(kWorkFileNoSection);
        const size_t size = workset_internal::kRecordSize[kind];
        char* page = figures[kind] > 0 ? k.buffer : nullptr;
        if (both) {
            // Whole pages of both blocks, each stored back as it comes.
            const long pages = (figures[kind] + kWorkHalfPage - 1) / kWorkHalfPage;
            for (long r = 0; r < pages; ++r) {
                at.Get(page, kWorkPageRecords * size);
                if (Save(kind) != 0) return Refuse(kWorkFileIo);
                data.pos.page[kind] = static_cast<int16_t>(data.pos.page[kind] + 1);
            }
            if (GetPointer() != nullptr && Eof(kind) == kPagingFailed) return Refuse(kWorkFileIo);
            continue;
        }
        int i = 0;
        for (long j = 0; j < figures[kind]; ++j) {
            // A full half page is stored only when another record follows; the last page, full or
            // partly filled, is stored after the loop. With kWorkHalfPage + 1 figures the first
            // Save happens here and the second below.
            if (i == kWorkHalfPage) {
                if (Save(kind) != 0) return Refuse(kWorkFileIo);
                i = 0;
                data.pos.page[kind] = static_cast<int16_t>(data.pos.page[kind] + 1);
            }
            // Clears the whole page, both halves, before its first record, so nothing of the
            // previous page remains in unused slots or beside the new records.
            if (i == 0) std::memset(page, 0, kWorkPageRecords * size);
            at.Get(page + i * size, size);
            ++i;
        }
        if (i > 0 && Save(kind) != 0) return Refuse(kWorkFileIo);
        if (GetPointer() != nullptr && Eof(kind) == kPagingFailed) return Refuse(kWorkFileIo);
    }

    // Elements: block 1 as filed, block 2 slots with room for them.
    FreeObjMemory();
    OBJ_NO no{};
    for (int k = 0; k < kObjKinds; ++k) no.no[k] = walk.counts[k];
    // The arrays are sized from the counts of the checking walk, so this must come after it and
    // before the filling pass.
    if (AllocateObjMemory(&no) != 1) return Refuse(kWorkFileMemory);
    obj_alloc = 1;
    Bytes sections(data_ + sectionsAt, size - sectionsAt);
    int32_t counts[kObjKinds] = {};
    int32_t masters = 0;
    // The same bytes passed the checking walk, so a failure here is reported as lack of memory and
    // not as damage. Masters and element arrays are both released, since either may be partly
    // filled.
    if (!ReadSections(&sections, true, both, static_cast<int>(tail), counts, &masters)) {
        ReleaseMasterTable();
        FreeObjMemory();
        return Refuse(kWorkFileMemory);
    }
    for (int k = 0; k < kObjKinds && !both; ++k) {  // a snapshot brings block 2 itself
        char* one = static_cast<char*>(obj.blk1[k]);
        char* two = static_cast<char*>(obj.blk2[k]);
        if (one == nullptr || two == nullptr || k == kObjObject) continue;
        const size_t size = WorkObjRecordSize(k);
        SlotRoom room;
        // Gathered over all records of the kind before EquipArray runs, because one SlotRoom
        // serves every slot of the array.
        for (long i = 0; i < counts[k]; ++i) Widen(k, one + i * size, &room);
        AttachedBlock attached;
        const bool ok = EquipArray(k, two, counts[k], room, &attached);
        // Called before the result is looked at, so the array is recorded even when equipping
        // failed and FreeObjMemory follows.
        KeepArray(k, 2, two, counts[k], room, attached);
        if (!ok) {
            ReleaseMasterTable();
            FreeObjMemory();
            return Refuse(kWorkFileMemory);
        }
    }
    // Each insertion expanded into both blocks.
    // Block 2's placed blocks follow its own insertions in a snapshot.
    LINK* links = static_cast<LINK*>(obj.blk1[kObjLink]);
    LINK* links2 = both ? static_cast<LINK*>(obj.blk2[kObjLink]) : links;
    // Placed blocks have no section of their own in the file. They are built anew from the
    // insertions, so their count starts at zero and grows only when both blocks were made.
    obj.num[kObjObject] = 0;
    for (long d = 0; links != nullptr && links2 != nullptr && d < counts[kObjLink]; ++d) {
        if (MakeObject1(&links[d]) == 1 && MakeObject2(&links2[d]) == 1) ++obj.num[kObjObject];
    }
    // Only after the expansion: the insertions above are expanded while the masters just read are
    // still in place.
    ReleaseMasterTable();
    no_mstr = masters;
    MergeFonts(fonts);
    return 1;
}

// ---- The block master file ----

namespace {

// The masters of the drawing at `bytes`, read into `table` (page
// allocator); false for a file that is not a 5.0 drawing, is cut short or
// damaged, or when memory runs out.
bool MastersOfDrawing(const char* data, size_t size, OBJECT** table, long* count) {
    // Needs just the front of the file: the masters stand ahead of the optional sections, so the
    // tail found by ReadHeader plays no part. Figures are skipped record by record, which fits the
    // plain layout and not the whole pages of WriteZemFormat2.
    Bytes in(data, size);
    std::vector<FONT_REC> fonts;
    Tail tail = Tail::kAll;
    if (!ReadHeader(&in, &fonts, &tail)) return false;
    int32_t figures[kWorkKinds];
    if (!in.Get(figures, sizeof(figures))) return false;
    for (int k = 0; k < kWorkKinds; ++k) {
        const uint64_t bytes = static_cast<uint64_t>(figures[k]) * workset_internal::kRecordSize[k];
        if (figures[k] < 0 || bytes > in.Left() || !in.Get(nullptr, static_cast<size_t>(bytes))) return false;
    }
    RecordIo walk(&in, false);
    for (int section : kFileOrder) {
        int32_t n = 0;
        if (!in.Get(&n, sizeof(n)) || n < 0 || static_cast<uint64_t>(n) > in.Left()) return false;
        if (section != kMasters) {
            // The kinds filed ahead of the masters vary in length, so each of their records has to
            // be walked to find where the masters begin.
            if (!WalkRecords(walk, section, n, nullptr)) return false;
            continue;
        }
        // Checked first, then read.
        Bytes again = in;
        // The check moves the original cursor; the copy taken above still points to the first
        // master for the filling pass.
        for (int32_t i = 0; i < n; ++i) {
            OBJECT scratch{};
            if (!MasterCodec(walk, &scratch)) return false;
        }
        OBJECT* masters = n > 0 ? static_cast<OBJECT*>(AllocateSlots(n, sizeof(OBJECT))) : nullptr;
        if (n > 0 && masters == nullptr) return false;
        *table = masters;
        *count = n;
        RecordIo fill(&again, true);
        // The table already belongs to the caller at this point, so on false the caller has to
        // release it, as MakeMasterFile does.
        for (int32_t i = 0; i < n; ++i)
            if (!MasterCodec(fill, &masters[i])) return false;
        return true;
    }
    return false;
}

// Whether any block-1 insertion places the master, directly or nested.
bool Placed(const LINK* links, long n, int32_t reg) {
    // Applies the same rule as the master section of WriteBuffer, so a change in how nesting is
    // stored concerns both.
    for (long d = 0; links != nullptr && d < n; ++d) {
        const LINK& l = links[d];
        if (l.head.reg_no == reg) return true;
        for (int32_t g = 0; l.levels != nullptr && g < l.level_count; ++g) {
            const NEST_LEVEL level = l.levels[g];
            for (int32_t h = 0; level.heads != nullptr && h < level.head_count; ++h)
                if (level.heads[h].reg_no == reg) return true;
        }
    }
    return false;
}

}  // namespace

// Uses the buffer's block-1 insertions to choose among the masters of another drawing file. The
// result is a count followed by the chosen masters, without a drawing header; with no insertions
// it is just a count of 0.
int CWorkList::MakeMasterFile(char* masterPath, char* drawingPath) {
    g_file_error = kWorkFileOk;
    if (masterPath == nullptr || drawingPath == nullptr) return Refuse(kWorkFileCannotOpen);
    std::vector<char> bytes;
    if (!WholeFile(drawingPath, &bytes)) return 0;
    // The member table is borrowed for the work, so what it held is freed first and the count set
    // to zero before new masters are read into it.
    ReleaseMasterTable();
    no_mstr = 0;
    if (!MastersOfDrawing(bytes.data(), bytes.size(), &mstr, &no_mstr)) {
        ReleaseMasterTable();
        no_mstr = 0;
        return Refuse(kWorkFileDamaged);
    }
    int result = 1;
    CAtomicFile save;
    if (!save.Open(masterPath)) {
        // Noted and not returned, so that every outcome from here on reaches the release of the
        // master table at the end.
        result = Refuse(kWorkFileCannotOpen);
    } else {
        try {
            CFile& file = save.File();
            const LINK* links = static_cast<const LINK*>(obj.blk1[kObjLink]);
            const long nlinks = links != nullptr ? obj.num[kObjLink] : 0;
            std::vector<OBJECT*> needed;
            // Kept in the order of the drawing, as pointers into mstr; the table must therefore
            // live until the writing is over.
            for (long i = 0; i < no_mstr; ++i)
                if (Placed(links, nlinks, mstr[i].head.reg_no)) needed.push_back(&mstr[i]);
            const int32_t n = static_cast<int32_t>(needed.size());
            file.Write(&n, sizeof(n));
            RecordIo io(&file);
            for (OBJECT* m : needed) MasterCodec(io, m);
            if (!save.Commit()) result = Refuse(kWorkFileIo);
        } catch (const CFileException&) {
            result = Refuse(kWorkFileIo);
        }
    }
    ReleaseMasterTable();
    return result;
}
