/*
 * Holds the steps around the program's start: the application's identity, Qt's translations, the
 * wait for the first painted chart or table, and the picture of the main window. The wait puts an
 * event filter on the view's painting surface and reports once, on a paint or at the time limit.
 */
#include "shell/avvio.h"

#include "formati/scritturaatomica.h"
#include "shell/frmmain.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

namespace Brivona {

namespace {

constexpr int kAttesaMassimaMs = 20000;

// Watches one widget for its first paint, then reports once.
class OsservaPittura final : public QObject {
public:
    // The observer is a child of the widget it watches and both timers are bound to the observer,
    // so no timer can fire on a deleted object.
    OsservaPittura(QWidget *bersaglio, std::function<void(bool)> fatto)
        : QObject(bersaglio), m_fatto(std::move(fatto)) {
        bersaglio->installEventFilter(this);
        QTimer::singleShot(kAttesaMassimaMs, this, [this] { Concludi(false); });
    }

protected:
    bool eventFilter(QObject *oggetto, QEvent *evento) override {
        if (evento->type() == QEvent::Paint && !m_concluso) {
            // Report after the paint has finished, not from inside it.
            QTimer::singleShot(0, this, [this] { Concludi(true); });
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    // The time limit and several queued paints can all arrive here; the first one wins. The
    // callback is moved to a local, so it runs without relying on this object's members.
    void Concludi(bool riuscito) {
        if (m_concluso) {
            return;
        }
        m_concluso = true;
        auto fatto = std::move(m_fatto);
        deleteLater();
        fatto(riuscito);
    }

    std::function<void(bool)> m_fatto;
    bool m_concluso = false;
};

QWidget *SuperficieDipinta(QWidget *controllo) {
    // A table paints on its viewport.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(controllo)) {
        return area->viewport();
    }
    return controllo;
}

} // namespace

void ImpostaApplicazione(const QString &versione) {
    QApplication::setApplicationName(QStringLiteral("brivona"));
    QApplication::setApplicationVersion(versione);
    QApplication::setOrganizationName(QStringLiteral("Brivona"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brivona/brivona.svg")));
}

bool CaricaTraduzioniQt(QApplication &applicazione, QTranslator &traduttore) {
    if (!traduttore.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    // The application does not take ownership, so the caller must keep traduttore alive while it
    // is installed.
    return applicazione.installTranslator(&traduttore);
}

// With no active document or no view of the expected name, fatto runs before this method returns;
// otherwise it runs later from the event loop.
void DopoPrimoGrafico(frmMain &finestra, bool valori, std::function<void(bool)> fatto) {
    QWidget *documento = finestra.FiglioAttivo();
    if (documento == nullptr) {
        fatto(false);
        return;
    }
    if (valori) {
        if (auto *pulsante = documento->findChild<QAbstractButton *>(QStringLiteral("cmdValori"))) {
            pulsante->click();
        }
    }
    QWidget *vista =
        documento->findChild<QWidget *>(valori ? QStringLiteral("Grid1") : QStringLiteral("Graph1"));
    if (vista == nullptr) {
        fatto(false);
        return;
    }
    // The observer is in place before the repaint is asked for, so a view painted earlier is
    // reported too. It deletes itself after reporting.
    new OsservaPittura(SuperficieDipinta(vista), std::move(fatto));
    vista->update();
}

EsitoScrittura SalvaFotografia(frmMain &finestra, const QString &percorso) {
    QByteArray png;
    QBuffer buffer(&png);
    // The picture is encoded in memory first, so a failure here leaves the file untouched.
    if (!buffer.open(QIODevice::WriteOnly) || !finestra.grab().save(&buffer, "PNG")) {
        return Errore::Io(percorso, QStringLiteral("Impossibile preparare l'immagine della finestra."));
    }
    return ScriviFileAtomico(percorso, png);
}

} // namespace Brivona
