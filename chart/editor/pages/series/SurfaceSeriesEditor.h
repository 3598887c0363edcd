#pragma once
// The page of surface series: drawing mode, smoothing, fast brush, hidden cells, transparency, the
// surface's pen and brush and the side walls'; the water fall's page adds its water lines. Both
// add the "Grid 3D" page as a tab of the series form, once, and rebind it on later shows.
#include "chart/editor/pages/series/SurfaceSeriesEditor.form.h"
#include "chart/editor/pages/series/WaterFallEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TGrid3DSeriesEditor;
class TSurfaceSeries;

class TSurfaceSeriesEditor : public TSubjectPage, public TSurfaceSeriesEditorControls {
    TV_CLASS(TSurfaceSeriesEditor, TSubjectPage)
public:
    explicit TSurfaceSeriesEditor(TComponent* owner);

    TSurfaceSeries* Series() const { return edited(); }
    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    virtual void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;
    // The series while the page shows and is not loading.
    TSurfaceSeries* writable() const;

private:
    TSurfaceSeries* edited() const;
    TGrid3DSeriesEditor* gridPage_ = nullptr;    // with free notification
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
