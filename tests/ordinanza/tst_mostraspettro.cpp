// The value table and the chart data table of a curve, and Grid1 showing
// them.
#include "engine/griglia.h"
#include "engine/statospettro.h"
#include "formati/curveordinanza.h"
#include "numtext/fonteregionale.h"
#include "ordinanza/grafico.h"
#include "ordinanza/grigliavalori.h"
#include "ordinanza/mostraspettro.h"
#include "support/spettrozona1.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Brivona;

namespace {

// Zone 1, soil "A", q 1.5, the given interval count, T 0.3 s, curve built.
StatoSpettro Esempio(int intervalli = 20, float periodo = 0.3f) {
    // The leading 1 is the soil, fixed for this whole file; tests vary only the interval count and
    // the period.
    return Prove::SpettroZona1(1, intervalli, periodo);
}

} // namespace

// Follows a curve from the engine's vectors to the screen: first the tables that PreparaGriglia,
// TabellaSpettro and DatiSpettro build, then Grid1 and the chart as MostraSpettro fills them, on a
// first fill and on later ones, and last the columns and curves of the other spectra. The curves
// come from Esempio, so the expected numbers all rest on zone 1 and soil A.
class TestMostraSpettro : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test row, so regional settings chosen by one test do not reach
    // the next; curveCorte, for one, reads the current settings without choosing any.
    void cleanup() { FonteRegionale::Ripristina(); }

    // The unit k is the width over 2 * colonneValori + 1, rounded to nearest: 6858 / 5 = 1371.6
    // gives 1372, 100 / 3 = 33.3 gives 33. The divisor is odd, so a quotient of exactly .5 cannot
    // occur and needs no row.
    void preparaGriglia_data() {
        QTest::addColumn<int>("larghezza");
        QTest::addColumn<int>("colonneValori");
        QTest::addColumn<int>("k");
        QTest::newRow("design width") << 6855 << 2 << 1371;
        QTest::newRow("quotient .4 down") << 6857 << 2 << 1371;
        QTest::newRow("quotient .6 up") << 6858 << 2 << 1372;
        QTest::newRow("one value column .33") << 100 << 1 << 33;
        QTest::newRow("one value column .67") << 101 << 1 << 34;
    }
    void preparaGriglia() {
        QFETCH(int, larghezza);
        QFETCH(int, colonneValori);
        QFETCH(int, k);
        // Seven value rows make eight, as row 0 is the header; likewise the number column adds one
        // to the value columns.
        const TabellaValori t = PreparaGriglia(larghezza, colonneValori, 7);
        QCOMPARE(t.righe, 8);
        QCOMPARE(t.colonne, colonneValori + 1);
        QCOMPARE(t.larghezze.front(), k);
        for (int c = 1; c <= colonneValori; ++c) {
            // A value column is twice as wide as the number column, which is where the divisor 2 *
            // colonneValori + 1 comes from.
            QCOMPARE(t.larghezze[std::size_t(c)], 2 * k);
            QCOMPARE(t.allineamenti[std::size_t(c)], Qt::Alignment(Qt::AlignCenter));
        }
        QCOMPARE(t.allineamenti.front(), Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }

    void tabellaEsempio_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("riga1");
        QTest::addColumn<QStringList>("riga2");
        QTest::addColumn<QStringList>("riga22");
        // Row 2 is TB, where Sd = 0.35 * 2.5 / 1.5 = 0.583. Row 22 is 4 s, where the falling
        // branch would give 0.583 * 0.4 * 2 / 16 = 0.029 and the lower bound 0.2 * 0.35 = 0.07
        // holds instead.
        QTest::newRow("it_IT") << "it_IT" << QStringList{"1", " 0", " 0,350"}
                               << QStringList{"2", " 0,150", " 0,583"}
                               << QStringList{"22", " 4,00", " 0,0700"};
        QTest::newRow("en_US") << "en_US" << QStringList{"1", " 0", " 0.350"}
                               << QStringList{"2", " 0.150", " 0.583"}
                               << QStringList{"22", " 4.00", " 0.0700"};
    }
    void tabellaEsempio() {
        QFETCH(QString, locale);
        QFETCH(QStringList, riga1);
        QFETCH(QStringList, riga2);
        QFETCH(QStringList, riga22);
        FonteRegionale::Imposta(QLocale(locale));
        const StatoSpettro stato = Esempio();
        // Twenty intervals over 4 s are 21 points, 0.2 s apart. TC 0.4 and TD 2 already fall on
        // them, TB 0.15 does not and is merged in, hence 22.
        QCOMPARE(stato.NumPunti, std::int16_t(22));
        const TabellaValori t =
            TabellaSpettro(6855, stato.NumPunti, stato.vT, stato.vSd, FonteRegionale::Correnti());
        QCOMPARE(t.righe, 23);
        QCOMPARE(t.colonne, 3);
        QCOMPARE(t.Testo(0, 0), QString());
        QCOMPARE(t.Testo(0, 1), QStringLiteral("T"));
        QCOMPARE(t.Testo(0, 2), QStringLiteral("Sd"));
        auto riga = [&](int i) {
            return QStringList{t.Testo(i, 0), t.Testo(i, 1), t.Testo(i, 2)};
        };
        QCOMPARE(riga(1), riga1);
        QCOMPARE(riga(2), riga2);
        QCOMPARE(riga(22), riga22);
        QCOMPARE(t.larghezze, (std::vector<int>{1371, 2742, 2742}));
    }

    // Columns 1..10 of the data table, against the values they must hold.
    void datiGrafico_data() {
        QTest::addColumn<float>("periodo");
        QTest::newRow("T 0.3") << 0.3f;
        // With T = 0 the marker has no width: its period column is zero in each row and its line
        // runs up the Sd axis.
        QTest::newRow("T 0 along the Sd axis") << 0.0f;
        // These two rows pass the same float literal that the soil's parameter compares equal to,
        // so the exact comparisons further down take effect.
        QTest::newRow("T equal to TC") << 0.4f;
        QTest::newRow("T equal to TB") << 0.15f;
        QTest::newRow("T beyond 4 s") << 5.0f;
    }
    void datiGrafico() {
        QFETCH(float, periodo);
        const StatoSpettro stato = Esempio(20, periodo);
        const int n = stato.NumPunti;
        const DatiGrafico d = DatiSpettro(stato.NumPunti, stato.vT, stato.vSd, stato);
        QCOMPARE(d.righe, n);
        QVERIFY(!d.assiUniformi);
        // The four vertical lines in column order: the pairs 3-4, 5-6 and 7-8 belong to the
        // corners, 9-10 to the marker at T.
        const float corner[4] = {stato.TB, stato.TC, stato.TD, periodo};
        for (int i = 1; i <= n; ++i) {
            // The data table counts rows from 1, the engine's vectors from 0.
            QCOMPARE(d.Valore(i, 1), double(stato.vT[std::size_t(i - 1)]));
            QCOMPARE(d.Valore(i, 2), double(stato.vSd[std::size_t(i - 1)]));
            for (int m = 0; m < 4; ++m) {
                const int x = 3 + 2 * m;
                // The marker differs from the corners in its last row, where the period returns to
                // 0 while the ordinate stays at Sd(T). That row draws the horizontal stretch back
                // to the Sd axis.
                const double atteso = (x == 9 && i == n) ? 0.0 : double(corner[m]);
                QCOMPARE(d.Valore(i, x), atteso);
                // Row 1 is the foot of each line, at ordinate 0; the rows after it repeat the top,
                // so the line is a single vertical segment however many rows there are.
                QCOMPARE(d.Valore(i, x + 1), i == 1 ? 0.0 : double(SpettroSd(stato, corner[m])));
            }
        }
        if (periodo == 0.0f) {
            for (int i = 1; i <= n; ++i) {
                QCOMPARE(d.Valore(i, 9), 0.0);
            }
        }
        if (periodo == stato.TC || periodo == stato.TB) {
            const int colonnaAngolo = periodo == stato.TC ? 5 : 3;
            // Stops before row n, where column 9 holds 0 and the corner's column still holds its
            // period.
            for (int i = 1; i < n; ++i) {
                QCOMPARE(d.Valore(i, 9), d.Valore(i, colonnaAngolo));
            }
        }
        if (periodo > 4.0f) {
            // The marker's period is kept as given, not clipped to the last period of the curve,
            // which is 4 s.
            QVERIFY(d.Valore(1, 9) > d.Valore(n, 1));
        }
    }

    // The marker writes rows 1 and 2: a curve too short for them is written
    // as far as it goes and never beyond the table or the vectors.
    void curveCorte_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("righe");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("negative count") << -3 << 0;
        QTest::newRow("one point") << 1 << 1;
        // The vectors of the 20-interval curve hold 22 points, so a count of 40 is cut to 22; a
        // negative count is treated as 0.
        QTest::newRow("count above the vectors") << 40 << 22;
    }
    void curveCorte() {
        QFETCH(int, n);
        QFETCH(int, righe);
        const StatoSpettro stato = Esempio();
        const DatiGrafico d = DatiSpettro(std::int16_t(n), stato.vT, stato.vSd, stato);
        QCOMPARE(d.righe, righe);
        // Ten columns a row and nothing beyond them, so an empty curve has an empty value store.
        QCOMPARE(d.valori.size(), std::size_t(righe) * 10);
        // With one point, row 1 is both the first and the last: the ordinates are 0 as at a line's
        // foot, and the marker's period is 0 as in its last row, although T is 0.3.
        if (righe == 1) {
            QCOMPARE(d.Valore(1, 3), double(stato.TB));
            QCOMPARE(d.Valore(1, 4), 0.0);
            QCOMPARE(d.Valore(1, 9), 0.0);
        }
        const TabellaValori t =
            TabellaSpettro(6855, std::int16_t(n), stato.vT, stato.vSd, FonteRegionale::Correnti());
        // The header row is there even for an empty curve.
        QCOMPARE(t.righe, righe + 1);
    }

    void griglia() {
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        const StatoSpettro stato = Esempio();
        GrigliaValori grid;
        Grafico graph;
        QCOMPARE(grid.objectName(), QStringLiteral("Grid1"));
        QCOMPARE(grid.accessibleName(), QStringLiteral("Tabella dei valori"));
        // The grid has its width before it gets any data; it is the 6855 that the column widths
        // are worked out from.
        QCOMPARE(grid.Width(), 6855);
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QAbstractItemModel *m = grid.model();
        // The table has 23 rows and 3 columns, but its row 0 and column 0 become the view's
        // headers, so model cell (0, 0) is table cell (1, 1).
        QCOMPARE(m->rowCount(), 22);
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sd"));
        QCOMPARE(m->headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
        QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral(" 0"));
        QCOMPARE(m->data(m->index(0, 1)).toString(), QStringLiteral(" 0,350"));
        QCOMPARE(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
                 Qt::Alignment(Qt::AlignCenter));
        // 1371 and 2742 twips at the offscreen screen's 96 dpi.
        QCOMPARE(grid.logicalDpiX(), 96);
        // There are 1440 twips to the inch: 1371 * 96 / 1440 = 91.4 gives 91 and 2742 * 96 / 1440
        // = 182.8 gives 183.
        QCOMPARE(grid.verticalHeader()->width(), 91);
        QCOMPARE(grid.columnWidth(0), 183);
        QCOMPARE(grid.columnWidth(1), 183);
        QCOMPARE(graph.Dati().righe, 22);
    }

    // The header row and the number column stay in place while the values
    // scroll under them, both ways.
    void rigaEColonnaFisse() {
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        const StatoSpettro stato = Esempio();
        GrigliaValori grid;
        // Smaller than the content both ways: the columns alone need 91 + 183 + 183 = 457 pixels.
        // Without that neither scroll bar would move and the test would prove nothing.
        grid.resize(200, 150);
        grid.Imposta(TabellaSpettro(6855, stato.NumPunti, stato.vT, stato.vSd, FonteRegionale::Correnti()));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Both header positions are taken before scrolling, to be compared with those after it.
        const QRect testata = grid.horizontalHeader()->geometry();
        const QRect numeri = grid.verticalHeader()->geometry();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, 0));
        // Ctrl+End goes to the last cell, row 21 and column 1, which forces the view to scroll
        // down and right in one step.
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(grid.currentIndex().row(), 21);
        QCOMPARE(grid.currentIndex().column(), 1);
        QVERIFY(grid.verticalScrollBar()->value() > 0);
        QVERIFY(grid.horizontalScrollBar()->value() > 0);
        QCOMPARE(grid.horizontalHeader()->geometry(), testata);
        QCOMPARE(grid.verticalHeader()->geometry(), numeri);
        QVERIFY(grid.horizontalHeader()->isVisible());
        QVERIFY(grid.verticalHeader()->isVisible());
        // The number beside the top visible row is that row's own number.
        const int primaVisibile = grid.rowAt(0);
        QVERIFY(primaVisibile > 0);
        QCOMPARE(grid.verticalHeader()->logicalIndexAt(0), primaVisibile);
        // Rows count from 0 in the model and from 1 in the number column.
        QCOMPARE(grid.model()->headerData(primaVisibile, Qt::Vertical).toString(),
                 QString::number(primaVisibile + 1));
        // The last column's header shows above the scrolled value column.
        QCOMPARE(grid.horizontalHeader()->logicalIndexAt(grid.viewport()->width() - 1), 1);
    }

    // A new period after a full fill draws exactly what a full fill with
    // that period draws, and touches only the marker at T.
    void nuovoPeriodo() {
        // Two calls of MostraSpettro with the same vectors and a different T, then a fresh grid
        // and chart given only the second call, to compare the short path with the full one.
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        StatoSpettro stato = Esempio(200);
        GrigliaValori grid;
        Grafico graph;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        // The spies are created after the first fill, so they count only what the second call
        // causes.
        QSignalSpy serie(&graph, &Grafico::SerieCambiata);
        QSignalSpy tabella(grid.model(), &QAbstractItemModel::modelReset);
        // Only T changes. The curve does not depend on it, so the vectors are not computed again.
        stato.T = 1.25f;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        // One signal, for series 9: the curve and the corner lines are not announced as changed,
        // and the grid's model is not reset.
        QCOMPARE(serie.count(), 1);
        QCOMPARE(serie.first().first().toInt(), 9);
        QCOMPARE(tabella.count(), 0);

        GrigliaValori gridNuova;
        Grafico graphNuovo;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, gridNuova, graphNuovo);
        QVERIFY(graph.Dati() == graphNuovo.Dati());
        QVERIFY(grid.Tabella() == gridNuova.Tabella());
        for (int serie : {1, 3, 5, 7, 9}) {
            QCOMPARE(graph.LineaDisegnata(serie), graphNuovo.LineaDisegnata(serie));
            QCOMPARE(graph.MarcatoriDisegnati(serie), graphNuovo.MarcatoriDisegnati(serie));
            QVERIFY(graph.Stile(serie) == graphNuovo.Stile(serie));
        }
        // Column 9 has more than 200 rows, yet the line has three points, because the repeated
        // ones at the top are drawn once: up from the axis at 1.25 s, then left to the Sd axis. Sd
        // there is 0.583 * 0.4 / 1.25 = 0.187.
        QCOMPARE(graph.LineaDisegnata(9), (QList<QPointF>{{1.25, 0.0},
                                                          {1.25, double(SpettroSd(stato, 1.25f))},
                                                          {0.0, double(SpettroSd(stato, 1.25f))}}));
    }

    // The texts follow new regional settings even for the same curve, and a
    // shorter curve leaves no rows of a longer one.
    void riscritturaTabella() {
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        // The long curve goes first, so that the short one has rows to remove from both the grid
        // and the chart.
        const StatoSpettro lunga = Esempio(300);
        const StatoSpettro corta = Esempio();
        GrigliaValori grid;
        Grafico graph;
        MostraSpettro(lunga.NumPunti, lunga.vT, lunga.vSd, lunga, grid, graph);
        QCOMPARE(grid.model()->rowCount(), int(lunga.NumPunti));
        MostraSpettro(corta.NumPunti, corta.vT, corta.vSd, corta, grid, graph);
        QCOMPARE(grid.model()->rowCount(), 22);
        QCOMPARE(graph.Dati().righe, 22);
        QCOMPARE(graph.LineaDisegnata(1).size(), 22);
        QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral(" 0,350"));
        FonteRegionale::Imposta(QLocale(QStringLiteral("en_US")));
        // Same vectors and same T as the call before; only the decimal separator differs. A grid
        // that compared the curve alone would keep the comma.
        MostraSpettro(corta.NumPunti, corta.vT, corta.vSd, corta, grid, graph);
        QCOMPARE(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral(" 0.350"));
    }

    // The other spectra's columns after Sd: named, laid out with every value
    // column, three significant digits like T and Sd. Grid1 rebuilds its
    // texts for new columns on the same curve, and drops them again.
    void altriSpettri() {
        FonteRegionale::Imposta(QLocale(QStringLiteral("it_IT")));
        // Two intervals give 0, 2 and 4 s; TB 0.15 and TC 0.4 are merged in and TD 2 is there
        // already, so the five rows can all be written out below.
        const StatoSpettro stato = Esempio(2);
        SceltaAltriSpettri scelta;
        // Chosen in the opposite order to the columns expected below: the order of choosing does
        // not decide the order of the columns.
        scelta.Imposta(TipoSpettro::Spostamento, true);
        scelta.Imposta(TipoSpettro::Elastico, true);
        const std::vector<ColonnaSpettro> colonne = ColonneAltriSpettri(stato, scelta);
        const TabellaValori t =
            TabellaSpettro(6855, stato.NumPunti, stato.vT, stato.vSd, colonne, FonteRegionale::Correnti());
        QCOMPARE(t.righe, 6);
        QCOMPARE(t.colonne, 5);
        QCOMPARE(t.larghezze, (std::vector<int>{762, 1524, 1524, 1524, 1524})); // 6855 / 9
        QStringList testi;
        for (int r = 0; r < t.righe; ++r) {
            QStringList riga;
            for (int c = 0; c < t.colonne; ++c)
                riga << t.Testo(r, c);
            testi << riga.join(QLatin1Char('|'));
        }
        // Se is 0.35 * 2.5 = 0.875 on the plateau and 0.875 * 0.4 / 2 = 0.175 at 2 s. SDe is Se (T
        // / 2 pi)^2 g, so at 2 s 0.175 * 0.1013 * 9.80665 = 0.174; beyond TD the 1/T^2 of Se
        // cancels the T^2 and it stays there.
        QCOMPARE(testi, (QStringList{"|T|Sd|Se [g]|SDe [m]", "1| 0| 0,350| 0,350| 0",
                                     "2| 0,150| 0,583| 0,875| 0,00489", "3| 0,400| 0,583| 0,875| 0,0348",
                                     "4| 2,00| 0,117| 0,175| 0,174", "5| 4,00| 0,0700| 0,0437| 0,174"}));
        QVERIFY(TabellaSpettro(6855, stato.NumPunti, stato.vT, stato.vSd, {}, FonteRegionale::Correnti()) ==
                TabellaSpettro(6855, stato.NumPunti, stato.vT, stato.vSd, FonteRegionale::Correnti()));

        GrigliaValori grid;
        Grafico graph;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        // A copy of the plain table, kept to check at the end that removing the extra columns
        // brings back the same texts and widths.
        const TabellaValori senza = grid.Tabella();
        QCOMPARE(grid.model()->columnCount(), 2);
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, colonne, grid, graph);
        QCOMPARE(grid.model()->columnCount(), 4);
        QCOMPARE(grid.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("SDe [m]"));
        // Model row 1 and column 3 are table row 2 and column 4: SDe at TB.
        QCOMPARE(grid.model()->data(grid.model()->index(1, 3)).toString(), QStringLiteral(" 0,00489"));
        QCOMPARE(grid.horizontalHeader()->sectionSize(3), grid.Pixel(1524));

        // All six beside T and Sd: 6855 / 17 would leave 806 twips a column,
        // too narrow for "SdvSLD [g]" or " 0,00489"; every column shown is
        // at least as wide as its header and numbers in the table's font.
        SceltaAltriSpettri tutti;
        for (TipoSpettro tipo : AltriSpettri) {
            tutti.Imposta(tipo, true);
        }
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, ColonneAltriSpettri(stato, tutti), grid,
                      graph);
        QCOMPARE(grid.model()->columnCount(), 8);
        const QFontMetrics testo(grid.font());
        const QFontMetrics intestazione(grid.horizontalHeader()->font());
        for (int c = 0; c < 8; ++c) {
            // The width a column needs is that of its widest text, header or number, each measured
            // in its own font; the section must exceed it by at least 4 pixels.
            int serve =
                intestazione.horizontalAdvance(grid.model()->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < grid.model()->rowCount(); ++r) {
                serve = std::max(
                    serve, testo.horizontalAdvance(grid.model()->data(grid.model()->index(r, c)).toString()));
            }
            QVERIFY2(grid.horizontalHeader()->sectionSize(c) >= serve + 4,
                     qPrintable(QStringLiteral("colonna %1: %2 < %3")
                                    .arg(c)
                                    .arg(grid.horizontalHeader()->sectionSize(c))
                                    .arg(serve)));
        }
        // The overload without extra columns must clear those of the call before, although the
        // curve is the same.
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        QVERIFY(grid.Tabella() == senza);
        // Index 0 of the widths is the number column, which the vertical header shows, so the
        // first section takes index 1.
        QCOMPARE(grid.horizontalHeader()->sectionSize(0), grid.Pixel(senza.larghezze[1]));
    }

    // The chart's curves of the other spectra: the columns over the curve's
    // periods, named as in the table, each with its own look.
    void curveAltriSpettri() {
        const StatoSpettro stato = Esempio(2);
        SceltaAltriSpettri scelta;
        // The displacement is chosen first but comes out last, as the units g, g, m below show.
        for (TipoSpettro tipo : {TipoSpettro::Spostamento, TipoSpettro::Elastico, TipoSpettro::SldVerticale})
            scelta.Imposta(tipo, true);
        const std::vector<ColonnaSpettro> colonne = ColonneAltriSpettri(stato, scelta);
        const std::vector<CurvaVista> curveVista = CurveVistaAltriSpettri(stato, scelta, colonne);
        QList<Curva> curve;
        for (const CurvaVista &c : curveVista)
            curve << c.curva;
        QCOMPARE(curve.size(), 3);
        QCOMPARE((QStringList{curveVista[0].unita, curveVista[1].unita, curveVista[2].unita}),
                 (QStringList{"g", "g", "m"}));
        // Named as the menu names them; the displacement on the right axis.
        QCOMPARE(curve[0].nome, QStringLiteral("Elastico orizzontale Se"));
        QCOMPARE(curve[1].nome, QStringLiteral("SLD verticale"));
        QCOMPARE(curve[2].nome, QStringLiteral("Spostamento elastico SDe"));
        QCOMPARE((QList<bool>{curve[0].asseDestro, curve[1].asseDestro, curve[2].asseDestro}),
                 (QList<bool>{false, false, true}));
        // Se at 0, TB 0.15, TC 0.4, TD 2 and 4 s: ag, 2.5 ag on the plateau,
        // 0.875 * 0.4 * 2 / T^2 beyond TD.
        QCOMPARE(curve[0].Punti(), (QList<QPointF>{{0.0, double(0.35f)},
                                                   {double(0.15f), colonne[0].valori[1]},
                                                   {double(0.4f), colonne[0].valori[2]},
                                                   {2.0, colonne[0].valori[3]},
                                                   {4.0, colonne[0].valori[4]}}));
        // Compared in single precision: the value is a double worked out from 0.35f, so it need
        // not equal 0.875 to the last bit.
        QCOMPARE(float(curve[0].Punti()[1].y()), 0.875f);
        QCOMPARE(float(curve[0].Punti()[4].y()), 0.04375f);
        // The vertical spectrum gets its own corners 0.05, 0.15 (the soil's
        // TB is the float just above it) and 1 s between the grid's points:
        // 0.9 ag S 3 / 2.5 = 0.378 on its plateau, 0.378 * 0.15 at 1 s.
        QCOMPARE(curve[1].Punti().size(), qsizetype(stato.NumPunti) + 3);
        QList<double> periodi;
        for (const QPointF &p : curve[1].Punti())
            periodi << p.x();
        QCOMPARE(periodi, (QList<double>{0.0, 0.05, 0.15, double(0.15f), double(0.4f), 1.0, 2.0, 4.0}));
        QCOMPARE(float(curve[1].Punti()[1].y()), 0.378f);
        QCOMPARE(float(curve[1].Punti()[2].y()), 0.378f);
        // At 1 s, the vertical TD, the falling branch gives plateau * TC / T = 0.378 * 0.15 / 1 =
        // 0.0567.
        QCOMPARE(float(curve[1].Punti()[5].y()), float(0.378 * 0.15));
        // The corners each passes through: the soil's, or the vertical ones.
        QCOMPARE(curveVista[0].periodiDaTenere, (std::vector<double>{double(0.15f), double(0.4f), 2.0}));
        QCOMPARE(curveVista[1].periodiDaTenere, (std::vector<double>{0.05, 0.15, 1.0}));
        // Steps by two to take curves 0 and 2, the horizontal ones: their corners are the soil's,
        // already among the curve's periods, so no point is added.
        for (qsizetype i = 0; i < curve.size(); i += 2) {
            QCOMPARE(curve[i].Punti().size(), qsizetype(stato.NumPunti));
        }
        for (qsizetype i = 0; i < curve.size(); ++i) {
            // Curves and columns run in the same order, so one index serves both.
            QCOMPARE(curve[i].aspetto, AspettoAltroSpettro(colonne[std::size_t(i)].tipo));
            QVERIFY(!curve[i].aspetto.marcatore.Visibile());
        }
        // Each its own look, none the window's red, cyan or blue.
        QList<QPair<QRgb, int>> aspetti;
        for (TipoSpettro tipo : AltriSpettri) {
            const AspettoCurva a = AspettoAltroSpettro(tipo);
            QCOMPARE(a.spessore, 1.5);
            QVERIFY(a.LineaVisibile());
            for (QRgb finestra : {qRgb(255, 0, 0), qRgb(0, 255, 255), qRgb(0, 0, 255)})
                QVERIFY(a.colore.rgb() != finestra);
            // Colour and dash count together: two spectra may share one of them, but not both.
            const QPair<QRgb, int> voce{a.colore.rgb(), int(a.tratto)};
            QVERIFY(!aspetti.contains(voce));
            aspetti << voce;
        }
        // The curves are built from the columns passed in; with none there are no curves, even
        // though three spectra are chosen.
        QVERIFY(CurveVistaAltriSpettri(stato, scelta, {}).empty());
    }

    // MostraSpettro applies the styles itself, with no separate call. The three corner lines share
    // one style; the curve and the marker at T have their own.
    void stiliSerie() {
        const StatoSpettro stato = Esempio();
        GrigliaValori grid;
        Grafico graph;
        MostraSpettro(stato.NumPunti, stato.vT, stato.vSd, stato, grid, graph);
        const QList<StileSerieDati> attesi{{255, 0, 0, 10, 0},
                                           {0, 255, 255, 9, 0},
                                           {0, 255, 255, 9, 0},
                                           {0, 255, 255, 9, 0},
                                           {0, 0, 255, 9, 150}};
        // Series numbers are the odd column numbers, so position i here pairs with style i above.
        const int serie[5] = {1, 3, 5, 7, 9};
        for (int i = 0; i < 5; ++i) {
            QVERIFY2(graph.Stile(serie[i]) == attesi[i], qPrintable(QString::number(serie[i])));
        }
    }
};

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestMostraSpettro)
#include "tst_mostraspettro.moc"
