// Regional separators found at start-up, their check, and the reading of the
// numbers the user types.
#pragma once

#include "numtext/messaggi.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace Brivona {

// Program-wide state, empty until InizializzaProgramma runs. The separators
// are kept as characters: a grouping character outside Latin-1 (U+202F,
// U+2019) works like any other. A null SeparatoreMigliaia means "none found".
struct StatoGenerale {
    QString CartellaIniziale;
    bool PuntoTastierino = false;
    QChar SeparatoreDecimale;
    QChar SeparatoreMigliaia;
};
StatoGenerale &Generale() noexcept;

// The hidden text holder of the read-back test (any text box will do).
class SupportoTesto {
public:
    virtual ~SupportoTesto();
    virtual void Nascondi() = 0;
    virtual void ImpostaTesto(const QString &testo) = 0;
    virtual QString Testo() const = 0;
};

// CartellaIniziale = current folder, then ControllaSeparatori.
void InizializzaProgramma(SupportoTesto &casella, Messaggi &messaggi, bool nonAvvisareDato = false);

// The separator check with its three messages. nonAvvisareDato stands for
// "the optional NonAvvisare was given": whatever its value, it suppresses the
// advisory.
void ControllaSeparatori(SupportoTesto &casella, Messaggi &messaggi, bool nonAvvisareDato = false);

// A typed number in the regional format: every thousands character removed,
// the first decimal character read as the point, then the plain reading.
// Text that is no number gives 0. A number too large for a double gives
// +/-infinity: callers refuse non-finite values, none is ever stored.
double ValoreNumerico(const QString &testo);
double ValoreNumerico(double numero); // its regional text form, read back
// A null variant is replaced by the empty text; otherwise its text is read.
double ValoreNumerico(QVariant &valore);

// The text without the character at the 1-based position (1 <= posizione <=
// length); a position outside the text leaves it unchanged.
QString TogliCarattere(const QString &testo, int posizione);

// Locale-independent reading of a leading number: blanks, tabs and line feeds
// ignored anywhere; sign, digits, at most one ".", exponent with E or D; the
// first other character ends it; 0 when nothing reads as a number. Overflow
// gives +/-infinity, underflow 0; a zero result is always +0. Correctly
// rounded, linear in the length of the text, never throws.
double LetturaNumerica(QStringView testo) noexcept;

} // namespace Brivona
