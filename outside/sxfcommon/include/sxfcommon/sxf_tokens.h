// The SXF tokenizer: one ISO 10303-21 reader shared by both file forms.
//
// A file is read whole into a Document: the header entries, the DATA
// section's entity instances (the P21 form) and the feature comment records
// (the SFC form, "/*SXF ... SXF*/"), each as a tree of arguments. An
// "ambi_mode" file gives both lists; the caller picks the form it reads.
//
// Reading is lenient. A record that cannot be read (no "=", cut off by the
// end of the file, an unterminated string, parentheses nested more than
// kMaxNesting deep, anything else out of place) is skipped and counted, and
// reading goes on with the next record. A number that does not parse or is
// not finite does not break its record: the argument becomes Arg::Kind::Bad
// and its record says hasBad, so that the feature built from it is refused.
// Strings longer than kSxfMaxStringBytes are cut on a whole CP932 character; the
// record keeps them and the cut is counted.
//
// Every text of the Document is CP932. P21 strings are decoded from their
// escapes ('' \\ \X2\ \X4\ \X\ \S\); a character CP932 cannot hold becomes
// "?". SFC strings are raw CP932 between the two-byte delimiters \' and \',
// walked one character at a time so that a 0x5C trail byte is never a
// backslash; "\\" inside a string is read as one backslash, and a lone
// backslash is kept as it stands.
//
// The lines of an SFC record are joined without their line ends, inside a
// string too: a wrap is the writer's, not the text's. Any "/*SXF..." marker
// opens a record and any "SXF...*/" closes it, whichever version they name.
// A P21 string may hold raw CP932 (the form asks for ASCII, but such files
// exist): its characters are kept whole. A P21 instance whose number
// repeats one already read is skipped; the first one stands. The tokenizer
// knows no feature names: an unknown feature is read like any other record,
// and the feature reader that finds no use for it skips and counts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sxfcommon/sxf_structs.h"

namespace sxfcommon {

// Parentheses a record may nest (its own outer pair included).
constexpr int kMaxNesting = 64;
// Source bytes one P21 string may span before it is taken as unterminated:
// no sound string comes near it (256 characters in the longest escape form
// are under 4 KiB), and it bounds the work a broken string can cause.
constexpr size_t kMaxStringSourceBytes = 65536;
// References a caller may follow in a row through Document::Deref.
constexpr int kMaxRefDepth = 64;

struct Arg;
struct Entity;

// A run of values the Document owns: read-only, contiguous, valid as long
// as the Document that holds them.
template <typename T>
class Span {
public:
    Span() = default;
    Span(const T* data, size_t size) : data_(data), size_(size) {}

    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    const T* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t i) const { return data_[i]; }
    const T& front() const { return data_[0]; }
    const T& back() const { return data_[size_ - 1]; }

private:
    const T* data_ = nullptr;
    size_t size_ = 0;
};

using ArgList = Span<Arg>;

// A Document's values and texts live in its arena, a few large blocks,
// instead of one heap allocation per argument: a big file holds millions.
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Room for `count` objects of a trivially copyable T, uninitialised.
    template <typename T>
    T* Allocate(size_t count) {
        static_assert(alignof(T) <= kAlign, "the arena aligns to 8 bytes");
        return static_cast<T*>(Bytes(count * sizeof(T)));
    }
    std::string_view Copy(std::string_view text);
    template <typename T>
    Span<T> Copy(const T* data, size_t count) {
        if (count == 0) return {};
        T* to = Allocate<T>(count);
        std::memcpy(static_cast<void*>(to), data, count * sizeof(T));
        return {to, count};
    }

private:
    static constexpr size_t kAlign = 8;
    static constexpr size_t kBlockBytes = size_t{1} << 20;
    void* Bytes(size_t bytes);

    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    unsigned char* next_ = nullptr;
    size_t left_ = 0;
};

struct Arg {
    enum class Kind : uint8_t {
        Integer,  // 12           (SFC: '12')
        Real,     // 0.25, 841.   (SFC: '0.250000')
        String,   // 'abc'        (SFC: \'abc\'), decoded CP932 in text
        Enum,     // .T.          the name without dots in text
        Ref,      // #40          the instance number in integer
        List,     // (a,b,...)    (SFC: '(a,b,...)')
        Omitted,  // $
        Derived,  // *
        Typed,    // NAME(a,...)  the name in text, the values in items
        Bad,      // a value that does not parse or is not finite
    };

    // The two flags stand side by side so that the file's many arguments
    // take no more room than they must.
    Kind kind = Kind::Bad;
    bool cut = false;       // String: cut to kSxfMaxStringBytes
    int64_t integer = 0;    // Integer, Ref
    double real = 0.0;      // Real; an Integer's value too
    std::string_view text;  // String, Enum, Typed; the source text of a Bad value
    ArgList items;          // List, Typed

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
};

// One entity: a simple instance, one partial entity of a complex instance,
// or a header entry.
struct Entity {
    std::string_view name;  // as written: SFC feature names are lower case
    ArgList args;
};

struct Instance {
    int64_t id = 0;            // the number after '#'
    Span<Entity> parts;        // one entity unless complex
    size_t offset = 0;         // byte offset of the record in the file
    bool complex = false;      // "#n=(A(...) B(...));"
    bool hasBad = false;       // an argument somewhere is Kind::Bad
    // SFC records: the opening marker, 1 "/*SXF", 2 "/*SXF3", 3 "/*SXF3.1";
    // 0 for P21 instances.
    uint8_t marker = 0;

    std::string_view name() const;  // the first entity's name
    ArgList args() const;           // the first entity's arguments
};

enum class SkipReason : uint8_t {
    NoEquals,            // "#n" not followed by "="
    Truncated,           // the file ended inside the record
    UnterminatedString,  // a string that never closes (ends the record)
    TooDeep,             // more than kMaxNesting parentheses
    Syntax,              // anything else out of place
    DuplicateId,         // a second P21 instance with a number already read
};

struct Skip {
    SkipReason reason;
    size_t offset;  // byte offset of the skipped record
};

struct ReadCounts {
    size_t skipped = 0;     // records skipped, all reasons
    size_t byReason[6] = {};  // indexed by SkipReason
    size_t badValues = 0;   // arguments marked Kind::Bad
    size_t stringsCut = 0;  // strings cut to kSxfMaxStringBytes
};

// What is wrong with the file frame, if anything. Records read before the
// fault are kept; whether a faulty frame refuses the file is the caller's.
enum class FrameFault : uint8_t {
    None,
    NotIso,     // no "ISO-10303-21;" at the start
    NoData,     // no "DATA;" section
    Truncated,  // the file ends before "END-ISO-10303-21;"
};

enum class DerefStatus : uint8_t {
    Ok,
    NotReference,  // the argument is not "#n"
    Missing,       // no instance carries that number
    TooDeep,       // depth reached kMaxRefDepth: a cycle or a runaway walk
};

// A Document owns the values of its entities; it moves but is not copied.
struct Document {
    Document() : arena(std::make_unique<Arena>()) {}
    Document(Document&&) = default;
    Document& operator=(Document&&) = default;

    std::vector<Entity> header;      // FILE_DESCRIPTION, FILE_NAME, ...
    std::vector<Instance> instances; // P21 instances in file order
    std::vector<Instance> features;  // SFC records in file order
    ReadCounts counts;
    std::vector<Skip> skips;         // the first kMaxSkipsKept skipped records
    FrameFault frame = FrameFault::None;

    static constexpr size_t kMaxSkipsKept = 1000;

    // The P21 instance numbered `id`, or null.
    const Instance* Find(int64_t id) const;

    // Follows the reference `arg` for a caller `depth` references deep in
    // its walk (0 at the walk's start). A caller that passes depth + 1 on
    // every step it takes through a reference cannot loop: a cycle ends in
    // TooDeep, as does any chain longer than kMaxRefDepth.
    DerefStatus Deref(const Arg& arg, int depth, const Instance** out) const;

    // The references of all instances checked at once, without recursion:
    // each (from, to) pair whose target is missing, and the numbers of the
    // instances that close a reference cycle.
    struct ReferenceReport {
        std::vector<std::pair<int64_t, int64_t>> missing;
        std::vector<int64_t> cyclic;
    };
    ReferenceReport CheckReferences() const;

    // The lookup by number, filled by ReadSxfText. Numbers in steps, as
    // writers give them, go by position: slot (id - denseBase) / denseStep
    // of `dense` holds the index + 1, 0 for no instance; denseMagic is the
    // step's reciprocal, 2^64 / step rounded up. Other numbers go through
    // `index`: (id, index into instances) sorted by id.
    std::vector<std::pair<int64_t, size_t>> index;
    std::vector<uint32_t> dense;
    int64_t denseBase = 0;
    uint64_t denseStep = 1;
    uint64_t denseMagic = 0;

    std::unique_ptr<Arena> arena;  // where the entities' values live
    // The arenas of the pieces of a big file read side by side.
    std::vector<std::unique_ptr<Arena>> pieceArenas;
};

// Reads a whole file's bytes. Never throws on bad input.
Document ReadSxfText(std::string_view text);

}  // namespace sxfcommon
