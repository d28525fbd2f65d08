// Window geometry is designed in twips (1/1440 inch) and laid out in pixels
// at the widget's logical resolution.
#pragma once

#include <QtGlobal>

namespace Brivona {

constexpr int TwipsInPixel(int twips, int dpiLogici) noexcept {
    // Rounded to the nearest pixel, halves away from zero.
    const long long prodotto = static_cast<long long>(twips) * dpiLogici;
    return static_cast<int>(prodotto >= 0 ? (prodotto + 720) / 1440 : -((-prodotto + 720) / 1440));
}

} // namespace Brivona
