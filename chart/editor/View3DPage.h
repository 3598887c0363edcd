#pragma once
// The chart editor's 3D page: a panel's 3-D switch and view options, the chart's depth and point
// clipping, a gallery of nine sample views, and the choice of the panel's canvas class with that
// canvas's own options page. Panels that are not charts get the page without the chart-only
// controls.
#include "chart/editor/View3DPage.form.h"
#include "platform/forms/Forms.h"

class TChartGalleryPanel;
class TCustomZebPanel;

class TFormZeb3D : public TForm, public TFormZeb3DControls {
    TV_CLASS(TFormZeb3D, TForm)
public:
    // The panel comes with the Tag when the page is shown.
    explicit TFormZeb3D(TComponent* owner);

    TCustomZebPanel* Panel() const { return panel_; }
    // Enables the controls by the 3-D switch, the canvas kind and the first active series.
    void UpdateEnabling();
    // The options page embedded for the current canvas (nullptr for the GDI canvas).
    TCustomForm* CanvasEditor() const { return canvasEditor_; }
    TChartGalleryPanel* Views() const { return views_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBView3dClick(TObject* Sender);
    void CBOrthogonalClick(TObject* Sender);
    void CBClipPointsClick(TObject* Sender);
    void EOrthoAngleChange(TObject* Sender);
    void CBZoomTextChange(TObject* Sender);
    void ETextSizeChange(TObject* Sender);
    void TB3DChange(TObject* Sender);
    void SBZoomChange(TObject* Sender);
    void SBRotationChange(TObject* Sender);
    void SBElevationChange(TObject* Sender);
    void SBHOffsetChange(TObject* Sender);
    void SBVOffsetChange(TObject* Sender);
    void SBPerspecChange(TObject* Sender);
    void LBRenderClick(TObject* Sender);
    void CBBufferedClick(TObject* Sender);
    void CBTextQualityChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillOptions();
    void buildViews();
    void selectCurrentView();
    void viewChosen(TObject* sender);
    void fillRenderList();
    void fillRenderPanel();
    // The panel while the user's edits may write it (bound and not being filled).
    TCustomZebPanel* editable() const;
    void repaint();

    TCustomZebPanel* panel_ = nullptr;  // not owned
    TChartGalleryPanel* views_ = nullptr;
    TCustomForm* canvasEditor_ = nullptr;
    bool filling_ = false;
    bool buildingViews_ = false;
    bool orthogonalAllowed_ = true;
    bool frontOptions_ = false;
};

void RegisterView3DPage();
