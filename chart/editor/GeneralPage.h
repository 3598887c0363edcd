#pragma once
// The chart editor's General page: which mouse button zooms or scrolls and what the wheel does,
// the zoom and scroll settings, the chart's cursor, the fonts of every text of the chart (several
// at once), the colour palette with a custom palette editor, and the hover highlight.
#include <memory>
#include <vector>

#include "chart/editor/GeneralPage.form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OwnerDraw.h"
#include "platform/graphics/Colors.h"

class TComboBox;
class TCustomChart;
class TMouseCursorEdit;
class TPropertyBindings;
class TZebFont;
class TZebFontEditor;

class TFormZebGeneral : public TForm, public TFormZebGeneralControls {
    TV_CLASS(TFormZebGeneral, TForm)
public:
    // The editor's virtual constructor: the chart comes with the Tag when the page is shown.
    explicit TFormZebGeneral(TComponent* owner);
    TFormZebGeneral(TComponent* owner, TCustomChart* chart);
    ~TFormZebGeneral() override;

    TCustomChart* Chart() const { return chart_; }
    // Reads a palette file ("$" hexadecimal or decimal numbers, one a line; empty lines and lines
    // beginning with "//" skipped) and makes it the chart's custom palette. The file is read whole
    // first: a line that is no number raises EConvertError naming it and changes nothing.
    void LoadPalette(const String& fileName);
    // One "$" and 8 hexadecimal digits a line per current colour.
    void SavePalette(const String& fileName) const;
    // The chart's own colours, else the default palette's.
    std::vector<TColor> CurrentColors() const;
    TZebFontEditor* FontEditor() const { return fontEditor_; }
    TMouseCursorEdit* CursorEditor() const { return cursorEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void CBLeftButtonChange(TObject* Sender);
    void CBMidButtonChange(TObject* Sender);
    void CBRightButtonChange(TObject* Sender);
    void RGWheelClick(TObject* Sender);
    void CBInvWheelClick(TObject* Sender);
    void CBAllowZoomClick(TObject* Sender);
    void SEAniZoomStepsChange(TObject* Sender);
    void EMinPixChange(TObject* Sender);
    void RGPanningClick(TObject* Sender);
    void CBScrollMouseChange(TObject* Sender);
    void CBAllFontsClick(TObject* Sender);
    void CBZoomTextChange(TObject* Sender);
    void ETextSizeChange(TObject* Sender);
    void LBFontsClick(TObject* Sender);
    void LBFontsKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void PanelColorsResize(TObject* Sender);
    void LBPaletteClick(TObject* Sender);
    void CBCustomClick(TObject* Sender);
    void LBColorsClick(TObject* Sender);
    void LBColorsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void LBColorsDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void LBColorsDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void SBAddColorClick(TObject* Sender);
    void SBDeleteColorClick(TObject* Sender);
    void SBEditColorClick(TObject* Sender);
    void BMoveUPClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);
    void SBLumChange(TObject* Sender);
    void SBLoadClick(TObject* Sender);
    void SBSaveClick(TObject* Sender);
    void CBHoverClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void buttonChange(TComboBox& combo, TMouseButton button, TMouseButton fallback, TComboBox& partner);
    TComboBox& comboOf(TMouseButton button);
    void enableZoomControls();
    void fillWheel();
    void fillFonts();
    void selectTitleRowOnly();
    void releaseEditedFont();
    void fontChanged(TObject* sender);
    void fillPaletteList();
    void fillColorRows();
    void updateCustomState();
    void updateColorButtons();
    void switchToCustom();
    void applyColors();
    void showColor();

    TCustomChart* chart_ = nullptr;  // not owned
    std::vector<TColor> baseColors_;
    TZebFont* editedFont_ = nullptr;  // not owned
    std::unique_ptr<TZebFont> appliedCopy_;
    TNotifyEvent savedFontHandler_;
    TZebFontEditor* fontEditor_ = nullptr;
    TMouseCursorEdit* cursorEditor_ = nullptr;
    TPropertyBindings* panning_ = nullptr;  // the chart's panning
    TPropertyBindings* zoom_ = nullptr;     // the chart's zoom
    bool filling_ = true;
};

void RegisterGeneralPage();
