#pragma once

namespace vns::gui {
inline constexpr const char *kAppTitle = "澄岚印鉴工坊 ver:7.61";
} // namespace vns::gui
