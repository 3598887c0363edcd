#pragma once
// The map page: series-wide settings (render mode, transparency, point size and units, border,
// pattern, pointer, map marks, legend, shadow and emboss) and, shape by shape, each polygon's
// text, value, code, colour, pen, brush, visibility, offset and outline points, with shapes added
// and deleted. The outline can be reshaped by dragging its points on a small chart.
#include "chart/editor/pages/series/MapSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TBrushDialog;
class TChart;
class TChartGrid;
class TChartGridNavigator;
class TChartListBox;
class TCustomChartSeries;
class TDragPointTool;
class TGrid3DSeriesEditor;
class TLineSeries;
class TMapSeries;
class TMarksTipTool;
class TPenDialog;
class TZebPolygon;

class TMapSeriesEditor : public TSubjectPage, public TMapSeriesEditorControls {
    TV_CLASS(TMapSeriesEditor, TSubjectPage)
public:
    explicit TMapSeriesEditor(TComponent* owner);

    // The shape of the selected list item (nullptr when none).
    TZebPolygon* SelectedShape() const;
    TPenDialog* ShapePenEditor() const { return penEditor_; }
    TBrushDialog* ShapeBrushEditor() const { return brushEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageOptionsChange(TObject* Sender);
    void ChartListBox1Click(TObject* Sender);
    void ChartListBox1ChangeActive(TChartListBox* Sender, TCustomChartSeries* Series);
    void ChartListBox1ChangeColor(TChartListBox* Sender, TCustomChartSeries* Series);
    void SBAddClick(TObject* Sender);
    void SBDeleteClick(TObject* Sender);
    void CBSortClick(TObject* Sender);
    void ETextChange(TObject* Sender);
    void EditZChange(TObject* Sender);
    void ECodeChange(TObject* Sender);
    void LParentShapeClick(TObject* Sender);
    void CBGlobalPenClick(TObject* Sender);
    void CBGlobalBrushClick(TObject* Sender);
    void ButtonColor1Click(TObject* Sender);
    void CBDefaultColorClick(TObject* Sender);
    void CBClosedClick(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void TBShapeTranspChange(TObject* Sender);
    void ChartTool2DragPoint(TDragPointTool* Sender, int Index);
    void TBHorizOffsetChange(TObject* Sender);
    void TBVertOffsetChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void EPointSizeChange(TObject* Sender);
    void CBPointUnitsChange(TObject* Sender);
    void CBLegendStyleChange(TObject* Sender);

    TChartListBox* ChartListBox1 = nullptr;
    TChart* Chart1 = nullptr;
    TLineSeries* Series1 = nullptr;
    TMarksTipTool* ChartTool1 = nullptr;
    TDragPointTool* ChartTool2 = nullptr;
    TChartGrid* ChartGrid1 = nullptr;
    TChartGridNavigator* ChartGridNavigator1 = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TMapSeries* edited() const;
    bool Writing() const { return edited() && Showing() && !Reading(); }
    void makeChartControls();
    void fillList();
    void enableShapeTabs();
    void loadShape();
    void refreshDefaultColor();
    void selectRow(int row);
    TPenDialog* penEditor_ = nullptr;      // owned by its tab, with free notification
    TBrushDialog* brushEditor_ = nullptr;  // owned by its tab, with free notification
    TGrid3DSeriesEditor* grid3DPage_ = nullptr;  // with free notification
    bool settingDefault_ = false;
    bool refreshList_ = false;
};

void StartMapSeriesEditorUnit();
