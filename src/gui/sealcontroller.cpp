/*
 * Turns parameter edits into generated pictures. setField writes the model, announces the field
 * and calls refresh, which generates only once started and while not busy. A BulkChange sets the
 * busy flag so the writes it brackets start no generation; its destructor emits paramsReset,
 * restores the earlier busy state and refreshes once, and only when it was the outermost bulk
 * change. generate() turns any thrown error into a generationFailed message and leaves the
 * previous results in place.
 */
#include "sealcontroller.h"

#include <QCoreApplication>

#include "generation/generator.h"
#include "generation/textfit.h"
#include "model/error.h"
#include "persist/sealformat.h"

#include <new>

namespace vns::gui {

SealController::SealController(QObject *parent) : QObject(parent)
{
}

void SealController::setField(const FieldDescriptor &field, const FieldValue &value)
{
    setFieldValue(m_params, field, value);
    emit fieldChanged(field.path);
    refresh();
}

void SealController::setField(const QString &path, const FieldValue &value)
{
    setField(FieldTable::instance().at(path), value);
}

SealController::BulkChange::BulkChange(SealController &controller, bool refreshAtEnd)
    : m_controller(controller), m_wasBusy(controller.m_busy), m_refresh(refreshAtEnd)
{
    m_controller.m_busy = true;
}

SealController::BulkChange::~BulkChange()
{
    // Emitted by nested bulk changes too, so the editors reload at each level. If LoadFormat
    // throws, this destructor still runs during unwinding, so the editors show what was applied
    // before the error.
    emit m_controller.paramsReset();
    // Restoring the earlier value keeps busy set when this bulk change sits inside another one;
    // only the outermost one clears it and refreshes.
    m_controller.m_busy = m_wasBusy;
    if (m_refresh && !m_wasBusy)
        m_controller.refresh();
}

void SealController::loadFormat(const QString &section)
{
    // refreshAtEnd is false, so loading a format updates the editors without generating a seal.
    BulkChange bulk(*this, false);
    LoadFormat(bulk.params(), section);
}

void SealController::saveFormat(const QString &section, const QString &name) const
{
    SaveFormat(m_params, section, name);
}

void SealController::refresh()
{
    if (m_busy || !m_started)
        return;
    generate();
}

bool SealController::generate()
{
    // Unlike refresh(), this also checks the live-refresh switch and the empty editors; refresh
    // reaches these checks through this call.
    if (!m_liveRefresh || m_busy || !m_emptyEditors.isEmpty())
        return false;
    m_busy = true;
    emit generationStarted();
    bool ok = false;
    QString failure;
    try {
        // Texts set to fit keep the size they are drawn at, so the editors show it and it is saved.
        for (const QString &path : FitTextSizes(m_params))
            emit fieldChanged(path);
        GenerateOptions options;
        options.subFrameLimit = m_subFrameLimit;
        GenerationResult result = Generate(m_params, options);
        // The results are replaced only after Generate returns, so a failed generation keeps the
        // last picture and m_generatedParams.
        m_sealBitmap = std::move(result.sealBitmap);
        m_preview = std::move(result.preview);
        m_mainFrameVertices = std::move(result.mainFrameVertices);
        m_generatedParams = m_params;
        ok = true;
    } catch (const VnsError &e) {
        failure = e.message();
    } catch (const std::bad_alloc &) {
        failure = QCoreApplication::translate("SealController", "内存不足,不能生成图章!");
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // Cleared before the signals, so their handlers see the controller idle and may start another
    // generation.
    m_busy = false;
    emit generationFinished();
    if (!ok) {
        emit generationFailed(failure);
        return false;
    }
    emit generated();
    return true;
}

void SealController::setEditorEmpty(const QString &editor, bool empty)
{
    if (empty)
        m_emptyEditors.insert(editor);
    else
        m_emptyEditors.remove(editor);
}

} // namespace vns::gui
