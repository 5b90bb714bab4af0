#include "mtextset/mtextset.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sjis.h"

MTEXT* CMtextList::data = nullptr;
int32_t CMtextList::No = 0;

CMtextList::CMtextList() = default;

CMtextList::~CMtextList() = default;

namespace {

// Start and length of every line of the text buffer.
std::vector<std::pair<size_t, size_t>> SplitLines(const MTEXT& text) {
    std::vector<std::pair<size_t, size_t>> lines;
    if (text.text == nullptr || text.head.text_bytes <= 0) return lines;
    const char* buffer = text.text;
    size_t length = strnlen(buffer, static_cast<size_t>(text.head.text_bytes));
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && buffer[i] != '\n') continue;
        size_t end = i;
        if (end > start && buffer[end - 1] == '\r') --end;
        if (i < length || end > start) lines.emplace_back(start, end - start);
        start = i + 1;
    }
    return lines;
}

DPT Along(const DPT& from, const DPT& to, double t) {
    return DPT{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

}  // namespace

int CMtextList::GetLineno(const MTEXT* text) const {
    if (text == nullptr) return 0;
    return static_cast<int>(SplitLines(*text).size());
}

int CMtextList::GetStext(const MTEXT* text, int line, S_WORD* word) const {
    if (text == nullptr || word == nullptr) return 0;
    auto lines = SplitLines(*text);
    if (line < 0 || static_cast<size_t>(line) >= lines.size()) return 0;
    const MTEXT_HEAD& h = text->head;
    double top = static_cast<double>(line) / lines.size();
    double bottom = static_cast<double>(line + 1) / lines.size();
    *word = S_WORD{};
    word->header = h.header;
    word->c1 = Along(h.c1, h.c4, top);
    word->c2 = Along(h.c2, h.c3, top);
    word->c3 = Along(h.c2, h.c3, bottom);
    word->c4 = Along(h.c1, h.c4, bottom);
    word->height = h.height;
    word->width = h.width;
    word->spacing = h.spacing;
    word->angle = h.angle;
    // A line longer than a text figure holds is cut on a character boundary.
    const std::string piece(text->text + lines[line].first, lines[line].second);
    CopyTextField(word->text, sizeof(word->text), piece.c_str());
    return 1;
}
