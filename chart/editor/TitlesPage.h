#pragma once
// The chart editor's Titles page: one of the chart's four titles (Title, SubTitle, SubFoot, Foot)
// with its position (custom place or vertical margin, frame adjustment) on its own tab, and its
// text and shape on the pages of a text shape editor moved into the page's page control.
#include "chart/editor/TitlesPage.form.h"
#include "platform/forms/Forms.h"

class TChartTitle;
class TCustomChart;
class TMemo;
class TPropertyBindings;
class TTextShapeEditor;

class TFormZebTitle : public TForm, public TFormZebTitleControls {
    TV_CLASS(TFormZebTitle, TForm)
public:
    // The editor's virtual constructor: the chart comes with the Tag when the page is shown.
    explicit TFormZebTitle(TComponent* owner);
    TFormZebTitle(TComponent* owner, TChartTitle* title, TCustomChart* chart);

    TCustomChart* Chart() const { return chart_; }
    TChartTitle* Title() const { return title_; }
    TTextShapeEditor* TextEditor() const { return textEditor_; }
    // The text shape editor's memo, which translation leaves alone.
    TMemo* TitleTextControl() const;
    // Points the page at title (one of chart's) and fills it.
    void SetTitle(TChartTitle* title);
    void FillFromTitle();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControlTitleChange(TObject* Sender);
    void CBTitlesChange(TObject* Sender);
    void CBCustPosClick(TObject* Sender);
    void ECustLeftChange(TObject* Sender);
    void ECustTopChange(TObject* Sender);
    void EMarginChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void createTextEditor();
    void refreshCustomPosition();
    // The title while the controls may write it.
    TChartTitle* editable() const { return filling_ ? nullptr : title_; }

    TCustomChart* chart_ = nullptr;  // not owned
    TChartTitle* title_ = nullptr;   // not owned
    TTextShapeEditor* textEditor_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    bool filling_ = true;
};

void RegisterTitlesPage();
