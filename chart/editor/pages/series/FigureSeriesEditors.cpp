#include "chart/editor/pages/series/FigureSeriesEditors.h"

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/ShapeSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {
constexpr TAlignment AlignRows[] = {taLeftJustify, taCenter, taRightJustify};
}

TV_PUBLISHED(TChartShapeEditor)
{
    Method("FormCreate", &TChartShapeEditor::FormCreate);
    Method("FormShow", &TChartShapeEditor::FormShow);
    Method("SEX0Change", &TChartShapeEditor::SEX0Change);
    Method("SEY0Change", &TChartShapeEditor::SEY0Change);
    Method("SEX1Change", &TChartShapeEditor::SEX1Change);
    Method("SEY1Change", &TChartShapeEditor::SEY1Change);
    Method("MemoTextChange", &TChartShapeEditor::MemoTextChange);
    Method("RGAlignClick", &TChartShapeEditor::RGAlignClick);
    Method("CBStyleChange", &TChartShapeEditor::CBStyleChange);
    Method("Button1Click", &TChartShapeEditor::Button1Click);
    Method("TBTranspChange", &TChartShapeEditor::TBTranspChange);
    Method("PageControl1Change", &TChartShapeEditor::PageControl1Change);
}

TV_PUBLISHED(TGanttSeriesEditor)
{
    Method("FormCreate", &TGanttSeriesEditor::FormCreate);
    Method("FormShow", &TGanttSeriesEditor::FormShow);
    Method("FormDestroy", &TGanttSeriesEditor::FormDestroy);
    Method("CBColorEachClick", &TGanttSeriesEditor::CBColorEachClick);
    Method("PageControl1Change", &TGanttSeriesEditor::PageControl1Change);
    Method("BColorClick", &TGanttSeriesEditor::BColorClick);
}

TV_PUBLISHED(TArrowSeriesEditor)
{
    Method("FormCreate", &TArrowSeriesEditor::FormCreate);
    Method("FormShow", &TArrowSeriesEditor::FormShow);
    Method("CBColorEachClick", &TArrowSeriesEditor::CBColorEachClick);
    Method("SBPercentChange", &TArrowSeriesEditor::SBPercentChange);
    Method("PageControl1Change", &TArrowSeriesEditor::PageControl1Change);
}

// ---- shape ----

TChartShapeEditor::TChartShapeEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TChartShapeEditor"); }

void TChartShapeEditor::Loaded()
{
    TForm::Loaded();
    TChartShapeEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBTrans, "Transparent");
    bindings_->Bind(RGVertAlign, "VertAlign");
    bindings_->Bind(CBRound, "RoundRectangle");
    bindings_->Bind(CBUnits, "XYStyle");
}

void TChartShapeEditor::FormCreate(TObject*)
{
    updating_ = true;
    SetAlign(alClient);
    PageControl1->SetActivePage(PageControl1->Pages(0));
}

void TChartShapeEditor::FormShow(TObject*)
{
    auto* shape = dynamic_cast<TChartShape*>(reinterpret_cast<TObject*>(Tag()));
    if (shape) {
        shape_ = shape;
        updating_ = true;
        bindings_->Read(shape, [&] {
            CBStyle->SetItemIndex(static_cast<int>(shape->Style()));
            if (shape->Count() == 2) {
                SEX0->SetText(FloatToStr(shape->X0()));
                SEY0->SetText(FloatToStr(shape->Y0()));
                SEX1->SetText(FloatToStr(shape->X1()));
                SEY1->SetText(FloatToStr(shape->Y1()));
            }
            // The memo shows the shape's font; a text the colour of its background is made readable.
            MemoText->Font()->Assign(shape->Font());
            if (MemoText->Color() == MemoText->Font()->Color()) {
                const bool black = MemoText->Font()->Color() != clBlack;
                MemoText->SetColor(black ? clWhite : clBlack);
                MemoText->Font()->SetColor(black ? clBlack : clWhite);
            }
            MemoText->Lines()->Assign(*shape->Text());
            for (int row = 0; row < 3; ++row)
                if (AlignRows[row] == shape->Alignment()) RGAlign->SetItemIndex(row);
        });
        const TCustomAxisPanel* chart = shape->ParentChart();
        CBRound->SetEnabled(shape->Style() == chasRectangle && !(chart && chart->View3D()));
        TBTransp->SetPosition(shape->Transparency());
        LTransp->SetCaption(IntToStr(shape->Transparency()));
        BShapeColor->LinkProperty(shape, "SeriesColor");
    }
    updating_ = false;
    LocalizeControl(*this);
}

void TChartShapeEditor::writePosition(TEdit& edit, void (TChartShape::*setter)(double))
{
    auto* s = writable();
    if (!s || !Showing()) return;
    // A shape without its two points shows empty boxes; reading a position would make them.
    const auto had = [&] {
        if (s->Count() != 2) return String();
        return FloatToStr(&edit == SEX0 ? s->X0() : &edit == SEY0 ? s->Y0() : &edit == SEX1 ? s->X1() : s->Y1());
    };
    double value;
    if (TypedNumber(edit, had(), value)) (s->*setter)(value);
}

void TChartShapeEditor::SEX0Change(TObject*) { writePosition(*SEX0, &TChartShape::SetX0); }
void TChartShapeEditor::SEY0Change(TObject*) { writePosition(*SEY0, &TChartShape::SetY0); }
void TChartShapeEditor::SEX1Change(TObject*) { writePosition(*SEX1, &TChartShape::SetX1); }
void TChartShapeEditor::SEY1Change(TObject*) { writePosition(*SEY1, &TChartShape::SetY1); }

void TChartShapeEditor::MemoTextChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    TStringList lines;
    lines.Assign(*MemoText->Lines());
    s->SetText(&lines);
}

void TChartShapeEditor::RGAlignClick(TObject*)
{
    const int row = RGAlign->ItemIndex();
    if (auto* s = writable(); s && row >= 0 && row < 3) s->SetAlignment(AlignRows[row]);
}

void TChartShapeEditor::CBStyleChange(TObject*)
{
    auto* s = writable();
    if (!s || CBStyle->ItemIndex() < 0) return;
    s->SetStyle(static_cast<TChartShapeStyle>(CBStyle->ItemIndex()));
    CBRound->SetEnabled(s->Style() == chasRectangle);
}

void TChartShapeEditor::Button1Click(TObject*)
{
    TStringList lines;
    lines.Assign(*MemoText->Lines());
    if (EditStrings(this, lines, false)) MemoText->Lines()->Assign(lines);
}

void TChartShapeEditor::TBTranspChange(TObject*)
{
    auto* s = writable();
    if (!s || !Showing()) return;
    s->SetTransparency(TBTransp->Position());
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
}

void TChartShapeEditor::PageControl1Change(TObject*)
{
    TChartShape* s = shape_;
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || page->ControlCount() > 0) return;
    if (page == TabFont)
        EmbedFontEditor(*TabFont)->BindFont(s->Font());
    else if (page == TabBorder)
        EmbedPenEditor(s->Pen(), *TabBorder);
    else if (page == TabPattern)
        EmbedBrushEditor(s->Brush(), *TabPattern);
}

// ---- Gantt ----

TGanttSeriesEditor::TGanttSeriesEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TGanttSeriesEditor");
}

void TGanttSeriesEditor::Loaded()
{
    TForm::Loaded();
    TGanttSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDPointVertSize, "Pointer.VertSize");
    bindings_->Bind(TBTransp, "Transparency");
}

void TGanttSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
}

void TGanttSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TGanttSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TGanttSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    bindings_->Read(series, [&] { CBColorEach->SetChecked(series->ColorEachPoint()); });
    BConnLines->LinkPen(series->ConnectingPen());
    BColor->LinkProperty(series, "SeriesColor");
    BColor->SetEnabled(!series->ColorEachPoint());
    if (!pointerPage_ && Parent()) {
        pointerPage_ = AddPointerEditorTab(Parent(), series->Pointer(), "Gantt");
        if (pointerPage_) {
            pointerPage_->FreeNotification(this);
            pointerPage_->HideSizeControls();
        }
    }
    LocalizeControl(*this);
}

void TGanttSeriesEditor::FormDestroy(TObject*)
{
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
}

void TGanttSeriesEditor::CBColorEachClick(TObject*)
{
    if (!series_ || bindings_->Filling()) return;
    series_->SetColorEachPoint(CBColorEach->Checked());
    BColor->SetEnabled(!series_->ColorEachPoint());
}

void TGanttSeriesEditor::PageControl1Change(TObject*)
{
    if (series_ && PageControl1->ActivePage() == TabCallout && TabCallout->ControlCount() == 0)
        EmbedPointerEditor(series_->Callout(), *TabCallout);
}

// Left unhooked in the stored page: the button is enabled only while colour-each is off already.
void TGanttSeriesEditor::BColorClick(TObject*)
{
    if (series_) series_->SetColorEachPoint(false);
}

// ---- arrow ----

TArrowSeriesEditor::TArrowSeriesEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TArrowSeriesEditor"); }

void TArrowSeriesEditor::Loaded()
{
    TForm::Loaded();
    TArrowSeriesEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDArrowWidth, "Pointer.HorizSize");
    bindings_->Bind(UDArrowHeight, "Pointer.VertSize");
    bindings_->Bind(UDTransp, "Transparency");
    bindings_->Bind(CBFill2D, "Fill2D");
}

void TArrowSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TArrowSeriesEditor::FormShow(TObject*)
{
    auto* series = dynamic_cast<TArrowSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!series) return;
    series_ = series;
    const TScopedValue loading(updating_, true);
    bindings_->Read(series, [&] {
        CBColorEach->SetChecked(series->ColorEachPoint());
        BArrowColor->SetEnabled(!series->ColorEachPoint());
        SBPercent->SetPosition(series->ArrowPercent());
        LPercent->SetCaption(IntToStr(series->ArrowPercent()) + "%");
    });
    BArrowColor->LinkProperty(series, "SeriesColor");
    LocalizeControl(*this);
}

void TArrowSeriesEditor::CBColorEachClick(TObject*)
{
    if (!series_ || updating_) return;
    series_->SetColorEachPoint(CBColorEach->Checked());
    BArrowColor->SetEnabled(!series_->ColorEachPoint());
    if (series_->ColorEachPoint()) series_->Pointer()->Brush()->SetColor(clAutomatic);
}

void TArrowSeriesEditor::SBPercentChange(TObject*)
{
    auto* s = writable();
    if (!s) return;
    s->SetArrowPercent(SBPercent->Position());
    LPercent->SetCaption(IntToStr(SBPercent->Position()) + "%");
}

void TArrowSeriesEditor::PageControl1Change(TObject*)
{
    TTabSheet* page = PageControl1->ActivePage();
    if (!series_ || page->ControlCount() > 0) return;
    if (page == TabBorder)
        EmbedPenEditor(series_->Pointer()->Pen(), *TabBorder);
    else if (page == TabPattern)
        EmbedBrushEditor(series_->Pointer()->Brush(), *TabPattern);
}

void StartFigureSeriesEditorsUnit()
{
    RegisterClass(TChartShapeEditor::StaticClass());
    RegisterInControlGroup(TGanttSeriesEditor::StaticClass());
    RegisterClass(TArrowSeriesEditor::StaticClass());
}
