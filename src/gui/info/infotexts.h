#pragma once

#include <QString>

namespace vns::gui {

// The three pages the text viewer shows.
enum class HelpPage { Help, SealKnowledge, Licence };

// Window caption of a page ("帮助", "公章尺寸大小规定", "软件许可协议").
QString HelpPageCaption(HelpPage page);
// The page's text, one paragraph per line.
QString HelpPageText(HelpPage page);

// The individual texts, one file each.
QString HelpQuestionsText();
QString SealSizeRulesText();
QString LicenceAgreementText();
QString UsageText();
QString ChangeListText();
QString AboutDisclaimerText();

} // namespace vns::gui
