/*
 * Asks for the inputs of the artificial accelerogram generator and checks them. The boxes are the
 * only store: Richiesta reads them afresh at each call, and either returns a full request or shows
 * the first reason against it. The Genera button uses it as a gate for closing, and the caller
 * calls it again on the accepted dialog to get the values.
 */
#include "finestraaccelerogrammi/dialogogenera.h"

#include "numtext/lettura.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace Brivona {

// The starting texts pass Richiesta's checks as they stand. The durations only just do: 5 + 10 +
// 10 = 25 s, the shortest total accepted.
DialogoGenera::DialogoGenera(QWidget *genitore)
    : QDialog(genitore), m_txtNumero(new QLineEdit(QStringLiteral("7"), this)),
      m_txtSeme(new QLineEdit(QString::number(Artificiali::SemePredefinito), this)),
      m_txtSalita(new QLineEdit(QStringLiteral("5"), this)),
      m_txtStazionaria(new QLineEdit(QStringLiteral("10"), this)),
      m_txtDiscesa(new QLineEdit(QStringLiteral("10"), this)),
      m_txtPasso(new QLineEdit(QStringLiteral("0,005"), this)),
      m_txtSotto(new QLineEdit(QStringLiteral("10"), this)),
      m_txtSopra(new QLineEdit(QStringLiteral("30"), this)), m_lblRifiuto(new QLabel(this)) {
    setObjectName(QStringLiteral("frmGenera"));
    setWindowTitle(QStringLiteral("Genera accelerogrammi artificiali"));
    const std::pair<QLineEdit *, const char *> caselle[] = {
        {m_txtNumero, "txtNumero"},   {m_txtSeme, "txtSeme"},
        {m_txtSalita, "txtSalita"},   {m_txtStazionaria, "txtStazionaria"},
        {m_txtDiscesa, "txtDiscesa"}, {m_txtPasso, "txtPasso"},
        {m_txtSotto, "txtSotto"},     {m_txtSopra, "txtSopra"}};
    for (const auto &[casella, nome] : caselle) {
        casella->setObjectName(QString::fromLatin1(nome));
    }
    auto *modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("&Numero di storie:"), m_txtNumero);
    modulo->addRow(QStringLiteral("S&eme:"), m_txtSeme);
    modulo->addRow(QStringLiteral("Sa&lita [s]:"), m_txtSalita);
    modulo->addRow(QStringLiteral("Parte s&tazionaria [s]:"), m_txtStazionaria);
    modulo->addRow(QStringLiteral("&Discesa [s]:"), m_txtDiscesa);
    modulo->addRow(QStringLiteral("&Passo [s]:"), m_txtPasso);
    modulo->addRow(QStringLiteral("Banda: s&otto [%]:"), m_txtSotto);
    modulo->addRow(QStringLiteral("Banda: sop&ra [%]:"), m_txtSopra);
    m_lblRifiuto->setObjectName(QStringLiteral("lblRifiuto"));
    m_lblRifiuto->setWordWrap(true);
    auto *pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Genera"));
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    // The result is used only as a yes or no here. On a refusal the dialog stays open, with the
    // reason and the focus already set by Richiesta.
    connect(pulsanti, &QDialogButtonBox::accepted, this, [this] {
        if (Richiesta()) {
            accept();
        }
    });
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    colonna->addWidget(m_lblRifiuto);
    colonna->addWidget(pulsanti);
}

std::optional<Artificiali::RichiestaGenerazione> DialogoGenera::Richiesta() {
    const auto numero = [](const QLineEdit *c) {
        return NumeroConPuntoOVirgola(c->text().trimmed());
    };
    // Returns nullopt so that a check can show its reason and leave in one statement. The first
    // failing check ends the reading, so one reason is shown at a time.
    const auto rifiuta = [this](QLineEdit *c, const QString &testo) {
        m_lblRifiuto->setText(testo);
        c->setFocus(Qt::OtherFocusReason);
        c->selectAll();
        return std::nullopt;
    };
    Artificiali::RichiestaGenerazione r;
    const auto n = numero(m_txtNumero);
    // "7,0" passes as 7 and "7,5" fails the floor test, as does a NaN, which differs from itself.
    // The range is tested before int(), so the conversion always fits.
    if (!n || *n != std::floor(*n) || *n < 3 || *n > 100) {
        return rifiuta(m_txtNumero, QStringLiteral("Il numero di storie deve essere un intero da 3 a 100."));
    }
    r.numero = int(*n);
    bool ok = false;
    // Read as an integer and not through numero, because a double cannot hold every 64-bit value
    // exactly. An empty box leaves ok false.
    r.seme = m_txtSeme->text().trimmed().toULongLong(&ok);
    if (!ok) {
        return rifiuta(m_txtSeme,
                       QStringLiteral("Il seme deve essere un intero da 0 a 18446744073709551615."));
    }
    const auto salita = numero(m_txtSalita);
    const auto stazionaria = numero(m_txtStazionaria);
    const auto discesa = numero(m_txtDiscesa);
    // Testing the sum is enough to catch an infinite or NaN duration among the three. The focus
    // goes to the stationary part whichever of them is wrong.
    if (!salita || !stazionaria || !discesa || !std::isfinite(*salita + *stazionaria + *discesa) ||
        *salita <= 0.0 || *discesa <= 0.0 || *stazionaria < 10.0 ||
        *salita + *stazionaria + *discesa < 25.0 || *salita + *stazionaria + *discesa > 600.0) {
        return rifiuta(
            m_txtStazionaria,
            QStringLiteral("Salita e discesa devono essere maggiori di zero, la parte stazionaria di "
                           "almeno 10 s, la durata da 25 a 600 s."));
    }
    r.inviluppo = {*salita, *stazionaria, *discesa};
    const auto passo = numero(m_txtPasso);
    // Written as a negated comparison so that a NaN, for which each comparison is false, is
    // refused too; the band below uses the same form.
    if (!passo || !(*passo > 0.0) || *passo > 0.02) {
        return rifiuta(m_txtPasso,
                       QStringLiteral("Il passo deve essere un numero maggiore di zero e non oltre 0,02 s."));
    }
    r.passo = *passo;
    const auto sotto = numero(m_txtSotto);
    const auto sopra = numero(m_txtSopra);
    if (!sotto || !sopra || !(*sotto >= 0.0 && *sotto < 100.0) || !(*sopra >= 0.0 && *sopra <= 1000.0)) {
        return rifiuta(m_txtSotto, QStringLiteral("La banda va data in per cento: sotto da 0 a meno di 100, "
                                                  "sopra da 0 a 1000."));
    }
    // Percentages become fractions: 10 and 30 give 0.1 and 0.3.
    r.banda = {*sotto / 100.0, *sopra / 100.0};
    // The band of the mean is never left wider than that of the single histories: with 5 % typed
    // below, its lower side becomes at most 0.05, while a wider entry leaves the preset value as
    // it is.
    r.bandaMedia = {std::min(r.bandaMedia.sotto, r.banda.sotto), std::min(r.bandaMedia.sopra, r.banda.sopra)};
    // Removes the reason of an earlier refusal, now that all the boxes have passed.
    m_lblRifiuto->clear();
    return r;
}

} // namespace Brivona
