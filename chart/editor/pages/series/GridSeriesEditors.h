/*
 * Declares four page classes, each joining a base page with the set of controls of its own stored
 * form. Three of them derive from TGrid3DTabPage and turn its subject into their own series type
 * through a private series(). The iso-surface page builds on the surface page instead, overriding
 * its tab change and wrapping its show handler.
 */
#pragma once
// The pages of colour grid, tower, vector and iso-surface series. The first three add the
// "Grid 3D" tab to the series form once; the iso-surface page is the surface page with the plane's
// height and the bands' pen. Every control writes at once.
#include "chart/editor/pages/series/ColorGridEditor.form.h"
#include "chart/editor/pages/series/IsoSurfaceEditor.form.h"
#include "chart/editor/pages/series/Point3DSeriesEditors.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"
#include "chart/editor/pages/series/TowerSeriesEditor.form.h"
#include "chart/editor/pages/series/VectorSeriesEditor.form.h"

class TColorGridSeries;
class TIsoSurfaceSeries;
class TTowerSeries;
class TVector3DSeries;

class TColorGridEditor : public TGrid3DTabPage, public TColorGridEditorControls {
    TV_CLASS(TColorGridEditor, TGrid3DTabPage)
public:
    explicit TColorGridEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void Button2Click(TObject* Sender);


protected:
    void Loaded() override;

private:
    // The subject as a colour grid, or null if it is none; looked up afresh on each call, so no
    // pointer is kept here that could outlive the series.
    TColorGridSeries* series() const;
};

class TTowerSeriesEditor : public TGrid3DTabPage, public TTowerSeriesEditorControls {
    TV_CLASS(TTowerSeriesEditor, TGrid3DTabPage)
public:
    explicit TTowerSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBIgnoreNullsClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    TTowerSeries* series() const;
};

class TVectorSeriesEditor : public TGrid3DTabPage, public TVectorSeriesEditorControls {
    TV_CLASS(TVectorSeriesEditor, TGrid3DTabPage)
public:
    explicit TVectorSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void CBStartClick(TObject* Sender);
    void CBEndClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    TVector3DSeries* series() const;
};

// The surface page stays in charge of the series and of its own tabs; this class calls the
// inherited method first in each step it extends.
class TIsoSurfaceEditor : public TSurfaceSeriesEditor, public TIsoSurfaceEditorControls {
    TV_CLASS(TIsoSurfaceEditor, TSurfaceSeriesEditor)
public:
    explicit TIsoSurfaceEditor(TComponent* owner);

    // Runs in place of FormShow, which it calls before it fills the height controls.
    void IsoShow(TObject* Sender);
    // Calls the inherited method before it looks at the bands tab, so the surface tabs keep
    // working.
    void PageControl1Change(TObject* Sender) override;
    void CBUseYClick(TObject* Sender);
    void EYPositionChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Null while the surface page holds no series or one of another type.
    TIsoSurfaceSeries* iso() const;
};

void StartGridSeriesEditorsUnit();
