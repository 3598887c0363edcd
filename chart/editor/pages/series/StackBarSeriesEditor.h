#pragma once
// The "Stack" page of bar series: how the bars of several series share a slot (with a gallery of
// the six ways, built one timer tick after the page shows), the origin and the stack group.
#include "chart/editor/pages/series/StackBarSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCustomBarSeries;

class TStackBarSeriesEditor : public TSubjectPage, public TStackBarSeriesEditorControls {
    TV_CLASS(TStackBarSeriesEditor, TSubjectPage)
public:
    explicit TStackBarSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBMultiBarChange(TObject* Sender);
    void CBYOriginClick(TObject* Sender);
    void EYOriginChange(TObject* Sender);
    void CBSelfStackPosClick(TObject* Sender);
    void ESelfStackPosChange(TObject* Sender);
    void MultiBarGalleryChangeChart(TObject* Sender);
    void Timer1Timer(TObject* Sender);


protected:
    void Loaded() override;

private:
    TCustomBarSeries* edited() const;
    TCustomBarSeries* writable() const;
    void refreshControls();
    void selectGalleryRow();

    bool gallerySelecting_ = false;
};

void StartStackBarSeriesEditorUnit();
