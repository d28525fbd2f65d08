// Single characters read as digits, shared by the readers of outside files.
#pragma once

namespace Brivona {

// The value 0..15 of a hexadecimal digit (either case); -1 for any other character.
constexpr int CifraEsadecimale(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

static_assert(CifraEsadecimale('7') == 7 && CifraEsadecimale('b') == 11 && CifraEsadecimale('F') == 15 &&
              CifraEsadecimale('g') == -1);

} // namespace Brivona
