// The array transforms of the single figures (points, lines, circles and
// arcs, ellipses, texts): block 1 of the work buffer read page by page and
// the moved records or the copies written into block 2 through the
// buffer's own paging, its spill files taking what the window cannot hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "array/array_positions.h"

namespace array_figures {

// The move: every block-2 record made anew from its block-1 twin (keeping
// its id field, the drawing index the renewal writes it back to) and
// shifted by the move's offset. 1; CWorkList::kPagingFailed when a page
// could not move (the kinds after it then untouched).
int Move(const ARRAY_COPY_PARAM& p);
// The copies of `variant`: for every place, every block-1 record copied
// into the next block-2 slot and shifted; each kind's count becomes n
// times the places. 1; CWorkList::kPagingFailed when a page could not be
// read or stored.
int Copy(array_positions::Variant variant, const ARRAY_COPY_PARAM& p);
// The same for the places whose `keep` entry (in the order of
// array_positions::EachPlace) is set: each kind's count becomes n times
// those.
int CopySome(array_positions::Variant variant, const ARRAY_COPY_PARAM& p, const std::vector<char>& keep);
// For each place of `variant`, in that order, whether the copies of the
// buffer's figures there can reach a window of `width` x `height` pixels:
// the box of the selection's figures in their stored numbers, shifted to
// the place and shown in each of their groups, meets the window grown by
// its own size on every side. Empty when a page of block 1 could not be
// read.
std::vector<char> PlacesInView(array_positions::Variant variant, const ARRAY_COPY_PARAM& p, int width, int height);
// Whether `places` copies of the buffer's figures fit the buffer: every
// kind's new count within an int and its spill pages within the page
// cursor. False with the reason in *why.
bool CopiesFit(int64_t places, std::string* why);

}  // namespace array_figures
