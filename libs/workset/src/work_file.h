// The element records in the layouts of a native 5.0 drawing file's
// sections, one codec for writing and for reading, which the buffer's
// drawing file and its two-block snapshot share.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/file.h"
#include "work_internal.h"

namespace workset_internal {

// Bytes of a file held in memory, read with every length checked against
// what is left.
class Bytes {
public:
    Bytes(const char* data, size_t size) : data_(data), left_(size) {}
    bool Get(void* to, size_t n) {
        if (n > left_) return false;
        if (to != nullptr && n > 0) std::memcpy(to, data_, n);
        data_ += n;
        left_ -= n;
        return true;
    }
    size_t Left() const { return left_; }
    size_t Offset(const char* start) const { return static_cast<size_t>(data_ - start); }

private:
    const char* data_;
    size_t left_;
};

// Writes into a file; reads from bytes, either only walking and checking
// (`fill` false: records go into scratch records, no array is made) or
// into records whose arrays it makes from the page allocator.
class RecordIo {
public:
    explicit RecordIo(CFile* out) : out_(out) {}
    // Writes into memory.
    explicit RecordIo(std::vector<char>* sink) : sink_(sink) {}
    RecordIo(Bytes* in, bool fill) : in_(in), fill_(fill) {}

    bool Writing() const { return out_ != nullptr || sink_ != nullptr; }
    size_t Left() const { return in_ != nullptr ? in_->Left() : SIZE_MAX; }
    bool Filling() const { return fill_; }
    bool OutOfMemory() const { return no_memory_; }

    bool Raw(void* p, size_t n) {
        if (Writing()) {
            if (n > 0) Put(p, n);
            return true;
        }
        return in_->Get(p, n);  // walking too: counts inside records are needed
    }
    // An int32 count of records of at least `least` bytes each: not
    // negative and within the bytes left.
    bool Count(int32_t* n, size_t least) {
        if (!Raw(n, sizeof(*n))) return false;
        if (Writing()) return true;
        return *n >= 0 && (least == 0 || static_cast<uint64_t>(*n) * least <= in_->Left());
    }
    // `n` records of T behind the pointer (n checked by the caller).
    template <typename T>
    bool Items(T** p, long n) {
        if (n <= 0) return true;
        const uint64_t bytes = static_cast<uint64_t>(n) * sizeof(T);
        if (Writing()) {
            if (*p != nullptr) {
                Put(*p, static_cast<size_t>(bytes));
            } else {
                const std::vector<char> zeros(static_cast<size_t>(bytes), 0);
                Put(zeros.data(), zeros.size());
            }
            return true;
        }
        if (bytes > in_->Left()) return false;
        if (!fill_) return in_->Get(nullptr, static_cast<size_t>(bytes));
        *p = static_cast<T*>(AllocateSlots(n, sizeof(T)));
        if (*p == nullptr) {
            no_memory_ = true;
            return false;
        }
        return in_->Get(*p, static_cast<size_t>(bytes));
    }
    // Room for `n` records that follow one by one (each `least` bytes or
    // more in the file); nothing is read.
    template <typename T>
    bool Room(T** p, long n, size_t least) {
        if (n <= 0 || Writing()) return true;
        if (static_cast<uint64_t>(n) * least > in_->Left()) return false;
        if (!fill_) return true;
        *p = static_cast<T*>(AllocateSlots(n, sizeof(T)));
        if (*p == nullptr) no_memory_ = true;
        return *p != nullptr;
    }

private:
    void Put(const void* p, size_t n) {
        if (sink_ != nullptr) {
            const char* c = static_cast<const char*>(p);
            sink_->insert(sink_->end(), c, c + n);
            return;
        }
        out_->Write(p, static_cast<UINT>(n));
    }

    CFile* out_ = nullptr;
    std::vector<char>* sink_ = nullptr;
    Bytes* in_ = nullptr;
    bool fill_ = false;
    bool no_memory_ = false;
};

// One record of an element kind in its section layout; false when the
// bytes end, a count is out of range or memory runs out. `record` is the
// buffer's slot (or, walking, a zeroed scratch record).
bool RecordCodec(RecordIo& io, int kind, char* record);
// A block master in the master layout.
bool MasterCodec(RecordIo& io, OBJECT* master);

// The file's bytes (others may read it meanwhile, not write); false with
// LastFileError noted.
bool WholeFile(const char* path, std::vector<char>* bytes);

}  // namespace workset_internal
