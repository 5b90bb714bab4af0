// The copy of the defaults into a fresh home's DATA folder, made beside the
// program's start, and the file layer's wait for it.
//
// A copy under way holds the list of the files it places. Before a call of
// the file layer opens, inspects, deletes or moves a path that is one of
// them, the file is put in place: copied on the calling thread when the
// copy has not reached it yet, or waited for while the copy writes it. A
// folder under the seeded one is listed only once every file is in place.
// Each file is still copied whole beside its name and takes the name only
// where no file has it, so another process seeding the same home at the
// same time (a second instance, a companion program) meets only whole files
// and keeps whichever copy came first.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace platform_internal {

extern std::atomic<bool> g_home_seeding;

void SettleSeededFileSlow(const char* path);
void SettleSeededFolderSlow(const char* path);

// `path` (a system path, absolute or from the current folder) is whole in
// place when it is one of the files a copy under way places.
inline void SettleSeededFile(const char* path) {
    if (g_home_seeding.load(std::memory_order_acquire) && path != nullptr) SettleSeededFileSlow(path);
}
// Before `path`, a folder, is listed: when it lies inside the folder being
// seeded, every file of the copy is waited for.
inline void SettleSeededFolder(const char* path) {
    if (g_home_seeding.load(std::memory_order_acquire) && path != nullptr) SettleSeededFolderSlow(path);
}

// Places `copies` (source, destination) in `root`, a folder ending in '/'
// that holds every destination, and returns at once: until the caller's
// start is over (FlushSeedingNow, or a few seconds) only the files asked
// for are placed, each on the thread that asks; then the rest on a thread
// of its own, and the files and `folders` are flushed to the disk. Waiting
// for every file (AwaitSeeding, a folder listed) starts the rest at once.
// A copy still under way is finished first.
void SeedBesideTheCaller(std::string root, std::vector<std::pair<std::string, std::string>> copies,
                         std::vector<std::string> folders);
// Until the copy under way, if any, has placed every file.
void AwaitSeeding();
// The start is over: the files nobody asked for are placed now, and the
// copy's flush to the disk, which otherwise waits a few seconds after the
// copy, starts as soon as the copy is done.
void FlushSeedingNow();

// `path` made absolute from the current folder, with empty and "."
// components left out and ".." taking back the one before it.
std::string LexicalAbsolutePath(const std::string& path);

}  // namespace platform_internal
