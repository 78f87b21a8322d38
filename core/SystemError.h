#pragma once

#include <QString>

namespace ruvo {

// Why a call of the system failed, for a box: in Japanese whatever the locale, with the system's own
// words in parentheses for a bug report ("ディスクに空きがありません (No space left on device)").
QString systemReason(int error);

} // namespace ruvo
