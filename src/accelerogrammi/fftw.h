// FFTW's arrays and plans owned as values, for the transforms of the
// upsampling and of the artificial histories. Plain C++ over fftw3.h.
#pragma once

#include <fftw3.h>

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace Brivona::Accelerogrammi {

struct LiberaFftw {
    void operator()(void *p) const noexcept { fftw_free(p); }
};
struct DistruggiPiano {
    void operator()(fftw_plan p) const noexcept { fftw_destroy_plan(p); }
};
using Piano = std::unique_ptr<std::remove_pointer_t<fftw_plan>, DistruggiPiano>;
template <typename T> using ArrayFftw = std::unique_ptr<T[], LiberaFftw>;

// n elements aligned as FFTW's kernels want them, not initialised. Throws
// std::bad_alloc when there is no memory for them.
template <typename T> ArrayFftw<T> AllocaFftw(std::size_t n) {
    auto *p = static_cast<T *>(fftw_malloc(sizeof(T) * n));
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return ArrayFftw<T>(p);
}

} // namespace Brivona::Accelerogrammi
