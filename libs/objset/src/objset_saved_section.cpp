// The object section's records read one at a time for other readers.
#include "objset/saved_section.h"

#include "block_section.h"

namespace objset {

bool ReadSavedMaster(listcommon::SectionIn& in, OBJECT* master) { return ReadMaster50(in, master); }

void ReleaseSavedMaster(OBJECT* master) { ReleaseBlock(master); }

bool ReadSavedLink(listcommon::SectionIn& in, LINK* link) {
    const auto readHead = [](listcommon::SectionIn& from, OBJ_PARAM* head) {
        if (!from.ReadRecord(head)) return false;
        EndName(head);
        return true;
    };
    return ReadLink(in, sizeof(OBJ_PARAM), readHead, link);
}

void ReleaseSavedLink(LINK* link) { ReleaseLink(link); }

}  // namespace objset
