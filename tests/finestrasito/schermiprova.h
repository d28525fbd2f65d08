// Screens of chosen sizes on the offscreen platform, and the site window
// as "brivona --sito" opens it on one of them: the main window maximized,
// the site window filling its free client area.
#pragma once

#include "finestrasito/frmsito.h"
#include "shell/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace Brivona::Prove {

// Lays the screens side by side on the offscreen platform, each of the
// size given, at 96 dpi. Made before the QApplication: the platform reads
// its configuration once, when it starts.
class SchermiProva {
public:
    explicit SchermiProva(const QList<QSize> &dimensioni) {
        QJsonArray schermi;
        int x = 0;
        for (const QSize &d : dimensioni) {
            schermi.append(QJsonObject{{QStringLiteral("name"), NomeSchermo(d)},
                                       {QStringLiteral("x"), x},
                                       {QStringLiteral("y"), 0},
                                       {QStringLiteral("width"), d.width()},
                                       {QStringLiteral("height"), d.height()},
                                       {QStringLiteral("logicalDpi"), 96},
                                       {QStringLiteral("logicalBaseDpi"), 96},
                                       {QStringLiteral("dpr"), 1}});
            x += d.width();
        }
        const QString percorso = m_cartella.filePath(QStringLiteral("schermi.json"));
        QFile file(percorso);
        if (!m_cartella.isValid() || !file.open(QIODevice::WriteOnly) ||
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), schermi}}).toJson()) < 0) {
            qFatal("cannot write the screens' configuration");
        }
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + percorso.toLocal8Bit());
    }
    static QString NomeSchermo(const QSize &d) {
        return QStringLiteral("%1x%2").arg(d.width()).arg(d.height());
    }
    // The screen of that size, or nullptr.
    static QScreen *Schermo(const QSize &d) {
        for (QScreen *s : QGuiApplication::screens()) {
            if (s->name() == NomeSchermo(d)) {
                return s;
            }
        }
        return nullptr;
    }

private:
    QTemporaryDir m_cartella;
};

// The main window maximized on a screen, over settings of its own, and a
// site window opened in it as "brivona --sito" opens it.
struct SitoNelProgramma {
    explicit SitoNelProgramma(QScreen *schermo) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           impostazioni.filePath(QStringLiteral("ini")));
        finestra = std::make_unique<frmMain>();
        finestra->setScreen(schermo);
        finestra->move(schermo->availableGeometry().topLeft());
        // As the program's start does: the site window opens at once, before
        // the main window has been laid out at its new size.
        finestra->showMaximized();
        sito = finestra->NuovoSito();
        esposta = QTest::qWaitForWindowExposed(finestra.get());
        QTest::qWait(20);
    }
    QTemporaryDir impostazioni;
    std::unique_ptr<frmMain> finestra;
    frmSito *sito = nullptr;
    bool esposta = false;
};

} // namespace Brivona::Prove
