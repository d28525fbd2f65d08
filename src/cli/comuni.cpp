/*
 * Turns the text a user gives for a comune into an index of the loaded archive, and words the
 * listing, the refusals and the report parts about it. ComuniDelFile passes its lines through
 * ComuneDelTesto, so a list and a single name are resolved and refused alike. The indices refer to
 * archivio.comuni() and mean nothing without the archive that gave them. Refusals go back to the
 * caller as the QString side of a variant; only the listing writes to the standard streams itself.
 */
#include "cli/comuni.h"

#include "comuni/cartellacomuni.h"
#include "sito/comunesito.h"
#include "sito/testintc.h"

#include <QFile>
#include <QStringList>

#include <cstdio>

namespace Brivona::Cli {

namespace {

constexpr std::size_t CandidatiMostrati = 20;

} // namespace

int EseguiElencoComuni(const QString &testo, const QString &cartellaProgramma) {
    Comuni::CaricatoreComuni caricatore(Comuni::CartelleDatiComuni(cartellaProgramma));
    const Comuni::EsitoComuni &esito = caricatore.Comuni();
    if (!esito.ok()) {
        const QByteArray riga =
            QByteArrayLiteral("brivona-spettro: ") + esito.error().messaggio.toUtf8() + '\n';
        std::fwrite(riga.constData(), 1, std::size_t(riga.size()), stderr);
        return 1;
    }
    // These eight column names and the eight cells joined below must keep the same order.
    QByteArray uscita("codice\tnome\tprovincia\tregione\tlat\tlon\tpunto\tgruppo_isole\n");
    for (const std::size_t i : esito.value()->Cerca(testo)) {
        const Comuni::Comune &c = esito.value()->comuni()[i];
        // QString::number ignores the locale, so the decimal mark stays "." whatever --locale
        // says. A group of 0 gives an empty last cell with its tab kept, so the columns stay
        // aligned.
        uscita += (QStringList{c.codice, c.nome, c.provincia, c.regione,
                               QString::number(c.punto.latitudine, 'f', 6),
                               QString::number(c.punto.longitudine, 'f', 6), Comuni::TestoTipoPunto(c.tipo),
                               c.gruppoIsole > 0 ? QString::number(c.gruppoIsole) : QString()}
                       .join(QLatin1Char('\t')) +
                   QLatin1Char('\n'))
                      .toUtf8();
    }
    // fwrite may only fill the stream's buffer, so a full disk can show up as late as the flush;
    // both must succeed before 0 is returned.
    if (std::fwrite(uscita.constData(), 1, std::size_t(uscita.size()), stdout) !=
            std::size_t(uscita.size()) ||
        std::fflush(stdout) != 0) {
        return 1;
    }
    return 0;
}

std::variant<std::size_t, QString> ComuneDelTesto(const Comuni::ArchivioComuni &archivio,
                                                  const QString &testo) {
    const Comuni::Scelta scelta = archivio.Risolvi(testo);
    if (scelta.comune) {
        return *scelta.comune;
    }
    const QString citato = QLatin1Char('\'') + testo + QLatin1Char('\'');
    // Past the return above the text is either unknown, with no candidates, or ambiguous, with a
    // list to show.
    if (scelta.candidati.empty()) {
        return QStringLiteral("nessun comune corrisponde a ") + citato + QLatin1Char('.');
    }
    QString messaggio = citato + QStringLiteral(" corrisponde a ") +
                        QString::number(scelta.candidati.size()) +
                        QStringLiteral(" comuni; indicare la provincia, \"Nome (PR)\", o il codice ISTAT:");
    // With 23 candidates this names 20 and the line after it says "altri 3"; with exactly 20 there
    // is no closing line.
    for (std::size_t k = 0; k < scelta.candidati.size() && k < CandidatiMostrati; ++k) {
        const Comuni::Comune &c = archivio.comuni()[scelta.candidati[k]];
        messaggio += QStringLiteral("\n  ") + Comuni::NomeConProvincia(c) + QLatin1Char('\t') + c.codice;
    }
    if (scelta.candidati.size() > CandidatiMostrati) {
        messaggio +=
            QStringLiteral("\n  ... e altri ") + QString::number(scelta.candidati.size() - CandidatiMostrati);
    }
    return messaggio;
}

std::variant<std::vector<std::pair<int, std::size_t>>, QString>
ComuniDelFile(const QString &percorso, const Comuni::ArchivioComuni &archivio) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("impossibile leggere '") + percorso + QStringLiteral("': ") +
               file.errorString();
    }
    const QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<std::pair<int, std::size_t>> comuni;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString riga = righe[i].trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const auto comune = ComuneDelTesto(archivio, riga);
        // The first bad line ends the reading and the comuni already found are dropped, so the
        // caller gets a complete list or none.
        if (const QString *messaggio = std::get_if<QString>(&comune)) {
            return QStringLiteral("riga ") + QString::number(i + 1) + QStringLiteral(" di '") + percorso +
                   QStringLiteral("': ") + *messaggio;
        }
        // File order is kept, and a comune named twice appears twice, told apart by its line
        // number.
        comuni.emplace_back(int(i + 1), std::get<std::size_t>(comune));
    }
    if (comuni.empty()) {
        return QStringLiteral("nessun comune in '") + percorso + QStringLiteral("'.");
    }
    return comuni;
}

QString TestoPuntoDelComune(const Comuni::Comune &comune, QChar decimale) {
    return QStringLiteral("codice ISTAT ") + comune.codice +
           QStringLiteral(": il sito è il punto di riferimento del comune, ") +
           Comuni::TestoTipoPunto(comune.tipo) + QStringLiteral(", ") +
           TestoCoordinateComune(comune.punto, decimale) + QLatin1Char('.');
}

QString RelazioneComune(const Comuni::Comune &comune, const std::optional<Comuni::Dispersione> &dispersione,
                        Ntc::StatoLimite stato, double TR, QChar decimale) {
    return QStringLiteral("\nComune\n------\n") +
           RigheRelazioneComune(comune, std::nullopt, dispersione, stato, TR, decimale)
               .join(QLatin1Char('\n')) +
           QLatin1Char('\n');
}

// gruppoTrovato must be a finished sentence without a line break, since the next sentence follows
// it on the same line.
QString RelazioneIsola(const QString &gruppoTrovato) {
    return QStringLiteral("\nIsola\n-----\n") + gruppoTrovato +
           QStringLiteral(" Il gruppo viene dalla parte del contorno comunale che contiene il sito.\n") +
           QString::fromUtf8(AttribuzioneConfini) + QLatin1Char(' ') +
           QString::fromUtf8(AttribuzioneLocalita) + QLatin1Char('\n');
}

} // namespace Brivona::Cli
