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
// DescribedWidget as it says.
void install_accessibility();

// Names each edit among the parent's children by the caption of the smallest group box whose
// rectangle holds it, as a screen reader on Windows would read it. Call after a child is
// created or a group box's text changes; the order of creation does not matter.
void name_edits_by_group_boxes(HWND parent);
