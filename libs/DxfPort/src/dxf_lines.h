// The DXF reader's view of a file: its text as code/value line pairs, the
// sections found in it, the entities of a section, the header variables the
// converter needs, numbers and the texts of the file's encoding as CP932.
//
// The readers walk either a text held whole in memory or a file read
// forward through a bounded window (FileWindow), and keep byte offsets into
// the file (line ends included), so an offset taken in one pass means the
// same place in every other. The file is untrusted: no routine reads past
// the text it is given, and each refusal leaves a reason text (CP932) that
// the converter shows to the user.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace dxflines {

// Reasons of refusal, shown to the user as they are.
extern const char* const kReasonBinary;      // a binary DXF
extern const char* const kReasonTruncated;   // a code line without its value
extern const char* const kReasonGroupCode;   // a code line that is no number
extern const char* const kReasonNumber;      // a value that is no finite number

// The byte encodings a file's texts can come in.
enum class Encoding {
    kCp932,    // ANSI_932, and files that name no code page
    kUtf8,     // AC1021 (R2007) and later
    kCodePage, // another ANSI_ page, through iconv
};

// Reads the line that starts at `pos`: the line ends at "\n", and a "\r"
// before it belongs to the line end; the end of the text ends the last line.
// `*line` gets the line without its line end and without its leading spaces
// (tabs and trailing blanks stay). Returns the number of bytes consumed, the
// line end included (0 when `pos` is at or past the end).
size_t ReadLine(std::string_view text, size_t pos, std::string_view* line);

// The longest prefix of `line`, at most `maxBytes` bytes, that ends on a
// whole character of the encoding (`dbcs` for a code page of double-byte
// characters: 932, 936, 949, 950).
size_t WholeCharPrefix(std::string_view line, size_t maxBytes, Encoding encoding,
                       bool dbcs = true);

// The classic line reader: copies the line at `src` (of `avail` bytes) into
// `dst`, zero-filled over `limit` bytes, at most `limit` - 1 bytes of it cut
// on a whole character. Returns the bytes consumed, the line end included.
size_t GetCharacter(const char* src, size_t avail, char* dst, size_t limit,
                    Encoding encoding = Encoding::kCp932);

// Names are compared ignoring ASCII case ("endsec" is "ENDSEC").
bool SameName(std::string_view a, std::string_view b);

// Numbers. Leading and trailing blanks are allowed; anything else after the
// number, an empty value, infinity, NaN and overflow ("1e400") are refused.
bool ParseDouble(std::string_view value, double* out);
bool ParseInt(std::string_view value, int* out);

// True when the text starts with the sentinel of a binary DXF.
bool IsBinaryDxf(std::string_view text);

// One group: the code line and its value line.
struct Pair {
    int code = 0;
    std::string_view value;  // leading spaces dropped, line end cut
    size_t begin = 0;        // offset of the code line
    size_t valueBegin = 0;   // offset of the value line
    size_t end = 0;          // offset just past the value line
};

// A file read forward through a window of bounded size, so that a reader
// of a drawing of millions of entities holds a few of them at a time and
// not the whole text. Lines are asked for by their offset in the file, in
// increasing order within one walk; a walk may start again anywhere (each
// pass of the reader starts at its section). The window keeps the bytes
// from the held offset on (an entity, a polyline with its vertices, longer
// than the window are held whole by growing it, and the window shrinks back
// once they are past) and drops the rest as the walk moves on.
//
// The file is opened denying writes, but another program may still cut
// it: a file that ends before the length it had when opened, or a read the
// system fails, makes Failed() true with its cause, and the reader refuses
// the file rather than convert a text that changed under it.
class FileWindow {
public:
    static constexpr size_t kDefaultBytes = size_t{1} << 20;

    explicit FileWindow(size_t windowBytes = kDefaultBytes);

    // False, with the system's cause in `why` where it gave one, when the
    // file cannot be opened or is longer than the reader takes.
    bool Open(const char* path, std::string* why);

    // The file's length when it was opened (or the shorter length it was
    // found to have).
    size_t Size() const { return size_; }

    // The line at `pos` as ReadLine reads it in the whole text. The view
    // stays valid until the next call that reads (ReadLine, Peek).
    size_t ReadLine(size_t pos, std::string_view* line);

    // The bytes [pos, pos + n) as far as the file has them; valid as the
    // views of ReadLine.
    std::string_view Peek(size_t pos, size_t n);

    // Bytes from `pos` on stay in the window until another Hold; without
    // one, only the line being read is kept.
    void Hold(size_t pos) {
        // A hold where the window is not starts the walk there.
        StartAt(pos);
        hold_ = pos;
    }
    void Release() { hold_ = kNone; }

    // Bytes [begin, end) copied into `out`, read from the file directly;
    // false, Failed() true, when they cannot all be read.
    bool CopyOut(size_t begin, size_t end, std::string* out);

    bool Failed() const { return failed_; }
    const std::string& Cause() const { return cause_; }
    size_t Capacity() const { return buffer_.size(); }
    // Bytes read from the file so far: each walk reads its range once.
    size_t BytesRead() const { return read_; }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // Makes bytes past the window's end available, keeping those from
    // `keepFrom` on; false at the end of the file.
    bool Fill(size_t keepFrom);
    void StartAt(size_t pos);
    // Where the bytes kept while reading at `pos` start.
    size_t KeepFrom(size_t pos) const;
    void Fail(const std::string& cause);

    CFile file_;
    size_t windowBytes_;
    std::vector<char> buffer_;
    size_t base_ = 0;   // the file offset of buffer_[0]
    size_t length_ = 0; // bytes of the window in use
    size_t size_ = 0;
    size_t hold_ = kNone;
    size_t read_ = 0;
    bool failed_ = false;
    std::string cause_;
};

// Reads the pairs of [begin, end) of a text, or of a file through its
// window. A line at an odd position is a code, the one after it its value.
// Over a window, a pair's views last until the next read of the window.
class PairReader {
public:
    PairReader(std::string_view text, size_t begin = 0,
               size_t end = std::string_view::npos);
    PairReader(FileWindow& window, size_t begin = 0,
               size_t end = std::string_view::npos);

    // 1 with the next pair; 0 at the end of the range, or on a fault that
    // ends the reading (a code without its value, a code that is no
    // number): then Reason() names it. An empty trailing line is no pair.
    int Next(Pair* pair);
    size_t Position() const { return pos_; }
    const char* Reason() const { return reason_; }

private:
    size_t Line(size_t pos, std::string_view* line) const;

    std::string_view text_;
    FileWindow* window_ = nullptr;
    size_t pos_;
    size_t end_;
    const char* reason_ = nullptr;
};

// A section: "0 SECTION", "2 <name>", its body, "0 ENDSEC".
struct Section {
    std::string name;        // as written (compare with SameName)
    size_t nameLine = 0;     // offset of the name's value line ("BLOCKS")
    size_t body = 0;         // offset just past the name's value line
    size_t bodyEnd = 0;      // offset of the ENDSEC code line (or the bound)
    size_t end = 0;          // offset just past the ENDSEC value line
    bool closed = false;     // false: no ENDSEC; bounded where the next
                             // section starts or the readable text ends
    bool cut = false;        // bounded where the readable text ends: the
                             // file ends inside the section
};

struct SectionIndex {
    std::vector<Section> sections;
    bool sawEof = false;
    const char* reason = nullptr;  // a fault that ended the reading early

    // The first section of that name, or nullptr.
    const Section* Find(std::string_view name) const;
};

// Finds the sections of a file. A binary DXF gives no sections and the
// binary reason. A section without ENDSEC ends where the next "0 SECTION"
// or "0 EOF" starts, or where the readable text ends, so no reader of a
// section runs into the next one.
SectionIndex IndexSections(std::string_view text);
SectionIndex IndexSections(FileWindow& window);

// One entity of a section: its code-0 pair, the pairs after it, up to the
// next code 0.
struct Entity {
    std::string_view name;  // the value of its code 0
    size_t begin = 0;       // offset of its code-0 line
    size_t body = 0;        // offset just past its name line
    size_t end = 0;         // offset of the next code-0 line
};

// Entities start only at a group code 0: a value that reads "LINE" or
// "INSERT" (a text, a layer so named) is data. In a section the file ends
// inside, the last entity, whose end is not in the file, is not given (it
// is not read half); one that the next section or EOF ends is whole.
//
// Over a window the entity given is held in it until the next Next, so
// Bytes() can hand it to the converters, which address it from its start.
class EntityReader {
public:
    EntityReader(std::string_view text, const Section& section);
    EntityReader(FileWindow& window, const Section& section);
    int Next(Entity* entity);
    const char* Reason() const { return pairs_.Reason(); }
    // True once an entity was left because the file ends inside it.
    bool LeftCut() const { return leftCut_; }
    // Where the pairs read so far end.
    size_t Position() const { return pairs_.Position(); }

    // The text that holds [begin, end) of the file and that range within
    // it: the whole text for a text reader, the window's bytes of the
    // range (begin at 0) over a window. For the last entity given, or
    // anything from a Keep() on.
    struct Bytes {
        std::string_view text;
        size_t offset = 0;  // what file offsets lose within `text`
    };
    Bytes BytesOf(size_t begin, size_t end);
    // `entity` with its offsets within `bytes`.
    static Entity Within(const Entity& entity, const Bytes& bytes);

    // Keeps the window's bytes from `pos` on (an entity already given)
    // over the next entities, until Unkeep, for a polyline with its
    // vertices.
    void Keep(size_t pos);
    void Unkeep() { keeping_ = false; }
    // The entity given last is given again by the next Next (one whose
    // bytes are still held).
    void Again(const Entity& entity);

private:
    std::string_view text_;
    FileWindow* window_ = nullptr;
    PairReader pairs_;
    bool cut_;
    bool leftCut_ = false;
    bool havePending_ = false;
    Pair pending_;
    bool keeping_ = false;
    bool again_ = false;
    Entity againEntity_;
};

// Entity counts of the ENTITIES pass: every entity named LINE, CIRCLE, ARC,
// ELLIPSE, TEXT or MTEXT counts once, POLYLINE, DIMENSION and INSERT also
// count as an object and a link (their slots are allocated from these).
struct EntityCounts {
    int entities = 0;
    int objects = 0;
    int links = 0;
};
EntityCounts CountEntities(std::string_view text, const Section& section);

// The header variables the reader uses, with the defaults of a file that
// has none of them.
struct HeaderVars {
    std::string acadver;      // "$ACADVER" value, "" when absent
    std::string codepage;     // "$DWGCODEPAGE" value, "" when absent
    double xmin = -420, ymin = -297, xmax = 420, ymax = 297;
    int pdmode = 0;
    double dimtxt = 0, dimtvp = 0;
};

// Reads the HEADER section's variables. A variable whose number is refused
// keeps its default.
HeaderVars ReadHeaderVars(std::string_view text, const Section& header);
HeaderVars ReadHeaderVars(FileWindow& window, const Section& header);

// The scale of group 0: 1 for a drawing that fits 741 x 494 in either
// direction, else the factor that shrinks it to fit.
double HeaderRate(const HeaderVars& vars);

// Where group 0 of the output lands: the scale, the centre that every
// coordinate is taken from, and the size of a point (0 for point modes
// other than 0).
struct HeaderPlacement {
    double rate = 1, xcen = 0, ycen = 0, ptSize = 0;
};
HeaderPlacement PlaceHeader(const HeaderVars& vars);

// One block of the BLOCKS section. Offsets are relative to the section's
// name line (the start of the block text that is kept), so they stay
// valid in that copy.
struct BlockEntry {
    std::string_view name;  // its first code 2, "" when it has none
    size_t offset = 0;      // the line after the name line
    size_t end = 0;         // its ENDBLK code line, or its bound
    bool closed = false;    // false: no ENDBLK; bounded by the next BLOCK
                            // or the section's end
};
std::vector<BlockEntry> IndexBlocks(std::string_view text, const Section& blocks);

// The encoding of the file's texts: UTF-8 from AC1021 on, else the code page
// named by $DWGCODEPAGE, CP932 without one (or for a page iconv lacks).
class TextDecoder {
public:
    explicit TextDecoder(const HeaderVars& vars);
    TextDecoder(std::string_view acadver, std::string_view codepage);

    Encoding encoding() const { return encoding_; }
    // The iconv name of a kCodePage encoding ("CP1252").
    const std::string& codePage() const { return iconvName_; }
    bool dbcs() const { return dbcs_; }

    // A value of the file as CP932 bytes: "\U+XXXX" escapes decoded, each
    // character CP932 cannot hold (or a malformed byte) as "?".
    std::string Decode(std::string_view raw) const;

private:
    Encoding encoding_ = Encoding::kCp932;
    std::string iconvName_;
    bool dbcs_ = true;
};

}  // namespace dxflines
