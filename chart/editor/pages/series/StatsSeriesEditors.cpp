/*
 * Fills, wires and tears down the editor pages of box, violin, error point and high-low line
 * series, along with the violin's density page. On show, a page fetches its series through
 * TaggedSubject, brings its controls up to date and, where it needs more room, adds tabs to the
 * form that hosts it. Plain settings are bound to named properties in Loaded; the density page
 * writes through its change handlers instead. Added pages are held by raw pointers that
 * Notification clears when the component goes away, so the FormDestroy handlers free just what
 * still exists.
 */
#include "chart/editor/pages/series/StatsSeriesEditors.h"

#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ValueList.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/functions/KernelDensity.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TBoxSeriesEditor)
{
    Method("FormCreate", &TBoxSeriesEditor::FormCreate);
    Method("FormShow", &TBoxSeriesEditor::FormShow);
    Method("FormDestroy", &TBoxSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TBoxSeriesEditor::PageControl1Change);
}

TV_PUBLISHED(TKDEEditor)
{
    Method("FormShow", &TKDEEditor::FormShow);
    Method("IntPosChange", &TKDEEditor::IntPosChange);
    Method("IntResChange", &TKDEEditor::IntResChange);
    Method("IntBandWChange", &TKDEEditor::IntBandWChange);
    Method("IntWidthChange", &TKDEEditor::IntWidthChange);
    Method("cbClampChange", &TKDEEditor::cbClampChange);
    Method("EdiClampMinChange", &TKDEEditor::EdiClampMinChange);
    Method("EdiClampMaxChange", &TKDEEditor::EdiClampMaxChange);
}

TV_PUBLISHED(TViolinSeriesEditor)
{
    Method("FormCreate", &TViolinSeriesEditor::FormCreate);
    Method("FormShow", &TViolinSeriesEditor::FormShow);
    Method("FormDestroy", &TViolinSeriesEditor::FormDestroy);
}

TV_PUBLISHED(TErrorPointSeriesEditor)
{
    Method("FormShow", &TErrorPointSeriesEditor::FormShow);
}

TV_PUBLISHED(THighLowLineEditor)
{
    Method("FormShow", &THighLowLineEditor::FormShow);
    Method("FormDestroy", &THighLowLineEditor::FormDestroy);
}

namespace {

// A pointer tab of the series form, added once: page is left as it is when it exists.
void AddPointerTabOnce(TForm& owner, TSeriesPointerEditor*& page, TSeriesPointer* pointer, const String& caption)
{
    // Without a parent there is no series form to take the tab, so nothing is added and a later
    // show can try again.
    if (page || !owner.Parent()) return;
    page = AddPointerEditorTab(owner.Parent(), pointer, caption);
    // Asks the new page to announce its removal to owner, whose Notification then nulls the
    // member. Without this the pointer would dangle once the series form freed the tab first.
    if (page) page->FreeNotification(&owner);
}

void FreePage(TSeriesPointerEditor*& page)
{
    // The member is nulled before Free runs, so the removal notice sent during destruction finds
    // nothing to clear, and a second call does nothing.
    if (page) std::exchange(page, nullptr)->Free();
}

}  // namespace

// ---- box ----

TBoxSeriesEditor::TBoxSeriesEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TBoxSeriesEditor"); }

void TBoxSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TBoxSeriesEditorControls::FindControls(*this);
    TBindRules number = NumberText();
    // Set before the two Bind calls, because both edits take this same set of rules.
    number.OnlyWhileShowing = true;
    Bindings().Bind(EPos, "Position", number);
    Bindings().Bind(ELength, "WhiskerLength", number);
}

void TBoxSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // The slots are walked by reference, so the assignment clears the member itself and not a
    // copy.
    for (auto& page : pointerPages_)
        if (page == component) page = nullptr;
}

void TBoxSeriesEditor::FormCreate(TObject*) { SetAlign(alClient); }

void TBoxSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomBoxSeries>();
    if (!series) return;
    // No fill function is passed, because both edits of this page are bound in Loaded.
    ReadSubject(series);
    // Each at index 1: they stand as MildOut, ExtrOut, Box after "Format".
    AddPointerTabOnce(*this, pointerPages_[0], series->Pointer(), "Box");
    AddPointerTabOnce(*this, pointerPages_[1], series->ExtrOut(), "ExtrOut");
    AddPointerTabOnce(*this, pointerPages_[2], series->MildOut(), "MildOut");
    LocalizeControl(*this);
}

void TBoxSeriesEditor::FormDestroy(TObject*)
{
    // Slots may already be null, either because the page was never shown or because the series
    // form freed the tab earlier; FreePage skips those.
    for (auto& page : pointerPages_) FreePage(page);
}

void TBoxSeriesEditor::PageControl1Change(TObject*)
{
    // The cast gives null for a missing subject as well as for one of another class, so the single
    // test below covers both.
    auto* series = dynamic_cast<TCustomBoxSeries*>(Subject());
    if (!series) return;
    TTabSheet* shown = PageControl1->ActivePage();
    // An empty tab is one not visited yet. The pen editor is embedded on the first visit, and from
    // then on the control count keeps a second one from being added.
    if (shown == TabMedian && TabMedian->ControlCount() == 0)
        EmbedPenEditor(series->MedianPen(), *TabMedian);
    else if (shown == TabWhisker && TabWhisker->ControlCount() == 0)
        EmbedPenEditor(series->WhiskerPen(), *TabWhisker);
}

// ---- violin density ----

TKDEEditor::TKDEEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TKDEEditor"); }

// Each change handler of this page starts here, so the one null test in a handler covers a hidden
// page, a page being filled and a missing series.
TViolinSeries* TKDEEditor::writable() const { return Showing() ? Writable<TViolinSeries>() : nullptr; }

void TKDEEditor::Loaded()
{
    TSubjectPage::Loaded();
    // This page binds no properties; it looks its controls up and leaves the writing to the change
    // handlers.
    TKDEEditorControls::FindControls(*this);
}

void TKDEEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TViolinSeries>();
    if (!series) return;
    // The fill runs inside ReadSubject, during which writable() gives null, so the change events
    // raised by these SetText calls are not written back as edits.
    ReadSubject(series, [&] {
        const TKDEOptions& options = *series->DensityFunction()->Options();
        IntPos->SetText(FloatToStr(series->Position()));
        IntRes->SetText(IntToStr(options.Resolution));
        IntBandW->SetText(IntToStr(options.Bandwidth));
        // The list has two states: mode 0 selects item 0, and any other mode selects item 1.
        cbClamp->SetItemIndex(options.ClampMode == 0 ? 0 : 1);
        // Counts per grid point have neither resolution nor bandwidth.
        for (TControl* control : {static_cast<TControl*>(LRes), static_cast<TControl*>(IntRes),
                                  static_cast<TControl*>(LBandW), static_cast<TControl*>(IntBandW)}) {
            // Set on every show in both directions, so the controls come back when the options no
            // longer ask for a histogram.
            control->SetVisible(!options.Histogram);
            control->SetEnabled(!options.Histogram);
        }
        refreshClamp();
    });
    LocalizeControl(*this);
}

// Copies the limits into their edits and opens them for typing only in a nonzero clamp mode. The
// subject must be a violin series, as the cast is dereferenced directly; FormShow and
// cbClampChange both hold one before they call.
void TKDEEditor::refreshClamp()
{
    // cbClampChange calls this outside ReadSubject, so the writes are held here too. Otherwise
    // setting the texts would come back through the two limit handlers as typing.
    const auto hold = HoldWrites();
    TKDEFunction& density = *dynamic_cast<TViolinSeries*>(Subject())->DensityFunction();
    EdiClampMin->SetText(FloatToStr(density.ClampMin()));
    EdiClampMax->SetText(FloatToStr(density.ClampMax()));
    const bool manual = density.Options()->ClampMode != 0;
    EdiClampMin->SetEnabled(manual);
    EdiClampMax->SetEnabled(manual);
}

void TKDEEditor::changed()
{
    auto* series = dynamic_cast<TViolinSeries*>(Subject());
    // The density is computed first, so that the repaint asked for next draws the new curve.
    // Callers have already obtained the series from writable(), hence no null test.
    series->RecalcFromSource();
    series->InvalidateChart();
}

void TKDEEditor::IntPosChange(TObject*)
{
    int value = 0;
    // The series is tested before the other operand is evaluated, so Position() is not called on
    // null. The position is a floating value, which is why it goes through FloatToStr, yet the
    // edit accepts whole numbers only.
    if (auto* s = writable(); s && TypedWholeNumber(*IntPos, FloatToStr(s->Position()), value)) {
        s->SetPosition(value);
        changed();
    }
}

void TKDEEditor::IntResChange(TObject*)
{
    int value = 0;
    if (auto* s = writable();
        s && TypedWholeNumber(*IntRes, IntToStr(s->DensityFunction()->Options()->Resolution), value)) {
        // The options hang off the density function and not off the series, so the write is
        // followed by changed(), which makes the series compute its density again.
        s->DensityFunction()->Options()->SetResolution(value);
        changed();
    }
}

void TKDEEditor::IntBandWChange(TObject*)
{
    int value = 0;
    if (auto* s = writable();
        s && TypedWholeNumber(*IntBandW, IntToStr(s->DensityFunction()->Options()->Bandwidth), value)) {
        s->DensityFunction()->Options()->SetBandwidth(value);
        changed();
    }
}

void TKDEEditor::IntWidthChange(TObject*)
{
    if (auto* s = writable()) s->InvalidateChart();
}

void TKDEEditor::cbClampChange(TObject*)
{
    auto* s = writable();
    // ItemIndex is -1 while nothing is selected; the cast to Byte below would turn that into mode
    // 255.
    if (!s || cbClamp->ItemIndex() < 0) return;
    TKDEFunction& density = *s->DensityFunction();
    density.Options()->SetClampMode(static_cast<Byte>(cbClamp->ItemIndex()));
    // Manual limits start from the series' own range.
    if (cbClamp->ItemIndex() == 1 && density.ClampMin() == 0 && density.ClampMax() == 0) {
        // Reached only while both limits are 0. With samples from 3 to 12, limits of 0 and 0
        // become 3 and 12, while limits of 0 and 5 set earlier are kept.
        density.SetClampMin(s->YValues()->Lowest());
        density.SetClampMax(s->YValues()->Highest());
    }
    // Comes after the limits are set, because it copies them into the edits; called earlier it
    // would show 0 and 0.
    refreshClamp();
    changed();
}

void TKDEEditor::EdiClampMinChange(TObject*)
{
    double value = 0;
    // Limits may be fractions, so the text is read into a double here, unlike the whole numbers of
    // resolution and bandwidth.
    if (auto* s = writable(); s && TypedNumber(*EdiClampMin, FloatToStr(s->DensityFunction()->ClampMin()), value)) {
        s->DensityFunction()->SetClampMin(value);
        changed();
    }
}

void TKDEEditor::EdiClampMaxChange(TObject*)
{
    double value = 0;
    if (auto* s = writable(); s && TypedNumber(*EdiClampMax, FloatToStr(s->DensityFunction()->ClampMax()), value)) {
        s->DensityFunction()->SetClampMax(value);
        changed();
    }
}

// ---- violin ----

TViolinSeriesEditor::TViolinSeriesEditor(TComponent* owner) : TCustomSeriesEditor(owner)
{
    InitEditorForm(*this, "TViolinSeriesEditor");
}

void TViolinSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TCustomSeriesEditor::Notification(component, operation);
    if (operation != opRemove) return;
    // The page and its tab are separate components and either can be removed alone, so each is
    // watched and cleared on its own.
    if (component == densityPage_) densityPage_ = nullptr;
    if (component == densityTab_) densityTab_ = nullptr;
}

void TViolinSeriesEditor::FormCreate(TObject* Sender)
{
    TCustomSeriesEditor::FormCreate(Sender);
    // The inherited tabs are hidden and not freed, so the pointers to them stay valid.
    for (TTabSheet* tab : {TabPattern, TabOutline, TabEmboss, TabShadow}) tab->SetTabVisible(false);
}

void TViolinSeriesEditor::FormShow(TObject* Sender)
{
    TCustomSeriesEditor::FormShow(Sender);
    auto* series = TaggedSubject<TViolinSeries>();
    if (series && Parent() && !densityPage_) {
        // The static cast holds because the class asked for is TKDEEditor's own. The final 0 puts
        // the tab before the others of the series form.
        densityPage_ = static_cast<TKDEEditor*>(
            AddSeriesEditorTab(Parent(), TKDEEditor::StaticClass(), series, "Violin", 0));
        if (densityPage_) {
            densityPage_->FreeNotification(this);
            // The tab is remembered as well, since freeing the page alone would leave an empty tab
            // on the form. The cast gives null if the page's parent is no tab sheet.
            densityTab_ = dynamic_cast<TTabSheet*>(densityPage_->Parent());
            if (densityTab_) densityTab_->FreeNotification(this);
        }
    }
    PageControl1->Repaint();
}

void TViolinSeriesEditor::FormDestroy(TObject* Sender)
{
    TCustomSeriesEditor::FormDestroy(Sender);
    // The series form frees the tabs added after its first; this one stands first.
    if (densityPage_) std::exchange(densityPage_, nullptr)->Free();
    // A tab that is already being destroyed is left to whoever is destroying it; freeing it here
    // as well would destroy it twice.
    if (densityTab_ && !densityTab_->IsDestroying()) std::exchange(densityTab_, nullptr)->Free();
}

// ---- error point ----

TErrorPointSeriesEditor::TErrorPointSeriesEditor(TComponent* owner) : TErrorPointPageBase(owner)
{
    InitEditorForm(*this, "TErrorPointSeriesEditor");
}

// The base page's ShowErrors does the filling; this class only picks out the errors, the pointer
// and the four pens. The pens must be passed in the order of the list's items.
void TErrorPointSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomErrorPointSeries>();
    if (!series) return;
    const TErrorsFormat& format = *series->Errors()->Format();
    // The list reads Left, Top, Right, Bottom.
    ShowErrors(*series, *series->Errors(), series->Pointer(),
               {format.Left(), format.Top(), format.Right(), format.Bottom()});
}

// ---- high-low line ----

THighLowLineEditor::THighLowLineEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "THighLowLineEditor");
}

void THighLowLineEditor::Loaded()
{
    TSubjectPage::Loaded();
    THighLowLineEditorControls::FindControls(*this);
    Bindings().Bind(CBColorEach, "ColorEachPoint");
}

void THighLowLineEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == highPage_) highPage_ = nullptr;
    if (component == lowPage_) lowPage_ = nullptr;
}

void THighLowLineEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<THighLowLineSeries>();
    if (!series) return;
    // The button is linked again on each show, so it edits the pen of the series now tagged.
    ReadSubject(series, [&] { BPen->LinkPen(series->Pen()); });
    // Each tab goes in at index 1, so Low, added second, ends up before High.
    AddPointerTabOnce(*this, highPage_, series->HighPointer(), "High");
    AddPointerTabOnce(*this, lowPage_, series->LowPointer(), "Low");
    LocalizeControl(*this);
}

void THighLowLineEditor::FormDestroy(TObject*)
{
    FreePage(highPage_);
    FreePage(lowPage_);
}

// Enters the page classes in the class registry, which has to happen before a page is looked up
// there by its class name.
void StartStatsSeriesEditorsUnit()
{
    RegisterClass(TBoxSeriesEditor::StaticClass());
    RegisterClass(TKDEEditor::StaticClass());
    RegisterClass(TViolinSeriesEditor::StaticClass());
    RegisterClass(TErrorPointSeriesEditor::StaticClass());
    RegisterClass(THighLowLineEditor::StaticClass());
}
