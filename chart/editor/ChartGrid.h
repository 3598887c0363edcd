#pragma once
// TChartGrid: the points of every series of a chart, or of one series, as an editable table. One
// row per point index, one column per shown value list, plus optional label, colour and
// format-object columns. The grid keeps only a description of its columns; every cell's text is
// made from the series when the cell is painted or edited, so a series of millions of points costs
// what the window shows. TChartGridNavigator is the navigator bar that moves through and edits it.
#include <memory>
#include <unordered_map>
#include <vector>

#include "chart/canvas/Gradient.h"
#include "chart/core/ChartEvents.h"
#include "chart/editor/ZebNavigator.h"
#include "platform/forms/Grids.h"

class TChartSeries;
class TChartValueList;
class TCustomAxisPanel;
class TCustomChart;
class TChartGridNavigator;

enum TChartGridShow { cgsAuto, cgsNo, cgsYes };
inline constexpr const char* TChartGridShowNames[] = {"cgsAuto", "cgsNo", "cgsYes"};
static_assert(std::size(TChartGridShowNames) == cgsYes + 1);

class TCustomChartGrid;
class TPopupMenu;
using TEditingCellEvent = TMethodEvent<void(TCustomChartGrid* Sender, int ACol, int ARow, bool& Allow)>;
using TChartGridSetEditEvent = TMethodEvent<void(TObject* Sender, int ACol, int ARow, String& Value)>;

class TCustomChartGrid : public TCustomGrid, public IChartEventListener {
    TV_CLASS(TCustomChartGrid, TCustomGrid)
public:
    // What a column shows.
    enum TColumnKind { ckIndex, ckColors, ckLabels, ckValues, ckVisuals };
    struct TColumn {
        TColumnKind Kind = ckIndex;
        TChartSeries* Series = nullptr;
        TChartValueList* List = nullptr;  // ckValues outside the XYZ view
        bool FirstOfSeries = false;
    };

    explicit TCustomChartGrid(TComponent* owner);
    ~TCustomChartGrid() override;
    void BeforeDestruction() override;

    TCustomChart* Chart() const { return chart_; }
    void SetChart(TCustomChart* value);
    TChartSeries* Series() const { return series_; }
    void SetSeries(TChartSeries* value);
    bool ShowLabels() const { return showLabels_; }
    void SetShowLabels(bool value);
    bool ShowColors() const { return showColors_; }
    void SetShowColors(bool value);
    TChartGridShow ShowXValues() const { return showXValues_; }
    void SetShowXValues(TChartGridShow value);
    TChartGridShow ShowVisuals() const { return showVisuals_; }
    void SetShowVisuals(TChartGridShow value);
    bool ShowSeriesTitles() const { return showSeriesTitles_; }
    void SetShowSeriesTitles(bool value);
    bool ReadOnly() const { return !Options().Contains(goEditing); }
    void SetReadOnly(bool value);
    bool View3D() const { return view3D_; }
    void SetView3D(bool value);
    // Down on the last row appends a point (default on).
    bool AllowAppend() const { return allowAppend_; }
    void SetAllowAppend(bool value) { allowAppend_ = value; }
    // The grid may make, add and remove series (Right and Left in the last column, typing into an
    // empty chart).
    bool EditSeriesStructure() const { return editSeriesStructure_; }
    void SetEditSeriesStructure(bool value) { editSeriesStructure_ = value; }
    // Colour cells take the colour dialog even while the grid is read-only (a palette shown as a
    // grid: its colours change, its values and rows do not).
    bool ColorsEditable() const { return colorsEditable_; }
    void SetColorsEditable(bool value) { colorsEditable_ = value; }
    bool AllowChangeSeriesColor() const { return changeSeriesColor_; }
    void SetAllowChangeSeriesColor(bool value) { changeSeriesColor_ = value; }
    // Series fed by a data source take no typing unless this is on.
    bool EditSourcedSeries() const { return editSourcedSeries_; }
    void SetEditSourcedSeries(bool value) { editSourcedSeries_ = value; }
    TChartGridNavigator* Navigator() const { return navigator_; }
    // A background for every cell, made on first use; its changes repaint the grid.
    TZebGradient* Gradient();
    bool HasGradient() const { return gradient_ != nullptr; }

    const TNotifyEvent& OnChangeColor() const { return onChangeColor_; }
    void SetOnChangeColor(const TNotifyEvent& e) { onChangeColor_ = e; }
    const TEditingCellEvent& OnEditingCell() const { return onEditingCell_; }
    void SetOnEditingCell(const TEditingCellEvent& e) { onEditingCell_ = e; }
    const TChartGridSetEditEvent& OnSetEditText() const { return onSetEditText_; }
    void SetOnSetEditText(const TChartGridSetEditEvent& e) { onSetEditText_ = e; }
    const TNotifyEvent& OnTopLeftChanged() const { return onTopLeftChanged_; }
    void SetOnTopLeftChanged(const TNotifyEvent& e) { onTopLeftChanged_ = e; }

    // Header rows: 2 with the series titles row, else 1.
    int HeaderRows() const { return showSeriesTitles_ ? 2 : 1; }
    const TColumn& Column(int col) const;
    // The text a cell shows (and the editor starts with).
    String Cells(int col, int row) const;
    // The series of a column (the column after it for the colour column); nullptr for none.
    TChartSeries* SeriesAtColumn(int col) const;
    // The series and colour of the current cell's point; false when the cell has no series.
    bool CurrentPointColor(TChartSeries*& series, TColor& color) const;
    // Whether the X column of each shown series is shown, in series order.
    const std::vector<bool>& XColumnShown() const { return showX_; }

    void RecalcLayout();
    void StartEditing();
    void PostEditing();
    void CancelEditing();
    void InsertRow();
    void DeleteRow();
    void AppendRow();
    // The colour dialog on the current colour cell's point.
    void PickCurrentColor();
    // Sets the current point's colour (automatic, null or any) as the colour dialog would.
    void SetCurrentPointColor(TColor color);
    bool CanEdit() const { return !ReadOnly(); }

    void HandleChartEvent(TZebEvent& event) override;

protected:
    void DrawCell(int col, int row, TRect rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    String GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const String& value) override;
    bool CanEditShow() override;
    void TopLeftChanged() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DblClick() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TChartGridNavigator;
    TCustomAxisPanel* panel() const;
    void listenTo(TCustomAxisPanel* panel);
    // The series shown, in chart order (one in single-series mode).
    std::vector<TChartSeries*> shownSeries() const;
    bool xColumnShown(const TChartSeries& series) const;
    bool visualsShown(const TChartSeries& series) const;
    int pointIndex(int row) const { return row - HeaderRows(); }
    // XYZ view: the point at a cell, or -1.
    int xyzPoint(int col, int row) const;
    void buildXYZ();
    String valueText(const TChartSeries& series, const TChartValueList& list, int index) const;
    // Grows a series by null points until index exists, noting how many this edit added.
    void growTo(TChartSeries& series, int index);
    void removeAddedPoints();
    bool cellIsNew(int col, int row) const;
    bool seriesEditable(const TChartSeries* series) const;
    void changed(TChartSeries& series);
    void repaintCharts();
    void moveToStart();
    void updateNavigator();
    void editCurrentVisual();
    // Edit, replace or remove the point's own format object.
    void visualMenu(TChartSeries& series, int point);
    bool onSeriesSymbol(int x, int y) const;

    TCustomChart* chart_ = nullptr;
    TChartSeries* series_ = nullptr;
    TCustomAxisPanel* listened_ = nullptr;
    TChartGridNavigator* navigator_ = nullptr;
    bool showLabels_ = true;
    bool showColors_ = false;
    TChartGridShow showXValues_ = cgsAuto;
    TChartGridShow showVisuals_ = cgsAuto;
    bool showSeriesTitles_ = true;
    bool view3D_ = false;
    bool allowAppend_ = true;
    bool editSeriesStructure_ = false;
    bool changeSeriesColor_ = true;
    bool colorsEditable_ = false;
    bool editSourcedSeries_ = false;
    std::unique_ptr<TZebGradient> gradient_;
    TPopupMenu* visualMenu_ = nullptr;  // owned by the grid, made on first use
    std::vector<TColumn> columns_;
    std::vector<bool> showX_;
    // XYZ view of xyz_: its lowest X and Z (rounded) and the point at each (x, z) cell.
    TChartSeries* xyz_ = nullptr;
    int xyzLowX_ = 0, xyzLowZ_ = 0, xyzCols_ = 0, xyzRows_ = 0;
    std::unordered_map<long long, int> xyzIndex_;
    // The edit in progress: its starting text, whether the cell was empty, and the points it added.
    String startText_;
    bool cellWasNew_ = false;
    bool cancelling_ = false;
    std::vector<std::pair<TChartSeries*, int>> added_;
    TPoint lastPress_{};
    TNotifyEvent onChangeColor_;
    TEditingCellEvent onEditingCell_;
    TChartGridSetEditEvent onSetEditText_;
    TNotifyEvent onTopLeftChanged_;
};

class TChartGrid : public TCustomChartGrid {
    TV_CLASS(TChartGrid, TCustomChartGrid)
public:
    using TCustomChartGrid::TCustomChartGrid;
};

class TChartGridNavigator : public TCustomZebNavigator {
    TV_CLASS(TChartGridNavigator, TCustomZebNavigator)
public:
    using TCustomZebNavigator::TCustomZebNavigator;
    void BeforeDestruction() override;

    TCustomChartGrid* Grid() const { return grid_; }
    void SetGrid(TCustomChartGrid* value);
    void EnableButtons() override;
    // The buttons for a target row (the row a selection is about to move to).
    void EnableButtonsFor(int row);
    void BtnClick(int index) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomChartGrid* grid_ = nullptr;
};

void RegisterChartGrids();
