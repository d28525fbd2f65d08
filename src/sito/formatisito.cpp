#include "sito/formatisito.h"

#include "sito/curventc.h"

namespace Brivona {

const std::array<DescrizioneFormato, 9> &FormatiSito() {
    static const std::array<DescrizioneFormato, 9> formati{{
        {FormatoSito::Testo, "testo", "File spettro...", "File spettro (*.txt)|*.txt", "txt"},
        {FormatoSito::Csv, "csv", "CSV...", "File CSV (*.csv)|*.csv", "csv"},
        {FormatoSito::Tsv, "tsv", "TSV...", "File TSV (*.tsv)|*.tsv", "tsv"},
        {FormatoSito::Csi, "csi", "CSI (SAP2000, ETABS, CSiBridge)...", "File di testo CSI (*.txt)|*.txt",
         "txt"},
        {FormatoSito::Midas, "midas", "Midas Gen / Civil...", "Spettro Midas (*.sgs)|*.sgs", "sgs"},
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
    return FormatiSito().front();
}

std::optional<FormatoSito> FormatoDaChiave(const QString &chiave) {
    for (const DescrizioneFormato &d : FormatiSito()) {
        if (chiave == QLatin1String(d.chiave)) {
            return d.formato;
        }
    }
    return std::nullopt;
}

TestoSolutore FileNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                             const OpzioniSolutore &opzioni) {
    OpzioniSolutore o = opzioni;
    TestoSolutore t;
    switch (formato) {
    case FormatoSito::Testo:
        t.testo = TestoFileSpettroNtc(titolo, curva);
        break;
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
    return t;
}

QByteArray TestoNelFormato(FormatoSito formato, const QString &titolo, const CurvaSpettro &curva,
                           const OpzioniSolutore &opzioni) {
    const TestoSolutore t = FileNelFormato(formato, titolo, curva, opzioni);
    return t.ok() ? t.testo : QByteArray();
}

QString RifiutoOpzioni(FormatoSito formato, const OpzioniSolutore &opzioni) {
    if (opzioni.ascissa != OpzioniSolutore::Ascissa::Frequenza) {
        return QString();
    }
    if (formato == FormatoSito::Midas) {
        return MsgSoloPeriodi(ProgrammaSoloPeriodi::Midas);
    }
    if (formato == FormatoSito::Robot) {
        return MsgSoloPeriodi(ProgrammaSoloPeriodi::Robot);
    }
    return QString();
}

FormatoSito FormatoDelNome(FormatoSito scelto, const QString &percorso) {
    if (scelto != FormatoSito::OpenSeesTcl && scelto != FormatoSito::OpenSeesPython) {
        return scelto;
    }
    if (percorso.endsWith(QLatin1String(".py"), Qt::CaseInsensitive)) {
        return FormatoSito::OpenSeesPython;
    }
    if (percorso.endsWith(QLatin1String(".tcl"), Qt::CaseInsensitive)) {
        return FormatoSito::OpenSeesTcl;
    }
    return scelto;
}

} // namespace Brivona
