#pragma once
// The editor of a chart text box (an annotation's, a title's or a legend title's shape): visibility,
// alignment, plain or HTML text, the text itself with its alignment, clipping, rotation and mouse
// cursor, its margins, and on a "Format" page the shape editor's pages. Embedded into a page of
// another editor, or lending its own pages to one; every change applies at once.
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SubjectPage.h"
#include "chart/editor/TextShapeEditor.form.h"

class TCustomTextShape;
class TMarginsEditor;
class TPageControl;

class TTextShapeEditor : public TSubjectPage, public TTextShapeEditorControls {
    TV_CLASS(TTextShapeEditor, TSubjectPage)
public:
    explicit TTextShapeEditor(TComponent* owner);
    void BeforeDestruction() override;

    // The shape bound (none before a binding or the first showing).
    TCustomTextShape* Shape() const;
    // The shape bound at the next showing.
    void SetShapeToEdit(TCustomTextShape* shape);
    // Binds shape (not owned), rebinds the format and margins editors made so far, fills the
    // controls.
    void BindShape(TCustomTextShape* shape);
    // Moves every page into target (the host passes target's changes on to PageControl1Change).
    void LendPages(TPageControl& target);
    void ReturnPages() { lent_.Return(); }
    // The shape editor lent to the "Format" page, made on its first showing.
    TFormZebShape* FormatEditor() const { return formatEditor_; }
    TMarginsEditor* MarginsEditor() const { return marginsEditor_; }

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageFormatChange(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBAlignChange(TObject* Sender);
    void MemoTextChange(TObject* Sender);
    void CBTextAlignChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void TBAngleChange(TObject* Sender);
    void CBCursorChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TFormZebShape* formatEditor_ = nullptr;
    TMarginsEditor* marginsEditor_ = nullptr;
    TLentPages lent_;
};

// A text shape editor owned by the sheet's owner, client-aligned, embedded into sheet with shape
// as its Tag.
TTextShapeEditor* EmbedTextShapeEditor(TCustomTextShape* shape, TWinControl& sheet);

void RegisterTextShapeEditor();
