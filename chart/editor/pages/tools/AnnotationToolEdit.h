#pragma once
// The annotation tool's page: text, position, size and callout. Also embedded by other pages to
// edit an annotation that belongs to another tool; the text tab is built only after the page
// was shown, so that its host may first ask for the text editor's own "Text" tab to be hidden.
#include "chart/editor/pages/tools/AnnotationToolEdit.form.h"
#include "chart/editor/SubjectPage.h"

class TAnnotationTool;
class TEdit;
class TTabSheet;
class TTextShapeEditor;
class TWinControl;

class TAnnotationToolEdit : public TSubjectPage, public TAnnotationToolEditControls {
    TV_CLASS(TAnnotationToolEdit, TSubjectPage)
public:
    explicit TAnnotationToolEdit(TComponent* owner);

    // Takes tool as the page's subject (as Tag does at showing): loads every control from it and
    // rebinds the text editor when it exists. A tool of another class than the page's is left alone.
    void BindTool(TAnnotationTool* tool);
    TAnnotationTool* Tool() const;
    // Set by a host before the page's timer fires: the text editor shows no "Text" tab.
    bool HideTextTab = false;
    TTextShapeEditor* TextEditor() const { return textEditor_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void ECustLeftChange(TObject* Sender);
    void ECustTopChange(TObject* Sender);
    void CBUnitsChange(TObject* Sender);
    void ECustWidthChange(TObject* Sender);
    void ECustHeightChange(TObject* Sender);
    void EXChange(TObject* Sender);
    void EYChange(TObject* Sender);
    void EZChange(TObject* Sender);


protected:
    // Reads this page's description; a derived page's constructor then reads its additions and
    // adds its bindings, which name properties of toolClass, to the page's table.
    TAnnotationToolEdit(TComponent* owner, const TMetaClass& toolClass);
    void InitDerivedPage(const String& description);
    void Loaded() override;
    // The tab the timer activates (the text tab unless a descendant chooses another).
    TTabSheet* tabToActivate_ = nullptr;

private:
    void refreshPosition();
    void refreshSize();
    // Callout position from an edit's text; text that is no integer keeps the value.
    void writeCalloutPosition(TEdit& edit, void (*write)(TAnnotationTool&, int));

    const TMetaClass& toolClass_;  // what the table's bindings are properties of
    TTextShapeEditor* textEditor_ = nullptr;
};

// A page for tool in sheet (owned by the sheet's owner), its "Position" tab shown or not.
TAnnotationToolEdit* EmbedAnnotationPage(TAnnotationTool* tool, TWinControl& sheet, bool showPosition);

void RegisterAnnotationToolEdit();
