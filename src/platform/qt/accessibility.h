// What screen readers learn about the layer's windows, through Qt's accessibility bridge.
#pragma once

#include <QAccessible>
#include <QString>

#include "platform/win32.h"

// A widget of the layer that states its own accessible role and name.
class DescribedWidget {
  public:
    virtual ~DescribedWidget() = default;
    virtual QAccessible::Role accessible_role() const = 0;
    virtual QString accessible_name() const = 0;
};

// Installs, once, the factory that describes the layer's windows: top-level windows as
// windows named by their title, group boxes as groupings named by their caption, and every
// DescribedWidget as it says. Call with a QApplication made (Qt's own factory, which it
// installs, would otherwise be asked first) and before the layer builds any widget.
void install_accessibility();

// The one door for names that follow from other windows: call once an edit or a group box is
// made and whenever a group box's caption changes. Names each edit beside it by the caption of
// the smallest group box whose rectangle holds it, as a screen reader on Windows would read
// it; the order of creation does not matter. Does nothing for any other window.
void update_accessible_names(HWND window);
