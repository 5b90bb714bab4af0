// Building the figures of a survey's points from their entries and the
// survey's head, and adding points to a stored survey.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "SurveyPtList/SurveyPtList.h"
#include "geomkit/texts.h"
#include "listcommon/staging.h"
#include "listcommon/store.h"
#include "survey_records.h"
#include "math/pi.h"

namespace {

using surveylist::PointCount;

using korvo_math::kPi;
constexpr uint8_t kDisplayHidden = 1;
constexpr uint8_t kDisplayMarked = 2;
constexpr uint8_t kMarkLineWidth = 5;

// What a point style draws: the marker of point slot 0 (turned half round
// for some), an optional second marker at the same place (its size a
// fraction of the symbol size) and an optional line through the point.
struct Style {
    uint8_t marker;
    bool turned;
    double secondSize;  // times S; 0 for no second marker
    uint8_t secondMarker;
    enum { kNoLine, kAcross, kUpright } line;
};

// Styles 1 to 18.
constexpr Style kStyles[] = {
    {3, false, 0, 0, Style::kNoLine},     {7, false, 0, 0, Style::kNoLine},
    {4, false, 0, 0, Style::kNoLine},     {2, false, 0, 0, Style::kNoLine},
    {5, false, 0, 0, Style::kNoLine},     {6, false, 0, 0, Style::kNoLine},
    {6, true, 0, 0, Style::kNoLine},      {2, false, 0.25, 3, Style::kNoLine},
    {5, false, 0.25, 2, Style::kNoLine},  {6, false, 0.25, 3, Style::kNoLine},
    {6, true, 0.25, 3, Style::kNoLine},   {2, false, 1, 7, Style::kNoLine},
    {2, false, 1, 4, Style::kNoLine},     {2, false, 0, 0, Style::kAcross},
    {2, false, 0, 0, Style::kUpright},    {5, false, 1, 7, Style::kNoLine},
    {5, false, 1, 4, Style::kNoLine},     {2, false, 0.25, 2, Style::kNoLine},
};
constexpr int kStyleCount = sizeof kStyles / sizeof kStyles[0];

// The entry's name, ended within its field.
void NameOf(const PT_SRV& entry, char (&name)[sizeof entry.name + 1]) {
    std::memset(name, 0, sizeof name);
    listcommon::CopyFieldText(name, sizeof name, entry.name, sizeof entry.name);
}

// Lays the name text out anew from `origin` along the text's own angle.
void LayOutName(const SURVEY_HEAD& head, const char* name, const DPT& origin, S_WORD* text) {
    listcommon::CopyFieldText(text->text, sizeof text->text, name, std::strlen(name));
    text->width = head.char_width;
    text->height = head.char_height;
    const double length = str_length(reinterpret_cast<const unsigned char*>(name)) * head.char_width;
    const double height = head.char_height;
    const double c = std::cos(text->angle);
    const double s = std::sin(text->angle);
    text->c1 = origin;
    text->c2 = DPT{origin.x + length * c, origin.y + length * s};
    text->c3 = DPT{text->c2.x - height * s, text->c2.y + height * c};
    text->c4 = DPT{origin.x - height * s, origin.y + height * c};
}

// The point figures, lines and circles in use take the figure attributes;
// the texts the text attributes.
void GiveAttributes(const SURVEY_HEAD& head, SRV_FIG* block) {
    const auto figure = [&](H_FIG& h) {
        h.flag = CSurveyPtList::kKindCode;
        h.group = static_cast<int16_t>(head.figure_group);
        h.layer = static_cast<int16_t>(head.figure_layer);
        h.colour = head.figure_colour;
    };
    for (int k = 0; k < block->point_count; ++k) figure(block->points[k].header);
    for (int k = 0; k < block->line_count; ++k) figure(block->lines[k].header);
    for (int k = 0; k < block->circle_count; ++k) figure(block->circles[k].header);
    for (int k = 0; k < block->text_count; ++k) {
        H_WRD& h = block->texts[k].header;
        h.kind = CSurveyPtList::kKindCode;
        h.group = static_cast<int16_t>(head.text_group);
        h.layer = static_cast<int16_t>(head.text_layer);
        h.colour = head.text_colour;
        h.font = static_cast<int16_t>(head.text_font);
    }
}

void BuildStyle(uint8_t styleNumber, const DPT& p, double size, SRV_FIG* block) {
    if (styleNumber < 1 || styleNumber > kStyleCount) return;
    const Style& style = kStyles[styleNumber - 1];
    PTDT& first = block->points[0];
    first.x = p.x;
    first.y = p.y;
    first.size = size;
    first.header.line_kind = style.marker;
    // Only the turned styles have an angle: a point rebuilt in another style
    // is drawn upright again.
    first.angle = style.turned ? kPi : 0.0;
    block->point_count = 1;
    if (style.secondSize > 0) {
        PTDT& second = block->points[1];
        second.x = p.x;
        second.y = p.y;
        second.size = size * style.secondSize;
        second.header.line_kind = style.secondMarker;
        block->point_count = 2;
    }
    if (style.line != Style::kNoLine) {
        LINE& line = block->lines[0];
        const double half = size / 2;
        const bool across = style.line == Style::kAcross;
        line.x1 = across ? p.x - half : p.x;
        line.y1 = across ? p.y : p.y - half;
        line.x2 = across ? p.x + half : p.x;
        line.y2 = across ? p.y : p.y + half;
        block->line_count = 1;
    }
}

}  // namespace

int CSurveyPtList::GetPtstyle(int i, SURVEY* r) {
    if (r == nullptr || !surveylist::IsSound(*r) || i < 0 || i >= PointCount(*r)) return 0;
    const SURVEY_HEAD& head = r->head;
    const PT_SRV& entry = r->points[i];
    SRV_FIG& block = r->figures[i];
    const double f = surveylist::UnitFactor(head);
    const double size = head.symbol_size;
    const DPT p{f * entry.position.x, f * entry.position.y};
    block.point_count = 0;
    block.line_count = 0;
    block.circle_count = 0;
    block.text_count = 0;
    block.position = p;
    if (entry.display == kDisplayHidden) return 0;
    if (entry.display == kDisplayMarked) {
        CIRL& circle = block.circles[0];
        circle.header.line_width = kMarkLineWidth;
        circle.x = p.x;
        circle.y = p.y;
        circle.radius = size;
        block.circle_count = 1;
    }
    char name[sizeof entry.name + 1];
    NameOf(entry, name);
    if ((head.options & 0x0F) == 1 && name[0] != 0) {
        block.text_count = 1;
        // A name that is unchanged keeps its text where the user left it.
        S_WORD& text = block.texts[0];
        if (std::strncmp(text.text, name, sizeof text.text) != 0) {
            const DPT origin{f * entry.anchor.x + size, f * entry.anchor.y + size};
            LayOutName(head, name, origin, &text);
        }
    }
    BuildStyle(entry.style, p, size, &block);
    GiveAttributes(head, &block);
    return 1;
}

int CSurveyPtList::Extend(SURVEY* r) {
    if (r == nullptr || !surveylist::IsSound(*r)) return 0;
    for (int32_t i = 0; i < PointCount(*r); ++i) GetPtstyle(i, r);
    return 1;
}

int CSurveyPtList::AddSrvPoint(int a, const SURVEY* s) {
    if (s == nullptr || !surveylist::IsSound(*s)) return 0;
    surveylist::Store store = surveylist::TheStore();
    if (a == 0 && store.Count() == 0) {
        // A first survey of the entries' settings, with no points yet.
        SURVEY first{};
        first.head.options = s->head.options;
        std::memcpy(reinterpret_cast<uint8_t*>(&first.head) + kSurveySettingsOffset,
                    reinterpret_cast<const uint8_t*>(&s->head) + kSurveySettingsOffset, kSurveySettingsBytes);
        SURVEY* made = store.Append(first);
        if (made == nullptr) return 0;
        made->head.id = 0;
    }
    if (!listcommon::IsIndexIn(a, store.Count()) || !store.OwnsData()) return 0;
    SURVEY& target = data[a];
    if (!surveylist::IsSound(target)) return 0;
    // All the entries at once: one copy of the arrays however many come.
    const int32_t held = PointCount(target);
    const int32_t added = PointCount(*s);
    if (added == 0) return 1;
    if (added > INT32_MAX - held) return 0;
    SURVEY grown{};
    if (!surveylist::NewArrays(held + added, &grown)) return 0;
    if (held > 0) {
        std::memcpy(grown.points, target.points, sizeof(PT_SRV) * static_cast<size_t>(held));
        std::memcpy(grown.figures, target.figures, sizeof(SRV_FIG) * static_cast<size_t>(held));
    }
    std::memcpy(grown.points + held, s->points, sizeof(PT_SRV) * static_cast<size_t>(added));
    const int32_t seedBefore = surveylist::SurveyTraits::Seed(target);
    surveylist::ReleaseArrays(&target);
    target.points = grown.points;
    target.figures = grown.figures;
    target.head.point_count = held + added;
    for (int32_t m = held; m < held + added; ++m) GetPtstyle(m, &target);
    store.Reseed(seedBefore, surveylist::SurveyTraits::Seed(target));
    return 1;
}
