/*
 * Prints the response spectra of acceleration records as a table, or checks a set of histories,
 * read from files or generated here, against an elastic target spectrum. EseguiRisposta picks one
 * of the two commands. Both read the damping first, hold each history as a Letta, compute its
 * curves through Spettri, and pass the finished bytes to ScriviUscite in one call at the end. The
 * helpers hand a refusal back as an Errore inside a variant, and Risposta or Verifica turns it
 * into a printed message and the exit code. Verifica builds the target before the histories,
 * because the period grid takes its corners and the generator follows its curve.
 */
#include "cli/risposta.h"

#include "accelerogrammi/intensita.h"
#include "accelerogrammi/oscillatore.h"
#include "accelerogrammi/verifica.h"
#include "artificiali/generatore.h"
#include "cli/sito.h"
#include "cli/spettri.h"
#include "cli/uscite.h"
#include "engine/altrispettri.h"
#include "engine/statospettro.h"
#include "foglio/cartellaxlsx.h"
#include "formati/nomifile.h"
#include "formati/periodipropri.h"
#include "formati/testirifiuto.h"
#include "numtext/lettura.h"
#include "registrazioni/registrazione.h"
#include "registrazioni/storiesolutori.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <variant>

namespace Brivona::Cli {

namespace {

namespace A = Brivona::Accelerogrammi;

// Periods of a --periodi list for the records' spectra: the records know
// no 4 s limit, this one only keeps a typing slip out.
constexpr double PeriodoMassimoRisposta = 10.0;

// Prints the message and hands the exit code back, so that a caller can refuse in one statement:
// "return Rifiutato(...)". The code is bad usage unless the caller names another, as it does for
// failed reading, writing or memory.
int Rifiutato(const QString &messaggio, int uscita = UscitaUso) {
    StampaErrore(messaggio);
    return uscita;
}

// Empty when the text is no number. Sign, range and finiteness stay with the callers, which differ
// in what they accept.
std::optional<double> Numero(const QString &testo) {
    return NumeroConPuntoOVirgola(testo.trimmed());
}

// A number of the files: "." decimals, enough digits to be read back as
// computed to single precision at least.
QString Num(double x, int cifre = 7) {
    // The 'g' format drops trailing zeros and turns to an exponent for very small or large values:
    // 0.005 gives "0.005", 0.00001 gives "1e-05".
    return QString::number(x, 'g', cifre);
}

// For the sentences of the report, with four digits by default. The columns of the tables go
// through Num instead.
QString Testo(double x, int cifre = 4) {
    return QString::fromStdString(A::NumeroTesto(x, cifre));
}

// One history on its way through the commands. LeggiTutte fills it from a file and Generate from a
// generated history, so the code after them treats both alike. For a generated history the file
// member holds a label, not a path.
struct Letta {
    QString file;
    Registrazione r;
    A::Intensita im;
};

// A refusal travelling up to the command that prints it, with the exit code it ends in. Within
// this unnamed namespace the name hides the Errore that opzioni.h aliases as ErroreUso.
struct Errore {
    QString messaggio;
    int uscita = UscitaUso;
};

// Reads the files in the order given and stops at the first that fails, dropping those already
// read. The order matters later: Verifica finds scale factors, pairs and output files by a
// record's position in this vector.
std::variant<std::vector<Letta>, Errore> LeggiTutte(const QStringList &file,
                                                    const OpzioniTestuali::Accelerogrammi &a) {
    // Time step and unit are set only when their options were given, and then apply to all the
    // files alike. Otherwise the members keep their defaults, and the reader can answer that a
    // file needs one of them.
    OpzioniLettura o;
    if (a.passo) {
        const auto passo = Numero(*a.passo);
        // The finiteness test is needed beside the sign test: a NaN compares false with "<= 0" and
        // would pass as a step.
        if (!passo || !std::isfinite(*passo) || *passo <= 0.0) {
            return Errore{
                QStringLiteral("Il passo temporale (--passo) deve essere un numero maggiore di zero, in "
                               "secondi.")};
        }
        o.passo = *passo;
    }
    if (a.unitaRegistrazioni) {
        const QString u = a.unitaRegistrazioni->trimmed();
        if (u == QLatin1String("g")) {
            o.unita = UnitaAccelerazione::G;
        } else if (u == QLatin1String("ms2")) {
            o.unita = UnitaAccelerazione::MetriSecondo2;
        } else if (u == QLatin1String("cms2")) {
            o.unita = UnitaAccelerazione::CentimetriSecondo2;
        } else {
            return Errore{QStringLiteral("unità delle registrazioni sconosciuta '") + u +
                          QStringLiteral("' (g, ms2 o cms2)")};
        }
    }
    std::vector<Letta> lette;
    for (const QString &f : file) {
        auto esito = LeggiRegistrazione(f, o);
        if (const auto *e = std::get_if<ErroreLettura>(&esito)) {
            QString m = e->messaggio;
            // The reader knows nothing of the command line, so the option that supplies the
            // lacking value is added here. It is recognised by the end of the reader's message: if
            // that wording changes, the hint silently disappears and this test must follow.
            if (m.endsWith(QLatin1String("va indicato il passo temporale"))) {
                m += QStringLiteral(" (--passo DT)");
            } else if (m.endsWith(QStringLiteral("(g, m/s² o cm/s²)"))) {
                m += QStringLiteral(" con --unita-registrazioni g, ms2 o cms2");
            }
            // A file that cannot be read ends with the input/output exit code; one that is read
            // but refused counts as bad usage.
            return Errore{m, e->tipo == TipoErrore::Io ? UscitaScrittura : UscitaUso};
        }
        // The samples are moved out of esito, not copied, since a record can be long. For that
        // reason the intensities are computed on the next line from l.r, where the samples now
        // are, and the third member starts empty.
        Letta l{f, std::move(std::get<Registrazione>(esito)), {}};
        l.im = A::CalcolaIntensita(l.r.accelerazione, l.r.dt);
        lette.push_back(std::move(l));
    }
    return lette;
}

// A record's spectra, or the refusal of a period it cannot have.
std::variant<A::Spettri, Errore> Spettri(const Letta &l, const std::vector<double> &periodi, double xi) {
    A::EsitoSpettri spettri = A::CalcolaSpettri(l.r.accelerazione, l.r.dt, periodi, xi);
    if (!spettri.ok()) {
        // The file's name is put before the message because several records are computed in one
        // run and the library's text does not know which one it refused.
        return Errore{QLatin1Char('\'') + l.file + QStringLiteral("': ") +
                      QString::fromStdString(spettri.error().messaggio)};
    }
    return std::move(spettri).value();
}

// Drops the folder and the last extension only: "dati/sito.NS.txt" gives "sito.NS". It heads the
// record's column in the table of Risposta.
QString Nome(const QString &file) {
    return QFileInfo(file).completeBaseName();
}

// The "#" lines of one record.
QString Descrizione(const Letta &l, int sovracampionamento) {
    // The peak acceleration is held in m/s² and divided by this to be printed in g. The other
    // measures are printed in the units they are held in.
    const double g = A::G;
    QString s = QStringLiteral("# '") + l.file + QStringLiteral("': ") +
                NomeFormatoRegistrazione(l.r.formato) + QStringLiteral(", ") +
                QString::number(l.r.accelerazione.size()) + QStringLiteral(" campioni, passo ") +
                Num(l.r.dt) + QStringLiteral(" s, durata ") + Num(l.im.lunghezza) +
                QStringLiteral(" s, in ") + NomeUnita(l.r.unitaFile);
    if (!l.r.evento.isEmpty()) {
        s += QStringLiteral("; evento ") + l.r.evento;
    }
    if (!l.r.stazione.isEmpty()) {
        s += QStringLiteral("; stazione ") + l.r.stazione;
    }
    s += QStringLiteral("\n#   PGA ") + Num(l.im.pga / g, 4) + QStringLiteral(" g, PGV ") + Num(l.im.pgv, 4) +
         QStringLiteral(" m/s, PGD ") + Num(l.im.pgd, 4) + QStringLiteral(" m, Arias ") + Num(l.im.arias, 4) +
         QStringLiteral(" m/s, durata 5-95 % ") + Num(l.im.durata, 4) +
         QStringLiteral(" s (linea di base come data, nessuna correzione)\n");
    // Added only when some period needed a finer step than the record's. The threshold printed is
    // the period that spans exactly PassiPerPeriodo steps of the record, so it grows with dt.
    if (sovracampionamento > 1) {
        s += QStringLiteral("#   sovracampionata fino a ") + QString::number(sovracampionamento) +
             QStringLiteral(" volte per i periodi sotto ") + Num(A::PassiPerPeriodo * l.r.dt) +
             QStringLiteral(" s (") + QString::number(A::PassiPerPeriodo) + QStringLiteral(" passi)\n");
    }
    return s;
}

// Quotes a field only when a comma, a quote or a line break in it would upset the row, and doubles
// the quotes inside: a,"b" becomes "a,""b""". Other names pass unchanged.
QString CampoCsv(const QString &campo) {
    if (!campo.contains(QLatin1Char(',')) && !campo.contains(QLatin1Char('"')) &&
        !campo.contains(QLatin1Char('\n'))) {
        return campo;
    }
    QString c = campo;
    c.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + c + QLatin1Char('"');
}

// Turns the percent of the option into the fraction that the spectra take: "5" gives 0.05. Empty
// when the text is refused, and the callers then print MsgSmorzamento.
std::optional<double> LeggiXi(const OpzioniTestuali &opzioni) {
    const auto xi = LeggiSmorzamento(opzioni.smorzamento);
    if (!xi) {
        return std::nullopt;
    }
    return *xi / 100.0;
}

// Reads the quantity, the unit and the periods before it opens a record, so a typing slip is
// refused before the long work. Then it computes one column per record, adds their mean, and
// writes the table as text, CSV or workbook.
int Risposta(const OpzioniTestuali &opzioni) {
    const OpzioniTestuali::Accelerogrammi &a = opzioni.accelerogrammi;
    const auto xi = LeggiXi(opzioni);
    if (!xi) {
        return Rifiutato(QString::fromUtf8(MsgSmorzamento));
    }
    enum class Grandezza { Psa, Sd, Psv, Sa };
    Grandezza grandezza;
    QString sigla = a.grandezza.trimmed();
    if (sigla == QLatin1String("psa")) {
        grandezza = Grandezza::Psa;
    } else if (sigla == QLatin1String("sd")) {
        grandezza = Grandezza::Sd;
    } else if (sigla == QLatin1String("psv")) {
        grandezza = Grandezza::Psv;
    } else if (sigla == QLatin1String("sa")) {
        grandezza = Grandezza::Sa;
    } else {
        return Rifiutato(QStringLiteral("grandezza sconosciuta '") + sigla +
                         QStringLiteral("' (psa, sd, psv o sa)"));
    }
    // Pseudo-acceleration and absolute acceleration are the two quantities that can be given in g
    // or m/s². Displacement and velocity have one unit each, so asking m/s² for them is refused
    // rather than ignored.
    const bool accelerazione = grandezza == Grandezza::Psa || grandezza == Grandezza::Sa;
    const bool ms2 = opzioni.unita == OpzioniSolutore::Unita::MetriSecondo2;
    if (ms2 && !accelerazione) {
        return Rifiutato(
            QStringLiteral("--unita vale per le accelerazioni (psa, sa): sd è in m, psv in m/s"));
    }
    std::vector<double> periodi;
    if (opzioni.uscita == Uscita::Periodi) {
        const TestoPeriodi letto = LeggiTestoPeriodi(opzioni.filePeriodi);
        const QString citato = QLatin1Char('\'') + opzioni.filePeriodi + QLatin1Char('\'');
        // An unreadable file is told apart from a list that is too long, because the two end with
        // different exit codes. Once this case has returned, a failure that is left is reported as
        // the size limit.
        if (!letto && letto.error().tipo == TipoErrore::Io) {
            return Rifiutato(QStringLiteral("impossibile leggere ") + citato + QStringLiteral(": ") +
                                 letto.error().messaggio,
                             UscitaScrittura);
        }
        if (!letto) {
            return Rifiutato(QStringLiteral("l'elenco dei periodi in ") + citato +
                             QStringLiteral(" supera 1 MiB"));
        }
        const ElencoPeriodi elenco =
            LeggiPeriodi(letto.value(), NumeroConPuntoOVirgola, PeriodoMassimoRisposta);
        // Prints all the refused lines before giving up, so that the whole list can be corrected
        // in one go. Nothing is computed when even one line is refused.
        for (const PeriodoRifiutato &r : elenco.rifiuti) {
            // The reasons are worded for a 4 s limit, while the list was read with
            // PeriodoMassimoRisposta, so the figure is replaced in a copy of the text. The "10 s"
            // written here must change together with that constant.
            StampaErrore(QStringLiteral("riga ") + QString::number(r.riga) + QStringLiteral(": '") + r.testo +
                         QStringLiteral("': ") +
                         QString(r.motivo).replace(QLatin1String("4 s"), QLatin1String("10 s")));
        }
        if (!elenco.rifiuti.isEmpty()) {
            return UscitaUso;
        }
        if (elenco.periodi.empty()) {
            return Rifiutato(QStringLiteral("nessun periodo in ") + citato);
        }
        periodi = elenco.periodi;
    } else {
        const auto n = Numero(opzioni.intervalli);
        // The comparison with floor refuses fractions such as 12.5 and also NaN, which differs
        // from itself. The upper bound refuses infinity and keeps the conversion to int below in
        // range.
        if (!n || *n != std::floor(*n) || *n < 1 || *n > 32763) {
            return Rifiutato(QString::fromUtf8(MsgIntervalli));
        }
        const int intervalli = int(*n);
        // Both ends are included, so n intervals give n + 1 periods: with 20 they are 0, 0.2, 0.4
        // ... 4. Multiplying before dividing makes the last one exactly 4, which adding up a
        // rounded step would not ensure.
        for (int k = 0; k <= intervalli; ++k) {
            periodi.push_back(4.0 * k / intervalli);
        }
    }
    auto lette = LeggiTutte(a.risposta, a);
    if (const auto *e = std::get_if<Errore>(&lette)) {
        return Rifiutato(e->messaggio, e->uscita);
    }
    const std::vector<Letta> &registrazioni = std::get<std::vector<Letta>>(lette);
    // One column per record, in the order of the records, each with one value per period. The
    // heading and the rows below rely on that order to keep names and numbers together.
    std::vector<std::vector<double>> colonne;
    QString testa;
    for (const Letta &l : registrazioni) {
        const auto calcolati = Spettri(l, periodi, *xi);
        if (const auto *e = std::get_if<Errore>(&calcolati)) {
            return Rifiutato(e->messaggio, e->uscita);
        }
        const A::Spettri &s = std::get<A::Spettri>(calcolati);
        testa += Descrizione(l, s.SovracampionamentoMassimo());
        switch (grandezza) {
        case Grandezza::Psa:
            colonne.push_back(s.psa);
            break;
        case Grandezza::Sd:
            colonne.push_back(s.sd);
            break;
        case Grandezza::Psv:
            colonne.push_back(s.psv);
            break;
        case Grandezza::Sa:
            colonne.push_back(s.sa);
            break;
        }
    }
    // The accelerations come in m/s² and are brought to g unless m/s² was asked for. Displacements
    // and velocities are divided by 1 and stay as computed. The same choice gives the suffix of
    // the column names, where "_ms" means m/s and "_ms2" means m/s².
    const double divisore = accelerazione && !ms2 ? A::G : 1.0;
    const QString unita = accelerazione
                              ? (ms2 ? QStringLiteral("_ms2") : QStringLiteral("_g"))
                              : (grandezza == Grandezza::Sd ? QStringLiteral("_m") : QStringLiteral("_ms"));
    testa += QStringLiteral("# ") + sigla + QStringLiteral(", smorzamento ") + Testo(*xi * 100) +
             QStringLiteral(" %\n");
    // A workbook is made from the CSV of the same table, its "#" lines on
    // the sheet "Dati".
    const bool xlsx = opzioni.formato == Formato::Xlsx;
    const bool csv = opzioni.formato == Formato::Csv || xlsx;
    const QChar sep = csv ? QLatin1Char(',') : QLatin1Char('\t');
    // The "#" lines are left out of a workbook's table because they go to a sheet of their own
    // further down. With them in front, the first row would not be the column names.
    QString t = (xlsx ? QString() : testa) + QStringLiteral("T_s");
    for (const Letta &l : registrazioni) {
        const QString nome = Nome(l.file) + QLatin1Char('_') + sigla + unita;
        // TSV is written here without quoting, so a tab inside a file's name would open a new
        // column and is replaced by a space. CSV keeps the name and quotes it where needed.
        t += sep + (csv ? CampoCsv(nome) : QString(nome).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    }
    t += sep + QStringLiteral("media_") + sigla + unita + QLatin1Char('\n');
    // One row per period: the values of the records, then their arithmetic mean. The sum is kept
    // in the computed unit and divided once at the end: 2 and 4 m/s² give 3 m/s², then the change
    // to g. The count of columns is not zero, since this command runs only when --risposta named a
    // file.
    for (std::size_t j = 0; j < periodi.size(); ++j) {
        t += Num(periodi[j]);
        double somma = 0.0;
        for (const auto &c : colonne) {
            t += sep + Num(c[j] / divisore);
            somma += c[j];
        }
        t += sep + Num(somma / double(colonne.size()) / divisore) + QLatin1Char('\n');
    }
    const QString uscita = opzioni.output.value_or(QStringLiteral("-"));
    QByteArray byte = t.toUtf8();
    if (xlsx) {
        QStringList righe = testa.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Removes the mark and one space, so the second line of a record keeps its indent: "#
        // PGA ..." becomes "  PGA ...". A line with no space after the mark loses the mark alone.
        for (QString &riga : righe) {
            riga.remove(0, riga.startsWith(QStringLiteral("# ")) ? 2 : 1);
        }
        CartellaLavoro cartella;
        const QString titolo = QStringLiteral("Spettri di risposta delle registrazioni (") + sigla +
                               QStringLiteral(", smorzamento ") + Testo(*xi * 100) + QStringLiteral(" %)");
        // Here byte still holds the CSV text, which this sheet is made from. It is replaced by the
        // workbook only after ScriviXlsx has succeeded.
        cartella.fogli.push_back(FoglioDaCsv(QStringLiteral("Spettri"), titolo, byte));
        cartella.fogli.push_back(FoglioDati(titolo, righe, {}));
        const EsitoXlsx libro = ScriviXlsx(cartella);
        if (!libro.ok()) {
            return Rifiutato(QStringLiteral("impossibile preparare la cartella di lavoro: ") +
                                 libro.error().messaggio,
                             UscitaScrittura);
        }
        byte = libro.value();
    }
    const EsitoScrittura esito = ScriviUscite({{uscita, byte}});
    if (!esito.ok()) {
        return Rifiutato(TestoErrore(esito), UscitaScrittura);
    }
    return UscitaOk;
}

// The elastic spectrum the set is checked against, in g.
struct Bersaglio {
    // Takes a period in seconds and gives the ordinate in g. The functions stored here keep their
    // own copy of the parameters, so the target stays usable after the data it was built from are
    // gone.
    std::function<double(double)> se;
    std::vector<double> spigoli; // TB, TC, TD
    // Chooses, with the structure's period, the range of the check. The ordinance target leaves it
    // as it is, and the site target sets it from the limit state.
    A::FamigliaStato famiglia = A::FamigliaStato::Ultimo;
    QString descrizione;
};

// A site asked for takes precedence; otherwise the target is the ordinance's, from zone and soil.
// Both branches fill the same structure, so Verifica need not know which code the curve comes
// from.
std::variant<Bersaglio, Errore> BersaglioRichiesto(const OpzioniTestuali &opzioni, const QString &cartella,
                                                   double xi) {
    Bersaglio b;
    if (opzioni.sito.Richiesto()) {
        auto sito = SitoPerVerifica(opzioni, cartella);
        if (const auto *e = std::get_if<std::pair<QString, int>>(&sito)) {
            return Errore{e->first, e->second};
        }
        const SitoVerifica &s = std::get<SitoVerifica>(sito);
        // Warnings tied to another limit state are passed over, since only one state is checked
        // here. Those that name no state are printed in either case. They go out as messages and
        // do not stop the run.
        for (const AvvisoSito &avviso : s.calcolo.Avvisi()) {
            if (!avviso.stato || *avviso.stato == s.stato) {
                StampaErrore(QStringLiteral("avviso: ") +
                             TestoAvvisoSito(avviso, opzioni.separatori.decimale));
            }
        }
        const Ntc::ParametriSpettro p = s.calcolo.Stato(s.stato).spettro;
        // The parameters are captured by value because p and the site calculation end with this
        // function, while the curve is used long after. In this branch xi serves the description
        // only; the curve rests on the parameters of the calculation.
        b.se = [p](double T) {
            return Ntc::Se(p, T);
        };
        b.spigoli = {p.TB, p.TC, p.TD};
        // SLV and SLC count as ultimate states, the remaining ones as serviceability states.
        b.famiglia = s.stato == Ntc::StatoLimite::SLV || s.stato == Ntc::StatoLimite::SLC
                         ? A::FamigliaStato::Ultimo
                         : A::FamigliaStato::Esercizio;
        const QString stato = opzioni.sito.stato.trimmed().toUpper();
        b.descrizione = QStringLiteral("Se elastico orizzontale NTC 2018, ") + stato +
                        QStringLiteral(", sito ") + *opzioni.sito.coordinate + QLatin1Char(' ') +
                        opzioni.sito.datum.toUpper() + QStringLiteral(", suolo ") + opzioni.suolo.toUpper() +
                        QStringLiteral(", ag ") + Testo(p.sito.ag) + QStringLiteral(" g, F0 ") +
                        Testo(p.sito.F0) + QStringLiteral(", Tc* ") + Testo(p.sito.TcStar) +
                        QStringLiteral(" s, S ") + Testo(p.S) + QStringLiteral(", smorzamento ") +
                        Testo(xi * 100) + QStringLiteral(" %");
        return b;
    }
    const auto zona = LeggiZona(opzioni.zona);
    if (!zona) {
        return Errore{QStringLiteral("La zona sismica deve essere un numero intero da 1 a 4.")};
    }
    const auto suolo = LeggiSuolo(opzioni.suolo);
    if (!suolo) {
        return Errore{QStringLiteral(
            "La categoria di suolo deve essere A, B,C,E (anche BCE), D oppure un numero da 1 a 3.")};
    }
    StatoSpettro stato;
    ParametriSuolo(stato, *suolo);
    AccettaIngressi(stato, static_cast<std::int16_t>(*zona), static_cast<std::int16_t>(*suolo), 1.5f, 21);
    // ValoreSpettro takes the damping in percent, so the fraction is turned back: 0.05 becomes 5.
    // The state is copied into the function for the same reason as in the site branch.
    b.se = [stato, xi](double T) {
        return ValoreSpettro(stato, TipoSpettro::Elastico, T, xi * 100);
    };
    b.spigoli = {stato.TB, stato.TC, stato.TD};
    b.descrizione = QStringLiteral("Se elastico orizzontale dell'Ordinanza 3274 (SLU), zona ") +
                    QString::number(*zona) + QStringLiteral(", suolo ") +
                    (*suolo == 1   ? QStringLiteral("A")
                     : *suolo == 2 ? QStringLiteral("B,C,E")
                                   : QStringLiteral("D")) +
                    QStringLiteral(", smorzamento ") + Testo(xi * 100) + QStringLiteral(" %");
    return b;
}

// Reads two numbers although the comma may be both separator and decimal mark. Semicolons and
// spaces are tried first: "0,15 2" gives 0.15 and 2. Failing that, commas split the text: "0.15,2"
// gives two parts, and "0,15,2,0" gives four, joined as 0.15 and 2.0. Three parts, as in "0,15,2",
// are ambiguous and refused. Order and sign are not tested here; Generate uses this for the band
// too, where the first number may be the larger.
std::optional<A::Intervallo> LeggiIntervallo(const QString &testo) {
    const QString t = testo.trimmed();
    QStringList parti = t.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    if (parti.size() != 2) {
        parti = t.split(QLatin1Char(','));
        if (parti.size() == 4) {
            parti = {parti[0] + QLatin1Char('.') + parti[1], parti[2] + QLatin1Char('.') + parti[3]};
        }
    }
    if (parti.size() != 2) {
        return std::nullopt;
    }
    const auto t1 = Numero(parti[0]);
    const auto t2 = Numero(parti[1]);
    if (!t1 || !t2) {
        return std::nullopt;
    }
    return A::Intervallo{*t1, *t2};
}

namespace Art = Brivona::Artificiali;

constexpr char MsgOperaGeotecnica[] =
    "Le storie artificiali non sono ammesse per l'analisi dinamica delle opere geotecniche (NTC 2018, "
    "§3.2.3.6): per un'opera geotecnica si usano storie registrate o simulate.";

// A number of --genera's options: a finite one with "." or ",".
std::optional<double> Finito(const std::optional<QString> &testo, double predefinito) {
    // An option left out gives the default, while one that is given but unreadable or not finite
    // gives nothing. The callers can then refuse a slip instead of quietly working with the
    // default.
    if (!testo) {
        return predefinito;
    }
    const auto x = Numero(*testo);
    return x && std::isfinite(*x) ? x : std::nullopt;
}

// The artificial histories of --genera for the target, as records the check
// reads, named accelerogramma-01 ...; the set itself in generato.
std::variant<std::vector<Letta>, Errore> Generate(const OpzioniTestuali &opzioni, const Bersaglio &b,
                                                  double xi, const A::Intervallo &intervallo,
                                                  std::optional<Art::InsiemeGenerato> &generato) {
    // Fills the generator's request from the options, runs it and wraps its histories as records.
    // The texts are read and bounded here first, so a message can name the option at fault. What
    // the generator itself refuses is reported at the end.
    const OpzioniTestuali::Accelerogrammi &a = opzioni.accelerogrammi;
    Art::RichiestaGenerazione r;
    const auto numero = Numero(*a.genera);
    if (!numero || *numero != std::floor(*numero) || *numero < 3 || *numero > 100) {
        return Errore{
            QStringLiteral("Il numero di storie da generare (--genera) deve essere un intero da 3 a "
                           "100.")};
    }
    r.numero = int(*numero);
    if (a.seme) {
        bool ok = false;
        // Read as a 64-bit integer directly: going through a double would round large seeds, and
        // two different ones could then give the same histories. Without --seme the request keeps
        // its own default.
        r.seme = a.seme->trimmed().toULongLong(&ok);
        if (!ok) {
            return Errore{
                QStringLiteral("Il seme (--seme) deve essere un intero da 0 a 18446744073709551615.")};
        }
    }
    const auto passo = Finito(a.passo, 0.005);
    if (!passo || *passo <= 0.0 || *passo > 0.02) {
        return Errore{QStringLiteral("Il passo temporale (--passo) deve essere un numero maggiore di zero e "
                                     "non oltre 0,02 s.")};
    }
    r.passo = *passo;
    const auto salita = Finito(a.salita, 5.0);
    const auto stazionaria = Finito(a.stazionaria, 10.0);
    const auto discesa = Finito(a.discesa, 10.0);
    // The bounds hold for the single parts and for their sum. The defaults 5 + 10 + 10 make
    // exactly the 25 s minimum, so shortening the rise alone is refused unless another part grows.
    if (!salita || !stazionaria || !discesa || *salita <= 0.0 || *discesa <= 0.0 || *stazionaria < 10.0 ||
        *salita + *stazionaria + *discesa < 25.0 || *salita + *stazionaria + *discesa > 600.0) {
        return Errore{QStringLiteral("Salita e discesa devono essere maggiori di zero, la parte stazionaria "
                                     "di almeno 10 s, la durata da 25 a 600 s (--salita, --stazionaria, "
                                     "--discesa).")};
    }
    r.inviluppo = {*salita, *stazionaria, *discesa};
    if (a.banda) {
        // Hyphens are dropped first, so "-10,30" and "10,30" both mean 10 % below and 30 % above,
        // stored as 0.10 and 0.30. The local b hides the target of the same name within this
        // block.
        const auto b = LeggiIntervallo(QString(*a.banda).replace(QLatin1Char('-'), QString()));
        if (!b || !(b->T1 >= 0.0 && b->T1 < 100.0 && b->T2 >= 0.0 && b->T2 <= 1000.0)) {
            return Errore{
                QStringLiteral("La banda (--banda) deve essere SOTTO,SOPRA in per cento, per esempio "
                               "--banda 10,30: quanto ogni storia può stare sotto e sopra il "
                               "riferimento.")};
        }
        r.banda = {b->T1 / 100.0, b->T2 / 100.0};
        // The mean may not be given more room than the single history: where the band asked for is
        // narrower than the mean's own, the mean's is tightened to it; where it is wider, the
        // mean's stays.
        r.bandaMedia = {std::min(r.bandaMedia.sotto, r.banda.sotto),
                        std::min(r.bandaMedia.sopra, r.banda.sopra)};
    }
    r.smorzamento = xi;
    // The periods the histories follow the target at: the range of the
    // check and at least 0,02-4 s.
    r.periodi = Art::PeriodiLogaritmici(std::min(0.02, intervallo.T1), std::max(4.0, intervallo.T2), 111);
    // The target curve is in g and the generator works in m/s², hence the factor. One value is
    // added per period, in the same order as r.periodi.
    for (const double t : r.periodi) {
        r.bersaglio.push_back(b.se(t) * A::G);
    }
    Art::EsitoGenerazione insieme = Art::GeneraAccelerogrammi(r);
    if (!insieme.ok()) {
        // The generator's inputs are read above: this is a range it cannot
        // resolve.
        return Errore{QStringLiteral("impossibile generare le storie: ") +
                      QString::fromStdString(insieme.error().messaggio)};
    }
    // The set is handed to the caller whole, because the report and the file headings need its
    // details later. The records below therefore copy the accelerations instead of moving them,
    // and record k remains history k of the set.
    generato = std::move(insieme).value();
    std::vector<Letta> lette;
    for (std::size_t k = 0; k < generato->storie.size(); ++k) {
        Letta l;
        // The number has at least two digits, so the names sort in order: 1 gives
        // accelerogramma-01, 100 gives accelerogramma-100. The label also becomes the base of the
        // output file's name.
        l.file = QStringLiteral("accelerogramma-%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        l.r.dt = r.passo;
        l.r.accelerazione = generato->storie[k].accelerazione;
        l.r.unitaFile = UnitaAccelerazione::MetriSecondo2;
        l.im = generato->storie[k].intensita;
        lette.push_back(std::move(l));
    }
    return lette;
}

// The "#" lines of a generated history.
QString DescrizioneGenerata(const Art::StoriaGenerata &s, const Bersaglio &b) {
    // At period zero the elastic spectrum equals the ground acceleration ag S, so dividing the
    // history's peak by it shows how far the peak departs from the target: 0.33 g against 0.30 g
    // prints 1.1.
    const double agS = b.se(0.0);
    return QStringLiteral("#   PGA ") + Num(s.intensita.pga / A::G, 4) + QStringLiteral(" g (") +
           Testo(s.intensita.pga / A::G / agS, 3) + QStringLiteral(" volte ag S), PGV ") +
           Num(s.intensita.pgv, 4) + QStringLiteral(" m/s, PGD ") + Num(s.intensita.pgd, 4) +
           QStringLiteral(" m, Arias ") + Num(s.intensita.arias, 4) + QStringLiteral(" m/s, durata 5-95 % ") +
           Num(s.intensita.durata, 4) + QStringLiteral(" s\n#   ") + QString::number(s.iterazioni) +
           QStringLiteral(" iterazioni; punto peggiore dello spettro: ") + Testo(s.rapportoPeggiore, 3) +
           QStringLiteral(" volte il riferimento a T = ") + Testo(s.periodoPeggiore, 3) +
           QStringLiteral(" s; alla fine velocità ") + Num(s.velocitaFinale, 3) +
           QStringLiteral(" m/s, spostamento ") + Num(s.spostamentoFinale, 3) + QStringLiteral(" m\n");
}

// The generator's own outcome after the check's: the bands asked for and
// what was reached.
QString EsitoGenerazione(const OpzioniTestuali &opzioni, const Art::InsiemeGenerato &g) {
    // The seed is printed even when it was not chosen, since the same seed and options are needed
    // to repeat the set. Bands are held as fractions and printed in percent: 0.1 gives 10.
    QString t = QStringLiteral("Generazione: seme ") +
                (opzioni.accelerogrammi.seme ? opzioni.accelerogrammi.seme->trimmed()
                                             : QString::number(Art::SemePredefinito)) +
                QStringLiteral("; ogni storia tra -") + Testo(g.banda.sotto * 100, 3) +
                QStringLiteral(" % e +") + Testo(g.banda.sopra * 100, 3) +
                QStringLiteral(" % del riferimento: ") +
                (g.storieEntroBanda ? QStringLiteral("sì") : QStringLiteral("no")) +
                QStringLiteral("; la media tra -") + Testo(g.bandaMedia.sotto * 100, 3) +
                QStringLiteral(" % e +") + Testo(g.bandaMedia.sopra * 100, 3) + QStringLiteral(" %: ") +
                (g.mediaEntroBanda ? QStringLiteral("sì") : QStringLiteral("no")) + QStringLiteral(" (da ") +
                Testo(g.rapportoMediaMinimo, 4) + QStringLiteral(" a T = ") + Testo(g.periodoMediaMinimo, 3) +
                QStringLiteral(" s a ") + Testo(g.rapportoMediaMassimo, 4) + QStringLiteral(" a T = ") +
                Testo(g.periodoMediaMassimo, 3) + QStringLiteral(" s)\n");
    return t;
}

// The header of a generated history's file.
QStringList TestataGenerata(const QString &nome, const Art::StoriaGenerata &s, const Bersaglio &b,
                            const A::EsitoVerifica &e, const QString &unita) {
    // The lines carry no comment sign of their own. The rule's verdict concerns the whole set and
    // is the same in each file, while the last line tells whether this one history reached its
    // band; the two can disagree.
    return {QStringLiteral("Brivona: storia artificiale ") + nome + QStringLiteral(", accelerazione in ") +
                unita,
            QStringLiteral("Spettro di riferimento: ") + b.descrizione,
            QStringLiteral("PGA ") + Num(s.intensita.pga / A::G, 4) + QStringLiteral(" g (") +
                Testo(s.intensita.pga / A::G / b.se(0.0), 3) + QStringLiteral(" volte ag S), PGV ") +
                Num(s.intensita.pgv, 4) + QStringLiteral(" m/s, PGD ") + Num(s.intensita.pgd, 4) +
                QStringLiteral(" m, Arias ") + Num(s.intensita.arias, 4) +
                QStringLiteral(" m/s, durata 5-95 % ") + Num(s.intensita.durata, 4) + QStringLiteral(" s"),
            QString::number(s.iterazioni) + QStringLiteral(" iterazioni, punto peggiore ") +
                Testo(s.rapportoPeggiore, 3) + QStringLiteral(" a T = ") + Testo(s.periodoPeggiore, 3) +
                QStringLiteral(" s; alla fine velocità ") + Num(s.velocitaFinale, 3) +
                QStringLiteral(" m/s, spostamento ") + Num(s.spostamentoFinale, 3) + QStringLiteral(" m"),
            (e.compatibile ? QStringLiteral("L'insieme rispetta la regola: ")
                           : QStringLiteral("L'insieme NON rispetta la regola: ")) +
                QString::fromStdString(e.verdetto),
            s.entroBanda ? QStringLiteral("Lo spettro della storia è nella banda chiesta.")
                         : QStringLiteral("ATTENZIONE: lo spettro della storia NON è nella banda chiesta: la "
                                          "correzione si è fermata dopo %1 iterazioni.")
                               .arg(s.iterazioni)};
}

// Goes from options to target, range, period grid, histories, spectra and verdict, then builds the
// report and the scaled files. Each step needs the one before: the range depends on the target's
// family, and generated histories depend on the range.
int Verifica(const OpzioniTestuali &opzioni, const QString &cartella) {
    const OpzioniTestuali::Accelerogrammi &a = opzioni.accelerogrammi;
    const auto xi = LeggiXi(opzioni);
    if (!xi) {
        return Rifiutato(QString::fromUtf8(MsgSmorzamento));
    }
    A::RichiestaVerifica richiesta;
    // --genera: the histories are artificial ones, made here.
    const bool genera = a.genera.has_value();
    // Reading the type without a test relies on LeggiArgomenti, which refuses --verifica without
    // --tipo. With --genera the option is not consulted.
    const QString tipo = genera ? QStringLiteral("artificiali") : a.tipo->trimmed();
    if (tipo == QLatin1String("naturali")) {
        richiesta.tipo = A::TipoStorie::Naturali;
    } else if (tipo == QLatin1String("artificiali")) {
        richiesta.tipo = A::TipoStorie::Artificiali;
    } else if (tipo == QLatin1String("simulati") || tipo == QLatin1String("simulate")) {
        richiesta.tipo = A::TipoStorie::Simulate;
    } else {
        return Rifiutato(QStringLiteral("tipo di storie sconosciuto '") + tipo +
                         QStringLiteral("' (naturali, artificiali o simulati)"));
    }
    // Tested after the type is settled, so it stops generated histories as well as files declared
    // artificial.
    if (a.operaGeotecnica && richiesta.tipo == A::TipoStorie::Artificiali) {
        return Rifiutato(QString::fromUtf8(MsgOperaGeotecnica));
    }
    const QString scala = a.scala.trimmed();
    if (scala == QLatin1String("auto")) {
        richiesta.scala.modo = A::Scala::Modo::Automatica;
    } else if (scala == QLatin1String("nessuna")) {
        // Words are tried before numbers, and a number must be finite and positive: zero would
        // erase the record and a negative factor would turn it over.
        richiesta.scala.modo = A::Scala::Modo::Nessuna;
    } else if (const auto f = Numero(scala); f && std::isfinite(*f) && *f > 0.0) {
        richiesta.scala.modo = A::Scala::Modo::Data;
        richiesta.scala.fattore = *f;
    } else {
        return Rifiutato(QStringLiteral("--scala deve essere auto, nessuna o un fattore maggiore di zero"));
    }
    const auto massima = Numero(a.scalaMassima);
    // A limit below 1 would forbid even an unscaled record.
    if (!massima || !std::isfinite(*massima) || *massima < 1.0) {
        return Rifiutato(QStringLiteral("--scala-massima deve essere un numero non minore di 1"));
    }
    richiesta.scala.massimo = *massima;
    std::optional<double> T;
    std::optional<A::Intervallo> dato;
    if (a.periodoStruttura) {
        // Exactly one of T and dato is filled, and the report uses T's presence to say where the
        // range came from. Only readability is tested here; IntervalloVerifica answers with a
        // message when it refuses the value.
        T = Numero(*a.periodoStruttura);
        if (!T) {
            return Rifiutato(
                QStringLiteral("Il periodo della struttura deve essere un numero maggiore di zero."));
        }
    } else if (!a.intervallo) {
        // --genera without a range: the ultimate states' one for any T up
        // to 1 s.
        dato = A::Intervallo{0.15, 2.0};
    } else {
        dato = LeggiIntervallo(*a.intervallo);
        if (!dato) {
            return Rifiutato(QStringLiteral("L'intervallo dei periodi deve essere T1,T2 con 0 < T1 < T2 "
                                            "(--intervallo 0.15,2)."));
        }
    }
    std::optional<QString> uscite;
    // Without -o, or with "-", no history files are written and the report is the whole output.
    // The folder is tested here, before the records are read or generated, so that a wrong path
    // costs no waiting.
    if (opzioni.output && *opzioni.output != QLatin1String("-")) {
        uscite = *opzioni.output;
        if (!QFileInfo(*uscite).isDir()) {
            return Rifiutato(QStringLiteral("con ") +
                             (genera ? QStringLiteral("--genera") : QStringLiteral("--verifica")) +
                             QStringLiteral(", -o deve essere una cartella esistente: '") + *uscite +
                             QLatin1Char('\''));
        }
    }
    auto bersaglio = BersaglioRichiesto(opzioni, cartella, *xi);
    if (const auto *e = std::get_if<Errore>(&bersaglio)) {
        return Rifiutato(e->messaggio, e->uscita);
    }
    const Bersaglio &b = std::get<Bersaglio>(bersaglio);
    richiesta.famiglia = b.famiglia;
    const auto intervallo = A::IntervalloVerifica(b.famiglia, T, dato);
    if (const auto *e = std::get_if<std::string>(&intervallo)) {
        return Rifiutato(QString::fromStdString(*e));
    }
    richiesta.intervallo = std::get<A::Intervallo>(intervallo);
    std::vector<double> periodi = A::PeriodiVerifica(richiesta.intervallo, 100);
    // The corners within the range, unless one falls on a period of the grid
    // (the ordinance's are single precision: 0.15f is not 0.15).
    for (const double s : b.spigoli) {
        // The tolerance is relative: 0.15f differs from 0.15 by about 6e-9, well under 1.5e-7, and
        // is taken as the same period. Without it the table would show two rows with the same
        // printed T.
        const bool vicino = std::any_of(periodi.begin(), periodi.end(),
                                        [s](double t) { return std::fabs(t - s) <= 1e-6 * t; });
        if (s > richiesta.intervallo.T1 && s < richiesta.intervallo.T2 && !vicino) {
            periodi.push_back(s);
        }
    }
    // The corners were appended after the grid, so the periods are put back in ascending order
    // before the target, the spectra and the rows of the table are built on them.
    std::sort(periodi.begin(), periodi.end());

    if (a.coppie) {
        // An odd count would leave a component without its partner, and the integer division below
        // would make it a history of its own.
        if (a.verifica.size() % 2 != 0) {
            return Rifiutato(
                QStringLiteral("con --coppie i file vanno a due a due (le due componenti orizzontali "
                               "di ogni registrazione): qui sono ") +
                QString::number(a.verifica.size()));
        }
        // Gives each file the index of its history: files 0 and 1 belong to history 0, files 2 and
        // 3 to history 1. The list stays empty without --coppie.
        for (qsizetype k = 0; k < a.verifica.size(); ++k) {
            richiesta.storie.push_back(std::size_t(k / 2));
        }
    }
    std::optional<Art::InsiemeGenerato> generato;
    auto lette =
        genera ? Generate(opzioni, b, *xi, richiesta.intervallo, generato) : LeggiTutte(a.verifica, a);
    if (const auto *e = std::get_if<Errore>(&lette)) {
        return Rifiutato(e->messaggio, e->uscita);
    }
    const std::vector<Letta> &registrazioni = std::get<std::vector<Letta>>(lette);
    std::vector<double> se;
    for (const double t : periodi) {
        se.push_back(b.se(t));
    }
    // The rows of spettri and durate follow the order of the records, and each row has one value
    // per entry of periodi, as se has. The check receives them as bare arrays and can match them
    // by position only.
    std::vector<std::vector<double>> spettri;
    std::vector<double> durate;
    QString descrizioni;
    for (const Letta &l : registrazioni) {
        const auto calcolati = Spettri(l, periodi, *xi);
        if (const auto *e = std::get_if<Errore>(&calcolati)) {
            return Rifiutato(e->messaggio, e->uscita);
        }
        std::vector<double> psa = std::get<A::Spettri>(calcolati).psa;
        // The target is in g, so the spectra are brought to g in a copy before the two are
        // compared.
        for (double &v : psa) {
            v /= A::G;
        }
        spettri.push_back(psa);
        durate.push_back(l.im.lunghezza);
        // The history's index is the size less one because its spectrum was added just above.
        // Moving this line before that addition would take the wrong history, and for the first
        // one an index out of range.
        descrizioni += generato ? DescrizioneGenerata(generato->storie[spettri.size() - 1], b)
                                : Descrizione(l, std::get<A::Spettri>(calcolati).SovracampionamentoMassimo());
    }
    const auto verifica = A::Verifica(richiesta, periodi, se, spettri, durate);
    if (!verifica.ok()) {
        return Rifiutato(QStringLiteral("uno spettro di risposta è nullo nell'intervallo: una registrazione "
                                        "senza accelerazioni non si verifica"));
    }
    const A::EsitoVerifica &e = verifica.value();
    const bool ms2 = opzioni.unita == OpzioniSolutore::Unita::MetriSecondo2;
    // The check works in g; for m/s² the results are multiplied on output only, so the unit asked
    // for cannot change the verdict. The ratio column has no unit and is left alone.
    const double per = ms2 ? A::G : 1.0;
    const QString u = ms2 ? QStringLiteral("_ms2") : QStringLiteral("_g");
    QString t = QStringLiteral("T_s\tSe") + u + QStringLiteral("\tmedia") + u +
                QStringLiteral("\trapporto\tminimo") + u + QStringLiteral("\tmassimo") + u +
                QLatin1Char('\n');
    // A row without a maximum still gets its tab and an empty cell, which keeps the number of
    // columns the same on each line.
    for (const A::RigaVerifica &r : e.righe) {
        t += Num(r.T) + QLatin1Char('\t') + Num(r.bersaglio * per) + QLatin1Char('\t') + Num(r.media * per) +
             QLatin1Char('\t') + Num(r.rapporto) + QLatin1Char('\t') + Num(r.minimo * per) +
             QLatin1Char('\t') + (r.massimo ? Num(*r.massimo * per) : QString()) + QLatin1Char('\n');
    }
    t += QLatin1Char('\n') + descrizioni;
    t += QStringLiteral("Spettro di riferimento: ") + b.descrizione + QLatin1Char('\n');
    t += QStringLiteral("Intervallo: da ") + Testo(richiesta.intervallo.T1) + QStringLiteral(" a ") +
         Testo(richiesta.intervallo.T2) + QStringLiteral(" s") +
         (T ? QStringLiteral(" (dal periodo della struttura T = ") + Testo(*T) +
                  QStringLiteral(" s, stato limite ") +
                  (b.famiglia == A::FamigliaStato::Ultimo ? QStringLiteral("ultimo)")
                                                          : QStringLiteral("di esercizio)"))
            : QStringLiteral(" (dato)")) +
         QLatin1Char('\n');
    // Factors and limit marks are found by the record's position. With pairs the history's number
    // is added: records 3 and 4 are both history 2, from k / 2 + 1 with k at 2 and 3.
    for (std::size_t k = 0; k < registrazioni.size(); ++k) {
        t += QStringLiteral("Registrazione ") + QString::number(k + 1) + QStringLiteral(": '") +
             registrazioni[k].file + QStringLiteral("', fattore di scala ") + Testo(e.fattori[k]) +
             (e.limitati[k] ? QStringLiteral(" (limitato)") : QString()) +
             (a.coppie ? QStringLiteral(" (storia ") + QString::number(k / 2 + 1) + QLatin1Char(')')
                       : QString()) +
             QLatin1Char('\n');
    }
    t += QStringLiteral("Regola: ") + QString::fromStdString(e.regola) + QLatin1Char('\n');
    t += QStringLiteral("Numero: ") + QString::fromStdString(e.regolaNumero) + QLatin1Char('\n');
    for (const std::string &avviso : e.avvisi) {
        t += QStringLiteral("Avviso: ") + QString::fromStdString(avviso) + QLatin1Char('\n');
    }
    t += QStringLiteral("Esito: ") + QString::fromStdString(e.verdetto) + QLatin1Char('\n');
    if (generato) {
        t += EsitoGenerazione(opzioni, *generato);
    }

    // The report comes first, under the same "-" that Risposta uses when no output is named. The
    // history files are appended to this list and nothing is written yet.
    QList<FileUscita> file{{QStringLiteral("-"), t.toUtf8()}};
    if (uscite) {
        QSet<QString> nomi;
        const QString unita = ms2 ? QStringLiteral("m/s²") : QStringLiteral("g");
        for (std::size_t k = 0; k < registrazioni.size(); ++k) {
            const Letta &l = registrazioni[k];
            const QString nome = NomeStoria(l.file);
            // Names that differ only in case count as equal, because on a file system that ignores
            // case the second file would overwrite the first. The refusal comes before the
            // writing, so no partial set is left in the folder.
            if (nomi.contains(nome.toLower())) {
                return Rifiutato(QStringLiteral("due registrazioni darebbero lo stesso file '") + nome +
                                 QStringLiteral("' in '") + *uscite + QLatin1Char('\''));
            }
            nomi.insert(nome.toLower());
            // A generated history says in its header what it is and whether
            // the set passed the rule.
            QStringList testata;
            if (generato) {
                testata = TestataGenerata(l.file, generato->storie[k], b, e, unita);
            }
            // OpenSees and CSI have their own layout; the remaining formats give plain text.
            const FormaStoria forma = opzioni.formato == Formato::OpenSees ? FormaStoria::OpenSees
                                      : opzioni.formato == Formato::Csi    ? FormaStoria::Csi
                                                                           : FormaStoria::Testo;
            const QDir d(*uscite);
            // One history may give more than one file, depending on the form, so all that are
            // returned are queued. The samples are scaled with the factor the check settled on,
            // which makes the files match the verdict.
            for (const FileStoria &f :
                 FileStoriaScalata(l.r, nome, l.file, e.fattori[k], ms2, forma, int(k + 1), testata)) {
                file.append({d.filePath(f.nome), f.contenuto});
            }
        }
    }
    // Report and history files go out together, after the last point where the run can be refused.
    // A failure here takes the place of the verdict in the exit code.
    const EsitoScrittura esito = ScriviUscite(file);
    if (!esito.ok()) {
        return Rifiutato(TestoErrore(esito), UscitaScrittura);
    }
    // A generated set that passes the rule but not the bands asked of it
    // is not what was asked either.
    return e.compatibile && (!generato || generato->Riuscito()) ? UscitaOk : UscitaNonCompatibile;
}

} // namespace

int EseguiRisposta(const OpzioniTestuali &opzioni, const QString &cartellaProgramma) {
    try {
        // With no files under --risposta the run is a check, and --genera takes this way too, as
        // its histories are checked once made.
        return opzioni.accelerogrammi.risposta.isEmpty() ? Verifica(opzioni, cartellaProgramma)
                                                         : Risposta(opzioni);
    } catch (const std::bad_alloc &) {
        // Long records and fine period grids can exhaust the memory at almost any step, so the
        // failure is caught once here and ends in a message and an exit code instead of an abort.
        return Rifiutato(QStringLiteral("memoria insufficiente per le registrazioni"), UscitaScrittura);
    }
}

} // namespace Brivona::Cli
