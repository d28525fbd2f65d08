/*
 * Turns a spectrum curve into the bytes of a chosen export format. One static table ties each
 * format to its short name and extension and serves lookups from either side, while a switch sends
 * the curve to its writer. A new format needs a row, a larger array size and a case.
 */
#include "sito/formatisito.h"

#include "sito/curventc.h"

namespace Brivona {

// Built on the first call and kept to the program's end, so the references Descrizione returns
// stay valid.
const std::array<DescrizioneFormato, 9> &FormatiSito() {
    static const std::array<DescrizioneFormato, 9> formati{{
        {FormatoSito::Testo, "testo", "txt"},
        {FormatoSito::Csv, "csv", "csv"},
        {FormatoSito::Tsv, "tsv", "tsv"},
        {FormatoSito::Csi, "csi", "txt"},
        {FormatoSito::Midas, "midas", "sgs"},
        {FormatoSito::OpenSeesTcl, "opensees", "tcl"},
        {FormatoSito::OpenSeesPython, "openseespy", "py"},
        {FormatoSito::Robot, "robot", "txt"},
        {FormatoSito::Straus7, "straus7", "txt"},
    }};
    return formati;
}

const DescrizioneFormato &Descrizione(FormatoSito formato) {
    for (const DescrizioneFormato &d : FormatiSito()) {
        if (d.formato == formato) {
            return d;
        }
    }
    // A value without a row gets the Testo description.
    return FormatiSito().front();
}

std::optional<FormatoSito> FormatoDaChiave(const QString &chiave) {
    for (const DescrizioneFormato &d : FormatiSito()) {
        // Case counts: "CSI" finds nothing.
        if (chiave == QLatin1String(d.chiave)) {
            return d.formato;
        }
    }
    return std::nullopt;
}

TestoSolutore FileNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                             const OpzioniSolutore &opzioni) {
    // A copy, because the OpenSees cases overwrite the caller's linguaggio with the one the format
    // implies.
    OpzioniSolutore o = opzioni;
    switch (formato) {
    case FormatoSito::Testo:
        return TestoFileSpettroNtc(titolo, curva);
    case FormatoSito::Csv:
        return TestoCsvCurva(curva, o);
    case FormatoSito::Tsv:
        return TestoTsvCurva(curva, o);
    case FormatoSito::Csi:
        return TestoCsi(curva, o);
    case FormatoSito::Midas:
        return TestoMidas(curva, o);
    case FormatoSito::OpenSeesTcl:
        o.linguaggio = OpzioniSolutore::LinguaggioOpenSees::Tcl;
        return TestoOpenSees(curva, o);
    case FormatoSito::OpenSeesPython:
        o.linguaggio = OpzioniSolutore::LinguaggioOpenSees::Python;
        return TestoOpenSees(curva, o);
    case FormatoSito::Robot:
        return TestoRobot(curva, o);
    case FormatoSito::Straus7:
        // Leaves the switch for the return below, which also catches values outside the
        // enumeration.
        break;
    }
    return TestoStraus7(curva, o);
}

QByteArray TestoNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                           const OpzioniSolutore &opzioni) {
    // The refusal's sentence is dropped here; callers that show it need FileNelFormato.
    const TestoSolutore t = FileNelFormato(formato, titolo, curva, opzioni);
    return t.ok() ? t.value() : QByteArray();
}

} // namespace Brivona
