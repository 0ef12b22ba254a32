/*
 * Reads a batch table from raw bytes into rows of named cells. parse strips a UTF-8 byte order
 * mark and picks JSON Lines when the first non-blank character is '{', otherwise CSV. CSV text
 * goes through csvRecords, and its first record becomes the column list. A row that cannot be read
 * gets an error text instead of stopping the parse. Only an empty table, a bad header or an
 * unclosed quote throw.
 */
#include "batchtable.h"

#include "model/error.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonParseError>

namespace vns::cli {

namespace {

// RFC 4180 records: "," between fields, fields in double quotes may hold commas, line ends
// and doubled quotes; CR LF or LF end a record. Returns the records with their first line.
std::vector<std::pair<int, QStringList>> csvRecords(const QString &text)
{
    std::vector<std::pair<int, QStringList>> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    // Marks a field that has received a character or an opening quote. A quote after that is kept
    // as a literal character, and an empty quoted field "" still counts as a field.
    bool fieldStarted = false;
    // line counts physical lines, including those inside quoted fields. recordLine is the line
    // where the current record began, which error messages report.
    int line = 1;
    int recordLine = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes gives one literal quote: "a""b" yields a"b.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // Closing quote. Any characters after it, up to the next comma, are appended
                    // to the same field as plain text.
                    quoted = false;
                }
            } else {
                // Line ends inside quotes are kept as text but still counted, so the record lines
                // reported later stay right.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && field.isEmpty() && !fieldStarted) {
            quoted = true;
            fieldStarted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
            fieldStarted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is consumed as one ending, and a lone CR also ends a record.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            fields << field;
            // A record made of one empty field is dropped, so blank lines make no rows. A line
            // holding only "" is dropped the same way.
            if (!(fields.size() == 1 && fields.front().isEmpty()))
                records.emplace_back(recordLine, fields);
            fields.clear();
            field.clear();
            fieldStarted = false;
            recordLine = ++line;
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw VnsError(QCoreApplication::translate("Cli", "表格第 %1 行的引号没有结束").arg(recordLine));
    // Keeps a final record that has no line end after it.
    if (fieldStarted || !fields.isEmpty() || !field.isEmpty()) {
        fields << field;
        records.emplace_back(recordLine, fields);
    }
    return records;
}

QString scalarText(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Numbers keep 15 significant digits, so 3 becomes "3" and 0.1 becomes "0.1".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    // Null gives an empty text. The caller never passes objects or arrays here.
    return QString();
}

} // namespace

BatchTable BatchTable::parse(const QByteArray &data)
{
    // Invalid UTF-8 is decoded with replacement characters, not rejected.
    QString text = QString::fromUtf8(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw VnsError(QCoreApplication::translate("Cli", "表格是空的"));

    BatchTable table;
    // Only the trimmed copy is tested. The untrimmed text is split, so row numbers follow the
    // original lines.
    if (trimmed.startsWith(QLatin1Char('{'))) {
        table.jsonLines = true;
        // Split on LF only. The CR left by a CR LF ending is JSON whitespace and does not disturb
        // parsing.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int number = 0;
        for (const QString &line : lines) {
            if (line.trimmed().isEmpty())
                continue;
            BatchRow row;
            // Only non-blank lines are numbered, so blank lines do not shift row numbers.
            row.number = ++number;
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
            if (error.error != QJsonParseError::NoError || !doc.isObject()) {
                // A line that is not a JSON object becomes an error row, and the other rows are
                // still read.
                row.error = QCoreApplication::translate("Cli", "不是 JSON 对象: %1").arg(error.errorString());
            } else {
                row.document = doc.object();
                for (auto it = row.document.begin(); it != row.document.end(); ++it) {
                    // Nested objects and arrays stay only in document; cells hold scalars as text.
                    if (!it->isObject() && !it->isArray())
                        row.cells.insert(it.key(), scalarText(*it));
                    // Columns are kept in the order they are first seen across all rows.
                    if (!table.columns.contains(it.key()))
                        table.columns << it.key();
                }
            }
            table.rows.push_back(row);
        }
        return table;
    }

    auto records = csvRecords(text);
    // The first record is the header; with non-blank text, csvRecords returns at least one record.
    table.columns = records.front().second;
    for (QString &c : table.columns)
        c = c.trimmed();
    // Duplicates are checked after trimming, so a header "a, a" fails.
    for (const QString &c : table.columns)
        if (c.isEmpty() || table.columns.count(c) > 1)
            throw VnsError(QCoreApplication::translate("Cli", "表格的第一行 (键) 有空的或重复的列名: \"%1\"").arg(c));
    for (std::size_t r = 1; r < records.size(); ++r) {
        BatchRow row;
        // r counts records, so the first data row is 1 wherever it sits in the file.
        // records[r].first gives the physical line for the message.
        row.number = int(r);
        const QStringList &fields = records[r].second;
        if (fields.size() != table.columns.size())
            row.error = QCoreApplication::translate("Cli", "有 %1 列, 第一行有 %2 列 (表格第 %3 行)")
                            .arg(fields.size())
                            .arg(table.columns.size())
                            .arg(records[r].first);
        // A row with the wrong field count keeps its error, but the cells it does have are still
        // filled.
        for (qsizetype c = 0; c < table.columns.size() && c < fields.size(); ++c)
            row.cells.insert(table.columns[c], fields[c]);
        table.rows.push_back(row);
    }
    return table;
}

} // namespace vns::cli
