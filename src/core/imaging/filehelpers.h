#pragma once

#include <QString>

namespace vns {

// File-name and folder helpers. "/" is the separator; folder results end in "/".

// Folder of the running program.
QString ExeDir();
// The user's temporary folder.
QString TempDir();

// Name part of a path, trimmed of blanks; without keepExtension everything from its last
// "." on is dropped.
QString FileStem(const QString &path, bool keepExtension = false);
// Lower-cased name part from its last "." on (withDot) or after it; "" when it has no dot.
QString FileExtension(const QString &path, bool withDot = true);

// 1-based position of the last case-insensitive occurrence of sub in text that begins at
// or before `start` (-1: anywhere); 0 when there is none.
int LastPos(const QString &sub, const QString &text, int start = -1);

enum ReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
// Replaces the first occurrence of pattern, or all with rfReplaceAll; rfIgnoreCase
// matches without regard to case.
QString ReplaceText(const QString &text, const QString &pattern, const QString &replacement, int flags = 0);

// Deletes a folder with everything in it. True when it is gone or never existed; false,
// or VnsError "路径删除失败!\r\n" + folder with raiseOnFailure, when it is still there.
// The filesystem root and the home folder are never deleted.
bool DeleteFolder(const QString &folder, bool raiseOnFailure = false);

// Creates a folder with its parents. True on success, or when it exists and is not to be
// replaced. On failure `message` gets "目录为空!", "目录已存在,不能被覆盖!" or
// "目录不能被建立!"; with raiseOnFailure a VnsError is thrown instead (the folder appended
// after "\r\n" except for the empty name).
bool CreateFolder(const QString &folder, QString &message, bool replaceExisting = false, bool raiseOnFailure = false);

// The program's scratch folder "temp_<program>_<user id>/" in TempDir(), then
// subFolder + "/" when given; created with its parents when asked (VnsError
// "文件夹创建失败!\r\n" + folder when that fails).
QString AppTempFolder(bool create = false, const QString &subFolder = QString());

} // namespace vns
