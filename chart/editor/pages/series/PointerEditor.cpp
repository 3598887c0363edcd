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
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

TUnitStarts pointerEditorStarts;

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
    Method("CBDrawPointClick", &TSeriesPointerEditor::CBDrawPointClick);
    Method("CB3dPointClick", &TSeriesPointerEditor::CB3dPointClick);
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

TSeriesPointerEditor::TSeriesPointerEditor(TComponent* owner) : TForm(owner)
{
    updating_ = true;
    InitEditorForm(*this, "TSeriesPointerEditor");
    updating_ = false;
}

void TSeriesPointerEditor::Loaded()
{
    TForm::Loaded();
    TSeriesPointerEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDPointDepth, "Depth");
    bindings_->Bind(CBInflate, "InflateMargins");
    bindings_->Bind(CBPoDark, "Dark3D");
    bindings_->Bind(TBDarkPen, "DarkPen");
    bindings_->Bind(CBFullGradient, "FullGradient");
    bindings_->Bind(CBPointUnits, "SizeUnits");
    // The size units change no size the chart watches.
    bindings_->OnWritten = [this] {
        if (pointer_) pointer_->InvalidateChart();
    };
}

void TSeriesPointerEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == bindings_) bindings_ = nullptr;
    if (component == series_ || component == pointerOwner_) {
        series_ = nullptr;
        pointer_ = nullptr;
        pointerOwner_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
        if (IsDestroying()) return;
        bindAttributeEditors();
        if (PageControl1) PageControl1->SetEnabled(false);
    }
}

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
    for (int i = 0; i < rows.Count(); ++i) rows.PutObject(i, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(i)));
    CBStyle->SetSorted(true);
}

void TSeriesPointerEditor::findPointer()
{
    auto* object = reinterpret_cast<TObject*>(Tag());
    TSeriesPointer* pointer = dynamic_cast<TSeriesPointer*>(object);
    TCustomSeries* series = nullptr;
    if (pointer)
        series = dynamic_cast<TCustomSeries*>(pointer->Series());
    else if ((series = dynamic_cast<TCustomSeries*>(object)))
        pointer = series->Pointer();
    TComponent* owner = pointer ? pointer->Series() : nullptr;
    if (pointerOwner_ && pointerOwner_ != owner) pointerOwner_->RemoveFreeNotification(this);
    if (series_ && series_ != series) series_->RemoveFreeNotification(this);
    pointer_ = pointer;
    series_ = dynamic_cast<TCustomSeries*>(object) ? series : nullptr;
    pointerOwner_ = owner;
    if (series_) series_->FreeNotification(this);
    if (pointerOwner_) pointerOwner_->FreeNotification(this);
}

void TSeriesPointerEditor::FormShow(TObject*)
{
    if (Tag() == 0) return;
    findPointer();
    if (!pointer_) return;
    TSeriesPointer& p = *pointer_;
    const TScopedValue loading(updating_, true);
    const bool alone = series_ == nullptr;
    CBColorEach->SetEnabled(!alone);
    CBColorEach->SetVisible(!alone);
    CBIgnoreNulls->SetEnabled(!alone);
    CBIgnoreNulls->SetVisible(!alone);
    if (series_) {
        CBColorEach->SetChecked(series_->ColorEachPoint());
        CBIgnoreNulls->SetChecked(series_->TreatNulls() == tnIgnore);
    }
    applyVisible(p.Visible());
    CBDrawPoint->SetChecked(p.Visible());
    CB3dPoint->SetChecked(p.Draw3D());
    refresh3D();
    UDSize->SetPosition(p.GetLargestSize());
    UDPointHorizSize->SetPosition(p.HorizSize());
    UDPointVertSize->SetPosition(p.VertSize());
    for (int row = 0; row < CBStyle->Items()->Count(); ++row)
        if (RowStyle(*CBStyle, row) == p.Style()) CBStyle->SetItemIndex(row);
    bindings_->Read(&p, {});
    refreshDefaultColor();
    TBTransp->SetPosition(p.Transparency());
    LColorTransp->SetCaption(IntToStr(TBTransp->Position()) + " %");
    if (!p.MayChangeSize()) HideSizeControls();
    bindAttributeEditors();
    // Per-point formats need an editor of their own, which no unit installs here.
    TabVisual->SetTabVisible(false);
    LocalizeControl(*this);
}

void TBubbleSeriesEditor::FormShow(TObject* sender)
{
    TSeriesPointerEditor::FormShow(sender);
    CBDrawPoint->Hide();
}

void TSeriesPointerEditor::PageControl1Change(TObject*)
{
    if (!pointer_) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabStyle) {
        if (StyleGallery->Charts().Count() == 0)
            fillGallery();
        else
            CBStyle->Invalidate();
    } else if (page == TabFormat) {
        refreshDefaultColor();
    } else if (page == TabPattern && !brushEditor_) {
        brushEditor_ = EmbedBrushEditor(pointer_->Brush(), *TabPattern);
    } else if (page == TabBorder && !penEditor_) {
        penEditor_ = EmbedPenEditor(pointer_->Pen(), *TabBorder);
    } else if (page == TabShadow && !shadowEditor_) {
        shadowEditor_ = EmbedShadowEditor(pointer_->Shadow(), *TabShadow);
    } else if (page == TabEmboss && !embossEditor_) {
        embossEditor_ = EmbedShadowEditor(pointer_->Emboss(), *TabEmboss);
    } else if (page == TabPicture && !pictureEditor_) {
        pictureEditor_ = EmbedBackImageEditor(*TabPicture, pointer_->Picture());
    }
}

void TSeriesPointerEditor::bindAttributeEditors()
{
    TSeriesPointer* p = pointer_;
    if (brushEditor_) brushEditor_->BindBrush(p ? p->Brush() : nullptr);
    if (penEditor_) penEditor_->BindPen(p ? p->Pen() : nullptr);
    if (shadowEditor_) shadowEditor_->BindShadow(p ? p->Shadow() : nullptr);
    if (embossEditor_) embossEditor_->BindShadow(p ? p->Emboss() : nullptr);
    if (pictureEditor_) pictureEditor_->BindPicture(p ? p->Picture() : nullptr);
}

void TSeriesPointerEditor::PageControl1GetImageIndex(TObject*, int, int&) {}

void TSeriesPointerEditor::Button1Click(TObject*) { Close(); }

// ---- format ----

void TSeriesPointerEditor::refresh3D()
{
    if (!pointer_) return;
    TCustomZebPanel* chart = pointer_->Chart();
    const TSeriesPointerStyle style = pointer_->Style();
    const bool solid = style == psRectangle || style == psTriangle || style == psDownTriangle ||
                       (style == psCircle && chart && chart->Canvas3D() && chart->Canvas3D()->IsTrue3D());
    CB3dPoint->SetEnabled(chart && chart->View3D() && solid);
    CBPoDark->SetEnabled(CB3dPoint->Enabled() && CB3dPoint->Checked());
}

void TSeriesPointerEditor::applyVisible(bool visible)
{
    if (auto* p = writable()) p->SetVisible(visible);
    if (visible) {
        refresh3D();
    } else {
        CB3dPoint->SetEnabled(false);
        CBPoDark->SetEnabled(false);
    }
    for (TControl* c : std::initializer_list<TControl*>{CBInflate, SEPointHorizSize, SEPointVertSize, UDPointHorizSize,
                                                         UDPointVertSize, CBStyle, CBDefBrushColor})
        c->SetEnabled(visible);
}

void TSeriesPointerEditor::CBDrawPointClick(TObject*) { applyVisible(CBDrawPoint->Checked()); }

void TSeriesPointerEditor::CB3dPointClick(TObject*)
{
    if (auto* p = writable()) p->SetDraw3D(CB3dPoint->Checked());
    refresh3D();
}

void TSeriesPointerEditor::CBColorEachClick(TObject*)
{
    if (series_ && !updating_) series_->SetColorEachPoint(CBColorEach->Checked());
}

void TSeriesPointerEditor::CBIgnoreNullsClick(TObject*)
{
    if (series_ && !updating_) series_->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
}

void TSeriesPointerEditor::TBTranspChange(TObject*)
{
    if (pointer_) pointer_->SetTransparency(static_cast<TZebTransparency>(TBTransp->Position()));
    LColorTransp->SetCaption(IntToStr(TBTransp->Position()) + " %");
}

// ---- style ----

TColor TSeriesPointerEditor::symbolColor() const
{
    const TColor color = pointer_->Brush()->Color();
    if (color != clAutomatic || !pointer_->Series()) return color;
    return pointer_->Series()->SeriesColor();
}

void TSeriesPointerEditor::CBStyleChange(TObject*)
{
    const int row = CBStyle->ItemIndex();
    if (row < 0) return;
    if (auto* p = writable()) p->SetStyle(RowStyle(*CBStyle, row));
    refresh3D();
    if (row < StyleGallery->Charts().Count()) {
        const TScopedValue selecting(gallerySelecting_, true);
        StyleGallery->SetSelectedChart(StyleGallery->GetChart(row));
    }
}

void TSeriesPointerEditor::StyleGalleryChangeChart(TObject*)
{
    if (gallerySelecting_) return;
    const int index = StyleGallery->Charts().IndexOf(StyleGallery->SelectedChart());
    if (index < 0) return;
    CBStyle->SetItemIndex(index);
    CBStyleChange(CBStyle);
}

void TSeriesPointerEditor::StyleGalleryResize(TObject*)
{
    const int columns = std::max(1, StyleGallery->NumCols());
    const int size = RoundHalfEven(StyleGallery->Width() / static_cast<double>(columns) * 0.25);
    for (TGalleryChart* chart : StyleGallery->Charts())
        if (chart->NumSeries() > 0)
            if (auto* s = dynamic_cast<TCustomSeries*>(chart->GetSeriesAt(0))) s->Pointer()->SetSymbolSize(size);
}

void TSeriesPointerEditor::CBStyleDrawItem(TWinControl* control, int index, TRect rect, TOwnerDrawState)
{
    auto& combo = *static_cast<TComboBox*>(control);
    TCanvas& target = *combo.Canvas();
    target.FillRect(rect);
    if (!pointer_ || index < 0) return;
    const TSeriesPointerStyle style = RowStyle(combo, index);
    const TColor color = symbolColor();
    {
        TOwnedPtr<TZebCanvas3D> canvas(new TZebCanvas3D);
        canvas->BindCanvas(&target);
        const TFlatMode flat(*canvas);
        pointer_->SetupCanvas(*canvas, color);
        const bool line = style == psCross || style == psDiagCross || style == psStar || style == psSmallDot;
        if (line && !pointer_->Pen()->Visible()) {
            canvas->Pen()->SetVisible(true);
            canvas->Pen()->SetStyle(psSolid);
            canvas->Pen()->SetWidth(1);
            canvas->Pen()->SetColor(color);
        }
        const TPointerSizeUnits units = pointer_->SizeUnits();
        pointer_->SetSizeUnits(suPixels);
        pointer_->DrawSymbol(*canvas, false, style, color, 4, 4, rect.Top + 8, rect.Left + 6);
        pointer_->SetSizeUnits(units);
        canvas->BindCanvas(nullptr);
    }
    target.Brush()->SetStyle(bsClear);
    target.TextOut(rect.Left + 14, rect.Top + 2, combo.Items()->Get(index));
}

void TSeriesPointerEditor::fillGallery()
{
    const TScopedValue selecting(gallerySelecting_, true);
    const TColor color = symbolColor();
    TStrings& rows = *CBStyle->Items();
    for (int row = 0; row < rows.Count(); ++row) {
        auto* chart = new TGalleryChart(StyleGallery);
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
        if (color != StyleGallery->Color()) point->Pointer()->Brush()->SetColor(color);
        chart->SetHint(rows.Get(row));
        chart->SetShowHint(true);
        chart->Title()->SetText(rows.Get(row));
        StyleGallery->SetupChart(*chart, false);
        chart->SetAutoRepaint(true);
    }
    StyleGallery->ResizeCharts();
    TCustomZebPanel* owner = pointer_->Chart();
    StyleGallery->SetView3D(owner && owner->View3D() && pointer_->Draw3D());
    StyleGalleryResize(StyleGallery);
    gallerySelecting_ = false;
    CBStyleChange(CBStyle);
}

// ---- sizes ----

void TSeriesPointerEditor::ESizeChange(TObject*)
{
    if (!Showing() || updating_ || !pointer_) return;
    // Only a size typed in the arrows' range is taken: other text is refused on leaving the box,
    // and the arrows' last position need not be the pointer's size (a bubble's may be past it).
    int size = 0;
    if (!WholeNumberRefusal(ESize->Text(), UDSize->Min(), UDSize->Max(), size).empty()) return;
    if (size == pointer_->GetLargestSize()) return;
    pointer_->SetSymbolSize(size);
    const TScopedValue loading(updating_, true);
    UDPointHorizSize->SetPosition(pointer_->HorizSize());
    UDPointVertSize->SetPosition(pointer_->VertSize());
}

void TSeriesPointerEditor::SEPointHorizSizeChange(TObject*)
{
    if (!Showing() || updating_ || !pointer_) return;
    pointer_->SetHorizSize(UDPointHorizSize->Position());
    if (pointer_->HorizSize() == pointer_->VertSize()) {
        const TScopedValue loading(updating_, true);
        UDSize->SetPosition(pointer_->HorizSize());
    }
}

void TSeriesPointerEditor::SEPointVertSizeChange(TObject*)
{
    if (!Showing() || updating_ || !pointer_) return;
    pointer_->SetVertSize(UDPointVertSize->Position());
    if (pointer_->HorizSize() == pointer_->VertSize()) {
        const TScopedValue loading(updating_, true);
        UDSize->SetPosition(pointer_->VertSize());
    }
}

// ---- colours ----

void TSeriesPointerEditor::refreshDefaultColor()
{
    if (!pointer_) return;
    const TScopedValue loading(updating_, true);
    CBDefBrushColor->SetChecked(pointer_->Brush()->Color() == clAutomatic && pointer_->Pen()->Color() == clAutomatic);
}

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
    CBStyle->Invalidate();
}

// ---- embedding ----

TSeriesPointerEditor* AddPointerEditorTab(TComponent* control, TSeriesPointer* pointer, const String& caption)
{
    return static_cast<TSeriesPointerEditor*>(
        AddSeriesEditorTab(control, TSeriesPointerEditor::StaticClass(), pointer, caption, 1));
}

TSeriesPointerEditor* EmbedPointerEditor(TSeriesPointer* pointer, TWinControl& parent)
{
    auto* page = new TSeriesPointerEditor(parent.Owner());
    page->SetTag(reinterpret_cast<std::int64_t>(pointer));
    EmbedEditorForm(*page, parent, reinterpret_cast<std::int64_t>(pointer));
    return page;
}

void StartPointerEditorUnit()
{
    if (!pointerEditorStarts.First()) return;
    RegisterInControlGroup(TSeriesPointerEditor::StaticClass());
    RegisterInControlGroup(TBubbleSeriesEditor::StaticClass());
}

void StopPointerEditorUnit() { pointerEditorStarts.Last(); }
