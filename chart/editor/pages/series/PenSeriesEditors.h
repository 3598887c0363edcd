#pragma once
// The pages of series drawn with one pen, made of the pen dialog (its buttons hidden) and a few
// series settings: fast line (an "Options" tab, first) and volume (on the dialog's "Format" tab).
// Picking the pen colour also sets the series colour the legend shows.
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/FastLineSeriesEditor.form.h"
#include "chart/editor/pages/series/VolumeSeriesEditor.form.h"

class TFastLineSeries;
class TPropertyBindings;
class TVolumeSeries;

class TFastLineSeriesEditor : public TPenDialog, public TFastLineSeriesEditorControls {
    TV_CLASS(TFastLineSeriesEditor, TPenDialog)
public:
    explicit TFastLineSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void BColorClick(TObject* Sender);
    void CBDrawAllClick(TObject* Sender);
    void CBStairsClick(TObject* Sender);
    void CBNullsChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TFastLineSeries* writable() const { return loading_ ? nullptr : series_; }

    TFastLineSeries* series_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool loading_ = false;
};

class TVolumeSeriesEditor : public TPenDialog, public TVolumeSeriesEditorControls {
    TV_CLASS(TVolumeSeriesEditor, TPenDialog)
public:
    explicit TVolumeSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void BColorClick(TObject* Sender);
    void CBUseOriginClick(TObject* Sender);
    void EOriginChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TVolumeSeries* writable() const { return loading_ ? nullptr : series_; }

    TVolumeSeries* series_ = nullptr;
    bool loading_ = false;
};

void StartPenSeriesEditorsUnit();
