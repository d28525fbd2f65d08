/*
 * Ties a site to the comune that holds it, and writes the comune's lines for reports and file
 * headers. CalcolaSitoNeiComuni asks the comuni for the island group first, puts it in its own
 * copy of the data, and only then runs CalcolaSito, since the group decides which table gives the
 * values. The text functions come in two families: those for reports take the regional decimal
 * character, those for files use a point. Both spell out the same Comune and Dispersione data.
 */
#include "sito/comunesito.h"

#include "numtext/formato.h"
#include "sito/testintc.h"

#include <algorithm>

namespace Brivona {

namespace {

// QString::number ignores the locale, so the files get a point on every system; the report texts
// go through NumeroFisso and NumeroBreve instead.
QString Punto(double valore, int decimali) {
    return QString::number(valore, 'f', decimali);
}

// Six decimals of a degree of latitude are about 0.11 m on the ground.
QString CoordinatePunto(const Ntc::Coordinate &c) {
    return QStringLiteral("lat ") + Punto(c.latitudine, 6) + QStringLiteral(", lon ") +
           Punto(c.longitudine, 6);
}

// Gives, for instance, "0.2607 g (nodo 26306, lat 42.350550, lon 13.399540 WGS84)". The switch has
// no default: a new LuogoEstremo needs a case here and in TestoLuogoEstremo, or its place is left
// blank.
QString LuogoFile(const Comuni::Estremo &e) {
    QString dove;
    switch (e.luogo) {
    case Comuni::LuogoEstremo::PuntoRiferimento:
        dove = QStringLiteral("punto di riferimento");
        break;
    case Comuni::LuogoEstremo::Nodo:
        dove = QStringLiteral("nodo ") + QString::number(e.idNodo);
        break;
    case Comuni::LuogoEstremo::Reticolo:
        dove = QStringLiteral("punto del territorio");
        break;
    }
    return Punto(e.valori.ag, 4) + QStringLiteral(" g (") + dove + QStringLiteral(", ") +
           CoordinatePunto(e.wgs84) + QStringLiteral(" WGS84)");
}

} // namespace

// Every path out fills either calcolo or rifiuto, never both, so a caller can test calcolo alone.
// dati is taken by value because its island group is rewritten before the calculation.
SitoNeiComuni CalcolaSitoNeiComuni(const TabelleNtc &tabelle, const Comuni::ArchivioComuni &comuni,
                                   DatiSito dati, QChar decimale) {
    SitoNeiComuni esito;
    // A reference into the local copy: it stays good below because only gruppoIsole is changed,
    // not the coordinates.
    const Ntc::Coordinate &c = dati.sito.coordinate;
    // Unusable coordinates or an unknown datum skip the search and leave cercato false;
    // CalcolaSito then meets the same input and its refusal is the one reported.
    if (Ntc::CoordinateValide(c) &&
        (dati.sito.datum == Ntc::Datum::WGS84 || dati.sito.datum == Ntc::Datum::ED50)) {
        esito.cercato = true;
        const Ntc::Coordinate wgs84 = Ntc::ConvertiDatum(c, dati.sito.datum, Ntc::Datum::WGS84);
        esito.isola = Comuni::GruppoDelSito(comuni, wgs84, dati.sito.gruppoIsole);
        if (!esito.isola.rifiuto.isEmpty()) {
            esito.rifiuto = esito.isola.rifiuto;
            return esito;
        }
        // The group settled by the search replaces the one given, so calcolo->dati records the
        // group that was really used.
        dati.sito.gruppoIsole = esito.isola.gruppo;
        if (esito.isola.trovato) {
            esito.gruppoTrovato = Comuni::TestoGruppoTrovato(comuni, esito.isola);
        }
    }
    auto calcolo = CalcolaSito(tabelle, dati);
    if (!calcolo) {
        esito.rifiutoCalcolo = calcolo.error();
        esito.rifiuto = TestoRifiutoSito(calcolo.error(), decimale);
        // Only the wording changes: rifiutoCalcolo keeps the FuoriReticolo code. cercato has to be
        // tested because an isola never searched for has no posizione either, and because it
        // vouches for the datum converted here.
        if (calcolo.error().rifiuto.codice == Ntc::CodiceRifiuto::FuoriReticolo && esito.cercato &&
            !esito.isola.posizione) {
            esito.rifiuto = Comuni::TestoFuoriTerritorio(
                comuni, Ntc::ConvertiDatum(c, dati.sito.datum, Ntc::Datum::WGS84));
        }
        return esito;
    }
    // A group given for a site in the sea or abroad, outside the grid: no
    // island there to check it against.
    if (esito.cercato && !esito.isola.posizione && calcolo.value().posizione.fonte == Ntc::Fonte::Tabella2) {
        const auto &avvisi = calcolo.value().posizione.avvisi;
        // This warning marks a site that lies inside the grid although its values were taken from
        // Tabella 2. Such a site is on covered ground, so its calculation is kept with the warning
        // instead of being refused as outside the territory.
        const bool nelReticolo = std::any_of(avvisi.begin(), avvisi.end(), [](const Ntc::Avviso &a) {
            return a.codice == Ntc::CodiceAvviso::GruppoIsoleConSitoNelReticolo;
        });
        if (!nelReticolo) {
            esito.rifiuto = Comuni::TestoFuoriTerritorio(comuni, calcolo.value().posizione.wgs84);
            return esito;
        }
    }
    esito.calcolo = std::move(calcolo).value();
    return esito;
}

QString TestoCoordinateComune(const Ntc::Coordinate &c, QChar decimale) {
    return QStringLiteral("lat ") + NumeroFisso(c.latitudine, 6, decimale) + QStringLiteral(" lon ") +
           NumeroFisso(c.longitudine, 6, decimale) + QStringLiteral(" (WGS84)");
}

// Each place starts with its own preposition so that the text can follow the values after a comma,
// as RigheRelazioneComune does; LuogoFile has the bare nouns for the files.
QString TestoLuogoEstremo(const Comuni::Estremo &e, QChar decimale) {
    QString dove;
    switch (e.luogo) {
    case Comuni::LuogoEstremo::PuntoRiferimento:
        dove = QStringLiteral("nel punto di riferimento");
        break;
    case Comuni::LuogoEstremo::Nodo:
        dove = QStringLiteral("nel nodo ") + QString::number(e.idNodo) + QStringLiteral(" del reticolo");
        break;
    case Comuni::LuogoEstremo::Reticolo:
        dove = QStringLiteral("in un punto del territorio");
        break;
    }
    dove += QLatin1Char(' ') + TestoCoordinateComune(e.wgs84, decimale);
    // Zero stands for no island group, here and in Comune::gruppoIsole.
    if (e.gruppoIsole > 0) {
        dove += QStringLiteral(", isola del gruppo ") + QString::number(e.gruppoIsole) +
                QStringLiteral(" della Tabella 2");
    }
    return dove;
}

QString TestoValoriEstremo(const Comuni::Estremo &e, QChar decimale) {
    return QStringLiteral("ag ") + NumeroFisso(e.valori.ag, 4, decimale) + QStringLiteral(" g, F0 ") +
           NumeroFisso(e.valori.F0, 3, decimale) + QStringLiteral(", Tc* ") +
           NumeroFisso(e.valori.TcStar, 3, decimale) + QStringLiteral(" s");
}

// The lines are built in reading order and some depend on the data: the cadastral code and the
// island line are left out when absent, while a missing dispersion still gets a line saying so. TR
// is only printed, so the caller must pass the return period of the same stato the dispersion was
// computed for.
QStringList RigheRelazioneComune(const Comuni::Comune &comune, const std::optional<Ntc::Coordinate> &sito,
                                 const std::optional<Comuni::Dispersione> &dispersione,
                                 Ntc::StatoLimite stato, double TR, QChar decimale) {
    QStringList t;
    t << QStringLiteral("Comune: ") + Comuni::NomeConProvincia(comune) + QStringLiteral(", ") +
             comune.regione;
    t << QStringLiteral("Codice ISTAT: ") + comune.codice +
             (comune.catasto.isEmpty() ? QString() : QStringLiteral(", codice catastale ") + comune.catasto);
    if (sito) {
        t << QStringLiteral("Punto del sito: coordinate indicate, ") +
                 TestoCoordinateComune(*sito, decimale) +
                 QStringLiteral("; punto di riferimento del comune: ") + Comuni::TestoTipoPunto(comune.tipo) +
                 QStringLiteral(", ") + TestoCoordinateComune(comune.punto, decimale);
    } else {
        t << QStringLiteral("Punto del sito: ") + Comuni::TestoTipoPunto(comune.tipo) + QStringLiteral(", ") +
                 TestoCoordinateComune(comune.punto, decimale);
    }
    if (comune.gruppoIsole > 0) {
        t << QStringLiteral("Isola: gruppo ") + QString::number(comune.gruppoIsole) +
                 QStringLiteral(" della Tabella 2, dalla parte del contorno che contiene il punto");
    }
    // The start of the line is common to both outcomes; each branch below completes it, so it ends
    // with a colon and no space.
    QString riga = QStringLiteral("Dispersione di ag sul territorio (") + NomeStatoLimite(stato) +
                   QStringLiteral(", TR ") + NumeroBreve(TR, 1, decimale) + QStringLiteral(" anni):");
    if (!dispersione) {
        t << riga + QStringLiteral(" nessun punto del territorio ha un valore.");
    } else {
        const Comuni::Dispersione &d = *dispersione;
        t << riga + QStringLiteral(" punto di riferimento, ") + QString::number(d.nodi) +
                 QStringLiteral(" nodi del reticolo e ") + QString::number(d.puntiReticolo) +
                 QStringLiteral(" punti di una maglia di 1 km dentro il contorno");
        t << QStringLiteral("  minimo: ") + TestoValoriEstremo(d.minimo, decimale) + QStringLiteral(", ") +
                 TestoLuogoEstremo(d.minimo, decimale);
        t << QStringLiteral("  massimo: ") + TestoValoriEstremo(d.massimo, decimale) + QStringLiteral(", ") +
                 TestoLuogoEstremo(d.massimo, decimale);
        // Differenza() is a fraction: 0.062 is printed as 6,2 when decimale is a comma. The note
        // depends on Avviso() and not on the rounded figure, so a spread of 5.04 % can show as 5
        // and still carry it.
        t << QStringLiteral("  differenza: ") + NumeroBreve(100.0 * d.Differenza(), 1, decimale) +
                 QStringLiteral(" %") +
                 (d.Avviso()
                      ? QStringLiteral(" (oltre il 5 %: ag varia sensibilmente sul territorio del comune)")
                      : QString());
    }
    // The attributions are narrow strings with an accented letter, so they must be decoded as
    // UTF-8; fromLatin1 would garble "Località".
    t << QString::fromUtf8(AttribuzioneConfini) + QLatin1Char(' ') + QString::fromUtf8(AttribuzioneLocalita);
    return t;
}

// Takes no decimale, since all its numbers go through Punto. Unlike the report, it leaves out the
// catasto code, the island group and TR.
QStringList ParametriFileComune(const Comuni::Comune &comune, const std::optional<Ntc::Coordinate> &sito,
                                const std::optional<Comuni::Dispersione> &dispersione,
                                Ntc::StatoLimite stato) {
    QStringList r;
    r << QStringLiteral("Comune = ") + Comuni::NomeConProvincia(comune)
      << QStringLiteral("Codice ISTAT = ") + comune.codice;
    if (sito) {
        r << QStringLiteral("Punto = coordinate indicate, ") + CoordinatePunto(*sito) +
                 QStringLiteral(" WGS84; riferimento del comune: ") + Comuni::TestoTipoPunto(comune.tipo) +
                 QStringLiteral(", ") + CoordinatePunto(comune.punto);
    } else {
        r << QStringLiteral("Punto = ") + Comuni::TestoTipoPunto(comune.tipo) + QStringLiteral(", ") +
                 CoordinatePunto(comune.punto) + QStringLiteral(" WGS84");
    }
    // Without a dispersion the three lines about ag are dropped altogether, so a reader of the
    // header must not count on finding them.
    if (dispersione) {
        r << QStringLiteral("Dispersione ag ") + NomeStatoLimite(stato) + QStringLiteral(" = ") +
                 Punto(100.0 * dispersione->Differenza(), 1) + QStringLiteral(" %") +
                 (dispersione->Avviso() ? QStringLiteral(" (oltre il 5 %)") : QString())
          << QStringLiteral("Minimo ag = ") + LuogoFile(dispersione->minimo)
          << QStringLiteral("Massimo ag = ") + LuogoFile(dispersione->massimo);
    }
    r << QStringLiteral("Fonti = ") + QString::fromUtf8(AttribuzioneConfini) + QLatin1Char(' ') +
             QString::fromUtf8(AttribuzioneLocalita);
    return r;
}

} // namespace Brivona
