#pragma once

#include <QString>

namespace vns::gui {

// True when two paths name the same file: equal after trimming blanks and lower-casing ASCII
// letters, or resolving to the same file on disk (another spelling of the same folder).
bool SameFilePath(const QString &a, const QString &b);

// Copies the format library to target and returns the message that reports the outcome:
// "源文件和目标文件相同,无须导出!", "格式文件不存在!", "目标文件已存在,不能被覆盖!", "导出成功!"
// or "导出失败!". The copy is written under a temporary name beside the target and renamed
// over it, so a failed export leaves an existing target as it was.
QString ExportFormatLibrary(const QString &libraryPath, const QString &targetPath);

// Replaces the format library by a copy of source and returns the message: "源文件和目标文件相同,无须导入!",
// "目标文件已存在,不能被覆盖!", "导入成功!" or "导入失败!". The old library stays whole unless
// the new one has been written completely.
QString ImportFormatLibrary(const QString &sourcePath, const QString &libraryPath);

} // namespace vns::gui
