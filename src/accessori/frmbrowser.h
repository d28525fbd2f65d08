// frmBrowser: a small web browser for the main window's MDI area, with a
// navigation toolbar, an address box that keeps the addresses visited and
// the page view. Built into the browser plugin only (it needs the web engine).
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;
class QToolBar;
class QWebEngineView;

namespace Brivona {

class frmBrowser : public QWidget {
    Q_OBJECT
    // The address to open when the window loads; set before it is shown.
    Q_PROPERTY(QString StartingAddress READ StartingAddress WRITE setStartingAddress)
public:
    explicit frmBrowser(QWidget *parent = nullptr);

    QString StartingAddress() const { return m_startingAddress; }
    void setStartingAddress(const QString &indirizzo) { m_startingAddress = indirizzo; }

    // The control's state as the handlers read it.
    QString LocationName() const; // title of the current page
    QString LocationURL() const;  // address of the current page
    bool Busy() const;            // a navigation or download is in progress

    // The toolbar's handler, by button key ("Back", "Forward", "Stop",
    // "Refresh", "Home", "Search"); any other key only starts the busy poll.
    Q_INVOKABLE void tbToolBar_ButtonClick(const QString &chiave);

protected:
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void Form_Load();
    void Form_Resize();
    void brwWebBrowser_DownloadComplete();
    void brwWebBrowser_NavigateComplete2();
    void cboAddress_Click();
    void cboAddress_KeyPress(int codice);
    void timTimer_Timer();
    void Naviga(const QString &indirizzo);
    void RichiestaInviata();
    int Px(int twips) const;
    int Py(int twips) const;

    QToolBar *m_tbToolBar = nullptr;
    QWidget *m_picAddress = nullptr;
    QLabel *m_lblAddress = nullptr;
    QComboBox *m_cboAddress = nullptr;
    QWebEngineView *m_brwWebBrowser = nullptr;
    QTimer *m_timTimer = nullptr;

    QString m_startingAddress;
    bool m_addressListUpdating = false;
    bool m_caricato = false;
    // A navigation asked for whose load has not begun yet: the web engine
    // reports loading only some time after the request.
    bool m_richiestaInAttesa = false;
    QElapsedTimer m_richiestaDa;
};

} // namespace Brivona
