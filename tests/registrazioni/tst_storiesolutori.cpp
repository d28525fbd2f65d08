// The scaled records in the solvers' time-history forms, each file whole:
// a record of three samples at 0,01 s, 0,1 g, -0,2 g and 0,05 g (held in
// m/s², as the readers give them).
#include "registrazioni/storiesolutori.h"

#include <QTest>

using namespace Brivona;

namespace {

Registrazione Tre() {
    Registrazione r;
    r.dt = 0.01;
    r.accelerazione = {0.1 * 9.80665, -0.2 * 9.80665, 0.05 * 9.80665};
    return r;
}

using Files = QList<QPair<QString, QByteArray>>;

} // namespace

class TestStorieSolutori : public QObject {
    Q_OBJECT
private slots:
    void file_data() {
        QTest::addColumn<int>("forma");
        QTest::addColumn<double>("fattore");
        QTest::addColumn<bool>("ms2");
        QTest::addColumn<QStringList>("testata");
        QTest::addColumn<Files>("attesi");
        // "t a" text: one "time value" line a sample, one blank between,
        // LF, the last line ended too.
        QTest::newRow("t a text, g, factor 2")
            << int(FormaStoria::Testo) << 2.0 << false << QStringList{}
            << Files{{"rec.txt", "0 0.2\n"       // t = 0: 0.1 g times 2
                                 "0.01 -0.4\n"   // t = dt: -0.2 g times 2
                                 "0.02 0.1\n"}}; // t = 2 dt: 0.05 g times 2
        QTest::newRow("t a text, m/s2") << int(FormaStoria::Testo) << 1.0 << true << QStringList{}
                                        << Files{{"rec.txt", "0 0.980665\n"        // 0.1 g in m/s2
                                                             "0.01 -1.96133\n"     // -0.2 g
                                                             "0.02 0.4903325\n"}}; // 0.05 g
        // CSI, a time history function from file: "time value" lines, no
        // header lines to skip.
        QTest::newRow("CSI, m/s2") << int(FormaStoria::Csi) << 1.0 << true << QStringList{}
                                   << Files{{"rec.th", "0 0.980665\n"        // time, blank, value in m/s2
                                                       "0.01 -1.96133\n"     // the step's time
                                                       "0.02 0.4903325\n"}}; // last line, LF ended
        QTest::newRow("CSI, g, factor 3") << int(FormaStoria::Csi) << 3.0 << false << QStringList{}
                                          << Files{{"rec.th", "0 0.3\n"        // 0.1 g times 3
                                                              "0.01 -0.6\n"    // -0.2 g times 3
                                                              "0.02 0.15\n"}}; // 0.05 g times 3
        // A generated history's header lines stay out of the CSI file: the
        // program reads every line as a point unless told how many to
        // skip, and the file has none to skip.
        QTest::newRow("CSI, header lines not written")
            << int(FormaStoria::Csi) << 1.0 << true << QStringList{"storia artificiale", "PGA 0.2 g"}
            << Files{{"rec.th", "0 0.980665\n" // the first line is the first point
                                "0.01 -1.96133\n"
                                "0.02 0.4903325\n"}};
        // OpenSees: the values alone, one a line, and the script with the
        // Path series reading them at the step, the factor 1.0 (the values
        // are already scaled).
        QTest::newRow("OpenSees, g, tag 3")
            << int(FormaStoria::OpenSees) << 1.5 << false << QStringList{}
            << Files{{"rec.acc", "0.15\n"    // 0.1 g times 1.5
                                 "-0.3\n"    // -0.2 g times 1.5
                                 "0.075\n"}, // 0.05 g times 1.5
                     {"rec.tcl",
                      "# dati/rec.at2, scalata di 1.5, in g\n" // comment: source, factor, unit
                      "timeSeries Path 3 -dt 0.01 -filePath {rec.acc} -factor 1.0\n"}}; // the series
        QTest::newRow("header lines before the pairs")
            << int(FormaStoria::Testo) << 1.0 << false << QStringList{"prima riga", "seconda"}
            << Files{{"rec.txt", "# prima riga\n" // header line, "# " first
                                 "# seconda\n"    // header line
                                 "0 0.1\n"        // then the pairs
                                 "0.01 -0.2\n"
                                 "0.02 0.05\n"}};
        QTest::newRow("header lines in the script, not among the values")
            << int(FormaStoria::OpenSees) << 1.0 << true << QStringList{"storia artificiale"}
            << Files{{"rec.acc", "0.980665\n" // numbers only
                                 "-1.96133\n"
                                 "0.4903325\n"},
                     {"rec.tcl",
                      "# storia artificiale\n"                  // the header line
                      "# dati/rec.at2, scalata di 1, in m/s²\n" // source, factor, unit
                      "timeSeries Path 3 -dt 0.01 -filePath {rec.acc} -factor 1.0\n"}}; // the series
    }
    void file() {
        QFETCH(int, forma);
        QFETCH(double, fattore);
        QFETCH(bool, ms2);
        QFETCH(QStringList, testata);
        QFETCH(Files, attesi);
        const std::vector<FileStoria> file =
            FileStoriaScalata(Tre(), QStringLiteral("rec"), QStringLiteral("dati/rec.at2"), fattore, ms2,
                              FormaStoria(forma), 3, testata);
        QCOMPARE(qsizetype(file.size()), attesi.size());
        for (std::size_t k = 0; k < file.size(); ++k) {
            QCOMPARE(file[k].nome, attesi[qsizetype(k)].first);
            QCOMPARE(file[k].contenuto, attesi[qsizetype(k)].second);
        }
    }

    void nome_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("nome");
        QTest::newRow("extension dropped") << "/dati/RSN123_NORTHR.AT2"
                                           << "RSN123_NORTHR";
        QTest::newRow("only the last extension") << "IT.AQV..HNE.D.20090406.at2"
                                                 << "IT.AQV..HNE.D.20090406";
        QTest::newRow("blanks and signs") << "a b+c(1).txt"
                                          << "a_b_c_1_";
        QTest::newRow("accented letters kept") << "città.txt"
                                               << "città";
        QTest::newRow("a leading dot") << ".nascosto.txt"
                                       << "_.nascosto";
        QTest::newRow("nothing left") << ".txt"
                                      << "_";
    }
    void nome() {
        QFETCH(QString, file);
        QFETCH(QString, nome);
        QCOMPARE(NomeStoria(file), nome);
    }
};

QTEST_GUILESS_MAIN(TestStorieSolutori)
#include "tst_storiesolutori.moc"
