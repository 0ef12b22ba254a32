#pragma once

#include <QString>

#include <stdexcept>

namespace vns {

// A failure with a message for the user (in the program's own words, mostly Chinese).
// The core throws it; the GUI shows message() in a box, the CLI prints it and exits 1.
class VnsError : public std::runtime_error {
public:
    explicit VnsError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vns
