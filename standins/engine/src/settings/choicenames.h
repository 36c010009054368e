#pragma once

#include "tamrixlib/common/enumtable.h"

#include <engine/settings.h>

namespace Tamrix::Engine {

/// What the values of a setting that offers a choice are called in text. Empty for any other setting.
Detail::EnumTableView getChoiceNames(PropertyId id);

} // namespace Tamrix::Engine
