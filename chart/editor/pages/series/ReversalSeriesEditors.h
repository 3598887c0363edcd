#pragma once
// The pages of the Renko, Kagi and equi-volume series: box size, swing colours and pens, buy and
// sell symbols, fill style, point gap and the volume pointer. Every control writes at once.
#include "chart/editor/pages/series/EquiVolumeEditor.form.h"
#include "chart/editor/pages/series/KagiSeriesEditor.form.h"
#include "chart/editor/pages/series/RenkoSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TEquiVolumeSeries;
class TKagiSeries;
class TRenkoSeries;
class TSeriesPointerEditor;

class TRenkoSeriesEditor : public TSubjectPage, public TRenkoSeriesEditorControls {
    TV_CLASS(TRenkoSeriesEditor, TSubjectPage)
public:
    explicit TRenkoSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TRenkoSeries* series() const;
};

class TKagiSeriesEditor : public TSubjectPage, public TKagiSeriesEditorControls {
    TV_CLASS(TKagiSeriesEditor, TSubjectPage)
public:
    explicit TKagiSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
};

class TEquiVolumeEditor : public TSubjectPage, public TEquiVolumeEditorControls {
    TV_CLASS(TEquiVolumeEditor, TSubjectPage)
public:
    explicit TEquiVolumeEditor(TComponent* owner);

    // The "Volume" pointer page this page added (nullptr when none).
    TSeriesPointerEditor* VolumePage() const { return volumePage_; }

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void EPGapChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TSeriesPointerEditor* volumePage_ = nullptr;  // with free notification
};

void StartReversalSeriesEditorsUnit();
