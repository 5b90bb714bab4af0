#include "mtextset/mtextset.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "listcommon/store.h"
#include "platform/clock.h"
#include "platform/ids.h"

MTEXT* CMtextList::data = nullptr;
int32_t CMtextList::No = 0;
MTEXT* CMtextList::block = nullptr;
long CMtextList::capacity = 0;

CMtextList::CMtextList() = default;

CMtextList::~CMtextList() = default;

namespace {

// A buffer of `bytes` bytes of text and a zero; null when memory cannot be had.
char* NewTextBuffer(int32_t bytes, const char* from) {
    char* buffer = new (std::nothrow) char[static_cast<size_t>(bytes) + 1];
    if (buffer == nullptr) return nullptr;
    if (bytes > 0) std::memcpy(buffer, from, static_cast<size_t>(bytes));
    buffer[bytes] = '\0';
    return buffer;
}

bool IsSound(const MTEXT& text) {
    return text.head.text_bytes >= 0 && (text.head.text_bytes == 0 || text.text != nullptr);
}

void Widen(const DPT& p, DPT* lo, DPT* hi) {
    // Packed coordinates are copied out before they are compared.
    const double x = p.x;
    const double y = p.y;
    if (x < lo->x) lo->x = x;
    if (y < lo->y) lo->y = y;
    if (x > hi->x) hi->x = x;
    if (y > hi->y) hi->y = y;
}

}  // namespace

long CMtextList::Count() {
    if (data == nullptr) return 0;
    if (data == block) return std::clamp<long>(No, 0, capacity);
    return std::max<long>(No, 0);
}

bool CMtextList::OwnsData() { return data == nullptr || data == block; }

bool CMtextList::Reserve(long wanted) {
    if (!OwnsData()) return false;
    const long used = Count();
    if (!listcommon::ReserveStore(block, used, capacity, wanted)) return false;
    data = block;
    return true;
}

int CMtextList::MakeMtext(const MTEXT* text) {
    if (text == nullptr || !IsSound(*text)) return 0;
    const long used = Count();
    if (!Reserve(used + 1)) return 0;
    char* buffer = NewTextBuffer(text->head.text_bytes, text->text);
    if (buffer == nullptr) return 0;
    MTEXT& stored = data[used];
    stored.head = text->head;
    stored.text = buffer;
    const int32_t proposed = listcommon::WrapAdd(static_cast<int32_t>(GetTickCount()), static_cast<int32_t>(used));
    stored.head.header.id = NextId(proposed);
    No = static_cast<int32_t>(used + 1);
    return 1;
}

int CMtextList::Delete(long i) {
    if (!OwnsData()) return 0;
    const long used = Count();
    if (!listcommon::IsIndexIn(i, used)) return 0;
    delete[] data[i].text;
    listcommon::MoveLastInto(data, i, used);
    std::memset(&data[used - 1], 0, sizeof(MTEXT));
    No = static_cast<int32_t>(used - 1);
    return 1;
}

int CMtextList::FreeMemory() {
    if (data != nullptr && data == block) {
        const long used = Count();
        for (long i = 0; i < used; ++i) delete[] data[i].text;
    }
    listcommon::ReleaseStore(block, capacity);
    data = nullptr;
    No = 0;
    return 1;
}

int CMtextList::GetOutsideRect(const MTEXT* text, DPT* lo, DPT* hi) const {
    if (text == nullptr || lo == nullptr || hi == nullptr) return 0;
    const MTEXT_HEAD& h = text->head;
    DPT low = h.c1;
    DPT high = h.c1;
    for (const DPT& corner : {h.c2, h.c3, h.c4}) Widen(corner, &low, &high);
    *lo = low;
    *hi = high;
    return 1;
}

int CMtextList::GetOutsideRect(DPT* lo, DPT* hi) const {
    if (lo == nullptr || hi == nullptr) return 0;
    const long count = Count();
    if (count == 0) return 0;
    DPT low{};
    DPT high{};
    GetOutsideRect(&data[0], &low, &high);
    for (long i = 1; i < count; ++i) {
        DPT a{};
        DPT b{};
        GetOutsideRect(&data[i], &a, &b);
        Widen(a, &low, &high);
        Widen(b, &low, &high);
    }
    *lo = low;
    *hi = high;
    return 1;
}
