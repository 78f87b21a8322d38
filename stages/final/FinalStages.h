#pragma once

#include "ui/form/Form.h"

namespace stages {

// The look every window of the final stage shares: fixed single border, the crown window icon.
ui::FormSettings finalSettings();

} // namespace stages
