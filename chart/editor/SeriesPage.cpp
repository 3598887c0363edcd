/*
 * Shows and edits one chart series at a time: its general settings, legend, marks and highlight,
 * an editor form chosen by the series' class, and where its data comes from. Picking a row in
 * CBSeries runs CBSeriesChange, which makes that series current and has loadSeries rebuild the
 * class tabs and fill the active one; the general, marks and data source tabs are filled as they
 * are opened. Many handlers write straight to the series but first ask guarded(), because filling
 * a control can raise the same event as the user does. Chart events and component notifications
 * clear the held pointers when a series goes.
 */
#include "chart/editor/SeriesPage.h"

#include <algorithm>

#include "chart/canvas/CanvasServices.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesSource.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/TextRoutines.h"
#include "chart/core/Chart.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebSelected.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/EmbeddedShapeForms.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/MarksPage.h"
#include "chart/editor/PartEditors.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesColorPen.h"
#include "chart/editor/SeriesEditorFlags.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/PaintBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// These values are row indices of CBDataSourcestyle, so their order must match the rows. Rows from
// styleFirstSourceClass (4) on belong to sourceClasses_: row 6 is sourceClasses_[2].
enum { styleManual, styleRandom, styleSeries, styleFunction, styleFirstSourceClass };
// Row indices of CBSortBy: no sorting, by label text, and from row 2 on one row for each named
// value list.
enum { sortNone, sortText, sortFirstList };

// The function editor is found by name: the function pages register it.
const char* const FunctionEditorClassName = "TZebFuncEditor";

// The series of the chart that may feed series: accepted by it and not fed by it already.
void listCandidateSources(const TChartSeries& series, TStrings& list)
{
    // Each row keeps its series as the row's object, which BApplySourceClick reads back. The
    // DependsOn test keeps out a series already fed by this one, since the two would then feed
    // each other in a circle.
    TCustomAxisPanel* chart = series.ParentChart();
    if (!chart) return;
    for (TChartSeries* other : chart->SeriesList())
        if (other != &series && other->ShowInEditor() && !other->Internal() && series.AcceptsSourceSeries(other) &&
            !other->DependsOn(&series))
            list.AddObject(other->GetTitleOrName(true), other);
}

}  // namespace

// Ties handlers to string names for lookup at run time. The strings are separate from the C++
// names, so renaming a method does not rename its entry.
TV_PUBLISHED(TFormZebSeries)
{
    Method("FormCreate", &TFormZebSeries::FormCreate);
    Method("FormShow", &TFormZebSeries::FormShow);
    Method("FormDestroy", &TFormZebSeries::FormDestroy);
    Method("FormCloseQuery", &TFormZebSeries::FormCloseQuery);
    Method("CBSeriesChange", &TFormZebSeries::CBSeriesChange);
    Method("PageSeriesChange", &TFormZebSeries::PageSeriesChange);
    Method("PageControl1Change", &TFormZebSeries::PageControl1Change);
    Method("CBCursorChange", &TFormZebSeries::CBCursorChange);
    Method("SpeedButton1Click", &TFormZebSeries::SpeedButton1Click);
    Method("PageSeriesChanging", &TFormZebSeries::PageSeriesChanging);
    Method("PaintBox1Click", &TFormZebSeries::PaintBox1Click);
    Method("PaintBox1Paint", &TFormZebSeries::PaintBox1Paint);
    Method("EDepthChange", &TFormZebSeries::EDepthChange);
    Method("CBDepthClick", &TFormZebSeries::CBDepthClick);
    Method("CBFormatChange", &TFormZebSeries::CBFormatChange);
    Method("EPercentFormatChange", &TFormZebSeries::EPercentFormatChange);
    Method("Button1Click", &TFormZebSeries::Button1Click);
    Method("Button2Click", &TFormZebSeries::Button2Click);
    Method("CBHorizAxisChange", &TFormZebSeries::CBHorizAxisChange);
    Method("CBVertAxisChange", &TFormZebSeries::CBVertAxisChange);
    Method("CBDataSourcestyleChange", &TFormZebSeries::CBDataSourcestyleChange);
    Method("ESamplesChange", &TFormZebSeries::ESamplesChange);
    Method("CBSamplesDefaultClick", &TFormZebSeries::CBSamplesDefaultClick);
    Method("BApplyRandomClick", &TFormZebSeries::BApplyRandomClick);
    Method("Button3Click", &TFormZebSeries::Button3Click);
    Method("CBSeriesSourceChange", &TFormZebSeries::CBSeriesSourceChange);
    Method("BApplySourceClick", &TFormZebSeries::BApplySourceClick);
    Method("BClearSourceClick", &TFormZebSeries::BClearSourceClick);
    Method("CBZDateTimeClick", &TFormZebSeries::CBZDateTimeClick);
    Method("CBSortByChange", &TFormZebSeries::CBSortByChange);
    Method("CBSortOrderChange", &TFormZebSeries::CBSortOrderChange);
    Method("CBCaseSensitiveClick", &TFormZebSeries::CBCaseSensitiveClick);
    Method("CBShowInLegendClick", &TFormZebSeries::CBShowInLegendClick);
    Method("Timer1Timer", &TFormZebSeries::Timer1Timer);
    Method("CBAggregateChange", &TFormZebSeries::CBAggregateChange);
    Method("PanTopResize", &TFormZebSeries::PanTopResize);
    Method("ChartGrid1Click", &TFormZebSeries::ChartGrid1Click);
    Method("ChartGrid1SetEditText", &TFormZebSeries::ChartGrid1SetEditText);
    Method("DetailGridClick", &TFormZebSeries::DetailGridClick);
    Method("DetailGridSetEditText", &TFormZebSeries::DetailGridSetEditText);
}

TFormZebSeries::TFormZebSeries(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TFormZebSeries"); }

TFormZebSeries::~TFormZebSeries() = default;

// Stops listening and gives up the series' free notification while the form is still whole, before
// the base class begins its own teardown.
void TFormZebSeries::BeforeDestruction()
{
    listenTo(nullptr);
    SetCurrentSeries(nullptr);
    TForm::BeforeDestruction();
}

// FindControls has to run before the bindings are made, because Bind is handed the control
// pointers it fills in.
void TFormZebSeries::Loaded()
{
    TForm::Loaded();
    TFormZebSeriesControls::FindControls(*this);
    general_ = new TPropertyBindings(this);
    general_->Bind(ELegendText, "LegendTitle");
    general_->Bind(CBXDateTime, "XValues.DateTime");
    general_->Bind(CBYDateTime, "YValues.DateTime");
}

TChartSeries* TFormZebSeries::CurrentSeries() const { return series_; }

// Only moves the pointer and the free notification; no control changes. A caller that wants the
// page to show the series must go through CBSeriesChange as well, as EditSeriesModal does.
void TFormZebSeries::SetCurrentSeries(TChartSeries* series)
{
    if (series == series_) return;
    // Compared by hand: the old series's notice goes before the new one is taken.
    if (series_) series_->RemoveFreeNotification(this);
    series_ = series;
    if (series_) series_->FreeNotification(this);
}

// Clears each held pointer as its component is destroyed. The tests are separate rather than
// chained because one component can sit in several fields: after a load, series_ and lastLoaded_
// are the same series.
void TFormZebSeries::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == series_) {
        series_ = nullptr;
        // The bindings are let go of the dying series here. general_ is a component of this form
        // and may already be gone while the form itself is being torn down, hence the test.
        if (general_) general_->Read(nullptr);
        LetGoPartEditors(*this);
    }
    if (component == general_) general_ = nullptr;
    if (component == listened_) listened_ = nullptr;
    if (component == lastLoaded_) lastLoaded_ = nullptr;
    if (component == classEditor_) classEditor_ = nullptr;
    if (component == sourceEditor_) sourceEditor_ = nullptr;
}

void TFormZebSeries::listenTo(TCustomAxisPanel* chart) { ListenToChart(*this, *this, listened_, chart); }

// True while a change event must not be written to the series: during a load (changing_), while a
// tab is being filled (locked_), or with no series. Handlers that pass this test may use series_
// without a null check.
bool TFormZebSeries::guarded() const { return changing_ || locked_ || !series_; }

void TFormZebSeries::FormCreate(TObject*)
{
    // Stays set until FormShow, so events raised by controls while the form is being built write
    // nothing. A CBSeriesChange that runs before then puts it back to true, not false.
    changing_ = true;
    locked_ = false;
    PageSeries->SetActivePage(TheTabSheet);
    PageControl1->SetActivePage(TabOptions);
}

void TFormZebSeries::FormShow(TObject*) { changing_ = false; }

void TFormZebSeries::FormDestroy(TObject*) { RemoveClassTabs(); }

void TFormZebSeries::FormCloseQuery(TObject*, bool& CanClose) { CanClose = sourceEditorAllowsClosing(); }

bool TFormZebSeries::sourceEditorAllowsClosing() const { return !sourceEditor_ || sourceEditor_->CloseQuery(); }

// The embedded editor may refuse to close, and then sourceEditor_ stays set; showSourcePanel tests
// for that afterwards. On success the field is cleared before the form is freed, so nothing
// reached during its destruction finds a half-destroyed editor through it.
void TFormZebSeries::freeSourceEditor()
{
    if (!sourceEditor_ || !sourceEditor_->CloseQuery()) return;
    TCustomForm* editor = sourceEditor_;
    sourceEditor_ = nullptr;
    editor->Free();
}

// A series missing from the list gives row -1, which CBSeriesChange treats as no series: it hides
// the page but leaves series_ as it was.
void TFormZebSeries::SelectCurrentSeries()
{
    if (!series_) {
        PageSeries->Hide();
        return;
    }
    CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(series_));
    CBSeriesChange(CBSeries);
}

TCustomForm* TFormZebSeries::ClassEditor() const { return classEditor_; }

// Empties the class sheet and drops every tab but the four fixed ones, which are those that
// AddSeriesEditorTab added for the previous series. The source editor goes too, unless it refuses
// to close.
void TFormZebSeries::RemoveClassTabs()
{
    FreeSheetControls(*TheTabSheet);
    classEditor_ = nullptr;
    // Counts down because freeing a tab shifts those after it: with pages 0 to 5, freeing page 5
    // and then page 4 leaves the indices still to be visited unchanged.
    for (int i = PageSeries->PageCount() - 1; i >= 0; --i) {
        TTabSheet* tab = PageSeries->Pages(i);
        if (tab == TheTabSheet || tab == TabGeneral || tab == TabMarks || tab == TabDataSource) continue;
        FreeSheetControls(*tab);
        // A tab that is already being destroyed, or whose page control is, must not be freed a
        // second time. A tab at index 0 is emptied but kept.
        if (i > 0 && !tab->IsDestroying() && !PageSeries->IsDestroying()) tab->Free();
    }
    freeSourceEditor();
}

// The entry point for showing a series, called both as the combo's event and directly by code that
// has set the row. It trusts the row's object to be a TChartSeries, so whoever fills CBSeries must
// store one there.
void TFormZebSeries::CBSeriesChange(TObject*)
{
    const TScopedValue changing(changing_, true);
    // Read before anything is rebuilt, so that loadSeries can open the tab of the same caption for
    // the next series.
    const String caption = PageSeries->ActivePage() ? PageSeries->ActivePage()->Caption() : String();
    const int row = CBSeries->ItemIndex();
    auto* series = row >= 0 ? static_cast<TChartSeries*>(CBSeries->Items()->GetObject(row)) : nullptr;
    if (!series) {
        ImageSeries->Hide();
        LabelSeriesClass->SetCaption(String());
        PageSeries->Hide();
        return;
    }
    SetCurrentSeries(series);
    if (SeriesListBox) {
        SeriesListBox->ClearSelection();
        SeriesListBox->SelectSeries(series);
    }
    // Choosing the loaded series again keeps its tabs and whatever is open in them. An empty class
    // sheet means the tabs were removed, or that the class has no editor, so the page is loaded
    // again.
    if (series != lastLoaded_ || TheTabSheet->ControlCount() == 0) {
        loadSeries(caption);
        lastLoaded_ = series;
        // With the notice, Notification clears lastLoaded_ when that series is destroyed;
        // otherwise a new series created at the same address would pass for the one already
        // loaded.
        if (lastLoaded_) lastLoaded_->FreeNotification(this);
    }
}

// Rebuilds the page for series_, which must be set. The order matters: source styles are listed
// before PageSeriesChange may look one up, and class tabs are built before the remembered caption
// is searched for, since it may belong to one of them.
void TFormZebSeries::loadSeries(const String& remembered)
{
    listenTo(series_->ParentChart());
    fillSourceStyles();
    TBitmap icon;
    icon.SetSize(24, 24);
    // The icon is drawn over the form's own colour, so that the parts of the class bitmap that
    // leave the ground uncovered match the page.
    icon.Canvas()->Brush()->SetColor(Color());
    icon.Canvas()->FillRect(Rect(0, 0, 24, 24));
    DrawClassBitmap(*icon.Canvas(), *series_, 0, 0);
    ImageSeries->Picture()->Assign(&icon);
    PaintBox1->SetVisible(series_->HasSeriesColor());
    showTitle(*series_);
    ImageSeries->Show();
    PageSeries->Show();
    TabGeneral->SetTabVisible(ShowGeneralTab);
    TabMarks->SetTabVisible(ShowMarksTab);
    if (marksPage_) marksPage_->SetSeries(series_);
    TabDataSource->SetTabVisible(ShowDataSourceTab && !HasEditorFlag(series_, sefFixed) &&
                                 !HasEditorFlag(series_, sefNoDataSource));
    // The remembered caption gives way when it names a data source tab this series does not show.
    // Going from an ordinary series on that tab to one flagged sefFixed therefore lands on the
    // class sheet.
    String caption = remembered;
    if (caption.empty() || (caption == TabDataSource->Caption() && !TabDataSource->TabVisible()))
        caption = TheTabSheet->Caption();
    const bool axes = series_->DependsOnAxes();
    GBHorizAxis->SetVisible(axes);
    GBVertAxis->SetVisible(axes);
    RemoveClassTabs();
    createClassEditor();
    TTabSheet* active = nullptr;
    for (int i = 0; i < PageSeries->PageCount() && !active; ++i)
        if (PageSeries->Pages(i)->Caption() == caption && PageSeries->Pages(i)->TabVisible()) active = PageSeries->Pages(i);
    // No visible tab has the caption, so the class sheet opens, or the general tab when
    // createClassEditor found no editor and hid that sheet.
    if (!active) active = TheTabSheet->TabVisible() ? TheTabSheet : TabGeneral;
    PageSeries->SetActivePage(active);
    // No row has index -1, so selectSourceStyle sees a difference and builds the source panel
    // anew. Without this, two series of the same style would share the panel filled for the first.
    sourceStyle_ = -1;
    CBDataSourcestyle->SetItemIndex(-1);
    PageSeriesChange(PageSeries);
    PaintBox1->Invalidate();
}

// Refreshes the combo row of any listed series, but the class label only for the current one. The
// selected row is noted and set again because replacing a row's text can lose the selection.
void TFormZebSeries::showTitle(TChartSeries& series)
{
    if (const int row = CBSeries->Items()->IndexOfObject(&series); row >= 0) {
        const int selected = CBSeries->ItemIndex();
        CBSeries->Items()->Put(row, series.GetTitleOrName(true));
        CBSeries->SetItemIndex(selected);
    }
    if (&series != series_) return;
    String description = SeriesTypeDescription(series);
    // A label takes a single ampersand as the mark of a shortcut letter, so the first one in the
    // description is doubled: "Bar & Line" becomes "Bar && Line".
    if (const size_t amp = description.find('&'); amp != String::npos) description.insert(amp, "&");
    LabelSeriesClass->SetCaption(description + ": " + series.GetTitleOrName(false));
}

// Looks up the form class by the name that belongs to the series' class. Without one the class
// sheet is hidden, and loadSeries falls back to the general tab.
void TFormZebSeries::createClassEditor()
{
    const TMetaClass* cls = FindControlGroupClass(EditorFormClassNameOf(series_->ClassType()));
    if (!cls) {
        RemoveClassTabs();
        TheTabSheet->SetTabVisible(false);
        return;
    }
    TheTabSheet->SetTabVisible(true);
    auto* page = dynamic_cast<TCustomForm*>(cls->CreateInstance(this));
    if (!page) return;
    classEditor_ = page;
    page->SetAlign(alClient);
    LocalizeControl(*page);
    // The series travels to the embedded form as an integer holding its address, so what is passed
    // here must be the TChartSeries pointer itself and not a pointer to some other base.
    EmbedEditorForm(*page, *TheTabSheet, reinterpret_cast<std::int64_t>(series_));
}

// Leaving a tab is refused while the source editor will not close. When the change is allowed,
// locked_ stays set until PageSeriesChange has filled the new tab and clears it; when refused, it
// is cleared here because no such call follows.
void TFormZebSeries::PageSeriesChanging(TObject*, bool& AllowChange)
{
    AllowChange = sourceEditorAllowsClosing();
    // Controls of the coming tab are filled without writing back.
    locked_ = AllowChange;
}

void TFormZebSeries::PageSeriesChange(TObject*)
{
    {
        const TScopedValue locking(locked_, true);
        if (PageSeries->ActivePage() == TabGeneral)
            fillGeneralTab();
        else if (PageSeries->ActivePage() == TabDataSource)
            selectSourceStyle();
        else if (PageSeries->ActivePage() == TabMarks)
            showMarksTab();
    }
    // The scoped guard restores the true that PageSeriesChanging left, so the lock has to be
    // released by hand once the filling is done. During loadSeries, changing_ still holds the
    // handlers back.
    locked_ = false;
}

// The marks page covers the tab; the style names the tools ask for stay in the hidden combo.
void TFormZebSeries::showMarksTab()
{
    if (!series_) return;
    // Built when the tab is first opened and then kept. RemoveClassTabs leaves this tab alone, and
    // loadSeries hands the page each new series.
    if (!marksPage_) {
        marksPage_ = new TSeriesMarksPage(this);
        marksPage_->SetAlign(alClient);
        RGMarkStyle->Hide();
        LocalizeControl(*marksPage_);
        EmbedForm(*marksPage_, *TabMarks);
    }
    marksPage_->SetSeries(series_);
    marksPage_->FillMarks();
    marksPage_->PageControlMarksChange(marksPage_->PageControlMarks);
}

// Both editors are made only when their tab is first opened. For a later series, fillGeneralTab
// points the existing ones at the new picture and highlight.
void TFormZebSeries::PageControl1Change(TObject*)
{
    if (PageControl1->ActivePage() == TabHover && !hoverEditor_) bindHoverEditor();
    if (PageControl1->ActivePage() == TabLegend && !legendPictureEditor_ && series_) {
        legendPictureEditor_ = EmbedBackImageEditor(*TabLegend, series_->Legend()->Picture());
        legendPictureEditor_->TabBounds->SetTabVisible(false);
    }
}

// The shapes' editor, found by name, shows one shape: another series' highlight gets a new one.
void TFormZebSeries::bindHoverEditor()
{
    BindShapeForm(hoverEditor_, this, "TFormZebShape", series_ ? series_->Selected() : nullptr, *TabHover);
}

// ---- General ----

void TFormZebSeries::fillAxisRows(TComboBox& combo, bool horizontal)
{
    // The first three rows stay, since their indices serve as axis enum values. Custom axes are
    // numbered by their place in the whole list, so numbers can skip: if axes 0 and 2 are
    // horizontal and 1 is vertical, the horizontal box gets "Custom  0" and "Custom  2".
    TStrings& rows = *combo.Items();
    while (rows.Count() > 3) rows.Delete(rows.Count() - 1);
    TChartCustomAxes* axes = series_->ParentChart() ? series_->ParentChart()->CustomAxes() : nullptr;
    if (!axes) return;
    for (int i = 0; i < axes->Count(); ++i) {
        TChartAxis* axis = axes->GetAxisAt(i);
        if (axis->Horizontal() == horizontal) rows.AddObject("Custom  " + IntToStr(i), axis);
    }
}

// Finds the value list plotted along the depth axis, trying the top depth axis second. Returns
// null when the series has no chart or no depth values of its own; series_ must be set.
TChartValueList* TFormZebSeries::zValues() const
{
    TCustomAxisPanel* chart = series_->ParentChart();
    if (!chart) return nullptr;
    TChartValueList* list = series_->GetAxisValueList(chart->DepthAxis());
    if (!list) list = series_->GetAxisValueList(chart->DepthTopAxis());
    // Series without depth values answer their Y list: the X and Y boxes show those already.
    return list == series_->XValues() || list == series_->YValues() ? nullptr : list;
}

// Copies the series into the controls and runs under PageSeriesChange's lock, so the events this
// raises write nothing back. Without a series only the cursor box is filled, with the default
// cursor.
void TFormZebSeries::fillGeneralTab()
{
    if (series_) {
        general_->Read(series_, [this] { CBShowInLegend->SetChecked(series_->ShowInLegend()); });
        // A depth of -1 means automatic: the box is checked and the spinner shows 0, because -1 is
        // no thickness to offer.
        const bool autoDepth = series_->Depth() == -1;
        CBDepth->SetChecked(autoDepth);
        UDDepth->SetPosition(autoDepth ? 0 : series_->Depth());
        CBFormat->Items()->Clear();
        AddCustomFormats(*CBFormat->Items());
        const String format = LocalizeNumberText(series_->ValueFormat());
        // A format that is not among the listed ones gets a row of its own, so the selection below
        // always finds it.
        if (CBFormat->Items()->IndexOf(format) < 0) CBFormat->Items()->Add(format);
        CBFormat->SetItemIndex(CBFormat->Items()->IndexOf(format));
        EPercentFormat->SetText(LocalizeNumberText(series_->PercentFormat()));

        fillAxisRows(*CBHorizAxis, true);
        fillAxisRows(*CBVertAxis, false);
        // A custom axis is found by its object, not by its number, because its row depends on how
        // many axes of the same direction precede it. A standard axis uses its enum value as the
        // row.
        CBHorizAxis->SetItemIndex(series_->HorizAxis() == aCustomHorizAxis
                                      ? CBHorizAxis->Items()->IndexOfObject(series_->CustomHorizAxis())
                                      : static_cast<int>(series_->HorizAxis()));
        CBVertAxis->SetItemIndex(series_->VertAxis() == aCustomVertAxis
                                     ? CBVertAxis->Items()->IndexOfObject(series_->CustomVertAxis())
                                     : static_cast<int>(series_->VertAxis()));
        TChartValueList* z = zValues();
        CBZDateTime->SetVisible(z != nullptr);
        if (z) CBZDateTime->SetChecked(z->DateTime());

        // Keeps the two fixed rows and drops the value lists of the series shown before, whose
        // pointers must not be picked again.
        TStrings& sortRows = *CBSortBy->Items();
        while (sortRows.Count() > sortFirstList) sortRows.Delete(sortRows.Count() - 1);
        CBSortBy->SetItemIndex(sortNone);
        const TChartValueLists& lists = series_->ValueLists();
        for (int i = 0; i < lists.Count(); ++i) {
            TChartValueList* list = lists.ValueListAt(i);
            if (list->Name().empty()) continue;
            sortRows.AddObject(list->Name(), list);
            // The sort choice is read back from the lists' own order. If several lists have one,
            // the last in the sequence is shown.
            if (list->Order() != loNone) {
                CBSortBy->SetItemIndex(sortRows.Count() - 1);
                CBSortOrder->SetItemIndex(list->Order() == loAscending ? 0 : 1);
            }
        }
        CBSortOrder->SetEnabled(CBSortBy->ItemIndex() != sortNone);
        CBCaseSensitive->SetChecked(!series_->Labels().IgnoreCase());
        // Label sorting leaves no order on any value list, so it cannot be recognised here and the
        // sort box shows none. Case sensitivity becomes available once applySort sees the text row
        // chosen.
        CBCaseSensitive->SetEnabled(false);

        // The depth controls are offered only to series with fewer than three value lists: one
        // with just X and Y shows them, one with a third list hides them.
        const bool depth = lists.Count() < 3;
        for (TControl* c : std::initializer_list<TControl*>{LDepth, EDepth, UDDepth, CBDepth}) c->SetVisible(depth);
        if (legendPictureEditor_) legendPictureEditor_->BindPicture(series_->Legend()->Picture());
        if (hoverEditor_) bindHoverEditor();
    }
    FillCursorCombo(*CBCursor, series_ ? series_->Cursor() : crDefault);
}

void TFormZebSeries::CBCursorChange(TObject*)
{
    if (!guarded() && CBCursor->ItemIndex() >= 0)
        series_->SetCursor(NameToCursor(series_->Cursor(), CBCursor->Items()->Strings(CBCursor->ItemIndex())));
}

void TFormZebSeries::SpeedButton1Click(TObject*)
{
    if (guarded()) return;
    series_->SetCursor(EditCursor(series_, series_->Cursor()));
    SelectComboCursor(*CBCursor, series_->Cursor());
}

void TFormZebSeries::CBDepthClick(TObject*)
{
    if (guarded()) return;
    series_->SetDepth(CBDepth->Checked() ? -1 : UDDepth->Position());
}

// Unchecking the box can raise CBDepthClick, which then stores the same spinner position again, so
// the typed depth survives.
void TFormZebSeries::EDepthChange(TObject*)
{
    if (guarded() || !UDDepth->Showing()) return;
    series_->SetDepth(UDDepth->Position());
    CBDepth->SetChecked(false);
}

// The box shows the localized form that fillGeneralTab produced; converting back here keeps the
// series' stored format in the form it came from. The percent format is treated the same way.
void TFormZebSeries::CBFormatChange(TObject*)
{
    if (!guarded()) series_->SetValueFormat(DelocalizeNumberText(CBFormat->Text()));
}

void TFormZebSeries::EPercentFormatChange(TObject*)
{
    if (!guarded()) series_->SetPercentFormat(DelocalizeNumberText(EPercentFormat->Text()));
}

void TFormZebSeries::Button1Click(TObject*)
{
    CBFormat->SetText(EditValueFormat(this, CBFormat->Text(), true));
    // The handler is called directly so that the series takes the chosen format without relying on
    // SetText to raise a change event. Its guard still applies.
    CBFormatChange(CBFormat);
}

void TFormZebSeries::Button2Click(TObject*)
{
    EPercentFormat->SetText(EditValueFormat(this, EPercentFormat->Text(), true));
    EPercentFormatChange(EPercentFormat);
}

void TFormZebSeries::CBHorizAxisChange(TObject*)
{
    const int row = CBHorizAxis->ItemIndex();
    if (guarded() || row < 0) return;
    // Rows after aBothHorizAxis were added by fillAxisRows and carry the axis as their object;
    // rows up to it are THorizAxis values themselves. CBVertAxisChange relies on the same layout.
    if (row > aBothHorizAxis)
        series_->SetCustomHorizAxis(static_cast<TChartAxis*>(CBHorizAxis->Items()->GetObject(row)));
    else
        series_->SetHorizAxis(static_cast<THorizAxis>(row));
}

void TFormZebSeries::CBVertAxisChange(TObject*)
{
    const int row = CBVertAxis->ItemIndex();
    if (guarded() || row < 0) return;
    if (row > aBothVertAxis)
        series_->SetCustomVertAxis(static_cast<TChartAxis*>(CBVertAxis->Items()->GetObject(row)));
    else
        series_->SetVertAxis(static_cast<TVertAxis>(row));
}

void TFormZebSeries::CBZDateTimeClick(TObject*)
{
    if (guarded()) return;
    if (TChartValueList* z = zValues())
        z->SetDateTime(CBZDateTime->Checked());
    else
        CBZDateTime->Hide();
}

// Gives the chosen list its order and every other list loNone, so at most one list sorts the
// points. Row 2 picks the first named list; row 0 picks none, which clears the orders and leaves
// the points where they stand.
void TFormZebSeries::applySort()
{
    const int row = CBSortBy->ItemIndex();
    // Anything but row 1 counts as ascending, including -1 when no direction has been selected
    // yet.
    const TChartListOrder order = CBSortOrder->ItemIndex() == 1 ? loDescending : loAscending;
    auto* chosen = row >= sortFirstList ? static_cast<TChartValueList*>(CBSortBy->Items()->GetObject(row)) : nullptr;
    const TChartValueLists& lists = series_->ValueLists();
    for (int i = 0; i < lists.Count(); ++i) lists.ValueListAt(i)->SetOrder(lists.ValueListAt(i) == chosen ? order : loNone);
    CBSortOrder->SetEnabled(row != sortNone);
    CBCaseSensitive->SetEnabled(row == sortText);
    // The text row has no value list behind it, so the points are sorted once by their labels and
    // no list records that order.
    if (row == sortText)
        series_->SortPointsByLabel(order);
    else if (chosen)
        series_->ApplyValueOrder();
}

void TFormZebSeries::CBSortByChange(TObject*)
{
    if (!guarded()) applySort();
}

void TFormZebSeries::CBSortOrderChange(TObject*)
{
    if (!guarded()) applySort();
}

void TFormZebSeries::CBCaseSensitiveClick(TObject*)
{
    if (guarded()) return;
    series_->Labels().SetIgnoreCase(!CBCaseSensitive->Checked());
    // Sorts again by label without asking for the sort row, because this box is enabled only while
    // the text row is chosen.
    series_->SortPointsByLabel(CBSortOrder->ItemIndex() == 1 ? loDescending : loAscending);
}

void TFormZebSeries::CBShowInLegendClick(TObject*)
{
    if (!guarded() && Showing()) series_->SetShowInLegend(CBShowInLegend->Checked());
}

// ---- colour box ----

void TFormZebSeries::PaintBox1Click(TObject*)
{
    if (!series_) return;
    TColor color = series_->SeriesColor();
    if (PickColor(this, color)) {
        series_->SetSeriesColor(color);
        PenFollowsSeriesColor(*series_);
        PaintBox1->Invalidate();
    }
}

void TFormZebSeries::PaintBox1Paint(TObject*)
{
    if (!series_) return;
    TCanvas& c = *PaintBox1->Canvas();
    // The symbol is inset by 4 pixels at top and bottom: a box 24 high paints from 4 to 20. That
    // strip is filled with the box's own colour first, so an earlier symbol does not show through.
    const TRect r = Rect(0, 4, PaintBox1->Width(), PaintBox1->Height() - 4);
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(PaintBox1->Color());
    c.FillRect(r);
    PaintSeriesSymbol(series_, &c, r);
}

// ---- Data Source ----

void TFormZebSeries::fillSourceStyles()
{
    // Rows and sourceClasses_ grow together, one entry each, so that row minus
    // styleFirstSourceClass is the index into the vector. A class that is skipped must be left out
    // of both.
    TStrings& rows = *CBDataSourcestyle->Items();
    while (rows.Count() > styleFirstSourceClass) rows.Delete(rows.Count() - 1);
    sourceClasses_.clear();
    for (const TMetaClass* cls : SeriesSourceClassList()) {
        const TZebSeriesSourceClass* kind = SeriesSourceClassOf(*cls);
        if (!kind || std::find(sourceClasses_.begin(), sourceClasses_.end(), cls) != sourceClasses_.end()) continue;
        if (!kind->AppliesToChart(series_->ParentChart())) continue;
        rows.Add(kind->ListCaption());
        sourceClasses_.push_back(cls);
    }
}

// Works out the row from the series' state. A function is tested first, because a series with a
// function can have a data source as well. A source that matches no known kind leaves the manual
// row selected.
void TFormZebSeries::selectSourceStyle()
{
    if (!series_) return;
    int style = styleManual;
    const TComponent* source = series_->DataSource();
    if (series_->FunctionObject())
        style = styleFunction;
    else if (!source)
        style = series_->Count() > 0 && !series_->ManualData() ? styleRandom : styleManual;
    else if (dynamic_cast<const TChartSeries*>(source))
        style = styleSeries;
    else
        for (size_t i = 0; i < sourceClasses_.size(); ++i)
            if (source->InheritsFrom(*sourceClasses_[i])) {
                // The first listed class that the source inherits from wins, so with related
                // classes the list's order decides which row is shown.
                style = styleFirstSourceClass + static_cast<int>(i);
                break;
            }
    CBDataSourcestyle->SetItemIndex(style);
    if (style != sourceStyle_) showSourcePanel();
}

// Cuts the series off from its source and its function. A source object owned by the series is
// detached and then freed, while another series or a component with a different owner is only
// disconnected and lives on.
void TFormZebSeries::removeSource()
{
    auto* owned = dynamic_cast<TZebSeriesSource*>(series_->DataSource());
    if (owned && owned->Owner() == series_) {
        owned->DetachSeries();
        series_->SetDataSource(nullptr);
        // Freed last, after both sides have let go of each other, so that the series never holds a
        // pointer to a destroyed source.
        owned->Free();
    }
    series_->SetDataSource(nullptr);
    if (series_->FunctionObject()) series_->AttachFunction(nullptr);
}

void TFormZebSeries::CBDataSourcestyleChange(TObject*)
{
    if (!series_) return;
    // A Save/Apply prompt of the editor being replaced would ask about changes the user dropped.
    if (sourceEditor_)
        if (auto* apply = dynamic_cast<TButton*>(sourceEditor_->FindComponent("BApply"))) apply->SetEnabled(false);
    // Only the manual and random rows act on the series at once. The other rows just open their
    // panel, and the present source stays until something is applied there.
    const int style = CBDataSourcestyle->ItemIndex();
    if (style == styleManual) {
        // The flag makes selectSourceStyle answer manual the next time, even though the series has
        // points and no source.
        series_->SetManualData(true);
        removeSource();
    } else if (style == styleRandom) {
        removeSource();
    }
    showSourcePanel();
    // Choosing "Random" is a change of its own: the shown count can be applied at once.
    if (style == styleRandom) BApplyRandom->SetEnabled(true);
}

void TFormZebSeries::showSourcePanel()
{
    sourceStyle_ = CBDataSourcestyle->ItemIndex();
    freeSourceEditor();
    // Still set means that the old editor refused to close, so it stays on view and no other panel
    // is put over it.
    if (sourceEditor_) return;
    PanelRandomSource->Hide();
    PanelSeriesSource->Hide();
    ShowControls(false, {ChartGrid1, ChartGridNavigator1, PanelDetail, CBAggregate});
    if (!series_) return;
    if (sourceStyle_ == styleManual) {
        showManualGrid();
    } else if (sourceStyle_ == styleRandom) {
        // A sample count of 0 means none was chosen, and the series' default count is shown in its
        // place.
        const int count = series_->SampleCount() ? series_->SampleCount() : series_->DefaultSampleCount();
        ESamples->SetText(IntToStr(count));
        PanelRandomSource->Show();
        PanelRandomSource->BringToFront();
        // Set after the text, since filling ESamples can raise ESamplesChange, which enables the
        // button. CBDataSourcestyleChange enables it again when the user picked this row.
        BApplyRandom->SetEnabled(false);
    } else if (sourceStyle_ == styleSeries) {
        CBSeriesSource->Items()->Clear();
        listCandidateSources(*series_, *CBSeriesSource->Items());
        // A source that is not among the candidates gives row -1, so nothing is selected and Clear
        // is disabled.
        CBSeriesSource->SetItemIndex(CBSeriesSource->Items()->IndexOfObject(series_->DataSource()));
        BClearSource->SetEnabled(CBSeriesSource->ItemIndex() >= 0);
        BApplySource->SetEnabled(false);
        PanelSeriesSource->SetAlign(alClient);
        PanelSeriesSource->Show();
        PanelSeriesSource->BringToFront();
    } else if (sourceStyle_ >= styleFunction) {
        const TMetaClass* editorClass = nullptr;
        if (sourceStyle_ == styleFunction)
            editorClass = FindControlGroupClass(FunctionEditorClassName);
        else if (static_cast<size_t>(sourceStyle_ - styleFirstSourceClass) < sourceClasses_.size())
            editorClass = SeriesSourceClassOf(*sourceClasses_[static_cast<size_t>(sourceStyle_ - styleFirstSourceClass)])
                              ->EditorFormClass();
        auto* editor = editorClass ? dynamic_cast<TCustomForm*>(editorClass->CreateInstance(this)) : nullptr;
        if (!editor) return;
        sourceEditor_ = editor;
        editor->FreeNotification(this);
        editor->SetAlign(alClient);
        EmbedEditorForm(*editor, *Panel2, reinterpret_cast<std::int64_t>(series_));
        LocalizeControl(*editor);
        // The new layout waits for the timer, so that the page is switched only after this call
        // and the events around it have finished.
        Timer1->SetEnabled(true);
    }
}

// The detail grid and the aggregate box appear only when the series has at least one sub-series;
// otherwise the plain point grid is all there is.
void TFormZebSeries::showManualGrid()
{
    ChartGrid1->SetChart(dynamic_cast<TCustomChart*>(series_->ParentChart()));
    ChartGrid1->SetSeries(series_);
    ShowControls(true, {ChartGrid1, ChartGridNavigator1});
    const TSeriesDetail* detail = series_->DetailOrNull();
    const bool details = detail && detail->Count() > 0;
    ShowControls(details, {PanelDetail, CBAggregate});
    if (!details) return;
    CBAggregate->SetItemIndex(detail->Aggregate());
    LabelDetail->SetCaption(CBAggregate->Items()->Get(CBAggregate->ItemIndex()));
    DetailGrid->SetEditSeriesStructure(false);
    showDetail();
}

// The sub-series of the grid's current point, and the point's total.
void TFormZebSeries::showDetail()
{
    const TSeriesDetail* detail = series_ ? series_->DetailOrNull() : nullptr;
    if (!detail) return;
    // Header rows are not points: with one header row, grid row 3 is point 2. On a header row the
    // index is negative, and the detail grid is emptied.
    const int index = ChartGrid1->Row() - ChartGrid1->HeaderRows();
    DetailGrid->SetSeries(index >= 0 && index < detail->Count() ? detail->GetSeriesAt(index) : nullptr);
    updateDetailTotal();
}

void TFormZebSeries::updateDetailTotal()
{
    // The total is the point's main value in the series' own number format. The index is checked
    // against the points here, not the sub-series, so a point without a sub-series still shows its
    // value.
    const int index = ChartGrid1->Row() - ChartGrid1->HeaderRows();
    LabelDetailTotal->SetCaption(index >= 0 && index < series_->Count()
                                     ? FormatFloat(series_->ValueFormat(), series_->GetMainValue(index))
                                     : String());
}

void TFormZebSeries::ChartGrid1Click(TObject*)
{
    if (series_ && series_->DetailOrNull()) showDetail();
}

void TFormZebSeries::ChartGrid1SetEditText(TObject*, int, int, String&)
{
    if (series_) series_->NotifyBulkChange();
}

void TFormZebSeries::DetailGridClick(TObject*)
{
    if (series_) updateDetailTotal();
}

void TFormZebSeries::DetailGridSetEditText(TObject*, int, int, String&)
{
    if (!series_ || !series_->DetailOrNull()) return;
    // The detail is rebuilt before the label is updated, because the label reads the main value of
    // the point that the edited sub-series feeds.
    series_->Detail().Rebuild();
    updateDetailTotal();
}

void TFormZebSeries::CBAggregateChange(TObject*)
{
    if (!series_ || CBAggregate->ItemIndex() < 0) return;
    // Rows of the box are used as TSeriesDetailAggregate values, so their order must follow the
    // enum; showManualGrid makes the same match the other way round.
    series_->Detail().SetAggregate(static_cast<TSeriesDetailAggregate>(CBAggregate->ItemIndex()));
    LabelDetail->SetCaption(CBAggregate->Items()->Get(CBAggregate->ItemIndex()));
    updateDetailTotal();
}

// Keeps the box 6 pixels from the right edge: a panel 400 wide and a box 120 wide put its left
// side at 274.
void TFormZebSeries::PanTopResize(TObject*) { CBAggregate->SetLeft(PanTop->Width() - CBAggregate->Width() - 6); }

void TFormZebSeries::Timer1Timer(TObject*)
{
    // The embedded editor is laid out anew by showing the tab again.
    Timer1->SetEnabled(false);
    // Clearing the active page first makes the next line a real change; setting the page that is
    // already active could do nothing.
    PageSeries->SetActivePage(nullptr);
    PageSeries->SetActivePage(TabDataSource);
}

// Stores a valid count as it is typed but makes no points; that is left to BApplyRandomClick. The
// style test ignores events raised while another source panel is shown.
void TFormZebSeries::ESamplesChange(TObject*)
{
    if (!series_ || sourceStyle_ != styleRandom) return;
    // Text that is no count changes nothing: Apply says why.
    BApplyRandom->SetEnabled(true);
    int count = 0;
    if (!WholeNumberRefusal(Trim(ESamples->Text()), 0, series_->MaxSampleCount(), count).empty()) return;
    // The count shown again after a refusal is no change.
    const int shown = series_->SampleCount() ? series_->SampleCount() : series_->DefaultSampleCount();
    if (count != shown) series_->SetSampleCount(count);
    // An unset count and one equal to the default both check the box: with a default of 25, a
    // stored 0 and a stored 25 look the same.
    const bool isDefault = series_->SampleCount() == 0 || series_->SampleCount() == series_->DefaultSampleCount();
    // Disabled before it is checked, so that its click does not put the default count over what
    // is being typed.
    CBSamplesDefault->SetEnabled(!isDefault);
    CBSamplesDefault->SetChecked(isDefault);
    BApplyRandom->SetEnabled(true);
}

// A check made by ESamplesChange arrives with the box disabled and is ignored here, so only the
// user's own click puts the default count into the edit.
void TFormZebSeries::CBSamplesDefaultClick(TObject*)
{
    if (!series_ || !CBSamplesDefault->Checked() || !CBSamplesDefault->Enabled()) return;
    ESamples->SetText(IntToStr(series_->DefaultSampleCount()));
    CBSamplesDefault->SetEnabled(false);
}

void TFormZebSeries::BApplyRandomClick(TObject*)
{
    if (!series_) return;
    int count = 0;
    const int had = series_->SampleCount() ? series_->SampleCount() : series_->DefaultSampleCount();
    // The number is checked before removeSource runs, so a refused entry leaves the present source
    // and points untouched.
    if (!WholeNumberOrRefuse(*ESamples, 0, series_->MaxSampleCount(), IntToStr(had), count)) return;
    // The old source or function goes first, so that it no longer supplies the points that the
    // samples replace.
    removeSource();
    series_->FillWithSamples(count);
    BApplyRandom->SetEnabled(false);
}

void TFormZebSeries::Button3Click(TObject*)
{
    if (!series_) return;
    series_->RemoveAllPoints();
    // The handler is called directly after the row is set: it marks the series as manual, removes
    // any source and shows the grid, now empty.
    CBDataSourcestyle->SetItemIndex(styleManual);
    CBDataSourcestyleChange(CBDataSourcestyle);
}

void TFormZebSeries::CBSeriesSourceChange(TObject*) { BApplySource->SetEnabled(true); }

// Row -1 stands for no source and disconnects the series, which is how BClearSourceClick uses this
// method. Clear stays enabled only while a source is selected.
void TFormZebSeries::BApplySourceClick(TObject*)
{
    if (!series_) return;
    const int row = CBSeriesSource->ItemIndex();
    series_->SetDataSource(row >= 0 ? static_cast<TComponent*>(CBSeriesSource->Items()->GetObject(row)) : nullptr);
    BApplySource->SetEnabled(false);
    BClearSource->SetEnabled(row >= 0);
}

void TFormZebSeries::BClearSourceClick(TObject*)
{
    CBSeriesSource->SetItemIndex(-1);
    BApplySourceClick(BApplySource);
}

// ---- chart events ----

void TFormZebSeries::HandleChartEvent(TZebEvent& event)
{
    if (IsDestroying()) return;
    auto* e = dynamic_cast<TZebSeriesEvent*>(&event);
    if (!e) return;
    if (e->Kind == seColorChanged) PaintBox1->Invalidate();
    // "Title..." of the series list renames a series while this page stays built.
    if (e->Kind == seTitleChanged && e->Series) showTitle(*e->Series);
    // Both kinds are handled because either may be the first to arrive. After the first, series_
    // is null, so the second no longer matches and the cleanup runs once.
    if ((e->Kind == seRemoving || e->Kind == seRemoved) && e->Series && e->Series == series_) {
        // The class tabs go while series_ is still set, since the forms in them were built for
        // that series.
        RemoveClassTabs();
        SetCurrentSeries(nullptr);
        lastLoaded_ = nullptr;
        const int row = CBSeries->Items()->IndexOfObject(e->Series);
        if (row >= 0) CBSeries->Items()->Delete(row);
        CBSeries->SetItemIndex(-1);
        // With row -1 this hides the page, the icon and the class label. The combo does not select
        // a neighbouring series by itself.
        CBSeriesChange(CBSeries);
    }
    // Passed on last, so that the outside handler finds the page already settled and may pick
    // another series.
    if (OnSeriesEvent) OnSeriesEvent(this, event);
}

// ---- routines ----

TCustomForm* AddSeriesEditorTab(TComponent* control, const TMetaClass& formClass, TObject* object,
                                const String& caption, int pageIndex)
{
    // An editor embedded in the series page is owned by it, so the control's owner tells whether
    // there is a page to add a tab to. Otherwise the form is made on its own. Either way the
    // result is null if formClass is not a form.
    auto* host = control ? dynamic_cast<TFormZebSeries*>(control->Owner()) : nullptr;
    if (host) {
        auto* tab = new TTabSheet(host);
        tab->SetPageControl(host->PageSeries);
        // The index counts within the page control, so the tab has to be attached to it first.
        tab->SetPageIndex(pageIndex);
        tab->SetCaption(caption);
        auto* form = dynamic_cast<TCustomForm*>(formClass.CreateInstance(host));
        if (!form) return nullptr;
        form->SetAlign(alClient);
        LocalizeControl(*form);
        EmbedEditorForm(*form, *tab, reinterpret_cast<std::int64_t>(object));
        return form;
    }
    auto* form = dynamic_cast<TCustomForm*>(formClass.CreateInstance(control));
    if (!form) return nullptr;
    form->SetCaption(caption);
    // Without a host to embed the form, its Tag carries the object's address, and showing the form
    // is left to the caller.
    form->SetTag(reinterpret_cast<std::int64_t>(object));
    return form;
}

namespace {

// Client size of the series dialog: the room the editor dialog's Series tab gives the page.
constexpr int SeriesDialogWidth = 592;
constexpr int SeriesDialogHeight = 540;

}  // namespace

// Runs the same page as a modal dialog for one series, which must not be null. The owned pointer
// frees the page when the dialog closes.
void EditSeriesModal(TComponent* owner, TChartSeries* series)
{
    TOwnedPtr<TFormZebSeries> page(CreateEditorDialog<TFormZebSeries>(owner));
    GrowClientTo(*page, SeriesDialogWidth, SeriesDialogHeight);
    LocalizeControl(*page);
    page->SetBorderIcons({biSystemMenu});
    page->SetCaption("Editing " + series->Name());
    page->SetTag(reinterpret_cast<std::int64_t>(series));
    page->PanelTop->Hide();
    // Must be set before CBSeriesChange, because loadSeries reads it when it decides which tabs
    // are visible.
    page->ShowDataSourceTab = false;
    page->SetCurrentSeries(series);
    page->CBSeries->Items()->Clear();
    // The combo gets this one row because CBSeriesChange takes its series from the selected row
    // and not from SetCurrentSeries.
    page->CBSeries->Items()->AddObject(series->Name(), series);
    page->CBSeries->SetItemIndex(0);
    page->CBSeriesChange(page->CBSeries);
    page->ShowModal();
}

// Builds a page that is never shown, just to copy the names from its combo. It is localized before
// the copy, so the list receives the translated names, added after whatever it already holds.
void GetMarkStyleNames(TStrings& list)
{
    TOwnedPtr<TFormZebSeries> page(new TFormZebSeries(nullptr));
    LocalizeControl(*page);
    list.AddStrings(*page->RGMarkStyle->Items());
}
