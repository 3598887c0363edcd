/*
 * Connects three form pages to the series they edit: a shape, a Gantt or an arrow series. Each
 * page is built from its stored description, and Loaded then finds the controls and binds the
 * plain properties to them. FormShow takes the series from the tag and fills in what the bindings
 * don't cover, and the change handlers write those values back. Pen, brush, font and pointer
 * editors are embedded when their tab is first opened. The Gantt page also puts a pointer tab into
 * its parent, which it must drop again when it is destroyed.
 */
#include "chart/editor/pages/series/FigureSeriesEditors.h"

#include <algorithm>
#include <utility>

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
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {
// Indexed by the row of RGAlign, so the order here must match the order of the rows. The table is
// searched one way and indexed the other, so neither direction depends on the numeric values of
// TAlignment.
constexpr TAlignment AlignRows[] = {taLeftJustify, taCenter, taRightJustify};
}

// The strings are the names by which a stored description refers to its event handlers. Renaming a
// method means keeping its string, or changing the description along with it.
TV_PUBLISHED(TChartShapeEditor)
{
    Method("FormCreate", &TChartShapeEditor::FormCreate);
    Method("FormShow", &TChartShapeEditor::FormShow);
    Method("SEX0Change", &TChartShapeEditor::SEX0Change);
    Method("SEY0Change", &TChartShapeEditor::SEY0Change);
    Method("SEX1Change", &TChartShapeEditor::SEX1Change);
    Method("SEY1Change", &TChartShapeEditor::SEY1Change);
    Method("MemoTextChange", &TChartShapeEditor::MemoTextChange);
    Method("Button1Click", &TChartShapeEditor::Button1Click);
    Method("PageControl1Change", &TChartShapeEditor::PageControl1Change);
}

TV_PUBLISHED(TGanttSeriesEditor)
{
    Method("FormCreate", &TGanttSeriesEditor::FormCreate);
    Method("FormShow", &TGanttSeriesEditor::FormShow);
    Method("FormDestroy", &TGanttSeriesEditor::FormDestroy);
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

TChartShapeEditor::TChartShapeEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TChartShapeEditor");
}

// Null when there is no subject or it is of another class, so callers test the result before using
// it.
TChartShape* TChartShapeEditor::shape() const { return dynamic_cast<TChartShape*>(Subject()); }

// The base class goes first, then FindControls, because the bindings below are handed the control
// members themselves.
void TChartShapeEditor::Loaded()
{
    TSubjectPage::Loaded();
    TChartShapeEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBTrans, "Transparent");
    b.Bind(RGVertAlign, "VertAlign");
    b.Bind(CBRound, "RoundRectangle");
    b.Bind(CBUnits, "XYStyle");
    // Rounded corners are for rectangles only (showing also leaves them off in 3-D).
    b.Bind(CBStyle, "Style", {.AfterWrite = [this] { CBRound->SetEnabled(CBStyle->ItemIndex() == chasRectangle); }});
    // The rows read left, centre, right.
    b.Bind(RGAlign, "Alignment",
           {.ToControl =
                [](double alignment) {
                    // taCenter is found at index 1 and selects row 1; choosing row 1 later gives
                    // taCenter back. A value not in the table yields -1, no row, while the clamp
                    // in the other direction turns a row of -1 into row 0, left.
                    for (int row = 0; row < 3; ++row)
                        if (AlignRows[row] == static_cast<TAlignment>(static_cast<int>(alignment))) return double(row);
                    return -1.0;
                },
            .ToProperty = [](double row) { return double(AlignRows[std::clamp(static_cast<int>(row), 0, 2)]); }});
    b.Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
    b.Bind(BShapeColor, "SeriesColor");
}

void TChartShapeEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(PageControl1->Pages(0));
}

// The position boxes, memo and font are filled inside the ReadSubject callback together with the
// bound controls. The enabling of CBRound comes afterwards, because it depends on the chart as
// well as on the series.
void TChartShapeEditor::FormShow(TObject*)
{
    if (auto* shape = TaggedSubject<TChartShape>()) {
        ReadSubject(shape, [&] {
            if (shape->Count() == 2) {
                SEX0->SetText(FloatToStr(shape->X0()));
                SEY0->SetText(FloatToStr(shape->Y0()));
                SEX1->SetText(FloatToStr(shape->X1()));
                SEY1->SetText(FloatToStr(shape->Y1()));
            }
            // The memo shows the shape's font; a text the colour of its background is made readable.
            MemoText->Font()->Assign(shape->Font());
            // Only an exact match of the two colours is handled. White on white becomes black on
            // white, while black on black keeps its black background and gets white text. Just the
            // memo's own copy of the font is recoloured; the shape's font stays as it was.
            if (MemoText->Color() == MemoText->Font()->Color()) {
                const bool black = MemoText->Font()->Color() != clBlack;
                MemoText->SetColor(black ? clWhite : clBlack);
                MemoText->Font()->SetColor(black ? clBlack : clWhite);
            }
            MemoText->Lines()->Assign(*shape->Text());
        });
        const TCustomAxisPanel* chart = shape->ParentChart();
        // A shape without a parent chart counts as not 3-D, so a rectangle then keeps the box
        // enabled.
        CBRound->SetEnabled(shape->Style() == chasRectangle && !(chart && chart->View3D()));
    }
    LocalizeControl(*this);
}

// Shared by the four corner boxes: the edit says which current value to compare with, the setter
// where a new one goes. Nothing is written unless the series is writable and the page is showing.
void TChartShapeEditor::writePosition(TEdit& edit, void (TChartShape::*setter)(double))
{
    auto* s = Writable<TChartShape>();
    if (!s || !Showing()) return;
    // A shape without its two points shows empty boxes; reading a position would make them.
    const auto had = [&] {
        // The edit is recognised by its address, and anything other than SEX0, SEY0 or SEX1 is
        // taken as Y1. Another position box would need its own branch here.
        if (s->Count() != 2) return String();
        return FloatToStr(&edit == SEX0 ? s->X0() : &edit == SEY0 ? s->Y0() : &edit == SEX1 ? s->X1() : s->Y1());
    };
    double value;
    // The setter runs only when TypedNumber returns true, which is also the only case in which
    // value is used.
    if (TypedNumber(edit, had(), value)) (s->*setter)(value);
}

// Edit and setter must name the same coordinate, since writePosition picks the old value from the
// edit but writes through the setter.
void TChartShapeEditor::SEX0Change(TObject*) { writePosition(*SEX0, &TChartShape::SetX0); }
void TChartShapeEditor::SEY0Change(TObject*) { writePosition(*SEY0, &TChartShape::SetY0); }
void TChartShapeEditor::SEX1Change(TObject*) { writePosition(*SEX1, &TChartShape::SetX1); }
void TChartShapeEditor::SEY1Change(TObject*) { writePosition(*SEY1, &TChartShape::SetY1); }

// Every change rewrites the whole text of the shape, not just the line that was edited. The list
// handed over lives only until this handler returns.
void TChartShapeEditor::MemoTextChange(TObject*)
{
    auto* s = Writable<TChartShape>();
    if (!s) return;
    TStringList lines;
    lines.Assign(*MemoText->Lines());
    s->SetText(&lines);
}

// The dialog works on a copy, so cancelling leaves the memo untouched. The series isn't written
// here; that is the job of MemoTextChange.
void TChartShapeEditor::Button1Click(TObject*)
{
    TStringList lines;
    lines.Assign(*MemoText->Lines());
    if (EditStrings(this, lines, false)) MemoText->Lines()->Assign(lines);
}

// A tab that already holds controls is left alone, so each editor is built on the first visit and
// kept for later ones. Tabs other than these three fall through without effect.
void TChartShapeEditor::PageControl1Change(TObject*)
{
    TChartShape* s = shape();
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

TGanttSeriesEditor::TGanttSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TGanttSeriesEditor");
}

TGanttSeries* TGanttSeriesEditor::series() const { return dynamic_cast<TGanttSeries*>(Subject()); }

// The dotted name reaches through the series to its pointer: the vertical size belongs to the
// pointer, while transparency and colour are the series' own.
void TGanttSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TGanttSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDPointVertSize, "Pointer.VertSize");
    b.Bind(TBTransp, "Transparency");
    b.Bind(BColor, "SeriesColor");
    // One colour only while each bar has none of its own.
    b.Bind(CBColorEach, "ColorEachPoint", {.AfterWrite = [this] { BColor->SetEnabled(!CBColorEach->Checked()); }});
}

// The pointer tab lives in the parent and can be freed before this page. Clearing the member here
// keeps FormDestroy from freeing it a second time.
void TGanttSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
}

void TGanttSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

// May run more than once: the values are read again each time, but the pointer tab is added only
// while pointerPage_ is null. Without a parent there is nowhere to add it, and the rest of the
// page still works.
void TGanttSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TGanttSeries>();
    if (!series) return;
    ReadSubject(series);
    BConnLines->LinkPen(series->ConnectingPen());
    if (!pointerPage_ && Parent()) {
        pointerPage_ = AddPointerEditorTab(Parent(), series->Pointer(), "Gantt");
        if (pointerPage_) {
            // Asks for the opRemove call that Notification relies on to clear pointerPage_.
            pointerPage_->FreeNotification(this);
            pointerPage_->HideSizeControls();
        }
    }
    LocalizeControl(*this);
}

void TGanttSeriesEditor::FormDestroy(TObject*)
{
    // The member is emptied before Free runs, so anything called during the destruction already
    // sees null.
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
}

void TGanttSeriesEditor::PageControl1Change(TObject*)
{
    // The callout is edited with the same pointer editor as the bars, but inside this page's own
    // tab rather than in the parent.
    if (series() && PageControl1->ActivePage() == TabCallout && TabCallout->ControlCount() == 0)
        EmbedPointerEditor(series()->Callout(), *TabCallout);
}

// Left unhooked in the stored page: the button is enabled only while colour-each is off already.
void TGanttSeriesEditor::BColorClick(TObject*)
{
    if (TGanttSeries* s = series()) s->SetColorEachPoint(false);
}

// ---- arrow ----

TArrowSeriesEditor::TArrowSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TArrowSeriesEditor");
}

TArrowSeries* TArrowSeriesEditor::series() const { return dynamic_cast<TArrowSeries*>(Subject()); }

// Colour each and the arrow percentage are left out on purpose of this list: their handlers do
// more than write one property, so FormShow reads them and the handlers write them.
void TArrowSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TArrowSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(UDArrowWidth, "Pointer.HorizSize");
    b.Bind(UDArrowHeight, "Pointer.VertSize");
    b.Bind(UDTransp, "Transparency");
    b.Bind(CBFill2D, "Fill2D");
    b.Bind(BArrowColor, "SeriesColor");
}

void TArrowSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

// The controls without a binding are set inside the callback, so that they are read as part of the
// same pass as the bound ones.
void TArrowSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TArrowSeries>();
    if (!series) return;
    ReadSubject(series, [&] {
        CBColorEach->SetChecked(series->ColorEachPoint());
        BArrowColor->SetEnabled(!series->ColorEachPoint());
        SBPercent->SetPosition(series->ArrowPercent());
        LPercent->SetCaption(IntToStr(series->ArrowPercent()) + "%");
    });
    LocalizeControl(*this);
}

// Colour each also gives the arrows back their automatic colour.
void TArrowSeriesEditor::CBColorEachClick(TObject*)
{
    auto* s = Writable<TArrowSeries>();
    if (!s) return;
    s->SetColorEachPoint(CBColorEach->Checked());
    // Enabling follows the value read back from the series rather than the check box.
    BArrowColor->SetEnabled(!s->ColorEachPoint());
    // Only switching on resets the brush; switching off leaves its colour as it is. A fixed brush
    // colour is thereby given up as soon as the box is ticked.
    if (s->ColorEachPoint()) s->Pointer()->Brush()->SetColor(clAutomatic);
}

// A scroll bar: no binding takes one.
void TArrowSeriesEditor::SBPercentChange(TObject*)
{
    // Writing needs the page to be showing as well as a writable series. The label is updated only
    // along with the series, so a position of 40 is stored and shown as "40%".
    auto* s = Writable<TArrowSeries>();
    if (!s || !Showing()) return;
    s->SetArrowPercent(SBPercent->Position());
    LPercent->SetCaption(IntToStr(SBPercent->Position()) + "%");
}

// Both editors work on the pen and brush of the pointer, which draws the arrows, and not on those
// of the series. As on the shape page, a tab is filled once.
void TArrowSeriesEditor::PageControl1Change(TObject*)
{
    TArrowSeries* s = series();
    TTabSheet* page = PageControl1->ActivePage();
    if (!s || page->ControlCount() > 0) return;
    if (page == TabBorder)
        EmbedPenEditor(s->Pointer()->Pen(), *TabBorder);
    else if (page == TabPattern)
        EmbedBrushEditor(s->Pointer()->Brush(), *TabPattern);
}

// Registers the three page classes so that they can be found by name. The Gantt page goes through
// RegisterInControlGroup, the other two through RegisterClass.
void StartFigureSeriesEditorsUnit()
{
    RegisterClass(TChartShapeEditor::StaticClass());
    RegisterInControlGroup(TGanttSeriesEditor::StaticClass());
    RegisterClass(TArrowSeriesEditor::StaticClass());
}
