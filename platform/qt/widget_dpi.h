#pragma once
// The logical resolution of the screen a widget is on, the measure of its twips.
#include <QScreen>
#include <QWidget>

namespace tavelnor {

inline double LogicalDpi(const QWidget& widget) { return widget.screen()->logicalDotsPerInch(); }

}  // namespace tavelnor
