#pragma once
// The pages of the tools drawn along an axis: colour line, axis arrow, grid band and axis scroll.
// Each adds its own controls over the axis selector of the axis-tool page.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TAnnotationToolEdit;
class TAxisArrowTool;
class TAxisScrollTool;
class TCheckBox;
class TColorLineTool;
class TEdit;
class TGridBandTool;
class TPageControl;
class TPenDialog;
class TTabSheet;
class TTimer;
class TTrackBar;
class TUpDown;

class TColorLineToolEditor : public TAxisToolEditor {
    TV_CLASS(TColorLineToolEditor, TAxisToolEditor)
public:
    explicit TColorLineToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void EValueChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBAnnValueClick(TObject* Sender);
    void CBAllowDragClick(TObject* Sender);
    void CBDragRepaintClick(TObject* Sender);
    void CBNoLimitDragClick(TObject* Sender);
    void CBDrawBehindClick(TObject* Sender);
    void CBDraw3DClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    // The page as one edge of a colour band: no axis selector, only the border and annotation tabs.
    void PrepareBandLine();

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabValue = nullptr;
    TTabSheet* TabOptions = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabAnnotation = nullptr;
    TEdit* EValue = nullptr;
    TComboBox* CBStyle = nullptr;
    TCheckBox* CBAnnValue = nullptr;
    TCheckBox* CBAllowDrag = nullptr;
    TCheckBox* CBDragRepaint = nullptr;
    TCheckBox* CBNoLimitDrag = nullptr;
    TCheckBox* CBDrawBehind = nullptr;
    TCheckBox* CBDraw3D = nullptr;
    TTimer* Timer1 = nullptr;

    TColorLineTool* Line() const { return line_; }
    TAnnotationToolEdit* AnnotationPage() const { return annotationPage_; }

protected:
    void Loaded() override;

private:
    bool updating_ = true;
    TColorLineTool* line_ = nullptr;
    TAnnotationToolEdit* annotationPage_ = nullptr;
};

class TAxisArrowToolEditor : public TAxisToolEditor {
    TV_CLASS(TAxisArrowToolEditor, TAxisToolEditor)
public:
    explicit TAxisArrowToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ELengthChange(TObject* Sender);
    void CBPosChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBInvClick(TObject* Sender);
    void ESizeChange(TObject* Sender);
    void EWidthChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TUpDown* UDLength = nullptr;
    TComboBox* CBPos = nullptr;
    TUpDown* UDScroll = nullptr;
    TCheckBox* CBInv = nullptr;
    TUpDown* UDSize = nullptr;
    TUpDown* UDWidth = nullptr;

protected:
    void Loaded() override;

private:
    TAxisArrowTool* arrow_ = nullptr;
    bool loading_ = false;
};

class TGridBandToolEdit : public TAxisToolEditor {
    TV_CLASS(TGridBandToolEdit, TAxisToolEditor)
public:
    explicit TGridBandToolEdit(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void TBTransp1Change(TObject* Sender);
    void TBTransp2Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabBand1 = nullptr;
    TTabSheet* TabBand2 = nullptr;
    TTrackBar* TBTransp1 = nullptr;
    TTrackBar* TBTransp2 = nullptr;
    TLabel* LTransp1 = nullptr;
    TLabel* LTransp2 = nullptr;

protected:
    void Loaded() override;

private:
    TGridBandTool* band_ = nullptr;
    bool loading_ = false;
};

class TAxisScrollEditor : public TAxisToolEditor {
    TV_CLASS(TAxisScrollEditor, TAxisToolEditor)
public:
    explicit TAxisScrollEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBInvertedClick(TObject* Sender);
    void CBLimitChange(TObject* Sender);

    TCheckBox* CBInverted = nullptr;
    TComboBox* CBLimit = nullptr;

protected:
    void Loaded() override;

private:
    TAxisScrollTool* scroll_ = nullptr;
    bool loading_ = false;
};

// These pages' classes with the band and break pages.
void RegisterAxisToolPages();
