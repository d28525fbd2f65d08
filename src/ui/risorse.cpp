/*
 * Replaces numeric ids left in a window's captions, tooltips and tags with texts from a fixed
 * table. CaricaTestiRisorse sets the window's title and font, collects the named controls below
 * it, and picks a loader for each by the type name from NomeTipoControllo. The loaders turn a
 * property into an id, look it up with TestoRisorsa, and leave the control as it was when there is
 * no such id or text. The table is constant, so the state that changes is in the widgets
 * themselves.
 */
#include "ui/risorse.h"

#include "numtext/fonteregionale.h"
#include "numtext/lettura.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidgetAction>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Brivona {

namespace {

// Position in the table decides the id: inserting or removing an entry shifts the ids after it,
// and with them the texts of controls that carry those numbers.
constexpr int kPrimoId = 1000;

// Ids 1000..1055 in order, without gaps.
constexpr std::array<const char *, 56> kTesti = {
    "&File",                     // 1000
    "Nu&ovo",                    // 1001
    "&Apri...",                  // 1002
    "&Chiudi",                   // 1003
    "&Salva",                    // 1004
    "Sal&va con nome...",        // 1005
    "Salva t&utto",              // 1006
    "&Proprietà",                // 1007
    "&Imposta pagina...",        // 1008
    "Antepri&ma di stampa",      // 1009
    "S&tampa...",                // 1010
    "I&nvia...",                 // 1011
    "&Esci",                     // 1012
    "&Modifica",                 // 1013
    "&Annulla",                  // 1014
    "&Taglia",                   // 1015
    "&Copia",                    // 1016
    "&Incolla",                  // 1017
    "Inc&olla speciale...",      // 1018
    "&Visualizza",               // 1019
    "Barra degli &strumenti",    // 1020
    "&Barra di stato",           // 1021
    "&Aggiorna",                 // 1022
    "&Opzioni...",               // 1023
    "Browser &Web",              // 1024
    "Fi&nestra",                 // 1025
    "Nuova &finestra",           // 1026
    "&Sovrapponi",               // 1027
    "Affianca &orizzontalmente", // 1028
    "Affianca &verticalmente",   // 1029
    "&Disponi icone",            // 1030
    "&?",                        // 1031
    "&Sommario",                 // 1032
    "&Cerca argomento...",       // 1033
    "&Informazioni su ",         // 1034: the trailing blank is part of the text
    "New",                       // 1035
    "Open",                      // 1036
    "Save",                      // 1037
    "Print",                     // 1038
    "Undo",                      // 1039
    "Help",                      // 1040
    "Help What's This",          // 1041
    "Informazioni su Brivona",   // 1042
    "&System Info...",           // 1043
    "OK",                        // 1044
    "Avviso: ...",               // 1045
    "Versione",                  // 1046
    "Titolo applicazione",       // 1047
    "Descrizione applicazione",  // 1048
    "Indietro",                  // 1049
    "Avanti",                    // 1050
    "Interrompi",                // 1051
    "Aggiorna",                  // 1052
    "Home",                      // 1053
    "Cerca",                     // 1054
    "&Indirizzo:",               // 1055
};

using Intero16 = std::int16_t;

// The text whose id is the property's text read regionally.
std::optional<QString> TestoPerId(const QString &proprieta) {
    // An empty result covers both a property that is no integer and a number outside the table, so
    // callers simply keep the present text. "1044" gives entry 44, "OK".
    const std::optional<Intero16> id = InteroRegionale(proprieta, FonteRegionale::Correnti());
    if (!id) {
        return std::nullopt;
    }
    return TestoRisorsa(*id);
}

// The id of the last row of the loader: the plain number reading, 0 when it
// fails.
int IdLetturaNumerica(const QString &proprieta) {
    // 0 can serve as the failure value because the table starts at 1000 and the callers accept
    // positive ids only. This reading is a different one from TestoPerId's, so the two are not
    // interchangeable.
    return ArrotondaIntero16(LetturaNumerica(proprieta)).value_or(0);
}

// A control without the dynamic property yields an empty string, since an invalid QVariant
// converts to one.
QString Tag(const QObject *controllo) {
    return controllo->property("Tag").toString();
}

// One menu among the objects showing the action is enough: an action on both a toolbar and a menu
// counts as a menu entry.
bool VoceDiMenu(const QAction *azione) {
    const auto oggetti = azione->associatedObjects();
    for (const QObject *o : oggetti) {
        if (qobject_cast<const QMenu *>(o) != nullptr) {
            return true;
        }
    }
    return false;
}

// QMenu has to be tested before the window case: a popup menu is itself a window, and would
// otherwise receive a window title instead of its menu title. Widgets inside a window that match
// no earlier case, such as a line edit, have no caption and give false.
bool ImpostaCaption(QObject *controllo, const QString &testo) {
    if (auto *l = qobject_cast<QLabel *>(controllo)) {
        l->setText(testo);
    } else if (auto *b = qobject_cast<QAbstractButton *>(controllo)) {
        b->setText(testo);
    } else if (auto *g = qobject_cast<QGroupBox *>(controllo)) {
        g->setTitle(testo);
    } else if (auto *m = qobject_cast<QMenu *>(controllo)) {
        m->setTitle(testo);
    } else if (auto *a = qobject_cast<QAction *>(controllo)) {
        a->setText(testo);
    } else if (auto *w = qobject_cast<QWidget *>(controllo); w != nullptr && w->isWindow()) {
        w->setWindowTitle(testo);
    } else {
        return false; // a control without a caption
    }
    return true;
}

// An empty tooltip is still a value; nullopt means that the object is neither a widget nor an
// action.
std::optional<QString> LeggeTooltip(const QObject *controllo) {
    if (auto *w = qobject_cast<const QWidget *>(controllo)) {
        return w->toolTip();
    }
    if (auto *a = qobject_cast<const QAction *>(controllo)) {
        return a->toolTip();
    }
    return std::nullopt;
}

void ImpostaTooltip(QObject *controllo, const QString &testo) {
    if (auto *w = qobject_cast<QWidget *>(controllo)) {
        w->setToolTip(testo);
    } else if (auto *a = qobject_cast<QAction *>(controllo)) {
        a->setToolTip(testo);
    }
}

// Qt names its internal helper widgets with the "qt_" prefix. Skipping them keeps, for example,
// the tab bar inside a QTabWidget from being loaded a second time, as it is reached through the
// tab widget.
bool NomeDiControllo(const QObject *o) {
    const QString nome = o->objectName();
    return !nome.isEmpty() && !nome.startsWith(QLatin1String("qt_"));
}

// Walks depth first and appends a parent before its children. The root itself is not appended; the
// caller handles it.
void RaccogliControlli(QObject *radice, QList<QObject *> &controlli) {
    const QObjectList figli = radice->children();
    for (QObject *figlio : figli) {
        if (auto *w = qobject_cast<QWidget *>(figlio)) {
            // Menus count as windows in Qt but belong to this window, so they are let through. An
            // MDI child is not a top-level window, yet it is excluded with its whole subtree, so a
            // main window's pass leaves its documents alone.
            const bool altraFinestra = (w->isWindow() && qobject_cast<QMenu *>(w) == nullptr) ||
                                       qobject_cast<QMdiSubWindow *>(w) != nullptr;
            if (altraFinestra) {
                continue;
            }
            if (NomeDiControllo(w)) {
                controlli.append(w);
            }
            // Runs for unnamed widgets too: a plain container is not listed itself, but named
            // controls inside it are.
            RaccogliControlli(w, controlli);
        } else if (auto *a = qobject_cast<QAction *>(figlio)) {
            // Actions shown only on toolbars are left out here; CaricaToolbar reaches them through
            // their bar.
            if (NomeDiControllo(a) && VoceDiMenu(a)) {
                controlli.append(a);
            }
        }
    }
}

// The caption's id is in the tab's data, which stays in place after loading, while the tooltip's
// id is the tooltip text itself and is overwritten.
void CaricaTabStrip(QTabBar *schede) {
    for (int i = 0; i < schede->count(); ++i) {
        if (auto t = TestoPerId(schede->tabData(i).toString())) {
            schede->setTabText(i, *t);
        }
        if (auto t = TestoPerId(schede->tabToolTip(i))) {
            schede->setTabToolTip(i, *t);
        }
    }
}

void CaricaToolbar(QToolBar *barra) {
    const auto azioni = barra->actions();
    for (QAction *pulsante : azioni) {
        // Separators have no tooltip to load, and a widget action stands for an embedded widget
        // rather than a button.
        if (pulsante->isSeparator() || qobject_cast<QWidgetAction *>(pulsante) != nullptr) {
            continue;
        }
        // QAction falls back to its text when no tooltip was set, so a button with the text "1035"
        // and no tooltip gets the tooltip "New" while its text stays "1035".
        if (auto t = TestoPerId(pulsante->toolTip())) {
            pulsante->setToolTip(*t);
        }
    }
}

void CaricaListView(QTreeWidget *elenco) {
    // Each column's id is kept in the header item's user-role data, apart from the visible title.
    // Columns without an id keep their title.
    QTreeWidgetItem *intestazione = elenco->headerItem();
    for (int c = 0; c < intestazione->columnCount(); ++c) {
        if (auto t = TestoPerId(intestazione->data(c, Qt::UserRole).toString())) {
            intestazione->setText(c, *t);
        }
    }
}

// Loads caption and tooltip independently: the Tag holds the caption's id, the tooltip text its
// own. Either may be missing or unknown without stopping the other.
void CaricaAltroControllo(QObject *controllo) {
    int n = IdLetturaNumerica(Tag(controllo));
    if (n > 0) {
        if (auto t = TestoRisorsa(n)) {
            ImpostaCaption(controllo, *t);
        }
    }
    // Cleared so that the Tag's id cannot be used as the tooltip's when there is no tooltip to
    // read.
    n = 0;
    if (auto tooltip = LeggeTooltip(controllo)) {
        n = IdLetturaNumerica(*tooltip);
    }
    if (n > 0) {
        if (auto t = TestoRisorsa(n)) {
            ImpostaTooltip(controllo, *t);
        }
    }
}

} // namespace

// Valid ids are 1000 to 1055: 999 gives index -1 and 1056 gives index 56, both refused before the
// array is touched. The texts are decoded as UTF-8 because some hold accented letters, as in
// "&Proprietà".
std::optional<QString> TestoRisorsa(int id) {
    const int indice = id - kPrimoId;
    if (indice < 0 || indice >= static_cast<int>(kTesti.size())) {
        return std::nullopt;
    }
    return QString::fromUtf8(kTesti[static_cast<std::size_t>(indice)]);
}

// The result is more than a label: CaricaTestiRisorse branches on these strings and then casts to
// the class they imply, so a name and its test must be changed in both places. "Menu" stands for a
// QMenu or an action in a menu, and "TabStrip" for a QTabBar or a QTabWidget, which is why those
// branches cast again.
QString NomeTipoControllo(const QObject *controllo) {
    if (auto *a = qobject_cast<const QAction *>(controllo)) {
        return VoceDiMenu(a) ? QStringLiteral("Menu") : QStringLiteral("Action");
    }
    // The most specific classes first: QPushButton before QAbstractButton.
    if (qobject_cast<const QMenu *>(controllo)) {
        return QStringLiteral("Menu");
    }
    if (qobject_cast<const QLabel *>(controllo)) {
        return QStringLiteral("Label");
    }
    if (qobject_cast<const QToolBar *>(controllo)) {
        return QStringLiteral("Toolbar");
    }
    if (qobject_cast<const QTabBar *>(controllo) || qobject_cast<const QTabWidget *>(controllo)) {
        return QStringLiteral("TabStrip");
    }
    if (qobject_cast<const QTreeWidget *>(controllo)) {
        return QStringLiteral("ListView");
    }
    if (qobject_cast<const QPushButton *>(controllo)) {
        return QStringLiteral("CommandButton");
    }
    if (qobject_cast<const QRadioButton *>(controllo)) {
        return QStringLiteral("OptionButton");
    }
    if (qobject_cast<const QCheckBox *>(controllo)) {
        return QStringLiteral("CheckBox");
    }
    if (qobject_cast<const QLineEdit *>(controllo) || qobject_cast<const QTextEdit *>(controllo) ||
        qobject_cast<const QPlainTextEdit *>(controllo)) {
        return QStringLiteral("TextBox");
    }
    if (qobject_cast<const QComboBox *>(controllo)) {
        return QStringLiteral("ComboBox");
    }
    if (qobject_cast<const QGroupBox *>(controllo)) {
        return QStringLiteral("Frame");
    }
    if (qobject_cast<const QStatusBar *>(controllo)) {
        return QStringLiteral("StatusBar");
    }
    // Controls outside the list above are known by their Qt class name, and the loader's final
    // branch takes them.
    return QString::fromLatin1(controllo->metaObject()->className());
}

// The font comes before the controls because they are given the window's resulting font. A null
// window is ignored.
void CaricaTestiRisorse(QWidget *finestra) {
    if (finestra == nullptr) {
        return;
    }
    if (auto t = TestoPerId(Tag(finestra))) {
        finestra->setWindowTitle(*t);
    }

    // The window's font takes the name and size of texts 20 and 21; neither is
    // in the table, so the font stays as designed.
    QFont f = finestra->font();
    bool fontCambiato = false;
    if (auto nome = TestoRisorsa(20)) {
        f.setFamily(*nome);
        fontCambiato = true;
    }
    if (auto dimensione = TestoRisorsa(21)) {
        // A size that is not a number, or is zero or negative, is ignored, since Qt requires a
        // point size above 0.
        if (auto punti = InteroRegionale(*dimensione, FonteRegionale::Correnti()); punti && *punti > 0) {
            f.setPointSize(*punti);
            fontCambiato = true;
        }
    }
    if (fontCambiato) {
        finestra->setFont(f);
        // Read back because Qt merges the assigned font with inherited attributes; the controls
        // must get the merged one.
        f = finestra->font();
    }

    // The list is complete before the first control is changed, so changes made by the loop cannot
    // disturb the walk. It holds plain pointers, so no control may be destroyed during the loop.
    QList<QObject *> controlli;
    RaccogliControlli(finestra, controlli);
    for (QObject *controllo : controlli) {
        // Menus have no font of their own; every other widget shares the
        // window's (its unset attributes keep following the window).
        if (auto *w = qobject_cast<QWidget *>(controllo);
            w != nullptr && qobject_cast<QMenu *>(w) == nullptr) {
            w->setFont(f);
        }

        const QString tipo = NomeTipoControllo(controllo);
        if (tipo == QLatin1String("Label")) {
            // Labels take just their caption from the Tag; unlike the controls in the final
            // branch, their tooltip is not looked up.
            if (auto t = TestoPerId(Tag(controllo))) {
                static_cast<QLabel *>(controllo)->setText(*t);
            }
        } else if (tipo == QLatin1String("Menu")) {
            // Menus and their entries carry the id in the visible text itself: an entry reading
            // "1001" becomes "Nu&ovo", and the number is then gone from it.
            if (auto *m = qobject_cast<QMenu *>(controllo)) {
                if (auto t = TestoPerId(m->title())) {
                    m->setTitle(*t);
                }
            } else if (auto *a = qobject_cast<QAction *>(controllo)) {
                if (auto t = TestoPerId(a->text())) {
                    a->setText(*t);
                }
            }
        } else if (tipo == QLatin1String("TabStrip")) {
            if (auto *tw = qobject_cast<QTabWidget *>(controllo)) {
                CaricaTabStrip(tw->tabBar());
            } else {
                CaricaTabStrip(static_cast<QTabBar *>(controllo));
            }
        } else if (tipo == QLatin1String("Toolbar")) {
            CaricaToolbar(static_cast<QToolBar *>(controllo));
        } else if (tipo == QLatin1String("ListView")) {
            CaricaListView(static_cast<QTreeWidget *>(controllo));
        } else {
            CaricaAltroControllo(controllo);
        }
    }
}

} // namespace Brivona
