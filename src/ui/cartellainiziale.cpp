/*
 * Keeps one process-wide folder string behind a getter and a setter, and seeds it from the
 * process's current directory before the separator check runs at start-up.
 */
#include "ui/cartellainiziale.h"

#include <QDir>

namespace Brivona {

namespace {

QString &Cartella() {
    static QString cartella;
    return cartella;
}

} // namespace

QString CartellaIniziale() {
    return Cartella();
}

void ImpostaCartellaIniziale(const QString &cartella) {
    Cartella() = cartella;
}

void InizializzaProgramma(SupportoTesto &casella, Messaggi &messaggi, bool nonAvvisareDato) {
    ImpostaCartellaIniziale(QDir::currentPath());
    ControllaSeparatori(FonteRegionale::Correnti(), casella, messaggi, nonAvvisareDato);
}

} // namespace Brivona
