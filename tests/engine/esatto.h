// Exact comparison of single-precision results: by bit pattern, with a
// message that shows both values to nine significant digits (enough to tell
// any two floats apart).
#pragma once

#include <QByteArray>
#include <QtTest>

#include <bit>
#include <cstdint>
#include <cstdio>

inline std::uint32_t bitsDi(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// "%.9g": the shortest width that still names every float uniquely.
inline QByteArray testo9(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return QByteArray(buf);
}

// "%.7g": seven significant digits, the way the spectrum file writes an
// ordinate.
inline QByteArray testo7(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return QByteArray(buf);
}

#define COMPARE_BITS(actual, expected)                                                                       \
    do {                                                                                                     \
        const float a_ = (actual);                                                                           \
        const float e_ = (expected);                                                                         \
        QVERIFY2(bitsDi(a_) == bitsDi(e_),                                                                   \
                 QByteArray("got " + testo9(a_) + ", expected " + testo9(e_)).constData());                  \
    } while (false)
