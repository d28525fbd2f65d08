// The pages the browser window opens, all of them settings.
#pragma once

#include <QString>

namespace Brivona {

// Settings of group "Settings" (organisation and application "Brivona"):
// "StartingAddress", the address the browser command opens (default: our
// guide page); "HomePage", the Home button's page (default: the starting
// address); "SearchPage", the Search button's page (default: the guide page).
// A setting is taken only as an http or https URL with a host or as a file
// URL; any other text (javascript:, chrome:, view-source:, a bare host name)
// gives the guide page.
QString IndirizzoIniziale();
QString PaginaHome();
QString PaginaRicerca();
// The file URL of the guide page, found next to the installed program, in the
// installed data folder or in the source tree.
QString IndirizzoGuida();

} // namespace Brivona
