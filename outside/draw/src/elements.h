// Walking the figure lists of element records whose counts cannot be
// trusted.
#pragma once

#include <cstddef>
#include <cstdint>

// The slots in use of an array embedded in a record: the count cut to the
// slots there are; a negative count means none.
template <typename Figure, size_t Slots, typename Count, typename Visit>
void ForEachSlot(const Figure (&slots)[Slots], Count count, Visit visit) {
    const long long wanted = static_cast<long long>(count);
    if (wanted <= 0) return;
    const size_t used =
        static_cast<unsigned long long>(wanted) < Slots ? static_cast<size_t>(wanted) : Slots;
    for (size_t i = 0; i < used; ++i) visit(slots[i]);
}

// An array held through a pointer: exactly its count, nothing when the count
// is negative or the pointer null.
template <typename Figure, typename Visit>
void ForEachHeld(const Figure* array, int32_t count, Visit visit) {
    if (array == nullptr || count <= 0) return;
    for (int32_t i = 0; i < count; ++i) visit(array[i]);
}
