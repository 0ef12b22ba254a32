#pragma once

#include "model/version.h"

#include <QtGlobal>

#include <string_view>

namespace vns::gui {

// Caption of the main window and the application title.
inline constexpr const char *kAppTitle = QT_TRANSLATE_NOOP("vns::gui::Tf_main", "澄岚印鉴工坊 ver:7.61");

// The translated title names the version by hand; it must be the one of version.h.
static_assert(std::string_view(kAppTitle).ends_with(VNS_VERSION));

// Desktop id (without ".desktop") and icon name, the same reverse-DNS name as the package's.
inline constexpr const char *kAppId = "cn.vantor.VnStampary";

// Name of the single-instance lock.
inline constexpr const char *kInstanceName = "vantor_stampary";

// Date and time formats fixed for the whole program at start.
inline constexpr const char *kDateFormat = "yyyy-MM-dd";
inline constexpr const char *kTimeFormat = "HH:mm:ss";

// Status line texts.
inline constexpr const char *kStatusBusy = QT_TRANSLATE_NOOP("vns::gui::Tf_main", "正在生成图章,请等待......");
inline constexpr const char *kStatusIdle = QT_TRANSLATE_NOOP("vns::gui::Tf_main", "就绪");

// The current format label before any format was loaded or saved.
inline constexpr const char *kNoFormatLabel = QT_TRANSLATE_NOOP("vns::gui::Tf_main", "默认,没使用图章格式");

// Name under which the current parameters are kept in the settings file; never translated.
inline constexpr const char *kCurrentSection = "0";
inline constexpr const char *kCurrentName = "当前设置";

} // namespace vns::gui
