/*
 * Builds sheets of typed cells from CSV, TSV, parameter lines or columns of doubles, and writes a
 * workbook of them as the bytes of an xlsx file. The Foglio functions only fill values: a title
 * row, an empty row, then the data, with rigaIntestazione marking the header row where there is
 * one. ScriviXlsx takes those values, gets the final sheet names from NomiFogli, and lets
 * libxlsxwriter write a temporary file that is read back. The number of decimals, from the text or
 * from the significant digits, drives both a cell's format and its share of the column width.
 */
#include "foglio/cartellaxlsx.h"

#include "foglio/csvregionale.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace Brivona {

namespace {

// Excel's limit for a sheet name, counted here in code points.
constexpr int LunghezzaMassimaNome = 31;

// The decimals v needs to show its significant digits, trailing zeros
// dropped.
int Decimali(double v, int cifre) {
    // The logarithm of zero is minus infinity, and converting that or a NaN to int is undefined,
    // so these values leave before it.
    if (v == 0.0 || !std::isfinite(v)) {
        return 0;
    }
    const int esponente = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    // With 6 digits, 0.4464 has exponent -1 and gets 6 - 1 + 1 = 6 decimals, "0.446400", which the
    // loop below cuts to 4. With 3 digits, 1234.5 has exponent 3 and would get -1, so it is held
    // at 0.
    int decimali = std::clamp(cifre - 1 - esponente, 0, 30);
    const QString testo = QString::number(v, 'f', decimali);
    // The zeros at the end of the fixed text are not shown.
    int fine = static_cast<int>(testo.size());
    // The test on decimali ends the loop at the decimal point, so the zeros of a whole number such
    // as 100 are never taken for trailing ones.
    while (decimali > 0 && testo.at(fine - 1) == QLatin1Char('0')) {
        --fine;
        --decimali;
    }
    return decimali;
}

// Makes a sheet name Excel accepts in its characters: the forbidden ones and control characters
// become "_", and apostrophes are taken off both ends, where Excel refuses them. The length and
// the uniqueness are left to NomiFogli.
QString NomeValido(QString nome) {
    for (QChar &c : nome) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control) {
            c = QLatin1Char('_');
        }
    }
    while (nome.startsWith(QLatin1Char('\''))) {
        nome.remove(0, 1);
    }
    while (nome.endsWith(QLatin1Char('\''))) {
        nome.chop(1);
    }
    nome = nome.trimmed();
    // Excel keeps "History" for itself.
    if (nome.isEmpty() || nome.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0) {
        // This test comes after the removals because they can leave nothing: a name made only of
        // apostrophes ends up here as "Foglio".
        nome = QStringLiteral("Foglio");
    }
    return nome;
}

// At most n characters (code points: what Excel counts), not splitting a
// surrogate pair.
QString Tronca(const QString &testo, int n) {
    const QList<uint> punti = testo.toUcs4();
    std::vector<char32_t> scelti(punti.begin(), punti.begin() + std::min<qsizetype>(n, punti.size()));
    if (punti.size() <= n) {
        return testo;
    }
    // The cut can fall just after a space, so the result is trimmed and may be shorter than n. A
    // text that already fits was returned above untouched.
    return QString::fromUcs4(scelti.data(), static_cast<qsizetype>(scelti.size())).trimmed();
}

int Lunghezza(const QString &testo) {
    return static_cast<int>(testo.toUcs4().size());
}

// An explicit count of decimals wins; a negative one means that it is derived from the value and
// its significant digits. Both the cell's format and its measured text go through here, so they
// agree.
int DecimaliCella(const CellaFoglio &c) {
    return c.decimali >= 0 ? c.decimali : Decimali(c.numero, c.cifre);
}

// Gives Excel's format code for a fixed number of decimals: 3 gives "0.000", and 0 gives "0"
// without a point.
QString FormatoDecimali(int decimali) {
    return decimali == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimali, QLatin1Char('0'));
}

// "Sd_g" -> "Sd [g]": the program's CSV headers with their unit after the
// last "_".
QString IntestazioneConUnita(const QString &campo) {
    const qsizetype trattino = campo.lastIndexOf(QLatin1Char('_'));
    // A "_" at the start or at the end leaves no name or no unit, so "_g" and "Sd_" stay as they
    // are. The test also covers a missing "_", where the position is -1.
    if (trattino <= 0 || trattino + 1 >= campo.size()) {
        return campo;
    }
    QString unita = campo.mid(trattino + 1);
    if (unita == QLatin1String("ms2") || unita == QLatin1String("m/s2")) {
        unita = QStringLiteral("m/s²");
    }
    return campo.left(trattino) + QStringLiteral(" [") + unita + QLatin1Char(']');
}

std::vector<CellaFoglio> RigaDiCampi(const QStringList &campi) {
    std::vector<CellaFoglio> riga;
    for (const QString &campo : campi) {
        riga.push_back(CampoNumerico(campo) ? CellaFoglio::DaTesto(campo) : CellaFoglio::Testo(campo));
    }
    return riga;
}

// The text a cell is expected to show, used only to measure the column widths. A number is written
// with the same decimals as its format.
QString TestoMostrato(const CellaFoglio &c) {
    switch (c.tipo) {
    case CellaFoglio::Tipo::Vuota:
        return QString();
    case CellaFoglio::Tipo::Testo:
        return c.testo;
    case CellaFoglio::Tipo::Numero:
        return QString::number(c.numero, 'f', DecimaliCella(c));
    }
    return QString();
}

} // namespace

QString FormatoNumero(double v, int cifre) {
    return FormatoDecimali(Decimali(v, cifre));
}

CellaFoglio CellaFoglio::DaTesto(const QString &testo) {
    CellaFoglio cella = Numero(testo.toDouble());
    // The decimals the text shows, its exponent counted: "1.5e-05" shows
    // six.
    const qsizetype e = testo.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    // For "1.5e-05" the mantissa "1.5" has one decimal and the exponent is -5, so 1 + 5 = 6
    // decimals. "1.5e3" would give 1 - 3 = -2 and is held at 0. Unlike Decimali, this keeps the
    // trailing zeros: "2.50" still shows two decimals.
    const QString mantissa = e < 0 ? testo : testo.left(e);
    const int esponente = e < 0 ? 0 : testo.mid(e + 1).toInt();
    const qsizetype punto = mantissa.indexOf(QLatin1Char('.'));
    const int decimaliMantissa = punto < 0 ? 0 : static_cast<int>(mantissa.size() - punto - 1);
    cella.decimali = std::clamp(decimaliMantissa - esponente, 0, 30);
    return cella;
}

FoglioLavoro FoglioDaCsv(const QString &nome, const QString &descrizione, const QByteArray &csv) {
    FoglioLavoro foglio;
    foglio.nome = nome;
    foglio.righe.push_back({CellaFoglio::Testo(descrizione)});
    foglio.righe.emplace_back();
    const QList<QStringList> record = RecordCsv(csv);
    for (qsizetype i = 0; i < record.size(); ++i) {
        if (i == 0) {
            std::vector<CellaFoglio> intestazione;
            for (const QString &campo : record.at(0)) {
                intestazione.push_back(CellaFoglio::Testo(IntestazioneConUnita(campo)));
            }
            // The index is taken before the row is added, so it is the header's own zero-based
            // row: 2, after the description and the empty row. Without records it is not set here.
            foglio.rigaIntestazione = static_cast<int>(foglio.righe.size());
            foglio.righe.push_back(std::move(intestazione));
        } else {
            foglio.righe.push_back(RigaDiCampi(record.at(i)));
        }
    }
    return foglio;
}

FoglioLavoro FoglioDati(const QString &titolo, const QStringList &parametri,
                        const QList<QByteArray> &tabelleTsv) {
    // Group 1 is the number, with a decimal point and an optional exponent; group 2 is the unit,
    // which must follow after exactly one space. "50 anni" matches with both groups, "50" with the
    // first alone, while "5,5" and "10%" do not match and stay text. Being static, the expression
    // is built once.
    static const QRegularExpression numeroConUnita(
        QStringLiteral("^([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?)(?: (\\S.*))?$"));
    FoglioLavoro foglio;
    foglio.nome = QStringLiteral("Dati");
    foglio.righe.push_back({CellaFoglio::Testo(titolo)});
    foglio.righe.emplace_back();
    for (const QString &riga : parametri) {
        // The first " = " splits the line, so a later one stays in the value; the 3 added below
        // skips its three characters. A line without it goes in whole, as one text cell.
        const qsizetype uguale = riga.indexOf(QStringLiteral(" = "));
        if (uguale < 0) {
            foglio.righe.push_back({CellaFoglio::Testo(riga)});
            continue;
        }
        QString nome = riga.left(uguale);
        const QString valore = riga.mid(uguale + 3);
        const QRegularExpressionMatch m = numeroConUnita.match(valore);
        if (!m.hasMatch()) {
            foglio.righe.push_back({CellaFoglio::Testo(nome), CellaFoglio::Testo(valore)});
            continue;
        }
        if (!m.captured(2).isEmpty()) {
            // The unit moves to the name so that the value can be a real number: "VN = 50 anni"
            // becomes "VN [anni]" beside 50.
            nome += QStringLiteral(" [") + m.captured(2) + QLatin1Char(']');
        }
        foglio.righe.push_back({CellaFoglio::Testo(nome), CellaFoglio::DaTesto(m.captured(1))});
    }
    for (const QByteArray &tsv : tabelleTsv) {
        foglio.righe.emplace_back();
        bool prima = true;
        for (const QString &riga : QString::fromUtf8(tsv).split(QLatin1Char('\n'))) {
            if (riga.isEmpty()) {
                continue;
            }
            std::vector<CellaFoglio> celle = RigaDiCampi(riga.split(QLatin1Char('\t')));
            if (prima) {
                // The first non-empty line of each table holds its headings, which must be text
                // even when they look like numbers. A numeric cell from RigaDiCampi holds the
                // value and not its text, so the heading is written again from the number: "0.50"
                // becomes "0.5".
                for (CellaFoglio &c : celle) {
                    c = CellaFoglio::Testo(c.tipo == CellaFoglio::Tipo::Numero ? QString::number(c.numero)
                                                                               : c.testo);
                }
                prima = false;
            }
            foglio.righe.push_back(std::move(celle));
        }
    }
    return foglio;
}

FoglioLavoro FoglioTabella(const QString &nome, const QString &descrizione, const QStringList &intestazioni,
                           const std::vector<std::vector<double>> &colonne, int cifre) {
    FoglioLavoro foglio;
    foglio.nome = nome;
    foglio.righe.push_back({CellaFoglio::Testo(descrizione)});
    foglio.righe.emplace_back();
    std::vector<CellaFoglio> intestazione;
    for (const QString &t : intestazioni) {
        intestazione.push_back(CellaFoglio::Testo(t));
    }
    foglio.rigaIntestazione = static_cast<int>(foglio.righe.size());
    foglio.righe.push_back(std::move(intestazione));
    // The first column sets the number of rows. A shorter column is filled up with NaN, and a NaN
    // becomes an empty cell; an infinity stays a number, which ScriviXlsx refuses.
    const std::size_t n = colonne.empty() ? 0 : colonne.front().size();
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<CellaFoglio> riga;
        for (const auto &colonna : colonne) {
            const double v = i < colonna.size() ? colonna[i] : std::nan("");
            riga.push_back(std::isnan(v) ? CellaFoglio{} : CellaFoglio::Numero(v, cifre));
        }
        foglio.righe.push_back(std::move(riga));
    }
    return foglio;
}

// Gives one name for each sheet, in the sheets' order; ScriviXlsx relies on this to look names up
// by index.
QStringList NomiFogli(const CartellaLavoro &cartella) {
    QStringList nomi;
    QSet<QString> usati;
    for (const FoglioLavoro &f : cartella.fogli) {
        const QString base = NomeValido(f.nome);
        QString nome = Tronca(base, LunghezzaMassimaNome);
        // Excel compares sheet names without regard to case, so the set holds case-folded names.
        // Each attempt starts again from base, shortened to leave room for the suffix: " (2)"
        // leaves 27 characters and " (10)" leaves 26. A suffixed name already in use just moves on
        // to the next number.
        for (int n = 2; usati.contains(nome.toCaseFolded()); ++n) {
            const QString suffisso = QStringLiteral(" (") + QString::number(n) + QLatin1Char(')');
            nome = Tronca(base, LunghezzaMassimaNome - Lunghezza(suffisso)) + suffisso;
        }
        usati.insert(nome.toCaseFolded());
        nomi << nome;
    }
    return nomi;
}

// Returns the bytes of the file or an error. Once the workbook is open, a failure in a sheet is
// stored in errore instead of being returned at once, because workbook_close must still run to
// free the workbook with its sheets and formats.
EsitoXlsx ScriviXlsx(const CartellaLavoro &cartella) {
    if (cartella.fogli.empty()) {
        return Errore::Rifiuto(QStringLiteral("la cartella di lavoro non ha fogli"));
    }
    // The library writes a file by name: a private folder holds it and the
    // library's own temporary files, and goes with them.
    QTemporaryDir cartellaTemporanea;
    if (!cartellaTemporanea.isValid()) {
        return Errore::Io(QString(), QStringLiteral("impossibile creare una cartella temporanea: ") +
                                         cartellaTemporanea.errorString());
    }
    const QByteArray percorso =
        QFile::encodeName(cartellaTemporanea.filePath(QStringLiteral("cartella.xlsx")));
    // The option takes a non-const char pointer, so the path needs a named array that lives
    // through workbook_new_opt.
    QByteArray temporanei = QFile::encodeName(cartellaTemporanea.path());
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_FALSE;
    opzioni.tmpdir = temporanei.data();
    lxw_workbook *libro = workbook_new_opt(percorso.constData(), &opzioni);
    if (libro == nullptr) {
        return Errore::Rifiuto(QStringLiteral("impossibile preparare la cartella di lavoro"));
    }
    lxw_format *grassetto = workbook_add_format(libro);
    format_set_bold(grassetto);
    QHash<QString, lxw_format *> formati;
    // Keeps one format for each distinct code, since every call to workbook_add_format adds
    // another to the workbook. The formats belong to the workbook and must not be used after it is
    // closed.
    auto formato = [&](const QString &codice) {
        auto trovato = formati.constFind(codice);
        if (trovato != formati.constEnd()) {
            return *trovato;
        }
        lxw_format *f = workbook_add_format(libro);
        format_set_num_format(f, codice.toUtf8().constData());
        formati.insert(codice, f);
        return f;
    };

    QString errore;
    const QStringList nomi = NomiFogli(cartella);
    for (std::size_t i = 0; i < cartella.fogli.size() && errore.isEmpty(); ++i) {
        const FoglioLavoro &foglio = cartella.fogli[i];
        lxw_worksheet *ws =
            workbook_add_worksheet(libro, nomi.at(static_cast<qsizetype>(i)).toUtf8().constData());
        if (ws == nullptr) {
            errore = QStringLiteral("nome di foglio rifiutato: ") + nomi.at(static_cast<qsizetype>(i));
            break;
        }
        std::vector<int> larghezze;
        for (std::size_t r = 0; r < foglio.righe.size() && errore.isEmpty(); ++r) {
            const auto &riga = foglio.righe[r];
            const bool intestazione = static_cast<int>(r) == foglio.rigaIntestazione;
            // The lines above the headers run over the empty cells beside
            // them: they do not widen the columns.
            const bool misura = foglio.rigaIntestazione < 0 || static_cast<int>(r) >= foglio.rigaIntestazione;
            for (std::size_t c = 0; c < riga.size(); ++c) {
                const CellaFoglio &cella = riga[c];
                const auto lr = static_cast<lxw_row_t>(r);
                const auto lc = static_cast<lxw_col_t>(c);
                lxw_error esito = LXW_NO_ERROR;
                switch (cella.tipo) {
                case CellaFoglio::Tipo::Vuota:
                    break;
                case CellaFoglio::Tipo::Testo:
                    esito = worksheet_write_string(ws, lr, lc, cella.testo.toUtf8().constData(),
                                                   intestazione ? grassetto : nullptr);
                    break;
                case CellaFoglio::Tipo::Numero:
                    // An xlsx cell cannot hold an infinity or a NaN as a number. The break leaves
                    // only the switch: the rest of the row is still visited, then the conditions
                    // of the row and sheet loops stop the work. The row in the message counts from
                    // 1, as Excel shows it.
                    if (!std::isfinite(cella.numero)) {
                        errore = QStringLiteral("un valore non è un numero finito (riga ") +
                                 QString::number(r + 1) + QStringLiteral(", foglio ") +
                                 nomi.at(static_cast<qsizetype>(i)) + QLatin1Char(')');
                        break;
                    }
                    esito = worksheet_write_number(ws, lr, lc, cella.numero,
                                                   formato(FormatoDecimali(DecimaliCella(cella))));
                    break;
                }
                // Refusals by the library, such as a text beyond Excel's 32767 characters, arrive
                // here; a message already stored is kept.
                if (esito != LXW_NO_ERROR && errore.isEmpty()) {
                    errore = QString::fromUtf8(lxw_strerror(esito));
                }
                if (misura) {
                    // Rows may differ in length, so the widths grow with the longest measured row.
                    if (larghezze.size() <= c) {
                        larghezze.resize(c + 1, 0);
                    }
                    larghezze[c] = std::max(larghezze[c], Lunghezza(TestoMostrato(cella)));
                }
            }
        }
        for (std::size_t c = 0; c < larghezze.size(); ++c) {
            // Two characters of margin, within 8 and 60: a longest text of 12 gives 14, one of 3
            // gives 8, and one of 200 gives 60.
            const double larghezza = std::clamp(larghezze[c] + 2, 8, 60);
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), larghezza,
                                 nullptr);
        }
        if (foglio.rigaIntestazione >= 0) {
            // The split is given as the first row that scrolls, hence the 1: with the headers in
            // row 2, rows 0 to 2 stay in view. The final 0 freezes no column.
            worksheet_freeze_panes(ws, static_cast<lxw_row_t>(foglio.rigaIntestazione + 1), 0);
        }
    }
    // Closing is what writes the file, and it frees the workbook even when it fails, so libro must
    // not be touched afterwards. An error stored while filling the sheets is reported before one
    // from closing, and the file is then not read.
    const lxw_error chiusura = workbook_close(libro);
    if (!errore.isEmpty()) {
        return Errore::Rifiuto(errore);
    }
    if (chiusura != LXW_NO_ERROR) {
        return Errore::Io(QString(), QStringLiteral("impossibile scrivere la cartella di lavoro: ") +
                                         QString::fromUtf8(lxw_strerror(chiusura)));
    }
    // Declared after the temporary folder, the file is destroyed, and so closed, before the folder
    // is removed; the bytes are already in the returned value by then.
    QFile file(QFile::decodeName(percorso));
    if (!file.open(QIODevice::ReadOnly)) {
        return Errore::Io(file.fileName(), file.errorString());
    }
    return file.readAll();
}

} // namespace Brivona
