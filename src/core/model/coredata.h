#pragma once

#include <QByteArray>
#include <QString>

namespace vns {

// A data file shipped inside the core library ("hatch-styles.tsv",
// "system-palette-20.tsv"). Empty when there is no such file.
QByteArray coreDataFile(const QString &name);

} // namespace vns
