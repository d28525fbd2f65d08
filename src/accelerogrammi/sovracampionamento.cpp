#include "accelerogrammi/sovracampionamento.h"

#include "accelerogrammi/fftw.h"

#include <cassert>
#include <memory>
#include <new>

namespace Brivona::Accelerogrammi {

// The arrays and plans of one record length and factor.
struct Sovracampionatore::Trasformate {
    Trasformate(std::size_t n, int fattore)
        : lungo(2 * n), fitto(lungo * static_cast<std::size_t>(fattore)), bin(lungo / 2 + 1),
          binFitto(fitto / 2 + 1), ingresso(AllocaFftw<double>(lungo)),
          spettro(AllocaFftw<fftw_complex>(binFitto)), uscita(AllocaFftw<double>(fitto)),
          // Planned before the data are written: FFTW_ESTIMATE does not
          // touch the arrays.
          avanti(fftw_plan_dft_r2c_1d(static_cast<int>(lungo), ingresso.get(), spettro.get(), FFTW_ESTIMATE)),
          indietro(
              fftw_plan_dft_c2r_1d(static_cast<int>(fitto), spettro.get(), uscita.get(), FFTW_ESTIMATE)) {
        // FFTW_ESTIMATE plans without measuring: it fails only for want of
        // memory.
        if (!avanti || !indietro) {
            throw std::bad_alloc();
        }
    }

    // An even length, so that the Nyquist bin is a single real one.
    std::size_t lungo, fitto, bin, binFitto;
    ArrayFftw<double> ingresso;
    ArrayFftw<fftw_complex> spettro;
    ArrayFftw<double> uscita;
    Piano avanti, indietro;
};

Sovracampionatore::Sovracampionatore() = default;
Sovracampionatore::~Sovracampionatore() = default;

std::vector<double> Sovracampionatore::Sovracampiona(const std::vector<double> &record, int fattore) {
    assert(fattore >= 1);
    if (fattore == 1 || record.size() < 2) {
        return record;
    }
    const std::size_t n = record.size();
    std::unique_ptr<Trasformate> &posto = m_trasformate[{n, fattore}];
    if (!posto) {
        posto = std::make_unique<Trasformate>(n, fattore);
    }
    Trasformate &t = *posto;
    for (std::size_t i = 0; i < n; ++i) {
        t.ingresso[i] = record[i];
    }
    for (std::size_t i = n; i < t.lungo; ++i) {
        t.ingresso[i] = 0.0;
    }
    fftw_execute(t.avanti.get());
    for (std::size_t j = t.bin; j < t.binFitto; ++j) {
        t.spettro[j][0] = 0.0;
        t.spettro[j][1] = 0.0;
    }
    // The Nyquist component of the short record is a cosine: in the long
    // one it is shared by the two bins at +-lungo/2, and the inverse
    // transform counts this one twice.
    t.spettro[t.bin - 1][0] *= 0.5;
    t.spettro[t.bin - 1][1] = 0.0;
    fftw_execute(t.indietro.get());
    const double scala = 1.0 / static_cast<double>(t.lungo);
    std::vector<double> r((n - 1) * static_cast<std::size_t>(fattore) + 1);
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i] = t.uscita[i] * scala;
    }
    return r;
}

std::vector<double> Sovracampiona(const std::vector<double> &record, int fattore) {
    return Sovracampionatore().Sovracampiona(record, fattore);
}

} // namespace Brivona::Accelerogrammi
