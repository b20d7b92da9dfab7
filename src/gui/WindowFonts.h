#pragma once

#include <QFont>

namespace velmora {

// The main window's font: "ＭＳ ゴシック" at 13 pixels. Where that face is missing (every system but a
// Japanese Windows) Qt substitutes IPAGothic, a Japanese face, so no character shows as a box.
QFont MainWindowFont();

// The help window's font: "Tahoma" at 11 pixels, with the same Japanese substitute, since the
// help text is Japanese and Tahoma has no Japanese characters.
QFont HelpWindowFont();

}  // namespace velmora
