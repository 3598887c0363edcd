#pragma once
// The property page of one series: a combo choosing the series, the Format tab holding the page
// of the series' class (found by name), the General tab and the Data Source tab.
#include <functional>
#include <vector>

#include "chart/core/ChartEvents.h"
#include "chart/editor/FormZebSeries.form.h"
#include "platform/forms/Forms.h"

class TBackImageEditor;
class TChartListBox;
class TChartSeries;
class TChartValueList;
class TStrings;
class TComboBox;
class TCustomAxisPanel;
class TSeriesMarksPage;
class TPropertyBindings;

class TFormZebSeries : public TForm, public IChartEventListener, public TFormZebSeriesControls {
    TV_CLASS(TFormZebSeries, TForm)
public:
    explicit TFormZebSeries(TComponent* owner);
    ~TFormZebSeries() override;
    void BeforeDestruction() override;

    // The series shown (weak: a series freed elsewhere empties the page).
    TChartSeries* CurrentSeries() const;
    void SetCurrentSeries(TChartSeries* series);
    TChartListBox* SeriesListBox = nullptr;
    bool ShowDataSourceTab = true;
    bool ShowGeneralTab = true;
    bool ShowMarksTab = true;
    // Every series event of the listened chart, after the page's own handling.
    std::function<void(TObject* sender, TZebEvent& event)> OnSeriesEvent;

    // Selects CurrentSeries in CBSeries and runs the series change; hides PageSeries without one.
    void SelectCurrentSeries();
    // Frees the class page, the tabs it added and the data-source editor.
    void RemoveClassTabs();
    // The page embedded in the Format tab (nullptr when none).
    TCustomForm* ClassEditor() const;

    void HandleChartEvent(TZebEvent& event) override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void CBSeriesChange(TObject* Sender);
    void PageSeriesChange(TObject* Sender);
    void PageSeriesChanging(TObject* Sender, bool& AllowChange);
    void PaintBox1Click(TObject* Sender);
    void PaintBox1Paint(TObject* Sender);
    void EDepthChange(TObject* Sender);
    void CBDepthClick(TObject* Sender);
    void CBFormatChange(TObject* Sender);
    void EPercentFormatChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void CBHorizAxisChange(TObject* Sender);
    void CBVertAxisChange(TObject* Sender);
    void CBZDateTimeClick(TObject* Sender);
    void CBSortByChange(TObject* Sender);
    void CBSortOrderChange(TObject* Sender);
    void CBCaseSensitiveClick(TObject* Sender);
    void CBShowInLegendClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void CBDataSourcestyleChange(TObject* Sender);
    void ESamplesChange(TObject* Sender);
    void CBSamplesDefaultClick(TObject* Sender);
    void BApplyRandomClick(TObject* Sender);
    void Button3Click(TObject* Sender);
    void CBSeriesSourceChange(TObject* Sender);
    void BApplySourceClick(TObject* Sender);
    void BClearSourceClick(TObject* Sender);
    void CBAggregateChange(TObject* Sender);
    void PanTopResize(TObject* Sender);
    void ChartGrid1Click(TObject* Sender);
    void ChartGrid1SetEditText(TObject* Sender, int ACol, int ARow, String& Value);
    void DetailGridClick(TObject* Sender);
    void DetailGridSetEditText(TObject* Sender, int ACol, int ARow, String& Value);
    void PageControl1Change(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);

    // The source or function editor shown under the Data Source tab (nullptr when none).
    TCustomForm* DataSourceEditor() const { return sourceEditor_; }
    // The page of the Marks tab, made on its first showing (nullptr before).
    TSeriesMarksPage* MarksPage() const { return marksPage_; }

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void loadSeries(const String& caption);
    // The series' title in the series list and, for the series shown, in the header.
    void showTitle(TChartSeries& series);
    void createClassEditor();
    void fillGeneralTab();
    void selectSourceStyle();
    void showSourcePanel();
    void showManualGrid();
    void showDetail();
    void updateDetailTotal();
    void removeSource();
    bool guarded() const;
    void listenTo(TCustomAxisPanel* chart);
    void fillSourceStyles();
    void fillAxisRows(TComboBox& combo, bool horizontal);
    void applySort();
    TChartValueList* zValues() const;
    bool sourceEditorAllowsClosing() const;
    void freeSourceEditor();

    TChartSeries* series_ = nullptr;      // with free notification
    TChartSeries* lastLoaded_ = nullptr;  // whose class page is shown
    TCustomAxisPanel* listened_ = nullptr;
    TCustomForm* classEditor_ = nullptr;
    TCustomForm* sourceEditor_ = nullptr;  // with free notification
    std::vector<const TMetaClass*> sourceClasses_;  // the source-class rows past "Function"
    int sourceStyle_ = -1;
    bool changing_ = true;
    bool locked_ = false;
    TSeriesMarksPage* marksPage_ = nullptr;
    void showMarksTab();
    // The shape editor of the series' hover highlight, made on the Hover tab's first showing.
    TCustomForm* hoverEditor_ = nullptr;
    // The picture of the series' legend item, made on the Legend tab's first showing.
    TBackImageEditor* legendPictureEditor_ = nullptr;
    TPropertyBindings* general_ = nullptr;  // the General tab's plain values of the series
    void bindHoverEditor();
};

// Adds a tab at index to the series page that owns control and embeds a new T for object there;
// outside a series page the form is owned by control, captioned, given object and not shown.
TCustomForm* AddSeriesEditorTab(TComponent* control, const TMetaClass& formClass, TObject* object,
                                const String& caption, int pageIndex);
// The series page alone, modal, for one series.
void EditSeriesModal(TComponent* owner, TChartSeries* series);
// The captions of the marks' styles, in the order of their values, appended to list.
void GetMarkStyleNames(TStrings& list);
