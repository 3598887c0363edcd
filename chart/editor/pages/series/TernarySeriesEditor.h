#pragma once
// The page of ternary series: ternary and legend styles, pointer colour, transparency, rotated
// labels, the step of the three scales (the bottom axis' increment) and the corner titles; it adds
// the "Grid 3D" tab to the series form once.
#include "chart/editor/pages/series/TernarySeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TGrid3DSeriesEditor;
class TTernarySeries;
class TFormZebShape;

class TTernarySeriesEditor : public TSubjectPage, public TTernarySeriesEditorControls {
    TV_CLASS(TTernarySeriesEditor, TSubjectPage)
public:
    explicit TTernarySeriesEditor(TComponent* owner);

    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }
    TFormZebShape* TitleEditor() const { return titleEditor_; }

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageVertexChange(TObject* Sender);
    void CBoxPointerClick(TObject* Sender);
    void CBAxisIncrChange(TObject* Sender);
    void CBAutoClick(TObject* Sender);
    void EditVertTitleAChange(TObject* Sender);
    void EditVertTitleBChange(TObject* Sender);
    void EditVertTitleCChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TTernarySeries* series() const;
    TTernarySeries* writable() const;
    // Line 0 of corner's title list := text (an empty list gets the line).
    void setTitle(int corner, const String& text);
    void refreshAuto(int increment);

    TFormZebShape* titleEditor_ = nullptr;      // with free notification
    TGrid3DSeriesEditor* gridPage_ = nullptr;   // with free notification
};

void StartTernarySeriesEditorUnit();
