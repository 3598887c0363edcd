#pragma once
// The format editor of a framed chart shape (legend, title, marks, annotation, wall): visibility,
// colour and transparency, frame pen, round or bevelled corners, callout pointer, bevel, font,
// pattern, shadow, emboss, picture and child shapes. Each attribute page embeds its own editor on
// first use. It stands as a form inside a parent control, or lends all its pages to another
// editor's page control; every edit applies at once.
#include <vector>

#include "chart/editor/ShapeEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TBackImageEditor;
class TBrushDialog;
class TLabel;
class TPageControl;
class TPenDialog;
class TTabSheet;
class TTrackBar;
class TZebCustomShape;
class TZebFontEditor;
class TZebShadowEditor;

// The pages of one page control lent to another: they keep their owner and parent there, and come
// back in their first order.
class TLentPages {
public:
    void Lend(TPageControl& home, TPageControl& target);
    void Return();
    // A lent page that was freed meanwhile.
    void Forget(const TComponent* page);
    bool Empty() const { return pages_.empty(); }

private:
    TPageControl* home_ = nullptr;
    std::vector<TTabSheet*> pages_;
};

class TFormZebShape : public TSubjectPage, public TFormZebShapeControls {
    TV_CLASS(TFormZebShape, TSubjectPage)
public:
    explicit TFormZebShape(TComponent* owner);
    void BeforeDestruction() override;

    TZebCustomShape* Shape() const;
    // Binds shape (not owned) and refills the controls and the page editors made so far.
    void BindShape(TZebCustomShape* shape);
    // The page step for the active page of Sender (PC1, PageBorder, or the page control the pages
    // were lent to).
    void PC1Change(TObject* Sender);
    // Moves every page of PC1 into target, in order; they stay owned by this form.
    void LendPages(TPageControl& target);
    // Brings lent pages back into PC1 (closing or freeing the form does it too).
    void ReturnPages();
    bool PagesLent() const { return !lent_.Empty(); }
    // The editor of the selected child shape (nullptr when none).
    TCustomForm* ChildEditor() const { return childEditor_; }

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void PageBorderChange(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBTransparentClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBRoundClick(TObject* Sender);
    void ERoundSizeChange(TObject* Sender);
    void CBCornerChange(TObject* Sender);
    void CBSideChange(TObject* Sender);
    void TBSizeChange(TObject* Sender);
    void TBPositionChange(TObject* Sender);
    void TBWidthChange(TObject* Sender);
    void RGBevelClick(TObject* Sender);
    void EBevWidthChange(TObject* Sender);
    void CBDefaultFontClick(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void CBLayoutChange(TObject* Sender);
    void LBChildrenClick(TObject* Sender);


    // The page editors, made on the first showing of their page (owned by this form).
    TPenDialog* PenEditor = nullptr;
    TBrushDialog* PatternEditor = nullptr;
    TZebFontEditor* FontEditor = nullptr;
    TZebShadowEditor* ShadowEditor = nullptr;
    TZebShadowEditor* EmbossEditor = nullptr;
    TBackImageEditor* PictureEditor = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    void enableBevelSize();
    void enableRound(bool round);
    void fillChildren();
    // Shows the editor of the selected child (frees the previous one).
    void showChild();
    void freeChildEditor();
    void calloutTrack(TTrackBar& bar, TLabel& label, void (*apply)(TZebCustomShape&, int));

    TCustomForm* childEditor_ = nullptr;     // owned; a free notification clears it
    TLentPages lent_;
};

// A shape editor owned by owner. With a parent it becomes a borderless, client-aligned child of it
// and is shown; without one it is only returned.
TFormZebShape* CreateShapeEditor(TComponent* owner, TZebCustomShape* shape, TWinControl* parent);
// A shape editor without owner whose pages move into target (MoveFormPages); the host passes its
// page control's changes on to TFormZebShape::PC1Change with that control as sender.
TFormZebShape* AddShapeEditorPages(TPageControl& target, TZebCustomShape* shape);
// Makes form a hidden child of target (freed with it) and moves its pages there, showing the
// first.
void MoveFormPages(TFormZebShape& form, TPageControl& target);

// Registers TFormZebShape for the class lookup of shapes' editor forms.
void RegisterShapeEditor();
