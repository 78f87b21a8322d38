#include "shell/MainForm.h"

namespace shell {

// The menu items that open the information windows.
void MainForm::wireInformationWindows() {}

} // namespace shell
