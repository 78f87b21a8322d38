#include "shell/MainForm.h"

#include "info/Ver.h"
#include "info/howto.h"
#include "info/master.h"
#include "info/seiseki.h"

namespace shell {

// The menu items that open the information windows.
void MainForm::wireInformationWindows() {
    mnuMaster->onClick = [this] { openInformation<info::master>(); };
    mnuSeiseki->onClick = [this] { openInformation<info::seiseki>(); };
    mnuHowto->onClick = [this] { openInformation<info::howto>(); };
    mnuVer->onClick = [this] { openInformation<info::Ver>(); };
}

} // namespace shell
