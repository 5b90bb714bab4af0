#include "settings/options_sheet.h"

#include <algorithm>

#include "platform/propsheet.h"
#include "settings/font_page.h"
#include "settings/lib_path_page.h"
#include "settings/line_type_page.h"
#include "settings/line_width_page.h"
#include "settings/link_page.h"
#include "settings/memory_page.h"
#include "settings/mode_page.h"
#include "settings/netid_page.h"
#include "settings/options_apply.h"
#include "settings/paper_page.h"
#include "settings/rate_page.h"
#include "settings/size_page.h"
#include "settings/snap_page.h"

namespace {

template <typename Page>
std::unique_ptr<COptionsPage> Make() {
    return std::make_unique<Page>();
}

struct PageMaker {
    UINT page;
    std::unique_ptr<COptionsPage> (*make)();
};

// The pages in the order they are made: the group page first, since it
// reloads the live display rates that the frame's kept ratios came from.
const PageMaker kMakers[] = {
    {kRatePageTemplate, Make<CRate>},
    {kPaperPageTemplate, Make<CPaper>},
    {kModePageTemplate, Make<CMode>},
    {kSizePageTemplate, Make<CZemSize>},
    {kLibPathPageTemplate, Make<CLibPath>},
    {kLineTypePageTemplate, Make<CLineSize>},
    {kLineWidthPageTemplate, Make<CWide>},
    {kFontPageTemplate, Make<CFontStyle>},
    {kLinkPageTemplate, Make<CZemLink>},
    {kSnapPageTemplate, Make<CSnap>},
    {kMemoryPageTemplate, Make<CMemory>},
    {kNetidPageTemplate, Make<CNetidPage>},
};

std::vector<std::unique_ptr<COptionsPage>>& Pages() {
    static std::vector<std::unique_ptr<COptionsPage>> pages;
    return pages;
}
std::vector<OptionsPagePlace>& PagePlaces() {
    static std::vector<OptionsPagePlace> places;
    return places;
}

const OptionsPagePlace* PlaceOf(UINT page) {
    for (const OptionsPagePlace& place : OptionsPagePlaces()) {
        if (place.page == page) return &place;
    }
    return nullptr;
}

// The pages end in the reverse of their making order.
void EndPages() {
    std::vector<std::unique_ptr<COptionsPage>>& pages = Pages();
    while (!pages.empty()) pages.pop_back();
    PagePlaces().clear();
}

// The kept pages' indexes ordered by `key` of their places.
template <typename Key>
std::vector<size_t> OrderedBy(Key key) {
    std::vector<size_t> order(Pages().size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return key(PagePlaces()[a]) < key(PagePlaces()[b]); });
    return order;
}

}  // namespace

const std::vector<OptionsPagePlace>& OptionsPagePlaces() {
    // Making order; tabs as the user sees them; the apply puts the paper and
    // the groups first, the pages writing behind the group table after the
    // group page, the fonts before the sizes and the library folders, and
    // the mode switches before the size page writes the whole mode block.
    static const std::vector<OptionsPagePlace> places = {
        {189, 4, 2},  {190, 1, 1},  {188, 3, 6},   {186, 2, 7},   {192, 6, 8},   {199, 5, 3},
        {165, 7, 4},  {166, 8, 5},  {212, 9, 9},   {222, 10, 10}, {263, 11, 11}, {464, 12, 12},
    };
    return places;
}

int RunOptionsSheet() {
    EndPages();
    for (const PageMaker& maker : kMakers) {
        const OptionsPagePlace* place = PlaceOf(maker.page);
        if (place == nullptr) continue;
        Pages().push_back(maker.make());
        PagePlaces().push_back(*place);
    }
    int result = -1;
    {
        CPropertySheet sheet(kOptionsCaption, nullptr, 0);
        for (size_t i : OrderedBy([](const OptionsPagePlace& p) { return p.tab; })) sheet.AddPage(Pages()[i].get());
        result = sheet.DoModal();
    }
    if (result != IDOK) {
        EndPages();
        return IDCANCEL;
    }
    return IDOK;
}

void ApplyOptions(int answer) {
    if (Pages().empty()) return;
    {
        COptionsApply apply;
        // Each page is applied whatever the earlier ones answered.
        for (size_t i : OrderedBy([](const OptionsPagePlace& p) { return p.apply; })) Pages()[i]->Apply(answer);
        apply.Finish();
    }
    EndPages();
}

const std::vector<std::unique_ptr<COptionsPage>>& KeptOptionsPages() { return Pages(); }
