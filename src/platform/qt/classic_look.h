// The classic Windows look every widget of the layer shares, whatever the desktop's theme.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QStyle;
class QWidget;

inline const QColor kFaceColor(212, 208, 200);
// The layout is in pixels, so the text is too: the size Qt's default 9 pt gives at 96 dpi.
inline constexpr const char* kClassicFontFamily = "DejaVu Sans";
inline constexpr int kClassicFontPixels = 12;

// The classic Windows colours, for every state; made once, owned here.
const QPalette& classic_palette();
// The one font of every control and box. Every property is marked as set, so neither the
// application font nor a class font from the desktop's theme shows through.
const QFont& classic_font();
// Qt's own Windows style where available (it draws the classic bevels), else the app style.
QStyle* classic_style();
// Sets the style and the font on the widget and all its children, so that class fonts set on
// the application later cannot reach them; the palette propagates by itself.
void apply_classic_style(QWidget* widget);
// A class background brush such as COLOR_BTNFACE + 1; invalid for none.
QColor system_brush_color(const void* brush);
