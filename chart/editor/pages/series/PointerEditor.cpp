/*
 * Edits the symbol that marks a series' points: visibility, 3-D look, sizes, colours, style and
 * attributes. FormShow accepts a series or a bare pointer in Tag and makes the pointer the
 * subject. Simple properties are bound in Loaded; sizes, style, transparency and default colour
 * have handlers, which get the pointer from writable(). HoldWrites guards the places where one
 * control sets another, so that the echo is not taken for a user's choice. The style combo and the
 * gallery list the same styles in the same row order, and attribute editors are created on the
 * first visit to their tab and bound again at each show.
 */
#include "chart/editor/pages/series/PointerEditor.h"

#include <cmath>
#include <cstdint>

#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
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
#include "platform/graphics/Canvas.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

TUnitStarts pointerEditorStarts;

// The object slot of a row holds the style's number, not an address, and must not be dereferenced.
// FormCreate puts it there; the row must exist.
TSeriesPointerStyle RowStyle(const TComboBox& combo, int row)
{
    return static_cast<TSeriesPointerStyle>(reinterpret_cast<std::intptr_t>(combo.Items()->GetObject(row)));
}

}  // namespace

TV_PUBLISHED(TSeriesPointerEditor)
{
    Method("FormCreate", &TSeriesPointerEditor::FormCreate);
    Method("FormShow", &TSeriesPointerEditor::FormShow);
    Method("PageControl1Change", &TSeriesPointerEditor::PageControl1Change);
    Method("PageControl1GetImageIndex", &TSeriesPointerEditor::PageControl1GetImageIndex);
    Method("Button1Click", &TSeriesPointerEditor::Button1Click);
    Method("CBColorEachClick", &TSeriesPointerEditor::CBColorEachClick);
    Method("CBIgnoreNullsClick", &TSeriesPointerEditor::CBIgnoreNullsClick);
    Method("TBTranspChange", &TSeriesPointerEditor::TBTranspChange);
    Method("CBStyleChange", &TSeriesPointerEditor::CBStyleChange);
    Method("CBStyleDrawItem", &TSeriesPointerEditor::CBStyleDrawItem);
    Method("StyleGalleryChangeChart", &TSeriesPointerEditor::StyleGalleryChangeChart);
    Method("StyleGalleryResize", &TSeriesPointerEditor::StyleGalleryResize);
    Method("ESizeChange", &TSeriesPointerEditor::ESizeChange);
    Method("SEPointHorizSizeChange", &TSeriesPointerEditor::SEPointHorizSizeChange);
    Method("SEPointVertSizeChange", &TSeriesPointerEditor::SEPointVertSizeChange);
    Method("CBDefBrushColorClick", &TSeriesPointerEditor::CBDefBrushColorClick);
}

TV_PUBLISHED(TBubbleSeriesEditor) {}

TSeriesPointerEditor::TSeriesPointerEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TSeriesPointerEditor");
}

void TSeriesPointerEditor::Loaded()
{
    TSubjectPage::Loaded();
    // Has to run before the bindings, which receive the controls it finds.
    TSeriesPointerEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    // Visibility first: hiding disables the 3-D boxes, which refresh3D then sets as the style allows.
    b.Bind(CBDrawPoint, "Visible", {.AfterWrite = [this] { enableVisible(CBDrawPoint->Checked()); }});
    b.Bind(CB3dPoint, "Draw3D", {.AfterWrite = [this] { refresh3D(); }});
    b.Bind(UDPointDepth, "Depth");
    b.Bind(CBInflate, "InflateMargins");
    b.Bind(CBPoDark, "Dark3D");
    b.Bind(TBDarkPen, "DarkPen");
    b.Bind(CBFullGradient, "FullGradient");
    b.Bind(CBPointUnits, "SizeUnits");
    // The size units change no size the chart watches.
    b.OnWritten = [this] {
        if (TSeriesPointer* p = Pointer()) p->InvalidateChart();
    };
}

TSeriesPointer* TSeriesPointerEditor::Pointer() const { return dynamic_cast<TSeriesPointer*>(Subject()); }

TSeriesPointer* TSeriesPointerEditor::writable() const { return Writable<TSeriesPointer>(); }

// Null when the page was opened on a bare pointer, even if that pointer belongs to a series, so
// the boxes that write the series then do nothing.
TCustomSeries* TSeriesPointerEditor::Series() const
{
    TSeriesPointer* p = Pointer();
    return ofSeries_ && p ? dynamic_cast<TCustomSeries*>(p->Series()) : nullptr;
}

// With the subject gone Pointer() is null, and bindAttributeEditors therefore detaches the
// embedded editors from attributes that went with the pointer.
void TSeriesPointerEditor::SubjectFreed()
{
    bindAttributeEditors();
    if (PageControl1) PageControl1->SetEnabled(false);
}

// Hides the separate width and height only; the common size box stays.
void TSeriesPointerEditor::HideSizeControls()
{
    ShowControls(false, {Label1, SEPointHorizSize, UDPointHorizSize, Label2, SEPointVertSize, UDPointVertSize});
}

// ---- showing ----

void TSeriesPointerEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabFormat);
    // Each row keeps its style value while the rows sort alphabetically.
    TStrings& rows = *CBStyle->Items();
    // The row number itself becomes the style, so the rows in the form must stand in the order of
    // TSeriesPointerStyle.
    for (int i = 0; i < rows.Count(); ++i) rows.PutObject(i, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(i)));
    // Sorting must wait until the numbers are stored. Done earlier, row numbers would follow the
    // alphabet and RowStyle would return the wrong styles.
    CBStyle->SetSorted(true);
}

// Can run again with another Tag: the fill, the series boxes and the embedded editors all follow
// the new object. A Tag of 0 leaves the page as it is.
void TSeriesPointerEditor::FormShow(TObject*)
{
    if (Tag() == 0) return;
    // Tag names the pointer, or the series whose pointer it is; the series frees the pointer.
    auto* object = TaggedSubject<TObject>();
    auto* series = dynamic_cast<TCustomSeries*>(object);
    TSeriesPointer* pointer = series ? series->Pointer() : dynamic_cast<TSeriesPointer*>(object);
    // Set before the fill, since Series() depends on it and the boxes that write the series are
    // shown only when it is true.
    ofSeries_ = series != nullptr;
    ReadSubject(pointer, [&] {
        CBColorEach->SetEnabled(ofSeries_);
        CBColorEach->SetVisible(ofSeries_);
        CBIgnoreNulls->SetEnabled(ofSeries_);
        CBIgnoreNulls->SetVisible(ofSeries_);
        if (series) {
            CBColorEach->SetChecked(series->ColorEachPoint());
            CBIgnoreNulls->SetChecked(series->TreatNulls() == tnIgnore);
        }
        UDSize->SetPosition(pointer->GetLargestSize());
        UDPointHorizSize->SetPosition(pointer->HorizSize());
        UDPointVertSize->SetPosition(pointer->VertSize());
        // The rows are sorted by name, so the style's number is no row index and the row has to be
        // searched for.
        for (int row = 0; row < CBStyle->Items()->Count(); ++row)
            if (RowStyle(*CBStyle, row) == pointer->Style()) CBStyle->SetItemIndex(row);
        refreshDefaultColor();
        TBTransp->SetPosition(pointer->Transparency());
        // Written here too, because a bar set to the position it already has raises no change.
        LColorTransp->SetCaption(IntToStr(TBTransp->Position()) + " %");
    }, pointer ? pointer->Series() : nullptr);
    if (!pointer) return;
    TSeriesPointer& p = *pointer;
    if (!p.MayChangeSize()) HideSizeControls();
    // Editors embedded during an earlier show still hold the attributes of the former pointer and
    // are moved to this one.
    bindAttributeEditors();
    // Per-point formats need an editor of their own, which no unit installs here.
    TabVisual->SetTabVisible(false);
    LocalizeControl(*this);
}

// Only the box is hidden; its binding to Visible remains in place.
void TBubbleSeriesEditor::FormShow(TObject* sender)
{
    TSeriesPointerEditor::FormShow(sender);
    CBDrawPoint->Hide();
}

// Creates each attribute editor on the first visit to its tab and keeps it in a field, so that
// bindAttributeEditors can reach it later.
void TSeriesPointerEditor::PageControl1Change(TObject*)
{
    TSeriesPointer* pointer = Pointer();
    if (!pointer) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabStyle) {
        // An empty gallery has not been built yet. Otherwise only the combo is repainted, as the
        // colours of its samples may have been changed on another tab.
        if (StyleGallery->Charts().Count() == 0)
            fillGallery();
        else
            CBStyle->Invalidate();
    } else if (page == TabFormat) {
        // The brush or pen colour may have been edited on its own tab since this one was last in
        // front.
        refreshDefaultColor();
    } else if (page == TabPattern && !brushEditor_) {
        brushEditor_ = EmbedBrushEditor(pointer->Brush(), *TabPattern);
    } else if (page == TabBorder && !penEditor_) {
        penEditor_ = EmbedPenEditor(pointer->Pen(), *TabBorder);
    } else if (page == TabShadow && !shadowEditor_) {
        shadowEditor_ = EmbedShadowEditor(pointer->Shadow(), *TabShadow);
    } else if (page == TabEmboss && !embossEditor_) {
        embossEditor_ = EmbedShadowEditor(pointer->Emboss(), *TabEmboss);
    } else if (page == TabPicture && !pictureEditor_) {
        pictureEditor_ = EmbedBackImageEditor(*TabPicture, pointer->Picture());
    }
}

// Points each editor created so far at the current pointer's attributes, or at nothing when there
// is no pointer. Tabs not visited yet need nothing, as they take the current pointer when opened.
void TSeriesPointerEditor::bindAttributeEditors()
{
    TSeriesPointer* p = Pointer();
    if (brushEditor_) brushEditor_->BindBrush(p ? p->Brush() : nullptr);
    if (penEditor_) penEditor_->BindPen(p ? p->Pen() : nullptr);
    if (shadowEditor_) shadowEditor_->BindShadow(p ? p->Shadow() : nullptr);
    if (embossEditor_) embossEditor_->BindShadow(p ? p->Emboss() : nullptr);
    if (pictureEditor_) pictureEditor_->BindPicture(p ? p->Picture() : nullptr);
}

// Leaves the index as it was passed in.
void TSeriesPointerEditor::PageControl1GetImageIndex(TObject*, int, int&) {}

void TSeriesPointerEditor::Button1Click(TObject*) { Close(); }

// ---- format ----

void TSeriesPointerEditor::refresh3D()
{
    TSeriesPointer* pointer = Pointer();
    if (!pointer) return;
    TCustomZebPanel* chart = pointer->Chart();
    const TSeriesPointerStyle style = pointer->Style();
    // Rectangles and the two triangles count as solid on any canvas, a circle only on a true 3-D
    // one. So a circle in a 3-D chart drawn on another canvas leaves the 3-D box disabled.
    const bool solid = style == psRectangle || style == psTriangle || style == psDownTriangle ||
                       (style == psCircle && chart && chart->Canvas3D() && chart->Canvas3D()->IsTrue3D());
    CB3dPoint->SetEnabled(chart && chart->View3D() && solid);
    // Depends on the state just given to the 3-D box, so the order of these two lines matters.
    CBPoDark->SetEnabled(CB3dPoint->Enabled() && CB3dPoint->Checked());
}

// Showing the points leaves the 3-D boxes to refresh3D, since style and chart may still forbid
// them; hiding the points turns both off directly.
void TSeriesPointerEditor::enableVisible(bool visible)
{
    if (visible) {
        refresh3D();
    } else {
        CB3dPoint->SetEnabled(false);
        CBPoDark->SetEnabled(false);
    }
    // The element type is spelled out because the controls are of different classes, from which a
    // plain braced list could not deduce one.
    for (TControl* c : std::initializer_list<TControl*>{CBInflate, SEPointHorizSize, SEPointVertSize, UDPointHorizSize,
                                                         UDPointVertSize, CBStyle, CBDefBrushColor})
        c->SetEnabled(visible);
}

// The series' boxes write the series, which the bindings (of the pointer) cannot.
void TSeriesPointerEditor::CBColorEachClick(TObject*)
{
    // Setting Checked while the page is filled also runs this handler; the Reading test keeps that
    // from writing the series.
    if (TCustomSeries* series = Series(); series && !Reading()) series->SetColorEachPoint(CBColorEach->Checked());
}

// Clearing the box writes tnDontPaint. A series with any third mode shows an unticked box and
// keeps its mode until the user clicks.
void TSeriesPointerEditor::CBIgnoreNullsClick(TObject*)
{
    if (TCustomSeries* series = Series(); series && !Reading())
        series->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
}

void TSeriesPointerEditor::TBTranspChange(TObject*)
{
    if (auto* p = writable()) p->SetTransparency(static_cast<TZebTransparency>(TBTransp->Position()));
    // Outside the test on purpose: the label follows the bar even when nothing may be written.
    // Position 25 reads "25 %".
    LColorTransp->SetCaption(IntToStr(TBTransp->Position()) + " %");
}

// ---- style ----

TColor TSeriesPointerEditor::symbolColor() const
{
    // Callers must make sure there is a pointer, as it is not tested here.
    TSeriesPointer* pointer = Pointer();
    const TColor color = pointer->Brush()->Color();
    // An automatic brush takes the series colour; for a pointer without a series, clAutomatic
    // itself is returned.
    if (color != clAutomatic || !pointer->Series()) return color;
    return pointer->Series()->SeriesColor();
}

// The central step for a style choice, reached from the combo, from the gallery and after the
// gallery is built. It writes the style, updates the 3-D boxes, which depend on it, and selects
// the matching gallery chart.
void TSeriesPointerEditor::CBStyleChange(TObject*)
{
    const int row = CBStyle->ItemIndex();
    if (row < 0) return;
    if (auto* p = writable()) p->SetStyle(RowStyle(*CBStyle, row));
    refresh3D();
    // Chart n shows the style of combo row n, so one index serves both. The test also covers a
    // gallery that is not built yet.
    if (row < StyleGallery->Charts().Count()) {
        // Without the hold, selecting the chart would run StyleGalleryChangeChart, which calls
        // back into this method.
        const auto hold = HoldWrites();
        StyleGallery->SetSelectedChart(StyleGallery->GetChart(row));
    }
}

void TSeriesPointerEditor::StyleGalleryChangeChart(TObject*)
{
    // The page moving the gallery (filling it, following the combo) is no choice.
    if (Reading()) return;
    const int index = StyleGallery->Charts().IndexOf(StyleGallery->SelectedChart());
    if (index < 0) return;
    CBStyle->SetItemIndex(index);
    // Setting ItemIndex from code raises no change event, so the handler is called directly.
    CBStyleChange(CBStyle);
}

void TSeriesPointerEditor::StyleGalleryResize(TObject*)
{
    // At least one column, so that the division below cannot be by zero.
    const int columns = std::max(1, StyleGallery->NumCols());
    // A quarter of a column's width: a gallery 400 wide with 4 columns gives 100 * 0.25 = 25.
    const int size = RoundHalfEven(StyleGallery->Width() / static_cast<double>(columns) * 0.25);
    for (TGalleryChart* chart : StyleGallery->Charts())
        if (chart->NumSeries() > 0)
            if (auto* s = dynamic_cast<TCustomSeries*>(chart->GetSeriesAt(0))) s->Pointer()->SetSymbolSize(size);
}

// Paints a combo row as a small sample, in the pointer's own colours, followed by the style's
// name. The background is cleared first, so a row without a pointer or a valid index is left
// blank.
void TSeriesPointerEditor::CBStyleDrawItem(TWinControl* control, int index, TRect rect, TOwnerDrawState)
{
    auto& combo = *static_cast<TComboBox*>(control);
    TCanvas& target = *combo.Canvas();
    target.FillRect(rect);
    TSeriesPointer* pointer = Pointer();
    if (!pointer || index < 0) return;
    const TSeriesPointerStyle style = RowStyle(combo, index);
    const TColor color = symbolColor();
    {
        // A temporary canvas over the combo's own one. The block ends its life before the text is
        // drawn straight on the target.
        TOwnedPtr<TZebCanvas3D> canvas(new TZebCanvas3D);
        canvas->BindCanvas(&target);
        const TFlatMode flat(*canvas);
        pointer->SetupCanvas(*canvas, color);
        // These styles consist of lines only, so with the pen hidden their sample would be empty.
        // They get a solid pen one pixel wide, set on the temporary canvas and not on the pointer.
        const bool line = style == psCross || style == psDiagCross || style == psStar || style == psSmallDot;
        if (line && !pointer->Pen()->Visible()) {
            canvas->Pen()->SetVisible(true);
            canvas->Pen()->SetStyle(psSolid);
            canvas->Pen()->SetWidth(1);
            canvas->Pen()->SetColor(color);
        }
        const TPointerSizeUnits units = pointer->SizeUnits();
        // DrawSymbol reads the units from the pointer, so the real pointer is switched to pixels
        // for this one call and put back after it. Leaving between the two would change the user's
        // setting.
        pointer->SetSizeUnits(suPixels);
        pointer->DrawSymbol(*canvas, false, style, color, 4, 4, rect.Top + 8, rect.Left + 6);
        pointer->SetSizeUnits(units);
        canvas->BindCanvas(nullptr);
    }
    // A clear brush keeps the text from painting its own background over the row. The name starts
    // 14 from the left, beyond the symbol placed at 6.
    target.Brush()->SetStyle(bsClear);
    target.TextOut(rect.Left + 14, rect.Top + 2, combo.Items()->Get(index));
}

// Builds one small chart per combo row, in the same order, which the shared index in CBStyleChange
// relies on. It adds to what is there, so it must run only on an empty gallery, and it needs a
// pointer.
void TSeriesPointerEditor::fillGallery()
{
    TSeriesPointer* pointer = Pointer();
    {
        // The gallery built and set is no choice of the user's.
        const auto hold = HoldWrites();
        const TColor color = symbolColor();
        TStrings& rows = *CBStyle->Items();
        for (int row = 0; row < rows.Count(); ++row) {
            auto* chart = new TGalleryChart(StyleGallery);
            // Repainting stays off until the chart is set up, so the steps between do not each
            // redraw it.
            chart->SetAutoRepaint(false);
            StyleGallery->Charts().Add(chart);
            chart->SetParent(StyleGallery);
            auto* point = static_cast<TPointSeries*>(MakeSeriesOfClass(chart, chart, TPointSeries::StaticClass()));
            point->AppendValue(0);
            chart->View3DOptions()->SetOrthogonal(true);
            chart->SetAxisVisible(false);
            chart->SetView3DWalls(false);
            point->Pointer()->SetStyle(RowStyle(*CBStyle, row));
            point->Pointer()->SetSymbolSize(14);
            // In the gallery's background colour the symbol could not be seen, so the brush then
            // keeps its default.
            if (color != StyleGallery->Color()) point->Pointer()->Brush()->SetColor(color);
            chart->SetHint(rows.Get(row));
            chart->SetShowHint(true);
            chart->Title()->SetText(rows.Get(row));
            StyleGallery->SetupChart(*chart, false);
            chart->SetAutoRepaint(true);
        }
        StyleGallery->ResizeCharts();
        TCustomZebPanel* owner = pointer->Chart();
        StyleGallery->SetView3D(owner && owner->View3D() && pointer->Draw3D());
        // Replaces the provisional size of 14 with one that fits the columns, known only after the
        // charts are laid out.
        StyleGalleryResize(StyleGallery);
    }
    // Selects the chart of the current row. It comes after the hold and so writes the style again,
    // but it is the one the combo already shows.
    CBStyleChange(CBStyle);
}

// ---- sizes ----

void TSeriesPointerEditor::ESizeChange(TObject*)
{
    TSeriesPointer* pointer = writable();
    if (!Showing() || !pointer) return;
    // Only a size typed in the arrows' range is taken: other text is refused on leaving the box,
    // and the arrows' last position need not be the pointer's size (a bubble's may be past it).
    int size = 0;
    // An empty refusal means the text was accepted and size has been filled in.
    if (!WholeNumberRefusal(ESize->Text(), UDSize->Min(), UDSize->Max(), size).empty()) return;
    // Typing the present largest size is no change, so a pointer whose width and height differ
    // keeps both.
    if (size == pointer->GetLargestSize()) return;
    pointer->SetSymbolSize(size);
    // Moving the two arrows would otherwise run their handlers, which write the pointer again.
    const auto hold = HoldWrites();
    UDPointHorizSize->SetPosition(pointer->HorizSize());
    UDPointVertSize->SetPosition(pointer->VertSize());
}

void TSeriesPointerEditor::SEPointHorizSizeChange(TObject*)
{
    TSeriesPointer* pointer = writable();
    if (!Showing() || !pointer) return;
    pointer->SetHorizSize(UDPointHorizSize->Position());
    // The common size follows only when both sides agree. Going from 4 by 4 to 6 by 4 leaves it
    // alone; once the height is 6 as well, it shows 6.
    if (pointer->HorizSize() == pointer->VertSize()) {
        const auto hold = HoldWrites();
        UDSize->SetPosition(pointer->HorizSize());
    }
}

// Mirrors the width handler; whichever side is changed last to match the other updates the common
// size.
void TSeriesPointerEditor::SEPointVertSizeChange(TObject*)
{
    TSeriesPointer* pointer = writable();
    if (!Showing() || !pointer) return;
    pointer->SetVertSize(UDPointVertSize->Position());
    if (pointer->HorizSize() == pointer->VertSize()) {
        const auto hold = HoldWrites();
        UDSize->SetPosition(pointer->VertSize());
    }
}

// ---- colours ----

void TSeriesPointerEditor::refreshDefaultColor()
{
    TSeriesPointer* pointer = Pointer();
    if (!pointer) return;
    // SetChecked can run the click handler, which writes colours. With a red brush and an
    // automatic pen, unticking the box would turn the pen black just by showing the page.
    const auto hold = HoldWrites();
    CBDefBrushColor->SetChecked(pointer->Brush()->Color() == clAutomatic && pointer->Pen()->Color() == clAutomatic);
}

// Ticking makes both brush and pen automatic. Unticking changes the pen alone, to black, which is
// enough for refreshDefaultColor to keep the box unticked; a pen with a colour of its own is left
// as it is.
void TSeriesPointerEditor::CBDefBrushColorClick(TObject*)
{
    auto* p = writable();
    if (!p) return;
    if (CBDefBrushColor->Checked()) {
        p->Brush()->SetColor(clAutomatic);
        p->Pen()->SetColor(clAutomatic);
    } else if (p->Pen()->Color() == clAutomatic) {
        p->Pen()->SetColor(clBlack);
    }
    // The samples in the combo are drawn in the brush colour and have to be repainted.
    CBStyle->Invalidate();
}

// ---- embedding ----

TSeriesPointerEditor* AddPointerEditorTab(TComponent* control, TSeriesPointer* pointer, const String& caption)
{
    // The cast holds because the tab is created from the very class passed in the call.
    return static_cast<TSeriesPointerEditor*>(
        AddSeriesEditorTab(control, TSeriesPointerEditor::StaticClass(), pointer, caption, 1));
}

TSeriesPointerEditor* EmbedPointerEditor(TSeriesPointer* pointer, TWinControl& parent)
{
    auto* page = new TSeriesPointerEditor(parent.Owner());
    // FormShow returns at once on a Tag of 0, so the Tag is set before the page is embedded. It
    // names the pointer and not its series, so the boxes for series settings stay hidden.
    page->SetTag(reinterpret_cast<std::int64_t>(pointer));
    EmbedEditorForm(*page, parent, reinterpret_cast<std::int64_t>(pointer));
    return page;
}

// May be called more than once: the classes are registered on the first start only, and each start
// is to be matched by a StopPointerEditorUnit call.
void StartPointerEditorUnit()
{
    if (!pointerEditorStarts.First()) return;
    RegisterInControlGroup(TSeriesPointerEditor::StaticClass());
    RegisterInControlGroup(TBubbleSeriesEditor::StaticClass());
}

void StopPointerEditorUnit() { pointerEditorStarts.Last(); }
