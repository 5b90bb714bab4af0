// Base <-> display conversions of texts (S_WORD and the 140-byte TEXT items)
// and multi-line texts.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "geometry_internal.h"
#include "platform/sjis.h"
#include "zeminfo/line_view.h"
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

// The characters of a text of `length` bytes and the cells they fill, in
// one walk: what str_length and str_blkno answer for it (a text of both
// one- and two-byte characters gives half a cell to each one-byte one).
struct TextCells {
    int count;
    double cells;
};

TextCells CellsOf(const char* text, int length) {
    int32_t single = 0;
    int32_t dual = 0;
    // The characters as SjisChars takes them: a lead byte with a trail byte
    // after it is one two-byte character, any other byte one of its own.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < length;) {
        if (IsSjisLeadByte(bytes[i]) && i + 1 < length && IsSjisTrailByte(bytes[i + 1])) {
            ++dual;
            i += 2;
        } else {
            ++single;
            ++i;
        }
    }
    const double cells = single > 0 && dual > 0 ? dual + 0.5 * single : single + dual;
    return TextCells{single + dual, cells};
}

// Character width from the box length: the length less the gaps, shared out
// over the character cells. A text without characters keeps its width
// scaled by `fallback_factor`. `length`: the text's bytes.
template <typename Text>
void SetWidthAndHeight(Text* text, double fallback_factor, int length) {
    const TextCells cells = CellsOf(text->text, length);
    if (cells.cells > 0.0) {
        text->width = (Distance(text->c1, text->c2) - (cells.count - 1) * text->spacing) / cells.cells;
    } else {
        text->width *= fallback_factor;
    }
    text->height = Distance(text->c1, text->c4);
}

template <typename Text>
void SetWidthAndHeight(Text* text, double fallback_factor) {
    SetWidthAndHeight(text, fallback_factor, BoundedTextLength(text->text, TextCapacity<Text>()));
}

// The conversion to the window of `src` into `out` (another record) with
// its group's view `v`; `turns` is false when the view's turn leaves every
// point as it is (its cosine exactly 1, as PtRotate finds it). The text's
// length in bytes (its capacity when it has no zero).
template <typename Text>
int ConvertToDisplay(const GroupView& v, bool turns, const Text& src, Text* out) {
    const int length = BoundedTextLength(src.text, TextCapacity<Text>());
    std::memcpy(out, &src, offsetof(Text, text));
    std::memcpy(out->text, src.text, static_cast<size_t>(length < TextCapacity<Text>() ? length + 1 : length));
    out->angle = IsVertical(src.header) ? DirectionOf(src.c4, src.c1) : DirectionOf(src.c1, src.c2);
    auto shown = [&v, turns](const DPT& p) {
        const DPT placed = Place(v, p);
        return AddPaper(v, Zoom(v, FlipAndScroll(v, turns ? Turn(v, placed) : placed)));
    };
    out->c1 = shown(src.c1);
    out->c2 = shown(src.c2);
    out->c3 = shown(src.c3);
    out->c4 = shown(src.c4);
    if (v.swapped) {
        RebuildCorners(out, WritingDirection(src.header, src.angle), -1.0);
        out->angle = src.angle;
    }
    out->spacing *= v.rx;
    SetWidthAndHeight(out, v.rx, length);
    out->angle += v.angle;
    return length;
}

bool Turns(const GroupView& v) { return std::cos(v.angle) != 1.0; }

template <typename Text>
int TextToDisplay(const Text& src, Text* dst) {
    GroupView v;
    if (!LoadGroupView(src.header.group, &v)) return 0;
    Text out;
    ConvertToDisplay(v, Turns(v), src, &out);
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

bool CTextView::Load(int group) {
    group_ = group;
    GroupView v;
    usable_ = LoadGroupView(group, &v);
    if (!usable_) return false;
    swapped_ = v.swapped;
    pivot_ = v.pivot;
    angle_ = v.angle;
    turns_ = Turns(v);
    rx_ = v.rx;
    ry_ = v.ry;
    scroll_ = v.scroll;
    centre_ = v.centre;
    paper_ = v.paper;
    return true;
}

void CTextView::ToDisplay(const S_WORD& src, S_WORD* dst) const {
    const GroupView v{swapped_, pivot_, angle_, rx_, ry_, scroll_, centre_, paper_};
    const int length = ConvertToDisplay(v, turns_, src, dst);
    // The record past the text's zero, as in a zeroed record.
    if (length + 1 < TextCapacity<S_WORD>()) {
        std::memset(dst->text + length + 1, 0, static_cast<size_t>(TextCapacity<S_WORD>() - length - 1));
    }
}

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
