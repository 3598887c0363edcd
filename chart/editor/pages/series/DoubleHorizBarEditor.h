#pragma once
// The double horizontal bar page: split, inversions, the two axis titles and the shared
// horizontal axis; a bar page for each half and a chart editor on the left half's sub-chart.
#include "chart/editor/pages/series/DoubleHorizBarEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TChartEditorPanel;
class TDoubleHorizBarSeries;

class TDoubleHorizBarEditor : public TSubjectPage, public TDoubleHorizBarEditorControls {
    TV_CLASS(TDoubleHorizBarEditor, TSubjectPage)
public:
    explicit TDoubleHorizBarEditor(TComponent* owner);

    TChartEditorPanel* ChartEditorPanel1 = nullptr;  // made on the first visit of "Left Chart"

    void FormShow(TObject* Sender);
    void TBSplitChange(TObject* Sender);
    void ELeftChange(TObject* Sender);
    void ERightChange(TObject* Sender);
    void CBHorizAxisChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    TDoubleHorizBarSeries* edited() const;
    TDoubleHorizBarSeries* writable() const;
    void showSplit();
};

void StartDoubleHorizBarEditorUnit();
