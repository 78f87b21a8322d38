/*
 * Starts the save helper with given arguments, and when run as root, drops the child's privileges
 * between fork and exec.
 */
#include "HelperProcess.h"

#include <grp.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
}

void startHelper(QProcess& helper, const QStringList& arguments) {
    helper.setProgram(QString::fromLocal8Bit(RUVO_SAVE_HELPER));
    helper.setArguments(arguments);
    if (geteuid() == 0) {
        helper.setChildProcessModifier([] {
            // Groups and gid are dropped before uid, since once the uid is nobody the process may
            // no longer change them.
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(kCannotDropPrivileges);
        });
    }
    helper.start();
}
