#include "infotexts.h"

#include <QCoreApplication>

#include <QFile>

namespace vns::gui {

QString LicenceAgreementText()
{
    // The licence itself is the LICENSE file of the source tree, compiled in, so the page and
    // the packages can never disagree.
    QFile file(QStringLiteral(":/vns/info/LICENSE"));
    const QString licence = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    return QCoreApplication::translate("InfoTexts", R"TXT(
澄岚印鉴工坊（VnStampary）软件许可协议
　　“澄岚印鉴工坊”软件（包括图形界面程序vnstampary、命令行程序vnstampary-cli及随附的说明文字、示例图片，以下称“本软件”）由澄岚软件工作室（vantor）按 MIT 许可证发布。您可以免费使用、复制、修改、合并、出版、分发、再许可和出售本软件，只须在本软件的所有副本中保留下面的版权声明和许可声明。本软件按“现状”提供，不附带任何担保。许可证以下面的英文原文为准：

%1

使用须知
　　1.用户必须合法使用本软件。印章的刻制和使用受国家法律法规管理，严禁使用本软件伪造、变造国家机关、企业、事业单位、社会团体或个人的印章，严禁用本软件制作的图案冒充真实印章或制作虚假文件。用户使用本软件制作的图章图片及格式文件，由用户自行负责并承担相应的法律责任。
　　2.本软件不联网，不收集、不上传用户的任何信息。用户的图章格式和设置只保存在本机的数据目录（默认为 ~/.local/share/vantor/VnStampary/）中，删除该目录即可清除全部数据。
　　澄岚软件工作室
)TXT")
        .trimmed()
        .arg(licence);
}

} // namespace vns::gui
