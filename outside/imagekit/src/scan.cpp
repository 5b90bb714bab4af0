// Acquisition through SANE: one session per acquisition, a device chosen
// by the installed chooser (or the default rule), one image read in the
// frame formats SANE devices deliver and handed over as 24 bits.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include "imagekit/imagekit.h"
#include "kit_internal.h"

// Drives a scanner or camera from choice of device to finished image. A caller initializes a
// session, selects a device, runs one or more acquisitions and terminates; the session carries
// only the window and the chosen device name between these calls. An acquisition opens the device,
// sets the options it can find, collects the raw frames in memory and composes them into a packed
// image, which is lent to the callback. The options are requests only: the parameters the device
// reports with each frame decide how its bytes are read.
struct IKScanSession {
    HWND window = 0;
    std::string device;  // empty until a device is chosen
};

namespace {

IKScanChooser& Chooser() {
    // One chooser for the whole process, shared by all sessions and built on first use.
    static IKScanChooser chooser;
    return chooser;
}

bool IsCamera(const IKScanDevice& device) { return device.type.find("camera") != std::string::npos; }

// Expects a list that is not empty. The device named in the environment wins if it is present,
// then the first one whose kind matches the source, and otherwise the first in the list.
int DefaultChoice(const std::vector<IKScanDevice>& devices, int source) {
    if (const char* name = std::getenv("SANE_DEFAULT_DEVICE")) {
        for (size_t k = 0; k < devices.size(); ++k)
            if (devices[k].name == name) return static_cast<int>(k);
    }
    for (size_t k = 0; k < devices.size(); ++k)
        if (IsCamera(devices[k]) == (source == kIKCamera)) return static_cast<int>(k);
    return 0;
}

// ---- Options ----

int FindOption(SANE_Handle h, const char* name, const SANE_Option_Descriptor** found) {
    // Option 0 of a SANE device holds the number of options, so the search starts at 1 and ends at
    // the first missing descriptor.
    for (SANE_Int k = 1;; ++k) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, k);
        if (d == nullptr) return -1;
        // An inactive or read-only option counts as not found, which makes the setters below do
        // nothing for it.
        if (d->name != nullptr && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) &&
            SANE_OPTION_IS_SETTABLE(d->cap)) {
            *found = d;
            return k;
        }
    }
}

// Changes the mode only if the device lists the wanted name; otherwise the device keeps its
// current mode.
void SetMode(SANE_Handle h, bool colour) {
    const SANE_Option_Descriptor* d;
    const int k = FindOption(h, SANE_NAME_SCAN_MODE, &d);
    if (k < 0 || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
    const char* wanted = colour ? SANE_VALUE_SCAN_MODE_COLOR : SANE_VALUE_SCAN_MODE_GRAY;
    for (const SANE_String_Const* s = d->constraint.string_list; *s != nullptr; ++s) {
        if (std::strcmp(*s, wanted) != 0) continue;
        // The backend may read as many bytes as the option's declared size, so the buffer has that
        // size, zero-filled, with one byte more to keep the text terminated.
        std::vector<char> value(static_cast<size_t>(d->size) + 1, '\0');
        std::strncpy(value.data(), wanted, value.size() - 1);
        // The result is ignored here and in the other setters: a refused option does not stop the
        // scan.
        sane_control_option(h, k, SANE_ACTION_SET_VALUE, value.data(), nullptr);
        return;
    }
}

// Sets a length option in millimetres, cut to its range.
void SetLength(SANE_Handle h, const char* name, double mm) {
    const SANE_Option_Descriptor* d;
    const int k = FindOption(h, name, &d);
    if (k < 0 || d->type != SANE_TYPE_FIXED || d->unit != SANE_UNIT_MM || d->size != sizeof(SANE_Word)) return;
    // SANE's fixed-point words count 1/65536 units, so 210 mm becomes 13762560. The range limits
    // are words of the same kind and compare directly.
    SANE_Word value = SANE_FIX(mm);
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        value = std::max(value, d->constraint.range->min);
        value = std::min(value, d->constraint.range->max);
    }
    sane_control_option(h, k, SANE_ACTION_SET_VALUE, &value, nullptr);
}

// Sets the resolution option (whole or fixed-point dots per inch) to the
// value nearest `dpi` the device offers.
void SetResolution(SANE_Handle h, double dpi) {
    const SANE_Option_Descriptor* d;
    const int k = FindOption(h, SANE_NAME_SCAN_RESOLUTION, &d);
    // The value is passed as one SANE_Word, so options holding an array of words are left alone.
    if (k < 0 || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) || d->size != sizeof(SANE_Word)) return;
    const bool fixed = d->type == SANE_TYPE_FIXED;
    // The two converters let the code below handle both option types, measuring distances in dots
    // per inch and storing words as the device expects.
    auto toWord = [fixed](double v) { return fixed ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v)); };
    auto fromWord = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : static_cast<double>(w); };
    SANE_Word value = toWord(dpi);
    if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
        value = std::max(value, d->constraint.range->min);
        value = std::min(value, d->constraint.range->max);
    } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
        // Element 0 of a word list is its length and the values start at 1. For a wish of 200
        // among 75, 150, 300 and 600, the distances 125, 50, 100 and 400 select 150; on a tie the
        // earlier entry stays.
        value = d->constraint.word_list[1];
        for (SANE_Int n = 1; n <= d->constraint.word_list[0]; ++n)
            if (std::abs(fromWord(d->constraint.word_list[n]) - dpi) < std::abs(fromWord(value) - dpi))
                value = d->constraint.word_list[n];
    }
    sane_control_option(h, k, SANE_ACTION_SET_VALUE, &value, nullptr);
}

// Asks for 8 bits per sample without looking at the constraint. A device that refuses may deliver
// 1 or 16 bits, which Compose also accepts.
void SetDepth8(SANE_Handle h) {
    const SANE_Option_Descriptor* d;
    const int k = FindOption(h, SANE_NAME_BIT_DEPTH, &d);
    if (k < 0 || d->type != SANE_TYPE_INT || d->size != sizeof(SANE_Word)) return;
    SANE_Word value = 8;
    sane_control_option(h, k, SANE_ACTION_SET_VALUE, &value, nullptr);
}

// ---- Frames ----

struct Frame {
    SANE_Parameters p{};
    std::vector<uint8_t> bytes;
};

// Reads one started frame to its end. The running total is shared by all frames of an image, so
// the memory limit applies to their sum.
bool ReadFrame(SANE_Handle h, uint64_t* total, Frame* frame) {
    if (sane_get_parameters(h, &frame->p) != SANE_STATUS_GOOD) return false;
    std::vector<uint8_t> buffer(65536);
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(h, buffer.data(), static_cast<SANE_Int>(buffer.size()), &length);
        // SANE reports the end of a frame as a status of its own, so this is the only successful
        // way out.
        if (status == SANE_STATUS_EOF) return true;
        if (status != SANE_STATUS_GOOD || length < 0) return false;
        *total += static_cast<uint64_t>(length);
        // Tested before the bytes are stored, so a device that never stops sending cannot fill the
        // memory.
        if (*total > 4 * kIKMaxPixelBytes) return false;
        frame->bytes.insert(frame->bytes.end(), buffer.data(), buffer.data() + length);
    }
}

// Expects the first frame to be started already and starts each further one itself, until the
// device marks a frame as the last.
bool ReadImage(SANE_Handle h, std::vector<Frame>* frames) {
    uint64_t total = 0;
    for (;;) {
        // A fourth frame is refused, since colour comes in at most three.
        if (frames->size() == 3) return false;
        frames->emplace_back();
        if (!ReadFrame(h, &total, &frames->back())) return false;
        if (frames->back().p.last_frame) return true;
        if (sane_start(h) != SANE_STATUS_GOOD) return false;
    }
}

// Sample `index` of a line as 0-255: 8 or 16 bits (host order), or 1 bit
// where 1 is black.
uint8_t Sample(const uint8_t* line, int depth, int64_t index) {
    if (depth == 8) return line[index];
    if (depth == 16) {
        uint16_t v;
        std::memcpy(&v, line + 2 * index, 2);
        // Keeps the high byte: 0xABCD becomes 0xAB.
        return static_cast<uint8_t>(v >> 8);
    }
    // The leftmost pixel is the highest bit: index 10 is bit 5 of byte 1.
    return (line[index / 8] >> (7 - index % 8)) & 1 ? 0 : 255;
}

// The frames as one 24-bit image: one RGB frame, one grey frame, or a red,
// a green and a blue frame of the same size.
bool Compose(const std::vector<Frame>& frames, imagekit::NewImage* image) {
    const SANE_Parameters& first = frames.front().p;
    const int64_t width = first.pixels_per_line;
    const int64_t perLine = first.bytes_per_line;
    const int depth = first.depth;
    const bool single = frames.size() == 1;
    if (single && first.format != SANE_FRAME_RGB && first.format != SANE_FRAME_GRAY) return false;
    if (!single && frames.size() != 3) return false;
    const int64_t samples = first.format == SANE_FRAME_RGB ? 3 : 1;
    // The last test makes sure that a line really holds its samples: 100 one-bit pixels need 13
    // bytes, as 12 bytes give only 96 bits. Padding beyond that is allowed.
    if (width < 1 || perLine < 1 || (depth != 1 && depth != 8 && depth != 16) ||
        (depth == 1 && first.format != SANE_FRAME_GRAY) || perLine * 8 < width * samples * depth)
        return false;
    // A device that does not know its height in advance reports no positive line count; the height
    // then follows from the whole lines received.
    int64_t height = first.lines > 0 ? first.lines : static_cast<int64_t>(frames.front().bytes.size()) / perLine;
    // A single frame serves all three colours. With three frames, each entry is replaced according
    // to the frame's format, so they may arrive in any order.
    const Frame* planes[3] = {&frames.front(), &frames.front(), &frames.front()};
    for (const Frame& f : frames) {
        if (f.p.pixels_per_line != width || f.p.bytes_per_line != perLine || f.p.depth != depth) return false;
        // The shortest frame sets the height, so that no plane is read past its end.
        height = std::min<int64_t>(height, static_cast<int64_t>(f.bytes.size()) / perLine);
        if (!single) {
            if (f.p.format < SANE_FRAME_RED || f.p.format > SANE_FRAME_BLUE) return false;
            planes[f.p.format - SANE_FRAME_RED] = &f;
        }
    }
    if (first.lines > 0 && height < first.lines) return false;  // the device stopped early
    if (!image->Make(24, width, height, kIKMaxPixelBytes)) return false;
    for (int64_t y = 0; y < height; ++y) {
        uint8_t* row = image->RowFromTop(y);
        for (int64_t x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const uint8_t* line = planes[c]->bytes.data() + y * perLine;
                // In an RGB frame the three samples lie side by side; in a grey or one-colour
                // frame each pixel has one, and a grey image repeats it for all three colours.
                const int64_t index = samples == 3 ? 3 * x + c : x;
                row[3 * x + (2 - c)] = Sample(line, depth, index);
            }
        }
    }
    return true;
}

}  // namespace

// Takes effect for every session at its next selection; an empty chooser brings back the default
// rule.
void IKScanSetChooser(IKScanChooser chooser) { Chooser() = std::move(chooser); }

IKScanHandle IKScanInitialize(HWND window, const char*, const char*, const char*, const char*) {
    SANE_Int version = 0;
    // Each successful sane_init is paired with one sane_exit, either below when the session cannot
    // be made or in IKScanTerminate.
    if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return nullptr;
    auto* scan = new (std::nothrow) IKScanSession;
    if (scan == nullptr) {
        sane_exit();
        return nullptr;
    }
    scan->window = window;
    return scan;
}

BOOL IKScanSelect(IKScanHandle scan, int source) {
    if (scan == nullptr) return FALSE;
    // Cleared first, so after a failed or cancelled selection IKScanExec returns 0 instead of
    // using the previous device.
    scan->device.clear();
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || list == nullptr) return FALSE;
    std::vector<IKScanDevice> devices;
    for (const SANE_Device** d = list; *d != nullptr; ++d) {
        auto text = [](SANE_String_Const s) { return std::string(s ? s : ""); };
        // Copied into strings because SANE owns the list and may replace it at the next query.
        // Null texts become empty.
        devices.push_back({text((*d)->name), text((*d)->vendor), text((*d)->model), text((*d)->type)});
    }
    if (devices.empty()) return FALSE;
    const int choice = Chooser() ? Chooser()(scan->window, devices) : DefaultChoice(devices, source);
    // A chooser cancels by returning a negative number; an index past the end is treated the same
    // way.
    if (choice < 0 || choice >= static_cast<int>(devices.size())) return FALSE;
    scan->device = devices[static_cast<size_t>(choice)].name;
    return TRUE;
}

// Returns what the callback returned, or 0 if no image reached it. Null parameters select the
// defaults of IKScanParams.
int IKScanExec(IKScanHandle scan, const IKScanParams* params, IKScanCallback callback, void* context) {
    if (scan == nullptr || scan->device.empty() || callback == nullptr) return 0;
    const IKScanParams asked = params ? *params : IKScanParams{};
    SANE_Handle h = nullptr;
    if (sane_open(scan->device.c_str(), &h) != SANE_STATUS_GOOD) return 0;
    // The mode comes first because in SANE setting one option can change which others are active
    // and their ranges. Each setter looks its option up afresh, so it sees the current state.
    SetMode(h, asked.colour);
    SetDepth8(h);
    SetResolution(h, asked.dotsPerInch);
    SetLength(h, SANE_NAME_SCAN_BR_X, asked.pageWidthCm * 10.0);
    SetLength(h, SANE_NAME_SCAN_BR_Y, asked.pageHeightCm * 10.0);
    int result = 0;
    std::vector<Frame> frames;
    try {
        imagekit::NewImage image;
        if (sane_start(h) == SANE_STATUS_GOOD && ReadImage(h, &frames) && Compose(frames, &image)) {
            // Frees the raw frames before the callback runs, as they can be larger than the image
            // itself.
            frames.clear();
            HGLOBAL block = image.Release();
            result = callback(block, context);
            // The callback only borrows the block; it must copy the image, for example with
            // IKCopyImage, to keep it.
            IKFreeMemory(block);
        }
    } catch (const std::bad_alloc&) {
        result = 0;
    }
    // SANE wants the cancel after a complete scan as well as after a broken one, before the handle
    // is closed.
    sane_cancel(h);
    sane_close(h);
    return result;
}

void IKScanTerminate(IKScanHandle scan) {
    if (scan == nullptr) return;
    delete scan;
    // Ends SANE after the session is gone; the handle must not be used again.
    sane_exit();
}
