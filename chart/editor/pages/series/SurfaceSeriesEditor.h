#pragma once
// The page of surface series: drawing mode, smoothing, fast brush, hidden cells, transparency, the
// surface's pen and brush and the side walls'; the water fall's page adds its water lines. Both
// add the "Grid 3D" page as a tab of the series form, once, and rebind it on later shows.
#include "chart/editor/pages/series/SurfaceSeriesEditor.form.h"
#include "chart/editor/pages/series/WaterFallEditor.form.h"
#include "platform/forms/Forms.h"

class TGrid3DSeriesEditor;
class TPropertyBindings;
class TSurfaceSeries;

class TSurfaceSeriesEditor : public TForm, public TSurfaceSeriesEditorControls {
    TV_CLASS(TSurfaceSeriesEditor, TForm)
public:
    explicit TSurfaceSeriesEditor(TComponent* owner);

    TSurfaceSeries* Series() const { return series_; }
    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    virtual void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void TBTranspChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // The series while the page shows and is not loading.
    TSurfaceSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

private:
    TSurfaceSeries* series_ = nullptr;           // with free notification
    TGrid3DSeriesEditor* gridPage_ = nullptr;    // with free notification
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = false;
};

// The water fall: the surface page and a "Lines" tab for the water lines.
class TWaterFallEditor : public TSurfaceSeriesEditor, public TWaterFallEditorControls {
    TV_CLASS(TWaterFallEditor, TSurfaceSeriesEditor)
public:
    explicit TWaterFallEditor(TComponent* owner);

    void PageControl1Change(TObject* Sender) override;


protected:
    void Loaded() override;
};

void StartSurfaceSeriesEditorUnit();
