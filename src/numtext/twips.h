// Lengths in twips (1/1440 inch) and in pixels at a logical resolution in
// dots per inch. The windows are designed in twips and laid out in pixels.
#pragma once

namespace Brivona {

inline constexpr double TwipsPerPollice = 1440.0;

// Pixels of a length in twips, not rounded (a marker's diameter).
constexpr double TwipsInPixelEsatti(double twips, double puntiPerPollice) noexcept {
    return twips * puntiPerPollice / TwipsPerPollice;
}

// Twips of a length in pixels, not rounded (positions kept in the settings).
constexpr double PixelInTwipsEsatti(double pixel, double puntiPerPollice) noexcept {
    return pixel * TwipsPerPollice / puntiPerPollice;
}

// A length rounded to the nearest whole unit, halves away from zero. The
// value must fit an int.
constexpr int ArrotondaLunghezza(double valore) noexcept {
    // The fraction left by truncation is exact, so a value a hair below a
    // half is not pushed up the way adding 0.5 would.
    const bool negativo = valore < 0.0;
    const double modulo = negativo ? -valore : valore;
    const int intero = static_cast<int>(modulo);
    const int arrotondato = modulo - intero >= 0.5 ? intero + 1 : intero;
    return negativo ? -arrotondato : arrotondato;
}

// Whole pixels of a length in twips, halves away from zero.
constexpr int TwipsInPixel(double twips, double puntiPerPollice) noexcept {
    return ArrotondaLunghezza(TwipsInPixelEsatti(twips, puntiPerPollice));
}

// Whole twips of a length in pixels, halves away from zero.
constexpr int PixelInTwips(double pixel, double puntiPerPollice) noexcept {
    return ArrotondaLunghezza(PixelInTwipsEsatti(pixel, puntiPerPollice));
}

} // namespace Brivona
