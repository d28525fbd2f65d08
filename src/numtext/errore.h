// The error of the libraries with Qt: ErroreDi with Italian texts.
#pragma once

#include "esito/esito.h"

#include <QString>

namespace Brivona {

using Errore = ErroreDi<QString>;

// The error's message, empty when the operation succeeded.
template <typename T> QString TestoErrore(const Esito<T, Errore> &esito) {
    return esito.ok() ? QString() : esito.error().messaggio;
}

} // namespace Brivona
