/*
 * Edits a chart panel's colour, bevels, border, margins, back image, gradient, shadows and
 * filters. FillFromPanel copies the panel into the controls, and the change handlers write single
 * values back through editable(), which gives null when a write is not wanted. The larger editors
 * for gradient, shadow, emboss, picture and border pen are created when their tab is first opened.
 * From then on FillFromPanel rebinds them to a new panel, and Notification forgets them when they
 * are destroyed.
 */
#include "chart/editor/PanelPage.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/ZebPanelExtended.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/ChartPagesUnit.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TFormZebPanel)
{
    Method("FormCreate", &TFormZebPanel::FormCreate);
    Method("FormShow", &TFormZebPanel::FormShow);
    Method("PageControl1Change", &TFormZebPanel::PageControl1Change);
    Method("PageBordersChange", &TFormZebPanel::PageBordersChange);
    Method("BPanelColorClick", &TFormZebPanel::BPanelColorClick);
    Method("CBColorDefClick", &TFormZebPanel::CBColorDefClick);
    Method("Button1Click", &TFormZebPanel::Button1Click);
    Method("TBRoundChange", &TFormZebPanel::TBRoundChange);
    Method("CBInnerChange", &TFormZebPanel::CBInnerChange);
    Method("CBOuterChange", &TFormZebPanel::CBOuterChange);
    Method("SEPanelWiChange", &TFormZebPanel::SEPanelWiChange);
    Method("SEPanelBorChange", &TFormZebPanel::SEPanelBorChange);
    Method("CBMarUnitsChange", &TFormZebPanel::CBMarUnitsChange);
    Method("CBImageInsideClick", &TFormZebPanel::CBImageInsideClick);
}

TFormZebPanel::TFormZebPanel(TComponent* owner) : TSubjectPage(owner)
{
    // The description contains the editors' own button classes, so they must be registered before
    // it is loaded.
    RegisterEditorButtons();
    {
        const auto hold = HoldWrites();  // the description's own values write nothing
        InitEditorForm(*this, "TFormZebPanel");
    }
    PageControl1->SetActivePage(TabColor);
}

// The page binds nothing by name: reading the panel only takes and watches it.
TFormZebPanel::TFormZebPanel(TComponent* owner, TCustomZebPanelExtended* panel) : TFormZebPanel(owner)
{
    // The controls are not filled here; that waits for FormShow or a call to FillFromPanel.
    ReadSubject(panel);
}

// Null when the page has no subject or the subject is not a panel of this class.
TCustomZebPanelExtended* TFormZebPanel::Panel() const { return dynamic_cast<TCustomZebPanelExtended*>(Subject()); }

void TFormZebPanel::Loaded()
{
    TSubjectPage::Loaded();
    TFormZebPanelControls::FindControls(*this);
    // The order left, top, right, bottom fixes the side numbers 0 to 3 that changeMargin passes on
    // to Margin and SetMargin.
    margins_ = std::make_unique<TMarginControls>(std::array{UDLeftMa, UDTopMa, UDRightMa, UDBotMa});
    margins_->OnChange = [this](int side, int value) { changeMargin(side, value); };
}

void TFormZebPanel::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // The embedded editors were registered with FreeNotification, so their destruction is reported
    // here. Clearing the pointer avoids a dangling call in FillFromPanel and lets the tab create a
    // new editor when it is opened again.
    if (operation != opRemove) return;
    if (component == gradientEditor_) gradientEditor_ = nullptr;
    if (component == shadowEditor_) shadowEditor_ = nullptr;
    if (component == embossEditor_) embossEditor_ = nullptr;
    if (component == pictureEditor_) pictureEditor_ = nullptr;
    if (component == borderEditor_) borderEditor_ = nullptr;
}

// The colour button holds its own link to the panel's Color, which must be cut before it is used
// again.
void TFormZebPanel::SubjectFreed() { BPanelColor->LinkProperty(nullptr, String()); }

void TFormZebPanel::FormCreate(TObject*) { SetAlign(alClient); }

void TFormZebPanel::FormShow(TObject*)
{
    TCustomZebPanelExtended* panel = Panel();
    // The tag is consulted only if the page has no panel yet.
    if (!panel) panel = TaggedSubject<TCustomZebPanelExtended>();
    if (!panel) return;
    FillFromPanel(panel);
    if (gradientEditor_) gradientEditor_->SetVisible(true);
    PageControl1->SetActivePage(TabColor);
}

TCustomZebPanelExtended* TFormZebPanel::editable() const
{
    // Changes that controls report while the page is hidden do not come from the user, so they
    // must not reach the panel.
    return Showing() ? Writable<TCustomZebPanelExtended>() : nullptr;
}

void TFormZebPanel::FillFromPanel(TCustomZebPanelExtended* panel)
{
    ReadSubject(panel, [this, panel] {
        // A row of the bevel combos is the number of the bevel value. bvSpace has no row and shows
        // as no selection; the resulting -1 fails the range test in CBInnerChange and
        // CBOuterChange, so the panel keeps its bvSpace.
        CBInner->SetItemIndex(panel->BevelInner() == bvSpace ? -1 : panel->BevelInner());
        CBOuter->SetItemIndex(panel->BevelOuter() == bvSpace ? -1 : panel->BevelOuter());
        TBRound->SetPosition(panel->BorderRound());
        LRound->SetCaption(IntToStr(panel->BorderRound()));
        UDPanelWi->SetPosition(panel->BevelWidth());
        UDPanelBor->SetPosition(panel->BorderWidth());
        CBImageInside->SetChecked(panel->BackImage()->Inside());
        CBMarUnits->SetItemIndex(panel->MarginUnits());
        // The ranges follow the panel's units and must be set before the values: a margin of -50
        // pixels would not fit a range of 0 to 100 left from a percent panel.
        setMarginRanges();
        margins_->Show({panel->MarginLeft(), panel->MarginTop(), panel->MarginRight(), panel->MarginBottom()});
    });
    if (!panel) return;
    RefreshColorDefault();
    BPanelColor->LinkProperty(panel, "Color");
    // An editor not yet created is skipped, because it gets the current panel's object when its
    // tab is opened.
    if (gradientEditor_) gradientEditor_->BindGradient(panel->Gradient());
    if (pictureEditor_) pictureEditor_->BindPicture(panel->BackImage());
    if (shadowEditor_) shadowEditor_->BindShadow(panel->Shadow());
    // The emboss editor follows the panel as the others do.
    if (embossEditor_) embossEditor_->BindShadow(panel->Emboss());
    if (borderEditor_) borderEditor_->BindPen(panel->Border());
}

void TFormZebPanel::RefreshColorDefault()
{
    TCustomZebPanelExtended* panel = Panel();
    if (!panel) return;
    {
        // Setting the check box can fire its click handler, which would otherwise write the colour
        // back to the panel.
        const auto hold = HoldWrites();
        CBColorDef->SetChecked(panel->Color() == clBtnFace);
    }
    // A ticked box is disabled, so the way to leave the default colour is to pick another one with
    // the colour button.
    CBColorDef->SetEnabled(!CBColorDef->Checked());
}

// ---- tabs ----

void TFormZebPanel::PageControl1Change(TObject*)
{
    TCustomZebPanelExtended* panel = Panel();
    if (!panel) return;
    TTabSheet* page = PageControl1->ActivePage();
    // Each editor is made once and kept; returning to its tab finds the pointer set and does
    // nothing.
    if (page == TabGradient && !gradientEditor_) {
        gradientEditor_ = EmbedGradientEditor(panel->Gradient(), *TabGradient);
        gradientEditor_->FreeNotification(this);
    } else if (page == TabShadow && !shadowEditor_) {
        shadowEditor_ = EmbedShadowEditor(panel->Shadow(), *TabShadow);
        shadowEditor_->FreeNotification(this);
    } else if (page == TabEmboss && !embossEditor_) {
        embossEditor_ = EmbedShadowEditor(panel->Emboss(), *TabEmboss);
        embossEditor_->FreeNotification(this);
    } else if (page == TabImage && !pictureEditor_) {
        pictureEditor_ = EmbedBackImageEditor(*TabImage, panel->BackImage());
        pictureEditor_->FreeNotification(this);
        // Placed under the strip that holds the inside option, which shares the tab.
        pictureEditor_->SetTop(PanelImageInside->Top() + PanelImageInside->Height());
    } else if (page == TabBorders) {
        // The inner tabs may already stand on TabBorder, where no change of their own would create
        // the pen editor.
        PageBordersChange(PageBorders);
    }
}

void TFormZebPanel::PageBordersChange(TObject*)
{
    TCustomZebPanelExtended* panel = Panel();
    // Reached from both page controls, so it has to tolerate an editor that exists already and an
    // inner tab other than TabBorder.
    if (!panel || borderEditor_ || PageBorders->ActivePage() != TabBorder) return;
    borderEditor_ = EmbedPenEditor(panel->Border(), *PanelBorderPen);
    borderEditor_->FreeNotification(this);
}

// ---- colour ----

void TFormZebPanel::BPanelColorClick(TObject*)
{
    TCustomZebPanelExtended* panel = Panel();
    if (!panel) return;
    // The linked button handles the colour itself; what remains is to repaint the panel and update
    // the default box, which may now be ticked or cleared.
    panel->Invalidate();
    RefreshColorDefault();
}

void TFormZebPanel::CBColorDefClick(TObject*)
{
    TCustomZebPanelExtended* panel = Writable<TCustomZebPanelExtended>();
    // Clearing the box names no colour, so only ticking it writes.
    if (!panel || !CBColorDef->Checked()) return;
    panel->SetColor(clBtnFace);
    RefreshColorDefault();
    // The colour was changed without the button, which must repaint to show it.
    BPanelColor->Invalidate();
}

void TFormZebPanel::Button1Click(TObject*)
{
    TCustomZebPanelExtended* panel = Panel();
    if (!panel) return;
    TGraphic* preview = nullptr;
    // The class is compared exactly, so a canvas of a derived class gives no preview; the filters
    // can still be edited with a null one.
    if (TCanvas3D* canvas = panel->Canvas3D(); canvas && &canvas->ClassType() == &TZebCanvas3D::StaticClass())
        preview = static_cast<TZebCanvas3D*>(canvas)->BufferBitmap();
    if (EditFilters(this, preview, panel->GetPanelFilters())) panel->Invalidate();
}

// ---- borders ----

void TFormZebPanel::TBRoundChange(TObject*)
{
    // The label follows the track bar even when the panel is not written.
    LRound->SetCaption(IntToStr(TBRound->Position()));
    if (auto* p = editable()) p->SetBorderRound(TBRound->Position());
}

void TFormZebPanel::CBInnerChange(TObject*)
{
    auto* p = editable();
    const int index = CBInner->ItemIndex();
    // The range test drops the -1 of an empty selection, and the comparison avoids setting a bevel
    // the panel already has.
    if (p && index >= bvNone && index <= bvRaised && p->BevelInner() != index)
        p->SetBevelInner(static_cast<TBevelCut>(index));
}

void TFormZebPanel::CBOuterChange(TObject*)
{
    auto* p = editable();
    const int index = CBOuter->ItemIndex();
    if (p && index >= bvNone && index <= bvRaised && p->BevelOuter() != index)
        p->SetBevelOuter(static_cast<TBevelCut>(index));
}

void TFormZebPanel::SEPanelWiChange(TObject*)
{
    // Writing only a different width spares the panel a needless change when the control merely
    // repeats its value.
    if (auto* p = editable(); p && p->BevelWidth() != UDPanelWi->Position()) p->SetBevelWidth(UDPanelWi->Position());
}

void TFormZebPanel::SEPanelBorChange(TObject*)
{
    if (auto* p = editable(); p && p->BorderWidth() != UDPanelBor->Position())
        p->SetBorderWidth(UDPanelBor->Position());
}

// ---- margins ----

void TFormZebPanel::setMarginRanges()
{
    const TCustomZebPanelExtended* panel = Panel();
    // Without a panel the percent range is used.
    const bool pixels = panel && panel->MarginUnits() == muPixels;
    margins_->SetRange(pixels ? -2000 : 0, pixels ? 2000 : 100);
}

void TFormZebPanel::changeMargin(int side, int value)
{
    auto* p = editable();
    if (!p) return;
    const TMarginControls::TValues margins{p->Margin(0), p->Margin(1), p->Margin(2), p->Margin(3)};
    // The check needs the four current margins together with the proposed one. A refused percent
    // value never reaches the panel, and the control goes back to the margin still in force; pixel
    // margins are not checked this way.
    if (p->MarginUnits() == muPercent && !TMarginControls::FitsPercent(margins, side, value)) {
        margins_->PutBack(side, margins[side]);
        return;
    }
    p->SetMargin(side, value);
}

void TFormZebPanel::CBMarUnitsChange(TObject*)
{
    auto* p = editable();
    const int index = CBMarUnits->ItemIndex();
    if (!p || index < muPercent || index > muPixels) return;
    // The units must be written first, because setMarginRanges reads them from the panel.
    p->SetMarginUnits(static_cast<TZebUnits>(index));
    // Going from pixels to percent narrows the range from -2000..2000 to 0..100, which can move
    // the controls; the hold keeps such moves from being written as margins.
    const auto hold = HoldWrites();
    setMarginRanges();
}

void TFormZebPanel::CBImageInsideClick(TObject*)
{
    if (auto* p = editable()) p->BackImage()->SetInside(CBImageInside->Checked());
}

TFormZebPanel* EmbedPanelEditor(TComponent* owner, TWinControl& sheet, TCustomZebPanelExtended* panel)
{
    // The constructor already takes the panel, so FormShow finds it without turning to the tag.
    auto* page = new TFormZebPanel(owner, panel);
    page->SetAlign(alClient);
    EmbedEditorForm(*page, sheet, reinterpret_cast<std::int64_t>(panel));
    LocalizeControl(*page);
    return page;
}

void RegisterPanelPage() { RegisterInControlGroup(TFormZebPanel::StaticClass()); }
