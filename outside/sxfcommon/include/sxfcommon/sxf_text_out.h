// The text forms every SXF writer puts out: numbers, strings, lists and
// references, the SFC comment record of one feature, the P21 instance, and
// the file frame with its header. Both forms are ISO 10303-21 files with CRLF
// line ends; SFC strings stay CP932 bytes, P21 strings are pure ASCII.
//
// Nothing here writes a number that is not finite: a builder that meets one
// remembers it, and the writer refuses the whole record, so no "nan" reaches
// a file. A failed sink write is remembered too; the caller drops the file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sxfcommon/sxf_structs.h"

namespace sxfcommon {

// Where the text goes. Every write after a failed one is refused, so a caller
// can write a whole file and look at `ok()` once at the end.
class TextSink {
public:
    using WriteFn = std::function<bool(std::string_view)>;

    explicit TextSink(WriteFn write);
    // A sink that appends to `*text` and never fails.
    static TextSink ToString(std::string* text);

    bool Write(std::string_view bytes);
    bool ok() const { return ok_; }

private:
    WriteFn write_;
    bool ok_ = true;
};

// ---- Numbers ---------------------------------------------------------------

// A length or coordinate with 6 decimals ("%f"): "5742.068876", "0.250000".
// A negative zero is written "0.000000". False (and nothing appended) for a
// value that is not finite.
bool AppendLength(std::string* out, double value);

// An angle, ratio or scale with 15 digit characters and the decimal point
// where it belongs, rounded to 15 significant digits: "180.000000000000",
// "11.1922426304214", "4.71238898038469" (270° in radians). A value below 1
// shows "0." and 14 decimals, its 15 significant digits cut there:
// "0.26666666666666" (4/15), "0.10000000000000", "0.00000000000000". The
// sign is no digit. A value of 15 integer digits or more is written whole
// with a closing ".", so that a P21 reader still sees a real. False for a
// value that is not finite.
bool AppendAngle(std::string* out, double value);

// The short P21 real of a value that needs no fixed form ("10.", "8.",
// "0.", "0.5", "1.5E-07"): at most 15 significant digits, always a decimal
// point. False for a value that is not finite.
bool AppendShortReal(std::string* out, double value);

// ---- SFC -------------------------------------------------------------------


// The CP932 text cut to at most `maxBytes` bytes on a whole character.
std::string_view CutOnCharacter(std::string_view cp932, size_t maxBytes);

// The SFC string `\'…\'` of a CP932 text: bytes kept raw, walked one CP932
// character at a time so that a 0x5C trail byte is never a backslash. A run
// of backslashes that ends just before an apostrophe or before the closing
// delimiter is doubled, since raw it would read as the closing `\'`; every
// other backslash is written raw, as established writers do. (A reader that
// takes "\\" for one backslash, ours among them, so reads a raw run of two
// or more inside a text back shorter.) A line end inside the text would
// break the one-line record, so CR and LF are written as spaces, and "*/"
// would end the comment the record stands in, so it is written "* /". The
// text is cut to kSxfMaxStringBytes on a whole character after that, and a
// lead byte left alone at the end is dropped; false when anything was cut or
// dropped.
bool AppendSfcString(std::string* out, std::string_view cp932);

// The marker pair of a feature, by the SXF version that brought it in.
enum class SfcMarker { kVer20, kVer30, kVer31 };

// The arguments of one SFC feature, in order. Each call adds one quoted
// argument; the arguments are joined with commas and no spaces.
class SfcRecord {
public:
    explicit SfcRecord(std::string_view featureName) : name_(featureName) {}

    SfcRecord& Int(long long value);          // '6'
    SfcRecord& Length(double value);          // '0.250000'
    SfcRecord& Angle(double value);           // '180.000000000000'
    SfcRecord& String(std::string_view cp932);  // \'red\'
    SfcRecord& LengthList(const double* values, size_t count);  // '(1.000000,2.000000)'
    SfcRecord& LengthList(const std::vector<double>& values) {
        return LengthList(values.data(), values.size());
    }
    SfcRecord& IntList(const int* values, size_t count);  // '(3,4)', '()'
    SfcRecord& IntList(const std::vector<int>& values) {
        return IntList(values.data(), values.size());
    }
    // A hatching line set: '(colour,type,width,start_x,start_y,spacing,angle)'.
    SfcRecord& HatchLineSet(int colour, int lineType, int width, double startX, double startY,
                            double spacing, double angle);

    const std::string& name() const { return name_; }
    const std::string& arguments() const { return args_; }
    size_t argumentCount() const { return count_; }
    // False once a number was not finite: such a record must not be written.
    bool ok() const { return ok_; }
    // How many strings were cut to kSxfMaxStringBytes.
    int cutStrings() const { return cutStrings_; }

private:
    void Separate();

    std::string name_;
    std::string args_;
    size_t count_ = 0;
    bool ok_ = true;
    int cutStrings_ = 0;
};

// ---- P21 -------------------------------------------------------------------

// The P21 string '…' of a CP932 text: an apostrophe as '', a backslash as
// \\, a control byte as \X\hh, and each run of characters outside ASCII as
// \X2\hhhh…\X0\ (UCS-2, upper-case hex) through iconv. The text is cut to
// kSxfMaxStringBytes on a whole character first. False, appending nothing, only
// when iconv has no CP932 table; a byte pair CP932 does not define is written
// as U+FFFD.
bool AppendP21String(std::string* out, std::string_view cp932);

// The arguments of one P21 entity, "NAME(a,b,…)", with nested lists and
// typed values. Commas are placed by the builder.
class P21Args {
public:
    // An entity with its name; an empty name gives a bare argument list, as a
    // partial entity of a complex instance needs none either way.
    explicit P21Args(std::string_view entityName);

    P21Args& Int(long long value);
    P21Args& Length(double value);      // 6 decimals
    P21Args& Angle(double value);       // 15 digits
    P21Args& ShortReal(double value);   // "10.", "0."
    P21Args& String(std::string_view cp932);
    P21Args& Ref(int instance);         // #20
    P21Args& RefList(const std::vector<int>& instances);  // (#10,#20)
    P21Args& Enum(std::string_view word);  // .T., .CARTESIAN.
    P21Args& Bool(bool value) { return Enum(value ? "T" : "F"); }
    P21Args& Omitted();                 // $
    P21Args& Raw(std::string_view text);  // anything already formed
    // A list "(…)" or a typed value "NAME(…)"; every Begin needs its End.
    P21Args& BeginList();
    P21Args& BeginTyped(std::string_view typeName);
    P21Args& End();

    // "NAME(args)"; the open lists are closed.
    std::string Text() const;
    bool ok() const { return ok_; }

private:
    void Separate();

    std::string text_;
    std::vector<bool> first_;  // per open level: no argument yet
    bool ok_ = true;
};

// A complex instance "(A() B(…) C(…))" of partial entities, each a whole
// "NAME(…)" text. They are put in the alphabetical order of their names that
// ISO 10303-21 asks for, whatever order they come in, and joined by spaces;
// with `linePerPart` each stands on a line of its own, as the unit instance
// is written.
std::string P21Complex(std::vector<std::string> parts, bool linePerPart = false);

// ---- File frame ------------------------------------------------------------

enum class SxfForm { kSfc, kP21 };

// Written before "$$" in FILE_NAME's version field: our library's own name.
extern const char kSxfLibraryVersionText[];
// What the files we write declare, and the system that made them.
extern const char kSxfWrittenFileVersion[];
extern const char kSxfOriginatingSystem[];

struct SxfHeader {
    SxfForm form = SxfForm::kSfc;
    std::string fileName;           // CP932; any folder in front is dropped
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::string author;             // CP932, may be empty
    std::string organisation;       // CP932, may be empty
    std::string sxfVersion = kSxfWrittenFileVersion;
    std::string originatingSystem = kSxfOriginatingSystem;
};

// The mode word of a form: "feature_mode" for SFC, "AP202_mode" for P21,
// whatever mode a caller asked for.
const char* SxfModeWord(SxfForm form);

// "ISO-10303-21;" through "DATA;", CRLF line ends. The header strings are
// written in the P21 string form in both forms, so the frame stays pure
// ASCII whatever the file name.
std::string SxfHeaderText(const SxfHeader& header);

// "ENDSEC;" and "END-ISO-10303-21;" after the data.
std::string SxfTrailerText(SxfForm form);

// Writes an SFC file: the header, the feature records numbered #10, #20, …
// in file order, one record per line between its markers with an empty line
// before each, and the trailer.
class SfcWriter {
public:
    explicit SfcWriter(TextSink* sink) : sink_(sink) {}

    bool WriteHeader(SxfHeader header);
    // False, writing nothing and using no number, for a record that is not
    // ok(); false too when the sink failed.
    bool WriteRecord(const SfcRecord& record, SfcMarker marker = SfcMarker::kVer20);
    bool WriteTrailer();

    // The number the last written record carried, 0 before the first.
    int lastInstance() const { return next_ - kStep; }
    int refusedRecords() const { return refused_; }

    static constexpr int kFirst = 10;
    static constexpr int kStep = 10;

private:
    TextSink* sink_;
    int next_ = kFirst;
    int refused_ = 0;
};

// Writes a P21 file: the header, instances "#n=…;" one a line, the trailer.
// Numbers are handed out from #10 in steps of 10; a template that refers
// forward reserves a number first and writes its instance later.
class P21Writer {
public:
    explicit P21Writer(TextSink* sink) : sink_(sink) {}

    bool WriteHeader(SxfHeader header);
    // The next free instance number.
    int Reserve();
    // Writes the instance under a reserved number. False for a body that is
    // not ok() or a failed sink.
    bool WriteAs(int instance, std::string_view body);
    // Reserves and writes in one: the number, or 0 when nothing was written.
    int Write(std::string_view body);
    int Write(const P21Args& body);
    bool WriteTrailer();

    static constexpr int kFirst = 10;
    static constexpr int kStep = 10;

private:
    TextSink* sink_;
    int next_ = kFirst;
};

}  // namespace sxfcommon
