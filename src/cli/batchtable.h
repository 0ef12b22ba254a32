#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace vns::cli {

// One row of a batch table.
struct BatchRow {
    int number = 0;                // 1 for the first row after the header
    QHash<QString, QString> cells; // CSV: column -> cell; JSON Lines: scalar members as text
    QJsonObject document;          // JSON Lines only: the whole object
    QString error;                 // a row that could not be read
};

// A batch table: CSV (UTF-8, header row of keys) or JSON Lines (one object per line),
// told apart by the first character that is not blank.
struct BatchTable {
    bool jsonLines = false;
    QStringList columns; // CSV header; JSON Lines: every top-level member seen
    std::vector<BatchRow> rows;

    // Throws VnsError for a table that cannot be read at all (empty, bad header, unclosed quote).
    static BatchTable parse(const QByteArray &data);
};

} // namespace vns::cli
