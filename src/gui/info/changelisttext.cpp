/*
 * Supplies the release notes, newest release first, as one translatable string; the change-list
 * tab of the main window shows it.
 */
#include "infotexts.h"

#include <QCoreApplication>

namespace vns::gui {

// Newest first.
QString ChangeListText()
{
    // The raw string starts and ends with a newline so that its text can begin on its own line.
    // trimmed() runs on the translated result and removes both newlines, in a translation too.
    return QCoreApplication::translate("InfoTexts", R"TXT(
2026-12-12　Ver7.61 Linux版
　　1.图形界面改用Qt 6，可以在各种Linux桌面上运行。
　　2.数据目录改为 ~/.local/share/vantor/VnStampary/（遵循XDG规范，可由XDG_DATA_HOME改变），图章格式库VnStampary.ini和设置文件VnStampary0.ini都保存在这里。
　　3.“生成桌面快捷图标”在桌面目录生成启动器“澄岚印鉴.desktop”；已有的启动器不会被覆盖。
　　4.“查看图章示例”打开随软件安装的本地示例页面，不需要联网。
　　5.安装后，“澄岚印鉴工坊”出现在桌面环境应用程序菜单的“图形”类中。
　　6.新增命令行程序vnstampary-cli，可以不打开窗口直接生成图章、管理图章格式库，也可以使用马赛克和透明处理工具。
　　7.帮助文字可以另存为文本文件，已有的同名文件会被替换。
2017-08-03　Ver7.61
　　1.图章外形：圆形、椭圆形、矩形、圆角矩形、三角形和菱形，最多四重边框，边框可以用条纹或图片填充。
　　2.图章文字：四组弧形文字（支持V弧形）、七行副文和99个自定义文字，都可以强制文字外观。
　　3.图章中间可以放实心五星、空心五星或外部图片，另有八条直线。
　　4.保存为PNG、GIF、BMP、JPEG和TIFF图片并记录分辨率，可以旋转、裁去白边，“按指定阀值对图章进行二值化保存”解决普通打印机上图章边界的毛刺、锯齿。
　　5.图章格式库最多保存99个格式，可以导出和导入。
　　6.马赛克和柔化工具让图章具有真实盖印的效果，透明处理工具生成指定透明度的PNG图片。
)TXT")
        .trimmed();
}

} // namespace vns::gui
