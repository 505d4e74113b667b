// Pictures of screens as a clerk sees them, for looking at by hand: each goes
// to screenshots/ beside the test program (the test's working folder).
//
//   zanto::testing::Foto(form, "TF_Banco_Detalhe");   // screenshots/TF_Banco_Detalhe.png
#pragma once

#include <string>

class QWidget;

namespace zanto::testing {

// Lays out what is still waiting for the event loop (a label whose text just
// changed, a panel just shown), then saves the widget's picture as
// screenshots/<nome>.png; fails the test when nothing could be drawn or
// saved. Answers the file's path.
std::string Foto(QWidget& w, const std::string& nome);

} // namespace zanto::testing
