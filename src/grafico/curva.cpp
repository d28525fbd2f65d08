/*
 * Measures a curve's points as they are set and thins long pixel polylines column by column.
 * Points change through ImpostaPunti, which also recomputes the stored extent, so the two stay in
 * step. In the reduction, Aggiungi collects consecutive points of one column into a run, a change
 * of column closes the run into the output list, and Chiudi closes the last one; without that call
 * the tail of the line is lost.
 */
#include "grafico/curva.h"

#include <cmath>
#include <utility>

namespace Brivona {

Curva::Curva(QString nome, AspettoCurva aspetto, QList<QPointF> punti)
    : nome(std::move(nome)), aspetto(std::move(aspetto)) {
    ImpostaPunti(std::move(punti));
}

void Curva::ImpostaPunti(QList<QPointF> punti) {
    m_punti = std::move(punti);
    EstensioneCurva e;
    for (const QPointF &p : std::as_const(m_punti)) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
            continue;
        }
        ++e.puntiFiniti;
        e.x.Includi(p.x());
        // This test has to precede e.y.Includi below, which would already make the new y the
        // maximum. Points (1, 2), (3, 5), (4, 5), (6, 1) give xMassimoDa 3 and xMassimoA 4.
        if (e.y.Vuoto() || p.y() > e.y.massimo) {
            e.xMassimoDa = e.xMassimoA = p.x();
        } else if (p.y() == e.y.massimo) {
            e.xMassimoDa = std::min(e.xMassimoDa, p.x());
            e.xMassimoA = std::max(e.xMassimoA, p.x());
        }
        e.y.Includi(p.y());
    }
    m_estensione = e;
}

RiduttoreColonne::RiduttoreColonne(double sinistra, double larghezza, int colonne, QList<QPointF> &uscita)
    : m_sinistra(sinistra), m_scala(larghezza > 0.0 ? 1.0 / larghezza : 1.0),
      m_colonne(colonne > 0 ? colonne : 1), m_uscita(uscita) {}

int RiduttoreColonne::Colonna(double x) const noexcept {
    const double c = std::floor((x - m_sinistra) * m_scala);
    // Written as a negation so that NaN goes to the left group too. Both ends are settled before
    // the cast to int, which is undefined for values out of range. With sinistra 10 and larghezza
    // 0.5, x 11.2 gives 2.4, so column 2.
    if (!(c >= 0.0)) {
        return -1;
    }
    return c >= double(m_colonne) ? m_colonne : int(c);
}

void RiduttoreColonne::Aggiungi(QPointF punto) {
    const int c = Colonna(punto.x());
    if (m_conteggio > 0 && c == m_corrente) {
        const qsizetype indice = m_conteggio++;
        if (indice == 1) {
            m_secondo = punto;
        } else if (indice == 2) {
            m_terzo = punto;
        }
        if (punto.y() < m_minimo.y()) {
            m_minimo = punto;
            m_indiceMinimo = indice;
        }
        if (punto.y() > m_massimo.y()) {
            m_massimo = punto;
            m_indiceMassimo = indice;
        }
        m_ultimo = punto;
        return;
    }
    if (m_conteggio > 0) {
        ChiudiGruppo();
    }
    m_corrente = c;
    m_conteggio = 1;
    m_primo = m_minimo = m_massimo = m_ultimo = punto;
    m_indiceMinimo = m_indiceMassimo = 0;
}

void RiduttoreColonne::ChiudiGruppo() {
    m_uscita.append(m_primo);
    if (m_conteggio <= 4) {
        if (m_conteggio >= 3) {
            m_uscita.append(m_secondo);
        }
        if (m_conteggio == 4) {
            m_uscita.append(m_terzo);
        }
        if (m_conteggio >= 2) {
            m_uscita.append(m_ultimo);
        }
        return;
    }
    // The two extremes in their order along the line; an extreme that is
    // the run's first or last point is already there.
    const bool minimoPrima = m_indiceMinimo <= m_indiceMassimo;
    // A run with y 3, 1, 4, 7, 2 hands over 3, 1, 7, 2.
    const std::pair<qsizetype, QPointF> estremi[2] = {
        minimoPrima ? std::pair{m_indiceMinimo, m_minimo} : std::pair{m_indiceMassimo, m_massimo},
        minimoPrima ? std::pair{m_indiceMassimo, m_massimo} : std::pair{m_indiceMinimo, m_minimo}};
    // Where the run repeats a point (a marker's rows), it is handed over once.
    for (const auto &[indice, punto] : estremi) {
        if (indice != 0 && indice != m_conteggio - 1 && punto != m_uscita.constLast()) {
            m_uscita.append(punto);
        }
    }
    if (m_ultimo != m_uscita.constLast()) {
        m_uscita.append(m_ultimo);
    }
}

void RiduttoreColonne::Chiudi() {
    if (m_conteggio > 0) {
        ChiudiGruppo();
        m_conteggio = 0;
    }
}

QList<QPointF> RiduciPerColonne(const QList<QPointF> &pixel, double sinistra, double larghezza, int colonne) {
    QList<QPointF> ridotti;
    RiduttoreColonne riduttore(sinistra, larghezza, colonne, ridotti);
    for (const QPointF &p : pixel) {
        riduttore.Aggiungi(p);
    }
    riduttore.Chiudi();
    return ridotti;
}

} // namespace Brivona
