// The bitmap section of the drawing file in its 4.0 and 5.0 layouts, and
// the walk that finds where the section ends. The walk and the readers
// take each image's length from the same place: the 5.0 pixel block from
// the image's width, height and bit depth, the 4.0 one from bfSize.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmap_internal.h"
#include "bitmapset/bitmapset.h"
#include "listcommon/attached_lists.h"
#include "listcommon/old_forms.h"
#include "listcommon/owned_store.h"
#include "listcommon/section_io.h"
#include "measureset/measureset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace {

using bitmapset::ImageShape;
using listcommon::SectionIn;

enum class BitmapLayout { kNone, k40, k50 };

BitmapLayout CurrentLayout() {
    if (std::strcmp(CZemInfo::version, kTag40) == 0) return BitmapLayout::k40;
    if (std::strcmp(CZemInfo::version, kTag50) == 0) return BitmapLayout::k50;
    return BitmapLayout::kNone;
}

// One image's head as read, with the lengths of its palette and pixel
// blocks in the file.
struct ImageInFile {
    BMPDATA record{};  // no memory yet; corners in base coordinates
    ImageShape shape{};
    uint64_t pixelBlock = 0;
};

bool TakeHead(const BitmapHead50& head, ImageInFile* image) {
    image->record.header = head.header;
    std::memcpy(image->record.corners, head.corners, sizeof head.corners);
    image->record.file_header = head.file_header;
    image->record.info_header = head.info_header;
    if (!bitmapset::ShapeOf(head.info_header, &image->shape)) return false;
    image->pixelBlock = image->shape.pixelBytes;
    return true;
}

// A 4.0 pixel block may lack the padding of the image's rows (bfSize
// counted without it): at most 3 bytes a row, which read as zeros. A block
// shorter than that is damage, and refusing it keeps an image's memory
// within four times the bytes the file holds.
bool LacksAtMostPadding(const ImageShape& shape, uint64_t block, LONG height) {
    return block >= shape.pixelBytes || shape.pixelBytes - block <= 3 * static_cast<uint64_t>(height);
}

bool TakeHead(const BitmapHead40& head, ImageInFile* image) {
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    BMPDATA& rec = image->record;
    zem.GetNewFigHeader(&head.header, &rec.header);
    for (int k = 0; k < 4; ++k) rec.corners[k] = forms.From40(head.corners[k], rec.header.group);
    rec.file_header = head.file_header;
    rec.info_header = head.info_header;
    return bitmapset::ShapeOf(head.info_header, &image->shape) &&
           bitmapset::PixelBlock40(rec, image->shape, &image->pixelBlock) &&
           LacksAtMostPadding(image->shape, image->pixelBlock, rec.info_header.biHeight);
}

// The next image's head, its blocks checked against what the file holds.
template <typename Head>
bool ReadHead(SectionIn& in, ImageInFile* image) {
    Head head;
    if (!in.ReadRecord(&head) || !TakeHead(head, image)) return false;
    const uint64_t blocks = image->shape.PaletteBytes() + image->pixelBlock;
    return blocks <= in.Remaining();
}

// The count of a section whose images each take at least `Head`.
template <typename Head>
bool ReadCount(SectionIn& in, int32_t* count) {
    return in.ReadInt32(count) && in.CountFits(*count, sizeof(Head));
}

// Reads one image whole: its head, its palette and its pixels, which a
// shorter 4.0 block leaves zero at the end and a longer one gives only as
// many as the image holds.
template <typename Head>
bool ReadImage(SectionIn& in, BMPDATA* out) {
    ImageInFile image;
    if (!ReadHead<Head>(in, &image)) return false;
    std::vector<RGBQUAD> palette(static_cast<size_t>(image.shape.entries));
    if (!in.Read(palette.data(), static_cast<size_t>(image.shape.PaletteBytes()))) return false;
    const uint64_t kept = std::min(image.pixelBlock, image.shape.pixelBytes);
    std::vector<uint8_t> pixels(static_cast<size_t>(kept));
    if (!in.Read(pixels.data(), pixels.size()) || !in.Skip(image.pixelBlock - kept)) return false;
    *out = image.record;
    return bitmapset::CopyImage(image.shape, palette.data(), pixels.data(), kept, out);
}

// The images a reader has taken apart, their memory released unless the
// list takes them over.
using StagedImages = listcommon::StagedOwners<BMPDATA, bitmapset::ReleaseImage>;

template <typename Head>
bool ReadImages(SectionIn& in, StagedImages* staged) {
    int32_t count = 0;
    if (!ReadCount<Head>(in, &count)) return false;
    staged->Reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        BMPDATA image{};
        if (!ReadImage<Head>(in, &image)) return false;
        staged->Keep(image);
    }
    return true;
}

// Follows a section of `Head` images to its end.
template <typename Head>
bool WalkImages(SectionIn& in) {
    int32_t count = 0;
    if (!ReadCount<Head>(in, &count)) return false;
    for (int32_t i = 0; i < count; ++i) {
        ImageInFile image;
        if (!ReadHead<Head>(in, &image) || !in.Skip(image.shape.PaletteBytes() + image.pixelBlock)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- writing

bool Writable50(const BMPDATA& b) { return bitmapset::HasImage(b); }

bool Writable40(const BMPDATA& b) {
    ImageShape shape;
    uint64_t block = 0;
    return bitmapset::HasImage(b) && bitmapset::ShapeOf(b.info_header, &shape) &&
           bitmapset::PixelBlock40(b, shape, &block);
}

template <typename Writable>
bool AllWritable(const BMPDATA* images, long count, Writable writable) {
    for (long i = 0; i < count; ++i) {
        if (!writable(images[i])) return false;
    }
    return true;
}

// The palette, then `block` pixel bytes: the image's own, then zeros.
void WriteBlocks(listcommon::SectionOut& out, const BMPDATA& b, const ImageShape& shape, uint64_t block) {
    if (shape.entries > 0) out.Write(b.palette, static_cast<size_t>(shape.PaletteBytes()));
    const uint64_t own = std::min(block, shape.pixelBytes);
    out.Write(b.pixels, static_cast<size_t>(own));
    out.WriteZeros(static_cast<size_t>(block - own));
}

void WriteImage50(listcommon::SectionOut& out, const BMPDATA& b) {
    ImageShape shape{};
    bitmapset::ShapeOf(b.info_header, &shape);
    BitmapHead50 head{b.header, {}, b.file_header, b.info_header};
    std::memcpy(head.corners, b.corners, sizeof head.corners);
    head.info_header.biClrUsed = static_cast<DWORD>(shape.entries);
    out.WriteRecord(head);
    WriteBlocks(out, b, shape, shape.pixelBytes);
}

void WriteImage40(listcommon::SectionOut& out, const BMPDATA& b, CZemInfo& zem,
                  const listcommon::OldForms& forms) {
    ImageShape shape{};
    uint64_t block = 0;
    bitmapset::ShapeOf(b.info_header, &shape);
    bitmapset::PixelBlock40(b, shape, &block);
    BitmapHead40 head{};
    zem.GetOldFigHeader(&b.header, &head.header);
    for (int k = 0; k < 4; ++k) head.corners[k] = forms.To40(b.corners[k], head.header.group);
    head.file_header = b.file_header;
    head.info_header = b.info_header;
    head.info_header.biClrUsed = static_cast<DWORD>(shape.entries);
    out.WriteRecord(head);
    WriteBlocks(out, b, shape, block);
}

}  // namespace

ULONGLONG CBitmapList::SeekToTop(const char* path) {
    CMeasureList dimensions;
    return dimensions.SeekToEnd(path);
}

ULONGLONG CBitmapList::SeekToEnd(const char* path) { return SectionEnd(path, SeekToTop(path)); }

ULONGLONG CBitmapList::SectionEnd(const char* path, ULONGLONG start) {
    const BitmapLayout layout = CurrentLayout();
    if (start == 0 || path == nullptr || layout == BitmapLayout::kNone) return 0;
    try {
        listcommon::SectionWalk walk(path);
        if (!walk.StartAt(start)) return 0;
        SectionIn& in = walk.In();
        const uint64_t remaining = in.Remaining();
        const bool whole = layout == BitmapLayout::k40 ? WalkImages<BitmapHead40>(in) : WalkImages<BitmapHead50>(in);
        return whole ? start + (remaining - in.Remaining()) : 0;
    } catch (const CFileException&) {
        return 0;
    }
}

int CBitmapList::ReadZemformat(CFile* file) {
    if (file == nullptr) return 0;
    switch (CurrentLayout()) {
    case BitmapLayout::k40:
        return Read_40_Zemformat(file);
    case BitmapLayout::k50:
        return Read_50_Zemformat(file);
    default:
        return FreeMemory();
    }
}

int CBitmapList::WriteZemformat(CFile* file) {
    if (file == nullptr) return 0;
    switch (CurrentLayout()) {
    case BitmapLayout::k40:
        return Write_40_Zemformat(file);
    case BitmapLayout::k50:
        return Write_50_Zemformat(file);
    default:
        return 1;
    }
}

namespace {

template <typename Head, typename Install>
int ReadSection(CFile* file, Install install) {
    StagedImages staged;
    ULONGLONG start = 0;
    bool read = false;
    try {
        start = file->GetPosition();
        SectionIn in(file);
        read = ReadImages<Head>(in, &staged);
        if (read) in.Finish();
    } catch (const CFileException&) {
        read = false;
    }
    if (!read || !install(staged.Records(), staged.Size())) {
        listcommon::ReturnTo(file, start);
        return 0;
    }
    staged.HandOver();
    return 1;
}

template <typename WriteOne>
int WriteSection(CFile* file, const BMPDATA* images, long count, WriteOne writeOne) {
    try {
        listcommon::SectionOut out(file);
        out.WriteInt32(static_cast<int32_t>(count));
        for (long i = 0; i < count; ++i) writeOne(out, images[i]);
        out.Flush();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

}  // namespace

int CBitmapList::Read_50_Zemformat(CFile* file) {
    return ReadSection<BitmapHead50>(file, [this](BMPDATA* images, long n) { return Install(images, n); });
}

int CBitmapList::Read_40_Zemformat(CFile* file) {
    return ReadSection<BitmapHead40>(file, [this](BMPDATA* images, long n) { return Install(images, n); });
}

int CBitmapList::Write_50_Zemformat(CFile* file) {
    const long count = Used();
    if (No < 0 || !AllWritable(data, count, Writable50)) return 0;
    return WriteSection(file, data, count, WriteImage50);
}

int CBitmapList::Write_40_Zemformat(CFile* file) {
    const long count = Used();
    if (No < 0 || !AllWritable(data, count, Writable40)) return 0;
    CZemInfo zem;
    const listcommon::OldForms forms(zem);
    return WriteSection(file, data, count,
                        [&](listcommon::SectionOut& out, const BMPDATA& b) { WriteImage40(out, b, zem, forms); });
}
