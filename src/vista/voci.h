// The captions of the context menus' commands, the same for every window.
#pragma once

namespace Brivona {

// The chart.
inline constexpr const char *VoceCopiaGrafico = "Copia grafico";
inline constexpr const char *VoceEsportaGrafico = "Esporta grafico...";
inline constexpr const char *VoceStampaGrafico = "Stampa grafico...";
inline constexpr const char *VoceAsseLogaritmico = "Asse dei periodi logaritmico";
// The value table and the files.
inline constexpr const char *VoceCopiaTabella = "Copia tabella";
inline constexpr const char *VoceEsportaCsv = "Esporta CSV...";
inline constexpr const char *VoceEsportaXlsx = "Esporta Excel (.xlsx)...";
inline constexpr const char *VoceEsportaFile = "Esporta file spettro...";
inline constexpr const char *VoceEsportaPer = "Esporta per...";
inline constexpr const char *VoceMetriSecondo2 = "Accelerazioni in m/s²";
// The report and the structure's periods.
inline constexpr const char *VoceEsportaRelazione = "Esporta relazione PDF...";
inline constexpr const char *VocePeriodiPropri = "Periodi propri...";
// The check of a set of acceleration records against the window's spectrum.
inline constexpr const char *VoceAccelerogrammi = "Accelerogrammi...";
// The ordinance's other spectra: a submenu of check items and the damping
// dialog.
inline constexpr const char *VoceAltriSpettri = "Altri spettri";
inline constexpr const char *VoceSmorzamento = "Smorzamento \u03BE...";

} // namespace Brivona
