// Graph1 after a run of partial updates (new periods, new curves, the
// logarithmic view switched on the way) against a chart that is given only
// the last data: the same axes and the same drawn points, in both views.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "ordinanza/grafico.h"
#include "ordinanza/mostraspettro.h"

#include <QTest>
#include <algorithm>

using namespace Brivona;

namespace {

// ParametriSuolo, AccelerazioneZona, q and the point count go in before CalcolaSpettro, which
// builds the curve from them. The period T is left to the caller, since it only places the marker.
StatoSpettro CurvaDiProva(int intervalli, std::int16_t suolo, float q) {
    StatoSpettro stato;
    ParametriSuolo(stato, suolo);
    AccelerazioneZona(stato, 1);
    stato.q = q;
    // n intervals have n + 1 ends. The cast holds for the longest curve used here: 32763 + 1 =
    // 32764, three short of the 16-bit maximum.
    stato.NumPunti = std::int16_t(intervalli + 1);
    CalcolaSpettro(stato);
    return stato;
}

// Gives the chart both the data and the series styles at each step, so the updated chart and the
// new one receive the same calls for the last step.
void Mostra(Grafico &grafico, const StatoSpettro &stato) {
    grafico.ImpostaDati(DatiSpettro(stato.NumPunti, stato.vT, stato.vSd, stato));
    for (const StileSpettro &voce : StiliSpettro) {
        grafico.ImpostaStile(voce.serie, voce.stile);
    }
}

// A step of the run: a curve (intervals, soil, q), the period, the view.
struct Passo {
    int intervalli;
    std::int16_t suolo;
    float q;
    float periodo;
    bool logaritmico;
};

} // namespace

// Lets a test data column carry the list of steps. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Passo>)

class TestGraficoAggiornamenti : public QObject {
    Q_OBJECT
private slots:
    void comeDaCapo_data() {
        QTest::addColumn<QList<Passo>>("passi");
        // The curve ends at 4 s, so the marker at 5 s lies beyond it; going back to 0.3 s must
        // leave no trace of the wider range.
        QTest::newRow("period beyond 4 s and back") << QList<Passo>{
            {20, 1, 1.5f, 0.3f, false}, {20, 1, 1.5f, 5.0f, false}, {20, 1, 1.5f, 0.3f, false}};
        QTest::newRow("period far out, then inside") << QList<Passo>{
            {20, 1, 1.5f, 12.0f, false}, {20, 1, 1.5f, 0.1f, false}, {20, 1, 1.5f, 3.9f, false}};
        // The last curve has 7 intervals after two of 20, so rows of the longer table must not
        // survive.
        QTest::newRow("new curves under a fixed period") << QList<Passo>{
            {20, 1, 1.5f, 0.5f, false}, {20, 3, 1.0f, 0.5f, false}, {7, 2, 4.0f, 0.5f, false}};
        QTest::newRow("long curve, period moves") << QList<Passo>{
            {32763, 1, 1.5f, 0.3f, false}, {32763, 1, 1.5f, 0.37f, false}, {32763, 1, 1.5f, 6.0f, false}};
        // The last step repeats the curve and the period of the one before and changes the view
        // alone.
        QTest::newRow("logarithmic view on the way") << QList<Passo>{{20, 1, 1.5f, 0.3f, false},
                                                                     {20, 1, 1.5f, 5.0f, true},
                                                                     {20, 2, 2.0f, 0.2f, true},
                                                                     {20, 2, 2.0f, 0.2f, false}};
    }

    void comeDaCapo() {
        QFETCH(QList<Passo>, passi);
        Grafico aggiornato;
        for (const Passo &passo : passi) {
            StatoSpettro stato = CurvaDiProva(passo.intervalli, passo.suolo, passo.q);
            stato.T = passo.periodo;
            // The view is set before the data, so a step with a new view also has its data arrive
            // in that view.
            aggiornato.ImpostaAsseLogaritmico(passo.logaritmico);
            Mostra(aggiornato, stato);
        }
        const Passo &ultimo = passi.constLast();
        StatoSpettro stato = CurvaDiProva(ultimo.intervalli, ultimo.suolo, ultimo.q);
        stato.T = ultimo.periodo;
        // The reference chart sees the last step alone, in the same order of calls: view, then
        // data and styles.
        Grafico nuovo;
        nuovo.ImpostaAsseLogaritmico(ultimo.logaritmico);
        Mostra(nuovo, stato);

        const DatiGrafico &dati = aggiornato.Dati();
        QCOMPARE(dati, nuovo.Dati());
        double periodoMassimo = 0.0;
        for (int i = 1; i <= dati.righe; ++i) {
            // Odd columns hold periods and the even column after each its ordinates. Column 9 is
            // the marker's period, so with T = 6 s the maximum is 6 and not the curve's 4.
            for (int c = 1; c <= DatiGrafico::Colonne; c += 2) {
                periodoMassimo = std::max(periodoMassimo, dati.Valore(i, c));
            }
        }
        // The view of the last step, then the other one.
        for (bool logaritmico : {ultimo.logaritmico, !ultimo.logaritmico}) {
            // The second pass switches both charts after their data are in, which also checks the
            // view that the last step did not use.
            aggiornato.ImpostaAsseLogaritmico(logaritmico);
            nuovo.ImpostaAsseLogaritmico(logaritmico);
            QCOMPARE(aggiornato.ScalaX(), nuovo.ScalaX());
            QCOMPARE(aggiornato.ScalaY(), nuovo.ScalaY());
            QCOMPARE(aggiornato.TaccheX(), nuovo.TaccheX());
            QCOMPARE(aggiornato.TaccheY(), nuovo.TaccheY());
            if (logaritmico) {
                QCOMPARE(aggiornato.ScalaX().minimo, 0.01); // the view's start, whatever the data
                QCOMPARE(aggiornato.ScalaX().massimo, periodoMassimo);
            } else {
                // Both show every point of the table.
                for (int i = 1; i <= dati.righe; ++i) {
                    for (int c = 1; c <= DatiGrafico::Colonne; c += 2) {
                        const double x = dati.Valore(i, c);
                        const double y = dati.Valore(i, c + 1);
                        QVERIFY2(aggiornato.ScalaX().minimo <= x && x <= aggiornato.ScalaX().massimo,
                                 qPrintable(QString::number(x)));
                        QVERIFY2(aggiornato.ScalaY().minimo <= y && y <= aggiornato.ScalaY().massimo,
                                 qPrintable(QString::number(y)));
                    }
                }
            }
            // A series goes by the number of its period column: 1 is the curve, 3, 5 and 7 the
            // corner periods, 9 the marker at T.
            for (int serie : {1, 3, 5, 7, 9}) {
                QCOMPARE(aggiornato.LineaDisegnata(serie), nuovo.LineaDisegnata(serie));
                QCOMPARE(aggiornato.MarcatoriDisegnati(serie), nuovo.MarcatoriDisegnati(serie));
            }
            QCOMPARE(aggiornato.accessibleDescription(), nuovo.accessibleDescription());
        }
    }
};

QTEST_MAIN(TestGraficoAggiornamenti)
#include "tst_graficoaggiornamenti.moc"
