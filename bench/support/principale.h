// The main function of the benchmarks of windows: the offscreen platform
// unless another is asked for, an application object, the Italian regional
// settings the program's users have, then Google Benchmark. prima runs once
// the application exists, before the benchmarks.
#pragma once

#include "numtext/fonteregionale.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <functional>

namespace Brivona::Bench {

inline int PrincipaleFinestre(int argc, char **argv, const std::function<void()> &prima = {}) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
    if (prima)
        prima();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Brivona::Bench
