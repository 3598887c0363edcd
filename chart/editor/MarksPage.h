#pragma once
// The Marks tab of the series page: the marks of the page's series with their style, child boxes,
// symbol, callout arrow, tail, margins, and a gallery of ready-made looks.
#include "chart/editor/MarksPage.form.h"
#include "platform/forms/Forms.h"

class TChart;
class TChartSeries;
class TGalleryChart;
class TMarginsEditor;
class TPenDialog;
class TPropertyBindings;
class TSeriesMarks;
class TSeriesMarkShape;
class TSeriesPointerEditor;

class TSeriesMarksPage : public TForm, public TSeriesMarksPageControls {
    TV_CLASS(TSeriesMarksPage, TForm)
public:
    explicit TSeriesMarksPage(TComponent* owner);

    TChartSeries* Series() const { return series_; }
    // Another series: the embedded editors follow its marks.
    void SetSeries(TChartSeries* series);
    // The controls from the marks (the tab shows, or a look was chosen).
    void FillMarks();
    // The hidden sample chart whose active series carry the ready-made looks (made on first use).
    TChart* ChartMarks();

    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void CBAlignClick(TObject* Sender);
    void CBAllVisibleClick(TObject* Sender);
    void CBLayoutChange(TObject* Sender);
    void CBMarkChildVisibleClick(TObject* Sender);
    void CBMarksVisibleClick(TObject* Sender);
    void CBTailEdgeChange(TObject* Sender);
    void CBTailVisibleClick(TObject* Sender);
    void CBTextAlignChange(TObject* Sender);
    void ETailHeightChange(TObject* Sender);
    void ETailMarginChange(TObject* Sender);
    void FormCreate(TObject* Sender);
    void LBChildrenClick(TObject* Sender);
    void MarksGalleryChangeChart(TObject* Sender);
    void PageArrowsChange(TObject* Sender);
    void PageControlMarksChange(TObject* Sender);
    void PageMarksItemsChange(TObject* Sender);
    void RGMarkStyleChange(TObject* Sender);
    void TBAngleChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TSeriesMarks* marks() const;
    // The child box of a row of LBChildren (none for "Default").
    TSeriesMarkShape* childOfRow(int row) const;
    bool guarded() const { return filling_ || !series_; }
    void fillTail();
    void enableTailAlign();
    void enableMultiLine();
    void fillChildren();
    void freeFormatEditor();
    void buildGallery();
    TGalleryChart* addLook(TSeriesMarks& look, const String& text);

    TChartSeries* series_ = nullptr;  // with free notification
    bool filling_ = false;
    bool building_ = false;
    TPropertyBindings* bindings_ = nullptr;
    TCustomForm* formatEditor_ = nullptr;
    TCustomForm* symbolEditor_ = nullptr;
    TMarginsEditor* margins_ = nullptr;
    TPenDialog* arrowPen_ = nullptr;
    TSeriesPointerEditor* pointerEditor_ = nullptr;
    TChart* chartMarks_ = nullptr;
};
