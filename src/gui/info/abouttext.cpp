/*
 * Supplies the translatable texts of the information pages: the about box's disclaimer, and for
 * each help page its caption and its text, the text taken from the page's own text function.
 */
#include "infotexts.h"

#include <QCoreApplication>

namespace vns::gui {

QString AboutDisclaimerText()
{
    return QCoreApplication::translate(
        "InfoTexts", "免责声明：本软件用于设计、预览和打印印章图案。使用者必须遵守国家有关印章管理的法律法规，"
                     "不得用本软件伪造、变造印章或从事其他违法活动；使用本软件的一切风险和后果由使用者自行承担。");
}

QString HelpPageCaption(HelpPage page)
{
    switch (page) {
    case HelpPage::Help:
        return QCoreApplication::translate("InfoTexts", "帮助");
    case HelpPage::SealKnowledge:
        return QCoreApplication::translate("InfoTexts", "公章尺寸大小规定");
    case HelpPage::Licence:
        return QCoreApplication::translate("InfoTexts", "软件许可协议");
    }
    // Reached only for a value outside the three enumerators, which gets an empty caption;
    // HelpPageText below does the same for the text.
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
