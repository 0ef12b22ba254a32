#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace vns::gui {

// Keeps a second copy of the program from running. The lock is a file holding the owner's
// process id, so a lock left behind by a killed instance is recognised as stale and taken over.
// Beside the lock the first instance listens on a local socket; a second start asks it through
// that socket to bring its window to the front before ending.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Tries to take the lock in `folder` (default: the user's runtime folder).
    explicit SingleInstance(const QString &folder = defaultFolder());
    ~SingleInstance() override;
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this process is the only instance.
    bool isFirst() const { return m_first; }

    // From a second instance: asks the first one to show its window. False when it could not
    // be reached (it keeps running either way).
    bool askFirstToRaise() const;

    static QString defaultFolder();

signals:
    // The first instance heard from a second start.
    void raiseRequested();

private:
    void readRequests();

    QString m_socketPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_first = false;
};

} // namespace vns::gui
