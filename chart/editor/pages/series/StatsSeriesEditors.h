#pragma once
// The pages of the box plot, violin, error point and high-low line series, and the density page
// of violin series. Every control writes at once.
#include "chart/editor/pages/CustomSeriesEditor.h"
#include "chart/editor/pages/series/BoxSeriesEditor.form.h"
#include "chart/editor/pages/series/ErrorPointPageBase.h"
#include "chart/editor/pages/series/HighLowLineEditor.form.h"
#include "chart/editor/pages/series/KDEEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCustomBoxSeries;
class THighLowLineSeries;
class TSeriesPointerEditor;
class TViolinSeries;

class TBoxSeriesEditor : public TSubjectPage, public TBoxSeriesEditorControls {
    TV_CLASS(TBoxSeriesEditor, TSubjectPage)
public:
    explicit TBoxSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Box, ExtrOut and MildOut pointer pages, with free notification.
    TSeriesPointerEditor* pointerPages_[3] = {};
};

// The kernel density settings of a violin series: its position and its density options.
class TKDEEditor : public TSubjectPage, public TKDEEditorControls {
    TV_CLASS(TKDEEditor, TSubjectPage)
public:
    explicit TKDEEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void IntPosChange(TObject* Sender);
    void IntResChange(TObject* Sender);
    void IntBandWChange(TObject* Sender);
    void IntWidthChange(TObject* Sender);
    void cbClampChange(TObject* Sender);
    void EdiClampMinChange(TObject* Sender);
    void EdiClampMaxChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    // The series while the page shows and is not filled.
    TViolinSeries* writable() const;
    void refreshClamp();
    // The density again from the samples, and the chart repainted.
    void changed();
};

// The line series page without its pattern and effect tabs, with the density page as the series
// form's "Violin" tab, freed with this page.
class TViolinSeriesEditor : public TCustomSeriesEditor {
    TV_CLASS(TViolinSeriesEditor, TCustomSeriesEditor)
public:
    explicit TViolinSeriesEditor(TComponent* owner);

    TKDEEditor* DensityPage() const { return densityPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TKDEEditor* densityPage_ = nullptr;  // with free notification
    TTabSheet* densityTab_ = nullptr;    // with free notification
};

// The 2-D error point page, with the four error pens.
class TErrorPointSeriesEditor : public TErrorPointPageBase {
    TV_CLASS(TErrorPointSeriesEditor, TErrorPointPageBase)
public:
    explicit TErrorPointSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
};

class THighLowLineEditor : public TSubjectPage, public THighLowLineEditorControls {
    TV_CLASS(THighLowLineEditor, TSubjectPage)
public:
    explicit THighLowLineEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TSeriesPointerEditor* highPage_ = nullptr;  // with free notification
    TSeriesPointerEditor* lowPage_ = nullptr;   // with free notification
};

void StartStatsSeriesEditorsUnit();
