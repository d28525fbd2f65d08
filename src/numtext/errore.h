// The error of the libraries with Qt: ErroreDi with Italian texts.
#pragma once

#include "esito/esito.h"

#include <QString>

namespace Brivona {

using Errore = ErroreDi<QString>;

} // namespace Brivona
