#pragma once
// The editor of a line attribute (a series' border, an axis line, a grid, a frame): visibility,
// colour, width, transparency, style with small dots, end and join styles and the fill gradient of
// a chart pen; a plain pen gets style, width and colour. Modal with OK and Cancel (Cancel puts the
// pen back when it was edited) or embedded without buttons, where edits apply at once. And the
// button that shows a pen and opens the editor.
#include <memory>

#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.form.h"
#include "chart/editor/PartEditors.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OwnerDraw.h"

class TPen;
class TPropertyBindings;
class TSwatchGrid;
class TZebGradientEditor;
class TZebPen;

class TPenDialog : public TForm, public TPenDialogControls, public TPartEditor {
    TV_CLASS(TPenDialog, TForm)
public:
    explicit TPenDialog(TComponent* owner);
    ~TPenDialog() override;

    // Makes pen (not owned; nullptr disables the pages) the edited pen and fills the controls.
    void BindPen(TPen* pen);
    void LetGoPart() override { BindPen(nullptr); }
    TPen* Pen() const { return pen_; }
    // The pen shown when the dialog is next shown (modal use).
    void SetPen(TPen* pen) { pen_ = pen; }
    bool Modified() const { return modified_; }
    // Called with the dialog after every edit.
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
    TZebGradientEditor* GradientEditor() const { return gradientEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void BColorClick(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void TBSizeChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBStyleDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void ESpaceChange(TObject* Sender);
    void BCancelClick(TObject* Sender);

    // Built the first time the "Style" page shows.
    TSwatchGrid* Styles = nullptr;

protected:
    void Loaded() override;

private:
    TZebPen* zebPen() const;
    // The pen when one is bound and the controls are not being filled.
    TPen* editable() const;
    void edited();
    void updateDefaultColor();
    void styleEnabling(bool smallDots);
    void buildStyles();
    void styleChosen(TObject*);
    void gradientChanged(TObject*);

    TPen* pen_ = nullptr;  // not owned
    std::unique_ptr<TZebPen> backup_;
    TNotifyEvent onChange_;
    TZebGradientEditor* gradientEditor_ = nullptr;  // owned by the form
    bool modified_ = false;
    bool filling_ = false;
    TPropertyBindings* bindings_ = nullptr;
    bool gallerySync_ = false;
};

// A pen editor embedded into parent (owned by the parent's owner); edits apply at once.
TPenDialog* EmbedPenEditor(TPen* pen, TWinControl& parent);

// Shows the linked pen as a line; a click edits it modally and, on OK, repaints and fires OnClick.
class TButtonPen : public TZebButton {
    TV_CLASS(TButtonPen, TZebButton)
public:
    explicit TButtonPen(TComponent* owner);
    void LinkPen(TPen* pen);
    TPen* Pen() const;
    void Click() override;
    // The dialog the button has open (made when missing).
    TPenDialog* GetDialog();

protected:
    void DrawSymbol(TCanvas& canvas) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPenDialog* dialog_ = nullptr;
};

void RegisterPenDialog();
