// The record readers on any bytes. Besides running to their end:
// - a record read has a finite step > 0 and at least two finite values;
// - a refusal names the file first and says why;
// - the response spectra of a record read (a few periods, 5 %) are finite
//   and not negative, PSA = w^2 SD.
#include "accelerogrammi/oscillatore.h"
#include "comune.h"
#include "registrazioni/registrazione.h"

#include <cmath>
#include <numbers>

using namespace Brivona;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dati, std::size_t dimensione) {
    if (dimensione < 1) {
        return 0;
    }
    // The first byte chooses what the user gives: a step, a unit, both, neither.
    const std::uint8_t scelta = dati[0];
    OpzioniLettura o;
    if (scelta & 1) {
        o.passo = 0.01;
    }
    if (scelta & 2) {
        o.unita = (scelta & 4) ? UnitaAccelerazione::CentimetriSecondo2 : UnitaAccelerazione::G;
    }
    const QByteArray contenuto(reinterpret_cast<const char *>(dati + 1), qsizetype(dimensione - 1));
    const auto esito = LeggiRegistrazioneDaByte(contenuto, QStringLiteral("prova"), o);
    if (const auto *e = std::get_if<ErroreLettura>(&esito)) {
        BRIVONA_VERIFICA(e->messaggio.startsWith(QStringLiteral("'prova'")) && e->messaggio.size() > 12,
                         e->messaggio);
        return 0;
    }
    const Registrazione &r = std::get<Registrazione>(esito);
    BRIVONA_VERIFICA(std::isfinite(r.dt) && r.dt > 0.0, QString::number(r.dt));
    BRIVONA_VERIFICA(r.accelerazione.size() >= 2, QString::number(r.accelerazione.size()));
    for (const double a : r.accelerazione) {
        BRIVONA_VERIFICA(std::isfinite(a), QString::number(a));
    }
    if (r.accelerazione.size() > 4096) {
        return 0;
    }
    const std::vector<double> periodi{0.0, 5 * r.dt, 40 * r.dt};
    const auto spettri = Accelerogrammi::CalcolaSpettri(r.accelerazione, r.dt, periodi, 0.05);
    BRIVONA_VERIFICA(spettri.ok(), QString::fromStdString(spettri.error().messaggio));
    const Accelerogrammi::Spettri &s = spettri.value();
    for (std::size_t k = 0; k < periodi.size(); ++k) {
        BRIVONA_VERIFICA(std::isfinite(s.psa[k]) && s.psa[k] >= 0.0 && std::isfinite(s.sa[k]),
                         QString::number(s.psa[k]));
        if (periodi[k] > 0.0) {
            const double w = 2 * std::numbers::pi / periodi[k];
            BRIVONA_VERIFICA(s.psa[k] == w * w * s.sd[k] ||
                                 std::fabs(s.psa[k] - w * w * s.sd[k]) <= 1e-12 * s.psa[k],
                             QString::number(s.psa[k]));
        }
    }
    return 0;
}
