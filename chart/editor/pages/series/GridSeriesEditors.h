#pragma once
// The pages of colour grid, tower, vector and iso-surface series. The first three add the
// "Grid 3D" tab to the series form once; the iso-surface page is the surface page with the plane's
// height and the bands' pen. Every control writes at once.
#include "chart/editor/pages/series/Point3DSeriesEditors.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"

class TButton;
class TButtonPen;
class TColorGridSeries;
class TIsoSurfaceSeries;
class TTowerSeries;
class TVector3DSeries;

class TColorGridEditor : public TGrid3DTabPage {
    TV_CLASS(TColorGridEditor, TGrid3DTabPage)
public:
    explicit TColorGridEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBSmoothClick(TObject* Sender);
    void Edit3Change(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit4Change(TObject* Sender);
    void CBPlaneChange(TObject* Sender);
    void CBCenteredClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabGrid = nullptr;
    TTabSheet* TabFrame = nullptr;
    TCheckBox* CBSmooth = nullptr;
    TUpDown* UDTransp = nullptr;
    TButton* Button2 = nullptr;
    TUpDown* UDX = nullptr;
    TUpDown* UDZ = nullptr;
    TUpDown* UDPosition = nullptr;
    TComboBox* CBPlane = nullptr;
    TCheckBox* CBCentered = nullptr;

protected:
    void Loaded() override;

private:
    TColorGridSeries* series() const;
};

class TTowerSeriesEditor : public TGrid3DTabPage {
    TV_CLASS(TTowerSeriesEditor, TGrid3DTabPage)
public:
    explicit TTowerSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBDark3DClick(TObject* Sender);
    void CBOriginClick(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBStackedChange(TObject* Sender);
    void CBIgnoreNullsClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TComboBox* CBStyle = nullptr;
    TCheckBox* CBDark3D = nullptr;
    TCheckBox* CBOrigin = nullptr;
    TEdit* EOrigin = nullptr;
    TUpDown* UDDepth = nullptr;
    TUpDown* UDWidth = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TComboBox* CBStacked = nullptr;
    TCheckBox* CBIgnoreNulls = nullptr;

protected:
    void Loaded() override;

private:
    TTowerSeries* series() const;
};

class TVectorSeriesEditor : public TGrid3DTabPage {
    TV_CLASS(TVectorSeriesEditor, TGrid3DTabPage)
public:
    explicit TVectorSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void CBStartClick(TObject* Sender);
    void CBEndClick(TObject* Sender);

    TUpDown* UDWidth = nullptr;
    TUpDown* UDHeight = nullptr;
    TButtonPen* BStart = nullptr;
    TButtonPen* BEnd = nullptr;
    TCheckBox* CBStart = nullptr;
    TCheckBox* CBEnd = nullptr;

protected:
    void Loaded() override;

private:
    TVector3DSeries* series() const;
};

class TIsoSurfaceEditor : public TSurfaceSeriesEditor {
    TV_CLASS(TIsoSurfaceEditor, TSurfaceSeriesEditor)
public:
    explicit TIsoSurfaceEditor(TComponent* owner);

    void IsoShow(TObject* Sender);
    void PageControl1Change(TObject* Sender) override;
    void CBUseYClick(TObject* Sender);
    void EYPositionChange(TObject* Sender);

    TCheckBox* CBUseY = nullptr;
    TEdit* EYPosition = nullptr;
    TTabSheet* TabBands = nullptr;

protected:
    void Loaded() override;

private:
    TIsoSurfaceSeries* iso() const;
    bool loading_ = false;
};

void StartGridSeriesEditorsUnit();
