#pragma once
// The gallery panel: miniature charts in rows and columns under a highlight the mouse and the
// arrow keys move, reporting a choice. The series gallery fills it from the type registry; other
// dialogs put their own miniatures in and use only its layout, highlight and choice.
#include <memory>
#include <vector>

#include "chart/core/Chart.h"
#include "platform/forms/TabControl.h"

class TBitmap;
class TChartGalleryPanel;
class TChartSeries;
class TZebSeriesType;

// One miniature. Owned by the panel (or by whoever made it) and listed in the panel's charts.
class TGalleryChart : public TCustomChart {
    TV_CLASS(TGalleryChart, TCustomChart)
public:
    explicit TGalleryChart(TComponent* owner);
    ~TGalleryChart() override;

    // Drawn a second time at double size and resampled down.
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value);
    // Grey, no-drop cursor, never selected.
    bool Disabled() const { return disabled_; }
    void SetDisabled(bool value);
    // The registration the miniature was built from (none for other dialogs' miniatures).
    const TZebSeriesType* SeriesType() const { return seriesType_; }
    void SetSeriesType(const TZebSeriesType* value) { seriesType_ = value; }
    bool TakeFocus() const { return takeFocus_; }
    void SetTakeFocus(bool value) { takeFocus_ = value; }
    bool MouseOver() const { return mouseOver_; }
    bool Highlighted() const { return highlighted_; }
    // The highlighted or the normal look (the normal one only undoes a highlight).
    void SetHighlighted(bool value);
    // The title's size: extra + 10.8 % of the width, lowered while its first line is wider than
    // 90 % of the miniature's width (half of it for a caption of more lines).
    void FitTitleFont(int extra);
    // The panel the miniature belongs to (its owner, else its parent), if any.
    TChartGalleryPanel* Panel() const;
    // The sub-gallery triangle (empty unless the panel shows sub-galleries).
    TRect SubGalleryTriangle() const;

    // With Smooth, a double-size pass is drawn and resampled first; the normal pass lays it over
    // its own picture and draws the title again.
    void RenderTo(TCanvas* canvas, const TRect& rect) override;

protected:
    void FireAfterDraw() override;
    void CMMouseEnter(TMessage& message) override;
    void CMMouseLeave(TMessage& message) override;

private:
    void renderSmooth(int width, int height);
    void drawSmooth();
    void drawMouseFrame();
    void drawSubTriangle();
    void greyOut();
    int borderWidth() const;

    const TZebSeriesType* seriesType_ = nullptr;
    std::unique_ptr<TBitmap> smoothPicture_;
    bool smooth_ = false;
    bool inSmoothPass_ = false;
    bool mouseOver_ = false;
    bool disabled_ = false;
    bool takeFocus_ = true;
    bool highlighted_ = false;
};

// The panel's miniatures; clearing frees them.
class TChartList {
public:
    explicit TChartList(TChartGalleryPanel& panel) : panel_(panel) {}
    ~TChartList();
    TChartList(const TChartList&) = delete;
    TChartList& operator=(const TChartList&) = delete;
    int Count() const { return static_cast<int>(items_.size()); }
    TGalleryChart* operator[](int index) const { return items_[static_cast<size_t>(index)]; }
    void Add(TGalleryChart* chart) { items_.push_back(chart); }
    void Remove(TGalleryChart* chart);
    int IndexOf(const TGalleryChart* chart) const;
    void Clear();
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    TChartGalleryPanel& panel_;
    std::vector<TGalleryChart*> items_;
};

class TChartGalleryPanel : public TScrollBox {
    TV_CLASS(TChartGalleryPanel, TScrollBox)
public:
    // Reads "SmoothGallery" and chooses the miniatures' canvas class ("GalleryRender").
    explicit TChartGalleryPanel(TComponent* owner);
    // Writes "SmoothGallery" when Smooth differs from the value read.
    ~TChartGalleryPanel() override;
    void BeforeDestruction() override;

    // ---- published ----
    int NumCols() const { return numCols_; }
    void SetNumCols(int value);
    int NumRows() const { return numRows_; }
    void SetNumRows(int value);
    bool View3D() const { return view3D_; }
    void SetView3D(bool value);
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value);
    bool DisplaySub() const { return displaySub_; }
    void SetDisplaySub(bool value);
    bool FocusRotation() const { return focusRotation_; }
    void SetFocusRotation(bool value) { focusRotation_ = value; }
    const TNotifyEvent& OnSelectedChart() const { return onSelectedChart_; }
    void SetOnSelectedChart(const TNotifyEvent& e) { onSelectedChart_ = e; }
    const TNotifyEvent& OnChangeChart() const { return onChangeChart_; }
    void SetOnChangeChart(const TNotifyEvent& e) { onChangeChart_ = e; }
    const TNotifyEvent& OnShowSubGallery() const { return onShowSubGallery_; }
    void SetOnShowSubGallery(const TNotifyEvent& e) { onShowSubGallery_ = e; }
    const TNotifyEvent& OnSubSelected() const { return onSubSelected_; }
    void SetOnSubSelected(const TNotifyEvent& e) { onSubSelected_ = e; }

    // ---- public state ----
    TChartList& Charts() { return *charts_; }
    const TChartList& Charts() const { return *charts_; }
    TGalleryChart* SelectedChart() const { return selected_; }
    virtual void SetSelectedChart(TGalleryChart* chart);
    // Height to width of a cell.
    double ChartAspect() const { return aspect_; }
    void SetChartAspect(double value);
    // A series whose type the page fill preselects (and, in change mode, whose data each type
    // must take).
    TChartSeries* ReferenceSeries() const { return reference_; }
    void SetReferenceSeries(TChartSeries* value) { reference_ = value; }
    bool ChangeMode() const { return changeMode_; }
    void SetChangeMode(bool value) { changeMode_ = value; }
    bool ListFunctions() const { return listFunctions_; }
    void SetListFunctions(bool value) { listFunctions_ = value; }
    bool FocusOnSelect() const { return focusOnSelect_; }
    void SetFocusOnSelect(bool value) { focusOnSelect_ = value; }
    // The miniatures' key presses come to the panel.
    bool ForwardKeys() const { return forwardKeys_; }
    void SetForwardKeys(bool value) { forwardKeys_ = value; }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    // Columns of the last layout.
    int Columns() const { return columns_; }
    // The canvas class every miniature gets (none: the chart's own).
    const TMetaClass* GalleryCanvasClass() const { return canvasClass_; }
    void SetGalleryCanvasClass(const TMetaClass* value) { canvasClass_ = value; }

    // ---- operations ----
    // Connects a miniature made by the panel's user: 3-D look, keys, cursor, clicks, canvas.
    void SetupChart(TGalleryChart& chart, bool disabled);
    // A new miniature built from a registration, placed and set up.
    TGalleryChart* AddGalleryChart(const TZebSeriesType& type);
    // Every registration of the page (series or functions), laid out, preselected, highlighted.
    void FillPage(const String& page);
    // One miniature per gallery style of the class (tagged with the style's index).
    void FillSubGallery(const TMetaClass& seriesClass);
    void ResizeCharts();
    void ClearCharts();
    TGalleryChart* GetChart(int index) const { return (*charts_)[index]; }
    // Whether a miniature is selected; its first series' class and its tag.
    bool GetSelectedType(const TMetaClass*& seriesClass, int& tag) const;
    // The selected miniature gets the highlighted look (the first enabled one when none).
    void HighlightSelected();
    // The gallery 3-D look of the miniature (through its first series when it has one).
    void ApplyChart3D(TGalleryChart& chart) const;
    // The layout's position of a miniature among the visible ones (-1 when hidden or absent).
    int CellIndexOf(const TGalleryChart* chart) const;
    // Key handling shared by the panel and its miniatures.
    void HandleKey(Word& key, TShiftState shift);
    bool Clearing() const { return clearing_; }

protected:
    void Resize() override;
    void KeyDown(Word& key, TShiftState shift) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void Notification(TComponent* component, TOperation operation) override;
    void Loaded() override;

private:
    friend class TChartList;
    friend class TGalleryChart;
    void calcLayout();
    void arrangeCharts();
    void placeChart(TGalleryChart& chart, int index);
    void buildChart(TGalleryChart& chart, const TZebSeriesType& type);
    void chartClick(TObject* sender);
    void chartDblClick(TObject* sender);
    void chartKeyDown(TObject* sender, Word& key, TShiftState shift);
    void moveTo(int column, int row);
    void fireShowSub();

    std::unique_ptr<TChartList> charts_;
    TGalleryChart* selected_ = nullptr;
    TChartSeries* reference_ = nullptr;
    const TMetaClass* canvasClass_ = nullptr;
    double aspect_ = 1.0;
    int numCols_ = 4;
    int numRows_ = 0;
    int columns_ = 0;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    bool view3D_ = true;
    bool smooth_ = false;
    bool smoothRead_ = false;
    bool displaySub_ = false;
    bool focusRotation_ = true;
    bool changeMode_ = false;
    bool listFunctions_ = false;
    bool focusOnSelect_ = true;
    bool forwardKeys_ = true;
    bool adding_ = false;
    bool clearing_ = false;
    bool arranging_ = false;
    TNotifyEvent onSelectedChart_, onChangeChart_, onShowSubGallery_, onSubSelected_;
};

// Registers the panel's classes and the standard series types with the gallery; counted.
void StartGalleryPanelUnit();
void StopGalleryPanelUnit();
