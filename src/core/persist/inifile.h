#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vns {

// An INI file held in memory.
//
// The file is GBK with CR LF line ends. It is read when the store opens (a missing file
// reads as empty) and written back by close(), only if something changed, to a temporary
// file in the same folder that is then renamed over the old one. A store destroyed
// without close() writes nothing.
//
// Lines are blank, comment (";" first), section header ("[" first, "]" last), key line
// (holds "=") or other. Keys and values lose characters below 33 at both ends; section
// names and keys compare upper-cased. Reading drops an inline ";" comment outside double
// quotes and then a pair of matching quotes around the value. Writing keeps the comment of
// a changed line, puts a new key after the last line of its section that is neither blank
// nor a comment, and appends a new section after one blank line.
//
// Sections are decoded when first used and keep a hash index of their upper-cased keys;
// untouched sections are written back byte for byte. A touched section that held bytes
// that are not GBK (read as U+FFFD) is not rewritten: close() reports it instead.
class TIniStore {
public:
    // Reads the file. Throws VnsError when it exists but cannot be read.
    explicit TIniStore(const QString &path);
    ~TIniStore();
    TIniStore(const TIniStore &) = delete;
    TIniStore &operator=(const TIniStore &) = delete;

    const QString &path() const { return m_path; }

    bool sectionExists(const QString &section) const;
    QStringList sections() const;
    // Keys of a section in file order (as written in the file, trimmed).
    QStringList keys(const QString &section) const;
    bool keyExists(const QString &section, const QString &key) const;

    // The value as read, or nothing when the key is absent.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    bool readBool(const QString &section, const QString &key, bool def) const;

    // Line breaks in keys and values become blanks so that a value stays on its line.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    bool isModified() const { return m_modified; }
    // Writes the file if something changed. Throws VnsError when it cannot be written;
    // the file on disk is then as it was.
    void close();

    // The integer reading rule on its own.
    static std::optional<int> parseInteger(const QString &text);
    // The value part of a key line as read: trimmed, comment and quotes removed.
    static QString valueOfLineText(QStringView afterEquals);
    // What writeString puts after the "=" for a value.
    static QString lineValueText(const QString &value);

private:
    struct Line;
    struct Chunk;

    Chunk *findChunk(const QString &section) const;
    void materialize(Chunk &chunk) const;
    int findLine(const QString &section, const QString &key, Chunk **chunk) const;
    Chunk &appendSection(const QString &section);
    bool fileEndsWithBlankLine() const;
    QByteArray render() const;

    QString m_path;
    QByteArray m_raw;
    std::vector<std::unique_ptr<Chunk>> m_chunks; // first: lines before any header
    QHash<QString, int> m_sectionIndex;           // upper-cased name -> chunk
    bool m_modified = false;
    bool m_closed = false;
};

// The INI files' trimming rule: characters below 33 (blanks, controls) go at both ends.
QStringView TrimBelow33(QStringView text);
// Value of one hexadecimal digit (either letter case), -1 for anything else.
int HexDigitValue(QChar c);

} // namespace vns
