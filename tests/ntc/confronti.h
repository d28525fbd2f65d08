// Comparisons for the site spectra tests: exact ones by bit pattern, the
// others with a relative tolerance the caller names and justifies; and where
// the source tree keeps the hazard tables.
#pragma once

#include <QByteArray>
#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>

// Locates the hazard tables in the source tree and compares doubles in three ways: bit for bit,
// relative to the expected value, or within an absolute bound. The folder comes from
// BRIVONA_NTC_DATI, a string the build defines. The comparison macros print both values through
// testo17 when they fail, so a difference in the last digit stays visible. They expand to
// QVERIFY2, which returns from the enclosing function on failure, so they belong in functions
// returning void.
inline std::filesystem::path FileDatiNtc(const char *nome) {
    return std::filesystem::path(BRIVONA_NTC_DATI) / nome;
}

// "%.17g": enough digits to tell any two doubles apart.
inline QByteArray testo17(double v) {
    // The longest "%.17g" text, such as -1.7976931348623157e+308, has 24 characters, so 40 leaves
    // room for the final zero.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QByteArray(buf);
}

// Comparing bits makes 0.0 and -0.0 differ and lets a NaN equal a NaN of the same pattern, the
// reverse of == on both counts. The local copies evaluate each argument once.
#define COMPARE_ESATTO(actual, expected)                                                                     \
    do {                                                                                                     \
        const double a_ = (actual);                                                                          \
        const double e_ = (expected);                                                                        \
        QVERIFY2(std::bit_cast<std::uint64_t>(a_) == std::bit_cast<std::uint64_t>(e_),                       \
                 QByteArray("got " + testo17(a_) + ", expected " + testo17(e_)).constData());                \
    } while (false)

// |actual - expected| <= tolleranza * |expected|
#define COMPARE_RELATIVO(actual, expected, tolleranza)                                                       \
    do {                                                                                                     \
        const double a_ = (actual);                                                                          \
        const double e_ = (expected);                                                                        \
        QVERIFY2(std::fabs(a_ - e_) <= (tolleranza)*std::fabs(e_),                                           \
                 QByteArray("got " + testo17(a_) + ", expected " + testo17(e_)).constData());                \
    } while (false)

// |actual - expected| <= tolleranza
#define COMPARE_ASSOLUTO(actual, expected, tolleranza)                                                       \
    do {                                                                                                     \
        const double a_ = (actual);                                                                          \
        const double e_ = (expected);                                                                        \
        QVERIFY2(std::fabs(a_ - e_) <= (tolleranza),                                                         \
                 QByteArray("got " + testo17(a_) + ", expected " + testo17(e_)).constData());                \
    } while (false)
