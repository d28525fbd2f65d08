// The check of the regional separators at start-up.
#pragma once

#include "numtext/fonteregionale.h"
#include "numtext/messaggi.h"

#include <QString>

namespace Brivona {

// The hidden text holder of the read-back test (any text box will do).
class SupportoTesto {
public:
    virtual ~SupportoTesto();
    virtual void Nascondi() = 0;
    virtual void ImpostaTesto(const QString &testo) = 0;
    virtual QString Testo() const = 0;
};

// The separator check with its three messages: the decimal and grouping
// characters the number texts written with regionali (the settings' own,
// read by the caller at start-up) really use, as the readers take them (a
// grouping character that is a digit or of code 0 comes back null).
// nonAvvisareDato stands for "the optional NonAvvisare was given": whatever
// its value, it suppresses the advisory.
SeparatoriRegionali ControllaSeparatori(const SeparatoriRegionali &regionali, SupportoTesto &casella,
                                        Messaggi &messaggi, bool nonAvvisareDato = false);

} // namespace Brivona
