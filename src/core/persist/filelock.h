#pragma once

#include <QLockFile>
#include <QString>

namespace vns {

// Serialises read-change-write of one file between processes (the designer and any number
// of command lines): a lock file "<file>.lock" beside it, held while the object lives. A lock
// left by a process that died is taken over. Throws VnsError when another process keeps the
// file longer than the wait. Without the file's folder there is nothing to protect, and no lock.
class TFileLock {
public:
    explicit TFileLock(const QString &file, int waitMs = 15000);
    TFileLock(const TFileLock &) = delete;
    TFileLock &operator=(const TFileLock &) = delete;

private:
    QLockFile m_lock;
};

} // namespace vns
