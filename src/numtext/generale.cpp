#include "numtext/generale.h"

#include "numtext/fonteregionale.h"
#include "numtext/formato.h"

#include <QDir>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Brivona {

StatoGenerale &Generale() noexcept {
    static StatoGenerale stato;
    return stato;
}

SupportoTesto::~SupportoTesto() = default;

void InizializzaProgramma(SupportoTesto &casella, Messaggi &messaggi, bool nonAvvisareDato) {
    Generale().CartellaIniziale = QDir::currentPath();
    ControllaSeparatori(casella, messaggi, nonAvvisareDato);
}

namespace {

Messaggio Messaggio1(QChar decimale) {
    return {QStringLiteral("ERRORE"),
            QStringLiteral("Errore nelle impostazioni internazionali del pannello di controllo.\r"
                           "Il separatore decimale è stato impostato come \"") +
                decimale +
                QStringLiteral("\"\r"
                               "E' stato impostato lo stesso carattere per il simbolo raggruppamento cifre.\r"
                               "Cambiare il simbolo raggruppamento cifre e riavviare il programma."),
            IconaMessaggio::Errore};
}

Messaggio Messaggio2() {
    return {QStringLiteral("ERRORE"),
            QStringLiteral("Errore sconosciuto nelle impostazioni internazionali del pannello di controllo.\r"
                           "Provare a cambiare i simboli del separatore decimale\r"
                           "e del raggruppamento cifre e riavviare il programma."),
            IconaMessaggio::Errore};
}

Messaggio Avvertenza(QChar decimale, QChar migliaia) {
    return {
        QStringLiteral("ATTENZIONE "),
        QStringLiteral("E' impostato come separatore decimale \"") + decimale +
            QStringLiteral("\" e come separatore delle migliaia \"") + migliaia +
            QStringLiteral("\"\r\n"
                           "Se la lingua è Italiano è meglio usare la  \",\" come separatore decimale.\r\n"
                           "Il programma funzionerà comunque correttamente se si usa "
                           "come separatore delle migliaia lo spazio,\r\n"
                           "impostazione consigliata perchè elimina qualunque ambiguità.\r\n"
                           "Il tastierino numerico inserisce il separatore decimale scelto nelle "
                           "impostazioni internazionali."),
        IconaMessaggio::Avviso};
}

} // namespace

void ControllaSeparatori(SupportoTesto &casella, Messaggi &messaggi, bool nonAvvisareDato) {
    StatoGenerale &stato = Generale();
    casella.Nascondi();
    stato.PuntoTastierino = false;

    // The separators are taken from the texts the regional formatting
    // really produces, not from the settings' own description.
    const QString uno2 = TestoGenerale(1.2);
    stato.SeparatoreDecimale = uno2.size() > 1 ? uno2[1] : QChar();
    const QString mille = FormatoModello(1234, u"#,#");
    stato.SeparatoreMigliaia = mille.size() > 1 ? mille[1] : QChar();

    if (stato.SeparatoreMigliaia.isNull()) {
        messaggi.Mostra(Messaggio1(stato.SeparatoreDecimale));
        return;
    }

    casella.ImpostaTesto(FormatoModello(1234567.8, u"#,#.#"));
    if (ValoreNumerico(casella.Testo()) != 1234567.8)
        messaggi.Mostra(Messaggio2());

    if (stato.SeparatoreMigliaia == QLatin1Char(',') && stato.SeparatoreDecimale == QLatin1Char('.') &&
        !nonAvvisareDato)
        messaggi.Mostra(Avvertenza(stato.SeparatoreDecimale, stato.SeparatoreMigliaia));

    // Settings that group no digits leave a digit where the grouping
    // character should be. Message 2 has told the user; taking that digit for
    // a separator would silently drop it from every number typed afterwards.
    if (stato.SeparatoreMigliaia.isDigit())
        stato.SeparatoreMigliaia = QChar();
}

double ValoreNumerico(const QString &testo) {
    const StatoGenerale &stato = Generale();
    QString t = testo;
    // Removing every occurrence at once gives what removing the first one
    // over and over gives, in linear time.
    if (!stato.SeparatoreMigliaia.isNull())
        t.remove(stato.SeparatoreMigliaia, Qt::CaseSensitive);
    if (!stato.SeparatoreDecimale.isNull()) {
        const auto primo = t.indexOf(stato.SeparatoreDecimale, 0, Qt::CaseSensitive);
        if (primo >= 0)
            t[primo] = QLatin1Char('.');
    }
    return LetturaNumerica(t);
}

double ValoreNumerico(double numero) {
    return ValoreNumerico(TestoGenerale(numero));
}

double ValoreNumerico(QVariant &valore) {
    if (valore.isNull()) {
        valore = QString(QLatin1String(""));
        return 0;
    }
    switch (valore.typeId()) {
    case QMetaType::Float:
        return ValoreNumerico(TestoGenerale(valore.toFloat()));
    case QMetaType::Double:
        return ValoreNumerico(valore.toDouble());
    default:
        return ValoreNumerico(valore.toString());
    }
}

QString TogliCarattere(const QString &testo, int posizione) {
    if (posizione < 1 || posizione > testo.size())
        return testo;
    QString risultato = testo;
    risultato.remove(posizione - 1, 1);
    return risultato;
}

namespace {

constexpr int kCifreTenute = 800; // more than any double needs to round correctly
constexpr std::int64_t kLimiteEsponente = std::int64_t{1} << 40;

bool Ignorato(QChar c) noexcept {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

int Cifra(QChar c) noexcept {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : -1;
}

std::int64_t Satura(std::int64_t valore) noexcept {
    return valore > kLimiteEsponente    ? kLimiteEsponente
           : valore < -kLimiteEsponente ? -kLimiteEsponente
                                        : valore;
}

} // namespace

double LetturaNumerica(QStringView testo) noexcept {
    const QChar *p = testo.begin();
    const QChar *const fine = testo.end();
    const auto salta = [&] {
        while (p < fine && Ignorato(*p))
            ++p;
    };

    salta();
    bool negativo = false;
    if (p < fine && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
        negativo = *p == QLatin1Char('-');
        ++p;
    }

    // The value is 0.d1d2d3... times ten to `esponente`; only the first
    // significant digits are kept, the rest only tells whether it is above them.
    char cifre[kCifreTenute + 2];
    int tenute = 0;
    bool oltre = false;
    bool cifreViste = false;
    std::int64_t esponente = 0;
    const auto tieni = [&](int cifra) {
        if (tenute < kCifreTenute)
            cifre[tenute++] = static_cast<char>('0' + cifra);
        else if (cifra != 0)
            oltre = true;
    };

    bool punto = false;
    for (;;) {
        salta();
        if (p == fine)
            break;
        if (*p == QLatin1Char('.') && !punto) {
            punto = true;
            ++p;
            continue;
        }
        const int cifra = Cifra(*p);
        if (cifra < 0)
            break;
        ++p;
        cifreViste = true;
        if (tenute == 0 && cifra == 0) {
            if (punto)
                esponente = Satura(esponente - 1);
            continue;
        }
        tieni(cifra);
        if (!punto)
            esponente = Satura(esponente + 1);
    }
    if (!cifreViste)
        return 0;

    if (p < fine) {
        const char16_t lettera = p->unicode();
        if (lettera == u'E' || lettera == u'e' || lettera == u'D' || lettera == u'd') {
            ++p;
            salta();
            bool esponenteNegativo = false;
            if (p < fine && (*p == QLatin1Char('+') || *p == QLatin1Char('-'))) {
                esponenteNegativo = *p == QLatin1Char('-');
                ++p;
            }
            std::int64_t scritto = 0;
            bool cifreEsponente = false;
            for (;;) {
                salta();
                const int cifra = p < fine ? Cifra(*p) : -1;
                if (cifra < 0)
                    break;
                ++p;
                cifreEsponente = true;
                scritto = Satura(scritto * 10 + cifra);
            }
            if (cifreEsponente)
                esponente = Satura(esponente + (esponenteNegativo ? -scritto : scritto));
        }
    }

    if (tenute == 0)
        return 0;
    const double infinito = std::numeric_limits<double>::infinity();
    if (esponente > 400)
        return negativo ? -infinito : infinito;
    if (esponente < -400)
        return 0;

    char testoNumero[kCifreTenute + 32];
    char *q = testoNumero;
    *q++ = '0';
    *q++ = '.';
    for (int i = 0; i < tenute; ++i)
        *q++ = cifre[i];
    if (oltre)
        *q++ = '1';
    *q++ = 'e';
    q = std::to_chars(q, testoNumero + sizeof testoNumero, esponente).ptr;

    double valore = 0;
    const auto letto = std::from_chars(testoNumero, q, valore);
    if (letto.ec == std::errc::result_out_of_range)
        valore = esponente > 0 ? infinito : 0;
    if (valore == 0)
        return 0;
    return negativo ? -valore : valore;
}

} // namespace Brivona
