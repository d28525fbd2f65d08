// The other spectra in the chart, checked in its context menu: each is drawn
// as the window's value carries it (the curve the exports, the report and
// the table take), and what is drawn follows the ordinance's formulas.
#include "engine/altrispettri.h"
#include "ordinanza/frmdocument.h"
#include "ordinanza/grafico.h"
#include "support/finestradocumento.h"
#include "support/menucontestuale.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Brivona;
using namespace Brivona::Prove;

namespace {

// The four branches of an ordinance spectrum: from a0 at T = 0 rising to
// a0 * picco at TB, the plateau up to TC, falling as 1/T up to TD and as
// 1/T^2 beyond.
double Rami(double a0, double picco, double TB, double TC, double TD, double T) {
    if (T < TB)
        return a0 * (1.0 + T / TB * (picco - 1.0));
    if (T < TC)
        return a0 * picco;
    return a0 * picco * TC / T * (T < TD ? 1.0 : TD / T);
}

// Zone 1, soil A as the window holds them, in single precision: ag 0,35,
// S 1, TB 0,15, TC 0,4, TD 2 s; the vertical spectra 0,9 ag, S 1, TB 0,05,
// TC 0,15, TD 1 s. eta = sqrt(10 / (5 + xi)), at least 0,55, amplifies the
// elastic plateau 2,5 (3 for the vertical ones); Sdv has 3 / q with q 1,5,
// never below 0,2 ag; the damage limitation spectra are the elastic ones
// / 2,5; SDe = Se (T / 2 pi)^2 g.
double Ordinata(TipoSpettro tipo, double T, double xi) {
    const double ag = double(0.35f);
    const double eta = std::max(0.55, std::sqrt(10.0 / (5.0 + xi)));
    const bool verticale = tipo == TipoSpettro::ElasticoVerticale || tipo == TipoSpettro::ProgettoVerticale ||
                           tipo == TipoSpettro::SldVerticale;
    const bool sld = tipo == TipoSpettro::SldOrizzontale || tipo == TipoSpettro::SldVerticale;
    double s = verticale ? Rami(0.9 * ag, 3.0 * eta, 0.05, 0.15, 1.0, T)
                         : Rami(ag, 2.5 * eta, double(0.15f), double(0.4f), 2.0, T);
    if (tipo == TipoSpettro::ProgettoVerticale)
        s = std::max(Rami(0.9 * ag, 3.0 / 1.5, 0.05, 0.15, 1.0, T), 0.2 * ag);
    if (tipo == TipoSpettro::Spostamento)
        s *= std::pow(T / (2.0 * std::numbers::pi), 2) * 9.80665;
    return sld ? s / 2.5 : s;
}

// The program evaluates in double precision in an order of its own: the
// last bits may differ.
bool Uguali(double a, double b) {
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

const CurvaVista *CurvaDi(const VistaFinestra &vista, const QString &nome) {
    const auto c = std::find_if(vista.curve.begin(), vista.curve.end(),
                                [&](const CurvaVista &curva) { return curva.curva.nome == nome; });
    return c == vista.curve.end() ? nullptr : &*c;
}

} // namespace

class TestGraficoAltriSpettri : public QObject {
    Q_OBJECT

private slots:
    // One spectrum checked in the chart's menu (after another one, and at
    // another damping typed in the damping dialog, where the row says so),
    // on the window's first curve (20 intervals, TB merged in). The chart
    // draws the value's curve point for point, with its look, axis and
    // name; the table lists the same ordinates at its periods; the plateau
    // is the closed form written in the row, and at the row's periods (each
    // point of the line within a microsecond of them) and along the
    // logarithmic view's start the ordinates are the ordinance's.
    void curvaDelValore() {
        QFETCH(int, tipo);
        QFETCH(QString, voce);
        QFETCH(QString, colonna);
        QFETCH(double, periodoPiano);
        QFETCH(double, piano);
        QFETCH(QList<double>, periodi);
        QFETCH(QString, prima);
        QFETCH(QString, smorzamento);
        const QString unita = colonna.section(QLatin1Char('['), 1).chopped(1);
        Finestra f(QStringLiteral("it_IT"));
        QVERIFY(f.esposta);
        frmDocument &finestra = *f.finestra;
        Grafico &grafico = *finestra.Graph1();
        const double xi = smorzamento.isEmpty() ? 5.0 : smorzamento.toDouble();
        if (!smorzamento.isEmpty()) {
            Scegli(MenuAperto(&grafico), VoceSmorzamento);
            QPointer<QDialog> dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialogo != nullptr);
            auto *casella = dialogo->findChild<QLineEdit *>(QStringLiteral("txtSmorzamento"));
            QVERIFY(casella != nullptr);
            QTRY_VERIFY(casella->hasFocus());
            QTest::keyClick(casella, Qt::Key_Backspace);
            QTest::keyClicks(casella, smorzamento);
            QTest::keyClick(casella, Qt::Key_Return);
            QTRY_VERIFY(dialogo.isNull());
            QCOMPARE(finestra.AltriSpettriScelti().Smorzamento(), xi);
        }
        if (!prima.isEmpty()) {
            const QByteArray testo = prima.toUtf8();
            Scegli(Sottomenu(MenuAperto(&grafico), VoceAltriSpettri), testo.constData());
        }
        const QByteArray testo = voce.toUtf8();
        Scegli(Sottomenu(MenuAperto(&grafico), VoceAltriSpettri), testo.constData());
        QCOMPARE(finestra.AltriSpettriScelti().Spettri().size(), std::size_t(prima.isEmpty() ? 1 : 2));

        const VistaFinestra vista = finestra.Vista();
        const CurvaVista *valore = CurvaDi(vista, voce);
        QVERIFY(valore != nullptr);
        QCOMPARE(valore->unita, unita);
        QCOMPARE(valore->curva.asseDestro, unita == QLatin1String("m"));
        const QList<Curva> aggiuntive = grafico.CurveAggiuntive();
        QCOMPARE(qsizetype(vista.curve.size()), aggiuntive.size() + 1);
        const auto indice = std::find_if(aggiuntive.begin(), aggiuntive.end(),
                                         [&](const Curva &c) { return c.nome == voce; }) -
                            aggiuntive.begin();
        QVERIFY(indice < aggiuntive.size());
        // The plot's own curve, which the pictures, the PDF and the report
        // draw, and the line it draws on screen.
        const Curva &disegnata = grafico.CurvaNumero(5 + int(indice));
        QCOMPARE(disegnata.nome, voce);
        QCOMPARE(disegnata.aspetto, valore->curva.aspetto);
        QCOMPARE(disegnata.asseDestro, valore->curva.asseDestro);
        QCOMPARE(disegnata.Punti(), valore->curva.Punti());
        const QList<QPointF> linea = grafico.LineaAggiuntiva(int(indice));
        QCOMPARE(linea, valore->curva.Punti());
        bool inLegenda = false;
        for (const VoceLegendaDisegnata &v : grafico.Legenda())
            inLegenda = inLegenda || v.testo == voce;
        QVERIFY(inLegenda);

        // The table: each of its periods with the same ordinate on the line.
        // Its column follows T, Sd and the spectra before it, as its curve
        // follows theirs.
        QCOMPARE(qsizetype(vista.tabella.colonne.size()), 2 + aggiuntive.size());
        const ColonnaNumeri &valori = vista.tabella.colonne[std::size_t(2 + indice)];
        QCOMPARE(valori.nome + QStringLiteral(" [") + valori.unita + QLatin1Char(']'), colonna);
        const std::vector<double> &T = vista.tabella.colonne.front().valori;
        QCOMPARE(valori.valori.size(), T.size());
        for (std::size_t i = 0; i < T.size(); ++i) {
            QVERIFY2(linea.contains(QPointF(T[i], valori.valori[i])), qPrintable(QString::number(T[i])));
        }

        // The ordinance's ordinates at the row's periods.
        const auto Vicini = [&linea](double periodo) {
            QList<QPointF> vicini;
            for (const QPointF &p : linea) {
                if (std::abs(p.x() - periodo) <= 1e-6)
                    vicini << p;
            }
            return vicini;
        };
        const QList<QPointF> suPiano = Vicini(periodoPiano);
        QVERIFY(!suPiano.isEmpty());
        for (const QPointF &p : suPiano)
            QVERIFY2(Uguali(p.y(), piano),
                     qPrintable(QStringLiteral("%1 %2").arg(p.y(), 0, 'g', 17).arg(piano, 0, 'g', 17)));
        for (double periodo : std::as_const(periodi)) {
            const QList<QPointF> vicini = Vicini(periodo);
            QVERIFY2(!vicini.isEmpty(), qPrintable(QString::number(periodo)));
            for (const QPointF &p : vicini) {
                const double atteso = Ordinata(TipoSpettro(tipo), p.x(), xi);
                QVERIFY2(Uguali(p.y(), atteso), qPrintable(QStringLiteral("T %1: %2, %3")
                                                               .arg(p.x())
                                                               .arg(p.y(), 0, 'g', 17)
                                                               .arg(atteso, 0, 'g', 17)));
            }
        }

        // The logarithmic view: the value's start below the first positive
        // period, then the value's points from there.
        Scegli(MenuAperto(&grafico), VoceAsseLogaritmico);
        QVERIFY(grafico.AsseLogaritmico());
        QVERIFY(!valore->inizioLogaritmico.isEmpty());
        double primo = 0.0;
        for (const QPointF &p : valore->curva.Punti()) {
            if (p.x() > 0.0) {
                primo = p.x();
                break;
            }
        }
        QList<QPointF> attesa;
        for (const QPointF &p : valore->inizioLogaritmico) {
            if (p.x() > 0.0 && p.x() < primo)
                attesa << p;
        }
        QVERIFY(attesa.size() > 10);
        QCOMPARE(attesa.front().x(), 0.01);
        for (const QPointF &p : valore->curva.Punti()) {
            if (p.x() > 0.0)
                attesa << p;
        }
        QCOMPARE(grafico.LineaAggiuntiva(int(indice)), attesa);
        for (const QPointF &p : valore->inizioLogaritmico) {
            const double atteso = Ordinata(TipoSpettro(tipo), p.x(), xi);
            QVERIFY2(Uguali(p.y(), atteso), qPrintable(QStringLiteral("T %1: %2, %3")
                                                           .arg(p.x())
                                                           .arg(p.y(), 0, 'g', 17)
                                                           .arg(atteso, 0, 'g', 17)));
        }
    }

    void curvaDelValore_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("voce");
        QTest::addColumn<QString>("colonna");       // the table's, "name [unit]"
        QTest::addColumn<double>("periodoPiano");   // s, on the plateau
        QTest::addColumn<double>("piano");          // the ordinate there
        QTest::addColumn<QList<double>>("periodi"); // s, on the other branches
        QTest::addColumn<QString>("prima");         // checked before it, or none
        QTest::addColumn<QString>("smorzamento");   // typed in the dialog, or none (5 %)
        const auto riga = [](const char *nome, TipoSpettro tipo, const char *voce, const char *colonna,
                             double periodoPiano, double piano, const QList<double> &periodi,
                             const char *prima = "", const char *smorzamento = "") {
            QTest::newRow(nome) << int(tipo) << QString::fromUtf8(voce) << QString::fromUtf8(colonna)
                                << periodoPiano << piano << periodi << QString::fromUtf8(prima)
                                << QString::fromUtf8(smorzamento);
        };
        const double ag = double(0.35f);
        const double T02 = double(0.2f);
        const double spostamento02 = T02 * T02 / (4.0 * std::numbers::pi * std::numbers::pi) * 9.80665;
        riga("Se: 2,5 ag", TipoSpettro::Elastico, "Elastico orizzontale Se", "Se [g]", T02, 2.5 * ag,
             {0.0, 0.15, 0.6, 3.0});
        riga("Sve: 0,9 ag 3", TipoSpettro::ElasticoVerticale, "Elastico verticale Sve", "Sve [g]", 0.05,
             0.9 * ag * 3.0, {0.0, 0.15, 0.2, 2.0});
        riga("Sdv: 0,9 ag 3 / 1,5, 0,2 ag at 2 s", TipoSpettro::ProgettoVerticale,
             "Progetto verticale SLU Sdv", "Sdv [g]", 0.05, 0.9 * ag * 3.0 / 1.5, {0.0, 0.15, 0.6, 2.0});
        riga("SLD horizontal: ag", TipoSpettro::SldOrizzontale, "SLD orizzontale", "SdSLD [g]", T02, ag,
             {0.0, 0.6, 3.0});
        riga("SLD vertical: 0,9 ag 3 / 2,5", TipoSpettro::SldVerticale, "SLD verticale", "SdvSLD [g]", 0.05,
             0.9 * ag * 3.0 / 2.5, {0.0, 0.2, 2.0});
        riga("SDe: 2,5 ag (T / 2 pi)^2 g", TipoSpettro::Spostamento, "Spostamento elastico SDe", "SDe [m]",
             T02, 2.5 * ag * spostamento02, {0.0, 0.6, 3.0});
        // Beside the displacement spectrum, on the left axis before it, and
        // the other way round.
        riga("Se beside SDe, xi 10: 2,5 ag sqrt(10 / 15)", TipoSpettro::Elastico, "Elastico orizzontale Se",
             "Se [g]", T02, 2.5 * ag * std::sqrt(10.0 / 15.0), {0.0, 0.15, 0.6, 3.0},
             "Spostamento elastico SDe", "10");
        riga("SDe beside Se, xi 10", TipoSpettro::Spostamento, "Spostamento elastico SDe", "SDe [m]", T02,
             2.5 * ag * std::sqrt(10.0 / 15.0) * spostamento02, {0.0, 0.6, 3.0}, "Elastico orizzontale Se",
             "10");
        // A design spectrum: the damping does not change it.
        riga("Sdv beside Sve, xi 20", TipoSpettro::ProgettoVerticale, "Progetto verticale SLU Sdv", "Sdv [g]",
             0.05, 0.9 * ag * 3.0 / 1.5, {0.0, 0.6, 2.0}, "Elastico verticale Sve", "20");
        // eta 0,55 at 30 %: sqrt(10 / 35) is below it.
        riga("SLD vertical, xi 30: 0,9 ag 3 0,55 / 2,5", TipoSpettro::SldVerticale, "SLD verticale",
             "SdvSLD [g]", 0.05, 0.9 * ag * 3.0 * 0.55 / 2.5, {0.0, 0.2, 2.0}, "", "30");
    }

    void cleanup() { ChiudiMenuAperto(); }
};

QTEST_MAIN(TestGraficoAltriSpettri)
#include "tst_graficoaltrispettri.moc"
