/*
 * Finds out which decimal and grouping characters the number writer really puts out, by formatting
 * sample numbers and picking the characters by position. It then writes a larger sample into the
 * caller's text box, reads it back with those characters and reports a mismatch through messages.
 * The characters found are returned for the readers to use.
 */
#include "numtext/generale.h"

#include "numtext/formato.h"
#include "numtext/lettura.h"

namespace Brivona {

// The only virtual function of the class that is not pure.
SupportoTesto::~SupportoTesto() = default;

namespace {

Messaggio Messaggio1(QChar decimale) {
    return {QStringLiteral("ERRORE"),
            QStringLiteral("Errore nelle impostazioni internazionali del pannello di controllo.\r"
                           "Il separatore decimale è stato impostato come \"") +
                decimale +
                QStringLiteral("\"\r"
                               "E' stato impostato lo stesso carattere per il simbolo raggruppamento cifre.\r"
                               "Cambiare il simbolo raggruppamento cifre e riavviare il programma."),
            IconaMessaggio::Errore};
}

// Shown when the read-back fails, whatever the cause: no grouping in the settings, or one
// character in both roles.
Messaggio Messaggio2() {
    return {QStringLiteral("ERRORE"),
            QStringLiteral("Errore sconosciuto nelle impostazioni internazionali del pannello di controllo.\r"
                           "Provare a cambiare i simboli del separatore decimale\r"
                           "e del raggruppamento cifre e riavviare il programma."),
            IconaMessaggio::Errore};
}

Messaggio Avvertenza(QChar decimale, QChar migliaia) {
    return {
        QStringLiteral("ATTENZIONE "),
        QStringLiteral("E' impostato come separatore decimale \"") + decimale +
            QStringLiteral("\" e come separatore delle migliaia \"") + migliaia +
            QStringLiteral("\"\r\n"
                           "Se la lingua è Italiano è meglio usare la  \",\" come separatore decimale.\r\n"
                           "Il programma funzionerà comunque correttamente se si usa "
                           "come separatore delle migliaia lo spazio,\r\n"
                           "impostazione consigliata perchè elimina qualunque ambiguità.\r\n"
                           "Il tastierino numerico inserisce il separatore decimale scelto nelle "
                           "impostazioni internazionali."),
        IconaMessaggio::Avviso};
}

} // namespace

SeparatoriRegionali ControllaSeparatori(const SeparatoriRegionali &regionali, SupportoTesto &casella,
                                        Messaggi &messaggi, bool nonAvvisareDato) {
    SeparatoriRegionali trovati;
    // Nothing here shows the box again, and the sample text stays in it.
    casella.Nascondi();

    // The separators are taken from the texts the regional formatting
    // really produces, not from the settings' own description.
    const QString uno2 = TestoGenerale(1.2, regionali.decimale);
    // "1,2" has the decimal character at index 1.
    trovati.decimale = uno2.size() > 1 ? uno2[1] : QChar();
    // "1.234" has the grouping character at index 1; without grouping the text is "1234" and the
    // digit 2 is taken.
    const QString mille = FormatoModello(1234, u"#,#", regionali);
    trovati.migliaia = mille.size() > 1 ? mille[1] : QChar();

    // Null here means a grouping character of code 0, not missing grouping, which leaves a '2'.
    // The read-back is skipped.
    if (trovati.migliaia.isNull()) {
        messaggi.Mostra(Messaggio1(trovati.decimale));
        return trovati;
    }

    // With ',' in both roles the sample is "1,234,567,8"; the reader drops every comma and gets
    // 12345678, so the comparison fails. Without grouping, '2' is dropped and 134567.8 comes back.
    casella.ImpostaTesto(FormatoModello(1234567.8, u"#,#.#", regionali));
    if (ValoreNumerico(casella.Testo(), trovati) != 1234567.8)
        messaggi.Mostra(Messaggio2());

    // Independent of the read-back: both messages can appear in one call.
    if (trovati.migliaia == QLatin1Char(',') && trovati.decimale == QLatin1Char('.') && !nonAvvisareDato)
        messaggi.Mostra(Avvertenza(trovati.decimale, trovati.migliaia));

    // Settings that group no digits leave a digit where the grouping
    // character should be. Message 2 has told the user; taking that digit for
    // a separator would silently drop it from every number typed afterwards.
    if (trovati.migliaia.isDigit())
        trovati.migliaia = QChar();
    return trovati;
}

} // namespace Brivona
