#include "savecommand.h"

#include "model/error.h"
#include "output/savechain.h"
#include "sealcontroller.h"

#include <new>

namespace vns::gui {

namespace {

// Lower-case extension of the name part, with its dot; empty without one.
QString extensionOf(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot < slash)
        return {};
    return fileName.mid(dot).toLower();
}

// Clears the flag however the scope is left.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &m_flag;
};

} // namespace

SaveCommand::SaveCommand(SealCommandContext context) : m_context(std::move(context))
{
}

QString SaveCommand::fileFilter()
{
    return QStringLiteral("*.png;;*.gif;;*.bmp;;*.jpg;;*.tif");
}

QString SaveCommand::defaultSuffix()
{
    return QStringLiteral("png");
}

bool SaveCommand::needsTransparencyWarning(const QString &fileName)
{
    const QString ext = extensionOf(fileName);
    return ext != QLatin1String(".gif") && ext != QLatin1String(".png");
}

bool SaveCommand::run()
{
    SealController &controller = *m_context.controller;
    if (m_context.showPreviewPage)
        m_context.showPreviewPage();
    controller.generate();

    const QString fileName = m_context.prompts.saveFileName(m_context.window, fileFilter(), defaultSuffix());
    if (fileName.isEmpty())
        return false;
    if (needsTransparencyWarning(fileName) &&
        !m_context.prompts.confirm(m_context.window, QStringLiteral("警告"),
                                   QStringLiteral("只有保存为gif或png格式,图章才透明,继续?")))
        return false;

    // The binarised save is this command's own flag; the parameter set's binarisation switch
    // is only stored with the formats.
    SaveOptions options = SaveOptions::fromOutput(controller.params().output);
    options.binarize = m_binarisedSave;
    try {
        // The writer replaces an existing file only once the new one is complete.
        SaveSealImage(controller.sealBitmap(), fileName, options);
    } catch (const VnsError &e) {
        m_context.prompts.error(m_context.window, e.message());
        return false;
    } catch (const std::bad_alloc &) {
        m_context.prompts.error(m_context.window,
                                QStringLiteral("内存不足,不能保存图章!") + QStringLiteral("\r\n") + fileName);
        return false;
    }
    m_context.prompts.inform(m_context.window, QStringLiteral("存盘成功!"));
    return true;
}

bool SaveCommand::runBinarised()
{
    FlagScope binarised(m_binarisedSave);
    return run();
}

} // namespace vns::gui
