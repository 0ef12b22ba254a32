#pragma once

#include "model/fieldtable.h"
#include "model/sealparams.h"

#include <QImage>
#include <QObject>
#include <QPolygon>
#include <QSet>
#include <QSize>

namespace vns::gui {

// The one store of the current seal parameters and the rules that turn edits into
// pictures: the refresh routine, the busy and started flags and the live-refresh switch.
// Editors write fields through setField(); commands that change many fields at once
// hold a BulkChange so that the seal is generated once at its end.
class SealController : public QObject {
    Q_OBJECT
public:
    explicit SealController(QObject *parent = nullptr);

    const TSealParams &params() const { return m_params; }

    // Writes one field, announces it and asks for a refresh.
    void setField(const FieldDescriptor &field, const FieldValue &value);
    void setField(const QString &path, const FieldValue &value);

    // Holds the busy flag while many fields change; on leaving, the editors are reloaded
    // from the model and one refresh is asked for (unless disabled).
    class BulkChange {
    public:
        explicit BulkChange(SealController &controller, bool refreshAtEnd = true);
        ~BulkChange();
        BulkChange(const BulkChange &) = delete;
        BulkChange &operator=(const BulkChange &) = delete;
        // The parameters to change; valid while the bulk change lives.
        TSealParams &params() { return m_controller.m_params; }

    private:
        SealController &m_controller;
        bool m_wasBusy;
        bool m_refresh;
    };

    // Loads a seal format into the current parameters as one bulk change without a refresh;
    // a conversion error is rethrown after the editors show what was applied before it.
    void loadFormat(const QString &section);
    // Saves the current parameters as a seal format.
    void saveFormat(const QString &section, const QString &name) const;

    // The refresh routine: generates unless busy or not yet started.
    void refresh();
    // The generate command ("生成图章"): does nothing while live refresh is off, while busy
    // or while a numeric editor is empty. Returns true when a new picture was made.
    bool generate();

    bool isBusy() const { return m_busy; }
    bool isStarted() const { return m_started; }
    void setStarted(bool started) { m_started = started; }
    bool liveRefresh() const { return m_liveRefresh; }
    void setLiveRefresh(bool on) { m_liveRefresh = on; }

    // Numeric editors report an empty text here; while any is empty nothing is generated.
    void setEditorEmpty(const QString &editor, bool empty);
    bool hasEmptyEditor() const { return !m_emptyEditors.isEmpty(); }

    // Sub frames are never drawn larger than this (the preview page's size); the fields
    // keep the values the user typed.
    void setSubFrameLimit(const QSize &limit) { m_subFrameLimit = limit; }
    QSize subFrameLimit() const { return m_subFrameLimit; }

    // Results of the last successful generation.
    const QImage &sealBitmap() const { return m_sealBitmap; }
    const QImage &preview() const { return m_preview; }
    const QPolygon &mainFrameVertices() const { return m_mainFrameVertices; }
    // The parameters the last successful generation drew: printing and export at another
    // resolution draw these, so they show the seal the preview shows.
    const TSealParams &generatedParams() const { return m_generatedParams; }

signals:
    void fieldChanged(const QString &path);
    // Many fields changed at once: every editor reloads.
    void paramsReset();
    void generationStarted();
    // Emitted after every generation that started, however it ended.
    void generationFinished();
    void generated();
    void generationFailed(const QString &message);

private:
    TSealParams m_params;
    bool m_busy = false;
    bool m_started = false;
    bool m_liveRefresh = true;
    QSet<QString> m_emptyEditors;
    QSize m_subFrameLimit;
    QImage m_sealBitmap;
    QImage m_preview;
    QPolygon m_mainFrameVertices;
    TSealParams m_generatedParams;
};

} // namespace vns::gui
