// korvo_app_bench: the cases of app/*_bench.cpp. The program a case started
// in this process is ended before the run's folders are removed at exit.
#include "app/app_bench.h"
#include "bench_main.h"

int main(int argc, char** argv) {
    const int code = bench::RunBenchmarks(argc, argv);
    app_bench::EndProgram();
    return code;
}
