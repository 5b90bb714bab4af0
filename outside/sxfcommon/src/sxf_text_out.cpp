/*
 * Turns numbers, CP932 strings and records into the text of SXF files in their two forms, SFC and
 * P21. The Append functions format single values onto a caller's string. SfcRecord and P21Args
 * build argument lists from them and remember a failed value in ok_, so a chain of calls needs one
 * check at the end. The writers then number each record or instance, frame it and pass it to a
 * TextSink, which stays failed after its first failed write. A file is written as header, then
 * records, then trailer.
 */
#include "sxfcommon/sxf_text_out.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/sjis.h"

namespace sxfcommon {

// SxfHeaderText puts this before "$$" and the header's SXF version, as one string of FILE_NAME.
const char kSxfLibraryVersionText[] = "KORVO_SXF_1.0";
const char kSxfWrittenFileVersion[] = "3.0";
const char kSxfOriginatingSystem[] = "KORVO Version5.0";

namespace {

constexpr char kCrLf[] = "\r\n";

// The printf forms the writers use: "%.*f", "%.*e" and "%.*G".
enum class Form { kFixed, kScientific, kGeneral };

// A number as printf gives it in the "C" locale, written by to_chars: the
// same characters at a fraction of the cost, and a file holds millions.
// `buffer` is wide enough for any double in "%f".
size_t Print(char (&buffer)[512], Form form, int precision, double value) {
    const std::chars_format format = form == Form::kFixed        ? std::chars_format::fixed
                                     : form == Form::kScientific ? std::chars_format::scientific
                                                                 : std::chars_format::general;
    // The longest text asked for comes from AppendAngle: a magnitude near 1e-308 is printed with
    // 14 + 308 = 322 decimals, and the largest double has 309 integer digits, so 512 bytes hold
    // both.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // An empty result stands for failure; callers then work on an empty text.
    if (result.ec != std::errc()) return 0;
    const size_t n = static_cast<size_t>(result.ptr - buffer);
    // to_chars writes a lower-case exponent, while "%G" has an upper-case one; AppendShortReal
    // searches for 'E' and depends on this.
    if (form == Form::kGeneral) std::replace(buffer, buffer + n, 'e', 'E');
    return n;
}

std::string Printf(Form form, int precision, double value) {
    char buffer[512];
    return std::string(buffer, Print(buffer, form, precision, value));
}

// Whether a printed number shows only zeros after its sign ("-0.000000"),
// so that a value rounded to nothing does not come back negative.
bool OnlyZeros(std::string_view text) {
    // Starts after the first character, which is taken to be the sign. Callers must have seen the
    // '-' first: for an unsigned "5" the loop would look at nothing and answer true.
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '1' && c <= '9') {
            return false;
        }
        // The digits of an exponent say nothing about whether the value is zero, so the search
        // ends here.
        if (c == 'E' || c == 'e') {
            break;
        }
    }
    return true;
}

// Drops the sign of a text that shows only zeros.
void DropSignOfZero(std::string* text) {
    if (!text->empty() && (*text)[0] == '-' && OnlyZeros(*text)) text->erase(0, 1);
}

// Counts the characters before the point, so a leading '-' would count as a digit; AppendAngle
// passes the text of a magnitude.
size_t IntegerDigits(const std::string& unsignedFixed) {
    const size_t point = unsignedFixed.find('.');
    return point == std::string::npos ? unsignedFixed.size() : point;
}

// Writes exactly `digits` hex digits, highest first, with leading zeros; higher bits of the value
// are dropped. 0x9 with 2 digits gives "09", 0x3042 with 4 gives "3042".
void AppendHex(std::string* out, unsigned value, int digits) {
    static const char kHex[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out->push_back(kHex[(value >> shift) & 0xF]);
    }
}

}  // namespace

// ---- Sink ------------------------------------------------------------------

TextSink::TextSink(WriteFn write) : write_(std::move(write)) {}

// The sink keeps only the pointer, so the string must outlive the sink and every copy of it. Text
// is appended after whatever the string already holds.
TextSink TextSink::ToString(std::string* text) {
    return TextSink([text](std::string_view bytes) {
        text->append(bytes.data(), bytes.size());
        return true;
    });
}

// Once a write has failed, later ones return false without calling write_, so nothing is written
// after a gap.
bool TextSink::Write(std::string_view bytes) {
    if (!ok_) {
        return false;
    }
    // A sink made from an empty function fails at its first write instead of throwing.
    if (!write_ || !write_(bytes)) {
        ok_ = false;
    }
    return ok_;
}

// ---- Numbers ---------------------------------------------------------------

bool AppendLength(std::string* out, double value) {
    // Infinity and NaN have no form in either file; the check comes before any append, so `out` is
    // unchanged on false.
    if (!std::isfinite(value)) {
        return false;
    }
    char buffer[512];
    const size_t n = Print(buffer, Form::kFixed, 6, value);
    const std::string_view text(buffer, n);
    // Six decimals can round a small negative value to nothing: -0.0000001 prints as "-0.000000"
    // and goes out as "0.000000". The sign is skipped in the buffer, which saves building a
    // string.
    const size_t skip = n > 0 && buffer[0] == '-' && OnlyZeros(text) ? 1 : 0;
    out->append(buffer + skip, n - skip);
    return true;
}

// Shows 15 digits in fixed notation, with zeros kept: 90 becomes "90.0000000000000", two integer
// digits and 13 decimals. The text is made from the magnitude and the sign is put back last, so
// digit counts never include it.
bool AppendAngle(std::string* out, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    constexpr size_t kDigits = 15;
    const double magnitude = std::fabs(value);
    std::string text;
    if (magnitude > 0.0 && magnitude < 1.0) {
        // Rounded to 15 significant digits, then cut to "0." and 14 decimals:
        // so 4/15 shows 0.26666666666666, as the files we exchange with do.
        const std::string scientific = Printf(Form::kScientific, 14, magnitude);
        const size_t e = scientific.find('e');
        const int exponent = e == std::string::npos ? 0 : std::atoi(scientific.c_str() + e + 1);
        // For 4/15 the exponent is -1: 15 decimals give "0.266666666666667", and the first 16
        // characters are "0.26666666666666". A value just under 1 may round up to
        // 1.00000000000000e+00; its exponent is 0, so text stays empty and the loop below formats
        // it.
        if (exponent < 0) {
            text = Printf(Form::kFixed, 14 - exponent, magnitude).substr(0, 16);
        }
    }
    // The integer part decides how many decimals are left of the 15 digits;
    // a value below 1 shows its "0" as one of them.
    size_t integerDigits = Printf(Form::kFixed, 0, std::floor(magnitude)).size();
    // Skipped when the branch above has already made the text. A second pass is needed only after
    // a carry: 9.999999999999999 first gives "10.00000000000000", then with 13 decimals
    // "10.0000000000000".
    for (int attempt = 0; attempt < 2 && text.empty(); ++attempt) {
        const int decimals =
            integerDigits >= kDigits ? 0 : static_cast<int>(kDigits - integerDigits);
        text = Printf(Form::kFixed, decimals, magnitude);
        // Rounding may carry into a new integer digit (9.99…96 → 10.0…0):
        // then one decimal fewer keeps the count at 15.
        const size_t shown = IntegerDigits(text);
        if (shown > integerDigits && attempt == 0) {
            integerDigits = shown;
            text.clear();
        }
    }
    // With 15 or more integer digits no decimals are printed and no point either; a real in a P21
    // file must have one, so 123456789012345 becomes "123456789012345.".
    if (text.find('.') == std::string::npos) {
        text.push_back('.');
    }
    // signbit also catches -0.0, which a comparison with zero would miss. The sign goes again if
    // only zeros are shown, as for -1e-20, whose digits are all cut off.
    if (std::signbit(value)) {
        text.insert(0, 1, '-');
        DropSignOfZero(&text);
    }
    out->append(text);
    return true;
}

bool AppendShortReal(std::string* out, double value) {
    if (!std::isfinite(value)) {
        return false;
    }
    // General form drops trailing zeros, so the point may be missing and is put in before the
    // exponent or at the end: 2 becomes "2.", 0.5 stays "0.5", 1e20 becomes "1.E+20".
    std::string text = Printf(Form::kGeneral, 15, value);
    DropSignOfZero(&text);
    const size_t exponent = text.find('E');
    if (text.find('.') == std::string::npos) {
        text.insert(exponent == std::string::npos ? text.size() : exponent, 1, '.');
    }
    out->append(text);
    return true;
}

// ---- SFC strings -----------------------------------------------------------

std::string_view CutOnCharacter(std::string_view cp932, size_t maxBytes) {
    size_t end = 0;
    while (end < cp932.size()) {
        const size_t length = SjisCharLength(cp932, end);
        // A two-byte character that would cross the limit is left out whole: three of them cut at
        // 5 bytes leave 4.
        if (end + length > maxBytes) {
            break;
        }
        end += length;
    }
    return cp932.substr(0, end);
}

bool AppendSfcString(std::string* out, std::string_view cp932) {
    // "*/" would close the comment that holds the record, for every reader:
    // a space goes between. Neither byte is ever a trail byte.
    std::string opened;
    if (cp932.find("*/") != std::string_view::npos) {
        for (size_t i = 0; i < cp932.size(); ++i) {
            opened.push_back(cp932[i]);
            if (cp932[i] == '*' && i + 1 < cp932.size() && cp932[i + 1] == '/') opened.push_back(' ');
        }
        // From here the view points into `opened`, which must therefore live as long as the
        // function. Comparing sizes against this text keeps an inserted space from looking like a
        // cut.
        cp932 = opened;
    }
    std::string_view text = CutOnCharacter(cp932, kSxfMaxStringBytes);
    bool whole = text.size() == cp932.size();
    // A lead byte standing alone at the end would take the closing
    // delimiter's backslash as its trail byte; it is no character, so it goes.
    size_t lastStart = 0;
    // The walk has to start at the front: a byte in the lead range can also be a trail byte, so
    // the last byte alone does not tell which it is.
    for (size_t pos = 0; pos < text.size(); pos += SjisCharLength(text, pos)) {
        lastStart = pos;
    }
    if (!text.empty() && lastStart == text.size() - 1 &&
        IsSjisLeadByte(static_cast<unsigned char>(text[lastStart]))) {
        text.remove_suffix(1);
        whole = false;
    }

    out->append("\\'");
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = SjisCharLength(text, pos);
        const char c = text[pos];
        // The length test matters because 0x5C is also a valid trail byte; a backslash inside a
        // two-byte character must go out unchanged.
        if (length == 1 && c == '\\') {
            size_t runEnd = pos;
            while (runEnd < text.size() && text[runEnd] == '\\') {
                ++runEnd;  // one-byte characters, so no trail byte is taken
            }
            // A backslash before an apostrophe or before the closing delimiter would be read as
            // part of a \' mark, so the run is doubled there: a text ending in one backslash ends
            // in two, followed by \'. In "C:\dir" the backslash stays single.
            const bool beforeQuote = runEnd == text.size() || text[runEnd] == '\'';
            out->append(beforeQuote ? 2 * (runEnd - pos) : runEnd - pos, '\\');
            pos = runEnd;
            continue;
        }
        // Readers join a record's lines without their line ends, so a break inside a string would
        // vanish and run two words together; each CR or LF becomes a blank.
        if (length == 1 && (c == '\r' || c == '\n')) {
            out->push_back(' ');
        } else {
            out->append(text.data() + pos, length);
        }
        pos += length;
    }
    out->append("\\'");
    return whole;
}

// ---- SFC records -----------------------------------------------------------

void SfcRecord::Separate() {
    // Must run once per argument and before its text. A list counts as one argument and writes its
    // inner commas itself.
    if (count_ > 0) {
        args_.push_back(',');
    }
    ++count_;
}

SfcRecord& SfcRecord::Int(long long value) {
    Separate();
    args_.push_back('\'');
    args_.append(std::to_string(value));
    args_.push_back('\'');
    return *this;
}

SfcRecord& SfcRecord::Length(double value) {
    Separate();
    args_.push_back('\'');
    // The append stands left of && so that it runs even after an earlier failure; ok_ never
    // returns to true. A refused value leaves '' in the arguments, and WriteRecord then rejects
    // the whole record.
    ok_ = AppendLength(&args_, value) && ok_;
    args_.push_back('\'');
    return *this;
}

SfcRecord& SfcRecord::Angle(double value) {
    Separate();
    args_.push_back('\'');
    ok_ = AppendAngle(&args_, value) && ok_;
    args_.push_back('\'');
    return *this;
}

SfcRecord& SfcRecord::String(std::string_view cp932) {
    Separate();
    // A shortened string does not fail the record; it is only counted, so that the caller can
    // report it.
    if (!AppendSfcString(&args_, cp932)) {
        ++cutStrings_;
    }
    return *this;
}

// A count of 0 writes '()' and never touches `values`.
SfcRecord& SfcRecord::LengthList(const double* values, size_t count) {
    Separate();
    args_.append("'(");
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            args_.push_back(',');
        }
        ok_ = AppendLength(&args_, values[i]) && ok_;
    }
    args_.append(")'");
    return *this;
}

SfcRecord& SfcRecord::IntList(const int* values, size_t count) {
    Separate();
    args_.append("'(");
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            args_.push_back(',');
        }
        args_.append(std::to_string(values[i]));
    }
    args_.append(")'");
    return *this;
}

// All seven values form a single quoted argument, so Separate runs once. The angle takes the
// 15-digit form and the other reals take six decimals.
SfcRecord& SfcRecord::HatchLineSet(int colour, int lineType, int width, double startX,
                                   double startY, double spacing, double angle) {
    Separate();
    args_.append("'(");
    args_.append(std::to_string(colour)).push_back(',');
    args_.append(std::to_string(lineType)).push_back(',');
    args_.append(std::to_string(width)).push_back(',');
    ok_ = AppendLength(&args_, startX) && ok_;
    args_.push_back(',');
    ok_ = AppendLength(&args_, startY) && ok_;
    args_.push_back(',');
    ok_ = AppendLength(&args_, spacing) && ok_;
    args_.push_back(',');
    ok_ = AppendAngle(&args_, angle) && ok_;
    args_.append(")'");
    return *this;
}

// ---- P21 strings and arguments -----------------------------------------------

bool AppendP21String(std::string* out, std::string_view cp932) {
    const std::string_view text = CutOnCharacter(cp932, kSxfMaxStringBytes);
    // Built apart from `out`, so that a failure halfway leaves the caller's text as it was.
    std::string encoded = "'";
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            if (c == '\'') {
                encoded.append("''");
            } else if (c == '\\') {
                encoded.append("\\\\");
            } else if (c < 0x20 || c == 0x7F) {
                // Control characters become a two-digit escape: a tab is written as \X\09.
                encoded.append("\\X\\");
                AppendHex(&encoded, c, 2);
            } else {
                encoded.push_back(static_cast<char>(c));
            }
            ++pos;
            continue;
        }
        // A run of characters outside ASCII goes into one \X2\ group.
        size_t runEnd = pos;
        // Steps by whole characters: a trail byte may lie below 0x80, and a bytewise loop would
        // end the run in the middle of a character and read that byte as ASCII, perhaps as a
        // backslash.
        while (runEnd < text.size() && static_cast<unsigned char>(text[runEnd]) >= 0x80) {
            runEnd += SjisCharLength(text, runEnd);
        }
        std::u16string utf16;
        SjisToUtf16(text.substr(pos, runEnd - pos), &utf16);
        if (utf16.empty()) {
            return false;  // no CP932 table: nothing honest can be written
        }
        encoded.append("\\X2\\");
        // Each UTF-16 unit takes four hex digits, so U+3042 and U+3044 together give
        // \X2\30423044\X0\.
        for (const char16_t unit : utf16) {
            AppendHex(&encoded, static_cast<unsigned>(unit), 4);
        }
        encoded.append("\\X0\\");
        pos = runEnd;
    }
    encoded.push_back('\'');
    out->append(encoded);
    return true;
}

// first_ is a stack with one entry per open list, true until that list gets its first value. The
// entity's own list is the bottom entry.
P21Args::P21Args(std::string_view entityName) : text_(entityName) {
    text_.push_back('(');
    first_.push_back(true);
}

void P21Args::Separate() {
    if (first_.empty()) {
        ok_ = false;  // an argument after the entity's own list was closed
        return;
    }
    // Only the innermost list decides on the comma; a value in a nested list leaves the outer
    // lists' entries alone.
    if (!first_.back()) {
        text_.push_back(',');
    }
    first_.back() = false;
}

P21Args& P21Args::Int(long long value) {
    Separate();
    text_.append(std::to_string(value));
    return *this;
}

P21Args& P21Args::Length(double value) {
    Separate();
    ok_ = AppendLength(&text_, value) && ok_;
    return *this;
}

P21Args& P21Args::Angle(double value) {
    Separate();
    ok_ = AppendAngle(&text_, value) && ok_;
    return *this;
}

P21Args& P21Args::ShortReal(double value) {
    Separate();
    ok_ = AppendShortReal(&text_, value) && ok_;
    return *this;
}

P21Args& P21Args::String(std::string_view cp932) {
    Separate();
    ok_ = AppendP21String(&text_, cp932) && ok_;
    return *this;
}

P21Args& P21Args::Ref(int instance) {
    Separate();
    text_.push_back('#');
    text_.append(std::to_string(instance));
    return *this;
}

// Each Ref separates itself within the new list, so {10, 20} gives (#10,#20) and an empty vector
// gives ().
P21Args& P21Args::RefList(const std::vector<int>& instances) {
    BeginList();
    for (const int instance : instances) {
        Ref(instance);
    }
    return End();
}

P21Args& P21Args::Enum(std::string_view word) {
    Separate();
    text_.push_back('.');
    text_.append(word.data(), word.size());
    text_.push_back('.');
    return *this;
}

P21Args& P21Args::Omitted() { return Raw("$"); }

// The text goes in as it stands, without quoting or escaping, so the caller must pass a complete,
// valid P21 value.
P21Args& P21Args::Raw(std::string_view text) {
    Separate();
    text_.append(text.data(), text.size());
    return *this;
}

P21Args& P21Args::BeginList() { return BeginTyped(std::string_view()); }

P21Args& P21Args::BeginTyped(std::string_view typeName) {
    // The comma belongs to the enclosing list, so this has to come before the new entry is pushed.
    Separate();
    text_.append(typeName.data(), typeName.size());
    text_.push_back('(');
    first_.push_back(true);
    return *this;
}

// Closing the entity's own list is allowed once; any further End, or any further value, clears
// ok_.
P21Args& P21Args::End() {
    if (first_.empty()) {
        ok_ = false;
        return *this;
    }
    text_.push_back(')');
    first_.pop_back();
    return *this;
}

// Closes the lists still open in a copy only, so End may be left out at the tail and building can
// go on afterwards: "A(1,(2" is returned as "A(1,(2))".
std::string P21Args::Text() const {
    std::string text = text_;
    text.append(first_.size(), ')');
    return text;
}

std::string P21Complex(std::vector<std::string> parts, bool linePerPart) {
    // A complex instance lists its partial entities in alphabetical order of
    // their names; "TEXT_STYLE" goes before "TEXT_STYLE_WITH_SPACING".
    const auto entityName = [](const std::string& part) {
        return std::string_view(part).substr(0, part.find('('));
    };
    // Names are compared without their arguments, and a stable sort keeps parts of the same name
    // in the order given.
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const std::string& a, const std::string& b) {
                         return entityName(a) < entityName(b);
                     });
    std::string text = "(";
    for (size_t i = 0; i < parts.size(); ++i) {
        // With linePerPart the brackets stand on lines of their own around the parts; without it
        // two parts give "(A() B())".
        if (linePerPart) {
            text.append(kCrLf);
        } else if (i > 0) {
            text.push_back(' ');
        }
        text.append(parts[i]);
    }
    if (linePerPart) {
        text.append(kCrLf);
    }
    text.push_back(')');
    return text;
}

// ---- File frame ------------------------------------------------------------

const char* SxfModeWord(SxfForm form) {
    return form == SxfForm::kP21 ? "AP202_mode" : "feature_mode";
}

std::string SxfHeaderText(const SxfHeader& header) {
    const std::string indent = "        ";
    std::string name = header.fileName;
    // Only the name after the last separator is written. The search has to know CP932, since a
    // trail byte can have the value of a backslash.
    const size_t separator = SjisFindLastPathSeparator(name);
    if (separator != std::string::npos) {
        name.erase(0, separator + 1);
    }
    char stamp[96];
    // Fields are not padded: 5 March 2024, 09:07:00 gives "2024-3-5T9:7:0". Six ints of at most 11
    // characters and five separators make 71, so the buffer cannot cut the stamp.
    std::snprintf(stamp, sizeof stamp, "%d-%d-%dT%d:%d:%d", header.year, header.month,
                  header.day, header.hour, header.minute, header.second);

    std::string text;
    text.append("ISO-10303-21;").append(kCrLf);
    text.append("HEADER;").append(kCrLf);
    text.append("FILE_DESCRIPTION(('SCADEC level2 ")
        .append(SxfModeWord(header.form))
        .append("'),")
        .append(kCrLf);
    text.append(indent).append("'2;1');").append(kCrLf);
    text.append("FILE_NAME(");
    AppendP21String(&text, name);
    text.append(",").append(kCrLf);
    text.append(indent);
    AppendP21String(&text, stamp);
    text.append(",").append(kCrLf);
    text.append(indent).append("(");
    AppendP21String(&text, header.author);
    text.append("),").append(kCrLf);
    text.append(indent).append("(");
    AppendP21String(&text, header.organisation);
    text.append("),").append(kCrLf);
    text.append(indent);
    AppendP21String(&text, std::string(kSxfLibraryVersionText) + "$$" + header.sxfVersion);
    text.append(",").append(kCrLf);
    text.append(indent);
    AppendP21String(&text, header.originatingSystem);
    text.append(",").append(kCrLf);
    text.append(indent).append("'');").append(kCrLf);
    text.append("FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));").append(kCrLf);
    text.append("ENDSEC;").append(kCrLf);
    text.append("DATA;").append(kCrLf);
    return text;
}

std::string SxfTrailerText(SxfForm form) {
    std::string text;
    if (form == SxfForm::kSfc) {
        text.append(kCrLf);  // the empty line after the last record
    }
    text.append("ENDSEC;").append(kCrLf);
    text.append("END-ISO-10303-21;").append(kCrLf);
    return text;
}

// ---- Writers ---------------------------------------------------------------

bool SfcWriter::WriteHeader(SxfHeader header) {
    // The header is a copy, and its form is overwritten so that the mode word always matches the
    // writer in use.
    header.form = SxfForm::kSfc;
    return sink_->Write(SxfHeaderText(header));
}

bool SfcWriter::WriteRecord(const SfcRecord& record, SfcMarker marker) {
    // A record with a failed value is counted and dropped before any output; it uses up no number.
    if (!record.ok()) {
        ++refused_;
        return false;
    }
    const char* open = "/*SXF";
    const char* close = "SXF*/";
    if (marker == SfcMarker::kVer30) {
        open = "/*SXF3";
        close = "SXF3*/";
    } else if (marker == SfcMarker::kVer31) {
        open = "/*SXF3.1";
        close = "SXF3.1*/";
    }
    std::string text;
    text.reserve(record.arguments().size() + record.name().size() + 40);
    text.append(kCrLf).append(open).append(kCrLf);
    text.push_back('#');
    text.append(std::to_string(next_)).append(" = ").append(record.name());
    text.push_back('(');
    text.append(record.arguments());
    text.push_back(')');
    text.append(kCrLf).append(close).append(kCrLf);
    if (!sink_->Write(text)) {
        return false;
    }
    // Advances only after a successful write, so the numbers of the written records have no gaps.
    next_ += kStep;
    return true;
}

bool SfcWriter::WriteTrailer() { return sink_->Write(SxfTrailerText(SxfForm::kSfc)); }

bool P21Writer::WriteHeader(SxfHeader header) {
    header.form = SxfForm::kP21;
    return sink_->Write(SxfHeaderText(header));
}

// Hands out a number ahead of its text, so that other instances can refer to it before WriteAs
// writes it. The number is spent even if nothing is ever written under it.
int P21Writer::Reserve() {
    const int instance = next_;
    next_ += kStep;
    return instance;
}

bool P21Writer::WriteAs(int instance, std::string_view body) {
    if (instance < kFirst || instance >= next_ || instance % kStep != 0) {
        return false;  // never handed out: it could clash with a later one
    }
    std::string text = "#";
    text.append(std::to_string(instance)).push_back('=');
    text.append(body.data(), body.size());
    text.push_back(';');
    text.append(kCrLf);
    return sink_->Write(text);
}

// Returns 0 when the sink fails; the number reserved for the body is not given back.
int P21Writer::Write(std::string_view body) {
    const int instance = Reserve();
    return WriteAs(instance, body) ? instance : 0;
}

int P21Writer::Write(const P21Args& body) {
    // Checked before a number is reserved, so a failed body leaves no gap in the numbering.
    if (!body.ok()) {
        return 0;
    }
    return Write(body.Text());
}

bool P21Writer::WriteTrailer() { return sink_->Write(SxfTrailerText(SxfForm::kP21)); }

}  // namespace sxfcommon
