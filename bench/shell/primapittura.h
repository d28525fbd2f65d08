// What the start-up yardsticks do after each paint: the first one prints the
// line the benchmark waits for and quits.
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

inline void DopoPittura(bool &dipinta) {
    if (dipinta)
        return;
    dipinta = true;
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
