// korvo_bench: the cases of every *_bench.cpp of this folder.
#include <QGuiApplication>

#include "bench_main.h"

int main(int argc, char** argv) {
    // Texts are painted through Qt's fonts, which need a GUI application.
    // It is made here, on the offscreen platform unless another is asked
    // for, so that no case pays for it and a yardstick that paints texts
    // itself finds it whatever ran before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "korvo_bench";
    static char* qtArgv[] = {name, nullptr};
    const QGuiApplication qt(qtArgc, qtArgv);
    return bench::RunBenchmarks(argc, argv);
}
