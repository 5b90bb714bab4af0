// Scaling a cross-section: its drawn figures, list by list.
#include "records/civil.h"
#include "zoom/zoom.h"

namespace {

bool HasArray(int count, const void* array) { return count <= 0 || array != nullptr; }

// The figure lists that are drawn: both groups always, a profile block
// only while it is in use.
template <typename Visit>
void ForEachDrawnList(SECTION* s, Visit visit) {
    visit(s->lines, s->line_count, s->texts, s->text_count);
    visit(s->table_lines, s->table_line_count, s->table_texts, s->table_text_count);
    for (PROFILE_BLOCK& block : s->blocks) {
        if (block.used != 0) visit(block.lines, block.line_count, block.texts, block.text_count);
    }
}

}  // namespace

int CZoom::_zmsection(const DPT* centre, SECTION* section) const { return _zmsection(fx_, fy_, centre, section); }

int CZoom::_zmsection(double fx, double fy, const DPT* centre, SECTION* section) const {
    if (centre == nullptr || section == nullptr) return 0;
    bool sound = true;
    ForEachDrawnList(section, [&](LINE* lines, int lineCount, S_WORD* texts, int textCount) {
        sound = sound && HasArray(lineCount, lines) && HasArray(textCount, texts);
    });
    if (!sound) return 0;
    ForEachDrawnList(section, [&](LINE* lines, int lineCount, S_WORD* texts, int textCount) {
        for (int k = 0; k < lineCount; ++k) _zmline(fx, fy, centre, &lines[k]);
        for (int k = 0; k < textCount; ++k) _zmword(fx, fy, centre, &texts[k]);
    });
    return 1;
}
