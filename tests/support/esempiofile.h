// Shared by the file tests of the window and the tool: the example spectrum
// file's data lines.
#pragma once

#include <QByteArray>

namespace Brivona::Prove {

// Zone 1, soil A, q 1.5, 20 intervals: the lines after the name line, 22
// points with TB merged into the 0.2 grid, each ending in CR LF.
inline const QByteArray RigheDatiEsempio = "Periodo       Sd\r\n"
                                           "0             0.35\r\n"
                                           "0.15          0.5833333\r\n"
                                           "0.2           0.5833333\r\n"
                                           "0.4           0.5833333\r\n"
                                           "0.6           0.3888889\r\n"
                                           "0.8           0.2916667\r\n"
                                           "1             0.2333333\r\n"
                                           "1.2           0.1944444\r\n"
                                           "1.4           0.1666667\r\n"
                                           "1.6           0.1458333\r\n"
                                           "1.8           0.1296296\r\n"
                                           "2             0.1166667\r\n"
                                           "2.2           0.09641873\r\n"
                                           "2.4           0.08101851\r\n"
                                           "2.6           0.07\r\n"
                                           "2.8           0.07\r\n"
                                           "3             0.07\r\n"
                                           "3.2           0.07\r\n"
                                           "3.4           0.07\r\n"
                                           "3.6           0.07\r\n"
                                           "3.8           0.07\r\n"
                                           "4             0.07\r\n";

} // namespace Brivona::Prove
