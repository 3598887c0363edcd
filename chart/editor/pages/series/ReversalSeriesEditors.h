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
    void EBoxSizeChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TRenkoSeries* series() const;
    TRenkoSeries* writable() const;
};

class TKagiSeriesEditor : public TForm, public TKagiSeriesEditorControls {
    TV_CLASS(TKagiSeriesEditor, TForm)
public:
    explicit TKagiSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TKagiSeries* series_ = nullptr;
};

class TEquiVolumeEditor : public TForm, public TEquiVolumeEditorControls {
    TV_CLASS(TEquiVolumeEditor, TForm)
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
    TEquiVolumeSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TEquiVolumeSeries* series_ = nullptr;
    TSeriesPointerEditor* volumePage_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = false;
};

void StartReversalSeriesEditorsUnit();
