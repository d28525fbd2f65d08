#include "esporta/esportasolutore.h"

#include "formati/curveordinanza.h"
#include "formati/filespettro.h"
#include "ordinanza/frmdocument.h"
#include "ui/modulodialogo.h"
#include "ui/salvaesportazione.h"
#include "vista/esportavista.h"

#include <QComboBox>
#include <QFormLayout>
#include <optional>

namespace Brivona {

namespace {

struct Formato {
    FormatoSolutore formato;
    const char *voce;
    const char *nome;
    const char *filtro; // "desc|pattern|..." of the save dialog
    const char *suffisso;
    const char *estensione;
    TestoSolutore (*scrivi)(const CurvaSpettro &, const OpzioniSolutore &);
};

constexpr std::array<Formato, 7> Formati{{
    {FormatoSolutore::Csi, "CSI (SAP2000, ETABS, CSiBridge)...", "CSI", "File di testo CSI (*.txt)|*.txt",
     "csi", "txt", TestoCsi},
    {FormatoSolutore::Midas, "Midas Gen / Civil...", "Midas", "Spettro Midas (*.sgs)|*.sgs", "midas", "sgs",
     TestoMidas},
    {FormatoSolutore::OpenSees, "OpenSees (Tcl, Python)...", "OpenSees",
     "Script Tcl (*.tcl)|*.tcl|Script Python (*.py)|*.py", "opensees", "tcl", TestoOpenSees},
    {FormatoSolutore::Robot, "Robot...", "Robot", "File di testo Robot (*.txt)|*.txt", "robot", "txt",
     TestoRobot},
    {FormatoSolutore::Straus7, "Straus7...", "Straus7", "File di testo Straus7 (*.txt)|*.txt", "straus7",
     "txt", TestoStraus7},
    {FormatoSolutore::Csv, "CSV...", "CSV", "File CSV (*.csv)|*.csv", "csv", "csv", TestoCsvCurva},
    {FormatoSolutore::Tsv, "TSV...", "TSV", "File TSV (*.tsv)|*.tsv", "tsv", "tsv", TestoTsvCurva},
}};

const Formato &Di(FormatoSolutore formato) {
    for (const Formato &f : Formati) {
        if (f.formato == formato) {
            return f;
        }
    }
    return Formati.front();
}

} // namespace

bool AccettaFrequenza(FormatoSolutore formato) {
    return formato != FormatoSolutore::Midas && formato != FormatoSolutore::Robot;
}

QString VoceSolutore(FormatoSolutore formato) {
    return QString::fromUtf8(Di(formato).voce);
}

QString NomeSolutore(FormatoSolutore formato) {
    return QString::fromUtf8(Di(formato).nome);
}

DialogoSolutore::DialogoSolutore(FormatoSolutore formato, const std::vector<TipoSpettro> &altri,
                                 QWidget *genitore)
    : QDialog(genitore), m_cmbSpettro(new QComboBox(this)), m_cmbUnita(new QComboBox(this)),
      m_cmbAscissa(AccettaFrequenza(formato) ? new QComboBox(this) : nullptr) {
    setObjectName(QStringLiteral("DialogoSolutore"));
    setWindowTitle(QStringLiteral("Esporta per ") + NomeSolutore(formato));
    m_spettri.push_back(TipoSpettro::Progetto);
    m_spettri.insert(m_spettri.end(), altri.begin(), altri.end());
    m_cmbSpettro->setObjectName(QStringLiteral("cmbSpettro"));
    for (TipoSpettro tipo : m_spettri) {
        m_cmbSpettro->addItem(TitoloSpettro(tipo));
    }
    m_cmbUnita->setObjectName(QStringLiteral("cmbUnita"));
    m_cmbUnita->addItems({QStringLiteral("g"), QStringLiteral("m/s\u00B2")});
    if (m_cmbAscissa) {
        m_cmbAscissa->setObjectName(QStringLiteral("cmbAscissa"));
        m_cmbAscissa->addItems({QStringLiteral("Periodo T [s]"), QStringLiteral("Frequenza f [Hz]")});
    }

    auto *modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("Spettro:"), m_cmbSpettro);
    modulo->addRow(QStringLiteral("Unit\u00E0 delle accelerazioni:"), m_cmbUnita);
    if (m_cmbAscissa) {
        modulo->addRow(QStringLiteral("Ascissa:"), m_cmbAscissa);
    }
    ComponiModulo(*this, modulo);
    m_cmbSpettro->setFocus(Qt::OtherFocusReason);
}

SceltaSolutore DialogoSolutore::Scelta() const {
    SceltaSolutore scelta;
    const int spettro = m_cmbSpettro->currentIndex();
    scelta.tipo = spettro >= 0 && std::size_t(spettro) < m_spettri.size() ? m_spettri[std::size_t(spettro)]
                                                                          : TipoSpettro::Progetto;
    scelta.opzioni.unita =
        m_cmbUnita->currentIndex() == 1 ? OpzioniSolutore::Unita::MetriSecondo2 : OpzioniSolutore::Unita::G;
    scelta.opzioni.ascissa = m_cmbAscissa && m_cmbAscissa->currentIndex() == 1
                                 ? OpzioniSolutore::Ascissa::Frequenza
                                 : OpzioniSolutore::Ascissa::Periodo;
    return scelta;
}

void ChiediEsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato) {
    auto *dialogo = new DialogoSolutore(formato, finestra.AltriSpettriScelti().Spettri(), &finestra);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialogo, &QDialog::accepted, &finestra, [&finestra, formato, dialogo] {
        const SceltaSolutore scelta = dialogo->Scelta();
        // The file is asked for once the dialog has closed and gone.
        QMetaObject::invokeMethod(
            &finestra, [&finestra, formato, scelta] { EsportaPerSolutore(finestra, formato, scelta); },
            Qt::QueuedConnection);
    });
    dialogo->open();
}

EsitoSalvataggio EsportaPerSolutore(frmDocument &finestra, FormatoSolutore formato,
                                    const SceltaSolutore &scelta) {
    const Formato &f = Di(formato);
    const QString nome =
        IntestazioneDescrittiva(finestra.Stato(), finestra.Ambiente().Separatori().decimale) +
        QLatin1Char('-') + NomeSpettro(scelta.tipo) + QLatin1Char('-') + QLatin1String(f.suffisso) +
        QLatin1Char('.') + QLatin1String(f.estensione);
    return SalvaDaFinestra(
        finestra, QStringLiteral("Esporta per ") + NomeSolutore(formato), QString::fromUtf8(f.filtro), nome,
        [&](const SceltaFile &file) -> Esito<QByteArray, Errore> {
            OpzioniSolutore opzioni = scelta.opzioni;
            if (formato == FormatoSolutore::OpenSees) {
                opzioni.linguaggio = file.filtro == 2 ? OpzioniSolutore::LinguaggioOpenSees::Python
                                                      : OpzioniSolutore::LinguaggioOpenSees::Tcl;
            }
            const CurvaSpettro curva =
                CurvaOrdinanza(finestra.Stato(), scelta.tipo, finestra.AltriSpettriScelti().Smorzamento());
            const TestoSolutore testo = f.scrivi(curva, opzioni);
            if (!testo.ok()) {
                return Errore::Rifiuto(testo.motivo);
            }
            return testo.testo;
        });
}

} // namespace Brivona
