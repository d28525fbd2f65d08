// frmAbout: the About box with the program's title, version and two fixed
// texts, and a button that starts the system-information program.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace Brivona {

// Title and version the box shows.
inline constexpr const char *kTitoloApplicazione = "Brivona";
inline constexpr int kVersioneMaggiore = 1;
inline constexpr int kVersioneMinore = 0;
inline constexpr int kVersioneRevisione = 0;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // A fixed dialog of 5865 x 3630 twips at the owner's logical resolution,
    // loaded at once: string-table texts by tag (caption 1042), then the
    // version "Versione 1.0.0" and the title "Brivona". The description's
    // tooltip and accessible description name the provenance file of the
    // hazard data (TestoProvenienzaDati). cmdOK is the default (Enter) and
    // the Esc button.
    explicit frmAbout(QWidget *proprietario = nullptr);

    // Shows a new box modally, owned by the window, and returns when it has
    // been closed; the box is destroyed on return.
    static void Mostra(QWidget *proprietario);

    QLabel *picIcon() const noexcept { return m_picIcon; }
    QLabel *lblTitle() const noexcept { return m_lblTitle; }
    QLabel *lblVersion() const noexcept { return m_lblVersion; }
    QLabel *lblDescription() const noexcept { return m_lblDescription; }
    QLabel *lblDisclaimer() const noexcept { return m_lblDisclaimer; }
    QFrame *Line1() const noexcept { return m_line1; }
    QPushButton *cmdOK() const noexcept { return m_cmdOK; }
    QPushButton *cmdSysInfo() const noexcept { return m_cmdSysInfo; }

private:
    void Form_Load();
    void cmdSysInfo_Click();
    int Px(int twips) const;
    int Py(int twips) const;

    QLabel *m_picIcon = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblDescription = nullptr;
    QLabel *m_lblDisclaimer = nullptr;
    QFrame *m_line1 = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdSysInfo = nullptr;
};

// "Dati di pericolosità sismica NTC 2018 (Allegato B al D.M. 14/01/2008):
// provenienza e verifiche in <folder>/PROVENANCE.md", with the folder the
// program reads them from (the file's name alone when none is found).
QString TestoProvenienzaDati();

// The program's icon: the application's window icon when one is set,
// otherwise a small spectrum curve drawn here.
QIcon IconaApplicazione();

} // namespace Brivona
