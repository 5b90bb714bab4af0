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
    bool cut = false;     // String: cut to kSxfMaxStringBytes
    int64_t integer = 0;  // Integer, Ref
    double real = 0.0;    // Real; an Integer's value too
    std::string text;     // String, Enum, Typed; the source text of a Bad value
    std::vector<Arg> items;  // List, Typed

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
};

// One entity: a simple instance, one partial entity of a complex instance,
// or a header entry.
struct Entity {
    std::string name;  // as written: SFC feature names are lower case
    std::vector<Arg> args;
};

struct Instance {
    int64_t id = 0;            // the number after '#'
    std::vector<Entity> parts; // one entity unless complex
    size_t offset = 0;         // byte offset of the record in the file
    bool complex = false;      // "#n=(A(...) B(...));"
    bool hasBad = false;       // an argument somewhere is Kind::Bad
    // SFC records: the opening marker, 1 "/*SXF", 2 "/*SXF3", 3 "/*SXF3.1";
    // 0 for P21 instances.
    uint8_t marker = 0;

    const std::string& name() const;  // the first entity's name
    const std::vector<Arg>& args() const;  // the first entity's arguments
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

struct Document {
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

    // Filled by ReadSxfText: (id, index into instances) sorted by id.
    std::vector<std::pair<int64_t, size_t>> index;
};

// Reads a whole file's bytes. Never throws on bad input.
Document ReadSxfText(std::string_view text);

}  // namespace sxfcommon
