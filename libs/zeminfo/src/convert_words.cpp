// Base <-> display conversions of texts (S_WORD and the 140-byte TEXT items)
// and multi-line texts.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "geomkit/texts.h"
#include "geometry_internal.h"
#include "zeminfo/zeminfo.h"

using namespace zeminfo_geometry;

namespace {

template <typename Text>
constexpr int TextCapacity() {
    return static_cast<int>(sizeof(Text) - offsetof(Text, text));
}

// The part of a text record the conversions work on: everything up to the
// text, and the text itself up to its zero.
template <typename Text>
void CopyTextRecord(const Text& src, Text* dst) {
    std::memcpy(dst, &src, offsetof(Text, text));
    CopyText(src.text, dst->text, TextCapacity<Text>());
}

double DirectionOf(const DPT& from, const DPT& to) { return std::atan2(to.y - from.y, to.x - from.x); }

bool IsVertical(const H_WRD& header) { return (header.flags & kTextVertical) != 0; }

// The direction of writing (corner 1 to 2) of a text whose angle is
// `angle`: a vertical text's angle is the direction corner 4 to 1, a
// quarter turn from it.
double WritingDirection(const H_WRD& header, double angle) {
    return IsVertical(header) ? angle - kHalfPi : angle;
}

// Lays the corners out again from corner 1, so that a text of a swapped
// group reads unmirrored: writing along `writing`, the lines across it a
// quarter turn clockwise. `y_sign` is -1 for display form (y down).
template <typename Text>
void RebuildCorners(Text* text, double writing, double y_sign) {
    const double along = Distance(text->c1, text->c2);
    const double across = Distance(text->c1, text->c4);
    auto step = [y_sign](const DPT& from, double length, double angle) {
        return DPT{from.x + length * std::cos(angle), from.y + y_sign * length * std::sin(angle)};
    };
    text->c2 = step(text->c1, along, writing);
    text->c3 = step(text->c2, across, writing - kHalfPi);
    text->c4 = step(text->c1, across, writing - kHalfPi);
}

// Character width from the box length: the length less the gaps, shared out
// over the character cells. A text without characters keeps its width
// scaled by `fallback_factor`.
template <typename Text>
void SetWidthAndHeight(Text* text, double fallback_factor) {
    char chars[TextCapacity<Text>() + 1];
    const int length = BoundedTextLength(text->text, TextCapacity<Text>());
    std::memcpy(chars, text->text, static_cast<size_t>(length));
    chars[length] = '\0';
    const auto* bytes = reinterpret_cast<const unsigned char*>(chars);
    const int count = str_length(bytes);
    const double cells = str_blkno(bytes);
    if (cells > 0.0) {
        text->width = (Distance(text->c1, text->c2) - (count - 1) * text->spacing) / cells;
    } else {
        text->width *= fallback_factor;
    }
    text->height = Distance(text->c1, text->c4);
}

template <typename Text>
int TextToDisplay(const Text& src, Text* dst) {
    GroupView v;
    if (!LoadGroupView(src.header.group, &v)) return 0;
    Text out;
    CopyTextRecord(src, &out);
    out.angle = IsVertical(src.header) ? DirectionOf(src.c4, src.c1) : DirectionOf(src.c1, src.c2);
    out.c1 = BaseToDisplay(v, src.c1);
    out.c2 = BaseToDisplay(v, src.c2);
    out.c3 = BaseToDisplay(v, src.c3);
    out.c4 = BaseToDisplay(v, src.c4);
    if (v.swapped) {
        RebuildCorners(&out, WritingDirection(src.header, src.angle), -1.0);
        out.angle = src.angle;
    }
    out.spacing *= v.rx;
    SetWidthAndHeight(&out, v.rx);
    out.angle += v.angle;
    CopyTextRecord(out, dst);
    return 1;
}

template <typename Text>
int TextToBase(const Text& src, Text* dst) {
    GroupView v;
    if (!LoadGroupView(src.header.group, &v)) return 0;
    Text out;
    CopyTextRecord(src, &out);
    // The angle as the text shows on the screen, y turned upright.
    const DPT from = IsVertical(src.header) ? src.c4 : src.c1;
    const DPT to = IsVertical(src.header) ? src.c1 : src.c2;
    const double shown = std::atan2(-(to.y - from.y), to.x - from.x);
    out.c1 = DisplayToBase(v, src.c1);
    out.c2 = DisplayToBase(v, src.c2);
    out.c3 = DisplayToBase(v, src.c3);
    out.c4 = DisplayToBase(v, src.c4);
    if (v.swapped) RebuildCorners(&out, WritingDirection(src.header, shown), 1.0);
    out.spacing /= v.rx;
    SetWidthAndHeight(&out, 1.0 / v.rx);
    out.angle = shown;
    CopyTextRecord(out, dst);
    return 1;
}

}  // namespace

int CZemInfo::BasToDspWord(const S_WORD* src, S_WORD* dst) { return TextToDisplay(*src, dst); }
int CZemInfo::DspToBasWord(const S_WORD* src, S_WORD* dst) { return TextToBase(*src, dst); }
int CZemInfo::BasToDspWord(const TEXT* src, TEXT* dst) { return TextToDisplay(*src, dst); }
int CZemInfo::DspToBasWord(const TEXT* src, TEXT* dst) { return TextToBase(*src, dst); }

int CZemInfo::BasToDspWord(double angle, const S_WORD* src, S_WORD* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return TextToDisplay(*src, dst); });
}

int CZemInfo::DspToBasWord(double angle, const S_WORD* src, S_WORD* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return TextToBase(*src, dst); });
}

int CZemInfo::BasToDspWord(double angle, const TEXT* src, TEXT* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return TextToDisplay(*src, dst); });
}

int CZemInfo::DspToBasWord(double angle, const TEXT* src, TEXT* dst) {
    return ConvertWithAngle(src->header.group, angle, [&] { return TextToBase(*src, dst); });
}

// ------------------------------------------------------- multi-line texts

namespace {

// Copies the head and the text buffer; the destination keeps its own buffer.
bool CopyMtext(const MTEXT& src, MTEXT* dst) {
    const int bytes = src.head.text_bytes;
    if (bytes < 0 || (bytes > 0 && (src.text == nullptr || dst->text == nullptr))) return false;
    dst->head = src.head;
    if (bytes > 0) std::memmove(dst->text, src.text, static_cast<size_t>(bytes));
    return true;
}

}  // namespace

int CZemInfo::BasToDspMtext(const MTEXT* src, MTEXT* dst) {
    GroupView v;
    if (!LoadGroupView(src->head.header.group, &v) || !CopyMtext(*src, dst)) return 0;
    MTEXT_HEAD& head = dst->head;
    head.c1 = BaseToDisplay(v, head.c1);
    head.c2 = BaseToDisplay(v, head.c2);
    head.c3 = BaseToDisplay(v, head.c3);
    head.c4 = BaseToDisplay(v, head.c4);
    head.height *= v.ry;
    head.width *= v.rx;
    head.spacing *= v.rx;
    head.angle += v.angle;
    return 1;
}

int CZemInfo::DspToBasMtext(const MTEXT* src, MTEXT* dst) {
    GroupView v;
    if (!LoadGroupView(src->head.header.group, &v) || !CopyMtext(*src, dst)) return 0;
    MTEXT_HEAD& head = dst->head;
    head.c1 = DisplayToBase(v, head.c1);
    head.c2 = DisplayToBase(v, head.c2);
    head.c3 = DisplayToBase(v, head.c3);
    head.c4 = DisplayToBase(v, head.c4);
    head.height /= v.ry;
    head.width /= v.rx;
    head.spacing /= v.rx;
    // The angle stays as the text showed on the screen.
    return 1;
}

int CZemInfo::BasToDspMtext(double angle, const MTEXT* src, MTEXT* dst) {
    return ConvertWithAngle(src->head.header.group, angle, [&] { return BasToDspMtext(src, dst); });
}

int CZemInfo::DspToBasMtext(double angle, const MTEXT* src, MTEXT* dst) {
    return ConvertWithAngle(src->head.header.group, angle, [&] { return DspToBasMtext(src, dst); });
}
