#pragma once
// The chart editor's Paging page: points per page, last-page scaling, axis auto scaling, the
// legend's current-page option, the page navigator with "Page %d of %d", and the page-number tool
// switched on and off.
#include "chart/editor/PagingPage.form.h"
#include "platform/forms/Forms.h"

class TCustomChart;
class TPropertyBindings;
class TZebCustomTool;

class TFormZebPage : public TForm, public TFormZebPageControls {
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
    void ChartPageNavigator1ButtonClicked(TObject* Sender, int Index);
    void CBPageNumClick(TObject* Sender);
    void BEditToolClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void refreshToolButton();
    TPropertyBindings* pages_ = nullptr;   // the chart's pages
    TPropertyBindings* legend_ = nullptr;  // the chart's legend
    bool filling_ = false;
};

void RegisterPagingPage();
