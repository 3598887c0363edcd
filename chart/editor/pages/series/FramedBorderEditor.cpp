/*
 * Edits the visibility, width, shape, brushes and shadows of one framed border. The border is
 * handed over through SetBorder before the page is embedded, because FormShow does nothing without
 * one. Simple values go through bindings, and the nested editors work directly on the border's own
 * objects.
 */
#include "chart/editor/pages/series/FramedBorderEditor.h"

#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/series/FramedBorder.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"

TV_PUBLISHED(TFramedBorderEditor)
{
    Method("FormCreate", &TFramedBorderEditor::FormCreate);
    Method("FormShow", &TFramedBorderEditor::FormShow);
    Method("PageControl1Change", &TFramedBorderEditor::PageControl1Change);
}

TFramedBorderEditor::TFramedBorderEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TFramedBorderEditor");
}

// Circled and the row index run in opposite directions: a Circled of 1 selects row 0, and row 1
// writes 0. Having no row selected, -1, also writes 0.
void TFramedBorderEditor::Loaded()
{
    TSubjectPage::Loaded();
    TFramedBorderEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBFrameVisible, "Visible");
    b.Bind(UDWidth, "Width");
    // The first row is the circle.
    b.Bind(RGStyle, "Circled",
           {.ToControl = [](double circled) { return circled != 0 ? 0.0 : 1.0; },
            .ToProperty = [](double row) { return row == 0 ? 1.0 : 0.0; }});
}

void TFramedBorderEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabGeneral); }

void TFramedBorderEditor::FormShow(TObject*)
{
    if (!border_) return;
    TFramedBorder& b = *border_;
    // These five editors are embedded on showing instead of on first opening their tab. The count
    // tests keep a second FormShow from adding them twice.
    if (TabOuter->ControlCount() == 0) EmbedBrushEditor(b.OuterBrush(), *TabOuter);
    if (TabMiddle->ControlCount() == 0) EmbedBrushEditor(b.MiddleBrush(), *TabMiddle);
    if (TabInner->ControlCount() == 0) EmbedBrushEditor(b.InnerBrush(), *TabInner);
    if (TabShadow->ControlCount() == 0) EmbedShadowEditor(b.Shadow(), *TabShadow);
    if (TabEmboss->ControlCount() == 0) EmbedShadowEditor(b.Emboss(), *TabEmboss);
    ReadSubject(border_);
    // The border may have no brush of its own; the tab is then hidden, and PageControl1Change
    // tests for the brush again before embedding its editor.
    TabPattern->SetTabVisible(b.Brush() != nullptr);
}

void TFramedBorderEditor::PageControl1Change(TObject*)
{
    if (border_ && PageControl1->ActivePage() == TabPattern && TabPattern->ControlCount() == 0 && border_->Brush())
        EmbedBrushEditor(border_->Brush(), *TabPattern);
}

TFramedBorderEditor* EmbedFramedBorderEditor(TWinControl& sheet, TFramedBorder* border)
{
    // Owned by the owner of the sheet, not by the sheet, so callers shouldn't delete the page they
    // get back.
    auto* page = new TFramedBorderEditor(sheet.Owner());
    page->SetBorder(border);
    page->SetAlign(alClient);
    LocalizeControl(*page);
    EmbedForm(*page, sheet);
    return page;
}
