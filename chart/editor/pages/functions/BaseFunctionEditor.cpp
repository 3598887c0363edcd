/*
 * Implements the option pages of calculation functions, which collect edits and write them
 * together. FormShow fills the controls from the tagged function, the change handlers only enable
 * the Apply button, and FormCloseQuery calls the virtual ApplyControls with recalculation
 * suspended. A page reads its number boxes through NumberOf or a whole-number check before it sets
 * anything, and refused text raises EAbort, after which the controls are filled again from the
 * function. The period page groups points, the average page adds null handling to it, and the
 * custom page edits start, step and count.
 */
#include "chart/editor/pages/functions/BaseFunctionEditor.h"

#include <cmath>
#include <limits>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/editor/AxisIncrement.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/functions/StandardFunctions.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// The label's caption without its accelerator and colon, to name a field in a message.
String FieldName(const String& caption)
{
    // Drops each ampersand, then trailing colons and spaces: "&Step: " becomes "Step". A colon
    // inside the text stays.
    String name;
    for (char c : caption)
        if (c != '&') name += c;
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    return name;
}

}  // namespace

TV_PUBLISHED(TBaseFunctionEditor)
{
    Method("FormShow", &TBaseFunctionEditor::FormShow);
    Method("FormCloseQuery", &TBaseFunctionEditor::FormCloseQuery);
}

TV_PUBLISHED(TZebFunctionEditor)
{
    Method("CBStyleChange", &TZebFunctionEditor::CBStyleChange);
    Method("ENumChange", &TZebFunctionEditor::ENumChange);
    Method("CBAlignChange", &TZebFunctionEditor::CBAlignChange);
    Method("BChangeClick", &TZebFunctionEditor::BChangeClick);
}

TV_PUBLISHED(TAverageFuncEditor) { Method("CBNullsClick", &TAverageFuncEditor::CBNullsClick); }

TV_PUBLISHED(TCustomFunctionEditor)
{
    Method("EStartChange", &TCustomFunctionEditor::EStartChange);
    Method("EStepChange", &TCustomFunctionEditor::EStepChange);
    Method("ENumChange", &TCustomFunctionEditor::ENumChange);
}

// ---- base ----

TBaseFunctionEditor::TBaseFunctionEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TBaseFunctionEditor");
}

void TBaseFunctionEditor::Loaded()
{
    TSubjectPage::Loaded();
    TBaseFunctionEditorControls::FindControls(*this);
}

TZebFunction* TBaseFunctionEditor::Function() const { return dynamic_cast<TZebFunction*>(Subject()); }

TZebFuncEditor* TBaseFunctionEditor::FunctionPage() const { return dynamic_cast<TZebFuncEditor*>(Owner()); }

// Does nothing when the page is used alone, as there is then no Apply button to enable.
void TBaseFunctionEditor::EnableApply()
{
    if (TZebFuncEditor* page = FunctionPage()) page->BApply->SetEnabled(true);
}

// Reaches the chart through the function's output series. If the function, the series or the chart
// is absent, items is left as it was.
void TBaseFunctionEditor::FillSeriesItems(TStrings& items) const
{
    const TZebFunction* function = Function();
    const TChartSeries* output = function ? function->OutputSeries() : nullptr;
    if (const TCustomAxisPanel* chart = output ? output->ParentChart() : nullptr)
        FillSeriesNames(items, chart->SeriesList(), true);
}

void TBaseFunctionEditor::FormShow(TObject*)
{
    ReadSubject(TaggedSubject<TZebFunction>(), [this] { FillControls(); });
    // Must come after the filling: FillControls can run change handlers that enable the button, as
    // the period page does through CBStyleChange.
    if (TZebFuncEditor* page = FunctionPage()) page->BApply->SetEnabled(false);
}

// Serves as the Apply step. An exception leaves before CanClose is set, so a refused value does
// not report success.
void TBaseFunctionEditor::FormCloseQuery(TObject*, bool& CanClose)
{
    TZebFuncEditor* page = FunctionPage();
    TChartSeries* series = page ? page->Series() : nullptr;
    // A series without a function gets the one chosen; the page edits it from now on (the
    // controls keep what was typed, to be applied to it).
    if (!Function() && series && page->ChosenFunctionClass())
        ReadSubject(AttachNewFunction(series, *page->ChosenFunctionClass()));
    if (TZebFunction* function = Function()) {
        // Several setters run in ApplyControls; suspending lets the function recalculate for the
        // whole set instead of after each one. Every path out, including both handlers, must
        // resume.
        function->SuspendRecalc();
        try {
            ApplyControls();
        } catch (const EAbort&) {
            function->ResumeRecalc();
            // A refused number puts the function's values back in the boxes, which drops
            // everything typed since. Other exceptions skip this and leave the typed text.
            ReadSubject(function, [this] { FillControls(); });
            throw;
        } catch (...) {
            function->ResumeRecalc();
            throw;
        }
        function->ResumeRecalc();
        // Covers a function that is not yet the series' own; it is attached only after its values
        // are in place.
        if (series && !series->FunctionObject()) series->AttachFunction(function);
    }
    CanClose = true;
}

// Accepts the whole finite range of double, so what is refused is text that is no such number. The
// refusal is shown first, then EAbort carries the field's name to FormCloseQuery.
double TBaseFunctionEditor::NumberOf(const TEdit& edit, const String& field) const
{
    double value = 0;
    const String reason = NumberRefusal(Trim(edit.Text()), std::numeric_limits<double>::lowest(),
                                        std::numeric_limits<double>::max(), value);
    if (reason.empty()) return value;
    RefuseNumber(reason);
    throw EAbort(FieldName(field));
}

// ---- period ----

TZebFunctionEditor::TZebFunctionEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TZebFunctionEditor");
}

void TZebFunctionEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    // Loaded can run when only the inherited controls exist; looking for this page's own would
    // then fail.
    if (!FindComponent("CBStyle")) return;  // the base's description, read first
    TZebFunctionEditorControls::FindControls(*this);
}

void TZebFunctionEditor::FillControls()
{
    const TZebFunction& f = *Function();
    // Picks the style item: 2 for a range, except for moving functions, 1 for a number of points,
    // 0 for all points. The period is rounded half to even, so 0.5 gives 0 and selects item 0,
    // while 5 selects item 1.
    if (f.PeriodStyle() == psRange && !f.Is<TZebMovingFunction>())
        CBStyle->SetItemIndex(2);
    else
        CBStyle->SetItemIndex(RoundHalfEven(f.Period()) != 0 ? 1 : 0);
    CBAlign->SetItemIndex(static_cast<int>(f.PeriodAlign()));
    // Called directly to fill the number box and set which controls are enabled for the chosen
    // style.
    CBStyleChange(CBStyle);
}

void TZebFunctionEditor::enableNumber()
{
    ENum->SetEnabled(CBStyle->ItemIndex() == 1 || CBStyle->ItemIndex() == 2);
    BChange->SetEnabled(CBStyle->ItemIndex() == 2);
}

// Refills the number box from the function's stored period, so a number typed under the previous
// style is dropped. A stored 2.5 shows as 2 for points and as 2.5 for a range; a negative one
// shows as 0 for points.
void TZebFunctionEditor::CBStyleChange(TObject*)
{
    enableNumber();
    const double period = Function() ? Function()->Period() : 0;
    switch (CBStyle->ItemIndex()) {
    case 1:
        ENum->SetText(IntToStr(std::max(0, RoundHalfEven(period))));
        break;
    case 2:
        ENum->SetText(FloatToStr(period));
        break;
    default:
        ENum->SetText(String());
    }
    // This also runs while the page is being filled, when the box may be unable to take the focus.
    if (ENum->Enabled() && ENum->CanFocus()) ENum->SetFocus();
    EnableApply();
}

void TZebFunctionEditor::ENumChange(TObject*) { EnableApply(); }

void TZebFunctionEditor::CBAlignChange(TObject*) { EnableApply(); }

// Lets the user choose a range in a dialog that starts from the function's applied period, not
// from unsaved text in the box. The result goes only into the box; ApplyControls writes it later.
void TZebFunctionEditor::BChangeClick(TObject*)
{
    if (!Function()) return;
    const double period = Function()->Period();
    TOwnedPtr<TAxisIncrement> dialog(new TAxisIncrement(this));
    dialog->SetCaption("Period range");
    // Ranges of date-time X values are chosen as date-time steps.
    const TChartSeries* output = Function()->OutputSeries();
    const TDataSourcesList* sources = output ? output->DataSourcesOrNull() : nullptr;
    // The first data source decides whether the range is in date-time steps; with no source, or
    // one that is not a series, plain numbers are used.
    const auto* source =
        sources && sources->Count() > 0 ? dynamic_cast<const TChartSeries*>(sources->Items(0)) : nullptr;
    dialog->IsDateTime = source && source->XValues()->DateTime();
    dialog->IsExact = true;
    dialog->Increment = period;
    dialog->Step = DateTimeStepIndexOf(period);
    if (dialog->ShowModal() == mrOk) ENum->SetText(FloatToStr(dialog->Increment));
}

void TZebFunctionEditor::ApplyControls()
{
    // The number is read before any setter runs, so a refused one leaves the function untouched.
    TZebFunction& f = *Function();
    // "All points" leaves the box empty and off: period 0.
    const double period = ENum->Enabled() ? NumberOf(*ENum, "Period") : 0;
    if (CBAlign->ItemIndex() >= 0) f.SetPeriodAlign(static_cast<TFunctionPeriodAlign>(CBAlign->ItemIndex()));
    // Items 0 and 1 both store a number of points; what tells them apart afterwards is the period,
    // 0 for all points.
    f.SetPeriodStyle(CBStyle->ItemIndex() == 2 ? psRange : psNumPoints);
    f.SetPeriod(period);
}

// ---- average ----

TAverageFuncEditor::TAverageFuncEditor(TComponent* owner) : TZebFunctionEditor(owner)
{
    InitEditorForm(*this, "TAverageFuncEditor");
}

void TAverageFuncEditor::Loaded()
{
    TZebFunctionEditor::Loaded();
    TAverageFuncEditorControls::FindPresentControls(*this);
}

void TAverageFuncEditor::FillControls()
{
    TZebFunctionEditor::FillControls();
    CBNulls->SetChecked(Function()->IncludeNulls());
}

void TAverageFuncEditor::ApplyControls()
{
    // The period part goes first because it may raise EAbort; the null setting is then left
    // unchanged too.
    TZebFunctionEditor::ApplyControls();
    Function()->SetIncludeNulls(CBNulls->Checked());
}

void TAverageFuncEditor::CBNullsClick(TObject*) { EnableApply(); }

// ---- custom ----

TCustomFunctionEditor::TCustomFunctionEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TCustomFunctionEditor");
}

void TCustomFunctionEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("EStart")) return;
    TCustomFunctionEditorControls::FindControls(*this);
}

void TCustomFunctionEditor::FillControls()
{
    auto* f = dynamic_cast<TCustomZebFunction*>(Function());
    // A function of another class has none of these values, so the boxes are left alone;
    // ApplyControls skips it likewise.
    if (!f) return;
    EStart->SetText(FloatToStr(f->StartX()));
    // The step between calculated points is kept in the function's period.
    EStep->SetText(FloatToStr(f->Period()));
    ENum->SetText(IntToStr(f->NumPoints()));
}

void TCustomFunctionEditor::ApplyControls()
{
    auto* f = dynamic_cast<TCustomZebFunction*>(Function());
    if (!f) return;
    // All three boxes are checked before the first setter, so a bad count cannot leave a new start
    // and step behind. The count must be whole and between 0 and MaxCalculatedPoints.
    const double start = NumberOf(*EStart, "Start X");
    const double step = NumberOf(*EStep, "Step");
    int count = 0;
    if (!WholeNumberOrRefuse(*ENum, 0, MaxCalculatedPoints, IntToStr(f->NumPoints()), count))
        throw EAbort(FieldName("Num. points"));
    f->SetStartX(start);
    f->SetPeriod(step);
    f->SetNumPoints(count);
}

void TCustomFunctionEditor::EStartChange(TObject*) { EnableApply(); }
void TCustomFunctionEditor::EStepChange(TObject*) { EnableApply(); }
void TCustomFunctionEditor::ENumChange(TObject*) { EnableApply(); }

// Registers the four page classes so that they can be found through the class registry.
void StartBaseFunctionEditorUnit()
{
    RegisterClass(TBaseFunctionEditor::StaticClass());
    RegisterClass(TZebFunctionEditor::StaticClass());
    RegisterClass(TAverageFuncEditor::StaticClass());
    RegisterClass(TCustomFunctionEditor::StaticClass());
}
