/*
 * Holds the table of file formats offered for a site spectrum and sends a curve to the writer of
 * the chosen one. Menus, dialogs and short names all rest on the same table, which the lookups
 * scan from the top. TestoNelFormato does not consult it: its switch ties each format to a writer,
 * so a new format needs both a row and a case.
 */
#include "sito/formatisito.h"

#include "sito/curventc.h"

namespace Brivona {

const std::array<DescrizioneFormato, 9> &FormatiSito() {
    // Built once at the first call and kept until the program ends, so references to its rows stay
    // valid. The size is written out here and in the header: with too few rows the remainder would
    // be zero-filled, with null texts.
    static const std::array<DescrizioneFormato, 9> formati{{
        {FormatoSito::Testo, "testo", "File spettro...", "File spettro (*.txt)|*.txt", "txt"},
        {FormatoSito::Csv, "csv", "CSV...", "File CSV (*.csv)|*.csv", "csv"},
        {FormatoSito::Tsv, "tsv", "TSV...", "File TSV (*.tsv)|*.tsv", "tsv"},
        {FormatoSito::Csi, "csi", "CSI (SAP2000, ETABS, CSiBridge)...", "File di testo CSI (*.txt)|*.txt",
         "txt"},
        {FormatoSito::Midas, "midas", "Midas Gen / Civil...", "Spettro Midas (*.spd)|*.spd", "spd"},
        {FormatoSito::OpenSeesTcl, "opensees", "OpenSees (Tcl)...", "Script Tcl (*.tcl)|*.tcl", "tcl"},
        {FormatoSito::OpenSeesPython, "openseespy", "OpenSees (Python)...", "Script Python (*.py)|*.py",
         "py"},
        {FormatoSito::Robot, "robot", "Robot...", "File di testo Robot (*.txt)|*.txt", "txt"},
        {FormatoSito::Straus7, "straus7", "Straus7...", "File di testo Straus7 (*.txt)|*.txt", "txt"},
    }};
    return formati;
}

const DescrizioneFormato &Descrizione(FormatoSito formato) {
    for (const DescrizioneFormato &d : FormatiSito()) {
        if (d.formato == formato) {
            return d;
        }
    }
    // A value without a row gets the first one, the spectrum file, so the reference always points
    // to a real description.
    return FormatiSito().front();
}

std::optional<FormatoSito> FormatoDaChiave(const QString &chiave) {
    for (const DescrizioneFormato &d : FormatiSito()) {
        // The comparison is case-sensitive: "csi" is found, "CSI" gives nullopt.
        if (chiave == QLatin1String(d.chiave)) {
            return d.formato;
        }
    }
    return std::nullopt;
}

QByteArray TestoNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                           const OpzioniSolutore &opzioni) {
    // A copy, because the OpenSees cases overwrite the language: the format decides it, whatever
    // the caller's options say.
    OpzioniSolutore o = opzioni;
    TestoSolutore t;
    switch (formato) {
    case FormatoSito::Testo:
        // The one case that uses titolo; it returns directly because this writer gives plain
        // bytes, with no outcome to check.
        return TestoFileSpettroNtc(titolo, curva);
    case FormatoSito::Csv:
        t = TestoCsvCurva(curva, o);
        break;
    case FormatoSito::Tsv:
        t = TestoTsvCurva(curva, o);
        break;
    case FormatoSito::Csi:
        t = TestoCsi(curva, o);
        break;
    case FormatoSito::Midas:
        t = TestoMidas(curva, o);
        break;
    case FormatoSito::OpenSeesTcl:
        o.linguaggio = OpzioniSolutore::LinguaggioOpenSees::Tcl;
        t = TestoOpenSees(curva, o);
        break;
    case FormatoSito::OpenSeesPython:
        o.linguaggio = OpzioniSolutore::LinguaggioOpenSees::Python;
        t = TestoOpenSees(curva, o);
        break;
    case FormatoSito::Robot:
        t = TestoRobot(curva, o);
        break;
    case FormatoSito::Straus7:
        t = TestoStraus7(curva, o);
        break;
    }
    // A refusal by the writer reaches the caller only as an empty array, so test for that before
    // saving.
    return t.ok() ? t.testo : QByteArray();
}

} // namespace Brivona
