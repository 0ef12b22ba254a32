#pragma once

#include <QString>

namespace vns {

// Lower-cased name part from its last "." on (withDot) or after it; "" when it has no dot.
// "/" is the separator; the name part is trimmed of blanks.
QString FileExtension(const QString &path, bool withDot = true);

} // namespace vns
