/*
 * Reads, checks and writes the plotter record as one block of raw bytes. ReadRecord fetches the
 * bytes and FieldFault judges everything but the widths. Read then refuses a record with a width
 * that is not finite, while ReadForPlot replaces such widths and reports them. Both work on a
 * local record and copy it to the caller only at the end. Write holds an existing file open while
 * the new one is put in its place.
 */
#include "homefiles/plotter_pen_file.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"
#include "homefiles/palette_colours.h"
#include "zeminfo/defaults.h"

namespace plotter_settings {

namespace {

// The whole field is zeroed first, so the bytes behind the text are the same for each new record.
// Copying at most size - 1 bytes keeps the last one as terminator, and a longer text is cut.
void CopyText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    std::strncpy(field, text, size - 1);
}

bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

}  // namespace

std::string HomeFile() {
    std::string path;
    HomePath(kFile, &path);
    return path;
}

IO_PARA DefaultRecord() {
    // Zero-initialising sets what is not assigned below, such as the offsets and the pens of the
    // slots between the ten line widths and the text slot.
    IO_PARA record{};
    record.serial_port = kCom1;
    record.baud_rate = kBaud9600;
    record.parity = kParityNone;
    record.data_length = kData8Bits;
    record.stop_bits = kStop1Bit;
    for (int n = 0; n < 10; ++n) record.line_pens[n] = n + 1;
    record.line_pens[kTextSlot] = 1;
    record.plotter_unit = 0.025;
    CopyText(record.hpgl_type, sizeof record.hpgl_type, kHpglDefault);
    CopyText(record.origin, sizeof record.origin, kOriginLowerLeft);
    const DefaultTableParts table = DefaultTable();
    for (int i = 0; i < kLineWidthSlots; ++i) record.line_widths[i] = static_cast<float>(table.line_width[i]);
    record.width_mode = kFollowLineWidth;
    // Palette colours fill the first sixteen colour slots; any slots behind them keep width 0 and
    // pen 0.
    for (int k = 0; k < kPaletteSwatches; ++k) {
        record.colour_widths[k] = 0.25f;
        record.colour_pens[k] = k + 1;
    }
    record.connection = kUsb;
    return record;
}

// The first field other than a width that makes a record unusable, as the
// user knows it; null for none.
const char* FieldFault(const IO_PARA& record) {
    // The search stays inside the field, so a text without terminator is found without reading
    // into the next field. The order of the checks decides which fault is named when there are
    // several.
    if (std::memchr(record.hpgl_type, '\0', sizeof record.hpgl_type) == nullptr) return "HP-GL の種類";
    if (std::memchr(record.origin, '\0', sizeof record.origin) == nullptr) return "用紙の原点";
    const int32_t mode = record.width_mode;
    if (mode != kFollowLineWidth && mode != kFollowColour) return "線幅の割り当て";
    // The plot manager divides millimetres by the unit.
    const double unit = record.plotter_unit;
    // Zero and negative units are refused along with infinities and NaN.
    if (!std::isfinite(unit) || !(unit > 0.0)) return "出力単位";
    return nullptr;
}

bool Sound(const IO_PARA& record) {
    if (FieldFault(record) != nullptr) return false;
    // Both width fields are copied into one float array, so a single pass covers them and no float
    // pointer is taken into the packed record.
    float widths[kLineWidthSlots + kColourSlots];
    std::memcpy(widths, record.line_widths, sizeof record.line_widths);
    std::memcpy(widths + kLineWidthSlots, record.colour_widths, sizeof record.colour_widths);
    return Finite(widths, kLineWidthSlots + kColourSlots);
}

namespace {

// The file's bytes as a record, when it holds exactly one.
PlotterFileRead ReadRecord(const std::string& path, IO_PARA* read) {
    CFile file;
    // Every failure to open counts as missing, whether the file is absent or another process is
    // holding it in a way that excludes this access.
    if (path.empty() || !file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) {
        return PlotterFileRead::kMissing;
    }
    try {
        // The length is compared before reading, so a file that is longer by one byte is refused
        // as well as one that is shorter.
        if (file.GetLength() != sizeof *read) return PlotterFileRead::kDamaged;
        if (file.Read(read, sizeof *read) != sizeof *read) return PlotterFileRead::kDamaged;
        file.Close();
    } catch (const CFileException&) {
        // An error while reading is reported as missing, unlike a wrong size, so ReadForPlot says
        // nothing about it.
        return PlotterFileRead::kMissing;
    }
    return PlotterFileRead::kRead;
}

// With %g a width reads as typed, 0.25 and not 0.250000, and values that are not finite come out
// as words such as nan or inf.
std::string Number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

void Say(std::string* said, const std::string& text) {
    // A caller that passes no string still gets the repairs, just without the messages.
    if (said == nullptr) return;
    if (!said->empty()) *said += " ";
    *said += text;
}

// Replaces each width of `widths` that is not finite by its default,
// telling each as `name` and its number from 1.
template <size_t N>
void TakeDefaultWidths(float (&widths)[N], const float (&defaults)[N], const char* name, const std::string& path,
                       std::string* said) {
    for (size_t i = 0; i < N; ++i) {
        // Only NaN and infinities are replaced. Zero and negative widths pass as they are.
        if (std::isfinite(widths[i])) continue;
        // Slots are told from 1: index 16 is reported as number 17.
        Say(said, path + " の" + name + " " + std::to_string(i + 1) + " (" + Number(widths[i]) + ") は使えません。" +
                      Number(defaults[i]) + " mm で印刷します。");
        widths[i] = defaults[i];
    }
}

}  // namespace

PlotterFileRead Read(const std::string& path, IO_PARA* record) {
    if (record == nullptr) return PlotterFileRead::kMissing;
    // Stays local until Sound has accepted it, so a refused file does not reach the caller's
    // record.
    IO_PARA read;
    const PlotterFileRead result = ReadRecord(path, &read);
    if (result != PlotterFileRead::kRead) return result;
    if (!Sound(read)) return PlotterFileRead::kDamaged;
    *record = read;
    return PlotterFileRead::kRead;
}

PlotterFileRead ReadForPlot(const std::string& path, IO_PARA* record, const IO_PARA& defaults, std::string* said) {
    if (record == nullptr) return PlotterFileRead::kMissing;
    IO_PARA read;
    const PlotterFileRead result = ReadRecord(path, &read);
    if (result == PlotterFileRead::kMissing) return result;
    if (result == PlotterFileRead::kDamaged) {
        Say(said, path + " が壊れています（大きさが " + std::to_string(sizeof read) +
                      " バイトではありません）。プロッタの設定なしで印刷します。");
        return result;
    }
    // These faults have no replacement, so the read ends here, before any width is repaired or
    // mentioned.
    if (const char* field = FieldFault(read)) {
        Say(said, path + " の" + field + "が壊れています。プロッタの設定なしで印刷します。");
        return PlotterFileRead::kDamaged;
    }
    // The record is packed: its widths are repaired in aligned copies.
    float line[kLineWidthSlots], line_defaults[kLineWidthSlots];
    float colour[kColourSlots], colour_defaults[kColourSlots];
    std::memcpy(line, read.line_widths, sizeof line);
    std::memcpy(line_defaults, defaults.line_widths, sizeof line_defaults);
    std::memcpy(colour, read.colour_widths, sizeof colour);
    std::memcpy(colour_defaults, defaults.colour_widths, sizeof colour_defaults);
    TakeDefaultWidths(line, line_defaults, "線幅", path, said);
    TakeDefaultWidths(colour, colour_defaults, "色別の線幅", path, said);
    // The repaired widths go back into the local record; without these two copies the messages
    // would announce defaults that the record does not hold.
    std::memcpy(read.line_widths, line, sizeof line);
    std::memcpy(read.colour_widths, colour, sizeof colour);
    *record = read;
    return PlotterFileRead::kRead;
}

PlotterFileRead ReadHome(IO_PARA* record) { return Read(HomeFile(), record); }

PlotterFileWrite Write(const std::string& path, const IO_PARA& record, bool create) {
    if (path.empty()) return PlotterFileWrite::kFailed;
    // Held open, reading denied, until the new record is in place: a reader
    // that respects the share modes waits for the whole record, and a file
    // the plot manager is reading is not replaced under it.
    CFile held;
    // An existing file has to be opened even though its content is not written through this
    // handle: the open is the test for other users and the lock against new readers.
    if (FileExists(path.c_str())) {
        if (!held.Open(path.c_str(), CFile::modeWrite | CFile::typeBinary | CFile::shareDenyRead)) {
            return PlotterFileWrite::kFailed;
        }
    } else if (!create) {
        return PlotterFileWrite::kMissing;
    }
    CAtomicFile save;
    // `held` is declared before `save`, so it is destroyed after it and still covers the Commit.
    if (!save.Open(path.c_str())) return PlotterFileWrite::kFailed;
    try {
        save.File().Write(&record, sizeof record);
    } catch (const CFileException&) {
        // Commit is not reached on this path, so the new bytes do not take the file's place.
        return PlotterFileWrite::kFailed;
    }
    return save.Commit() ? PlotterFileWrite::kWritten : PlotterFileWrite::kFailed;
}

PlotterFileWrite WriteHome(const IO_PARA& record) { return Write(HomeFile(), record); }

int ColourNumber(COLORREF colour) {
    // The match is exact, with no nearest colour. A result of 0 can mean red or a colour outside
    // the palette, and callers cannot tell the two apart.
    for (int k = 0; k < kPaletteSwatches; ++k) {
        if (kPaletteColours[k] == colour) return k;
    }
    return 0;
}

}  // namespace plotter_settings
