#pragma once

#include <QByteArray>
#include <QString>

// Helpers of the Qt Test programs under tests/gui (Qt only, no GoogleTest).
namespace vns::test {

// Points XDG_DATA_HOME at a folder of this process unless the test's environment names one,
// so that no test reads or writes a user's data folder. Called from initTestCase().
void useOwnDataFolder();

// The bytes of a file; empty when it cannot be read.
QByteArray readAll(const QString &path);

} // namespace vns::test
