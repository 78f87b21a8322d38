#pragma once

#include <QString>

// The maker's contact data: listed by the version window, quoted by the master message.
namespace info::contact {

inline const QString memberId = QStringLiteral("RUVO0000");
inline const QString mailAddress = QStringLiteral("veldor@example.org");
inline const QString homePage = QStringLiteral("http://www.example.org/ruvo/");
// How the handle VELDOR is read.
inline const QString handleReading = QStringLiteral("ヴェルドア");

} // namespace info::contact
