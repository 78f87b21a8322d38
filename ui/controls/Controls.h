#pragma once

// The windowed controls, one kind a file.
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/OptionButton.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/TextBox.h"
