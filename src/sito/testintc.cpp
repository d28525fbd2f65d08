/*
 * Turns the enumerations and result records of the Ntc code into Italian text, and reads the short
 * forms of four enumerations back from what a user typed. Writing is a switch or a small
 * calculation on the enumerator, with "?" or a general sentence for a value outside the
 * enumeration; reading trims and upper-cases the text, then compares it with the same names or
 * with a range of characters. The message builders put numbers into their sentences through
 * NumeroBreve or TestoGenerale, passing on the decimal character of their caller. No state is
 * kept, so the calls need no order.
 */
#include "sito/testintc.h"

#include "numtext/erroresistema.h"

#include "numtext/formato.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Brivona {

namespace {

// Marks where a path starts and ends inside a sentence, so that a path with blanks or a full stop
// in it stays readable.
QString Citato(const QString &testo) {
    return QStringLiteral("«") + testo + QStringLiteral("»");
}

// The text of a short form as read: no blanks around, upper case.
QString Forma(const QString &testo) {
    return testo.trimmed().toUpper();
}

} // namespace

// The switch has no default label, so a compiler that checks enumeration switches can report a
// state added later and not named here. The return after it serves a value cast from outside the
// enumeration. The other switches on enumerations below follow the same pattern.
QString NomeStatoLimite(Ntc::StatoLimite stato) {
    switch (stato) {
    case Ntc::StatoLimite::SLO:
        return QStringLiteral("SLO");
    case Ntc::StatoLimite::SLD:
        return QStringLiteral("SLD");
    case Ntc::StatoLimite::SLV:
        return QStringLiteral("SLV");
    case Ntc::StatoLimite::SLC:
        return QStringLiteral("SLC");
    }
    return QStringLiteral("?");
}

// Each text repeats the short name at its start instead of calling NomeStatoLimite, so a name
// changed there must be changed here too. The same holds for the descriptions of topographies and
// soils.
QString DescrizioneStatoLimite(Ntc::StatoLimite stato) {
    switch (stato) {
    case Ntc::StatoLimite::SLO:
        return QStringLiteral("SLO - operatività");
    case Ntc::StatoLimite::SLD:
        return QStringLiteral("SLD - danno");
    case Ntc::StatoLimite::SLV:
        return QStringLiteral("SLV - salvaguardia della vita");
    case Ntc::StatoLimite::SLC:
        return QStringLiteral("SLC - prevenzione del collasso");
    }
    return QStringLiteral("?");
}

QString NomeClasseUso(Ntc::ClasseUso classe) {
    switch (classe) {
    case Ntc::ClasseUso::I:
        return QStringLiteral("I");
    case Ntc::ClasseUso::II:
        return QStringLiteral("II");
    case Ntc::ClasseUso::III:
        return QStringLiteral("III");
    case Ntc::ClasseUso::IV:
        return QStringLiteral("IV");
    }
    return QStringLiteral("?");
}

QString NomeSuoloNtc(Ntc::CategoriaSuolo suolo) {
    const int i = static_cast<int>(suolo);
    // The letter is 'A' plus the enumerator's number, which needs A to E numbered 0 to 4 in that
    // order: 2 gives "C". LeggiSuoloNtc relies on the same numbering the other way round. The
    // range test comes first, so a stray number gives "?" and not some other character.
    return i >= 0 && i < 5 ? QString(QLatin1Char(char('A' + i))) : QStringLiteral("?");
}

QString NomeTopografia(Ntc::Topografia topografia) {
    const int i = static_cast<int>(topografia);
    // Enumerators count from 0 and names from 1, hence the + 1: number 3 gives "T4".
    // LeggiTopografia undoes this by subtracting '1'.
    return i >= 0 && i < 4 ? QStringLiteral("T") + QString::number(i + 1) : QStringLiteral("?");
}

QString DescrizioneTopografia(Ntc::Topografia topografia) {
    switch (topografia) {
    case Ntc::Topografia::T1:
        return QStringLiteral("T1 - superficie pianeggiante, pendii e rilievi isolati con inclinazione "
                              "media i ≤ 15°");
    case Ntc::Topografia::T2:
        return QStringLiteral("T2 - pendii con inclinazione media i > 15°");
    case Ntc::Topografia::T3:
        return QStringLiteral("T3 - rilievi con larghezza in cresta molto minore che alla base e "
                              "inclinazione media 15° ≤ i ≤ 30°");
    case Ntc::Topografia::T4:
        return QStringLiteral("T4 - rilievi con larghezza in cresta molto minore che alla base e "
                              "inclinazione media i > 30° (in cresta)");
    }
    return QStringLiteral("?");
}

QString DescrizioneSuoloNtc(Ntc::CategoriaSuolo suolo) {
    switch (suolo) {
    case Ntc::CategoriaSuolo::A:
        return QStringLiteral("A - ammassi rocciosi affioranti o terreni molto rigidi (Vs > 800 m/s)");
    case Ntc::CategoriaSuolo::B:
        return QStringLiteral("B - rocce tenere e depositi di terreni a grana grossa molto addensati o "
                              "a grana fina molto consistenti (Vs 360-800 m/s)");
    case Ntc::CategoriaSuolo::C:
        return QStringLiteral("C - depositi di terreni a grana grossa mediamente addensati o a grana "
                              "fina mediamente consistenti (Vs 180-360 m/s)");
    case Ntc::CategoriaSuolo::D:
        return QStringLiteral("D - depositi di terreni a grana grossa scarsamente addensati o a grana "
                              "fina scarsamente consistenti (Vs 100-180 m/s)");
    case Ntc::CategoriaSuolo::E:
        return QStringLiteral("E - terreni come C o D con profondità del substrato non superiore a 30 m");
    }
    return QStringLiteral("?");
}

QString IsoleDelGruppo(int gruppo) {
    switch (gruppo) {
    case 1:
        return QStringLiteral("Arcipelago Toscano, Isole Egadi, Pantelleria, Sardegna, Lampedusa, Linosa, "
                              "Ponza, Palmarola, Zannone");
    case 2:
        return QStringLiteral("Ventotene, Santo Stefano");
    case 3:
        return QStringLiteral("Ustica, Tremiti");
    case 4:
        return QStringLiteral("Alicudi, Filicudi");
    case 5:
        return QStringLiteral("Panarea, Stromboli, Lipari, Vulcano, Salina");
    default:
        // An unknown group gives an empty text and not "?", so a caller can test for it with
        // isEmpty().
        return {};
    }
}

std::optional<Ntc::StatoLimite> LeggiStatoLimite(const QString &testo) {
    const QString forma = Forma(testo);
    for (const Ntc::StatoLimite stato : StatiLimite) {
        // Comparing with NomeStatoLimite keeps reading and writing on one set of names. " slv "
        // becomes "SLV" in Forma and matches; an empty text matches no state and ends in nullopt.
        if (forma == NomeStatoLimite(stato)) {
            return stato;
        }
    }
    return std::nullopt;
}

std::optional<Ntc::ClasseUso> LeggiClasseUso(const QString &testo) {
    const QString forma = Forma(testo);
    // The order of this array carries meaning: the class at index i is also accepted as the number
    // i + 1, so "3" gives the entry at index 2, class III. Reordering it would change what the
    // digits mean.
    constexpr std::array<Ntc::ClasseUso, 4> classi = {Ntc::ClasseUso::I, Ntc::ClasseUso::II,
                                                      Ntc::ClasseUso::III, Ntc::ClasseUso::IV};
    for (std::size_t i = 0; i < classi.size(); ++i) {
        if (forma == NomeClasseUso(classi[i]) || forma == QString::number(i + 1)) {
            return classi[i];
        }
    }
    return std::nullopt;
}

std::optional<Ntc::CategoriaSuolo> LeggiSuoloNtc(const QString &testo) {
    const QString forma = Forma(testo);
    // The size is tested first, since forma[0] must not be read on an empty text. Longer texts
    // such as "AB" are refused as well. For "c" the upper-cased 'C' less 'A' gives 2, the number
    // cast to the enumeration.
    if (forma.size() == 1 && forma[0] >= QLatin1Char('A') && forma[0] <= QLatin1Char('E')) {
        return static_cast<Ntc::CategoriaSuolo>(forma[0].unicode() - u'A');
    }
    return std::nullopt;
}

std::optional<Ntc::Topografia> LeggiTopografia(const QString &testo) {
    QString forma = Forma(testo);
    // One leading T is dropped, so "t3" and "3" both leave "3". "TT3" leaves "T3", which fails the
    // size test below, and so does "T" alone, which leaves nothing.
    if (forma.startsWith(QLatin1Char('T'))) {
        forma.remove(0, 1);
    }
    if (forma.size() == 1 && forma[0] >= QLatin1Char('1') && forma[0] <= QLatin1Char('4')) {
        return static_cast<Ntc::Topografia>(forma[0].unicode() - u'1');
    }
    return std::nullopt;
}

QString NumeroBreve(double valore, int decimali, QChar decimale) {
    // Infinity and NaN have no decimals to round, so they go to the general text as they are.
    if (!std::isfinite(valore)) {
        return TestoGenerale(valore, decimale);
    }
    // Scales, rounds to a whole number and scales back: 474.5612 with 1 decimal becomes 4745.612,
    // then 4746, then 474.6. Trailing zeros do not appear, because the general text writes just
    // the digits the number needs. The clamp treats a request for 9 decimals as 6 and a negative
    // one as 0.
    const double scala = std::pow(10.0, std::clamp(decimali, 0, 6));
    double arrotondato = std::round(valore * scala) / scala;
    // Negative zero compares equal to 0.0, so this catches it: -0.04 with 1 decimal rounds to -0
    // and is replaced by plain zero, written without a sign.
    if (arrotondato == 0.0) {
        arrotondato = 0.0; // no "-0"
    }
    return TestoGenerale(arrotondato, decimale);
}

// Unlike NumeroBreve it keeps trailing zeros, so the decimals line up in a column. The two can
// also differ in the last digit on an exact half: 0.125 with 2 decimals gives "0.12" here, where
// to_chars rounds the half to the even digit, and 0.13 there, where std::round goes away from
// zero. Do not swap one for the other where printed values are compared.
QString NumeroFisso(double valore, int decimali, QChar decimale) {
    if (!std::isfinite(valore)) {
        return TestoGenerale(valore, decimale);
    }
    // std::to_chars rounds as QString::number does (correctly), in a
    // fraction of its time: a batch's report prints thousands of these.
    char cifre[400];
    // The result's error code needs no test because the buffer holds any finite double: at most
    // 309 digits before the point, 6 after it, the point and a sign make 317 characters. A larger
    // clamp would need this sum done again.
    const auto fine = std::to_chars(cifre, cifre + sizeof cifre, valore, std::chars_format::fixed,
                                    std::clamp(decimali, 0, 6));
    // to_chars writes no closing zero byte, so the length must come from the end pointer.
    QString testo = QString::fromLatin1(cifre, fine.ptr - cifre);
    // True when all characters after the minus, apart from the point, are zeros. "-0.000" has 4
    // zeros and 6 - 1 - 1 = 4, so the sign goes; "-0.010" has 3 zeros against 4 and keeps it.
    if (testo.startsWith(QLatin1Char('-')) &&
        testo.count(QLatin1Char('0')) == testo.size() - 1 - testo.count(QLatin1Char('.'))) {
        testo.remove(0, 1); // no "-0,000"
    }
    // This must follow the sign test, which counts '.' characters: with "-0,000" it would compare
    // 4 zeros with 5 and leave the minus.
    testo.replace(QLatin1Char('.'), decimale.isNull() ? QLatin1Char('.') : decimale);
    return testo;
}

// Only NodoAssente and PeriodoRitorno read rifiuto.valore; the other codes give fixed sentences,
// so for them the value has no effect on the text.
QString TestoRifiuto(const Ntc::Rifiuto &rifiuto, QChar decimale) {
    switch (rifiuto.codice) {
    case Ntc::CodiceRifiuto::VitaNominale:
        return QStringLiteral("La vita nominale VN deve essere un numero di anni maggiore di zero.");
    case Ntc::CodiceRifiuto::ClasseUso:
        return QStringLiteral("La classe d'uso deve essere I, II, III o IV.");
    case Ntc::CodiceRifiuto::StatoLimite:
        return QStringLiteral("Lo stato limite deve essere SLO, SLD, SLV o SLC.");
    case Ntc::CodiceRifiuto::Coordinate:
        return QStringLiteral("Le coordinate del sito devono avere la latitudine tra -90° e 90° e la "
                              "longitudine tra -180° e 180°.");
    case Ntc::CodiceRifiuto::Datum:
        return QStringLiteral("Il datum delle coordinate deve essere WGS84 o ED50.");
    case Ntc::CodiceRifiuto::FuoriReticolo:
        return QStringLiteral("Il sito è fuori dal reticolo di riferimento (Allegato B, Tabella 1). Se è "
                              "su un'isola diversa da Sicilia, Ischia, Procida e Capri, scegliere il "
                              "suo gruppo di isole della Tabella 2.");
    case Ntc::CodiceRifiuto::GruppoIsole:
        return QStringLiteral("Il gruppo di isole deve essere un numero da 1 a 5 (Allegato B, Tabella 2).");
    case Ntc::CodiceRifiuto::NodoAssente:
        // The point's number arrives as a double in valore; the general text writes a whole number
        // without decimals, so it reads as an ID.
        return QStringLiteral("Il punto ") + TestoGenerale(rifiuto.valore, decimale) +
               QStringLiteral(" del reticolo manca nella tabella caricata.");
    case Ntc::CodiceRifiuto::PeriodoRitorno:
        return QStringLiteral("Il periodo di ritorno TR = ") + NumeroBreve(rifiuto.valore, 1, decimale) +
               QStringLiteral(" anni è fuori dalla tabella, da 30 a 2475 anni.");
    case Ntc::CodiceRifiuto::ParametriSito:
        return QStringLiteral("I parametri ag, F0 e Tc* del sito devono essere numeri maggiori di zero.");
    case Ntc::CodiceRifiuto::Suolo:
        return QStringLiteral("La categoria di suolo deve essere A, B, C, D o E.");
    case Ntc::CodiceRifiuto::Topografia:
        return QStringLiteral("La categoria topografica deve essere T1, T2, T3 o T4.");
    case Ntc::CodiceRifiuto::Smorzamento:
        return QStringLiteral("Lo smorzamento ξ deve essere un numero non negativo (in percentuale).");
    case Ntc::CodiceRifiuto::FattoreQ:
        return QStringLiteral("Il fattore di struttura q deve essere un numero maggiore di zero.");
    case Ntc::CodiceRifiuto::FattoreQVerticale:
        return QStringLiteral("Il fattore di struttura verticale qv deve essere un numero maggiore di zero.");
    case Ntc::CodiceRifiuto::Periodo:
        return QStringLiteral("Il periodo deve essere un numero da 0 a 4 s.");
    case Ntc::CodiceRifiuto::Intervalli:
        return QStringLiteral("Il numero di intervalli deve essere un numero intero da 1 a 32763.");
    }
    // Reached for a code outside the enumeration, so that a refusal never comes out as an empty
    // message.
    return QStringLiteral("Dato rifiutato.");
}

QString TestoAvviso(const Ntc::Avviso &avviso, QChar decimale) {
    const QString valore2 = NumeroBreve(avviso.valore, 2, decimale);
    switch (avviso.codice) {
    case Ntc::CodiceAvviso::VRSotto35:
        return QStringLiteral("VR = ") + NumeroBreve(avviso.valore, 2, decimale) +
               QStringLiteral(" anni, minore di 35 anni: le NTC 2018 non fissano un minimo (la Circolare, "
                              "Tab. C2.4.I, indica 35 anni); l'opzione \"VR minimo 35 anni\" lo impone.");
    case Ntc::CodiceAvviso::VRPortatoA35:
        return QStringLiteral("VR = ") + NumeroBreve(avviso.valore, 2, decimale) +
               QStringLiteral(" anni portato a 35 anni (opzione \"VR minimo 35 anni\").");
    case Ntc::CodiceAvviso::TRSottoMinimo:
        return QStringLiteral("TR = ") + NumeroBreve(avviso.valore, 1, decimale) +
               QStringLiteral(" anni, minore di 30 anni: si usano i valori di TR = 30 anni, il primo "
                              "della tabella.");
    case Ntc::CodiceAvviso::TRSopraMassimo:
        return QStringLiteral("TR = ") + NumeroBreve(avviso.valore, 1, decimale) +
               QStringLiteral(" anni, maggiore di 2475 anni: si usano i valori di TR = 2475 anni, l'ultimo "
                              "della tabella.");
    case Ntc::CodiceAvviso::SitoSuNodo:
        // Four decimals keep a tiny distance visible: 0.0003 m would read "0" with two.
        return QStringLiteral("Il sito coincide con un punto del reticolo (distanza ") +
               NumeroBreve(avviso.valore, 4, decimale) +
               QStringLiteral(" m): si usano i valori di quel punto.");
    case Ntc::CodiceAvviso::CellaATreVertici:
        return QStringLiteral("La maglia del reticolo che contiene il sito ha un vertice mancante: si "
                              "usano i tre vertici presenti.");
    case Ntc::CodiceAvviso::GruppoIsoleConSitoNelReticolo:
        return QStringLiteral("Il sito è dentro il reticolo, ma è stato scelto il gruppo di isole ") +
               TestoGenerale(avviso.valore, decimale) +
               QStringLiteral(": si usano i valori della Tabella 2.");
    case Ntc::CodiceAvviso::SsAlMinimo:
        // The value carries one decimal more than the limit, so that a small correction can be
        // seen: 0.996 raised to 1 prints "0,996" and "1", while two decimals would print "1"
        // twice.
        return QStringLiteral("Ss = ") + NumeroBreve(avviso.valore, 3, decimale) +
               QStringLiteral(" portato al minimo ") + NumeroBreve(avviso.limite, 2, decimale) +
               QStringLiteral(" della categoria di suolo.");
    case Ntc::CodiceAvviso::SsAlMassimo:
        return QStringLiteral("Ss = ") + NumeroBreve(avviso.valore, 3, decimale) +
               QStringLiteral(" ridotto al massimo ") + NumeroBreve(avviso.limite, 2, decimale) +
               QStringLiteral(" della categoria di suolo.");
    case Ntc::CodiceAvviso::EtaAlMinimo:
        return QStringLiteral("η = ") + NumeroBreve(avviso.valore, 3, decimale) +
               QStringLiteral(" portato al minimo ") + NumeroBreve(avviso.limite, 2, decimale) +
               QLatin1Char('.');
    case Ntc::CodiceAvviso::QLimitatoSLD:
        return QStringLiteral("q = ") + valore2 + QStringLiteral(" ridotto a ") +
               NumeroBreve(avviso.limite, 2, decimale) + QStringLiteral(", il massimo per SLD.");
    case Ntc::CodiceAvviso::QVerticaleLimitatoSLD:
        return QStringLiteral("qv = ") + valore2 + QStringLiteral(" ridotto a ") +
               NumeroBreve(avviso.limite, 2, decimale) + QStringLiteral(", il massimo per SLD.");
    case Ntc::CodiceAvviso::TDOltre4s:
        // Three decimals keep the sentence true to the eye: 4.002 with two would print "4" and
        // then be called beyond 4 s.
        return QStringLiteral("TD = ") + NumeroBreve(avviso.valore, 3, decimale) +
               QStringLiteral(" s, oltre 4 s: lo spettro è calcolato fino a 4 s.");
    }
    return QStringLiteral("Avviso.");
}

// The pieces of the sentence are prepared before the switch, and each case joins those that apply
// to it. The texts about a whole file leave out riga and campo, so those fields of errore need no
// meaning there.
QString TestoErroreFile(const Ntc::ErroreFile &errore, const QString &percorso, QChar decimale) {
    const QString file = QStringLiteral("Il file dei dati di pericolosità ") + Citato(percorso);
    const QString riga = QStringLiteral(", riga ") + QString::number(errore.riga);
    // Fields count from 1; a number of 0 or less leaves this piece empty, and the sentence still
    // reads well with the line alone.
    const QString campo =
        errore.campo > 0 ? QStringLiteral(", campo ") + QString::number(errore.campo) : QString();
    // The error number comes from the record and not from errno, which later library calls may
    // have changed since the failure. The text is used for opening and reading failures alone.
    const QString sistema = TestoErroreSistema(errore.errnoSistema);
    switch (errore.codice) {
    case Ntc::CodiceErroreFile::Apertura:
        return file + QStringLiteral(" non si può aprire: ") + sistema + QLatin1Char('.');
    case Ntc::CodiceErroreFile::Lettura:
        return file + QStringLiteral(" non si può leggere: ") + sistema + QLatin1Char('.');
    case Ntc::CodiceErroreFile::TroppoGrande:
        return file + QStringLiteral(" è troppo grande per essere una tabella di pericolosità.");
    case Ntc::CodiceErroreFile::Intestazione:
        return file + QStringLiteral(" non ha l'intestazione attesa (riga 1).");
    case Ntc::CodiceErroreFile::CampiMancanti:
        return file + riga + QStringLiteral(": mancano dei campi.");
    case Ntc::CodiceErroreFile::CampiInPiu:
        return file + riga + QStringLiteral(": ci sono campi in più.");
    case Ntc::CodiceErroreFile::NumeroNonValido:
        return file + riga + campo + QStringLiteral(": non è un numero.");
    case Ntc::CodiceErroreFile::ValoreNonValido:
        return file + riga + campo + QStringLiteral(": valore fuori dall'intervallo ammesso.");
    case Ntc::CodiceErroreFile::IdDuplicato:
        return file + riga + QStringLiteral(": l'ID del punto è ripetuto.");
    case Ntc::CodiceErroreFile::FineRigaMancante:
        return file + QStringLiteral(" è troncato: l'ultima riga non termina.");
    case Ntc::CodiceErroreFile::NumeroRighe:
        return file + QStringLiteral(" non ha il numero di righe della tabella.");
    case Ntc::CodiceErroreFile::NonFileRegolare:
        return file + QStringLiteral(" non è un file regolare (è una cartella, una pipe o un dispositivo).");
    // The braces give tr its own scope: without them the case label below would jump past its
    // initialization, which C++ does not allow.
    case Ntc::CodiceErroreFile::ValoreFisico: {
        const QString tr =
            QStringLiteral(" per TR = ") + QString::number(errore.periodoRitorno) + QStringLiteral(" anni");
        switch (errore.grandezza) {
        case Ntc::Grandezza::Ag:
            // The upper bound is printed from the Ntc constant, so the message follows a change of
            // the limit; the lower bound 0 is written into the text. F0 below takes both bounds
            // from constants and has no unit.
            return file + riga + campo + QStringLiteral(": ag") + tr + QStringLiteral(" = ") +
                   TestoGenerale(errore.valore, decimale) +
                   QStringLiteral(" g, fuori dall'intervallo fisico da 0 a ") +
                   TestoGenerale(Ntc::AgMassimo, decimale) + QStringLiteral(" g.");
        case Ntc::Grandezza::F0:
            return file + riga + campo + QStringLiteral(": F0") + tr + QStringLiteral(" = ") +
                   TestoGenerale(errore.valore, decimale) +
                   QStringLiteral(", fuori dall'intervallo fisico da ") +
                   TestoGenerale(Ntc::F0Minimo, decimale) + QStringLiteral(" a ") +
                   TestoGenerale(Ntc::F0Massimo, decimale) + QLatin1Char('.');
        case Ntc::Grandezza::TcStar:
            return file + riga + campo + QStringLiteral(": Tc*") + tr + QStringLiteral(" = ") +
                   TestoGenerale(errore.valore, decimale) +
                   QStringLiteral(" s, fuori dall'intervallo fisico da 0 a ") +
                   TestoGenerale(Ntc::TcStarMassimo, decimale) + QStringLiteral(" s.");
        }
        // Reached for a quantity other than the three above. It leaves the outer switch for the
        // general sentence at the end; without it control would fall into the next case and speak
        // of two distant points.
        break;
    }
    case Ntc::CodiceErroreFile::MagliaTroppoAmpia:
        // The distance is rounded to one decimal, 12.34 giving "12,3", while the permitted maximum
        // is written in full from its constant. The line named is errore.riga alone; the neighbour
        // is identified by its ID.
        return file + riga + QStringLiteral(": il punto ") + QString::number(errore.id) +
               QStringLiteral(" dista ") + NumeroBreve(errore.valore, 1, decimale) +
               QStringLiteral(" km dal punto ") + QString::number(errore.idVicino) +
               QStringLiteral(", suo vicino nel reticolo: i punti vicini distano circa 5,5 km, al più ") +
               TestoGenerale(Ntc::DistanzaVicinoMassima, decimale) + QStringLiteral(" km.");
    }
    return file + QStringLiteral(" non si può usare.");
}

} // namespace Brivona
