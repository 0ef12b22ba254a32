#pragma once

#include "model/sealparams.h"

#include <array>

class QPushButton;

namespace vns::gui {

// The command buttons the page builders make, by what they do, so that the window connects
// them without looking them up by object name. Indices are 0-based element numbers; the
// object names (b_hx1, BitBtn6, btn_sxwx ...) stay on the buttons for tests and styles.
struct PageCommandButtons {
    std::array<QPushButton *, kArcTextCount> arcFont{};
    std::array<QPushButton *, kArcTextCount> arcColour{};
    std::array<QPushButton *, kSubTextCount> subTextFont{};
    std::array<QPushButton *, kSubTextCount> subTextColour{};
    std::array<QPushButton *, kFrameCount> frameColour{};
    std::array<QPushButton *, kLineCount> lineColour{};
    QPushButton *solidStarFont = nullptr;
    QPushButton *solidStarColour = nullptr;
    QPushButton *hollowStarFont = nullptr;
    QPushButton *hollowStarColour = nullptr;
    QPushButton *customTextFont = nullptr;
    QPushButton *customTextColour = nullptr;
    // The tools of the effects page.
    QPushButton *mosaicTool = nullptr;
    QPushButton *opacityTool = nullptr;
};

} // namespace vns::gui
