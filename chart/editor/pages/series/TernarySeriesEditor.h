#pragma once
// The page of ternary series: ternary and legend styles, pointer colour, transparency, rotated
// labels, the step of the three scales (the bottom axis' increment) and the corner titles; it adds
// the "Grid 3D" tab to the series form once.
#include "platform/forms/Forms.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TGrid3DSeriesEditor;
class TPageControl;
class TTabSheet;
class TTernarySeries;
class TFormZebShape;
class TTrackBar;

class TTernarySeriesEditor : public TForm {
    TV_CLASS(TTernarySeriesEditor, TForm)
public:
    explicit TTernarySeriesEditor(TComponent* owner);

    TGrid3DSeriesEditor* GridPage() const { return gridPage_; }
    TFormZebShape* TitleEditor() const { return titleEditor_; }

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageVertexChange(TObject* Sender);
    void ComboTStyleChange(TObject* Sender);
    void ComboTLStyleChange(TObject* Sender);
    void CBoxPointerClick(TObject* Sender);
    void CBoxColorEachClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBRotateClick(TObject* Sender);
    void CBAxisIncrChange(TObject* Sender);
    void CBAutoClick(TObject* Sender);
    void EditVertTitleAChange(TObject* Sender);
    void EditVertTitleBChange(TObject* Sender);
    void EditVertTitleCChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabPointer = nullptr;
    TTabSheet* TabBorder = nullptr;
    TPageControl* PageVertex = nullptr;
    TTabSheet* TabVertexFormat = nullptr;
    TComboBox* ComboTStyle = nullptr;
    TComboBox* ComboTLStyle = nullptr;
    TCheckBox* CBoxPointer = nullptr;
    TCheckBox* CBoxColorEach = nullptr;
    TTrackBar* TBTransp = nullptr;
    TCheckBox* CBRotate = nullptr;
    TComboBox* CBAxisIncr = nullptr;
    TCheckBox* CBAuto = nullptr;
    TEdit* EditVertTitleA = nullptr;
    TEdit* EditVertTitleB = nullptr;
    TEdit* EditVertTitleC = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TTernarySeries* writable() const { return updating_ ? nullptr : series_; }
    // Line 0 of corner's title list := text (an empty list gets the line).
    void setTitle(int corner, const String& text);
    void refreshAuto(int increment);

    TTernarySeries* series_ = nullptr;          // with free notification
    TFormZebShape* titleEditor_ = nullptr;      // with free notification
    TGrid3DSeriesEditor* gridPage_ = nullptr;   // with free notification
    bool updating_ = false;
};

void StartTernarySeriesEditorUnit();
