/*
 * Turns a calculated spectrum state into the bytes of an output file, and a list of periods into
 * printed ordinates. TestoSpettro picks the spectrum and format: it samples the state into a curve
 * and passes it to one writer, except for the design spectrum as text, which is written from the
 * state directly. The period path has two steps: LeggiTestoPeriodi fetches the raw text, then
 * OrdinateAiPeriodi parses it and evaluates the spectrum at each accepted period. The functions
 * share no mutable state, and failures travel back in the return values.
 */
#include "cli/spettri.h"
#include "cli/fogli.h"

#include "formati/curveordinanza.h"
#include "formati/filespettro.h"
#include "formati/nomifile.h"
#include "formati/periodipropri.h"
#include "numtext/erroresistema.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"

#include <QFile>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brivona::Cli {

namespace {

// The print zone of the window's file: the second item starts at the next
// multiple of 14 columns after the first, so at least one blank parts them.
constexpr qsizetype ZonaStampa = 14;

// Pads to the next print zone: "Periodo" has 7 characters, so (7 / 14 + 1) * 14 - 7 = 7 blanks
// follow and the second item starts at column 15. A first item of exactly 14 characters gets 14
// blanks, not none, and pushes the second to column 29.
void AggiungiRiga(QByteArray &testo, const QByteArray &primo, const QByteArray &secondo) {
    testo += primo;
    testo += QByteArray((primo.size() / ZonaStampa + 1) * ZonaStampa - primo.size(), ' ');
    testo += secondo;
    testo += "\r\n";
}

// Narrowing to float comes before formatting, so digits beyond single precision never reach the
// file. The decimal mark is fixed to a point, whatever the regional settings.
QByteArray NumeroFile(double valore) {
    return TestoGenerale(static_cast<float>(valore), QLatin1Char('.')).toLatin1();
}

// Decides whether xi appears in the heading. It works by exclusion, so a value added to
// TipoSpettro counts as damped until it is listed here.
bool Smorzato(TipoSpettro tipo) {
    return tipo != TipoSpettro::Progetto && tipo != TipoSpettro::ProgettoVerticale;
}

} // namespace

std::optional<double> LeggiSmorzamento(const QString &testo) {
    const std::optional<double> xi = NumeroConPuntoOVirgola(testo);
    if (!xi || !SmorzamentoValido(*xi)) {
        return std::nullopt;
    }
    return xi;
}

QString IntestazioneSpettro(const StatoSpettro &stato, TipoSpettro tipo, double xi, QChar decimale) {
    if (tipo == TipoSpettro::Progetto) {
        return IntestazioneDescrittiva(stato, decimale);
    }
    QString nome = QStringLiteral("Spettro-") + NomeSpettro(tipo) + QStringLiteral("-Zona=") +
                   TestoGenerale(static_cast<int>(stato.Zona)) + QStringLiteral("-Suolo=") +
                   TestoGenerale(static_cast<int>(stato.Suolo));
    if (Smorzato(tipo)) {
        nome += QStringLiteral("-xi=") + TestoGenerale(xi, decimale);
    }
    return nome;
}

QByteArray TestoFileCurva(const QString &intestazione, const CurvaSpettro &curva) {
    QByteArray testo = intestazione.toUtf8();
    testo += "\r\n";
    // An estimate of 40 bytes a line, with one extra line for the column titles; it only saves
    // reallocations, and longer text still fits.
    testo.reserve(testo.size() + qsizetype(curva.periodi.size() + 1) * 40);
    AggiungiRiga(testo, QByteArrayLiteral("Periodo"), curva.nome.toUtf8());
    // If the two vectors differ in length, the surplus of the longer one is dropped rather than
    // read out of bounds.
    const std::size_t punti = std::min(curva.periodi.size(), curva.valori.size());
    for (std::size_t i = 0; i < punti; ++i) {
        AggiungiRiga(testo, NumeroFile(curva.periodi[i]), NumeroFile(curva.valori[i]));
    }
    return testo;
}

OpzioniSolutore::LinguaggioOpenSees LinguaggioOpenSees(const QString &percorso) {
    return percorso.endsWith(QLatin1String(".py"), Qt::CaseInsensitive)
               ? OpzioniSolutore::LinguaggioOpenSees::Python
               : OpzioniSolutore::LinguaggioOpenSees::Tcl;
}

EsitoTesto TestoSpettro(const OpzioniTestuali &opzioni, const QString &percorso, const QString &intestazione,
                        const StatoSpettro &stato, double xi) {
    // This case leaves before any curve is sampled and ignores xi, so the Testo case in the switch
    // below only serves the other spectra.
    if (opzioni.formato == Formato::Testo && opzioni.spettro == TipoSpettro::Progetto) {
        return TestoFileSpettro(intestazione, stato);
    }
    const CurvaSpettro curva = CurvaOrdinanza(stato, opzioni.spettro, xi);
    OpzioniSolutore solutore;
    solutore.unita = opzioni.unita;
    solutore.ascissa = opzioni.ascissa;
    solutore.linguaggio = LinguaggioOpenSees(percorso);
    switch (opzioni.formato) {
    case Formato::Testo:
        return TestoFileCurva(intestazione, curva);
    case Formato::Csv:
        return TestoCsvCurva(curva, solutore);
    case Formato::Tsv:
        return TestoTsvCurva(curva, solutore);
    case Formato::Csi:
        return TestoCsi(curva, solutore);
    case Formato::Midas:
        return TestoMidas(curva, solutore);
    case Formato::OpenSees:
        return TestoOpenSees(curva, solutore);
    case Formato::Robot:
        return TestoRobot(curva, solutore);
    case Formato::Straus7:
        return TestoStraus7(curva, solutore);
    case Formato::Xlsx:
        return CartellaCurva({QStringLiteral("Spettro ") + curva.nome, curva, {}}, solutore);
    case Formato::CsvRegionale:
        return CsvRegionaleCurva(curva, solutore, opzioni.separatori.decimale);
    }
    // The switch names every format (-Wswitch): no other value gets here.
    assert(false);
    // With NDEBUG the assert disappears, and an unlisted value would yield an empty text here.
    return QByteArray();
}

std::optional<double> LeggiPeriodoElenco(const QString &testo) {
    const std::optional<double> v = NumeroConPuntoOVirgola(testo);
    // A period the line would print as 0 is no period greater than zero.
    if (v && *v > 0.0 && TestoOrdinata(*v, QLatin1Char('.')) == QLatin1String("0")) {
        return 0.0;
    }
    // Unreadable text, zero and negative numbers pass through unchanged, leaving the refusal to
    // the list reader.
    return v;
}

TestoPeriodi LeggiTestoPeriodi(const QString &percorso) {
    const bool standardInput = percorso == QLatin1String("-");
    const int fd =
        standardInput ? STDIN_FILENO : ::open(ByteNomeFile(percorso).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // Opening a directory read-only succeeds on POSIX systems, hence the explicit EISDIR. The
    // error code is saved at once, because later calls may overwrite errno.
    const int codice = fd < 0 || ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    QFile file;
    if (codice != 0 ||
        !file.open(fd, QIODevice::ReadOnly,
                   standardInput ? QFileDevice::DontCloseHandle : QFileDevice::AutoCloseHandle)) {
        // When codice is not 0 the QFile was never given the descriptor, so it has to be closed
        // here; standard input is left open.
        if (fd >= 0 && !standardInput) {
            ::close(fd);
        }
        return Errore::Io(percorso, TestoErroreSistema(codice != 0 ? codice : EIO));
    }
    // One byte beyond the limit tells a long stream from one that just fits.
    QByteArray dati;
    // A pipe or terminal may deliver the data in short pieces, so reading goes on until an empty
    // one. Each request is cut to the room left, which keeps dati at no more than 1048577 bytes.
    while (dati.size() <= DimensioneMassimaPeriodi) {
        const QByteArray pezzo = file.read(DimensioneMassimaPeriodi + 1 - dati.size());
        if (pezzo.isEmpty()) {
            // An empty piece can mean the end of the data or a failure; only the file's error
            // state tells them apart.
            if (file.error() != QFileDevice::NoError) {
                return Errore::Io(percorso, TestoErroreSistema(errno != 0 ? errno : EIO));
            }
            break;
        }
        dati += pezzo;
    }
    if (dati.size() > DimensioneMassimaPeriodi) {
        return Errore::Rifiuto(QStringLiteral("supera 1 MiB"), percorso);
    }
    // Editors on some systems start a UTF-8 file with a byte order mark: it is
    // no part of the first period.
    if (dati.startsWith("\xEF\xBB\xBF")) {
        // This follows the size check, so the mark's three bytes count towards the limit.
        dati.remove(0, 3);
    }
    return QString::fromUtf8(dati);
}

OrdinateElenco OrdinateAiPeriodi(const QString &testo, const StatoSpettro &stato, TipoSpettro tipo, double xi,
                                 QChar decimale) {
    OrdinateElenco ordinate;
    const ElencoPeriodi elenco = LeggiPeriodi(testo, LeggiPeriodoElenco);
    // Refused entries count as content: a list holding only "abc" gives no lines and one message,
    // but is not reported as empty.
    ordinate.vuoto = elenco.periodi.empty() && elenco.rifiuti.isEmpty();
    QString righe;
    // The spectrum is evaluated at the full-precision T, while the printed period is rounded.
    for (const double T : elenco.periodi) {
        righe += TestoOrdinata(T, decimale) + QLatin1Char('\t') +
                 TestoOrdinata(ValoreSpettro(stato, tipo, T, xi), decimale) + QLatin1Char('\n');
    }
    ordinate.righe = righe.toUtf8();
    for (const PeriodoRifiutato &rifiuto : elenco.rifiuti) {
        ordinate.rifiuti << QStringLiteral("riga ") + QString::number(rifiuto.riga) + QStringLiteral(": '") +
                                rifiuto.testo + QStringLiteral("': ") + rifiuto.motivo;
    }
    return ordinate;
}

} // namespace Brivona::Cli
