#pragma once
// What every circled series shares (circled shape, 3-D, rotation, radii, shadow and emboss), as a
// "Circled" tab that the pie page and other round series' pages add. Every control writes at once.
#include "chart/editor/pages/series/CircledSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCheckBox;
class TCircledSeries;
class TUpDown;

class TCircledSeriesEditor : public TSubjectPage, public TCircledSeriesEditorControls {
    TV_CLASS(TCircledSeriesEditor, TSubjectPage)
public:
    explicit TCircledSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CB3DClick(TObject* Sender);
    void SEXRadiusChange(TObject* Sender);
    void SEYRadiusChange(TObject* Sender);
    void CBAutoXRClick(TObject* Sender);
    void CBAutoYRClick(TObject* Sender);
    void TBRotationChange(TObject* Sender);


protected:
    void Loaded() override;
    void SubjectFreed() override;

private:
    TCircledSeries* writable() const;
    void radiusChanged(TUpDown& upDown, TCheckBox& automatic, bool horizontal);

};

// The circled page as the "Circled" tab (index 1) of the series form that shows page; outside a
// series form a page owned by page's parent (or page), neither parented nor shown.
TCircledSeriesEditor* AddCircledEditorTab(TControl& page, TCircledSeries* series);

void StartCircledSeriesEditorUnit();
