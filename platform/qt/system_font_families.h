#pragma once
// The font families of the system, as Qt's font database reports them, in its order, each once
// and without the foundry tag.
#include <vector>

#include "platform/qt/screen_fonts.h"

namespace tavelnor {

std::vector<SystemFontFamily> SystemFontFamilies();

}  // namespace tavelnor
