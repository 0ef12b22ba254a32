#pragma once

#include <QImage>
#include <QString>

namespace vns::test {

// Folder for pictures a test leaves behind for a person to look at.
QString outputDir();

// A fresh, empty folder that lives until the process ends.
QString freshTempDir(const QString &name);

// Number of pixels whose colour differs between two images of equal size.
int countDifferentPixels(const QImage &a, const QImage &b);

} // namespace vns::test
