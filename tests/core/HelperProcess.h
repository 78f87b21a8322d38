#pragma once

#include <QProcess>
#include <QStringList>

// The exit code of a helper that was to run as an ordinary user but could not be switched to one.
constexpr int kCannotDropPrivileges = 77;

// Starts the save helper; as root it runs as nobody, since for root every permission check passes.
void startHelper(QProcess& helper, const QStringList& arguments);
