// Appending to and reading back a compact copy, one window of 100 records at
// a time, through the region of its kind in the compact buffer and, for a
// copy larger than the region, the kind's spill file.
#include <cstdint>
#include <cstring>
#include <string>

#include "compact_store_internal.h"
#include "compactset/compactlist.h"
#include "platform/file.h"
#include "platform/home.h"

namespace {

enum Kind { kPoint, kLine, kCircle, kEllipse, kText, kKinds };

constexpr size_t kRecordSize[kKinds] = {sizeof(CMPPT), sizeof(CMPLN), sizeof(CMPCL),
                                        sizeof(CMPDN), sizeof(CMPFT)};
constexpr const char* kSpillExtension[kKinds] = {".cmppt", ".cmpln", ".cmpcl", ".cmpdn",
                                                 ".cmpwd"};

}  // namespace

struct CCompactList::KindPaging {
    int32_t* count;
    int16_t* win;
    int16_t* page;
    char* window;  // the kind's window buffer in `data`
    long cmax;     // region size in records
    size_t size;   // record size
    char* region;  // the region in the buffer in use; null without one
    const char* extension;
    std::string spill;  // the spill file; empty when it cannot be named

    // A region the paging can work on: a buffer, and a whole number of
    // windows.
    bool Usable() const { return region != nullptr && cmax > 0 && cmax % kCompactWindow == 0; }
    char* At(long position) const { return region + static_cast<size_t>(position) * size; }
    int64_t PageOffset(long page_no, long position) const {
        return (static_cast<int64_t>(page_no) * cmax + position) * static_cast<int64_t>(size);
    }
    bool WritePage(long page_no, int* opened) const;
    bool ReadPage(long page_no) const;
};

CCompactList::KindPaging CCompactList::Paging(int kind) {
    const long maxima[kKinds] = {P_CMAX, L_CMAX, C_CMAX, D_CMAX, W_CMAX};
    int32_t* counts[kKinds] = {&data.n_pt, &data.n_ln, &data.n_cl, &data.n_dn, &data.n_wd};
    int16_t* windows[kKinds] = {&data.win_pt, &data.win_ln, &data.win_cl, &data.win_dn,
                                &data.win_wd};
    int16_t* pages[kKinds] = {&data.page_pt, &data.page_ln, &data.page_cl, &data.page_dn,
                              &data.page_wd};
    char* buffers[kKinds] = {reinterpret_cast<char*>(data.pt), reinterpret_cast<char*>(data.ln),
                             reinterpret_cast<char*>(data.cl), reinterpret_cast<char*>(data.dn),
                             reinterpret_cast<char*>(data.wd)};
    // Each region starts where the ones before it end, from the maxima of
    // the moment.
    size_t offset = 0;
    for (int k = 0; k < kind; ++k) offset += static_cast<size_t>(maxima[k]) * kRecordSize[k];

    KindPaging paging{counts[kind], windows[kind], pages[kind], buffers[kind], maxima[kind],
                      kRecordSize[kind], PtrCMP != nullptr ? PtrCMP + offset : nullptr,
                      kSpillExtension[kind], std::string()};
    if (swap_name[0] != '\0') {
        std::string path;
        const std::string name = std::string("TEMP\\") + swap_name + paging.extension;
        if (HomePath(name.c_str(), &path)) paging.spill = path;
    }
    return paging;
}

// Writes the whole region as spill page `page_no`, in chunks of one window;
// an existing file is written in place, a missing one created. *opened gets
// the open's result. False when the file cannot be opened or written.
bool CCompactList::KindPaging::WritePage(long page_no, int* opened) const {
    const KindPaging& k = *this;
    *opened = 0;
    if (k.spill.empty()) return false;
    CFile file;
    if (!file.Open(k.spill.c_str(),
                   CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                       CFile::shareDenyRead)) {
        return false;
    }
    *opened = 1;
    try {
        for (long i = 0; i < k.cmax; i += kCompactWindow) {
            file.Seek(k.PageOffset(page_no, i), CFile::begin);
            file.Write(k.At(i), static_cast<UINT>(kCompactWindow * k.size));
        }
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
        return false;
    }
    return true;
}

// Reads spill page `page_no` whole into the region. False when the file
// cannot be opened (the region is unchanged) or holds less than the page
// (what is missing reads as zeros, so its records are not drawn).
bool CCompactList::KindPaging::ReadPage(long page_no) const {
    const KindPaging& k = *this;
    if (k.spill.empty()) return false;
    CFile file;
    if (!file.Open(k.spill.c_str(), CFile::modeRead | CFile::shareDenyWrite)) return false;
    bool whole = true;
    for (long i = 0; i < k.cmax; i += kCompactWindow) {
        const UINT chunk = static_cast<UINT>(kCompactWindow * k.size);
        UINT got = 0;
        try {
            file.Seek(k.PageOffset(page_no, i), CFile::begin);
            got = file.Read(k.At(i), chunk);
        } catch (const CFileException&) {
            got = 0;
        }
        if (got < chunk) {
            std::memset(k.At(i) + got, 0, chunk - got);
            whole = false;
        }
    }
    file.Abort();
    return whole;
}

// Appends n records at the region position the cursors give. A region that
// fills is spilled as the next page; records beyond it are carried to the
// region's start and counted in the kind's count.
template <class Rec>
int CCompactList::SaveRecords(int kind, int n, const Rec* src) {
    KindPaging k = Paging(kind);
    if (n <= 0) return 0;
    if (!k.Usable() || n > kCompactWindow || *k.count < 0) {
        compactset_internal::NoteCopyFailure();
        return 0;
    }
    const long rem = *k.count % k.cmax;
    const long pos = *k.win * static_cast<long>(kCompactWindow) + rem;
    if (pos < 0 || pos >= k.cmax) {
        compactset_internal::NoteCopyFailure();
        return 0;
    }
    long fit = n;
    if (pos + n > k.cmax) {
        fit = k.cmax - pos;
        *k.count = static_cast<int32_t>(n - fit);
    }
    std::memcpy(k.At(pos), src, static_cast<size_t>(fit) * k.size);
    if (pos + fit == k.cmax) {
        *k.win = -1;  // the caller's step brings it to window 0
        if (!k.WritePage(*k.page, &f_open)) {
            compactset_internal::NoteCopyFailure();
            return 0;
        }
        ++*k.page;
    }
    if (fit < n) std::memcpy(k.At(0), src + fit, static_cast<size_t>(n - fit) * k.size);
    return 0;
}

// A copy that ends inside a region beyond the first spills that region as
// the page after the last full one.
int CCompactList::EofRecords(int kind) {
    KindPaging k = Paging(kind);
    if (*k.count < k.cmax) return 1;
    if (!k.Usable()) {
        compactset_internal::NoteCopyFailure();
        return 0;
    }
    const long page_no = *k.count / k.cmax;
    if (*k.count <= page_no * k.cmax) return 1;
    if (!k.WritePage(page_no, &f_open)) {
        compactset_internal::NoteCopyFailure();
        return 0;
    }
    return 1;
}

// Copies the next window of the region into the window buffer, loading the
// next spill page first when the region is used up or a copy larger than a
// region starts. When the page cannot be read the window buffer's records
// are marked not drawn, so a repaint leaves them out instead of drawing the
// previous window's figures again.
template <class Rec>
int CCompactList::NextRecords(int kind) {
    KindPaging k = Paging(kind);
    Rec* window = reinterpret_cast<Rec*>(k.window);
    const long win = *k.win;
    if (!k.Usable() || win < 0 || win * kCompactWindow > k.cmax) {
        compactset_internal::NoteCopyFailure();
        for (int j = 0; j < kCompactWindow; ++j) window[j].head.drawn = 0;
        return 0;
    }
    const bool used_up = win * kCompactWindow == k.cmax;
    if (used_up || (*k.count > k.cmax && win == 0)) {
        if (!k.ReadPage(*k.page)) {
            compactset_internal::NoteCopyFailure();
            for (int j = 0; j < kCompactWindow; ++j) window[j].head.drawn = 0;
            return 0;
        }
        ++*k.page;
    }
    const long next = used_up ? 0 : win;
    std::memcpy(window, k.At(next * kCompactWindow), kCompactWindow * k.size);
    *k.win = static_cast<int16_t>(next + 1);
    return 0;
}

int CCompactList::SaveCmpPoint(int n, const CMPPT* src) { return SaveRecords(kPoint, n, src); }
int CCompactList::SaveCmpLine(int n, const CMPLN* src) { return SaveRecords(kLine, n, src); }
int CCompactList::SaveCmpCircle(int n, const CMPCL* src) { return SaveRecords(kCircle, n, src); }
int CCompactList::SaveCmpEllipse(int n, const CMPDN* src) { return SaveRecords(kEllipse, n, src); }
int CCompactList::SaveCmpWord(int n, const CMPFT* src) { return SaveRecords(kText, n, src); }

int CCompactList::EofCmpPoint() { return EofRecords(kPoint); }
int CCompactList::EofCmpLine() { return EofRecords(kLine); }
int CCompactList::EofCmpCircle() { return EofRecords(kCircle); }
int CCompactList::EofCmpEllipse() { return EofRecords(kEllipse); }
int CCompactList::EofCmpWord() { return EofRecords(kText); }

int CCompactList::NextCmpPoint() { return NextRecords<CMPPT>(kPoint); }
int CCompactList::NextCmpLine() { return NextRecords<CMPLN>(kLine); }
int CCompactList::NextCmpCircle() { return NextRecords<CMPCL>(kCircle); }
int CCompactList::NextCmpEllipse() { return NextRecords<CMPDN>(kEllipse); }
int CCompactList::NextCmpWord() { return NextRecords<CMPFT>(kText); }
