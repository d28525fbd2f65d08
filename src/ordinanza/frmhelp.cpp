/*
 * Sets the design spectrum's formulas as small trees of text pieces and shows them in a window of
 * their own. Righe builds the rows once in that form; Tipografo paints them and TestoSemplice
 * flattens them to plain text, so the picture and its accessible description follow the same
 * source. The picture widget asks for the rows afresh at every paint and holds no copy. The window
 * is reached through one guarded static pointer: Mostra reuses it while it is open and builds
 * another after a close has deleted it.
 */
#include "ordinanza/frmhelp.h"

#include "numtext/twips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <vector>

namespace Brivona {

namespace {

// A small formula typesetter: upright and italic runs, subscripts,
// superscripts and stacked fractions, measured and drawn on a baseline.
struct Pezzo {
    enum Tipo { Testo, Corsivo, Pedice, Apice, Frazione };
    Tipo tipo = Testo;
    QString testo;
    // Filled only for a Frazione, whose testo stays empty; the other kinds use testo and leave
    // both lists empty. The parts are formulas themselves, so measuring, drawing and flattening
    // all recurse.
    std::vector<Pezzo> sopra;
    std::vector<Pezzo> sotto;
};
using Formula = std::vector<Pezzo>;

Pezzo R(const QString &t) {
    return {Pezzo::Testo, t, {}, {}};
}
Pezzo I(const QString &t) {
    return {Pezzo::Corsivo, t, {}, {}};
}
Pezzo P(const QString &t) {
    return {Pezzo::Pedice, t, {}, {}};
}
Pezzo A(const QString &t) {
    return {Pezzo::Apice, t, {}, {}};
}
Pezzo F(Formula sopra, Formula sotto) {
    return {Pezzo::Frazione, QString(), std::move(sopra), std::move(sotto)};
}

// Besides being drawn, this dot is what TestoSemplice looks for to decide whether a part of a
// fraction needs brackets.
const QString Punto = QStringLiteral("\u00B7");
const QString DueEMezzo = QStringLiteral("2,5"); // written with a decimal comma whatever the settings

Formula Sd() {
    return {I(QStringLiteral("S")), P(QStringLiteral("d")), R(QStringLiteral("(")), I(QStringLiteral("T")),
            R(QStringLiteral(") = "))};
}
// Ends with a multiplication dot, so a further factor must follow it.
Formula AgS() {
    return {I(QStringLiteral("a")), P(QStringLiteral("g")), R(Punto), I(QStringLiteral("S")), R(Punto)};
}
Formula Tx(const QString &pedice) {
    return {I(QStringLiteral("T")), P(pedice)};
}

// Joins the parts in order into one flat formula. The pieces are copied, because the elements of
// an initializer list are const.
Formula Unisci(std::initializer_list<Formula> parti) {
    Formula f;
    for (const Formula &p : parti) {
        f.insert(f.end(), p.begin(), p.end());
    }
    return f;
}

struct Riga {
    Formula intervallo;
    Formula formula;
};

// The ranges are half open, so a corner period belongs to the row that starts there. Neighbouring
// rows agree at the corners: with T = TB the first one gives ag·S·[1 + 1·(2,5/q − 1)], which is
// the ag·S·2,5/q of the second.
std::vector<Riga> Righe() {
    const Formula t{I(QStringLiteral("T"))};
    const Formula q{I(QStringLiteral("q"))};
    const Formula dueEMezzo{R(DueEMezzo)};
    const Pezzo frazioneQ = F(dueEMezzo, q);
    const QString minore = QStringLiteral(" < ");
    const QString minoreUguale = QStringLiteral(" \u2264 ");
    std::vector<Riga> righe;
    righe.push_back(
        {Unisci({{R(QStringLiteral("0")), R(minoreUguale)}, t, {R(minore)}, Tx(QStringLiteral("B"))}),
         Unisci({Sd(),
                 {I(QStringLiteral("a")), P(QStringLiteral("g")), R(Punto), I(QStringLiteral("S")), R(Punto),
                  R(QStringLiteral("[1 + ")), F(t, Tx(QStringLiteral("B"))), R(Punto), R(QStringLiteral("(")),
                  frazioneQ, R(QStringLiteral(" \u2212 1)]"))}})});
    righe.push_back(
        {Unisci({Tx(QStringLiteral("B")), {R(minoreUguale)}, t, {R(minore)}, Tx(QStringLiteral("C"))}),
         Unisci({Sd(), AgS(), {frazioneQ}})});
    // At T = TC the added fraction is 1, so this branch starts at the plateau's value.
    righe.push_back(
        {Unisci({Tx(QStringLiteral("C")), {R(minoreUguale)}, t, {R(minore)}, Tx(QStringLiteral("D"))}),
         Unisci({Sd(), AgS(), {frazioneQ, R(Punto), F(Tx(QStringLiteral("C")), t)}})});
    // At T = TD the fraction TC·TD/T² reduces to TC/TD, the value the third row reaches there.
    righe.push_back({Unisci({Tx(QStringLiteral("D")), {R(minoreUguale)}, t}),
                     Unisci({Sd(),
                             AgS(),
                             {frazioneQ, R(Punto),
                              F(Unisci({Tx(QStringLiteral("C")), {R(Punto)}, Tx(QStringLiteral("D"))}),
                                {I(QStringLiteral("T")), A(QStringLiteral("2"))})}})});
    return righe;
}

// Flattens a formula into one line of text. Subscripts simply follow their letter, so T with
// subscript B reads "TB", and the last row becomes "Sd(T) = ag·S·2,5/q·(TC·TD)/T²".
QString TestoSemplice(const Formula &f) {
    QString testo;
    for (const Pezzo &p : f) {
        if (p.tipo == Pezzo::Frazione) {
            // A part with a dot or a space gets brackets, since the slash would otherwise bind to
            // its last factor alone: (TC·TD)/T² against 2,5/q.
            auto parte = [](const Formula &g) {
                const QString t = TestoSemplice(g);
                return t.contains(Punto) || t.contains(QLatin1Char(' ')) ? QStringLiteral("(%1)").arg(t) : t;
            };
            testo += parte(p.sopra) + QLatin1Char('/') + parte(p.sotto);
        } else if (p.tipo == Pezzo::Apice && p.testo == QLatin1String("2")) {
            // A raised 2 has a character of its own; another superscript would be appended as
            // ordinary text.
            testo += QChar(0x00B2);
        } else {
            testo += p.testo;
        }
    }
    return testo;
}

// Measures and draws formulas with three fonts derived from one body size. Measuring and drawing
// must agree on every advance, because fractions are centred from the measured widths.
class Tipografo {
public:
    // The body size is in pixels: 19 gives small characters of 13 (19 x 0.68 = 12.92, rounded).
    // The style hint asks for another serif face where the named one is not installed.
    explicit Tipografo(double corpo) : m_base(QStringLiteral("DejaVu Serif")) {
        m_base.setStyleHint(QFont::Serif);
        m_base.setPixelSize(qRound(corpo));
        m_corsivo = m_base;
        m_corsivo.setItalic(true);
        m_piccolo = m_base;
        m_piccolo.setPixelSize(qRound(corpo * 0.68));
    }

    double Larghezza(const Formula &f, int livello = 0) const {
        double l = 0.0;
        for (const Pezzo &p : f) {
            l += LarghezzaPezzo(p, livello);
        }
        return l;
    }

    // Draws from x on the given baseline and returns the x just after the last piece, from which
    // the next one continues.
    double Disegna(QPainter &painter, const Formula &f, double x, double base, int livello = 0) const {
        for (const Pezzo &p : f) {
            x = DisegnaPezzo(painter, p, x, base, livello);
        }
        return x;
    }

private:
    const QFont &Carattere(const Pezzo &p, int livello) const {
        if (p.tipo == Pezzo::Pedice || p.tipo == Pezzo::Apice) {
            return m_piccolo;
        }
        if (livello > 0 && p.tipo == Pezzo::Testo) {
            return m_base;
        }
        return p.tipo == Pezzo::Corsivo ? m_corsivo : m_base;
    }

    double LarghezzaPezzo(const Pezzo &p, int livello) const {
        if (p.tipo == Pezzo::Frazione) {
            // The wider part sets the width, plus 6 pixels: 3 at each side. The bar is inset by
            // 1.5, so it still overhangs the wider part by 1.5 at each end.
            return std::max(Larghezza(p.sopra, livello + 1), Larghezza(p.sotto, livello + 1)) + 6.0;
        }
        // Italic letters lean to the right; the extra pixel keeps the next piece off them.
        return QFontMetricsF(Carattere(p, livello)).horizontalAdvance(p.testo) +
               (p.tipo == Pezzo::Corsivo ? 1.0 : 0.0);
    }

    double DisegnaPezzo(QPainter &painter, const Pezzo &p, double x, double base, int livello) const {
        if (p.tipo == Pezzo::Frazione) {
            const QFontMetricsF metrica(m_base);
            // The bar lies half an x-height above the baseline, level with the middle of the small
            // letters beside it.
            const double asse = base - metrica.xHeight() * 0.5;
            const double larghezza = LarghezzaPezzo(p, livello);
            const double ls = Larghezza(p.sopra, livello + 1);
            const double li = Larghezza(p.sotto, livello + 1);
            // Each part is centred in the common width: with parts 20 and 40 wide the fraction is
            // 46 wide, and they start 13 and 3 pixels in.
            Disegna(painter, p.sopra, x + (larghezza - ls) / 2.0, asse - metrica.descent() - 3.0,
                    livello + 1);
            Disegna(painter, p.sotto, x + (larghezza - li) / 2.0, asse + metrica.ascent() * 0.78 + 2.0,
                    livello + 1);
            // The bar's pen must not leak into the text drawn afterwards, which uses the pen set
            // by the caller.
            painter.save();
            painter.setPen(QPen(Qt::black, 1.0));
            painter.drawLine(QPointF(x + 1.5, asse), QPointF(x + larghezza - 1.5, asse));
            painter.restore();
            return x + larghezza;
        }
        const QFont &carattere = Carattere(p, livello);
        double y = base;
        if (p.tipo == Pezzo::Pedice) {
            // The shifts come from the body font's ascent, not the small one's; y grows downwards,
            // so a subscript adds and a superscript subtracts.
            y += QFontMetricsF(m_base).ascent() * 0.22;
        } else if (p.tipo == Pezzo::Apice) {
            y -= QFontMetricsF(m_base).ascent() * 0.42;
        }
        painter.setFont(carattere);
        painter.drawText(QPointF(x, y), p.testo);
        return x + LarghezzaPezzo(p, livello);
    }

    QFont m_base;
    QFont m_corsivo;
    QFont m_piccolo;
};

// The QPointer becomes null by itself when the window is destroyed, so a closed window never
// leaves a dangling pointer here.
QPointer<frmHelp> &IstanzaUnica() {
    static QPointer<frmHelp> istanza;
    return istanza;
}

} // namespace

PictureFormule::PictureFormule(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(498, 327);
    // Qt does not clear the background for an opaque widget, so paintEvent has to fill its whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Formule"));
    QStringList descrizione;
    const QStringList intervalli = Intervalli();
    const QStringList formule = Formule();
    // Both lists walk the same rows in the same order, so one index pairs a range with its
    // formula.
    for (qsizetype i = 0; i < intervalli.size(); ++i) {
        descrizione << intervalli[i] + QStringLiteral(": ") + formule[i];
    }
    setAccessibleDescription(descrizione.join(QLatin1Char('\n')));
}

QSize PictureFormule::sizeHint() const {
    return {498, 327};
}

QStringList PictureFormule::Intervalli() {
    QStringList testi;
    for (const Riga &r : Righe()) {
        testi << TestoSemplice(r.intervallo);
    }
    return testi;
}

QStringList PictureFormule::Formule() {
    QStringList testi;
    for (const Riga &r : Righe()) {
        testi << TestoSemplice(r.formula);
    }
    return testi;
}

void PictureFormule::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = rect();
    painter.fillRect(area, Qt::white);
    painter.setPen(QPen(QColor(90, 90, 90), 1.0));
    // The half-pixel inset puts the one-pixel frame on pixel centres, inside the widget and sharp.
    painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));

    const std::vector<Riga> righe = Righe();
    const double altezzaRiga = area.height() / double(righe.size());
    const double colonnaFormule = 150.0;
    const Tipografo tipografo(19.0);
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const double cima = altezzaRiga * double(i);
        if (i > 0) {
            painter.setPen(QPen(QColor(190, 190, 190), 1.0));
            painter.drawLine(QPointF(12.0, cima), QPointF(area.width() - 12.0, cima));
        }
        // The baseline sits 6 pixels below the row's middle, which centres the letters by eye
        // height: with four rows of 81.75 the first is at 46.875.
        const double base = cima + altezzaRiga / 2.0 + 6.0;
        painter.setPen(Qt::black);
        tipografo.Disegna(painter, righe[i].intervallo, 16.0, base);
        tipografo.Disegna(painter, righe[i].formula, colonnaFormule, base);
    }
    painter.setPen(QPen(QColor(190, 190, 190), 1.0));
    painter.drawLine(QPointF(colonnaFormule - 12.0, 10.0),
                     QPointF(colonnaFormule - 12.0, area.height() - 10.0));
}

frmHelp::frmHelp(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Formule"));
    // Closing deletes the window, which also empties the pointer behind Istanza.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PictureFormule(this), 0, Qt::AlignCenter);
    // At 96 dpi this is 508 x 348 pixels, a little more than the fixed picture, which the layout
    // centres.
    resize(TwipsInPixel(7620, logicalDpiX()), TwipsInPixel(5220, logicalDpiY()));
}

frmHelp::~frmHelp() = default;

frmHelp *frmHelp::Istanza() noexcept {
    return IstanzaUnica().data();
}

frmHelp *frmHelp::Mostra() {
    QPointer<frmHelp> &istanza = IstanzaUnica();
    if (!istanza) {
        // Created without a parent, the window belongs to nobody and is freed by its own close.
        istanza = new frmHelp;
    }
    // Only the minimized flag is cleared: a minimized window comes back, and a maximized one stays
    // maximized.
    istanza->setWindowState(istanza->windowState() & ~Qt::WindowMinimized);
    istanza->show();
    istanza->raise();
    istanza->activateWindow();
    return istanza.data();
}

} // namespace Brivona
