#pragma once

#include <QByteArray>
#include <QString>

namespace vns::cli {

// The batch writes thousands of files: each still goes under a temporary name in its folder
// and is renamed into place (nothing partial is ever seen, an old file survives a failure),
// but without the flush to disk every single save does; FlushWrittenFiles() makes the whole
// batch durable with one flush at the end.

// Call once before the threads start: the permissions new files get (0666 less the umask).
void PrepareBatchFiles();
// Writes data to file as described; throws VnsError naming the file.
void WriteBatchFile(const QString &file, const QByteArray &data);
// Flushes the file systems that hold the given files' folders.
void FlushWrittenFiles(const QStringList &files);

} // namespace vns::cli
