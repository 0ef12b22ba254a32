#pragma once

#include "sealcommandcontext.h"

namespace vns::gui {

// The save command "保存图章" and its binarised variant "按指定阀值对图章进行二值化保存".
// It holds the binarised-save flag, which is set only while the binarised variant runs.
class SaveCommand {
public:
    explicit SaveCommand(SealCommandContext context);

    // "保存图章": shows the preview page, generates, asks for a file name (and, for a kind
    // without transparency, whether to go on), writes the seal through the save chain and
    // reports "存盘成功!". Returns true when the file was written.
    bool run();
    // "按指定阀值对图章进行二值化保存": run() with the binarised-save flag, which is cleared
    // again however run() ends.
    bool runBinarised();

    bool binarisedSave() const { return m_binarisedSave; }

    // The filter of the save dialog and the suffix of a name typed without one.
    static QString fileFilter();
    static QString defaultSuffix();
    // True when a file of this name keeps no transparency, so the user is warned first.
    static bool needsTransparencyWarning(const QString &fileName);

private:
    SealCommandContext m_context;
    bool m_binarisedSave = false;
};

} // namespace vns::gui
