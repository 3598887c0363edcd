#pragma once
// The colour band's page: its options, and one colour-line page for each edge of the band, built
// the first time its tab shows.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TButtonColor;
class TCheckBox;
class TColorBandTool;
class TColorLineTool;
class TColorLineToolEditor;
class TEdit;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TUpDown;

class TColorBandToolEditor : public TAxisToolEditor {
    TV_CLASS(TColorBandToolEditor, TAxisToolEditor)
public:
    explicit TColorBandToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void EStartChange(TObject* Sender);
    void EEndChange(TObject* Sender);
    void ETransChange(TObject* Sender);
    void CBDrawBehindClick(TObject* Sender);
    void CBBeforeAxesClick(TObject* Sender);
    void CBStartClick(TObject* Sender);
    void CBEndClick(TObject* Sender);
    void CBAllowDragClick(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void CBStartActiveClick(TObject* Sender);
    void CBEndActiveClick(TObject* Sender);
    void CBStartAnnValueClick(TObject* Sender);
    void CBEndAnnValueClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TTabSheet* TabStart = nullptr;
    TTabSheet* TabEnd = nullptr;
    TTabSheet* TabPattern = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPicture = nullptr;
    TEdit* ETrans = nullptr;
    TUpDown* UDTrans = nullptr;
    TComboBox* CBCursor = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    TCheckBox* CBDrawBehind = nullptr;
    TCheckBox* CBBeforeAxes = nullptr;
    TCheckBox* CBAllowDrag = nullptr;
    TEdit* EStart = nullptr;
    TCheckBox* CBStart = nullptr;
    TCheckBox* CBStartActive = nullptr;
    TCheckBox* CBStartAnnValue = nullptr;
    TEdit* EEnd = nullptr;
    TCheckBox* CBEnd = nullptr;
    TCheckBox* CBEndActive = nullptr;
    TCheckBox* CBEndAnnValue = nullptr;

    TColorLineToolEditor* StartLinePage() const { return startPage_; }
    TColorLineToolEditor* EndLinePage() const { return endPage_; }

protected:
    void Loaded() override;

private:
    TColorLineToolEditor* embedLine(TTabSheet& tab, TColorLineTool* line);
    void setLineActive(TColorLineTool* line, bool active);
    void setLineAnnotation(TColorLineTool* line, bool shown);

    TColorBandTool* band_ = nullptr;
    TColorLineToolEditor* startPage_ = nullptr;
    TColorLineToolEditor* endPage_ = nullptr;
    bool loading_ = false;
};

void RegisterColorBandToolEditor();
