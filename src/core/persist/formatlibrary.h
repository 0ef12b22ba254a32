#pragma once

#include <QString>
#include <QStringList>

namespace vns {

inline constexpr int kFormatSlotCount = 99;

// "格式" + the slot as two digits + ":" + name, e.g. "格式05:" for a slot never saved.
QString FormatSlotRow(int slot, const QString &name);

// The 99 slot rows of a format library, slot 1 first. A missing file gives 99 rows
// without names. The name is the value of "name" as the INI rules read it.
QStringList FormatNames(const QString &libraryFile);
// The same for the format library in the data folder.
QStringList FormatNames();

// Outcome of an export or an import: the message to show, and whether it succeeded.
struct TLibraryTransfer {
    bool ok = false;
    QString message;
};

// True when two paths name the same file: equal after trimming and lower-casing ASCII
// letters, or resolving to the same file.
bool SameFilePath(const QString &a, const QString &b);

// "格式文件另存": copies the format library to target. Messages: "源文件和目标文件相同,无须导出!",
// "格式文件不存在!", "目标文件已存在,不能被覆盖!", "导出成功!", "导出失败!" (followed by
// "磁盘已满,文件未能写入!" when the disk is full). The copy goes
// to a temporary file first, so a failed copy leaves no partial target behind.
TLibraryTransfer ExportFormatLibrary(const QString &target);

// True when the file holds at least one section 1..99 with a "name" key.
bool IsFormatLibrary(const QString &file);
// Where an import keeps the library it replaces: "VnStampary.ini.bak" beside it.
QString LibraryBackupPath();

// "导入格式文件": replaces the format library by source. Messages: "源文件和目标文件相同,无须导入!",
// "目标文件已存在,不能被覆盖!", "导入成功!", "导入失败!" (with the same disk-full note), and a refusal of a file that
// is not a format library (IsFormatLibrary). The old library stays intact until the new one has been copied completely,
// and is kept as LibraryBackupPath(). Runs under the library's lock.
TLibraryTransfer ImportFormatLibrary(const QString &source);

} // namespace vns
