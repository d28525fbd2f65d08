// frmHelp: the "Formule" window, a separate top-level window with the
// picture of the four period ranges and the formula of Sd(T) in each.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace Brivona {

// The 498 x 327 picture, painted by our own code at any device pixel ratio.
class PictureFormule : public QWidget {
    Q_OBJECT
public:
    explicit PictureFormule(QWidget *parent = nullptr);
    QSize sizeHint() const override;

    // The four rows as plain text, as drawn: the period ranges and the
    // formulas (also the picture's accessible description).
    static QStringList Intervalli();
    static QStringList Formule();

protected:
    void paintEvent(QPaintEvent *evento) override;
};

class frmHelp : public QWidget {
    Q_OBJECT
public:
    // 7620 x 5220 twips, caption "Formule"; objectName "frmHelp".
    explicit frmHelp(QWidget *parent = nullptr);
    ~frmHelp() override;

    // Shows the one formulas window without blocking, creating it the first
    // time and bringing it forward afterwards.
    static frmHelp *Mostra();
    // The window if it exists, else nullptr.
    static frmHelp *Istanza() noexcept;
};

} // namespace Brivona
