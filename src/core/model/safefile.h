#pragma once

// The one way the program writes a file. The data goes to a new file beside the target; only
// when every write, the flush to disk and the close have succeeded is it renamed over the
// target, so a full disk or any other failure leaves the old file as it was.
//   WriteFileSafely(path, bytes);                        // throws TFileWriteError
//   TSafeFile f(path); f.write(a); f.write(b); f.commit(); // the same, in pieces
// A symbolic link is followed: the file it points at is replaced, the link stays.

#include "error.h"

#include <QByteArrayView>
#include <QString>

namespace vns {

// "文件不能写入!" and the file name; "文件不能写入!磁盘已满" and the name when no space was left.
class TFileWriteError : public VnsError {
public:
    TFileWriteError(const QString &fileName, int errorNumber);
    // The cause in the program's words, "磁盘已满" when no space was left.
    const QString &reason() const { return m_reason; }
    bool diskFull() const { return m_diskFull; }

private:
    QString m_reason;
    bool m_diskFull;
};

class TSafeFile {
public:
    explicit TSafeFile(const QString &fileName);
    ~TSafeFile(); // a file that was not committed is removed
    TSafeFile(const TSafeFile &) = delete;
    TSafeFile &operator=(const TSafeFile &) = delete;

    void write(QByteArrayView data);
    void commit();

private:
    [[noreturn]] void fail(int errorNumber);
    void discard();

    QString m_target;
    QString m_temporary;
    int m_fd = -1;
};

void WriteFileSafely(const QString &fileName, QByteArrayView data);

// For tests: every file written from now on may take at most this many bytes more before a
// write fails as on a full disk; a negative value lifts the limit.
void SetWriteSpaceForTesting(qint64 bytes);

} // namespace vns
