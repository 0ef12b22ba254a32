#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace vns::gui {

// Keeps a second copy of the program from running. The lock is a file holding the owner's
// process id, so a lock left behind by a killed instance is recognised as stale and taken over.
class SingleInstance {
public:
    // Tries to take the lock in `folder` (default: the user's runtime folder).
    explicit SingleInstance(const QString &folder = defaultFolder());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process is the only instance.
    bool isFirst() const { return m_first; }

    static QString defaultFolder();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_first = false;
};

} // namespace vns::gui
