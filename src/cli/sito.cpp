#include "cli/sito.h"
#include "cli/fogli.h"

#include "cli/spettri.h"
#include "cli/uscite.h"
#include "numtext/fonteregionale.h"
#include "numtext/formato.h"
#include "numtext/lettura.h"
#include "sito/archiviontc.h"
#include "sito/calcolosito.h"
#include "sito/cartelladati.h"
#include "sito/coordinate.h"
#include "sito/curventc.h"
#include "sito/relazionesito.h"
#include "sito/tabellatesti.h"
#include "sito/testintc.h"
#include "spettro/nomifile.h"
#include "spettro/periodipropri.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <variant>
#include <vector>

namespace Brivona::Cli {

namespace {

constexpr int UscitaOk = 0;
constexpr int UscitaScrittura = 1;
constexpr int UscitaUso = 2;

void StampaErrore(const QString &messaggio) {
    // A file name in the message comes out with the bytes it was given as.
    const QByteArray riga = QByteArrayLiteral("brivona-spettro: ") + ByteNomeFile(messaggio) + '\n';
    std::fwrite(riga.constData(), 1, std::size_t(riga.size()), stderr);
}

int Rifiutato(const QString &messaggio) {
    StampaErrore(messaggio);
    return UscitaUso;
}

// A site to compute: its name (empty for --sito), the line of the list it
// comes from, and its coordinates.
struct Voce {
    QString nome;
    int riga = 0;
    Ntc::Coordinate coordinate;
};

// What is the same for every site: all but the coordinates.
struct Richiesta {
    DatiSito dati;
    SceltaCurva scelta;
};

std::optional<double> Numero(const QString &testo) {
    return NumeroConPuntoOVirgola(testo.trimmed());
}

// The options' values, or the message of the first refused one.
std::variant<Richiesta, QString> LeggiRichiesta(const OpzioniTestuali &o) {
    Richiesta r;
    DatiSito &d = r.dati;
    const QString datum = o.sito.datum.trimmed().toLower();
    if (datum == QLatin1String("wgs84")) {
        d.sito.datum = Ntc::Datum::WGS84;
    } else if (datum == QLatin1String("ed50")) {
        d.sito.datum = Ntc::Datum::ED50;
    } else {
        return QStringLiteral("Il datum delle coordinate deve essere wgs84 o ed50.");
    }
    if (o.sito.isole) {
        const QString g = o.sito.isole->trimmed();
        if (g.size() != 1 || g[0] < QLatin1Char('1') || g[0] > QLatin1Char('5')) {
            return TestoRifiuto({Ntc::CodiceRifiuto::GruppoIsole, 0.0});
        }
        d.sito.gruppoIsole = g[0].unicode() - u'0';
    }
    const auto vn = Numero(o.sito.vn);
    if (!vn) {
        return TestoRifiuto({Ntc::CodiceRifiuto::VitaNominale, 0.0});
    }
    d.VN = *vn;
    const auto classe = LeggiClasseUso(o.sito.classe);
    if (!classe) {
        return TestoRifiuto({Ntc::CodiceRifiuto::ClasseUso, 0.0});
    }
    d.classe = *classe;
    const auto suolo = LeggiSuoloNtc(o.suolo);
    if (!suolo) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Suolo, 0.0});
    }
    d.condizioni.suolo = *suolo;
    const auto topografia = LeggiTopografia(o.sito.topografia);
    if (!topografia) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Topografia, 0.0});
    }
    d.condizioni.topografia = *topografia;
    const auto xi = Numero(o.smorzamento);
    if (!xi) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Smorzamento, 0.0});
    }
    d.condizioni.smorzamento = *xi;
    const auto stato = LeggiStatoLimite(o.sito.stato);
    if (!stato) {
        return TestoRifiuto({Ntc::CodiceRifiuto::StatoLimite, 0.0});
    }
    r.scelta.stato = *stato;
    r.scelta.componente = o.sito.verticale ? Componente::Verticale : Componente::Orizzontale;
    r.scelta.elastico = o.sito.elastico;
    // One q for the state asked for: SLD takes it at most 1.5.
    const auto q = Numero(o.q);
    if (!q) {
        return TestoRifiuto({Ntc::CodiceRifiuto::FattoreQ, 0.0});
    }
    d.q = *q;
    d.qSLD = *q;
    const auto qv = Numero(o.sito.qVerticale);
    if (!qv) {
        return TestoRifiuto({Ntc::CodiceRifiuto::FattoreQVerticale, 0.0});
    }
    d.qVerticale = *qv;
    const auto intervalli = Numero(o.intervalli);
    if (!intervalli || *intervalli != std::floor(*intervalli) || *intervalli < 1.0 ||
        *intervalli > double(Ntc::IntervalliMassimi)) {
        return TestoRifiuto({Ntc::CodiceRifiuto::Intervalli, 0.0});
    }
    d.intervalli = int(*intervalli);
    return r;
}

// The sites of a --siti file, or the message of the first bad line.
std::variant<std::vector<Voce>, QString> LeggiElenco(const QString &percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("impossibile leggere '") + percorso + QStringLiteral("': ") +
               file.errorString();
    }
    const QStringList righe = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    std::vector<Voce> voci;
    const SeparatoriRegionali punto{QLatin1Char('.'), QChar(), false};
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString riga = righe[i].trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QString dove = QStringLiteral("riga ") + QString::number(i + 1) + QStringLiteral(" di '") +
                             percorso + QStringLiteral("': ");
        const QStringList parole = riga.split(QRegularExpression(QStringLiteral("\\s+")));
        if (parole.size() < 3) {
            return dove + QStringLiteral("servono un nome, la latitudine e la longitudine.");
        }
        const auto lat = LeggiAngolo(parole[parole.size() - 2], TipoAngolo::Latitudine, punto);
        const auto lon = LeggiAngolo(parole.last(), TipoAngolo::Longitudine, punto);
        if (!lat) {
            return dove + QString::fromUtf8(MsgLatitudine);
        }
        if (!lon) {
            return dove + QString::fromUtf8(MsgLongitudine);
        }
        voci.push_back({parole.mid(0, parole.size() - 2).join(QLatin1Char(' ')), int(i + 1), {*lat, *lon}});
    }
    if (voci.empty()) {
        return QStringLiteral("nessun sito in '") + percorso + QStringLiteral("'.");
    }
    return voci;
}

QString NomeFile(const QString &nome) {
    QString file = nome;
    for (QChar &c : file) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_')) {
            c = QLatin1Char('_');
        }
    }
    if (file.isEmpty() || file.startsWith(QLatin1Char('.'))) {
        file.prepend(QLatin1Char('_'));
    }
    return file;
}

// The period the option asks for, from its value; nullopt with the message.
std::variant<double, QString> PeriodoRichiesto(const OpzioniTestuali &o) {
    const auto v = Numero(o.valorePeriodo);
    switch (o.uscita) {
    case Uscita::Periodo:
        if (!v || *v < 0.0 || *v > Ntc::PeriodoMassimo) {
            return TestoRifiuto({Ntc::CodiceRifiuto::Periodo, 0.0});
        }
        return *v;
    case Uscita::Frequenza:
        if (!v || !(*v > 0.0) || !(1.0 / *v <= Ntc::PeriodoMassimo)) {
            return QStringLiteral("La frequenza deve essere un numero di almeno ") + NumeroBreve(0.25, 2) +
                   QStringLiteral(" Hz (periodo fino a 4 s).");
        }
        return 1.0 / *v;
    case Uscita::Pulsazione:
        if (!v || !(*v > 0.0) || !(2.0 * std::numbers::pi / *v <= Ntc::PeriodoMassimo)) {
            return QStringLiteral("La pulsazione deve essere un numero di almeno ") +
                   NumeroBreve(std::numbers::pi / 2.0, 3) + QStringLiteral(" rad/s (periodo fino a 4 s).");
        }
        return 2.0 * std::numbers::pi / *v;
    case Uscita::File:
    case Uscita::Tabella:
    case Uscita::Periodi:
        break;
    }
    return 0.0;
}

// The text of --periodi, read once for every site: its entries, or the
// message and exit status of a list that cannot be had.
struct Periodi {
    std::vector<double> periodi;
    QStringList rifiuti;
};

std::variant<Periodi, std::pair<QString, int>> LeggiElencoPeriodi(const QString &percorso) {
    const bool standardInput = percorso == QLatin1String("-");
    const QString citato = QLatin1Char('\'') + percorso + QLatin1Char('\'');
    const QString nellaFonte =
        standardInput ? QStringLiteral("nello standard input") : QStringLiteral("in ") + citato;
    const TestoPeriodi letto = LeggiTestoPeriodi(percorso);
    switch (letto.esito) {
    case TestoPeriodi::Esito::Illeggibile:
        return std::pair{QStringLiteral("impossibile leggere ") +
                             (standardInput ? QStringLiteral("lo standard input") : citato) +
                             QStringLiteral(": ") + letto.errore,
                         UscitaScrittura};
    case TestoPeriodi::Esito::TroppoGrande:
        return std::pair{QStringLiteral("l'elenco dei periodi ") + nellaFonte +
                             QStringLiteral(" supera 1 MiB"),
                         UscitaUso};
    case TestoPeriodi::Esito::Letto:
        break;
    }
    // The site spectra end at 4 s: a longer period is refused like any other
    // entry, in its place among the others.
    const ElencoPeriodi elenco = LeggiPeriodi(letto.testo, NumeroConPuntoOVirgola, Ntc::PeriodoMassimo);
    if (elenco.periodi.empty() && elenco.rifiuti.isEmpty()) {
        return std::pair{QStringLiteral("nessun periodo ") + nellaFonte, UscitaUso};
    }
    Periodi p;
    p.periodi = elenco.periodi;
    for (const PeriodoRifiutato &rifiuto : elenco.rifiuti) {
        p.rifiuti << QStringLiteral("riga ") + QString::number(rifiuto.riga) + QStringLiteral(": '") +
                         rifiuto.testo + QStringLiteral("': ") + rifiuto.motivo;
    }
    return p;
}

// The sheet of one site in a workbook: the curve, described with the
// site's name, and the four limit states' table for the sheet "Dati".
FoglioCurva FoglioDelSito(const CalcoloSito &calcolo, const SceltaCurva &scelta, const QString &nome) {
    FoglioCurva foglio{nome.isEmpty() ? QStringLiteral("Spettro") : nome,
                       CurvaNtc(calcolo, scelta),
                       {TabellaParametriTsv(calcolo)}};
    if (!nome.isEmpty()) {
        foglio.curva.descrizione = nome + QStringLiteral(" - ") + foglio.curva.descrizione;
    }
    return foglio;
}

// The output of one site; percorso is the file it goes to (empty for
// standard output), which picks OpenSees's language.
QByteArray UscitaDelSito(const OpzioniTestuali &o, const CalcoloSito &calcolo, const SceltaCurva &scelta,
                         const QString &nome, double T, const Periodi &periodi, const QString &percorso) {
    if (o.sito.parametri) {
        const InfoRelazione info{QStringLiteral(BRIVONA_VERSIONE), QDate::currentDate()};
        return TabellaParametriTsv(calcolo) + '\n' + TestoRelazione(RelazioneDelSito(calcolo, info)).toUtf8();
    }
    const CurvaSpettro curva = CurvaNtc(calcolo, scelta);
    const StatoSito &s = calcolo.Stato(scelta.stato);
    const bool verticale = scelta.componente == Componente::Verticale;
    switch (o.uscita) {
    case Uscita::Tabella: {
        const TabellaTesti t = TabellaValoriCurva(curva);
        QString testo = t.intestazione.join(QLatin1Char('\t')) + QLatin1Char('\n');
        for (const QStringList &riga : t.righe) {
            testo += riga.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return testo.toUtf8();
    }
    case Uscita::Periodo:
    case Uscita::Frequenza:
    case Uscita::Pulsazione: {
        const Ntc::Ordinate v = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, T).value();
        const QChar tab = QLatin1Char('\t');
        const QString f = T > 0.0 ? FormatoCifre(4, 1.0 / T) : QStringLiteral(" inf");
        const QString w = T > 0.0 ? FormatoCifre(4, 2.0 * std::numbers::pi / T) : QStringLiteral(" inf");
        return (FormatoCifre(4, T) + tab + f + tab + w + tab + FormatoCifre(4, verticale ? v.Sve : v.Se) +
                tab + FormatoCifre(4, verticale ? v.Sdv : v.Sd) + QLatin1Char('\n'))
            .toUtf8();
    }
    case Uscita::Periodi: {
        // The value the curve shows: elastic or design, of the component.
        const QChar decimale = FonteRegionale::Correnti().decimale;
        QString righe;
        for (const double t : periodi.periodi) {
            const Ntc::Ordinate v = Ntc::OrdinateAlPeriodo(s.spettro, s.progetto, t).value();
            const double valore = scelta.elastico ? (verticale ? v.Sve : v.Se) : (verticale ? v.Sdv : v.Sd);
            righe += TestoOrdinata(t, decimale) + QLatin1Char('\t') + TestoOrdinata(valore, decimale) +
                     QLatin1Char('\n');
        }
        return righe.toUtf8();
    }
    case Uscita::File:
        break;
    }
    const QString titolo = nome.isEmpty() ? TitoloSpettroNtc(calcolo, scelta)
                                          : nome + QStringLiteral(" - ") + TitoloSpettroNtc(calcolo, scelta);
    OpzioniSolutore solutore;
    solutore.unita = o.unita;
    solutore.ascissa = o.ascissa;
    if (o.formato == Formato::Xlsx) {
        return CartellaCurva(FoglioDelSito(calcolo, scelta, nome), solutore);
    }
    if (o.formato == Formato::CsvRegionale) {
        return CsvRegionaleCurva(curva, solutore);
    }
    return TestoNelFormato(FormatoDelFile(o.formato, percorso), titolo, curva, solutore);
}

// The extension of a site's file in the folder of --siti -o.
QString Estensione(const OpzioniTestuali &o) {
    if (o.sito.parametri || o.uscita != Uscita::File) {
        return QStringLiteral("txt");
    }
    if (o.formato == Formato::Xlsx) {
        return QStringLiteral("xlsx");
    }
    return QString::fromLatin1(Descrizione(FormatoDelFile(o.formato, QString())).estensione);
}

// The warnings that concern the curve written: the site's own and its
// state's.
void StampaAvvisi(const CalcoloSito &calcolo, const SceltaCurva &scelta, const QString &nome) {
    for (const AvvisoSito &a : calcolo.Avvisi()) {
        if (!a.stato || *a.stato == scelta.stato) {
            StampaErrore(QStringLiteral("avviso: ") +
                         (nome.isEmpty() ? QString() : nome + QStringLiteral(": ")) + TestoAvvisoSito(a));
        }
    }
}

} // namespace

FormatoSito FormatoDelFile(Formato formato, const QString &percorso) {
    switch (formato) {
    case Formato::Testo:
        return FormatoSito::Testo;
    case Formato::Csv:
        return FormatoSito::Csv;
    case Formato::Tsv:
        return FormatoSito::Tsv;
    case Formato::Csi:
        return FormatoSito::Csi;
    case Formato::Midas:
        return FormatoSito::Midas;
    case Formato::OpenSees:
        return LinguaggioOpenSees(percorso) == OpzioniSolutore::LinguaggioOpenSees::Python
                   ? FormatoSito::OpenSeesPython
                   : FormatoSito::OpenSeesTcl;
    case Formato::Robot:
        return FormatoSito::Robot;
    case Formato::Straus7:
        return FormatoSito::Straus7;
    case Formato::Xlsx:
    case Formato::CsvRegionale:
        return FormatoSito::Csv;
    }
    return FormatoSito::Testo;
}

int EseguiSito(const OpzioniTestuali &opzioni, const QString &cartellaProgramma) {
    const auto richiesta = LeggiRichiesta(opzioni);
    if (const QString *messaggio = std::get_if<QString>(&richiesta)) {
        return Rifiutato(*messaggio);
    }
    const Richiesta &r = std::get<Richiesta>(richiesta);
    const auto periodo = PeriodoRichiesto(opzioni);
    if (const QString *messaggio = std::get_if<QString>(&periodo)) {
        return Rifiutato(*messaggio);
    }
    const double T = std::get<double>(periodo);

    std::vector<Voce> voci;
    if (opzioni.sito.coordinate) {
        const auto c = LeggiCoordinate(*opzioni.sito.coordinate);
        if (!c) {
            return Rifiutato(
                QStringLiteral("Le coordinate del sito devono essere LAT,LON in gradi decimali, per "
                               "esempio --sito 42.3499,13.3995."));
        }
        voci.push_back({QString(), 0, *c});
    } else {
        auto elenco = LeggiElenco(*opzioni.sito.file);
        if (const QString *messaggio = std::get_if<QString>(&elenco)) {
            return Rifiutato(*messaggio);
        }
        voci = std::move(std::get<std::vector<Voce>>(elenco));
    }
    // "-o -" is standard output, as without -o.
    const std::optional<QString> output =
        opzioni.output && *opzioni.output != QLatin1String("-") ? opzioni.output : std::nullopt;
    QString cartella;
    // --siti with -o FILE.xlsx: one workbook, a sheet per site.
    const bool unaCartella = opzioni.sito.file && output && opzioni.formato == Formato::Xlsx &&
                             output->endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive) &&
                             !QFileInfo(*output).isDir();
    if (opzioni.sito.file && output && !unaCartella) {
        cartella = *output;
        if (!QFileInfo(cartella).isDir()) {
            return Rifiutato(QStringLiteral("con --siti, -o deve essere una cartella esistente: '") +
                             cartella + QLatin1Char('\''));
        }
        QMap<QString, int> usati;
        for (const Voce &v : voci) {
            const QString file = NomeFile(v.nome).toLower();
            if (usati.contains(file)) {
                return Rifiutato(QStringLiteral("le righe ") + QString::number(usati.value(file)) +
                                 QStringLiteral(" e ") + QString::number(v.riga) +
                                 QStringLiteral(" darebbero lo stesso file '") + NomeFile(v.nome) +
                                 QLatin1Char('\''));
            }
            usati.insert(file, v.riga);
        }
    }
    Periodi periodi;
    if (opzioni.uscita == Uscita::Periodi) {
        auto letti = LeggiElencoPeriodi(opzioni.filePeriodi);
        if (const auto *errore = std::get_if<std::pair<QString, int>>(&letti)) {
            StampaErrore(errore->first);
            return errore->second;
        }
        periodi = std::move(std::get<Periodi>(letti));
    }

    ArchivioNtc archivio(CartelleDatiNtc(cartellaProgramma));
    const EsitoTabelleNtc &tabelle = archivio.Tabelle();
    if (!tabelle.ok()) {
        StampaErrore(tabelle.errore);
        return UscitaScrittura;
    }
    // Every site first: a refused one leaves nothing written.
    std::vector<CalcoloSito> calcoli;
    calcoli.reserve(voci.size());
    for (const Voce &v : voci) {
        DatiSito d = r.dati;
        d.sito.coordinate = v.coordinate;
        auto calcolo = CalcolaSito(*tabelle.tabelle, d);
        if (!calcolo) {
            const QString dove = v.nome.isEmpty() ? QString()
                                                  : QStringLiteral("riga ") + QString::number(v.riga) +
                                                        QStringLiteral(" (") + v.nome + QStringLiteral("): ");
            QString messaggio = TestoRifiutoSito(calcolo.error());
            if (calcolo.error().rifiuto.codice == Ntc::CodiceRifiuto::FuoriReticolo) {
                messaggio.chop(1);
                messaggio += QStringLiteral(" (--isole 1..5).");
            }
            return Rifiutato(dove + messaggio);
        }
        calcoli.push_back(std::move(calcolo).value());
    }

    // Then every output as one job: a target that cannot be written leaves
    // all of them as they were.
    QList<FileUscita> uscite;
    QList<FoglioCurva> fogli;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const Voce &v = voci[i];
        if (!opzioni.sito.parametri) {
            StampaAvvisi(calcoli[i], r.scelta, v.nome);
        }
        if (unaCartella) {
            fogli.append(FoglioDelSito(calcoli[i], r.scelta, v.nome));
        } else if (opzioni.sito.coordinate) {
            const QString percorso = output.value_or(QString());
            uscite.append({output.value_or(QStringLiteral("-")),
                           UscitaDelSito(opzioni, calcoli[i], r.scelta, v.nome, T, periodi, percorso)});
        } else if (!cartella.isEmpty()) {
            const QString percorso =
                QDir(cartella).filePath(NomeFile(v.nome) + QLatin1Char('.') + Estensione(opzioni));
            uscite.append(
                {percorso, UscitaDelSito(opzioni, calcoli[i], r.scelta, v.nome, T, periodi, percorso)});
        } else {
            uscite.append({QStringLiteral("-"),
                           QByteArrayLiteral("# ") + v.nome.toUtf8() + '\n' +
                               UscitaDelSito(opzioni, calcoli[i], r.scelta, v.nome, T, periodi, QString())});
        }
    }
    if (unaCartella) {
        OpzioniSolutore solutore;
        solutore.unita = opzioni.unita;
        solutore.ascissa = opzioni.ascissa;
        uscite.append({*output, CartellaCurve(fogli, solutore)});
    }
    for (const QString &rifiuto : periodi.rifiuti) {
        StampaErrore(rifiuto);
    }
    const EsitoScrittura esito = ScriviUscite(uscite);
    if (!esito.ok) {
        StampaErrore(esito.errore);
        return UscitaScrittura;
    }
    // As for the ordinance's spectrum: one refused period is a refused input,
    // the others still written.
    return periodi.rifiuti.isEmpty() ? UscitaOk : UscitaUso;
}

std::variant<SitoVerifica, std::pair<QString, int>> SitoPerVerifica(const OpzioniTestuali &opzioni,
                                                                    const QString &cartellaProgramma) {
    const auto richiesta = LeggiRichiesta(opzioni);
    if (const QString *messaggio = std::get_if<QString>(&richiesta)) {
        return std::pair{*messaggio, UscitaUso};
    }
    const Richiesta &r = std::get<Richiesta>(richiesta);
    const auto c = LeggiCoordinate(opzioni.sito.coordinate.value_or(QString()));
    if (!c) {
        return std::pair{QStringLiteral("Le coordinate del sito devono essere LAT,LON in gradi decimali, per "
                                        "esempio --sito 42.3499,13.3995."),
                         UscitaUso};
    }
    ArchivioNtc archivio(CartelleDatiNtc(cartellaProgramma));
    const EsitoTabelleNtc &tabelle = archivio.Tabelle();
    if (!tabelle.ok()) {
        return std::pair{tabelle.errore, UscitaScrittura};
    }
    DatiSito d = r.dati;
    d.sito.coordinate = *c;
    auto calcolo = CalcolaSito(*tabelle.tabelle, d);
    if (!calcolo) {
        return std::pair{TestoRifiutoSito(calcolo.error()), UscitaUso};
    }
    return SitoVerifica{std::move(calcolo).value(), r.scelta.stato};
}

} // namespace Brivona::Cli
