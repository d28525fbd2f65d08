// What every library hands back from an operation that may fail: the value,
// or why there is none. Three failures only: a refused input (its message and
// the field refused), an input/output failure (the file and the system's
// description) and a cancel (silent). Programming errors are not failures of
// this kind: they are asserts. Plain C++, the text type given by the user
// (std::string, or QString through numtext/errore.h); a library without texts
// of its own (the site spectra) gives a code of its own instead of ErroreDi.
#pragma once

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace Brivona {

enum class TipoErrore {
    Rifiuto,   // a refused input: messaggio says why, luogo names the field (may be empty)
    Io,        // an input/output failure: luogo is the file, messaggio the system's description
    Annullato, // the user gave up: no text
};

template <typename Testo> struct ErroreDi {
    TipoErrore tipo = TipoErrore::Rifiuto;
    Testo messaggio;
    Testo luogo;

    static ErroreDi Rifiuto(Testo messaggio, Testo campo = {}) {
        return {TipoErrore::Rifiuto, std::move(messaggio), std::move(campo)};
    }
    static ErroreDi Io(Testo file, Testo descrizione) {
        return {TipoErrore::Io, std::move(descrizione), std::move(file)};
    }
    static ErroreDi Annullato() { return {TipoErrore::Annullato, {}, {}}; }
    friend bool operator==(const ErroreDi &, const ErroreDi &) = default;
};

// A value or an error, never both. value() and error() on the wrong side are
// a programming error (asserted; std::bad_variant_access where asserts are off).
template <typename T, typename E> class Esito {
public:
    Esito(T valore) : m_dati(std::in_place_index<0>, std::move(valore)) {}
    Esito(E errore) : m_dati(std::in_place_index<1>, std::move(errore)) {}

    bool ok() const noexcept { return m_dati.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    const T &value() const & {
        assert(ok());
        return std::get<0>(m_dati);
    }
    T &value() & {
        assert(ok());
        return std::get<0>(m_dati);
    }
    T &&value() && {
        assert(ok());
        return std::get<0>(std::move(m_dati));
    }
    const E &error() const {
        assert(!ok());
        return std::get<1>(m_dati);
    }

private:
    std::variant<T, E> m_dati;
};

// An operation with no value to give: done, or the error.
template <typename E> class Esito<void, E> {
public:
    Esito() = default;
    Esito(E errore) : m_errore(std::move(errore)) {}

    bool ok() const noexcept { return !m_errore.has_value(); }
    explicit operator bool() const noexcept { return ok(); }
    const E &error() const {
        assert(!ok());
        return *m_errore;
    }

private:
    std::optional<E> m_errore;
};

} // namespace Brivona
