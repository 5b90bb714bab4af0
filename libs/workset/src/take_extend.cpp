// The data of one group within a rectangle written as a drawing file, for
// registering it as a symbol of the parts library.
#include "workset/workset.h"

int CWorkList::SaveExtendData1(char* path, int g, DPT* p1, DPT* p2) {
    // Nothing taken (or a page that could not be stored): no file.
    if (path == nullptr || GetZemData(g, p1, p2) != 1) return 0;
    return WriteZemFormat(path);
}

int CWorkList::SaveExtendData2(char* path, int g, DPT* p1, DPT* p2) {
    if (path == nullptr || GetZemData2(g, p1, p2) != 1) return 0;
    return WriteZemFormat(path);
}
