#pragma once
// The chart editor's Panel page: the panel around a chart (colour, picture filters, rounded
// border and its pen, bevels, margins, gradient, shadow, emboss, background picture). Every
// control writes at once. Works on any extended panel; the print preview embeds it for its own.
#include <memory>

#include "chart/editor/MarginControls.h"
#include "chart/editor/PanelPage.form.h"
#include "chart/editor/SubjectPage.h"

class TBackImageEditor;
class TCustomZebPanelExtended;
class TPenDialog;
class TZebGradientEditor;
class TZebShadowEditor;

class TFormZebPanel : public TSubjectPage, public TFormZebPanelControls {
    TV_CLASS(TFormZebPanel, TSubjectPage)
public:
    // The editor's virtual constructor: the panel comes with the Tag when the page is shown.
    explicit TFormZebPanel(TComponent* owner);
    // Takes panel, filled at the showing.
    TFormZebPanel(TComponent* owner, TCustomZebPanelExtended* panel);

    TCustomZebPanelExtended* Panel() const;
    // Shows panel's settings and points the embedded editors at it.
    void FillFromPanel(TCustomZebPanelExtended* panel);
    void RefreshColorDefault();
    TZebGradientEditor* GradientEditor() const { return gradientEditor_; }
    TZebShadowEditor* ShadowEditor() const { return shadowEditor_; }
    TZebShadowEditor* EmbossEditor() const { return embossEditor_; }
    TBackImageEditor* PictureEditor() const { return pictureEditor_; }
    TPenDialog* BorderEditor() const { return borderEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageBordersChange(TObject* Sender);
    void BPanelColorClick(TObject* Sender);
    void CBColorDefClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void TBRoundChange(TObject* Sender);
    void CBInnerChange(TObject* Sender);
    void CBOuterChange(TObject* Sender);
    void SEPanelWiChange(TObject* Sender);
    void SEPanelBorChange(TObject* Sender);
    void CBMarUnitsChange(TObject* Sender);
    void CBImageInsideClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    void setMarginRanges();
    // Writes margin side unless the percent rule refuses it, which puts its up-down back.
    void changeMargin(int side, int value);
    // The panel while the user's edits may write it (bound, shown, not being filled).
    TCustomZebPanelExtended* editable() const;

    TZebGradientEditor* gradientEditor_ = nullptr;
    TZebShadowEditor* shadowEditor_ = nullptr;
    TZebShadowEditor* embossEditor_ = nullptr;
    TBackImageEditor* pictureEditor_ = nullptr;
    TPenDialog* borderEditor_ = nullptr;
    std::unique_ptr<TMarginControls> margins_;
};

// A panel page for panel, client-aligned, translated and embedded in sheet.
TFormZebPanel* EmbedPanelEditor(TComponent* owner, TWinControl& sheet, TCustomZebPanelExtended* panel);

void RegisterPanelPage();
