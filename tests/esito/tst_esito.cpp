// The one result and error type: a value or an error, the three failures
// with their texts, and the operation that has no value to give.
#include "esito/esito.h"
#include "numtext/errore.h"

#include <QTest>

#include <memory>
#include <string>

using namespace Brivona;

using ErroreStd = ErroreDi<std::string>;

class TestEsito : public QObject {
    Q_OBJECT
private slots:
    void errori_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("messaggio");
        QTest::addColumn<QString>("luogo");
        QTest::newRow("refused input") << int(TipoErrore::Rifiuto) << "Il valore di q non è valido."
                                       << "txtQ";
        QTest::newRow("input/output") << int(TipoErrore::Io) << "il disco è pieno"
                                      << "/tmp/spettro.txt";
        QTest::newRow("cancel") << int(TipoErrore::Annullato) << QString() << QString();
    }
    void errori() {
        QFETCH(int, tipo);
        QFETCH(QString, messaggio);
        QFETCH(QString, luogo);
        Errore errore;
        switch (TipoErrore(tipo)) {
        case TipoErrore::Rifiuto:
            errore = Errore::Rifiuto(messaggio, luogo);
            break;
        case TipoErrore::Io:
            errore = Errore::Io(luogo, messaggio);
            break;
        case TipoErrore::Annullato:
            errore = Errore::Annullato();
            break;
        }
        QCOMPARE(int(errore.tipo), tipo);
        QCOMPARE(errore.messaggio, messaggio);
        QCOMPARE(errore.luogo, luogo);
        const Esito<void, Errore> fallito(errore);
        QVERIFY(!fallito.ok());
        QCOMPARE(fallito.error(), errore);
        QCOMPARE(TestoErrore(fallito), messaggio);
    }

    void valori() {
        // Plain C++ texts, as the libraries without Qt have them.
        const Esito<int, ErroreStd> sette(7);
        QVERIFY(sette.ok());
        QVERIFY(bool(sette));
        QCOMPARE(sette.value(), 7);
        const Esito<int, ErroreStd> rifiutato(ErroreStd::Rifiuto("fuori intervallo", "--intervalli"));
        QVERIFY(!rifiutato);
        QCOMPARE(rifiutato.error().luogo, std::string("--intervalli"));
        // A value that can only be moved comes out whole.
        Esito<std::unique_ptr<int>, Errore> puntatore(std::make_unique<int>(3));
        const std::unique_ptr<int> preso = std::move(puntatore).value();
        QCOMPARE(*preso, 3);
        // Done: no error, no text.
        const Esito<void, Errore> fatto;
        QVERIFY(fatto.ok());
        QVERIFY(TestoErrore(fatto).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEsito)
#include "tst_esito.moc"
