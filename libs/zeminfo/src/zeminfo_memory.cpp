// Growth and release of the drawing table's tables and of the per-group
// arrays.
//
// The group, layer, font and pen tables, the table itself and the display
// rates come from the page allocator (zero-filled) and grow in blocks of
// 100 records, keeping their contents; the per-group arrays come from the
// heap and are made anew when they grow. Every growth makes all of its new
// blocks before it lets go of an old one, so a failed growth leaves the
// state as it was.
#include <cstring>
#include <memory>
#include <new>

#include "platform/memory.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr int kBlockRecords = 100;

// Allocated blocks of 100 records of the group, layer, font and pen tables.
int table_blocks[4] = {0, 0, 0, 0};
// Groups the per-group arrays hold.
int group_capacity = 0;

int BlocksFor(int count) {
    if (count <= 0) return 1;
    return (count + kBlockRecords - 1) / kBlockRecords;
}

void* AllocPages(size_t bytes) { return VirtualAlloc(nullptr, bytes, MEM_COMMIT, PAGE_READWRITE); }

void FreePages(void* block) {
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}

// A new zero-filled block of `newBytes` with the first `oldBytes` of `old`
// copied to its front; null when it cannot be had.
void* GrownCopy(const void* old, size_t oldBytes, size_t newBytes) {
    void* grown = AllocPages(newBytes);
    if (grown && old && oldBytes) std::memcpy(grown, old, oldBytes);
    return grown;
}

// Grows one table to `count` records: the table to keep (the same one when
// it is large enough), or null when the memory cannot be had. The table's
// pointer sits unaligned in the packed drawing table, so it is passed by
// value.
template <typename Record>
Record* GrownTable(Record* table, int* blocks, int count) {
    int needed = BlocksFor(count);
    if (*blocks >= needed) return table;
    size_t oldBytes = static_cast<size_t>(*blocks) * kBlockRecords * sizeof(Record);
    size_t newBytes = static_cast<size_t>(needed) * kBlockRecords * sizeof(Record);
    void* grown = GrownCopy(table, oldBytes, newBytes);
    if (!grown) return nullptr;
    FreePages(table);
    *blocks = needed;
    return static_cast<Record*>(grown);
}

template <typename T>
std::unique_ptr<T[]> NewArray(int count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count)]());
}

// The arrays of one window record, made before any old one is released.
struct WindowArrays {
    std::unique_ptr<uint8_t[]> group_flags;
    std::unique_ptr<DPT[]> origin;
    std::unique_ptr<double[]> angle, x_rate, y_rate, scale_x, scale_y;

    bool Make(int count) {
        group_flags = NewArray<uint8_t>(count);
        origin = NewArray<DPT>(count);
        angle = NewArray<double>(count);
        x_rate = NewArray<double>(count);
        y_rate = NewArray<double>(count);
        scale_x = NewArray<double>(count);
        scale_y = NewArray<double>(count);
        return group_flags && origin && angle && x_rate && y_rate && scale_x && scale_y;
    }

    // Lends the arrays to a window record; ownership stays here.
    void LendTo(BMDI_WND* window) const {
        window->group_flags = group_flags.get();
        window->origin = origin.get();
        window->angle = angle.get();
        window->x_rate = x_rate.get();
        window->y_rate = y_rate.get();
        window->scale_x = scale_x.get();
        window->scale_y = scale_y.get();
    }
};

// The per-group arrays of the window records are owned here, in ordinary
// aligned storage. The window records themselves are packed, and a pointer
// at an unaligned offset is invisible to the leak checker, which would then
// take every array for a leak.
WindowArrays& OwnedWindowArrays(int window) {
    static WindowArrays owned[kWindowRecordCount];
    return owned[window];
}

void ReleaseWindowArrays(int index, BMDI_WND* window) {
    OwnedWindowArrays(index) = WindowArrays{};
    WindowArrays{}.LendTo(window);
}

}  // namespace

int CZemInfo::AllocLocalMemory1() {
    if (!_tbl) return 0;
    int needed = BlocksFor(_tbl->head.groups);
    int& blocks = table_blocks[0];
    if (blocks < needed) {
        size_t oldRecords = static_cast<size_t>(blocks) * kBlockRecords;
        size_t newRecords = static_cast<size_t>(needed) * kBlockRecords;
        void* groups = GrownCopy(_tbl->group, oldRecords * sizeof(GROUP_REC),
                                 newRecords * sizeof(GROUP_REC));
        void* xs = GrownCopy(xRate, oldRecords * sizeof(double), newRecords * sizeof(double));
        void* ys = GrownCopy(yRate, oldRecords * sizeof(double), newRecords * sizeof(double));
        if (!groups || !xs || !ys) {
            FreePages(groups);
            FreePages(xs);
            FreePages(ys);
            return 0;
        }
        FreePages(_tbl->group);
        FreePages(xRate);
        FreePages(yRate);
        _tbl->group = static_cast<GROUP_REC*>(groups);
        xRate = static_cast<double*>(xs);
        yRate = static_cast<double*>(ys);
        blocks = needed;
    }
    AllocLocalMemory5();
    return group_capacity >= _tbl->head.groups ? 1 : 0;
}

int CZemInfo::AllocLocalMemory2() {
    if (!_tbl) return 0;
    auto* grown = GrownTable(_tbl->layer, &table_blocks[1], _tbl->head.layers);
    if (!grown) return 0;
    _tbl->layer = grown;
    return 1;
}

int CZemInfo::AllocLocalMemory3() {
    if (!_tbl) return 0;
    auto* grown = GrownTable(_tbl->font, &table_blocks[2], _tbl->head.fonts);
    if (!grown) return 0;
    _tbl->font = grown;
    return 1;
}

int CZemInfo::AllocLocalMemory4() {
    if (!_tbl) return 0;
    auto* grown = GrownTable(_tbl->pen, &table_blocks[3], _tbl->head.pens);
    if (!grown) return 0;
    _tbl->pen = grown;
    return 1;
}

int CZemInfo::AllocLocalMemory5() {
    if (!_tbl) return 0;
    int count = _tbl->head.groups;
    if (group_capacity >= count) return 0;
    int capacity = group_capacity + BlocksFor(count) * kBlockRecords;

    auto newExt1 = NewArray<DPT>(capacity);
    auto newExt2 = NewArray<DPT>(capacity);
    auto newXRate = NewArray<double>(capacity);
    auto newYRate = NewArray<double>(capacity);
    bool made = newExt1 && newExt2 && newXRate && newYRate;
    WindowArrays windows[kWindowRecordCount];
    for (int i = 0; made && i < kWindowRecordCount; ++i) made = windows[i].Make(capacity);
    if (!made) return 0;

    delete[] ext1;
    delete[] ext2;
    delete[] x_rate;
    delete[] y_rate;
    ext1 = newExt1.release();
    ext2 = newExt2.release();
    x_rate = newXRate.release();
    y_rate = newYRate.release();
    for (int i = 0; i < kWindowRecordCount; ++i) {
        OwnedWindowArrays(i) = std::move(windows[i]);
        OwnedWindowArrays(i).LendTo(&b_mdi.wnd[i]);
    }
    group_capacity = capacity;
    return 1;
}

int CZemInfo::TableCapacity(int table) {
    if (table < 0 || table > 3) return 0;
    return table_blocks[table] * kBlockRecords;
}

int CZemInfo::GroupCapacity() { return group_capacity; }

int CZemInfo::FreeMemory() {
    if (_tbl) {
        FreePages(_tbl->group);
        FreePages(_tbl->layer);
        FreePages(_tbl->font);
        FreePages(_tbl->pen);
        FreePages(_tbl);
        _tbl = nullptr;
    }
    FreePages(xRate);
    FreePages(yRate);
    xRate = yRate = nullptr;
    for (int& blocks : table_blocks) blocks = 0;

    delete[] ext1;
    delete[] ext2;
    delete[] x_rate;
    delete[] y_rate;
    ext1 = ext2 = nullptr;
    x_rate = y_rate = nullptr;
    for (int i = 0; i < kWindowRecordCount; ++i) ReleaseWindowArrays(i, &b_mdi.wnd[i]);
    group_capacity = 0;
    return 1;
}
