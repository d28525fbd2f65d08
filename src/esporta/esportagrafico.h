// Graph1's pictures for the command-line tool's chart plugin: the same PNG
// and SVG files as the window's "Esporta grafico..." (esportavista.h),
// painted by the plot's one drawing routine at the chart's layout.
#pragma once

#include <QByteArray>

namespace Brivona {

class Grafico;

// Whole files: PNG at twice the on-screen size, SVG of the on-screen size
// with the chart's title and description (TitoloGraficoOrdinanza).
// Empty when the picture cannot be made.
QByteArray PngGrafico(const Grafico &grafico);
QByteArray SvgGrafico(const Grafico &grafico);

} // namespace Brivona
