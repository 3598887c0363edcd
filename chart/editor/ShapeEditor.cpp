/*
 * Edits a shape on a set of tabs, writing to it as the controls change. BindShape makes the shape
 * the subject, fills the plain controls and points the sub-editors that already exist at the
 * shape's parts; the others are made by PC1Change and PageBorderChange when their tab is first
 * shown. Child shapes are edited one at a time in a nested form that showChild embeds. The tabs
 * can also be lent to another page control, and ReturnPages has to bring them back before the form
 * goes.
 */
#include "chart/editor/ShapeEditor.h"

#include <algorithm>

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Corners.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/PanelZoom.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFormZebShape)
{
    Method("FormShow", &TFormZebShape::FormShow);
    Method("FormClose", &TFormZebShape::FormClose);
    Method("PC1Change", &TFormZebShape::PC1Change);
    Method("PageBorderChange", &TFormZebShape::PageBorderChange);
    Method("CBVisibleClick", &TFormZebShape::CBVisibleClick);
    Method("CBTransparentClick", &TFormZebShape::CBTransparentClick);
    Method("TBTranspChange", &TFormZebShape::TBTranspChange);
    Method("CBRoundClick", &TFormZebShape::CBRoundClick);
    Method("ERoundSizeChange", &TFormZebShape::ERoundSizeChange);
    Method("CBCornerChange", &TFormZebShape::CBCornerChange);
    Method("CBSideChange", &TFormZebShape::CBSideChange);
    Method("TBSizeChange", &TFormZebShape::TBSizeChange);
    Method("TBPositionChange", &TFormZebShape::TBPositionChange);
    Method("TBWidthChange", &TFormZebShape::TBWidthChange);
    Method("RGBevelClick", &TFormZebShape::RGBevelClick);
    Method("EBevWidthChange", &TFormZebShape::EBevWidthChange);
    Method("CBDefaultFontClick", &TFormZebShape::CBDefaultFontClick);
    Method("BAddClick", &TFormZebShape::BAddClick);
    Method("BDeleteClick", &TFormZebShape::BDeleteClick);
    Method("CBLayoutChange", &TFormZebShape::CBLayoutChange);
    Method("LBChildrenClick", &TFormZebShape::LBChildrenClick);
}

TFormZebShape::TFormZebShape(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TFormZebShape");
    CenterEditorForm(*this);
}

void TFormZebShape::Loaded()
{
    TSubjectPage::Loaded();
    TFormZebShapeControls::FindControls(*this);
}

// Lent tabs come home before the base class starts tearing down, while the page control they
// return to still exists.
void TFormZebShape::BeforeDestruction()
{
    ReturnPages();
    TSubjectPage::BeforeDestruction();
}

void TFormZebShape::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // Without this, the next freeChildEditor would free an editor that is already gone.
    if (component == childEditor_) childEditor_ = nullptr;
    // A lent page freed by the page control that held it is gone for good.
    lent_.Forget(component);
    // BindShape tests these pointers before rebinding, so an editor freed along with its page has
    // to leave a null behind.
    for (TComponent** editor : {reinterpret_cast<TComponent**>(&PenEditor), reinterpret_cast<TComponent**>(&PatternEditor),
                                reinterpret_cast<TComponent**>(&FontEditor), reinterpret_cast<TComponent**>(&ShadowEditor),
                                reinterpret_cast<TComponent**>(&EmbossEditor),
                                reinterpret_cast<TComponent**>(&PictureEditor)})
        if (*editor == component) *editor = nullptr;
}

void TFormZebShape::SubjectFreed() { BBackColor->LinkProperty(nullptr, String()); }

TZebCustomShape* TFormZebShape::Shape() const { return dynamic_cast<TZebCustomShape*>(Subject()); }

void TFormZebShape::FormShow(TObject*)
{
    PC1->SetActivePage(TabFormat);
    TZebCustomShape* shape = Shape();
    // A form embedded by showChild gets its shape only through the tag, so the tag is the fallback
    // when nothing has been bound yet. A shape already bound is bound again, which refreshes the
    // controls from its present values.
    if (!shape) shape = TaggedSubject<TZebCustomShape>();
    if (shape) BindShape(shape);
    LocalizeControl(*this);
}

void TFormZebShape::FormClose(TObject*, TCloseAction&) { ReturnPages(); }

void TFormZebShape::BindShape(TZebCustomShape* shape)
{
    if (!shape) {
        // The shape may be about to go: nothing keeps a part of it.
        ReadSubject(nullptr);
        BBackColor->LinkProperty(nullptr, String());
        // Sub-editors stay in place but are emptied, so that a later BindShape can reuse them for
        // another shape.
        if (PenEditor) PenEditor->BindPen(nullptr);
        if (PatternEditor) PatternEditor->BindBrush(nullptr);
        if (FontEditor) FontEditor->BindFont(nullptr);
        if (ShadowEditor) ShadowEditor->BindShadow(nullptr);
        if (EmbossEditor) EmbossEditor->BindShadow(nullptr);
        if (PictureEditor) PictureEditor->BindPicture(nullptr);
        freeChildEditor();
        LBChildren->Clear();
        return;
    }
    // The controls are filled inside the callback so that their change handlers, which ask
    // Writable for the shape, do not write half-filled values back.
    ReadSubject(shape, [this, shape] {
        CBVisible->SetChecked(shape->Visible());
        CBRound->SetChecked(shape->ShapeStyle() == fosRoundRectangle);
        UDRoundSize->SetPosition(shape->RoundSize());
        enableRound(CBRound->Checked());
        TComboFlat* const corners[] = {CBLeftTop, CBRightTop, CBLeftBottom, CBRightBottom};
        // Both arrays list the corners in the same order, so position i joins a combo to its
        // corner. The style's value is used as the row number, so the rows of the combos must
        // follow the order of the enumeration. A shape without corners shows no choice, -1, which
        // CBCornerChange ignores.
        if (shape->HasCorners()) {
            TZebCorners* c = shape->Corners();
            const TZebCorner* const styles[] = {c->LeftTop(), c->RightTop(), c->LeftBottom(), c->RightBottom()};
            for (int i = 0; i < 4; ++i) corners[i]->SetItemIndex(styles[i]->Style());
        } else {
            for (TComboFlat* combo : corners) combo->SetItemIndex(-1);
        }
        CBTransparent->SetChecked(shape->Transparent());
        RGBevel->SetItemIndex(shape->Bevel());
        UDBevW->SetPosition(shape->BevelWidth());
        TBTransp->SetPosition(shape->Transparency());
        LTransp->SetCaption(IntToStr(shape->Transparency()));
        if (PenEditor) PenEditor->BindPen(shape->Pen());
        if (PatternEditor) PatternEditor->BindBrush(shape->Brush());
        if (FontEditor) FontEditor->BindFont(shape->Font());
        if (ShadowEditor) ShadowEditor->BindShadow(shape->Shadow());
        if (EmbossEditor) EmbossEditor->BindShadow(shape->Emboss());
        if (PictureEditor) PictureEditor->BindPicture(shape->Picture());
        CBDefaultFont->SetChecked(shape->Font()->DefaultFont());
        // Reading the callout would make one: a shape without shows the defaults.
        const TShapeCallout defaults;
        const TShapeCallout& callout = shape->HasShapeCallout() ? *shape->ShapeCallout() : defaults;
        CBSide->SetItemIndex(callout.Side());
        // Bar and label are set together because calloutTrack returns before updating the label
        // when the shape is not writable.
        const struct {
            TTrackBar* bar;
            TLabel* label;
            int value;
        } tracks[] = {{TBSize, LSize, callout.Size()},
                      {TBPosition, LPosition, callout.Position()},
                      {TBWidth, LWidth, callout.Width()}};
        for (const auto& t : tracks) {
            t.bar->SetPosition(t.value);
            t.label->SetCaption(IntToStr(t.value));
        }
        BBackColor->LinkProperty(shape, "Color");
        enableBevelSize();
        // The children listed belong to the previous shape.
        freeChildEditor();
        LBChildren->Clear();
        // The tab is asked for its page control instead of using PC1, since it may be lent to
        // another one. If it is not in front, the list stays empty and PC1Change fills it on
        // showing.
        if (TabChildren->PageControl() && TabChildren->PageControl()->ActivePage() == TabChildren) fillChildren();
    });
}

void TFormZebShape::enableBevelSize()
{
    // The bevel's value is the row number, so row 0 and no selection (-1) disable the width, while
    // rows 1 and up enable it.
    const bool sized = RGBevel->ItemIndex() > 0;
    Label3->SetEnabled(sized);
    EBevWidth->SetEnabled(sized);
    UDBevW->SetEnabled(sized);
}

void TFormZebShape::enableRound(bool round)
{
    UDRoundSize->SetEnabled(round);
    ERoundSize->SetEnabled(round);
    GroupCorners->SetEnabled(round);
}

// ---- pages ----

void TFormZebShape::PC1Change(TObject* Sender)
{
    // Taking the active page from the sender lets this handler also serve a page control that has
    // borrowed the tabs. The tabs are compared by pointer, so it does not matter which control
    // holds them, and a page foreign to this form is left alone.
    auto* control = dynamic_cast<TPageControl*>(Sender);
    TTabSheet* page = control ? control->ActivePage() : PC1->ActivePage();
    TZebCustomShape* shape = Shape();
    if (!shape || !page) return;
    if (page == TabChildren) {
        // An empty list means it has not been filled for this shape, or that the shape has no
        // children, in which case filling again costs nothing.
        if (LBChildren->Count() == 0) fillChildren();
    } else if (page == TabBorder) {
        // The pen editor is made only when its inner tab is in front; otherwise PageBorderChange
        // makes it when the user gets there.
        if (PageBorder->ActivePage() == TabBorderPen && !PenEditor)
            PenEditor = EmbedPenEditor(shape->Pen(), *TabBorderPen);
    } else if (page == TabText) {
        if (PanelFont->ControlCount() == 0) {
            FontEditor = EmbedFontEditor(*PanelFont);
            FontEditor->BindFont(shape->Font());
        }
    } else if (page->ControlCount() == 0) {
        if (page == TabPattern)
            PatternEditor = EmbedBrushEditor(shape->Brush(), *page);
        else if (page == TabShadow)
            ShadowEditor = EmbedShadowEditor(shape->Shadow(), *page);
        else if (page == TabEmboss)
            EmbossEditor = EmbedShadowEditor(shape->Emboss(), *page);
        else if (page == TabImage)
            PictureEditor = EmbedBackImageEditor(*page, shape->Picture());
    }
}

void TFormZebShape::PageBorderChange(TObject*)
{
    // Covers a switch between the inner border tabs, which PC1Change does not see because the
    // outer tab stays the same.
    TZebCustomShape* shape = Shape();
    if (shape && PageBorder->ActivePage() == TabBorderPen && !PenEditor)
        PenEditor = EmbedPenEditor(shape->Pen(), *TabBorderPen);
}

// Moves the pages of home to target and remembers them in order for Return. The two must be
// different controls, since the loop ends only once home is empty.
void TLentPages::Lend(TPageControl& home, TPageControl& target)
{
    home_ = &home;
    // Page 0 is taken each time because a moved page leaves home and the rest shift down; counting
    // an index upwards would skip every second page.
    while (home.PageCount() > 0) {
        TTabSheet* page = home.Pages(0);
        page->SetPageControl(&target);
        pages_.push_back(page);
    }
    if (target.PageCount() > 0) target.SetActivePage(target.Pages(0));
}

// The list is emptied before the pages move, so a Forget arriving meanwhile cannot disturb the
// loop. A second call moves nothing, which matters because both closing and destroying the form
// return the pages.
void TLentPages::Return()
{
    // In their first order, whatever the host did with them meanwhile.
    for (TTabSheet* page : std::exchange(pages_, {})) page->SetPageControl(home_);
    // The home control is null until pages have been lent for the first time.
    if (home_ && home_->PageCount() > 0) home_->SetActivePage(home_->Pages(0));
}

// The pointer is only compared, not followed, so a component in the middle of its destruction can
// be passed. One that is not a lent page matches nothing.
void TLentPages::Forget(const TComponent* page) { std::erase(pages_, page); }

void TFormZebShape::LendPages(TPageControl& target) { lent_.Lend(*PC1, target); }

void TFormZebShape::ReturnPages() { lent_.Return(); }

// ---- edits ----

void TFormZebShape::CBVisibleClick(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>()) s->SetVisible(CBVisible->Checked());
}

void TFormZebShape::CBTransparentClick(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>()) s->SetTransparent(CBTransparent->Checked());
}

void TFormZebShape::TBTranspChange(TObject*)
{
    auto* s = Writable<TZebCustomShape>();
    if (!s) return;
    s->SetTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
}

void TFormZebShape::CBRoundClick(TObject*)
{
    // The size and corner controls follow the check box even when there is no writable shape.
    enableRound(CBRound->Checked());
    if (auto* s = Writable<TZebCustomShape>()) s->SetShapeStyle(CBRound->Checked() ? fosRoundRectangle : fosRectangle);
}

void TFormZebShape::ERoundSizeChange(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>()) s->SetRoundSize(UDRoundSize->Position());
}

void TFormZebShape::CBCornerChange(TObject* Sender)
{
    auto* s = Writable<TZebCustomShape>();
    auto* combo = dynamic_cast<TComboFlat*>(Sender);
    // Row -1 is what a shape without corners shows, and it is no valid style to write.
    if (!s || !combo || combo->ItemIndex() < 0) return;
    TZebCorners* c = s->Corners();
    // One handler serves four combos and tells them apart by the sender; the bottom right corner
    // is what remains when the other three do not match.
    TZebCorner* corner = combo == CBLeftTop      ? c->LeftTop()
                         : combo == CBRightTop   ? c->RightTop()
                         : combo == CBLeftBottom ? c->LeftBottom()
                                                 : c->RightBottom();
    corner->SetStyle(static_cast<TZebCornerStyle>(combo->ItemIndex()));
    // The style is set on the corner object and not through the shape, so the redraw is requested
    // here.
    s->InvalidateChart();
}

void TFormZebShape::CBSideChange(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>(); s && CBSide->ItemIndex() >= 0)
        s->ShapeCallout()->SetSide(static_cast<TShapeCalloutSide>(CBSide->ItemIndex()));
}

void TFormZebShape::calloutTrack(TTrackBar& bar, TLabel& label, void (*apply)(TZebCustomShape&, int))
{
    // The common part of the three callout bars: the caller supplies the setter, and the label
    // changes only when the value was really written.
    auto* s = Writable<TZebCustomShape>();
    if (!s) return;
    apply(*s, bar.Position());
    label.SetCaption(IntToStr(bar.Position()));
}

void TFormZebShape::TBSizeChange(TObject*)
{
    calloutTrack(*TBSize, *LSize, [](TZebCustomShape& s, int v) { s.ShapeCallout()->SetSize(v); });
}

void TFormZebShape::TBPositionChange(TObject*)
{
    calloutTrack(*TBPosition, *LPosition, [](TZebCustomShape& s, int v) { s.ShapeCallout()->SetPosition(v); });
}

void TFormZebShape::TBWidthChange(TObject*)
{
    calloutTrack(*TBWidth, *LWidth, [](TZebCustomShape& s, int v) { s.ShapeCallout()->SetWidth(v); });
}

void TFormZebShape::RGBevelClick(TObject*)
{
    // The width controls are updated before the write, so they match the selected row even when
    // the shape is not writable.
    enableBevelSize();
    if (auto* s = Writable<TZebCustomShape>(); s && RGBevel->ItemIndex() >= 0)
        s->SetBevel(static_cast<TBevelCut>(RGBevel->ItemIndex()));
}

void TFormZebShape::EBevWidthChange(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>()) s->SetBevelWidth(UDBevW->Position());
}

void TFormZebShape::CBDefaultFontClick(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>()) s->Font()->SetDefaultFont(CBDefaultFont->Checked());
}

void TFormZebShape::CBLayoutChange(TObject*)
{
    if (auto* s = Writable<TZebCustomShape>(); s && CBLayout->ItemIndex() >= 0)
        s->SetChildLayout(static_cast<TZebShapeLayout>(CBLayout->ItemIndex()));
}

// ---- children ----

void TFormZebShape::fillChildren()
{
    // There must be a bound shape here: the result is used unchecked, and both callers make sure
    // of it.
    TZebCustomShape* shape = Shape();
    CBLayout->SetItemIndex(shape->ChildLayout());
    LBChildren->Clear();
    const int count = shape->Children()->Count();
    // Row i stands for child i. The tie is the position and not the caption, so adding and
    // deleting have to keep list and children in step.
    for (int i = 0; i < count; ++i) LBChildren->Items()->Add("Item " + IntToStr(i));
    // Without children the cleared list has no selection, and showChild then shows no editor and
    // disables the delete button.
    if (count > 0) LBChildren->SetItemIndex(0);
    showChild();
}

void TFormZebShape::freeChildEditor()
{
    // The pointer is cleared before the call to Free, so the removal notice that comes during it
    // finds nothing left to clear and the editor is not freed twice.
    if (childEditor_) std::exchange(childEditor_, nullptr)->Free();
}

void TFormZebShape::showChild()
{
    const int index = LBChildren->ItemIndex();
    BDelete->SetEnabled(index >= 0);
    // The old editor goes even when no new one follows, so the panel does not keep showing a child
    // that is no longer selected.
    freeChildEditor();
    TZebCustomShape* shape = Shape();
    if (index < 0 || !shape || index >= shape->Children()->Count()) return;
    TZebCustomShape* child = shape->Children()->Items(index)->Shape();
    // The child names its own editor class, which is looked up among the registered ones. If it is
    // not found or is not a form, this same class is used, so a child's own children can be edited
    // in the same way, level by level.
    const TMetaClass* cls = FindControlGroupClass(child->EditorFormClassName());
    auto* editor = cls ? dynamic_cast<TCustomForm*>(cls->CreateInstance(this)) : nullptr;
    if (!editor) editor = new TFormZebShape(this);
    // This form owns the editor, so Notification hears of it being freed elsewhere and clears the
    // pointer.
    childEditor_ = editor;
    editor->SetAlign(alClient);
    // The child travels as the tag, stored as a TObject address, and FormShow of a nested shape
    // editor picks it up from there.
    EmbedEditorForm(*editor, *PanelChild, reinterpret_cast<std::int64_t>(static_cast<TObject*>(child)));
}

void TFormZebShape::LBChildrenClick(TObject*) { showChild(); }

void TFormZebShape::BAddClick(TObject*)
{
    TZebCustomShape* shape = Shape();
    if (!shape) return;
    // The child is added before its row is selected, because showChild looks it up by the row's
    // index.
    shape->Children()->AddItem();
    shape->InvalidateChart();
    // The count before adding is the index of the new row: with two rows present the new one is
    // called Item 2 and gets selected at index 2.
    LBChildren->Items()->Add("Item " + IntToStr(LBChildren->Count()));
    LBChildren->SetItemIndex(LBChildren->Count() - 1);
    showChild();
}

void TFormZebShape::BDeleteClick(TObject*)
{
    const int index = LBChildren->ItemIndex();
    TZebCustomShape* shape = Shape();
    // The question comes last, so the user is asked only when there is something to delete.
    if (!shape || index < 0 || !ConfirmDelete(LBChildren->Items()->Strings(index), this)) return;
    // The child's editor goes before the child it edits.
    freeChildEditor();
    LBChildren->Items()->Delete(index);
    shape->Children()->Delete(index);
    shape->InvalidateChart();
    // The selection stays at the same index, which now holds the next child, unless the last row
    // went. Deleting row 2 of three leaves two rows and selects row 1; deleting the only row gives
    // -1, and showChild then clears the panel.
    if (index >= LBChildren->Count()) LBChildren->SetItemIndex(LBChildren->Count() - 1);
    else LBChildren->SetItemIndex(index);
    showChild();
}

// ---- creation ----

TFormZebShape* CreateShapeEditor(TComponent* owner, TZebCustomShape* shape, TWinControl* parent)
{
    auto* form = new TFormZebShape(owner);
    form->BindShape(shape);
    // Without a parent the form is returned bound but not shown, so the caller decides how to show
    // it. With one it becomes a borderless child that fills the parent.
    if (!parent) return form;
    form->SetBorderStyle(bsNone);
    form->SetParent(parent);
    LocalizeControl(*form);
    form->SetAlign(alClient);
    // The font is passed on only if the form is meant to follow its parent; one with a font of its
    // own keeps it.
    if (form->ParentFont()) form->SetFont(parent->Font());
    form->Show();
    return form;
}

void MoveFormPages(TFormZebShape& form, TPageControl& target)
{
    // The form itself becomes a child of target but is not shown here; what the user sees are its
    // tabs among those of the host.
    form.SetBorderStyle(bsNone);
    form.SetParent(&target);
    form.SetAlign(alClient);
    // Scaling comes before the lending, while the pages still sit inside the form.
    MatchParentFormScale(form);
    form.LendPages(target);
    LocalizeControl(form);
}

TFormZebShape* AddShapeEditorPages(TPageControl& target, TZebCustomShape* shape)
{
    // No owner is given, so the returned form is not freed through one. Freeing it takes the lent
    // tabs out of target again by way of BeforeDestruction.
    auto* form = new TFormZebShape(nullptr);
    // The shape is bound before the tabs move, since nothing here shows the form and FormShow
    // cannot be relied on to do it.
    form->BindShape(shape);
    MoveFormPages(*form, target);
    return form;
}

// Makes this form available to the class lookup in showChild for children that name it as their
// editor.
void RegisterShapeEditor() { RegisterInControlGroup(TFormZebShape::StaticClass()); }
