#pragma once
// The base of the Data Source tab's pages: a source combo and "&Apply" on a top panel, the series
// (or chart, or source) edited from Tag, asking "Apply Changes ?" before closing with changes, and
// the attaching of a data source to the series.
#include "chart/editor/pages/functions/BaseSourceEditor.form.h"
#include "platform/forms/Forms.h"

class TChartSeries;
class TCustomAxisPanel;
class TZebSeriesSource;

class TBaseSourceEditor : public TForm, public TBaseSourceEditorControls {
    TV_CLASS(TBaseSourceEditor, TForm)
public:
    explicit TBaseSourceEditor(TComponent* owner);

    TChartSeries* Series() const { return series_; }
    TCustomAxisPanel* Chart() const { return chart_; }
    TZebSeriesSource* Source() const { return source_; }

    // Makes component the series' data source: a series made first when only a chart is edited;
    // a source the series owned before is detached and freed.
    void AttachSource(TComponent* component);
    // The series' data source when it is of sourceClass, else a new one named after the class.
    TZebSeriesSource* EnsureSourceOfClass(const TMetaClass& sourceClass);

    virtual void FormCreate(TObject* Sender);
    virtual void FormShow(TObject* Sender);
    virtual void FormDestroy(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    virtual void CBSourcesChange(TObject* Sender);
    virtual void BApplyClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    // Runs LocalizeControl over the form.
    virtual void TranslateTexts();
    void setSeries(TChartSeries* series);

    bool state_ = false;

private:
    TCustomAxisPanel* chart_ = nullptr;
    TChartSeries* series_ = nullptr;       // with free notification
    TZebSeriesSource* source_ = nullptr;   // with free notification
    bool madeSource_ = false;              // source_ was made by EnsureSourceOfClass
};
