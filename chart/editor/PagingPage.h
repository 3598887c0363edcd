#pragma once
// The chart editor's Paging page: points per page, last-page scaling, axis auto scaling, the
// legend's current-page option, the page navigator with "Page %d of %d", and the page-number tool
// switched on and off.
#include "platform/forms/Forms.h"

class TButton;
class TChartPageNavigator;
class TCheckBox;
class TCustomChart;
class TEdit;
class TLabel;
class TUpDown;
class TZebCustomTool;

class TFormZebPage : public TForm {
    TV_CLASS(TFormZebPage, TForm)
public:
    // The editor's virtual constructor: the chart comes with the Tag when the page is shown.
    explicit TFormZebPage(TComponent* owner);
    TFormZebPage(TComponent* owner, TCustomChart* chart);

    TCustomChart* Chart() const;
    // The chart's first page-number tool; with create, one is made when missing.
    TZebCustomTool* FindPageNumTool(bool create);
    void RefreshNoPages();
    void RefreshPageLabel();

    void FormShow(TObject* Sender);
    void SEPointsPerPageChange(TObject* Sender);
    void CBNoPagesClick(TObject* Sender);
    void CBScaleLastClick(TObject* Sender);
    void CBAutoScaleClick(TObject* Sender);
    void CBPageLegendClick(TObject* Sender);
    void ChartPageNavigator1ButtonClicked(TObject* Sender, int Index);
    void CBPageNumClick(TObject* Sender);
    void BEditToolClick(TObject* Sender);

    TEdit* SEPointsPerPage = nullptr;
    TUpDown* UDPointsPerPage = nullptr;
    TCheckBox* CBNoPages = nullptr;
    TCheckBox* CBScaleLast = nullptr;
    TCheckBox* CBAutoScale = nullptr;
    TCheckBox* CBPageLegend = nullptr;
    TChartPageNavigator* ChartPageNavigator1 = nullptr;
    TLabel* LabelPages = nullptr;
    TCheckBox* CBPageNum = nullptr;
    TButton* BEditTool = nullptr;

protected:
    void Loaded() override;

private:
    void refreshToolButton();
    bool filling_ = false;
};

void RegisterPagingPage();
