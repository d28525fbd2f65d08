/*
 * Takes one curve out of a calculated site and makes it a CurvaSpettro, with its corner periods,
 * extra branch points and list of inputs, and also writes a title, a file name and a two-column
 * text. CurvaNtc, TitoloSpettroNtc and NomeFileSpettroNtc each work from the calculation and the
 * choice, so they agree only when given the same pair. TestoFileSpettroNtc needs no calculation,
 * just a title and a finished curve. The list of inputs has "." decimals, while the title and the
 * file name take the caller's decimal character.
 */
#include "sito/curventc.h"

#include "formati/formatisolutori.h"
#include "numtext/formato.h"
#include "sito/coordinate.h"
#include "sito/testintc.h"

#include <algorithm>

namespace Brivona {

namespace {

constexpr qsizetype ZonaStampa = 14;

// For VN, the damping and q, which are written without rounding to a set number of decimals,
// unlike the values that go through Breve.
QString Punto(double valore) {
    return TestoGenerale(valore, QLatin1Char('.'));
}

// The headers' values as an engineer writes them: rounded to that many
// decimals, "." whatever the regional settings (the data keep every digit).
QString Breve(double valore, int decimali) {
    return NumeroBreve(valore, decimali, QLatin1Char('.'));
}

// The reference points into s, so it is good only as long as the calculation that holds s.
const Ntc::CurvaComponente &CurvaDellaComponente(const StatoSito &s, Componente componente) {
    return componente == Componente::Verticale ? s.curve.verticale : s.curve.orizzontale;
}

// The q the curve uses: SLD's is its own, capped; SLO uses none.
std::optional<double> FattoreUsato(const StatoSito &s, Componente componente) {
    return componente == Componente::Verticale ? s.progetto.qVerticale : s.progetto.q;
}

// Print lines of two items: the first filled with blanks to the end of its
// 14-character zone, so that the second starts at column 15 (or at the next
// zone boundary when the first fills its zone).
void Riga(QByteArray &testo, const QByteArray &primo, const QByteArray &secondo) {
    // Rounds up to the next whole zone and always leaves at least one blank: the 7 bytes of
    // "Periodo" are filled to 14, and an item of 14 bytes is filled to 28. Sizes are in bytes,
    // which match the columns as long as the first item is ASCII.
    const qsizetype larghezza = (primo.size() / ZonaStampa + 1) * ZonaStampa;
    testo += primo;
    testo += QByteArray(larghezza - primo.size(), ' ');
    testo += secondo;
    testo += "\r\n";
}

} // namespace

// The name goes into the curve, the title and the file name, so a change here shows in all three
// and must keep to characters a file name can have.
QString NomeOrdinataNtc(Componente componente, bool elastico) {
    if (componente == Componente::Verticale) {
        return elastico ? QStringLiteral("Sve") : QStringLiteral("Sdv");
    }
    return elastico ? QStringLiteral("Se") : QStringLiteral("Sd");
}

QString TipoOrdinataNtc(Componente componente, bool elastico) {
    const QString tipo = elastico ? QStringLiteral("elastico") : QStringLiteral("di progetto");
    return tipo + (componente == Componente::Verticale ? QStringLiteral(" verticale")
                                                       : QStringLiteral(" orizzontale"));
}

CurvaSpettro CurvaNtc(const CalcoloSito &calcolo, const SceltaCurva &scelta) {
    const StatoSito &s = calcolo.Stato(scelta.stato);
    const Ntc::CurvaComponente &curva = CurvaDellaComponente(s, scelta.componente);
    const DatiSito &d = calcolo.dati;
    const Ntc::ParametriSpettro &p = s.spettro;
    CurvaSpettro c;
    c.nome = NomeOrdinataNtc(scelta.componente, scelta.elastico);
    c.descrizione = QStringLiteral("NTC 2018 - spettro ") +
                    TipoOrdinataNtc(scelta.componente, scelta.elastico) + QLatin1Char(' ') +
                    NomeStatoLimite(scelta.stato);
    // The data are the doubles of the calculation, so neither the values nor the periods are
    // marked as single precision.
    c.singolaPrecisione = false;
    c.periodiSingolaPrecisione = false;
    // Periods and values come from the same component and match index by index; the elastic and
    // the design values share one grid.
    c.periodi = curva.T;
    c.valori = scelta.elastico ? curva.elastico : curva.progetto;
    const bool verticale = scelta.componente == Componente::Verticale;
    // The corners are given unrounded, because TestoFileSpettroNtc finds them among the periods by
    // exact equality. The rounded ones in the parameters below would not match.
    if (verticale) {
        c.angoli = {p.verticale.TB, p.verticale.TC, p.verticale.TD};
    } else {
        c.angoli = {p.TB, p.TC, p.TD};
    }
    // The branch points are computed from the spectrum's formulas at each period, not interpolated
    // on the grid. The component chooses both TB and the function, and the design functions also
    // need s.progetto for the factor. Both lists grow together, so their indices match.
    for (const double T : PeriodiRamo(verticale ? p.verticale.TB : p.TB)) {
        c.periodiRamo.push_back(T);
        c.valoriRamo.push_back(verticale ? (scelta.elastico ? Ntc::Sve(p, T) : Ntc::Sdv(p, s.progetto, T))
                                         : (scelta.elastico ? Ntc::Se(p, T) : Ntc::Sd(p, s.progetto, T)));
    }

    QStringList &r = c.parametri;
    // The position is listed in both datums, whichever one the site was entered in; the title
    // shows just the entered pair with its datum.
    r << QStringLiteral("Sito WGS84 = lat ") + Breve(calcolo.posizione.wgs84.latitudine, 6) +
             QStringLiteral(", lon ") + Breve(calcolo.posizione.wgs84.longitudine, 6)
      << QStringLiteral("Sito ED50 = lat ") + Breve(calcolo.posizione.ed50.latitudine, 6) +
             QStringLiteral(", lon ") + Breve(calcolo.posizione.ed50.longitudine, 6);
    // A site of Tabella 2 is identified by its island group, any other by the grid points its
    // values were drawn from.
    if (calcolo.posizione.fonte == Ntc::Fonte::Tabella2) {
        r << QStringLiteral("Fonte = Allegato B, Tabella 2, gruppo ") +
                 QString::number(calcolo.posizione.gruppoIsole);
    } else {
        QStringList nodi;
        for (const Ntc::NodoUsato &n : calcolo.posizione.nodi) {
            nodi << QString::number(n.id);
        }
        r << QStringLiteral("Punti del reticolo = ") + nodi.join(QStringLiteral(", "));
    }
    r << QStringLiteral("Stato limite = ") + NomeStatoLimite(scelta.stato)
      << QStringLiteral("VN = ") + Punto(d.VN) + QStringLiteral(" anni")
      << QStringLiteral("Classe d'uso = ") + NomeClasseUso(d.classe)
      << QStringLiteral("VR = ") + Breve(s.periodo.VR, 2) + QStringLiteral(" anni")
      << QStringLiteral("TR = ") + Breve(s.periodo.TR, 0) + QStringLiteral(" anni")
      << QStringLiteral("ag = ") + Breve(p.sito.ag, 4) + QStringLiteral(" g")
      << QStringLiteral("F0 = ") + Breve(p.sito.F0, 3)
      << QStringLiteral("Tc* = ") + Breve(p.sito.TcStar, 3) + " s"
      << QStringLiteral("Categoria di suolo = ") + NomeSuoloNtc(d.condizioni.suolo)
      << QStringLiteral("Categoria topografica = ") + NomeTopografia(d.condizioni.topografia);
    // The vertical spectrum has its own S and corner periods in p.verticale. Those directly in p
    // are the horizontal ones and would contradict the corners set above.
    if (scelta.componente == Componente::Verticale) {
        r << QStringLiteral("Fv = ") + Breve(p.verticale.Fv, 3)
          << QStringLiteral("S = ") + Breve(p.verticale.S, 3)
          << QStringLiteral("TB = ") + Breve(p.verticale.TB, 3) + " s"
          << QStringLiteral("TC = ") + Breve(p.verticale.TC, 3) + " s"
          << QStringLiteral("TD = ") + Breve(p.verticale.TD, 3) + " s";
    } else {
        r << QStringLiteral("Ss = ") + Breve(p.Ss, 3) << QStringLiteral("Cc = ") + Breve(p.Cc, 3)
          << QStringLiteral("St = ") + Breve(p.St, 3) << QStringLiteral("S = ") + Breve(p.S, 3)
          << QStringLiteral("TB = ") + Breve(p.TB, 3) + " s"
          << QStringLiteral("TC = ") + Breve(p.TC, 3) + " s"
          << QStringLiteral("TD = ") + Breve(p.TD, 3) + " s";
    }
    const std::optional<double> q = FattoreUsato(s, scelta.componente);
    // In NTC 2018 a design spectrum has 1/q in place of eta, which stands for the damping, so a
    // curve with a factor is given the conventional 5 %. An elastic curve, or a design one without
    // a factor, keeps the damping entered.
    c.smorzamento = scelta.elastico || !q ? d.condizioni.smorzamento : 5.0;
    // Either the damping with its eta or the factor is listed, not both, so the header shows just
    // what shaped the curve.
    if (scelta.elastico || !q) {
        r << QStringLiteral("xi = ") + Punto(d.condizioni.smorzamento) + QStringLiteral(" %")
          << QStringLiteral("eta = ") + Breve(p.eta, 3);
    } else {
        r << (scelta.componente == Componente::Verticale ? QStringLiteral("qv = ") : QStringLiteral("q = ")) +
                 Punto(*q);
    }
    return c;
}

QString TitoloSpettroNtc(const CalcoloSito &calcolo, const SceltaCurva &scelta, QChar decimale) {
    const DatiSito &d = calcolo.dati;
    const StatoSito &s = calcolo.Stato(scelta.stato);
    QString titolo = QStringLiteral("NTC 2018 ") + NomeStatoLimite(scelta.stato) + QLatin1Char(' ') +
                     NomeOrdinataNtc(scelta.componente, scelta.elastico) + QLatin1Char(' ') +
                     TipoOrdinataNtc(scelta.componente, scelta.elastico) + QStringLiteral(" - lat ") +
                     TestoGenerale(d.sito.coordinate.latitudine, decimale) + QStringLiteral(" lon ") +
                     TestoGenerale(d.sito.coordinate.longitudine, decimale) +
                     (d.sito.datum == Ntc::Datum::ED50 ? QStringLiteral(" ED50") : QStringLiteral(" WGS84"));
    if (calcolo.posizione.fonte == Ntc::Fonte::Tabella2) {
        titolo += QStringLiteral(" (Tabella 2, gruppo ") + QString::number(calcolo.posizione.gruppoIsole) +
                  QLatin1Char(')');
    }
    titolo += QStringLiteral(" - suolo ") + NomeSuoloNtc(d.condizioni.suolo) + QLatin1Char(' ') +
              NomeTopografia(d.condizioni.topografia) + QStringLiteral(" - VN ") +
              TestoGenerale(d.VN, decimale) + QStringLiteral(" classe ") + NomeClasseUso(d.classe);
    const std::optional<double> q = FattoreUsato(s, scelta.componente);
    // The same test as in CurvaNtc; if the two differed, the title would name q where the
    // parameters list the damping, or the reverse.
    if (scelta.elastico || !q) {
        titolo += QStringLiteral(" - xi ") + TestoGenerale(d.condizioni.smorzamento, decimale) +
                  QStringLiteral("%");
    } else {
        titolo += (scelta.componente == Componente::Verticale ? QStringLiteral(" - qv ")
                                                              : QStringLiteral(" - q ")) +
                  TestoGenerale(*q, decimale);
    }
    return titolo;
}

// Only the limit state, the ordinate and the entered coordinates make the name, so two
// calculations of one site that differ in soil, VN or q get the same one.
QString NomeFileSpettroNtc(const CalcoloSito &calcolo, const SceltaCurva &scelta, QChar decimale) {
    const Ntc::Coordinate &c = calcolo.dati.sito.coordinate;
    return QStringLiteral("NTC2018-") + NomeStatoLimite(scelta.stato) + QLatin1Char('-') +
           NomeOrdinataNtc(scelta.componente, scelta.elastico) + QLatin1Char('-') +
           TestoGenerale(c.latitudine, decimale) + QLatin1Char('-') + TestoGenerale(c.longitudine, decimale);
}

QByteArray TestoFileSpettroNtc(const QString &titolo, const CurvaSpettro &curva) {
    QByteArray testo = titolo.toUtf8();
    testo += "\r\n";
    // The shorter length is used, so that lists of different sizes are not read past the end of
    // either.
    const std::size_t punti = std::min(curva.periodi.size(), curva.valori.size());
    // An estimate of 32 bytes a line, with one more line for the heading. It saves reallocations
    // and sets no limit: a longer text still grows as needed.
    testo.reserve(testo.size() + qsizetype(punti + 1) * 32);
    Riga(testo, QByteArrayLiteral("Periodo"), curva.nome.toUtf8());
    const auto testoPunto = [](double valore) {
        char cifre[LunghezzaMassimaTestoFloat];
        // Rounding to float is what can make two distinct periods look alike: 0.5 and 0.50000001
        // both become 0.5. The returned pointer marks the end of the text, and QByteArray copies
        // the characters out of the local buffer.
        const char *fine = TestoGenerale(cifre, static_cast<float>(valore), '.');
        return QByteArray(cifre, fine - cifre);
    };
    // A corner and a grid period written alike are one line, the corner's:
    // no period is written twice.
    QByteArray periodo;
    QByteArray valore;
    bool angolo = false;
    // Each point is held in periodo and valore until a different period comes, because a later one
    // written alike may still replace its value. Only neighbours are compared, so the periods must
    // be in order for duplicates to meet.
    for (std::size_t i = 0; i < punti; ++i) {
        const QByteArray T = testoPunto(curva.periodi[i]);
        const bool questoAngolo =
            std::find(curva.angoli.begin(), curva.angoli.end(), curva.periodi[i]) != curva.angoli.end();
        if (i > 0 && T == periodo) {
            // A corner takes the place of a grid point, but not of another corner: of two corners
            // written alike the first one keeps its value. The period needs no change, its text
            // being the same.
            if (questoAngolo && !angolo) {
                valore = testoPunto(curva.valori[i]);
                angolo = true;
            }
            continue;
        }
        // On the first turn nothing is held yet.
        if (i > 0) {
            Riga(testo, periodo, valore);
        }
        periodo = T;
        valore = testoPunto(curva.valori[i]);
        angolo = questoAngolo;
    }
    // The last point held has no successor to write it, so it is written here.
    if (punti > 0) {
        Riga(testo, periodo, valore);
    }
    return testo;
}

} // namespace Brivona
