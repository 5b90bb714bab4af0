/*
 * Turns the bytes of the settings file into an Image and back. Read loads the file, checks the
 * four counts of the head and the size they imply, and only then copies area after area; Bytes
 * lays the same areas down again, and Write puts the result in place through an atomic file.
 * AreaBytes, Read and Bytes must agree on the areas and, for the last two, on their order, so a
 * change to one needs the same change in the others.
 */
#include "homefiles/init_param_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file.h"
#include "platform/home.h"
#include "zeminfo/zeminfo.h"

namespace init_param {
namespace {

// Read and Write both apply these limits, so Write does not produce a file whose counts Read would
// refuse.
constexpr int kMaxGroups = 1024;
constexpr int kMaxLayers = 1024;

// Bytes the areas behind the head take with these counts.
size_t AreaBytes(size_t groups, size_t layers, size_t fonts, size_t pens) {
    // Line kinds, line widths, modes and library folders have a fixed size; the other four areas
    // grow with their counts. The head and the tail are not included.
    return sizeof(GROUP_REC) * groups + sizeof(LAYER_REC) * layers + kLineKindAreaBytes + kLineWidthBytes +
           sizeof(FONT_REC) * fonts + sizeof(SXFPEN_REC) * pens + sizeof(B_MODE) + sizeof(LPATH);
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeBinary)) return false;
    try {
        const ULONGLONG length = file.GetLength();
        // Far more than the largest counts can take: anything bigger is no
        // settings file, and is not taken into memory.
        constexpr ULONGLONG kLargest = sizeof(TABLE_HEAD) + 64ull * 1024 * 1024;
        if (length > kLargest) return false;
        bytes->resize(static_cast<size_t>(length));
        // A read that returns fewer bytes than the file's length counts as a failure.
        return file.Read(bytes->data(), static_cast<UINT>(bytes->size())) == bytes->size();
    } catch (const CFileException&) {
        return false;
    }
}

// Takes `count` records from `at`, moving it on.
template <typename Record>
void Take(const uint8_t*& at, size_t count, std::vector<Record>* into) {
    // There is no bounds check here: the caller must have made sure that `count` records are left
    // behind `at`.
    into->resize(count);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0) std::memcpy(into->data(), at, sizeof(Record) * count);
    at += sizeof(Record) * count;
}

void Put(std::vector<uint8_t>* bytes, const void* data, size_t length) {
    const uint8_t* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + length);
}

}  // namespace

std::string HomePath() {
    // The leading :: in the call below reaches the platform's function; without it the name would
    // find this parameterless one.
    std::string path;
    ::HomePath(kFileName, &path);
    return path;
}

ReadResult Read(const std::string& path, Image* image) {
    // A null image is answered like a missing file, before anything is opened.
    if (image == nullptr || path.empty() || !FileExists(path.c_str())) return ReadResult::kMissing;
    std::vector<uint8_t> bytes;
    // The file exists at this point, so one that cannot be opened or is too large is reported as
    // damaged, not as missing.
    if (!ReadWhole(path, &bytes)) return ReadResult::kDamaged;
    if (bytes.size() < sizeof(TABLE_HEAD)) return ReadResult::kDamaged;
    TABLE_HEAD head;
    std::memcpy(&head, bytes.data(), sizeof head);
    // The counts are signed 16-bit values. Negative ones are refused before the casts to size_t
    // below, where -1 would become an enormous count.
    const int16_t groups = head.groups, layers = head.layers, fonts = head.fonts, pens = head.pens;
    if (groups < 0 || groups > kMaxGroups || layers < 0 || layers > kMaxLayers || fonts < 0 || fonts > kMaxFonts ||
        pens < 0 || pens > kMaxPens) {
        return ReadResult::kDamaged;
    }
    // This is a minimum, not an exact size: surplus bytes are accepted and end up in the tail.
    const size_t needed = sizeof(TABLE_HEAD) + AreaBytes(static_cast<size_t>(groups), static_cast<size_t>(layers),
                                                         static_cast<size_t>(fonts), static_cast<size_t>(pens));
    if (bytes.size() < needed) return ReadResult::kDamaged;

    // Everything is gathered in a local image and moved out at the end, so each earlier return
    // leaves the caller's image unchanged.
    Image read;
    read.head = head;
    // The window value in the file is not taken over; Bytes writes it as zero too.
    read.head.drawing.window = 0;
    const uint8_t* at = bytes.data() + sizeof(TABLE_HEAD);
    // From here on the order of the steps is the file's layout. `at` must move past every area, or
    // all later ones are read from the wrong place.
    Take(at, static_cast<size_t>(groups), &read.groups);
    Take(at, static_cast<size_t>(layers), &read.layers);
    std::memcpy(read.lkind, at, kLineKindAreaBytes);
    at += kLineKindAreaBytes;
    std::memcpy(read.line_width, at, kLineWidthBytes);
    at += kLineWidthBytes;
    Take(at, static_cast<size_t>(fonts), &read.fonts);
    Take(at, static_cast<size_t>(pens), &read.pens);
    std::memcpy(&read.modes, at, sizeof(B_MODE));
    at += sizeof(B_MODE);
    std::memcpy(&read.lpath, at, sizeof(LPATH));
    at += sizeof(LPATH);
    // What is left between `at` and the end of the file, possibly nothing, is kept so that Bytes
    // can append it again.
    read.tail.assign(at, static_cast<const uint8_t*>(bytes.data() + bytes.size()));
    *image = std::move(read);
    return ReadResult::kRead;
}

std::vector<uint8_t> Bytes(const Image& image) {
    // The counts are set in a copy, so the image's own head may hold outdated counts without harm
    // to the file.
    TABLE_HEAD head = image.head;
    // The casts to 16 bits hold for the sizes Write lets through, at most 1024. Bytes itself does
    // not check, so a direct caller must keep to the limits.
    head.groups = static_cast<int16_t>(image.groups.size());
    head.layers = static_cast<int16_t>(image.layers.size());
    head.fonts = static_cast<int16_t>(image.fonts.size());
    head.pens = static_cast<int16_t>(image.pens.size());
    head.drawing.window = 0;
    std::vector<uint8_t> bytes;
    bytes.reserve(sizeof head + AreaBytes(image.groups.size(), image.layers.size(), image.fonts.size(),
                                          image.pens.size()) +
                  image.tail.size());
    Put(&bytes, &head, sizeof head);
    Put(&bytes, image.groups.data(), sizeof(GROUP_REC) * image.groups.size());
    Put(&bytes, image.layers.data(), sizeof(LAYER_REC) * image.layers.size());
    Put(&bytes, image.lkind, kLineKindAreaBytes);
    Put(&bytes, image.line_width, kLineWidthBytes);
    Put(&bytes, image.fonts.data(), sizeof(FONT_REC) * image.fonts.size());
    Put(&bytes, image.pens.data(), sizeof(SXFPEN_REC) * image.pens.size());
    Put(&bytes, &image.modes, sizeof(B_MODE));
    Put(&bytes, &image.lpath, sizeof(LPATH));
    Put(&bytes, image.tail.data(), image.tail.size());
    return bytes;
}

bool Write(const std::string& path, const Image& image) {
    // Checked before the file is touched, so an oversized image leaves the existing file alone.
    if (path.empty() || image.groups.size() > static_cast<size_t>(kMaxGroups) ||
        image.layers.size() > static_cast<size_t>(kMaxLayers) || image.fonts.size() > static_cast<size_t>(kMaxFonts) ||
        image.pens.size() > static_cast<size_t>(kMaxPens)) {
        return false;
    }
    const std::vector<uint8_t> bytes = Bytes(image);
    CAtomicFile save;
    if (!save.Open(path.c_str())) return false;
    try {
        save.File().Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (const CFileException&) {
        // After a failed write the temporary file is dropped instead of committed, so a partial
        // image does not replace the file.
        save.Discard();
        return false;
    }
    return save.Commit() != FALSE;
}

}  // namespace init_param
