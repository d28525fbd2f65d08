// A report on A4 pages as a PDF file: the layout of impaginazione.h drawn
// page by page, the charts by the plot component's own drawing routine.
#pragma once

#include "relazione/relazione.h"

#include <QByteArray>
#include <QPageLayout>

namespace Brivona {

// The report's pages: A4 upright, margins of 15 mm left and right, 14 mm at
// the top and 12 mm at the bottom.
QPageLayout PaginaRelazione();

// The PDF file; empty when it cannot be made.
QByteArray PdfRelazione(const Relazione &relazione);

} // namespace Brivona
