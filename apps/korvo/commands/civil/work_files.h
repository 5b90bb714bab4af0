// The working files of the civil modules and their dialogs, and the bytes
// they are made of. A working file belongs to this process: it lies in the
// home's TEMP with the process id in its name, "<stem>.<pid>.dat", and is
// removed at exit. Readers take a whole file and check every count and
// every text's zero against it before anything is kept.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace civil_work {

// Far above any table the dialogs can hold; a larger file is not read.
constexpr unsigned long long kMaxFileBytes = 1ull << 30;

// The working file `stem` of this process; the first call for a stem
// arranges its removal at exit.
std::string PrivateFile(const char* stem);
// Removes a working file now; nothing when absent.
void Remove(const std::string& path);

// The whole file into *bytes; false when it cannot be read or is larger
// than kMaxFileBytes.
bool ReadAll(const std::string& path, std::string* bytes);
// `bytes` as the whole file, written beside it and renamed into place.
bool Save(const std::string& path, const std::string& bytes);

class Writer {
public:
    void Put(const void* bytes, size_t count) { out_.append(static_cast<const char*>(bytes), count); }
    template <class T>
    void Put(const T& value) {
        Put(&value, sizeof value);
    }
    // A text in a zero-padded field of `size` bytes; false when it does not
    // fit with its zero (refused, not cut).
    bool Text(const std::string& text, size_t size);
    void Zeros(size_t count) { out_.append(count, '\0'); }
    // Room for `count` bytes in all, so that a large form is not moved as
    // it grows.
    void Reserve(size_t count) { out_.reserve(count); }
    const std::string& Bytes() const { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    size_t Left() const { return bytes_.size() - at_; }
    bool Get(void* out, size_t count) {
        if (Left() < count) return false;
        std::memcpy(out, bytes_.data() + at_, count);
        at_ += count;
        return true;
    }
    template <class T>
    bool Get(T* value) {
        return Get(value, sizeof *value);
    }
    bool Skip(size_t count) {
        if (Left() < count) return false;
        at_ += count;
        return true;
    }
    // A text of a field of `size` bytes, up to its zero; false when the
    // field holds none.
    bool Text(std::string* text, size_t size);

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

}  // namespace civil_work
