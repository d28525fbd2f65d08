#include "accelerogrammi/sovracampionamento.h"

#include <fftw3.h>

#include <cassert>
#include <complex>
#include <memory>
#include <new>

namespace Brivona::Accelerogrammi {

namespace {

struct LiberaFftw {
    void operator()(void *p) const noexcept { fftw_free(p); }
};
struct DistruggiPiano {
    void operator()(fftw_plan p) const noexcept { fftw_destroy_plan(p); }
};
using Piano = std::unique_ptr<std::remove_pointer_t<fftw_plan>, DistruggiPiano>;

template <typename T> std::unique_ptr<T[], LiberaFftw> Alloca(std::size_t n) {
    auto *p = static_cast<T *>(fftw_malloc(sizeof(T) * n));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<T[], LiberaFftw>(p);
}

} // namespace

std::vector<double> Sovracampiona(const std::vector<double> &record, int fattore) {
    assert(fattore >= 1);
    if (fattore == 1 || record.size() < 2) {
        return record;
    }
    const std::size_t n = record.size();
    // An even length, so that the Nyquist bin is a single real one.
    const std::size_t lungo = 2 * n;
    const std::size_t fitto = lungo * static_cast<std::size_t>(fattore);
    const std::size_t bin = lungo / 2 + 1;
    const std::size_t binFitto = fitto / 2 + 1;

    auto ingresso = Alloca<double>(lungo);
    auto spettro = Alloca<fftw_complex>(binFitto);
    auto uscita = Alloca<double>(fitto);
    // Planned before the data are written: FFTW_ESTIMATE does not touch
    // the arrays.
    const Piano avanti(
        fftw_plan_dft_r2c_1d(static_cast<int>(lungo), ingresso.get(), spettro.get(), FFTW_ESTIMATE));
    const Piano indietro(
        fftw_plan_dft_c2r_1d(static_cast<int>(fitto), spettro.get(), uscita.get(), FFTW_ESTIMATE));
    // FFTW_ESTIMATE plans without measuring: it fails only for want of
    // memory.
    if (!avanti || !indietro) {
        throw std::bad_alloc();
    }
    for (std::size_t i = 0; i < n; ++i) {
        ingresso[i] = record[i];
    }
    for (std::size_t i = n; i < lungo; ++i) {
        ingresso[i] = 0.0;
    }
    fftw_execute(avanti.get());
    for (std::size_t j = bin; j < binFitto; ++j) {
        spettro[j][0] = 0.0;
        spettro[j][1] = 0.0;
    }
    // The Nyquist component of the short record is a cosine: in the long
    // one it is shared by the two bins at +-lungo/2, and the inverse
    // transform counts this one twice.
    spettro[bin - 1][0] *= 0.5;
    spettro[bin - 1][1] = 0.0;
    fftw_execute(indietro.get());
    const double scala = 1.0 / static_cast<double>(lungo);
    std::vector<double> r((n - 1) * static_cast<std::size_t>(fattore) + 1);
    for (std::size_t i = 0; i < r.size(); ++i) {
        r[i] = uscita[i] * scala;
    }
    return r;
}

} // namespace Brivona::Accelerogrammi
