// Band-limited interpolation of a uniformly sampled record.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Brivona::Accelerogrammi {

// The record at fattore times its sampling rate: (n - 1) * fattore + 1
// samples, the original ones kept (to rounding) at every fattore-th place.
// The interpolation is the band-limited one: the record's discrete Fourier
// transform padded with zeros above its Nyquist frequency (FFTW). The
// record is first followed by as many zeros as it has samples, so that its
// end does not wrap onto its start; a record that does not start and end
// near zero still rings near its ends, as any band-limited interpolation of
// a step does. fattore 1 returns the record as it is; fattore >= 1 is
// required (asserted). Throws std::bad_alloc when FFTW finds no memory for
// the arrays or the transforms.
std::vector<double> Sovracampiona(const std::vector<double> &record, int fattore);

// Sovracampiona with its transforms planned once for each record length and
// factor and kept for the next call: the same numbers, without planning
// again, for the records of one length upsampled again and again (an
// artificial history corrected in turn). Not to be shared between threads.
class Sovracampionatore {
public:
    Sovracampionatore();
    ~Sovracampionatore();
    Sovracampionatore(const Sovracampionatore &) = delete;
    Sovracampionatore &operator=(const Sovracampionatore &) = delete;

    std::vector<double> Sovracampiona(const std::vector<double> &record, int fattore);

private:
    struct Trasformate;
    std::map<std::pair<std::size_t, int>, std::unique_ptr<Trasformate>> m_trasformate;
};

} // namespace Brivona::Accelerogrammi
