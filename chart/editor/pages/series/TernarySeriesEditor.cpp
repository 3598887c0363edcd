/*
 * Drives the editor page of ternary series. Styles, colouring, transparency and label rotation are
 * bound to named properties; corner titles, the pointer's border colour and the axis step are
 * filled in by FormShow and written back by handlers through writable(). The step belongs to the
 * chart's bottom axis and is tied to the Auto box, where a step of 0 means automatic; refreshAuto
 * keeps the box in line with it. Pointer, border and title editors are created when their tab is
 * first opened.
 */
#include "chart/editor/pages/series/TernarySeriesEditor.h"

#include <climits>
#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/WatchedLinks.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TTernarySeriesEditor)
{
    Method("FormShow", &TTernarySeriesEditor::FormShow);
    Method("FormDestroy", &TTernarySeriesEditor::FormDestroy);
    Method("PageControl1Change", &TTernarySeriesEditor::PageControl1Change);
    Method("PageVertexChange", &TTernarySeriesEditor::PageVertexChange);
    Method("CBoxPointerClick", &TTernarySeriesEditor::CBoxPointerClick);
    Method("CBAxisIncrChange", &TTernarySeriesEditor::CBAxisIncrChange);
    Method("CBAutoClick", &TTernarySeriesEditor::CBAutoClick);
    Method("EditVertTitleAChange", &TTernarySeriesEditor::EditVertTitleAChange);
    Method("EditVertTitleBChange", &TTernarySeriesEditor::EditVertTitleBChange);
    Method("EditVertTitleCChange", &TTernarySeriesEditor::EditVertTitleCChange);
}

TTernarySeriesEditor::TTernarySeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitGrid3DPageForm(*this, "TTernarySeriesEditor");
}

TTernarySeries* TTernarySeriesEditor::writable() const { return Writable<TTernarySeries>(); }

void TTernarySeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TTernarySeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(ComboTStyle, "TernaryStyle");
    b.Bind(ComboTLStyle, "TernaryLegendStyle");
    b.Bind(CBoxColorEach, "ColorEachPoint");
    b.Bind(TBTransp, "Transparency");
    b.Bind(CBRotate, "RotateLabels");
}

// Used for reading and for embedding editors; handlers that write a value call writable() instead.
TTernarySeries* TTernarySeriesEditor::series() const { return dynamic_cast<TTernarySeries*>(Subject()); }

void TTernarySeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // Clearing this also lets PageVertexChange create a new title editor on the next visit, since
    // it tests the pointer.
    if (component == titleEditor_) titleEditor_ = nullptr;
    if (component == gridPage_) gridPage_ = nullptr;
}

void TTernarySeriesEditor::SubjectFreed()
{
    // The null test covers a subject freed before the controls were looked up; FormShow enables
    // the pages again.
    if (PageControl1) PageControl1->SetEnabled(false);
}

void TTernarySeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TTernarySeries>();
    if (!series) return;
    PageControl1->SetEnabled(true);
    {
        ReadSubject(series, [&] {
            TEdit* titles[] = {EditVertTitleA, EditVertTitleB, EditVertTitleC};
            for (int corner = 0; corner < 3; ++corner) {
                const TStringList& lines = series->VertexTitles(corner);
                // The edit shows the first line of a corner's titles. A corner without lines shows
                // an empty text, as there is no lines[0] to read.
                titles[corner]->SetText(lines.Count() > 0 ? lines[0] : String());
            }
            // The box stands for a border pen of colour clDefault, so any other colour, not just
            // black, leaves it unchecked.
            CBoxPointer->SetChecked(series->Pointer()->Pen()->Color() == clDefault);
            TCustomAxisPanel* chart = series->ParentChart();
            // The edit holds whole steps, and halves go to the even neighbour: 2.5 shows as 2 and
            // 3.5 as 4. Without a chart the step is taken as 0.
            const int increment = chart ? RoundHalfEven(chart->BottomAxis()->Increment()) : 0;
            CBAxisIncr->SetText(IntToStr(increment));
            refreshAuto(increment);
        });
    }
    ShowGrid3DEditorTab(*this, gridPage_, series);
}

void TTernarySeriesEditor::FormDestroy(TObject*)
{
    FreeLinked(gridPage_);
}

// A step of 0 checks the box and disables it; a step of 5 unchecks and enables it. The user can
// thus switch to automatic with the box, but leaves it by typing a step.
void TTernarySeriesEditor::refreshAuto(int increment)
{
    // Changing the check mark can raise a click, and without the hold CBAutoClick would take it
    // for the user's.
    const auto hold = HoldWrites();
    CBAuto->SetChecked(increment == 0);
    CBAuto->SetEnabled(increment != 0);
}

void TTernarySeriesEditor::PageControl1Change(TObject*)
{
    TTernarySeries* s = series();
    if (!s) return;
    TTabSheet* page = PageControl1->ActivePage();
    // PageVertex is a page control inside one of the outer tabs, so its parent is that tab.
    // Opening the outer tab raises no change event on it, so its handler is called by hand.
    if (page == PageVertex->Parent()) {
        PageVertexChange(PageVertex);
        return;
    }
    if (!page || page->ControlCount() != 0) return;
    // Both tabs work on the pointer: the first on the whole of it, the second on its pen alone.
    if (page == TabPointer) EmbedPointerEditor(s->Pointer(), *TabPointer);
    else if (page == TabBorder) EmbedPenEditor(s->Pointer()->Pen(), *TabBorder);
}

void TTernarySeriesEditor::PageVertexChange(TObject*)
{
    // The pointer, and not the tab's control count, tells whether the editor exists, so it is
    // created once until it is removed.
    if (!series() || titleEditor_ || PageVertex->ActivePage() != TabVertexFormat) return;
    // The titles' texts are edited on "Text"; the shape editor has no text tab.
    Rewatch(*this, titleEditor_, CreateShapeEditor(this, series()->VertexTitle(), TabVertexFormat));
}

void TTernarySeriesEditor::CBoxPointerClick(TObject*)
{
    // Unchecking sets black; the colour the pen had before the box was checked is not kept.
    if (auto* s = writable()) s->Pointer()->Pen()->SetColor(CBoxPointer->Checked() ? clDefault : clBlack);
}

void TTernarySeriesEditor::CBAxisIncrChange(TObject*)
{
    auto* s = writable();
    // Null without a writable series as well as for a series outside a chart; in both cases there
    // is no axis to write to.
    TCustomAxisPanel* chart = s ? s->ParentChart() : nullptr;
    if (!chart) return;
    TChartAxis& axis = *chart->BottomAxis();
    // The axis takes no negative step.
    int increment = 0;
    if (!TypedWholeNumber(*CBAxisIncr, 0, INT_MAX, IntToStr(RoundHalfEven(axis.Increment())), increment)) return;
    axis.SetIncrement(increment);
    // The step just typed decides the box: 0 turns automatic on, anything above turns it off.
    refreshAuto(increment);
}

void TTernarySeriesEditor::CBAutoClick(TObject*)
{
    // Unchecking the box writes nothing, because there is no step to put in place of 0 until the
    // user types one.
    if (!writable() || !CBAuto->Checked()) return;
    {
        // The hold covers just this block, so the change event raised by SetText writes nothing.
        // It must end before the explicit call below, which needs writable() to give the series.
        const auto hold = HoldWrites();
        CBAxisIncr->SetText("0");
    }
    CBAxisIncrChange(CBAxisIncr);
    // Without a chart the handler above returns before it reaches refreshAuto, so the box is
    // disabled here as well.
    CBAuto->SetEnabled(false);
}

// Writes the first line of a corner's titles, with corners 0, 1 and 2 for A, B and C. Further
// lines of that corner are kept.
void TTernarySeriesEditor::setTitle(int corner, const String& text)
{
    auto* s = writable();
    if (!s) return;
    TStringList& lines = s->VertexTitles(corner);
    // Put replaces an existing line, so an empty list needs Add for its first one.
    if (lines.Count() == 0) lines.Add(text);
    else lines.Put(0, text);
    // The text is changed inside the series' own list, so the repaint is asked for here.
    s->InvalidateChart();
}

void TTernarySeriesEditor::EditVertTitleAChange(TObject*) { setTitle(0, EditVertTitleA->Text()); }
void TTernarySeriesEditor::EditVertTitleBChange(TObject*) { setTitle(1, EditVertTitleB->Text()); }
void TTernarySeriesEditor::EditVertTitleCChange(TObject*) { setTitle(2, EditVertTitleC->Text()); }

void StartTernarySeriesEditorUnit() { RegisterInControlGroup(TTernarySeriesEditor::StaticClass()); }
