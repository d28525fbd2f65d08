// Long random sessions on real document windows: thousands of bounded random
// operations (typing, huge exponents, control characters, pasted megabyte
// texts, option and button clicks, the table switch, windows opened and
// closed), with the invariants checked after every step. The seed comes from
// BRIVONA_SEME (printed on failure); BRIVONA_PASSI sets the number of steps.
#include "engine/griglia.h"
#include "engine/validazione.h"
#include "formati/filespettro.h"
#include "formati/periodo.h"
#include "numtext/formato.h"
#include "numtext/generale.h"
#include "numtext/lettura.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "support/messaggiregistrati.h"
#include "support/regionalifissate.h"
#include "ui/dialogocomune.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

using namespace Brivona;
using Brivona::Prove::MessaggiRegistrati;
using Brivona::Prove::RegionaliFissate;

namespace {

// Floats are compared exactly, since a refused input must not touch them at all. A field added to
// StatoSpettro must be added here too, or a change to it would go unnoticed.
bool StatiUguali(const StatoSpettro &a, const StatoSpettro &b) {
    return a.Zona == b.Zona && a.Suolo == b.Suolo && a.S == b.S && a.TB == b.TB && a.TC == b.TC &&
           a.TD == b.TD && a.ag == b.ag && a.q == b.q && a.T == b.T && a.NumPunti == b.NumPunti &&
           a.vT == b.vT && a.vSd == b.vSd;
}

// One generator feeds both the steps and the answers of the file dialog, so the seed settles the
// whole sequence of draws. Adding or removing a single draw shifts all that follow it, and a seed
// noted earlier then leads to a different session.
class Sessione {
public:
    Sessione(quint32 seme, QTemporaryDir &cartella) : m_caso(seme), m_cartella(cartella) {
        // One request in three is cancelled. The others choose among four names, s0.txt to s3.txt,
        // so files are soon overwritten by later curves, from the same window or another. The
        // lambda holds this, so a Sessione must stay where it was built.
        m_dialogo.ImpostaRisponditore([this](const RichiestaDialogo &richiesta) {
            RispostaDialogo risposta;
            if (m_caso.bounded(3) == 0)
                return risposta; // cancel
            risposta.confermato = true;
            risposta.percorso = m_cartella.filePath(QStringLiteral("s%1.txt").arg(m_caso.bounded(4)));
            risposta.filtroScelto = richiesta.filtroScelto;
            m_scritto = risposta.percorso;
            return risposta;
        });
        Apri();
    }

    QString Passo(int passo);

private:
    void Apri() {
        auto finestra = std::make_unique<frmDocument>(nullptr, &m_dialogo);
        finestra->show();
        m_finestre.push_back(std::move(finestra));
    }
    template <typename W> W *Controllo(frmDocument &f, const QString &nome) { return f.findChild<W *>(nome); }
    QString TestoCasuale();
    QString Verifica(frmDocument &f, bool curvaAppenaCalcolata);

    QRandomGenerator m_caso;
    QTemporaryDir &m_cartella;
    // Declared before m_finestre, so it is destroyed after the windows that hold a pointer to it.
    DialogoComune m_dialogo;
    std::vector<std::unique_ptr<frmDocument>> m_finestre;
    MessaggiRegistrati m_messaggi;
    // Path of the last confirmed dialog. It says something about the current step only if cleared
    // before the click.
    QString m_scritto;
};

// The text is never empty, which the paste loop in Passo relies on. Four draws in ten give a
// special form: an exponent up to 999999, its negative counterpart, an integer from 1 to 39999 (on
// both sides of the 32763 limit), or a control character before a number. The other six mix 1 to
// 11 characters of the alphabet, which includes no-break spaces, a typographic apostrophe and the
// Arabic decimal separator.
QString Sessione::TestoCasuale() {
    static const QString alfabeto = QStringLiteral("0123456789,.-+eEdD xq\u00A0\u202F\u2019\u066B");
    switch (m_caso.bounded(10)) {
    case 0:
        return QStringLiteral("1e%1").arg(m_caso.bounded(1, 1000000));
    case 1:
        return QStringLiteral("-1e-%1").arg(m_caso.bounded(1, 1000000));
    case 2:
        return QString::number(m_caso.bounded(1, 40000));
    case 3:
        return QString(QChar(char16_t(m_caso.bounded(1, 32)))) + QString::number(m_caso.bounded(100));
    default: {
        QString t;
        const int n = m_caso.bounded(1, 12);
        for (int i = 0; i < n; ++i)
            t += alfabeto[m_caso.bounded(int(alfabeto.size()))];
        return t;
    }
    }
}

// Draws a window and a number from 0 to 99 whose ranges weight the operations: 45 in 100 type, 16
// press Calcola, 4 write a file. The operation is followed by the checks on messages and then by
// Verifica. An empty result means the step passed; otherwise it describes the operation and what
// went wrong.
QString Sessione::Passo(int passo) {
    // There is always a window to draw: the constructor opens one, and closing requires more than
    // one.
    frmDocument &f = *m_finestre[std::size_t(m_caso.bounded(int(m_finestre.size())))];
    static const QStringList caselle = {QStringLiteral("TxtQ"),    QStringLiteral("txtNpunti"),
                                        QStringLiteral("txtT(0)"), QStringLiteral("txtT(1)"),
                                        QStringLiteral("txtT(2)"), QStringLiteral("txtTitolo")};
    const StatoSpettro prima = f.Stato();
    const qsizetype messaggiPrima = m_messaggi.ricevuti.size();
    // True where the step may calculate. It both permits a refusal message and asks Verifica for
    // the full comparison of the curve.
    bool calcolo = false;
    QString descrizione;
    const int scelta = m_caso.bounded(100);
    if (scelta < 45) {
        QLineEdit *casella = Controllo<QLineEdit>(f, caselle[m_caso.bounded(int(caselle.size()))]);
        casella->setFocus();
        // Half of the time the old text stays, so the new characters mix with it and make longer,
        // odder inputs.
        if (m_caso.bounded(2) == 0)
            casella->selectAll();
        const QString testo = TestoCasuale();
        descrizione = casella->objectName() + QStringLiteral(" << ") + testo;
        // Printable ASCII goes in as ordinary keys; control characters and the rest arrive as the
        // text of a key event.
        for (QChar c : testo) {
            if (c.unicode() < 128 && c.unicode() >= 32)
                QTest::keyClick(casella, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, casella, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // The period boxes stand at positions 2 to 4 of caselle, so txtT(0) gives 0 and txtT(2)
        // gives 2. TxtQ gives -2, txtNpunti -1 and txtTitolo 3, which the range test leaves out.
        const int indice = caselle.indexOf(casella->objectName()) - 2;
        if (indice >= 0 && indice <= 2) {
            // The typed box's last reading decides T, as the update computes it.
            const TestiPeriodo atteso = CalcolaTestiPeriodo(
                prima, indice, ValoreNumerico(casella->text(), FonteRegionale::Correnti()),
                FonteRegionale::Correnti());
            // When the final text is not accepted, T is not compared, because earlier keys of the
            // same step may already have changed it.
            if (atteso.accettato && std::isfinite(atteso.T) && f.Stato().T != atteso.T)
                return descrizione + QStringLiteral(": T not taken from the box");
        }
    } else if (scelta < 50) {
        QLineEdit *casella = Controllo<QLineEdit>(f, caselle[m_caso.bounded(int(caselle.size()))]);
        casella->setFocus();
        casella->selectAll();
        const QString pezzo = TestoCasuale();
        QString grande;
        grande.reserve(1 << 20);
        // The loop ends because pezzo has at least one character. The result may pass 1048576
        // characters by a part of pezzo.
        while (grande.size() < (1 << 20))
            grande += pezzo;
        QApplication::clipboard()->setText(grande);
        QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
        descrizione = casella->objectName() + QStringLiteral(" pasted 1 MiB of ") + pezzo;
    } else if (scelta < 58) {
        const int i = m_caso.bounded(4);
        QTest::mouseClick(Controllo<QRadioButton>(f, QStringLiteral("OptZona(%1)").arg(i)), Qt::LeftButton);
        descrizione = QStringLiteral("zone %1").arg(i + 1);
    } else if (scelta < 66) {
        const int i = m_caso.bounded(3);
        QTest::mouseClick(Controllo<QRadioButton>(f, QStringLiteral("OptSuolo(%1)").arg(i)), Qt::LeftButton);
        descrizione = QStringLiteral("soil %1").arg(i + 1);
    } else if (scelta < 82) {
        calcolo = true;
        QTest::mouseClick(Controllo<QPushButton>(f, QStringLiteral("cmdCalcola")), Qt::LeftButton);
        descrizione = QStringLiteral("Calcola");
    } else if (scelta < 87) {
        QTest::mouseClick(Controllo<QPushButton>(f, QStringLiteral("cmdValori")), Qt::LeftButton);
        descrizione = QStringLiteral("Valori");
    } else if (scelta < 91) {
        // Without this, a cancelled dialog would leave the path of an earlier step, and an old
        // file would be compared with the new curve.
        m_scritto.clear();
        calcolo = true;
        QTest::mouseClick(Controllo<QPushButton>(f, QStringLiteral("cmdFile")), Qt::LeftButton);
        descrizione = QStringLiteral("Scrive File");
        if (!m_scritto.isEmpty() && m_messaggi.ricevuti.size() == messaggiPrima) {
            QFile file(m_scritto);
            // Opened without the Text flag, so the line ends are compared byte for byte as well.
            if (!file.open(QIODevice::ReadOnly) ||
                file.readAll() != TestoFileSpettro(f.IntestazioneFile(), f.Stato()))
                return descrizione + QStringLiteral(": the file differs from the curve");
        }
    } else if (scelta < 96) {
        QWidget *attivo = QApplication::focusWidget();
        descrizione = QStringLiteral("Enter");
        // The focus belongs to the whole application and may be in another window or nowhere. The
        // key is sent only inside f, the window whose state is checked below.
        if (attivo && f.isAncestorOf(attivo)) {
            // On a command button Enter presses it: Calcola and Scrive File
            // calculate (and may refuse).
            const QString nome = attivo->objectName();
            if (nome == QLatin1String("cmdCalcola") || nome == QLatin1String("cmdFile")) {
                calcolo = true;
                descrizione += QStringLiteral(" on ") + nome;
            }
            QTest::keyClick(attivo, Qt::Key_Return);
        }
    } else if (scelta < 98 && m_finestre.size() < 3) {
        Apri();
        descrizione = QStringLiteral("new window");
        // A window must open with its curve already calculated, so it gets the full check at once.
        return Verifica(*m_finestre.back(), true).isEmpty() ? QString() : descrizione;
    } else if (m_finestre.size() > 1) {
        // The erased window may be f itself, so the step returns here without using f again.
        m_finestre.erase(m_finestre.begin() + m_caso.bounded(int(m_finestre.size())));
        return QString();
    } else {
        return QString();
    }

    // Refusals: only a calculation shows a message, one per refusal, with
    // one of the two texts, and then nothing changed.
    const qsizetype nuovi = m_messaggi.ricevuti.size() - messaggiPrima;
    bool rifiutato = false;
    if (nuovi > 0) {
        // Messages are counted per step, so one shown by typing, by an option or by the table
        // switch is an error whatever its text.
        if (!calcolo || nuovi != 1)
            return descrizione + QStringLiteral(": unexpected message ") + m_messaggi.ricevuti.last().testo;
        const QString testo = m_messaggi.ricevuti.last().testo;
        if (testo != QStringLiteral("Il fattore di struttura q deve essere un numero maggiore di zero.") &&
            testo != QStringLiteral(
                         "Il numero di intervalli del diagramma deve essere un numero intero da 1 a 32763."))
            return descrizione + QStringLiteral(": message ") + testo;
        if (!StatiUguali(prima, f.Stato()))
            return descrizione + QStringLiteral(": a refused input changed the state");
        rifiutato = true;
    }
    if (QApplication::activeModalWidget())
        return descrizione + QStringLiteral(": a modal window is open");
    // After a refusal the old curve stays while T may have been retyped since, so only the ranges
    // and sizes are checked.
    const QString errore = Verifica(f, calcolo && !rifiutato);
    Q_UNUSED(passo);
    return errore.isEmpty() ? QString() : descrizione + QStringLiteral(": ") + errore;
}

// Checks in two levels: ranges and matching sizes after each step that reaches it, and the values
// of the curve, the table, the chart and txtSd only when the caller says the curve is fresh.
QString Sessione::Verifica(frmDocument &f, bool curvaAppenaCalcolata) {
    const StatoSpettro &s = f.Stato();
    if (!FattoreQValido(s.q))
        return QStringLiteral("q %1 stored").arg(s.q);
    if (s.Zona < 1 || s.Zona > 4 || s.Suolo < 1 || s.Suolo > 3 || !std::isfinite(s.T))
        return QStringLiteral("zone, soil or T out of range");
    if (s.NumPunti < 2 || std::size_t(s.NumPunti) != s.vT.size() || s.vT.size() != s.vSd.size())
        return QStringLiteral("NumPunti %1 with %2 periods").arg(s.NumPunti).arg(s.vT.size());
    // The table has a heading row and the chart has none: 22 points make 23 table rows and 22
    // chart rows.
    if (f.Grid1()->Tabella().righe != s.NumPunti + 1 || f.Graph1()->Dati().righe != s.NumPunti)
        return QStringLiteral("NumPunti %1, table rows %2, chart rows %3")
            .arg(s.NumPunti)
            .arg(f.Grid1()->Tabella().righe)
            .arg(f.Graph1()->Dati().righe);
    if (!curvaAppenaCalcolata)
        return QString();
    // Right after a calculation every shown Sd is SpettroSd of its period.
    const TabellaValori &tabella = f.Grid1()->Tabella();
    const DatiGrafico &dati = f.Graph1()->Dati();
    // Rows of table and chart count from 1 and the vectors from 0, so point 1 is vT[0]. Exact
    // comparison holds because widening a float to double loses nothing, and a NaN in Sd is caught
    // since it differs even from itself.
    for (int i = 1; i <= s.NumPunti; ++i) {
        const float periodo = s.vT[std::size_t(i - 1)];
        const float sd = SpettroSd(s, periodo);
        if (s.vSd[std::size_t(i - 1)] != sd || dati.Valore(i, 1) != double(periodo) ||
            dati.Valore(i, 2) != double(sd) ||
            tabella.Testo(i, 1) != FormatoCifre(3, double(periodo), FonteRegionale::Correnti()) ||
            tabella.Testo(i, 2) != FormatoCifre(3, double(sd), FonteRegionale::Correnti()))
            return QStringLiteral("point %1 (T %2) is not SpettroSd").arg(i).arg(double(periodo));
    }
    // The chart keeps Sd at the current T in row 2, column 10, so the marker needs at least two
    // points.
    if (s.NumPunti >= 2 && dati.Valore(2, 10) != double(SpettroSd(s, s.T)))
        return QStringLiteral("marker at T is not SpettroSd(T)");
    const QString sd = f.findChild<QLineEdit *>(QStringLiteral("txtSd"))->text();
    if (sd != FormatoCifre(3, double(SpettroSd(s, s.T)), FonteRegionale::Correnti()))
        return QStringLiteral("txtSd %1 is not Sd(T)").arg(sd);
    return QString();
}

} // namespace

class TestSessioniCasuali : public QObject {
    Q_OBJECT
private slots:
    void sessione_data();
    void sessione();
};

void TestSessioniCasuali::sessione_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("it_IT") << QStringLiteral("it_IT");
    QTest::newRow("en_US") << QStringLiteral("en_US");
    QTest::newRow("fr_FR") << QStringLiteral("fr_FR");
}

void TestSessioniCasuali::sessione() {
    QFETCH(QString, locale);
    const RegionaliFissate regionali(locale);
    bool ok = false;
    const quint32 seme = qEnvironmentVariable("BRIVONA_SEME").toUInt(&ok);
    // The seed must be settled before the next line, which reuses ok for the number of steps. An
    // unset or unreadable BRIVONA_SEME gives the fixed seed, so a plain run repeats the same
    // draws.
    const quint32 usato = ok ? seme : 20240611u;
    const int passiRichiesti = qEnvironmentVariableIntValue("BRIVONA_PASSI", &ok);
    const int passi = ok ? passiRichiesti : 1500;
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Declared after cartella and regionali, so its windows close while the folder and the
    // regional settings still exist.
    Sessione sessione(usato, cartella);
    // The same steps on every machine, however slow (a sanitized build too).
    for (int fatti = 0; fatti < passi; ++fatti) {
        // Errors come back as text because QVERIFY or QFAIL inside a helper would return only from
        // that helper, and the session would go on.
        const QString errore = sessione.Passo(fatti);
        if (!errore.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("seed %1 (BRIVONA_SEME=%1), step %2: %3").arg(usato).arg(fatti).arg(errore)));
    }
    qInfo("seed %u: %d steps", usato, passi);
}

QTEST_MAIN(TestSessioniCasuali)
#include "tst_sessionicasuali.moc"
