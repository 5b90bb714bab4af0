// Paging of the single figures between the page buffers, this program's
// areas of the section and the spill files; records by number.
#include <cstring>

#include "platform/file.h"
#include "singleset/paged_section.h"
#include "work_internal.h"

namespace {

using pagedsection::SpillAccess;
using Kind = CWorkList::PageKind;

// Whole file pages move between window and file (the halves of Next2 and of
// Save with a count in pieces of 100 records); a read that
// meets the end of the file leaves the rest of the window as it was. File
// calls that throw count as failures.
template <typename Body>
bool WithSpill(const Kind& k, SpillAccess access, Body body) {
    // Declared outside the try block so that the handler can still reach it.
    CFile file;
    if (!pagedsection::OpenSpillFile(k.Spill(), access, &file)) return false;
    try {
        body(file);
        // Closing belongs inside the try block: a close that throws must make the whole operation
        // fail, as a failed write does.
        file.Close();
        return true;
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
}

void WriteWindow(CFile& file, const Kind& k, int64_t filePage) {
    // The offset is computed in 64 bits, so it does not overflow on large files. With a window of
    // 80000 bytes, file page 3 starts at byte 240000.
    file.Seek(filePage * k.WindowBytes(), CFile::begin);
    file.Write(k.area, static_cast<UINT>(k.WindowBytes()));
}

void ReadWindow(CFile& file, const Kind& k, int64_t filePage) {
    file.Seek(filePage * k.WindowBytes(), CFile::begin);
    file.Read(k.area, static_cast<UINT>(k.WindowBytes()));
}

// The block-1 (`first` 0) or block-2 (`first` 1) halves of a file page and
// the window.
void ReadHalves(CFile& file, const Kind& k, int64_t filePage, int first) {
    // Each page holds 100 block-1 records followed by their 100 block-2 twins. With `first` 0 the
    // loop visits records 0, 200, 400 and so on; with 1 it visits 100, 300, 500.
    for (long r = first * kWorkHalfPage; r < k.capacity; r += kWorkPageRecords) {
        file.Seek(filePage * k.WindowBytes() + r * static_cast<int64_t>(k.size), CFile::begin);
        file.Read(k.area + r * k.size, static_cast<UINT>(k.HalfBytes()));
    }
}

void WriteHalves(CFile& file, const Kind& k, int64_t filePage, int first) {
    // Only one block's halves are written, so the other block's records in this file page keep
    // their contents.
    for (long r = first * kWorkHalfPage; r < k.capacity; r += kWorkPageRecords) {
        file.Seek(filePage * k.WindowBytes() + r * static_cast<int64_t>(k.size), CFile::begin);
        file.Write(k.area + r * k.size, static_cast<UINT>(k.HalfBytes()));
    }
}

char* WindowPage(const Kind& k, long page) { return k.area + page * k.PageBytes(); }

// Cursors that callers wrote themselves are checked before any copy.
bool CursorsUsable(const Kind& k) { return k.Page() >= 0 && k.FilePage() >= 0; }

}  // namespace

// An empty kind answers 0 and leaves its cursors alone. Otherwise both cursors go to the start and
// the first page is loaded, which gives 1.
int CWorkList::Top(int kind) {
    Kind k;
    if (!KindOf(kind, &k)) return kPagingFailed;
    if (k.Count() == 0) return 0;
    k.SetPage(0);
    k.SetFilePage(0);
    return Next(kind, false) == 0 ? 1 : kPagingFailed;
}

int CWorkList::Next(int kind, bool blockOneOnly) {
    Kind k;
    if (!KindOf(kind, &k) || !CursorsUsable(k)) return kPagingFailed;
    const long pages = k.capacity / kWorkPageRecords;
    // The file is read when the window is used up, or when a spilled kind starts at page 0. With a
    // Half of 500, page 5 is the end, as 5 * 100 reaches 500. A kind that fits the window starts
    // at page 0 without touching the file.
    if (k.Page() * kWorkHalfPage >= k.Half() || (k.Count() > k.Half() && k.Page() == 0)) {
        k.SetPage(0);
        const int64_t f = k.FilePage();
        const bool read = WithSpill(k, SpillAccess::kRead, [&](CFile& file) {
            if (blockOneOnly) {
                ReadHalves(file, k, f, 0);
            } else {
                ReadWindow(file, k, f);
            }
        });
        if (!read) return kPagingFailed;
        // From here the file cursor names the next window to read, one past the window in memory.
        k.SetFilePage(k.FilePage() + 1);
    }
    if (k.Page() >= pages) return kPagingFailed;
    // With `blockOneOnly` the buffer's second half keeps its old contents, so callers must not
    // read the block-2 twins from it.
    std::memcpy(k.buffer, WindowPage(k, k.Page()),
                static_cast<size_t>(blockOneOnly ? k.HalfBytes() : k.PageBytes()));
    k.SetPage(k.Page() + 1);
    return 0;
}

// Stores the buffer at the page cursor but does not advance it; the caller does that, as
// BlockOneBuilder::Add shows.
int CWorkList::Save(int kind) {
    Kind k;
    if (!KindOf(kind, &k) || !CursorsUsable(k)) return kPagingFailed;
    // A full window goes to the file only when another page arrives. With five pages to a window,
    // the sixth Save writes the first five and then uses slot 0. The last window thus stays in
    // memory until Eof.
    if (k.Page() * kWorkHalfPage >= k.Half()) {
        k.SetPage(0);
        const int64_t f = k.FilePage();
        // Successive windows go into the same file through this call, so kCreate has to keep what
        // the file already holds.
        if (!WithSpill(k, SpillAccess::kCreate, [&](CFile& file) { WriteWindow(file, k, f); })) {
            return kPagingFailed;
        }
        k.SetFilePage(k.FilePage() + 1);
    }
    std::memcpy(WindowPage(k, k.Page()), k.buffer, static_cast<size_t>(k.PageBytes()));
    return 0;
}

int CWorkList::SaveHalves(int kind, int n, const void* records) {
    Kind k;
    if (!KindOf(kind, &k) || !CursorsUsable(k) || n < 0 || (n > 0 && records == nullptr)) {
        return kPagingFailed;
    }
    // Here c counts halves of 100 records.
    if (static_cast<long>(k.Page()) * kWorkHalfPage >= k.capacity) {
        // Position 1 is the first block-2 half of the new window; position 0 belongs to block 1.
        k.SetPage(1);
        const int64_t f = k.FilePage();
        if (!WithSpill(k, SpillAccess::kCreate, [&](CFile& file) { WriteHalves(file, k, f, 1); })) {
            return kPagingFailed;
        }
        k.SetFilePage(k.FilePage() + 1);
    }
    // Position 3 gives record 300, the block-2 half of the second page. This cursor, too, is left
    // for the caller to advance.
    const long first = static_cast<long>(k.Page()) * kWorkHalfPage;
    if (first + n > k.capacity) return kPagingFailed;  // would run past the window
    std::memcpy(k.area + first * k.size, records, static_cast<size_t>(n) * k.size);
    return 0;
}

int CWorkList::ReadWrite(int kind) {
    Kind k;
    if (!KindOf(kind, &k) || !CursorsUsable(k)) return kPagingFailed;
    const long pages = k.capacity / kWorkPageRecords;
    if (k.Page() >= pages) return kPagingFailed;
    // The edited buffer must go back into the window before the next page is loaded over it.
    std::memcpy(WindowPage(k, k.Page()), k.buffer, static_cast<size_t>(k.PageBytes()));
    k.SetPage(k.Page() + 1);
    if (k.Page() * kWorkHalfPage < k.Half()) {
        std::memcpy(k.buffer, WindowPage(k, k.Page()), static_cast<size_t>(k.PageBytes()));
        return 0;
    }
    // A kind held wholly in the window has no next window: the page is
    // stored and the cursor stays at the window's end.
    if (k.Count() <= k.Half()) return 0;
    // Here the file cursor is taken to name the window now in memory. That window is written
    // before the next is read into the same area, as the other order would lose its changes.
    const int64_t f = k.FilePage();
    const bool swapped = WithSpill(k, SpillAccess::kReadWrite, [&](CFile& file) {
        WriteWindow(file, k, f);
        ReadWindow(file, k, f + 1);
    });
    if (!swapped) return kPagingFailed;
    k.SetFilePage(k.FilePage() + 1);
    k.SetPage(0);
    std::memcpy(k.buffer, WindowPage(k, 0), static_cast<size_t>(k.PageBytes()));
    return 0;
}

int CWorkList::Eof(int kind) {
    Kind k;
    if (!KindOf(kind, &k) || !CursorsUsable(k)) return kPagingFailed;
    if (k.Count() <= k.Half()) return 0;
    // Half of each window's capacity is block 1, so this compares the count with the records
    // already written. With a capacity of 1000, a count of 1200 and file cursor 2, only 1000 are
    // covered, so the last window is still due.
    if (k.Count() <= (static_cast<int64_t>(k.FilePage()) * k.capacity) / 2) return 0;
    const int64_t f = k.FilePage();
    if (!WithSpill(k, SpillAccess::kCreate, [&](CFile& file) { WriteWindow(file, k, f); })) {
        return kPagingFailed;
    }
    // 1 means that the window was written just now, 0 that nothing was left to write. The cursors
    // do not move either way.
    return 1;
}

int CWorkList::TopWorkList() {
    int result = 1;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        // A failed kind does not stop the others from being rewound, and an empty kind's 0 does
        // not count as a failure.
        if (Top(kind) == kPagingFailed) result = kPagingFailed;
    }
    return result;
}

int CWorkList::RecordMemoryFile() {
    if (PtrWRK == nullptr) return kPagingFailed;
    // Save stores at the current page cursor, so the cursors are rewound before the buffers are
    // stored.
    RewindCursors();
    int result = 1;
    for (int kind = 0; kind < kWorkKinds; ++kind) {
        if (Save(kind) != 0) result = kPagingFailed;
    }
    return result;
}

int CWorkList::GetRecord(int kind, long i, void* out) {
    Kind k;
    if (out == nullptr || !KindOf(kind, &k) || i < 0 || i >= k.Count()) return 0;
    if (i < k.Half()) {
        std::memcpy(out, k.area + k.Offset(i), k.size);
        return 1;
    }
    bool whole = false;
    const bool read = WithSpill(k, SpillAccess::kRead, [&](CFile& file) {
        file.Seek(k.Offset(i), CFile::begin);
        // A short read does not throw, so the byte count is compared as well; a partly filled
        // `out` is reported as 0.
        whole = file.Read(out, static_cast<UINT>(k.size)) == k.size;
    });
    return read && whole ? 1 : 0;
}

// The last record fills the gap, so the order is not kept: removing number 3 of 10 turns number 9
// into number 3. Numbers held by callers may be stale afterwards.
int CWorkList::RemoveRecord(int kind, long i) {
    Kind k;
    if (!KindOf(kind, &k) || i < 0 || i >= k.Count()) return 0;
    const long last = k.Count() - 1;
    if (k.Count() <= k.Half()) {
        // When the last record itself is removed, source and target are the same bytes, which
        // memmove permits and memcpy does not.
        std::memmove(k.area + k.Offset(i), k.area + k.Offset(last), k.size);
        std::memmove(k.area + k.Offset(i) + k.HalfBytes(), k.area + k.Offset(last) + k.HalfBytes(),
                     k.size);
    } else {
        // This buffer must hold a record of any of the five kinds, so a kind larger than S_WORD
        // would need a larger one.
        char moved[2][sizeof(S_WORD)];
        // Both blocks are read before anything is written, so that a short
        // file changes nothing.
        const bool done = WithSpill(k, SpillAccess::kReadWrite, [&](CFile& file) {
            for (int block = 0; block < 2; ++block) {
                file.Seek(k.Offset(last) + block * k.HalfBytes(), CFile::begin);
                if (file.Read(moved[block], static_cast<UINT>(k.size)) != k.size) {
                    // Throwing leaves the body before the write loop and makes WithSpill abort the
                    // file and answer false.
                    throw CFileException(CFileException::endOfFile, 0, k.Spill());
                }
            }
            for (int block = 0; block < 2; ++block) {
                file.Seek(k.Offset(i) + block * k.HalfBytes(), CFile::begin);
                file.Write(moved[block], static_cast<UINT>(k.size));
            }
        });
        if (!done) return 0;
        // GetRecord serves these numbers from the window, so the window copy must change along
        // with the file.
        if (i < k.Half()) {
            std::memcpy(k.area + k.Offset(i), moved[0], k.size);
            std::memcpy(k.area + k.Offset(i) + k.HalfBytes(), moved[1], k.size);
        }
    }
    // The count drops only after both blocks are updated. The file is not shortened; the old last
    // record just lies beyond the count.
    k.SetCount(k.Count() - 1);
    return 1;
}

// The families, one member per kind.
#define WORK_KIND_FAMILY(Suffix, index, Record)                                                   \
    int CWorkList::Top##Suffix() { return Top(index); }                                           \
    int CWorkList::Next##Suffix() { return Next(index, false); }                                  \
    int CWorkList::Next##Suffix##2() { return Next(index, true); }                                \
    int CWorkList::Save##Suffix() { return Save(index); }                                         \
    int CWorkList::Save##Suffix(int n, Record* records) { return SaveHalves(index, n, records); } \
    int CWorkList::ReadWrite##Suffix() { return ReadWrite(index); }                               \
    int CWorkList::Eof##Suffix() { return Eof(index); }                                           \
    int CWorkList::Get##Suffix(long i, Record* out) { return GetRecord(index, i, out); }          \
    int CWorkList::Remove##Suffix(long i) { return RemoveRecord(index, i); }

// The index given here must agree with Figure<R>::kind, because the walks and the builder pass
// that number to the same Top, Next, Save and Eof.
WORK_KIND_FAMILY(Point, 0, PTDT)
WORK_KIND_FAMILY(Line, 1, LINE)
WORK_KIND_FAMILY(Circle, 2, CIRL)
WORK_KIND_FAMILY(Ellipse, 3, DAEN)
WORK_KIND_FAMILY(Word, 4, S_WORD)

#undef WORK_KIND_FAMILY
