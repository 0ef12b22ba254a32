#pragma once

// What every fuzz target shares: an offscreen application (fonts and image plugins need one)
// and a scratch file that holds the input when the code under test reads files.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace vns::fuzz {

// Starts the application once; later calls do nothing.
void startApplication();

// The input written to a scratch file of this process with the given extension; returns its path.
QString scratchFile(const std::uint8_t *data, std::size_t size, const QString &extension = QString());

// A second scratch path (nothing is written to it).
QString scratchPath(const QString &name);

// Stops the process with a message when an invariant fails (libFuzzer records the input).
[[noreturn]] void fail(const QString &what);

} // namespace vns::fuzz
