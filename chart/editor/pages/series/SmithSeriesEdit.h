#pragma once
// The page of Smith series: the C and R circles' labels, pens and fonts, the reactance symbol,
// colours, transparency, nulls, draw style, the pointer and the frame's pens and brush. It adds
// the "Circled" tab to the series form once. Every control writes at once.
#include "platform/forms/Forms.h"

class TButton;
class TButtonPen;
class TCheckBox;
class TCircledSeriesEditor;
class TComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TSmithSeries;
class TTabSheet;
class TTrackBar;

class TSmithSeriesEdit : public TForm {
    TV_CLASS(TSmithSeriesEdit, TForm)
public:
    explicit TSmithSeriesEdit(TComponent* owner);

    TCircledSeriesEditor* CircledPage() const { return circledPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBCClick(TObject* Sender);
    void CBRClick(TObject* Sender);
    void BCFontClick(TObject* Sender);
    void BRFontClick(TObject* Sender);
    void EImagChange(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBEachLineClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBNullsChange(TObject* Sender);
    void CBPointerBehindClick(TObject* Sender);
    void CBDrawStyleChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabPointer = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabBack = nullptr;
    TTabSheet* TabCircle = nullptr;
    TCheckBox* CBC = nullptr;
    TCheckBox* CBR = nullptr;
    TButtonPen* BCPen = nullptr;
    TButtonPen* BRPen = nullptr;
    TButton* BCFont = nullptr;
    TButton* BRFont = nullptr;
    TEdit* EImag = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TCheckBox* CBEachLine = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TComboBox* CBNulls = nullptr;
    TCheckBox* CBPointerBehind = nullptr;
    TComboBox* CBDrawStyle = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TSmithSeries* writable() const { return updating_ ? nullptr : series_; }

    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
    TSmithSeries* series_ = nullptr;               // with free notification
    bool updating_ = true;
};

void StartSmithSeriesEditUnit();
