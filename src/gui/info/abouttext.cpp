#include "infotexts.h"

namespace vns::gui {

QString AboutDisclaimerText()
{
    return QStringLiteral("免责声明：本软件用于设计、预览和打印印章图案。使用者必须遵守国家有关印章管理的法律法规，"
                          "不得用本软件伪造、变造印章或从事其他违法活动；使用本软件的一切风险和后果由使用者自行承担。");
}

QString HelpPageCaption(HelpPage page)
{
    switch (page) {
    case HelpPage::Help:
        return QStringLiteral("帮助");
    case HelpPage::SealKnowledge:
        return QStringLiteral("公章尺寸大小规定");
    case HelpPage::Licence:
        return QStringLiteral("软件许可协议");
    }
    return {};
}

QString HelpPageText(HelpPage page)
{
    switch (page) {
    case HelpPage::Help:
        return HelpQuestionsText();
    case HelpPage::SealKnowledge:
        return SealSizeRulesText();
    case HelpPage::Licence:
        return LicenceAgreementText();
    }
    return {};
}

} // namespace vns::gui
