/*
 * Turns the pattern dialogs' parameters into fixed byte records on disk and back, driven by one
 * table of field layouts. Read starts from the defaults, loads the bytes, and lets Decode replace
 * the defaults once length and values have passed; Write goes through Encode to a replacing save.
 * The four-line record bypasses the table and is copied as a packed struct, with its own checks.
 * Nothing is kept between calls; the table is constant.
 */
#include "hatch/hatch_pattern_files.h"

#include <cmath>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"

namespace hatch_files {

namespace {

constexpr FieldType D = FieldType::kDouble;
constexpr FieldType I = FieldType::kInt;
// Seven point shapes, seven line kinds of the mixed pattern, and the size
// flag: 1 原寸, 0 印刷サイズ. New homes hatch at print size.
constexpr int kShapes = 7;
constexpr int kMixedKinds = 7;
constexpr FieldLayout kSizeMode{"size_mode", I, 0, 2};

// Layout indexes this table by the enum's value, so the rows must stand in PatternFile order.
// Field order and types are the disk format: swapping two doubles keeps the length, so an existing
// file would still be accepted with its values exchanged.
const FileLayout kLayouts[kPatternFiles] = {
    {"p_single.dat", {{"angle", D, 45, 0}, {"pitch", D, 3, 0}, kSizeMode}},
    {"p_cross.dat", {{"angle1", D, 45, 0}, {"angle2", D, -45, 0}, {"pitch1", D, 3, 0}, {"pitch2", D, 3, 0}, kSizeMode}},
    {"p_nline.dat", {{"count", I, 3, 0}, {"angle", D, 45, 0}, {"pitch1", D, 6, 0}, {"pitch2", D, 1, 0}, kSizeMode}},
    {"p_mezi.dat",
     {{"width", D, 20, 0}, {"height", D, 10, 0}, {"pitch_x", D, 1, 0}, {"pitch_y", D, 1, 0}, {"angle", D, 0, 0},
      kSizeMode}},
    {"p_cirl.dat", {{"angle", D, 0, 0}, {"radius", D, 2, 0}, {"pitch_x", D, 2, 0}, {"pitch_y", D, 2, 0}, kSizeMode}},
    {"p_point.dat",
     {{"angle", D, 0, 0}, {"size", D, 1, 0}, {"pitch_x", D, 3, 0}, {"pitch_y", D, 3, 0}, {"shape", I, 2, kShapes},
      kSizeMode}},
    {"p_mixed.dat", {{"angle", D, 45, 0}, {"pitch", D, 3, 0}, {"line_kind", I, 1, kMixedKinds}, kSizeMode}},
    {"p_wari.dat", {{"angle1", D, 45, 0}, {"angle2", D, 30, 0}, {"pitch1", D, 10, 0}, {"pitch2", D, 5, 0}, kSizeMode}},
    {"p_zigu.dat", {{"count", I, 4, 0}}},
    {"p_tiban.dat", {{"count", I, 4, 0}}},
    {"p_dan2.dat", {{"count", I, 4, 0}}},
    {"hch_symbol.dat", {{"scale", D, 1, 0}}},
};

// Size on disk, so the int fields take four bytes; p_single.dat is 8 + 8 + 4 = 20 bytes.
size_t FieldBytes(FieldType type) { return type == FieldType::kDouble ? sizeof(double) : sizeof(int32_t); }

bool FieldSound(const FieldLayout& field, double value) {
    if (!std::isfinite(value)) return false;
    if (field.type == FieldType::kDouble) return true;
    // The range test also guards the later narrowing to int32_t. A value of 2.5 is refused rather
    // than rounded.
    if (value != std::floor(value) || value < INT32_MIN || value > INT32_MAX) return false;
    // With 7 items, 0 to 6 pass and 7 fails; with 0 items any int32_t passes, negative ones
    // included.
    return field.items == 0 || (value >= 0 && value < field.items);
}

// `opened` lets the callers tell a file that would not open (missing) from one that opened but
// could not be used (damaged). An empty path counts as not opened.
bool ReadWhole(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, bool* opened) {
    CFile file;
    *opened = false;
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return false;
    }
    *opened = true;
    try {
        const ULONGLONG length = file.GetLength();
        // A file longer than any record is not one of ours; not read at all.
        if (length > limit) return false;
        bytes->resize(static_cast<size_t>(length));
        // An empty file skips the read and returns true with no bytes; the callers' exact length
        // checks refuse it, as they do any short file.
        if (!bytes->empty() && file.Read(bytes->data(), static_cast<UINT>(bytes->size())) != bytes->size()) {
            return false;
        }
        file.Close();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool WriteWhole(const std::string& path, const void* bytes, size_t count) {
    CAtomicFile save;
    if (path.empty() || !save.Open(path.c_str())) return false;
    try {
        save.File().Write(bytes, static_cast<UINT>(count));
    } catch (const CFileException&) {
        return false;
    }
    // Reached only when the write did not throw, so a partial write is not committed.
    return save.Commit() != FALSE;
}

}  // namespace

size_t FileLayout::Bytes() const {
    size_t n = 0;
    for (const FieldLayout& f : fields) n += FieldBytes(f.type);
    return n;
}

int FileLayout::Field(const char* name) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (std::strcmp(fields[i].name, name) == 0) return static_cast<int>(i);
    }
    return -1;
}

const FileLayout& Layout(PatternFile file) { return kLayouts[static_cast<int>(file)]; }

Values Defaults(PatternFile file) {
    Values values;
    for (const FieldLayout& f : Layout(file).fields) values.push_back(f.fallback);
    return values;
}

bool Sound(PatternFile file, const Values& values) {
    const FileLayout& layout = Layout(file);
    if (values.size() != layout.fields.size()) return false;
    // The size test above makes it valid to index both lists with i.
    for (size_t i = 0; i < values.size(); ++i) {
        if (!FieldSound(layout.fields[i], values[i])) return false;
    }
    return true;
}

std::vector<uint8_t> Encode(PatternFile file, const Values& values) {
    const FileLayout& layout = Layout(file);
    std::vector<uint8_t> bytes(layout.Bytes());
    size_t at = 0;
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        // A list that is too short is filled up with the defaults, so the result has the full file
        // length.
        const double v = i < values.size() ? values[i] : layout.fields[i].fallback;
        if (layout.fields[i].type == FieldType::kDouble) {
            std::memcpy(bytes.data() + at, &v, sizeof v);
        } else {
            // Tested before the cast because converting a double outside the int range is
            // undefined. Such a value is stored as 0, and a fraction is cut off: 2.7 becomes 2.
            const int32_t n = std::isfinite(v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int32_t>(v) : 0;
            std::memcpy(bytes.data() + at, &n, sizeof n);
        }
        at += FieldBytes(layout.fields[i].type);
    }
    return bytes;
}

bool Decode(PatternFile file, const std::vector<uint8_t>& bytes, Values* values) {
    const FileLayout& layout = Layout(file);
    if (bytes.size() != layout.Bytes()) return false;
    Values read;
    size_t at = 0;
    for (const FieldLayout& f : layout.fields) {
        if (f.type == FieldType::kDouble) {
            double v;
            // Fields follow each other without padding, so a double may start unaligned: in
            // p_nline.dat the angle is at byte 4. Copying bytes works at any offset.
            std::memcpy(&v, bytes.data() + at, sizeof v);
            read.push_back(v);
        } else {
            int32_t n;
            std::memcpy(&n, bytes.data() + at, sizeof n);
            read.push_back(n);
        }
        at += FieldBytes(f.type);
    }
    // The result is assigned after this check, so a refused file leaves the caller's values
    // untouched. Read relies on that to keep its defaults.
    if (!Sound(file, read)) return false;
    *values = read;
    return true;
}

Values Read(PatternFile file, const std::string& path, FileRead* how) {
    std::vector<uint8_t> bytes;
    bool opened = false;
    Values values = Defaults(file);
    FileRead result = FileRead::kMissing;
    // The layout's own length is the limit, so a longer file fails here with `opened` set and a
    // shorter one fails in Decode; both end as kDamaged.
    if (ReadWhole(path, Layout(file).Bytes(), &bytes, &opened)) {
        result = Decode(file, bytes, &values) ? FileRead::kRead : FileRead::kDamaged;
    } else if (opened) {
        result = FileRead::kDamaged;
    }
    if (how != nullptr) *how = result;
    return values;
}

bool Write(PatternFile file, const std::string& path, const Values& values) {
    const std::vector<uint8_t> bytes = Encode(file, values);
    return WriteWhole(path, bytes.data(), bytes.size());
}

std::string HomeFile(const char* name) {
    std::string path;
    HomePath((std::string("DATA\\") + name).c_str(), &path);
    return path;
}

std::string HomeFile(PatternFile file) { return HomeFile(Layout(file).file); }

FOUR_LINE_FILE FourLineDefaults() {
    // Zeroing first leaves the name and the sets' base points at 0.
    FOUR_LINE_FILE record{};
    record.flag = 1;
    record.block.kind = 271;
    record.block.size_mode = 1;
    record.block.n_set = 4;
    const float angles[4] = {45, -45, 0, 90};
    // Colours are 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
    const int32_t colours[4] = {0x000000, 0x0000FF, 0xFF0000, 0x00FF00};
    for (int k = 0; k < 4; ++k) {
        LINE_SET set{};
        set.pitch = 5;
        set.angle = angles[k];
        set.colour = colours[k];
        set.lkind = 0;
        set.lwidth = 1;
        record.block.sets[k] = set;
    }
    return record;
}

FileRead ReadFourLine(const std::string& path, FOUR_LINE_FILE* record) {
    std::vector<uint8_t> bytes;
    bool opened = false;
    if (!ReadWhole(path, sizeof(FOUR_LINE_FILE), &bytes, &opened)) {
        return opened ? FileRead::kDamaged : FileRead::kMissing;
    }
    // Longer files were already stopped by the limit, so this catches the short ones before the
    // copy below reads 118 bytes.
    if (bytes.size() != sizeof(FOUR_LINE_FILE)) return FileRead::kDamaged;
    FOUR_LINE_FILE read;
    std::memcpy(&read, bytes.data(), sizeof read);
    const int32_t flag = read.flag;
    if (flag != 0 && flag != 1) return FileRead::kDamaged;
    for (const LINE_SET& packed : read.block.sets) {
        LINE_SET set;
        // The sets start at byte 4 + 26 = 30 of the file, where a float is not aligned; the check
        // works on an aligned local copy.
        std::memcpy(&set, &packed, sizeof set);
        if (!std::isfinite(set.pitch) || !std::isfinite(set.angle)) return FileRead::kDamaged;
    }
    *record = read;
    return FileRead::kRead;
}

bool WriteFourLine(const std::string& path, const FOUR_LINE_FILE& record) {
    // The struct is packed to 1, so its memory image is the file's 118 bytes. Values are written
    // as given; the checks are made when reading.
    return WriteWhole(path, &record, sizeof record);
}

}  // namespace hatch_files
