/*
 * Writes a curve for the format picked in a menu. A choice in the submenu gives a format,
 * ChiediEsportaPer opens a DialogoSolutore for it, and the accepted choice reaches EsportaPer
 * through the event loop, which asks for the file and has the text made. What differs between
 * formats in names, filters and writers is looked up in one constant table; the frequency rule and
 * the OpenSees language are handled apart from it.
 */
#include "vista/esportaper.h"

#include "ui/modulodialogo.h"
#include "ui/salvaesportazione.h"
#include "vista/esportavista.h"
#include "vista/voci.h"

#include <QComboBox>
#include <QFormLayout>
#include <QMenu>

namespace Brivona {

namespace {

// One row of the table. The strings are literals, so the pointers stay valid for the whole run,
// and scrivi has one signature for all the formats so that TestoPerSolutore can call it without a
// switch.
struct Formato {
    FormatoSolutore formato;
    const char *voce;
    const char *nome;
    const char *filtro; // "desc|pattern|..." of the save dialog
    const char *suffisso;
    const char *estensione;
    TestoSolutore (*scrivi)(const CurvaSpettro &, const OpzioniSolutore &);
};

// Rows are found by their formato, so their order here is free; the submenu follows
// FormatiSolutore. A new format needs a row here, an entry there and a larger size in both. The
// order of the patterns inside a filter does matter: EsportaPer reads the second OpenSees one as
// Python, and the extension given here belongs to the first.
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

// A linear search by value. A format without a row falls back to the first one, CSI, so the
// reference returned is valid for any argument.
const Formato &Di(FormatoSolutore formato) {
    for (const Formato &f : Formati) {
        if (f.formato == formato) {
            return f;
        }
    }
    return Formati.front();
}

} // namespace

// The dialog's constructor relies on this to decide whether the abscissa list exists at all. A
// format added later accepts the frequency unless it is named here.
bool AccettaFrequenza(FormatoSolutore formato) {
    return formato != FormatoSolutore::Midas && formato != FormatoSolutore::Robot;
}

QString VoceSolutore(FormatoSolutore formato) {
    return QString::fromUtf8(Di(formato).voce);
}

QString NomeSolutore(FormatoSolutore formato) {
    return QString::fromUtf8(Di(formato).nome);
}

QString FiltroSolutore(FormatoSolutore formato) {
    return QString::fromUtf8(Di(formato).filtro);
}

// For the name "Spettro" and OpenSees this gives "Spettro-opensees.tcl". The extension is the one
// of the first filter, even when the user goes on to pick Python.
QString NomeFileSolutore(FormatoSolutore formato, const QString &nome) {
    const Formato &f = Di(formato);
    return nome + QLatin1Char('-') + QLatin1String(f.suffisso) + QLatin1Char('.') +
           QLatin1String(f.estensione);
}

TestoSolutore TestoPerSolutore(FormatoSolutore formato, const CurvaSpettro &curva,
                               const OpzioniSolutore &opzioni) {
    return Di(formato).scrivi(curva, opzioni);
}

// m_curve keeps the number of curves, against which Scelta checks the index. The abscissa list is
// a null pointer for Midas and Robot, so every use of it has to test it first.
DialogoSolutore::DialogoSolutore(FormatoSolutore formato, const QStringList &curve,
                                 const OpzioniSolutore &iniziali, QWidget *genitore)
    : QDialog(genitore), m_curve(std::size_t(curve.size())), m_cmbSpettro(new QComboBox(this)),
      m_cmbUnita(new QComboBox(this)),
      m_cmbAscissa(AccettaFrequenza(formato) ? new QComboBox(this) : nullptr) {
    setObjectName(QStringLiteral("DialogoSolutore"));
    setWindowTitle(QStringLiteral("Esporta per ") + NomeSolutore(formato));
    m_cmbSpettro->setObjectName(QStringLiteral("cmbSpettro"));
    m_cmbSpettro->addItems(curve);
    m_cmbUnita->setObjectName(QStringLiteral("cmbUnita"));
    // The positions carry the meaning: 0 is g and 1 is m/s², here and in Scelta. Reordering the
    // entries means changing both.
    m_cmbUnita->addItems({QStringLiteral("g"), QStringLiteral("m/s\u00B2")});
    m_cmbUnita->setCurrentIndex(iniziali.unita == OpzioniSolutore::Unita::MetriSecondo2 ? 1 : 0);
    if (m_cmbAscissa) {
        m_cmbAscissa->setObjectName(QStringLiteral("cmbAscissa"));
        // Same convention as the unit: 0 is the period, 1 the frequency.
        m_cmbAscissa->addItems({QStringLiteral("Periodo T [s]"), QStringLiteral("Frequenza f [Hz]")});
        m_cmbAscissa->setCurrentIndex(iniziali.ascissa == OpzioniSolutore::Ascissa::Frequenza ? 1 : 0);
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

// Reads the lists as they stand at the call. With three curves the indexes 0 to 2 pass as they
// are; the -1 of an empty list becomes 0, so the caller must still have at least one curve before
// indexing with it.
SceltaPerSolutore DialogoSolutore::Scelta() const {
    SceltaPerSolutore scelta;
    const int spettro = m_cmbSpettro->currentIndex();
    scelta.curva = spettro >= 0 && std::size_t(spettro) < m_curve ? std::size_t(spettro) : 0;
    scelta.opzioni.unita =
        m_cmbUnita->currentIndex() == 1 ? OpzioniSolutore::Unita::MetriSecondo2 : OpzioniSolutore::Unita::G;
    scelta.opzioni.ascissa = m_cmbAscissa && m_cmbAscissa->currentIndex() == 1
                                 ? OpzioniSolutore::Ascissa::Frequenza
                                 : OpzioniSolutore::Ascissa::Periodo;
    return scelta;
}

// The window is captured by reference and must outlive the dialog and the queued call. Both the
// connection and the queued call have its widget as context, so they are dropped if the widget is
// destroyed first.
void ChiediEsportaPer(FinestraVista &finestra, FormatoSolutore formato, std::vector<CurvaPerSolutore> curve,
                      const OpzioniSolutore &iniziali, std::function<void(const OpzioniSolutore &)> ricorda) {
    // The entries are collected before the vector is moved into the lambda below, and in the same
    // order, so an index in the list is also an index in curve.
    QStringList voci;
    for (const CurvaPerSolutore &curva : curve) {
        voci << curva.voce;
    }
    QWidget &widget = finestra.Widget();
    auto *dialogo = new DialogoSolutore(formato, voci, iniziali, &widget);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(
        dialogo, &QDialog::accepted, &widget,
        [&finestra, &widget, formato, dialogo, curve = std::move(curve), ricorda = std::move(ricorda)] {
            // Read now and carried on by value, because the queued call below must not touch the
            // dialog.
            const SceltaPerSolutore scelta = dialogo->Scelta();
            // The options are remembered on acceptance, even if the save dialog that follows is
            // cancelled.
            if (ricorda) {
                ricorda(scelta.opzioni);
            }
            // The file is asked for once the dialog has closed and gone.
            QMetaObject::invokeMethod(
                &widget,
                [&finestra, formato, curva = curve[scelta.curva], opzioni = scelta.opzioni] {
                    EsportaPer(finestra, formato, curva, opzioni);
                },
                Qt::QueuedConnection);
        });
    dialogo->open();
}

// The curve's function runs inside the callback, so a cancelled save dialog never computes the
// curve. Capturing by reference works because SalvaDaFinestra calls the callback before it
// returns.
EsitoSalvataggio EsportaPer(const FinestraVista &finestra, FormatoSolutore formato,
                            const CurvaPerSolutore &curva, const OpzioniSolutore &opzioni) {
    return SalvaDaFinestra(finestra, QStringLiteral("Esporta per ") + NomeSolutore(formato),
                           FiltroSolutore(formato), NomeFileSolutore(formato, curva.nomeFile),
                           [&](const SceltaFile &file) {
                               // A copy, since the language is settled only now: for OpenSees the
                               // filter replaces whatever opzioni carried. Filters count from 1,
                               // so 2 is the Python pattern and anything else gives Tcl.
                               OpzioniSolutore scelte = opzioni;
                               if (formato == FormatoSolutore::OpenSees) {
                                   scelte.linguaggio = file.filtro == 2
                                                           ? OpzioniSolutore::LinguaggioOpenSees::Python
                                                           : OpzioniSolutore::LinguaggioOpenSees::Tcl;
                               }
                               return TestoPerSolutore(formato, curva.curva(), scelte);
                           });
}

// The submenu belongs to menu and goes with it. Each entry holds its own copy of scegli and of its
// format, so nothing here has to outlive the call except contesto, whose destruction drops the
// connections.
QMenu *AggiungiEsportaPer(QMenu &menu, QObject &contesto, std::function<void(FormatoSolutore)> scegli) {
    QMenu *solutori = menu.addMenu(QString::fromUtf8(VoceEsportaPer));
    solutori->setObjectName(QStringLiteral("MenuEsportaPer"));
    for (FormatoSolutore formato : FormatiSolutore) {
        Collega(solutori->addAction(VoceSolutore(formato)), contesto, [scegli, formato] { scegli(formato); });
    }
    return solutori;
}

} // namespace Brivona
