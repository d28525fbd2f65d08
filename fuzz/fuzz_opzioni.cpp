// The command line of brivona-spettro on any arguments (the input split at
// zero bytes). Besides running to its end:
// - an accepted command line keeps the rules: no operand, at most one kind
//   of output, none of them with -o, and the spectrum, unit and abscissa
//   only where they apply; the site options only with a site, which takes
//   no zone, other spectrum or chart; the records' options only with
//   --risposta or --verifica, whose files are the operands after them;
// - the options it read, written back in their long "--name=value" form,
//   read again to the same options;
// - NumeroConPuntoOVirgola accepts exactly its grammar and gives the C library's
//   correctly rounded value.
#include "cli/opzioni.h"
#include "comune.h"
#include "numtext/lettura.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Brivona;
using namespace Brivona::Cli;
using namespace Brivona::Fuzz;

namespace {

// Compares two parses field by field, for the round trip at the end of the fuzz entry point. A
// field added to OpzioniTestuali needs a clause here and an option in Riscritti; with only one of
// the two, the round trip either ignores the field or fails on it.
bool Uguali(const OpzioniTestuali &a, const OpzioniTestuali &b) {
    // Two fields count only for some outputs. valorePeriodo is skipped for File and Tabella, where
    // Riscritti writes no value, and filePeriodi is compared only for Periodi. Testing a.uscita
    // alone is enough, because the clause before has already found both outputs equal.
    return a.zona == b.zona && a.suolo == b.suolo && a.q == b.q && a.intervalli == b.intervalli &&
           a.output == b.output && a.locale == b.locale && a.uscita == b.uscita &&
           (a.uscita == Uscita::File || a.uscita == Uscita::Tabella || a.valorePeriodo == b.valorePeriodo) &&
           a.aiuto == b.aiuto && a.versione == b.versione && a.formato == b.formato && a.svg == b.svg &&
           a.png == b.png && a.spettro == b.spettro && a.smorzamento == b.smorzamento && a.unita == b.unita &&
           a.ascissa == b.ascissa && (a.uscita != Uscita::Periodi || a.filePeriodi == b.filePeriodi) &&
           a.sito.coordinate == b.sito.coordinate && a.sito.file == b.sito.file &&
           a.sito.datum == b.sito.datum && a.sito.vn == b.sito.vn && a.sito.classe == b.sito.classe &&
           a.sito.topografia == b.sito.topografia && a.sito.stato == b.sito.stato &&
           a.sito.qVerticale == b.sito.qVerticale && a.sito.isole == b.sito.isole &&
           a.sito.verticale == b.sito.verticale && a.sito.elastico == b.sito.elastico &&
           a.sito.parametri == b.sito.parametri && a.sito.comune == b.sito.comune &&
           a.sito.fileComuni == b.sito.fileComuni && a.elencoComuni == b.elencoComuni &&
           a.accelerogrammi.risposta == b.accelerogrammi.risposta &&
           a.accelerogrammi.verifica == b.accelerogrammi.verifica &&
           a.accelerogrammi.tipo == b.accelerogrammi.tipo &&
           a.accelerogrammi.periodoStruttura == b.accelerogrammi.periodoStruttura &&
           a.accelerogrammi.intervallo == b.accelerogrammi.intervallo &&
           a.accelerogrammi.scala == b.accelerogrammi.scala &&
           a.accelerogrammi.scalaMassima == b.accelerogrammi.scalaMassima &&
           a.accelerogrammi.grandezza == b.accelerogrammi.grandezza &&
           a.accelerogrammi.passo == b.accelerogrammi.passo &&
           a.accelerogrammi.unitaRegistrazioni == b.accelerogrammi.unitaRegistrazioni &&
           a.accelerogrammi.coppie == b.accelerogrammi.coppie;
}

// The records' options as long ones: the files after the first as operands.
QStringList RiscrittiRegistrazioni(const OpzioniTestuali::Accelerogrammi &a) {
    QStringList argomenti;
    // Returning here keeps file.first() below away from an empty list when no record was asked
    // for. The entry point has also checked by then that exactly one of the two lists is filled.
    if (!a.Richiesto())
        return argomenti;
    const bool risposta = !a.risposta.isEmpty();
    const QStringList &file = risposta ? a.risposta : a.verifica;
    // Only the first file is tied to the option by "="; the others follow as bare operands. Three
    // files a, b, c become "--risposta=a", "b", "c". This is why the entry point checks that no
    // file after the first starts with "-": written back bare, it would look like an option.
    argomenti << (risposta ? QStringLiteral("--risposta=") : QStringLiteral("--verifica=")) + file.first()
              << file.mid(1);
    if (risposta) {
        argomenti << QStringLiteral("--grandezza=") + a.grandezza;
    } else {
        // scala and scalaMassima are plain strings with a default, so they are written even when
        // nobody set them; the optional ones below are written only when they hold a value. With
        // --risposta none of this group is written, yet Uguali still compares it, so a value
        // accepted there would show up as a difference.
        argomenti << QStringLiteral("--scala=") + a.scala
                  << QStringLiteral("--scala-massima=") + a.scalaMassima;
        if (a.tipo)
            argomenti << QStringLiteral("--tipo=") + *a.tipo;
        if (a.periodoStruttura)
            argomenti << QStringLiteral("--periodo-struttura=") + *a.periodoStruttura;
        if (a.intervallo)
            argomenti << QStringLiteral("--intervallo=") + *a.intervallo;
        if (a.coppie)
            argomenti << QStringLiteral("--coppie");
    }
    // These two are written for both kinds of records, --risposta and --verifica.
    if (a.passo)
        argomenti << QStringLiteral("--passo=") + *a.passo;
    if (a.unitaRegistrazioni)
        argomenti << QStringLiteral("--unita-registrazioni=") + *a.unitaRegistrazioni;
    return argomenti;
}

// The site's options as long "--name=value" ones; none without a site.
QStringList RiscrittiSito(const OpzioniTestuali::Sito &s) {
    QStringList argomenti;
    if (!s.Richiesto())
        return argomenti;
    // The four ways to name a site. The entry point has checked that exactly one is set, so one of
    // these four options is written.
    if (s.coordinate)
        argomenti << QStringLiteral("--sito=") + *s.coordinate;
    if (s.file)
        argomenti << QStringLiteral("--siti=") + *s.file;
    if (s.comune)
        argomenti << QStringLiteral("--comune=") + *s.comune;
    if (s.fileComuni)
        argomenti << QStringLiteral("--comuni=") + *s.fileComuni;
    // Written even at their defaults, so the second reading also has to accept each default when
    // it is spelled out.
    argomenti << QStringLiteral("--datum=") + s.datum << QStringLiteral("--vn=") + s.vn
              << QStringLiteral("--classe=") + s.classe << QStringLiteral("--topografia=") + s.topografia
              << QStringLiteral("--stato=") + s.stato << QStringLiteral("--q-verticale=") + s.qVerticale;
    if (s.isole)
        argomenti << QStringLiteral("--isole=") + *s.isole;
    // The switches carry no value: an unset one can only be expressed by leaving it out.
    if (s.verticale)
        argomenti << QStringLiteral("--verticale");
    if (s.elastico)
        argomenti << QStringLiteral("--elastico");
    if (s.parametri)
        argomenti << QStringLiteral("--parametri");
    return argomenti;
}

QStringList Riscritti(const OpzioniTestuali &o) {
    // The list of comuni takes no other option but the regional settings.
    if (o.elencoComuni && !o.aiuto && !o.versione) {
        // No other field is written here, but Uguali compares them all. An option wrongly accepted
        // beside --elenco-comuni is therefore lost in the rewriting and found as a difference.
        QStringList argomenti{QStringLiteral("--elenco-comuni=") + *o.elencoComuni};
        if (o.locale)
            argomenti << QStringLiteral("--locale=") + *o.locale;
        return argomenti;
    }
    // A site takes no zone: its default stays as it was.
    // Neither does --risposta.
    QStringList argomenti = RiscrittiSito(o.sito) + RiscrittiRegistrazioni(o.accelerogrammi);
    // The zone is left out in these two cases but still compared by Uguali, so a zone other than
    // the default that got through beside --risposta makes the round trip fail.
    if (!o.sito.Richiesto() && o.accelerogrammi.risposta.isEmpty())
        argomenti << QStringLiteral("--zona=") + o.zona;
    // These three are written in every mode that gets here, so the parser has to accept them
    // beside a site and beside the records too.
    argomenti << QStringLiteral("--suolo=") + o.suolo << QStringLiteral("--fattore-q=") + o.q
              << QStringLiteral("--intervalli=") + o.intervalli;
    if (o.output)
        argomenti << QStringLiteral("--output=") + *o.output;
    if (o.locale)
        argomenti << QStringLiteral("--locale=") + *o.locale;
    // At most one output option is written. The three single-value outputs share valorePeriodo and
    // differ only in the option's name; File is expressed by writing none. A new Uscita value
    // needs its own case, or it would be written back as File.
    switch (o.uscita) {
    case Uscita::Periodo:
        argomenti << QStringLiteral("--periodo=") + o.valorePeriodo;
        break;
    case Uscita::Frequenza:
        argomenti << QStringLiteral("--frequenza=") + o.valorePeriodo;
        break;
    case Uscita::Pulsazione:
        argomenti << QStringLiteral("--pulsazione=") + o.valorePeriodo;
        break;
    case Uscita::Tabella:
        argomenti << QStringLiteral("--tabella");
        break;
    case Uscita::Periodi:
        argomenti << QStringLiteral("--periodi=") + o.filePeriodi;
        break;
    case Uscita::File:
        break;
    }
    argomenti << QStringLiteral("--formato=") + NomeFormato(o.formato)
              << QStringLiteral("--spettro=") + NomeSpettroOpzione(o.spettro)
              << QStringLiteral("--smorzamento=") + o.smorzamento
              << (o.unita == OpzioniSolutore::Unita::G ? QStringLiteral("--unita=g")
                                                       : QStringLiteral("--unita=ms2"))
              << (o.ascissa == OpzioniSolutore::Ascissa::Periodo ? QStringLiteral("--ascissa=periodo")
                                                                 : QStringLiteral("--ascissa=frequenza"));
    if (o.svg)
        argomenti << QStringLiteral("--svg=") + *o.svg;
    if (o.png)
        argomenti << QStringLiteral("--png=") + *o.png;
    if (o.aiuto)
        argomenti << QStringLiteral("--help");
    if (o.versione)
        argomenti << QStringLiteral("--version");
    return argomenti;
}

// The whole text: sign, digits with "." or "," (at least one digit), an
// exponent with e or E, optional sign and digits; finite.
std::optional<double> NumeroAtteso(const QString &testo) {
    std::string t;
    for (QChar c : testo) {
        // Rejected before the narrowing to char below, which could turn a foreign character into a
        // digit: U+0131 would keep only 0x31, the character "1".
        if (c.unicode() >= 128)
            return std::nullopt;
        // With the comma turned into a point, one flag covers both separators and strtod can read
        // the result: "1,5e2" becomes "1.5e2", that is 150.
        t.push_back(c == QLatin1Char(',') ? '.' : char(c.unicode()));
    }
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool cifre = false, punto = false;
    // A second separator ends the loop instead of failing at once. "1.2,3" stops at index 3 of 5
    // and is refused by the check that the whole text was used.
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == '.' && !punto))) {
        if (t[i] == '.')
            punto = true;
        else
            cifre = true;
        ++i;
    }
    // Refuses the empty text, a lone sign and a lone separator, while ".5" and "5." pass.
    if (!cifre)
        return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        const std::size_t inizio = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        // An exponent needs a digit: "1e" and "1e+" both end here.
        if (i == inizio)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    // strtod comes after the scan because it takes more than this grammar: leading spaces, "inf",
    // "nan", hexadecimal, and trailing text, which it ignores.
    const double valore = std::strtod(t.c_str(), nullptr);
    // Overflow, such as "1e999", gives infinity and is refused; a value too small, such as
    // "1e-999", comes out as a finite number and is kept.
    if (!std::isfinite(valore))
        return std::nullopt;
    return valore;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    const QByteArray tutto(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    QStringList argomenti;
    // Two zero bytes in a row, or one at the end, give an empty argument, so those are tried too.
    // Bytes that are not valid UTF-8 become replacement characters.
    for (const QByteArray &pezzo : tutto.split('\0'))
        argomenti << QString::fromUtf8(pezzo);
    // The text for the failure report; the quotes between arguments keep spaces and empty
    // arguments visible.
    const QString elenco = argomenti.join(QStringLiteral("\" \""));

    OpzioniTestuali opzioni;
    const std::optional<ErroreUso> errore = LeggiArgomenti(argomenti, opzioni);
    // A refused command line only owes a message. The options may be half filled at that point, so
    // no rule is checked on them.
    if (errore) {
        BRIVONA_VERIFICA(!errore->messaggio.isEmpty(), elenco);
    } else if (!opzioni.aiuto && !opzioni.versione) {
        const OpzioniTestuali::Accelerogrammi &a = opzioni.accelerogrammi;
        // The records' outputs have rules of their own (below).
        const bool registrazioni = a.Richiesto();
        // With records, -o may also go with --periodi, so they are left out here and get their own
        // check on uscita.
        BRIVONA_VERIFICA(registrazioni || !(opzioni.output && opzioni.uscita != Uscita::File), elenco);
        if (registrazioni) {
            BRIVONA_VERIFICA(a.risposta.isEmpty() != a.verifica.isEmpty(), elenco);
            BRIVONA_VERIFICA(opzioni.uscita == Uscita::File ||
                                 (opzioni.uscita == Uscita::Periodi && !a.risposta.isEmpty()),
                             elenco);
            BRIVONA_VERIFICA(!opzioni.svg && !opzioni.png && !opzioni.sito.file && !opzioni.sito.parametri,
                             elenco);
            // --verifica needs the type and exactly one of structure period and interval:
            // comparing the two has_value() with != is an exclusive or.
            BRIVONA_VERIFICA(a.verifica.isEmpty() ||
                                 (a.tipo && a.periodoStruttura.has_value() != a.intervallo.has_value()),
                             elenco);
            BRIVONA_VERIFICA(a.risposta.isEmpty() || (!opzioni.sito.Richiesto() && !a.tipo && !a.coppie),
                             elenco);
            for (const QString &f : (a.risposta.isEmpty() ? a.verifica : a.risposta).mid(1))
                BRIVONA_VERIFICA(!f.startsWith(QLatin1Char('-')), elenco);
        } else {
            // A fresh object supplies the defaults, so this check follows them if they change.
            const OpzioniTestuali::Accelerogrammi predefinite;
            BRIVONA_VERIFICA(!a.tipo && !a.periodoStruttura && !a.intervallo && !a.passo &&
                                 !a.unitaRegistrazioni && !a.coppie && a.scala == predefinite.scala &&
                                 a.scalaMassima == predefinite.scalaMassima &&
                                 a.grandezza == predefinite.grandezza,
                             elenco);
        }
        // True for the three single values and the table, the outputs that, like the charts, go
        // only with the design spectrum.
        const bool finestra = opzioni.uscita != Uscita::File && opzioni.uscita != Uscita::Periodi;
        BRIVONA_VERIFICA(
            opzioni.spettro == TipoSpettro::Progetto || !(finestra || opzioni.svg || opzioni.png), elenco);
        const bool solutore = opzioni.unita != OpzioniSolutore::Unita::G ||
                              opzioni.ascissa != OpzioniSolutore::Ascissa::Periodo;
        BRIVONA_VERIFICA(registrazioni || !solutore ||
                             (opzioni.uscita == Uscita::File && opzioni.formato != Formato::Testo),
                         elenco);
        const OpzioniTestuali::Sito predefinito;
        if (opzioni.sito.Richiesto()) {
            // Each optional counts as 1 when it is set, so the sum refuses both no source and two
            // sources for the site.
            BRIVONA_VERIFICA(int(bool(opzioni.sito.coordinate)) + int(bool(opzioni.sito.file)) +
                                     int(bool(opzioni.sito.comune)) + int(bool(opzioni.sito.fileComuni)) ==
                                 1,
                             elenco);
            BRIVONA_VERIFICA(opzioni.zona == OpzioniTestuali().zona, elenco);
            BRIVONA_VERIFICA(opzioni.spettro == TipoSpettro::Progetto && !opzioni.svg && !opzioni.png,
                             elenco);
            BRIVONA_VERIFICA(!opzioni.sito.parametri ||
                                 (opzioni.uscita == Uscita::File && opzioni.formato == Formato::Testo),
                             elenco);
        } else {
            BRIVONA_VERIFICA(opzioni.sito.datum == predefinito.datum && opzioni.sito.vn == predefinito.vn &&
                                 opzioni.sito.classe == predefinito.classe &&
                                 opzioni.sito.topografia == predefinito.topografia &&
                                 opzioni.sito.stato == predefinito.stato &&
                                 opzioni.sito.qVerticale == predefinito.qVerticale && !opzioni.sito.isole &&
                                 !opzioni.sito.verticale && !opzioni.sito.elastico && !opzioni.sito.parametri,
                             elenco);
        }
        // A new object, so nothing from the first reading can hide an option that Riscritti failed
        // to write.
        OpzioniTestuali ancora;
        const auto secondo = LeggiArgomenti(Riscritti(opzioni), ancora);
        // The macro evaluates the detail only when the condition fails, so the second Riscritti
        // does not run for inputs that pass.
        BRIVONA_VERIFICA(!secondo, elenco + QStringLiteral(" -> ") + Riscritti(opzioni).join(u' ') +
                                       QStringLiteral(": ") + (secondo ? secondo->messaggio : QString()));
        BRIVONA_VERIFICA(Uguali(opzioni, ancora), elenco);
    }

    // Every argument is also tried as a number, whether or not the command line was accepted.
    for (const QString &argomento : argomenti) {
        const std::optional<double> numero = NumeroConPuntoOVirgola(argomento);
        const std::optional<double> atteso = NumeroAtteso(argomento);
        // Checked in both directions: neither side may accept a text that the other refuses.
        BRIVONA_VERIFICA(numero.has_value() == atteso.has_value(), argomento);
        // The values must be equal with no tolerance, since both should be the double nearest to
        // the text.
        if (numero)
            BRIVONA_VERIFICA(*numero == *atteso && std::isfinite(*numero), argomento);
    }
    return 0;
}
