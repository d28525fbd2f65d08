// The common dialog object: its filter form, the cancel error, the request
// it makes, and the real file dialog it puts that request into.
#include "ui/dialogocomune.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

using namespace Brivona;

namespace {

RisponditoreDialogo Risponde(std::optional<QString> percorso, int filtro = 0,
                             QList<RichiestaDialogo> *richieste = nullptr) {
    return [=](const RichiestaDialogo &richiesta) {
        if (richieste)
            richieste->append(richiesta);
        RispostaDialogo risposta;
        risposta.confermato = percorso.has_value();
        risposta.percorso = percorso.value_or(QString());
        risposta.filtroScelto = filtro;
        return risposta;
    };
}

// Whatever goes wrong in a test, no dialog stays open for long.
class ReteDiSicurezza {
public:
    ReteDiSicurezza() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            while (QWidget *aperto = QApplication::activeModalWidget())
                aperto->close();
        });
        m_timer.start(20000);
    }

private:
    QTimer m_timer;
};

} // namespace

class TestDialogoComune : public QObject {
    Q_OBJECT

private slots:
    void filtri_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("filtri");
        QTest::newRow("spectrum file") << "Tutti i Files (*.*)|*.*|Files Brivona (*.txt)|*.txt"
                                       << QStringList{"Tutti i Files (*.*)", "Files Brivona (*.txt)"};
        QTest::newRow("patterns not in the description")
            << "Testo|*.txt|Rich text|*.rtf" << QStringList{"Testo (*.txt)", "Rich text (*.rtf)"};
        QTest::newRow("several patterns")
            << "Documenti|*.rtf;*.txt" << QStringList{"Documenti (*.rtf *.txt)"};
        QTest::newRow("description without its pattern") << "Rtf|*.rtf|Solo" << QStringList{"Rtf (*.rtf)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filtri() {
        QFETCH(QString, filter);
        QFETCH(QStringList, filtri);
        QCOMPARE(DialogoComune::FiltriQt(filter), filtri);
    }

    void richiesta_data() {
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<int>("scelto");
        QTest::newRow("first") << 1 << 0;
        QTest::newRow("second") << 2 << 1;
        QTest::newRow("below range") << 0 << 0;
        QTest::newRow("above range") << 7 << 1;
    }
    void richiesta() {
        QFETCH(int, filterIndex);
        QFETCH(int, scelto);
        QList<RichiestaDialogo> richieste;
        DialogoComune dialogo;
        dialogo.ImpostaRisponditore(Risponde(QStringLiteral("/a/b.txt"), 0, &richieste));
        dialogo.InitDir = QStringLiteral("/iniziale");
        dialogo.Flags = FlagDialogo::ConfermaSovrascrittura | FlagDialogo::NascondiSolaLettura;
        dialogo.Filter = QStringLiteral("Tutti (*.*)|*.*|Testo (*.txt)|*.txt");
        dialogo.FilterIndex = filterIndex;
        dialogo.FileName = QStringLiteral("nome.txt");
        dialogo.DialogTitle = QStringLiteral("Salva con nome");
        QVERIFY(dialogo.ShowSave());
        QCOMPARE(richieste.size(), 1);
        const RichiestaDialogo &r = richieste[0];
        QCOMPARE(r.tipo, TipoDialogo::Salva);
        QCOMPARE(r.cartella, QStringLiteral("/iniziale"));
        QCOMPARE(r.nomeFile, QStringLiteral("nome.txt"));
        QCOMPARE(r.titolo, QStringLiteral("Salva con nome"));
        QCOMPARE(r.flags, 6);
        QCOMPARE(r.filtroScelto, scelto);
    }

    void confermato_data() {
        QTest::addColumn<bool>("salva");
        QTest::newRow("save") << true;
        QTest::newRow("open") << false;
    }
    void confermato() {
        QFETCH(bool, salva);
        DialogoComune dialogo;
        dialogo.Filter = QStringLiteral("Tutti (*.*)|*.*|Testo (*.txt)|*.txt");
        dialogo.ImpostaRisponditore(Risponde(QStringLiteral("/dati/spettri/prova.dati.txt"), 0));
        dialogo.FilterIndex = 2;
        QVERIFY(salva ? dialogo.ShowSave() : dialogo.ShowOpen());
        QCOMPARE(dialogo.FileName, QStringLiteral("/dati/spettri/prova.dati.txt"));
        QCOMPARE(dialogo.FileTitle, QStringLiteral("prova.dati.txt"));
        // The filter the user ended with.
        QCOMPARE(dialogo.FilterIndex, 1);
    }

    void annullato_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("save") << int(TipoDialogo::Salva);
        QTest::newRow("open") << int(TipoDialogo::Apri);
        QTest::newRow("printer") << int(TipoDialogo::Stampante);
    }
    void annullato() {
        QFETCH(int, tipo);
        DialogoComune dialogo;
        dialogo.ImpostaRisponditore(Risponde(std::nullopt));
        dialogo.FileName = QStringLiteral("offerto.txt");
        dialogo.FileTitle = QStringLiteral("prima");
        const auto mostra = [&] {
            switch (TipoDialogo(tipo)) {
            case TipoDialogo::Salva:
                return dialogo.ShowSave();
            case TipoDialogo::Apri:
                return dialogo.ShowOpen();
            case TipoDialogo::Stampante:
                return dialogo.ShowPrinter();
            }
            return true;
        };

        dialogo.CancelError = false;
        QCOMPARE(mostra(), false);
        QCOMPARE(dialogo.FileName, QStringLiteral("offerto.txt"));
        QCOMPARE(dialogo.FileTitle, QStringLiteral("prima"));

        dialogo.CancelError = true;
        int numero = 0;
        try {
            mostra();
        } catch (const ErroreDialogo &errore) {
            numero = errore.numero;
        }
        QCOMPARE(numero, 32755);
        QCOMPARE(dialogo.FileName, QStringLiteral("offerto.txt"));
    }

    void configura_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("conferma");
        QTest::newRow("save, ask before overwriting")
            << int(TipoDialogo::Salva) << 2 << int(QFileDialog::AnyFile) << true;
        QTest::newRow("save, no question")
            << int(TipoDialogo::Salva) << 0 << int(QFileDialog::AnyFile) << false;
        QTest::newRow("open an existing file") << int(TipoDialogo::Apri) << FlagDialogo::FileEsistente
                                               << int(QFileDialog::ExistingFile) << false;
        QTest::newRow("open any name") << int(TipoDialogo::Apri) << 0 << int(QFileDialog::AnyFile) << false;
    }
    void configura() {
        QFETCH(int, tipo);
        QFETCH(int, flags);
        QFETCH(int, modo);
        QFETCH(bool, conferma);
        QTemporaryDir cartella;
        RichiestaDialogo richiesta;
        richiesta.tipo = TipoDialogo(tipo);
        richiesta.flags = flags;
        richiesta.cartella = cartella.path();
        richiesta.nomeFile = QStringLiteral("offerto.txt");
        richiesta.filtri = QStringList{"Tutti i Files (*.*)", "Files Brivona (*.txt)"};
        richiesta.filtroScelto = 1;
        richiesta.titolo = QStringLiteral("Titolo");
        QFileDialog dialogo;
        DialogoComune::Configura(dialogo, richiesta);
        QVERIFY(dialogo.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialogo.acceptMode(),
                 richiesta.tipo == TipoDialogo::Salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        QCOMPARE(int(dialogo.fileMode()), modo);
        QCOMPARE(!dialogo.testOption(QFileDialog::DontConfirmOverwrite), conferma);
        QCOMPARE(dialogo.defaultSuffix(), QString());
        QCOMPARE(dialogo.nameFilters(), richiesta.filtri);
        QCOMPARE(dialogo.selectedNameFilter(), QStringLiteral("Files Brivona (*.txt)"));
        QCOMPARE(dialogo.directory().absolutePath(), QDir(cartella.path()).absolutePath());
        QCOMPARE(dialogo.windowTitle(), QStringLiteral("Titolo"));
    }

    // The real dialog, by keys: a name typed without extension stays so.
    void dialogoVeroSenzaEstensione() {
        QTemporaryDir cartella;
        DialogoComune dialogo;
        dialogo.CancelError = true;
        dialogo.InitDir = cartella.path();
        dialogo.Filter = QStringLiteral("Tutti i Files (*.*)|*.*|Files Brivona (*.txt)|*.txt");
        dialogo.FilterIndex = 2;
        dialogo.FileName = QStringLiteral("offerto.txt");
        const ReteDiSicurezza rete;
        QTimer::singleShot(0, this, [] {
            auto *finestra = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!finestra)
                return;
            auto *nome = finestra->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!nome)
                return;
            nome->selectAll();
            QTest::keyClicks(nome, QStringLiteral("prova"));
            QTest::keyClick(nome, Qt::Key_Return);
        });
        bool confermato = false;
        try {
            confermato = dialogo.ShowSave();
        } catch (const ErroreDialogo &) {
        }
        QVERIFY(confermato);
        QCOMPARE(dialogo.FileName, QDir(cartella.path()).absoluteFilePath(QStringLiteral("prova")));
        QCOMPARE(dialogo.FileTitle, QStringLiteral("prova"));
        QCOMPARE(dialogo.FilterIndex, 2);
    }

    // The real dialog, by keys: Escape is a cancel, reported as the error.
    void dialogoVeroAnnullato() {
        DialogoComune dialogo;
        dialogo.CancelError = true;
        const ReteDiSicurezza rete;
        QTimer::singleShot(0, this, [] {
            if (QWidget *finestra = QApplication::activeModalWidget())
                QTest::keyClick(finestra, Qt::Key_Escape);
        });
        int numero = 0;
        try {
            dialogo.ShowOpen();
        } catch (const ErroreDialogo &errore) {
            numero = errore.numero;
        }
        QCOMPARE(numero, ErroreAnnullato);
    }
};

QTEST_MAIN(TestDialogoComune)
#include "tst_dialogocomune.moc"
