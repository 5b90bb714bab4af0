// korvo_bench: the cases of every *_bench.cpp of this folder.
#include "gui_bench_main.h"

int main(int argc, char** argv) { return bench::RunBenchmarksInAGuiApplication(argc, argv, "korvo_bench"); }
