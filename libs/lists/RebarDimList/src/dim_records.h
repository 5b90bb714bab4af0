// What the sources of the bar-dimension list share about its store.
#pragma once

namespace rebardimlist {

// The dimensions to walk: CRebarDimList::No within the store's own room.
long StoredCount();

}  // namespace rebardimlist
