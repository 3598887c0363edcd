/*
 * Holds a series' points as parallel columns (values, colours, labels, pictures, visuals, details,
 * mark data) that insert, remove and swap under one index. A change goes out through
 * NotifyDependents to the series fed from this one, which copy the point, drop it or reload,
 * depending on their reactions. While updateCount_ is above 0 those notices are dropped, and
 * EndPointUpdate sends one bulk notice instead. Data arrives the other way through linked sources
 * and functions: ReloadFromSource empties the series before filling it. Axes, picked colours and
 * depth slots come from the chart, so joining or leaving one resolves them again.
 */
#include "chart/core/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <unordered_set>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartException.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/SeriesLegend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesSource.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebFunction.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/PublishedDefaults.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED_AS(TCustomChartElement, TChartElementClass)
{
    Prop("Active", &TCustomChartElement::Active, &TCustomChartElement::SetActive, true);
}

TV_PUBLISHED_AS(TCustomChartSeries, TChartElementClass) {}

TV_PUBLISHED_AS(TChartSeries, TChartElementClass)
{
    Prop("ColorEachPoint", &TChartSeries::ColorEachPoint, &TChartSeries::SetColorEachPoint, false);
    Prop("ColorSource", &TChartSeries::ColorSource, &TChartSeries::SetColorSource, String());
    PropCursor("Cursor", &TChartSeries::Cursor, &TChartSeries::SetCursor, crDefault);
    // Written here for exactly one source. Two or more go into the DataSources list that
    // DefineProperties writes, so the same link is not stored twice.
    Prop("DataSource", &TChartSeries::DataSource, &TChartSeries::SetDataSource).Stored(&TChartSeries::IsDataSourceStored);
    Prop("Depth", &TChartSeries::Depth, &TChartSeries::SetDepth, -1);
    PropEnum("HorizAxis", &TChartSeries::HorizAxis, &TChartSeries::SetHorizAxis, aBottomAxis, THorizAxisNames);
    PropSet("HoverElement", &TChartSeries::HoverElement, &TChartSeries::SetHoverElement, THoverElements{},
            THoverElementNames);
    // Legend() makes its object on first use, so the Stored test keeps a series without legend
    // settings from writing an empty one.
    Prop("Legend", &TChartSeries::Legend, &TChartSeries::SetLegend).Stored(&TChartSeries::HasLegend);
    Prop("LegendTitle", &TChartSeries::LegendTitle, &TChartSeries::SetLegendTitle, String());
    Prop("Marks", &TChartSeries::GetMarks, &TChartSeries::SetMarks).Stored(&TChartSeries::HasMarks);
    // The default is a text variable and not a fixed value, so there is no default to declare;
    // IsPercentFormatStored compares with it when the series is written. ValueFormat works the
    // same way.
    Prop("PercentFormat", &TChartSeries::PercentFormat, &TChartSeries::SetPercentFormat)
        .NoDefault()
        .Stored(&TChartSeries::IsPercentFormatStored);
    Prop("Selected", &TChartSeries::Selected, &TChartSeries::SetSelected).Stored(&TChartSeries::HasSelected);
    PropColor("SeriesColor", &TChartSeries::SeriesColor, &TChartSeries::SetSeriesColor, clAutomatic)
        .Stored(&TChartSeries::IsSeriesColorStored);
    Prop("ShowInLegend", &TChartSeries::ShowInLegend, &TChartSeries::SetShowInLegend, true);
    Prop("Title", &TChartSeries::Title, &TChartSeries::SetTitle, String());
    Prop("Transparency", &TChartSeries::Transparency, &TChartSeries::SetTransparency, 0);
    Prop("ValueFormat", &TChartSeries::ValueFormat, &TChartSeries::SetValueFormat)
        .NoDefault()
        .Stored(&TChartSeries::IsValueFormatStored);
    PropEnum("VertAxis", &TChartSeries::VertAxis, &TChartSeries::SetVertAxis, aLeftAxis, TVertAxisNames);
    Prop("XLabelsSource", &TChartSeries::XLabelsSource, &TChartSeries::SetXLabelsSource, String());
    Prop("XValues", &TChartSeries::XValues, &TChartSeries::SetXValues);
    Prop("YValues", &TChartSeries::YValues, &TChartSeries::SetYValues);
    Prop("AfterDrawValues", &TChartSeries::AfterDrawValues, &TChartSeries::SetAfterDrawValues);
    Prop("BeforeDrawValues", &TChartSeries::BeforeDrawValues, &TChartSeries::SetBeforeDrawValues);
    Prop("OnAfterAdd", &TChartSeries::OnAfterAdd, &TChartSeries::SetOnAfterAdd);
    Prop("OnBeforeAdd", &TChartSeries::OnBeforeAdd, &TChartSeries::SetOnBeforeAdd);
    Prop("OnClearValues", &TChartSeries::OnClearValues, &TChartSeries::SetOnClearValues);
    Prop("OnClick", &TChartSeries::OnClick, &TChartSeries::SetOnClick);
    Prop("OnDblClick", &TChartSeries::OnDblClick, &TChartSeries::SetOnDblClick);
    Prop("OnGetMarkText", &TChartSeries::OnGetMarkText, &TChartSeries::SetOnGetMarkText);
    Prop("OnMouseEnter", &TChartSeries::OnMouseEnter, &TChartSeries::SetOnMouseEnter);
    Prop("OnMouseLeave", &TChartSeries::OnMouseLeave, &TChartSeries::SetOnMouseLeave);
}

TV_PUBLISHED_AS(TThemedSeries, TChartElementClass) {}

TV_PUBLISHED(TSeriesLegend) {}

// Walks from cls up through its parents and returns the nearest class that carries element data,
// cls itself included. A class with no such ancestor gives null, which EditorFormClassNameOf turns
// into an empty name.
const TChartElementClass* ChartElementClassOf(const TMetaClass& cls)
{
    for (const TMetaClass* c = &cls; c; c = c->ClassParent())
        if (auto* element = dynamic_cast<const TChartElementClass*>(c)) return element;
    return nullptr;
}

String EditorFormClassNameOf(const TMetaClass& cls)
{
    const TChartElementClass* element = ChartElementClassOf(cls);
    return element ? element->EditorFormClassName() : String();
}

// ---- element ----

TCustomChartElement::TCustomChartElement(TComponent* owner) : TComponent(owner)
{
    // Brush and pen report their own changes to StyleChanged, so editing either one repaints the
    // chart without going through a setter of the element.
    brush_ = std::make_unique<TZebBrush>(TNotifyEvent(this, &TCustomChartElement::StyleChanged));
    pen_ = CreatePen();
}

TCustomChartElement::~TCustomChartElement() = default;

void TCustomChartElement::BeforeDestruction()
{
    // Leaving the chart has to happen while the object is still whole: TChartSeries overrides
    // SetParentChart to detach itself, and from this class' destructor that override could no
    // longer be reached.
    SetParentChart(nullptr);
    TComponent::BeforeDestruction();
}

void TCustomChartElement::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TCustomChartElement*>(source)) {
        // Written straight to the field, so copying the active state sends no seActiveChanged
        // event, unlike TChartSeries::SetActive.
        active_ = other->active_;
        brush_->Assign(other->brush_.get());
        pen_->Assign(other->pen_.get());
        SetTag(other->Tag());
        return;
    }
    TComponent::Assign(source);
}

std::unique_ptr<TZebPen> TCustomChartElement::CreatePen()
{
    return std::make_unique<TZebPen>(TNotifyEvent(this, &TCustomChartElement::StyleChanged));
}

void TCustomChartElement::SetActive(bool value) { Change(active_, value); }

void TCustomChartElement::SetParentChart(TCustomAxisPanel* value) { parentChart_ = value; }

void TCustomChartElement::SetBrush(TZebBrush* value) { brush_->Assign(value); }

void TCustomChartElement::SetPen(TZebPen* value) { pen_->Assign(value); }

TComponent* TCustomChartElement::GetParentComponent() const { return parentChart_; }

void TCustomChartElement::SetParentComponent(TComponent* value)
{
    // A parent that is not an axis panel is ignored and the element keeps the chart it has.
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(value)) SetParentChart(chart);
}

void TCustomChartElement::ReadState(TReader& reader)
{
    // Properties at their default are left out of the stored form. Setting the defaults first
    // makes an omitted property read back as its default, even where a constructor started with
    // another value.
    ApplyPublishedDefaults(*this, &TComponent::StaticClass());
    TComponent::ReadState(reader);
}

void TCustomChartElement::InvalidateChart()
{
    if (parentChart_) parentChart_->Invalidate();
}

void TCustomChartElement::StyleChanged(TObject*) { InvalidateChart(); }

TChartValueLists::~TChartValueLists()
{
    // The lists are owned here. The series' xValues_ and yValues_ are plain pointers to two of
    // them and must not be deleted separately.
    for (TChartValueList* list : lists_) delete list;
}

// ---- custom series ----

TCustomChartSeries::~TCustomChartSeries() = default;

void TCustomChartSeries::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TCustomChartSeries*>(source)) {
        title_ = other->title_;
        // A source without legend settings passes null, which removes the ones this series had.
        SetLegend(other->legend_.get());
        identifier_ = other->identifier_;
        style_ = other->style_;
    }
    TCustomChartElement::Assign(source);
}

void TCustomChartSeries::SetTitle(const String& value) { Change(title_, value); }

TSeriesLegend* TCustomChartSeries::Legend()
{
    if (!legend_) legend_ = std::make_unique<TSeriesLegend>(ParentChart());
    return legend_.get();
}

// Copies value into the series' own legend object and takes no ownership of it. Null drops that
// object, after which ShowInLegend answers true and LegendTitle is empty again.
void TCustomChartSeries::SetLegend(TSeriesLegend* value)
{
    if (!value) {
        if (legend_) {
            legend_.reset();
            InvalidateChart();
        }
        return;
    }
    Legend()->Assign(value);
}

bool TCustomChartSeries::ShowInLegend() const { return !legend_ || legend_->Visible(); }

void TCustomChartSeries::SetShowInLegend(bool value)
{
    // A series without a legend object counts as shown, but the early return also asks for the
    // object, so the first call makes one even when value is true. CopyAppearance tests HasLegend
    // before calling for that reason.
    if (ShowInLegend() == value && legend_) return;
    Legend()->SetVisible(value);
    InvalidateChart();
}

String TCustomChartSeries::LegendTitle() const { return legend_ ? legend_->Text() : String(); }

void TCustomChartSeries::SetLegendTitle(const String& value)
{
    // An empty text is what a missing legend object already answers, so none is made for it.
    if (!legend_ && value.empty()) return;
    Legend()->SetText(value);
}

void TCustomChartSeries::AddedToChart()
{
    if (legend_) legend_->SetParentPanel(ParentChart());
}

int TCustomChartSeries::IndexInChart() const
{
    // The cast relies on the object being a TChartSeries; a class derived straight from
    // TCustomChartSeries could not use this. Without a chart the index is -1.
    return ParentChart() ? ParentChart()->IndexOfSeries(static_cast<const TChartSeries*>(this)) : -1;
}

String TCustomChartSeries::GetFallbackName() const
{
    // An unnamed series is numbered from 1 by its place in the chart, so the one at index 2 gets
    // the number 3. The number changes when series before it come or go. Without a chart the empty
    // name is returned.
    if (!Name().empty() || !ParentChart()) return Name();
    return TxtSeries + IntToStr(IndexInChart() + 1);
}

String TCustomChartSeries::GetTitleOrName(bool clean) const
{
    // A title of blanks alone counts as none. CleanLegendText applies to a title; the fallback
    // name is returned as it is.
    if (!Trim(title_).empty()) return clean ? CleanLegendText(title_) : title_;
    return GetFallbackName();
}

bool TCustomChartSeries::IsSameKind(const TCustomChartSeries* other) const
{
    // True when either class derives from the other. Two classes with a common base both match the
    // base but not each other, so the relation cannot be chained.
    return other && (InheritsFrom(other->ClassType()) || other->InheritsFrom(ClassType()));
}

void TCustomChartSeries::ApplyGallery3D(bool view3D)
{
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetView3D(view3D);
}

void TCustomChartSeries::RemovedFromChart()
{
    if (legend_) legend_->SetParentPanel(nullptr);
    // Stored directly because SetParentChart(nullptr) would ask the chart to detach this series
    // again while the old pointer is still in place.
    storeParentChart(nullptr);
}

void TCustomChartSeries::DefineProperties(TFiler& filer)
{
    TCustomChartElement::DefineProperties(filer);
    filer.DefineProperty(
        "Identifier", [this](TReader& reader) { identifier_ = reader.ReadString(); },
        [this](TWriter& writer) { writer.WriteString(identifier_); }, !identifier_.empty());
    // Six flags, bit by bit; the editor gives them their meaning.
    filer.DefineProperty(
        "Style",
        [this](TReader& reader) {
            const int bits = reader.ReadInteger();
            // Higher bits are dropped, so a stored 0x45 becomes 0x05. As with the identifier, the
            // last argument leaves an empty set out of the stored form.
            style_ = TChartSeriesStyles::FromMask(static_cast<unsigned>(bits) & 0x3F);
        },
        [this](TWriter& writer) { writer.WriteInteger(static_cast<Int64>(style_.Mask())); }, !style_.Empty());
}

// ---- series: life cycle ----

TChartSeries::TChartSeries(TComponent* owner) : TCustomChartSeries(owner)
{
    // X and Y take places 0 and 1 in valueLists_, and loops over the extra lists therefore start
    // at 2. X is ascending by default, so points are kept in X order and not in the order they
    // were added.
    xValues_ = new TChartValueList(this, TxtX);
    xValues_->SetOrder(loAscending);
    yValues_ = new TChartValueList(this, TxtY);
    valueFormat_ = TxtValueFormat;
    percentFormat_ = TxtPercentFormat;
}

TChartSeries::~TChartSeries()
{
    // Held on the stack: BeforeDestruction has not run.
    teardown();
    SetParentChart(nullptr);
}

void TChartSeries::BeforeDestruction()
{
    teardown();
    TCustomChartSeries::BeforeDestruction();
}

// Runs once, from BeforeDestruction or from the destructor, whichever comes first; tornDown_
// guards the second call. It also makes RemoveDataSource stop at dropping the pointer from then
// on.
void TChartSeries::teardown()
{
    if (tornDown_) return;
    tornDown_ = true;
    // The function belongs to the series and is freed with it. Both pointers and the free
    // notification are undone first, so that Free finds no way back into a series that is being
    // taken down.
    if (TZebFunction* function = function_) {
        function_ = nullptr;
        function->StoreOutput(nullptr);
        function->RemoveFreeNotification(this);
        function->Free();
    }
    // Has to come before dataSources_ is reset, because the sources whose back links are removed
    // are found through that list.
    UnlinkFromSources();
    if (dataSources_) {
        // linkSource asks for a free notification from sources that are not series; series are
        // tied by linked_ instead, so they have none to withdraw here.
        for (TComponent* source : *dataSources_)
            if (!dynamic_cast<TChartSeries*>(source)) source->RemoveFreeNotification(this);
        dataSources_.reset();
    }
    // Dependants lose their pointer to this series. As linked_ is gone before RemoveAllPoints
    // runs, its dnCleared notice reaches nobody and the dependants keep the points they hold.
    if (linked_) {
        for (TChartSeries* dependant : std::vector<TChartSeries*>(linked_->begin(), linked_->end()))
            if (dependant->dataSources_) {
                auto& items = dependant->dataSources_->items_;
                items.erase(std::remove(items.begin(), items.end(), this), items.end());
            }
        linked_.reset();
    }
    RemoveAllPoints();
    visuals_.reset();
    pictures_.reset();
    selected_.reset();
}

void TChartSeries::SetActive(bool value)
{
    if (Active() == value) return;
    TCustomChartSeries::SetActive(value);
    // Sent after the new state is stored, so listeners that ask the series get the new answer. An
    // unchanged value returns early and sends nothing.
    if (ParentChart()) ParentChart()->BroadcastSeriesEvent(this, seActiveChanged);
}

void TChartSeries::SetTitle(const String& value)
{
    if (Title() == value) return;
    TCustomChartSeries::SetTitle(value);
    if (ParentChart()) ParentChart()->BroadcastSeriesEvent(this, seTitleChanged);
}

void TChartSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCustomAxisPanel* old = ParentChart();
    if (old == value) return;
    // The parent pointer is not written in this method: it changes as the chart detaches and adds
    // the series, and RemovedFromChart clears it. ResolveAxes then drops axis pointers that belong
    // to the old chart.
    if (old) old->DetachSeries(this);
    if (value) value->AddSeries(this);
    ResolveAxes();
}

// The chart must already be stored as parent, since it is used without a test. Axes are resolved
// before RefreshData because new sample points take their ranges from them.
void TChartSeries::AddedToChart()
{
    TCustomChartSeries::AddedToChart();
    if (TSeriesMarks* marks = MarksOrNull()) marks->SetParentPanel(ParentChart());
    if (seriesColor_ == clAutomatic) SetPickedColor(ParentChart()->PickFreeColor(true, this));
    ResolveAxes();
    RefreshData();
}

void TChartSeries::RemovedFromChart()
{
    // The chart shows its own cursor again when it shows this series' one.
    if (TCustomAxisPanel* chart = ParentChart(); chart && chart->Cursor() == cursor_)
        chart->SetCursor(chart->OwnCursor());
    UnlinkFromSources();
    if (TSeriesMarks* marks = MarksOrNull()) marks->SetParentPanel(nullptr);
    // Last, because it clears the parent chart that the steps above still ask for.
    TCustomChartSeries::RemovedFromChart();
}

void TChartSeries::SetXValues(TChartValueList* value)
{
    xValues_->Assign(value);
    InvalidateChart();
}

void TChartSeries::SetYValues(TChartValueList* value)
{
    yValues_->Assign(value);
    InvalidateChart();
}

// Exchanges the roles of the lists: X now holds the values and Y the positions. Y therefore takes
// over the sort order X had, and X is left unsorted.
void TChartSeries::MakeHorizontal()
{
    yMandatory_ = false;
    yValues_->SetOrder(xValues_->Order());
    xValues_->SetOrder(loNone);
}

// Compares names without regard to case, among the extra lists from place 2 on. A name not found
// there gives the mandatory list and never null, so a caller cannot tell a miss from a request for
// the main values.
TChartValueList* TChartSeries::FindValueList(const String& name) const
{
    const String wanted = LowerCase(name);
    for (int i = 2; i < valueLists_.Count(); ++i)
        if (LowerCase(valueLists_.ValueListAt(i)->Name()) == wanted) return valueLists_.ValueListAt(i);
    return MandatoryValueList();
}

// ---- adding points ----

void TChartSeries::ValuesModified(int index)
{
    // One point touches several lists. While holdModify_ is set their reports are merged into a
    // flag, which sendHeldModify turns into a single notice once the columns agree again.
    if (holdModify_) {
        heldModify_ = true;
        return;
    }
    NotifyDependents(dnModified, index);
}

// Sends the merged notice with index -1. direct names the reaction whose own notice follows, so
// that NotifyDependents can skip series that will handle that one; otherwise they would reload and
// then copy the same point again. Inside an update block the flag is just cleared, as the closing
// bulk notice covers it.
void TChartSeries::sendHeldModify(TSeriesReaction direct)
{
    if (!heldModify_) return;
    heldModify_ = false;
    if (updateCount_ > 0) return;
    directReaction_ = direct;
    hasDirectReaction_ = true;
    try {
        NotifyDependents(dnModified, -1);
    } catch (...) {
        // Cleared on failure too: a flag left set would make later, unrelated changes skip
        // dependants.
        hasDirectReaction_ = false;
        throw;
    }
    hasDirectReaction_ = false;
}

void TChartSeries::insertColor(int index, TColor color)
{
    // The colour column exists only once some point has a colour of its own. The values are
    // already inserted here, so Count() includes the new point: colouring the sixth point first
    // makes five automatic entries and then inserts the sixth.
    if (!hasColors_) {
        if (color == clAutomatic) return;
        colors_.assign(static_cast<size_t>(Count() - 1), clAutomatic);
        hasColors_ = true;
    }
    colors_.insert(colors_.begin() + index, color);
    // Null points are marked by their colour, and nullCount_ follows the number of such entries.
    // Code that changes colors_ has to keep the two in step.
    if (color == clNullPoint) ++nullCount_;
}

// Returns the index the point was given, which can be before the end in a sorted series, or -1
// when the onBeforeAdd_ handler refuses it. The pending values are set before the handler runs and
// read after it, so lists are untouched by a refused point.
int TChartSeries::InsertXY(double x, double y, const String& label, TColor color)
{
    xValues_->SetPendingValue(x);
    yValues_->SetPendingValue(y);
    if (onBeforeAdd_ && !onBeforeAdd_(this)) return -1;
    int index;
    {
        const TScopedValue hold(holdModify_, true);
        heldModify_ = false;
        TChartValueList* order = OrderValueList();
        // The ordering list chooses the position; the others must insert at that same index or the
        // columns would no longer describe the same points.
        index = order->InsertPendingValue();
        for (int i = 0; i < valueLists_.Count(); ++i) {
            TChartValueList* list = valueLists_.ValueListAt(i);
            if (list != order) list->InsertAt(index, list->PendingValue());
        }
        insertColor(index, color);
        // An empty label needs no entry while there are no labels at all. Once there are some, it
        // must be inserted too, or later labels would move to the wrong points.
        if (!label.empty() || labels_.Count() > 0) labels_.InsertLabel(index, label);
        if (pictures_) pictures_->InsertEmpty(index);
    }
    // Dependants first get the general notice and then the one for this point. In an update block
    // neither is sent and onAfterAdd_ is not called.
    if (updateCount_ == 0) {
        sendHeldModify(sraAdd);
        PointAdded(index);
    }
    heldModify_ = false;
    return index;
}

int TChartSeries::AppendMainValue(double value, const String& label, TColor color)
{
    // The missing coordinate is the current point count, so values appended to an empty series
    // land at 0, 1, 2. For a horizontal series the value goes to X and the count to Y.
    return yMandatory_ ? InsertXY(xValues_->Count(), value, label, color)
                       : InsertXY(value, yValues_->Count(), label, color);
}

int TChartSeries::AppendValue(double value, const String& label, TColor color)
{
    // Puts the value in Y whatever the orientation, unlike AppendMainValue.
    return InsertXY(xValues_->Count(), value, label, color);
}

// A null point still has a value and an index; the clNullPoint colour is what sets it apart.
int TChartSeries::AppendNull(const String& label) { return AppendMainValue(nullValue_, label, clNullPoint); }

int TChartSeries::AppendNullValue(double value) { return AppendMainValue(value, String(), clNullPoint); }

int TChartSeries::AppendNullXY(double x, double y, const String& label) { return InsertXY(x, y, label, clNullPoint); }

int TChartSeries::AppendValues(std::span<const double> values)
{
    TPointUpdateBlock block(*this);
    for (const double value : values) AppendMainValue(value);
    return static_cast<int>(values.size());
}

int TChartSeries::AppendXYValues(std::span<const double> x, std::span<const double> y)
{
    TPointUpdateBlock block(*this);
    // Missing Y values become 0 and surplus ones are ignored: three X and two Y give three points,
    // the last with Y = 0.
    for (size_t i = 0; i < x.size(); ++i) InsertXY(x[i], i < y.size() ? y[i] : 0);
    return static_cast<int>(x.size());
}

int TChartSeries::CopyPointValues(TChartSeries* source, int index)
{
    double x = source->XValues()->ValueAt(index);
    double y = source->YValues()->ValueAt(index);
    // Between series of different orientation the coordinates trade places: the point (3, 7) of a
    // vertical source becomes X = 7, Y = 3 in a horizontal series, so 7 stays the main value.
    if (source->YMandatory() != yMandatory_) std::swap(x, y);
    const int added = OrderValueList()->AddInOrder(yMandatory_ ? x : y);
    MandatoryValueList()->InsertAt(added, yMandatory_ ? y : x);
    for (int i = 2; i < valueLists_.Count(); ++i) {
        const TChartValueLists& theirs = source->ValueLists();
        // Extra lists are matched by place, not by name. One the source does not have gets 0,
        // which keeps it as long as the others.
        valueLists_.ValueListAt(i)->InsertAt(added, i < theirs.Count() ? theirs.ValueListAt(i)->ValueAt(index) : 0);
    }
    return added;
}

// Copies the point with its colour, label, picture and detail series. The onBeforeAdd_ handler is
// not asked, and added can differ from index when this series sorts its points.
int TChartSeries::CopyPoint(TChartSeries* source, int index)
{
    int added;
    {
        const TScopedValue hold(holdModify_, true);
        heldModify_ = false;
        added = CopyPointValues(source, index);
        insertColor(added, source->GetStoredColor(index));
        const String label = source->GetLabelAt(index);
        if (!label.empty() || labels_.Count() > 0) labels_.InsertLabel(added, label);
        if (TZebPicture* picture = source->pictures_ ? source->pictures_->PictureAt(index) : nullptr) {
            auto copy = std::make_unique<TZebPicture>();
            copy->Assign(picture);
            Pictures().Insert(added, std::move(copy));
        } else if (pictures_) {
            pictures_->InsertEmpty(added);
        }
        // The detail series is copied as a new object of the same class, owned by this series, so
        // that the two charts' points do not share one.
        if (source->detail_ && index < source->detail_->Count())
            if (TChartSeries* sub = source->detail_->GetSeriesAt(index)) {
                auto* copy = static_cast<TChartSeries*>(sub->ClassType().CreateComponent(this));
                copy->Assign(sub);
                Detail().InsertAt(added, copy);
            }
    }
    if (updateCount_ == 0) {
        sendHeldModify(sraAdd);
        PointAdded(added);
    }
    heldModify_ = false;
    return added;
}

// ---- reading and changing ----

void TChartSeries::SetPointX(int index, double value)
{
    xValues_->SetValueAt(index, value);
    InvalidateChart();
}

void TChartSeries::SetPointY(int index, double value)
{
    yValues_->SetValueAt(index, value);
    InvalidateChart();
}

String TChartSeries::GetPointLabel(int index) const { return labels_.GetLabel(index); }

// Made on the first call. Code that only looks tests the pointer instead, so a series without
// pictures does not acquire an empty list; Detail and Visuals follow the same pattern.
TZebPictureList& TChartSeries::Pictures()
{
    if (!pictures_) pictures_ = std::make_unique<TZebPictureList>();
    return *pictures_;
}

TSeriesDetail& TChartSeries::Detail()
{
    if (!detail_) detail_ = std::make_unique<TSeriesDetail>(this);
    return *detail_;
}

TVisualsList& TChartSeries::Visuals()
{
    if (!visuals_) visuals_ = std::make_unique<TVisualsList>(this);
    return *visuals_;
}

// ---- colours ----

// The colour the chart picked for an automatic series comes back through here and leaves it
// automatic, so it is never stored.
void TChartSeries::SetSeriesColor(TColor value)
{
    if (seriesColor_ == clAutomatic && value == pickedColor_) return;
    if (value == clAutomatic) return ResetSeriesColor();
    Change(seriesColor_, value);
    pickedColor_ = value;
    if (ParentChart()) ParentChart()->BroadcastSeriesEvent(this, seColorChanged);
}

void TChartSeries::SetPickedColor(TColor value)
{
    pickedColor_ = value;
    if (ParentChart()) ParentChart()->BroadcastSeriesEvent(this, seColorChanged);
}

void TChartSeries::SetColorEachPoint(bool value) { if (AssignIfChanged(colorEachPoint_, value)) PointColorChanged(-1); }

TColor TChartSeries::GetStoredColor(int index) const
{
    // A missing column or an index outside it reads as automatic, so callers need no range check
    // of their own.
    return hasColors_ && index >= 0 && index < static_cast<int>(colors_.size()) ? colors_[static_cast<size_t>(index)]
                                                                               : clAutomatic;
}

// The point's stored colour wins, then the series colour, or the palette by point index when
// colorEachPoint_ is set. A null point returns clNullPoint, as that is its stored colour.
TColor TChartSeries::GetPointColor(int index) const
{
    const TColor stored = GetStoredColor(index);
    if (stored != clAutomatic) return stored;
    if (!colorEachPoint_) return SeriesColor();
    return ParentChart() ? ParentChart()->PaletteColor(index) : DefaultPaletteColor(index);
}

void TChartSeries::SetPointColor(int index, TColor color)
{
    if (index < 0 || (!hasColors_ && color == clAutomatic)) return;
    while (Count() <= index) AppendNull();
    if (!hasColors_) {
        colors_.assign(static_cast<size_t>(Count()), clAutomatic);
        hasColors_ = true;
    }
    TColor& slot = colors_[static_cast<size_t>(index)];
    // The two comparisons give the change in null points: +1 when a normal point becomes null, -1
    // when a null one gets a real colour, 0 otherwise. It must be worked out before slot is
    // overwritten.
    nullCount_ += (color == clNullPoint) - (slot == clNullPoint);
    slot = color;
    PointColorChanged(index);
}

void TChartSeries::PointColorChanged(int) { InvalidateChart(); }

// ---- removing, clearing, reordering ----

void TChartSeries::RemovePoint(int index)
{
    if (index < 0 || index >= Count())
        throw ChartException(Format(TxtSeriesDeleteValueIndexOutOf, {index, Count() - 1}));
    {
        const TScopedValue hold(holdModify_, true);
        heldModify_ = false;
        // Each column that exists drops the same index inside the hold, before anybody is told; a
        // column left out would shift against the values for the points that follow.
        for (int i = 0; i < valueLists_.Count(); ++i) valueLists_.ValueListAt(i)->RemoveAt(index);
        if (hasColors_ && index < static_cast<int>(colors_.size())) {
            nullCount_ -= colors_[static_cast<size_t>(index)] == clNullPoint;
            colors_.erase(colors_.begin() + index);
        }
        labels_.DeleteRange(index, 1);
        if (pictures_) pictures_->DeleteRange(index, 1);
        if (visuals_) visuals_->DeleteRange(index, 1);
        if (detail_) detail_->DeleteRange(index, 1);
        if (TSeriesMarks* marks = MarksOrNull()) marks->RemoveMarkAt(index);
    }
    // The general notice goes first and is skipped by plain dependants that react to deletions.
    // They then remove the point at the same index on dnDeleted instead of reloading.
    sendHeldModify(sraDelete);
    NotifyDependents(dnDeleted, index);
    if (Active()) InvalidateChart();
}

void TChartSeries::RemovePoints(int index, int quantity, bool resequence)
{
    // Unlike RemovePoint this ignores a bad start without throwing, and the run is cut at the end:
    // index 8 and quantity 5 in a series of 10 remove 2 points.
    if (index < 0 || quantity <= 0 || index >= Count()) return;
    quantity = std::min(quantity, Count() - index);
    {
        const TScopedValue hold(holdModify_, true);
        heldModify_ = false;
        for (int i = 0; i < valueLists_.Count(); ++i) valueLists_.ValueListAt(i)->RemoveRange(index, quantity);
        if (hasColors_) {
            const int end = std::min(index + quantity, static_cast<int>(colors_.size()));
            if (index < end) {
                // Null points must be counted before the erase, while their colours are still
                // there.
                nullCount_ -= static_cast<int>(std::count(colors_.begin() + index, colors_.begin() + end, clNullPoint));
                colors_.erase(colors_.begin() + index, colors_.begin() + end);
            }
            if (colors_.empty()) hasColors_ = false;
        }
        labels_.DeleteRange(index, quantity);
        if (pictures_) pictures_->DeleteRange(index, quantity);
        if (visuals_) visuals_->DeleteRange(index, quantity);
        if (detail_) detail_->DeleteRange(index, quantity);
        // Items go with their points too, so that later marks keep their own texts.
        if (TSeriesMarks* marks = MarksOrNull())
            for (int i = 0; i < quantity; ++i) marks->RemoveMarkAt(index);
    }
    sendHeldModify(sraDelete);
    // The index -1 stands for a run, on which dependants that react to deletions load the whole
    // source again.
    NotifyDependents(dnDeleted, -1);
    if (Active()) InvalidateChart();
    if (resequence) IndependentValueList()->FillWithIndexes();
}

void TChartSeries::ResetPointLists()
{
    for (int i = 0; i < valueLists_.Count(); ++i) valueLists_.ValueListAt(i)->RemoveAll();
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<TColor>().swap(colors_);
    hasColors_ = false;
    nullCount_ = 0;
    labels_.Clear();
    if (pictures_) pictures_->Clear();
    if (visuals_ && visuals_->Count()) visuals_->Clear();
    detail_.reset();
    if (TSeriesMarks* marks = MarksOrNull()) marks->ClearMarkData();
}

void TChartSeries::RemoveAllPoints()
{
    // The visible range is reset before the lists are emptied, so it does not refer to points that
    // no longer exist when the handler and the dependants run.
    SetVisibleRange(-1, -1);
    ResetPointLists();
    if (onClearValues_) onClearValues_(this);
    NotifyDependents(dnCleared);
    if (function_) function_->HandleSeriesCleared();
    // Teardown comes through here as well, so a chart that is being destroyed is not asked to
    // repaint.
    if (Active() && ParentChart() && !ParentChart()->IsDestroying()) InvalidateChart();
}

// Both indexes must be below Count(), as the colours are reached without a check. Optional columns
// are swapped only when they have entries.
void TChartSeries::SwapPoints(int a, int b)
{
    for (int i = 0; i < valueLists_.Count(); ++i) valueLists_.ValueListAt(i)->SwapValues(a, b);
    if (hasColors_) std::swap(colors_[static_cast<size_t>(a)], colors_[static_cast<size_t>(b)]);
    if (labels_.Count() > 0) labels_.SwapLabels(a, b);
    if (visuals_ && visuals_->Count() > 0) visuals_->Swap(a, b);
    if (pictures_ && pictures_->Count() > 0) pictures_->Swap(a, b);
    if (detail_ && detail_->Count() > 0) detail_->Swap(a, b);
    // A dragged box and an item's own text belong to their point.
    if (TSeriesMarks* marks = MarksOrNull()) marks->SwapMarkData(a, b);
}

// less compares original point indexes. The complete order is found before the first exchange, so
// less may read the values in place. Equal points keep their order because the sort is stable.
void TChartSeries::sortPoints(const std::function<bool(int, int)>& less)
{
    const int n = Count();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    // Point order[k] goes to position k, by exchanges only, so every column moves with it.
    std::vector<int> at(order.size()), pos(order.size());
    // at[k] is the original point now at position k and pos[p] is where original point p is now.
    // Values 30, 10, 20 give order 1, 2, 0. Exchanging 0 and 1 makes 10, 30, 20 and moves point 0
    // to position 1; exchanging 1 and 2 makes 10, 20, 30, and point 0 is then already in place.
    std::iota(at.begin(), at.end(), 0);
    std::iota(pos.begin(), pos.end(), 0);
    TPointUpdateBlock block(*this);
    for (int k = 0; k < n; ++k) {
        const int want = order[static_cast<size_t>(k)];
        const int from = pos[static_cast<size_t>(want)];
        if (from == k) continue;
        SwapPoints(k, from);
        const int displaced = at[static_cast<size_t>(k)];
        // Both maps are updated after an exchange: the displaced point is looked for by its new
        // position in a later round, and a stale entry would fetch the wrong one.
        pos[static_cast<size_t>(displaced)] = from;
        at[static_cast<size_t>(from)] = displaced;
        at[static_cast<size_t>(k)] = want;
        pos[static_cast<size_t>(want)] = k;
    }
}

void TChartSeries::SortPointsByLabel(TChartListOrder order)
{
    if (order == loNone) return;
    sortDirection_ = order == loAscending ? 1 : -1;
    const bool ignoreCase = labels_.IgnoreCase();
    const auto compare = [this, ignoreCase](int a, int b) {
        const String la = labels_.GetLabel(a), lb = labels_.GetLabel(b);
        int result = la.compare(lb);
        // With case ignored, the lower-case texts decide when they differ. Texts that differ only
        // in case, such as Apple and apple, keep the exact comparison, so they still have a fixed
        // order.
        if (ignoreCase) {
            const String ua = LowerCase(la), ub = LowerCase(lb);
            if (ua != ub) result = ua.compare(ub);
        }
        result = result < 0 ? -1 : result > 0 ? 1 : 0;
        return result * sortDirection_;
    };
    {
        TPointUpdateBlock block(*this);
        sortPoints([&](int a, int b) { return compare(a, b) < 0; });
        sortDirection_ = 0;
        // The points still carry the positions they had before the sort. Renumbering makes the
        // label order the order along the independent axis.
        IndependentValueList()->FillWithIndexes();
    }
    InvalidateChart();
}

void TChartSeries::SortByValueList(TChartValueList* list, TChartListOrder order)
{
    if (order == loNone) return;
    // The pointer is read only while sortPoints works out the order, before any value moves.
    const double* values = list->Values();
    if (order == loAscending)
        sortPoints([values](int a, int b) { return values[a] < values[b]; });
    else
        sortPoints([values](int a, int b) { return values[a] > values[b]; });
}

void TChartSeries::ApplyValueOrder()
{
    bool sorted = false;
    TChartValueList* mandatory = MandatoryValueList();
    TChartValueList* independent = IndependentValueList();
    if (mandatory->Order() != loNone) {
        SortByValueList(mandatory, mandatory->Order());
        // Renumbering keeps the result of the first sort. Points (0, 5) and (1, 9) sorted by
        // falling Y become (1, 9), (0, 5) and then (0, 9), (1, 5); with the old X values, the
        // ascending X sort below would undo it. Values read from a named source are left alone.
        if (independent->ValueSource().empty()) independent->FillWithIndexes();
        sorted = true;
    }
    if (independent->Order() != loNone) {
        SortByValueList(independent, independent->Order());
        sorted = true;
    }
    if (sorted) InvalidateChart();
}

// ---- sample data ----

int TChartSeries::RandomInt(int limit) { return Random(limit); }

// Chooses ranges in which random points look at home: those of the axes when the chart already has
// points, otherwise values from 0 to 1000 at positions 0 to count - 1. In the result X means the
// independent direction, whatever the orientation.
TChartSeries::TSampleRanges TChartSeries::ComputeSampleRanges(int count) const
{
    double minY = 0, maxY = 1000, minX = 0, maxX = count - 1;
    TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->MaxPointCount() > 0 && GetHorizAxis() && GetVertAxis()) {
        minY = chart->AxisExtreme(GetVertAxis(), true, false);
        maxY = chart->AxisExtreme(GetVertAxis(), false, false);
        // A single value gives no range to spread over, so one is made: 50 becomes 50 to 100, and
        // 0 becomes 0 to 1000.
        if (minY == maxY) {
            if (minY == 0)
                maxY = 1000;
            else
                maxY = 2 * minY;
        }
        minX = chart->AxisExtreme(GetHorizAxis(), true, true);
        maxX = chart->AxisExtreme(GetHorizAxis(), false, true);
        if (minX == maxX) maxX = minX == 0 ? count - 1 : 2 * minX;
        // The axis extremes are horizontal and vertical, while the result is independent and main.
        // For a horizontal series those are the other way round.
        if (!yMandatory_) {
            std::swap(minX, minY);
            std::swap(maxX, maxY);
        }
    } else if (xValues_->DateTime()) {
        // Dates count in days, so the samples begin at the start of today and stand one day apart.
        minX = std::floor(static_cast<double>(Now()));
        maxX = minX + count - 1;
    }
    TSampleRanges r{};
    r.startX = minX;
    // A single point has no interval to divide by; testing count avoids the division by zero. Five
    // points from 0 to 4 get a step of 1.
    r.stepX = count > 1 ? (maxX - minX) / (count - 1) : maxX - minX;
    r.minY = minY;
    r.spanY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
    // Starts at 0 to 99 percent of the span above the minimum: between 0 and 990 for 0 to 1000.
    r.firstY = RandomInt(100) * r.spanY * 0.01 + minY;
    return r;
}

void TChartSeries::AddRandomPoints(int count, bool valuesOnly)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    double x = r.startX, y = r.firstY;
    for (int i = 0; i < count; ++i) {
        // A random walk whose step lies between -12.5 and +12.25 percent of the span, so -125 to
        // 122.5 for a span of 1000. The absolute value folds a step below zero back above it.
        y = std::fabs(y + r.spanY * 0.25 * (RandomInt(100) / 100.0 - 0.5));
        if (valuesOnly)
            AppendMainValue(y);
        else if (yMandatory_)
            InsertXY(x, y);
        else
            InsertXY(y, x);
        x += r.stepX;
    }
}

void TChartSeries::FillWithSamples(int count)
{
    // 0 asks for the series' own sample count, and if that is not positive either, the class
    // default is used. A negative count goes to the class default directly.
    if (count == 0) count = sampleCount_;
    if (count <= 0) count = DefaultSampleCount();
    RemoveAllPoints();
    RandSeed = static_cast<std::uint32_t>(RandomInt(7774444));
    {
        TPointUpdateBlock block(*this);
        AddRandomPoints(count, false);
        ApplyValueOrder();
    }
    // Marks the points as replaceable: RefreshFromSources may generate samples again only while
    // manualData_ is false.
    manualData_ = false;
}

// ---- notifications and update blocks ----

void TChartSeries::PointAdded(int index)
{
    // The handler runs before dependants copy the point, so a change it makes to the point is what
    // they receive.
    if (onAfterAdd_) onAfterAdd_(this, index);
    NotifyDependents(dnAdded, index);
    if (Active()) InvalidateChart();
}

// Passes a change to the series that use this one as source. Nothing is sent during an update
// block. A bulk change reloads dependants whatever their reactions are; the other kinds are
// filtered by the reactions each dependant has chosen.
void TChartSeries::NotifyDependents(TDependantNotice kind, int index)
{
    if (updateCount_ > 0 || !linked_ || linked_->Count() == 0) return;
    // A dependant may relink while it reacts.
    const std::vector<TChartSeries*> dependants(linked_->begin(), linked_->end());
    for (TChartSeries* d : dependants) {
        const TSeriesReactions r = d->reactions_;
        switch (kind) {
        case dnCleared:
            if (r.Contains(sraClear)) d->RemoveAllPoints();
            break;
        case dnAdded:
            // A dependant with a function cannot take over single points, because its values are
            // computed from the source. It is brought up to date by dnModified, if it has
            // sraModify.
            if (r.Contains(sraAdd) && !d->function_) d->CopyPoint(this, index);
            break;
        case dnDeleted:
            if (r.Contains(sraDelete) && !d->function_) {
                // A run names no point: the dependant takes the source again.
                if (index < 0)
                    d->ReloadFromSource(this);
                else
                    d->SourcePointDeleted(this, index);
            }
            break;
        case dnBulkChange:
            d->ReloadFromSource(this);
            break;
        case dnModified:
            if (!r.Contains(sraModify)) break;
            // The point being added or removed reaches this dependant by its own notice.
            if (hasDirectReaction_ && r.Contains(directReaction_) && !d->function_) break;
            d->ReloadFromSource(this);
            break;
        default:
            break;
        }
    }
}

void TChartSeries::EndPointUpdate()
{
    // A call without an open block is ignored. Blocks can be nested, and only the outermost end
    // sends the notice.
    if (updateCount_ == 0) return;
    if (--updateCount_ == 0) NotifyBulkChange();
}

void TChartSeries::NotifyBulkChange()
{
    // Dependants are updated before the chart's listeners hear of the change, so a listener that
    // reads them finds the new values.
    NotifyDependents(dnBulkChange);
    if (ParentChart()) ParentChart()->BroadcastSeriesEvent(this, seValuesChanged);
}

void TChartSeries::RefreshData()
{
    // Refreshing is dropped, not postponed, during an update block. A series in a chart leaves the
    // loading to the chart; one without loads itself.
    if (updateCount_ > 0) return;
    if (ParentChart())
        ParentChart()->RefreshSeriesData(this);
    else
        RefreshFromSources();
}

// When true, empty series get sample points in a running program as well as at design time.
bool AlwaysSampleData = false;

// Takes the first case that fits: a source series or source component, then a function that works
// without one, then samples for a series with no data of its own. While loading it does nothing,
// since Loaded links the sources and refreshes afterwards.
void TChartSeries::RefreshFromSources()
{
    if (IsLoading()) return;
    if (TComponent* source = DataSource()) {
        if (auto* series = dynamic_cast<TChartSeries*>(source))
            ReloadFromSource(series);
        else if (auto* seriesSource = dynamic_cast<TZebSeriesSource*>(source))
            seriesSource->LoadIfActive();
    } else if (function_ && function_->NeedsNoSource) {
        TPointUpdateBlock block(*this);
        RemoveAllPoints();
        function_->RecomputeFrom(nullptr);
    } else if (!manualData_ && (IsDesigning() || AlwaysSampleData)) {
        FillWithSamples(DefaultSampleCount());
    }
}

// Replaces the points inside one update block, so the series fed from this one receive a single
// bulk notice and not one for the clearing and one per point. A source that is not accepted leaves
// the series empty.
void TChartSeries::ReloadFromSource(TChartSeries* source)
{
    TPointUpdateBlock block(*this);
    RemoveAllPoints();
    if (function_) {
        // A function produces new values, so the date setting of both lists is taken from the
        // source; plain point copies leave it as it is.
        xValues_->SetDateTime(source->XValues()->DateTime());
        yValues_->SetDateTime(source->YValues()->DateTime());
        function_->RecomputeFrom(source);
    } else if (AcceptsSourceSeries(source)) {
        for (int i = 0; i < source->Count(); ++i) CopyPoint(source, i);
    }
}

void TChartSeries::SourcePointDeleted(TChartSeries*, int index)
{
    // The series may hold fewer points than its source, and RemovePoint throws for an index out of
    // range.
    if (index < Count()) RemovePoint(index);
}

// ---- sources and functions ----

TComponent* TChartSeries::DataSource() const { return HasDataSources() ? dataSources_->Items(0) : nullptr; }

bool TChartSeries::IsDataSourceStored() const { return dataSources_ && dataSources_->Count() == 1; }

TDataSourcesList& TChartSeries::DataSources()
{
    if (!dataSources_) dataSources_ = std::make_unique<TDataSourcesList>(this);
    return *dataSources_;
}

void TChartSeries::SetDataSource(TComponent* value)
{
    // Null removes the first source; anything else replaces the current ones through
    // AddSourceChecked and can throw.
    if (value)
        AddSourceChecked(value, true);
    else if (TComponent* current = DataSource())
        RemoveDataSource(current);
}

bool TChartSeries::FunctionAcceptsSource(TChartSeries* series) const
{
    return !function_ || function_->AcceptsSource(series);
}

// Returns the new source's position, or -1 if it is already linked. The tests run before the old
// sources are cleared, so a refused source leaves the existing links as they were. Without a chart
// to ask, another series that the function accepts is the one kind allowed.
int TChartSeries::AddSourceChecked(TComponent* component, bool replace)
{
    auto* series = dynamic_cast<TChartSeries*>(component);
    if (TCustomAxisPanel* chart = ParentChart()) {
        if (!chart->IsAcceptableSource(this, component)) {
            const String name = component->Name().empty() ? component->ClassName() : component->Name();
            throw ChartException(Format(TxtNoValidDataSource, {name}));
        }
    } else if (!series || series == this || !FunctionAcceptsSource(series)) {
        throw ChartException(TxtNoParentChartToValidateDataSource);
    }
    if (dataSources_ && dataSources_->IndexOf(component) >= 0) return -1;
    if (series) CheckNoCircularSource(series);
    // While loading, sources add up, as several may be read one after another.
    if (replace && !IsLoading() && HasDataSources()) dataSources_->Clear();
    linkSource(component);
    const int position = dataSources_->Count() - 1;
    RefreshData();
    return position;
}

// Makes the link without checking it or refreshing, which is up to the caller. A series source
// gets a back link in its linked_, through which it sends notices; another component is watched by
// free notification, so that its pointer is dropped when it goes.
void TChartSeries::linkSource(TComponent* component)
{
    DataSources().items_.push_back(component);
    manualData_ = false;
    if (auto* series = dynamic_cast<TChartSeries*>(component)) {
        if (!series->linked_) series->linked_ = std::make_unique<TCustomSeriesList>();
        if (!series->linked_->Contains(this)) series->linked_->AppendSeries(this);
        return;
    }
    component->FreeNotification(this);
    if (auto* source = dynamic_cast<TZebSeriesSource*>(component)) source->MoveToSeries(this);
}

void TChartSeries::RemoveDataSource(TComponent* component)
{
    // A series that is going away just forgets the pointer: refreshing here would load points into
    // an object being destroyed.
    if (IsDestroying() || tornDown_) {
        if (dataSources_) {
            auto& items = dataSources_->items_;
            items.erase(std::remove(items.begin(), items.end(), component), items.end());
        }
        return;
    }
    component->RemoveFreeNotification(this);
    if (ParentChart() && DataSource()) ParentChart()->DetachSourceComponent(this, DataSource());
    if (!dataSources_) return;
    // The first source is the one DataSource() reports, and removing it clears the whole list. A
    // later one is taken out singly, together with its back link.
    if (component == DataSource()) {
        dataSources_->Clear();
    } else {
        const int index = dataSources_->IndexOf(component);
        if (index < 0) return;
        dataSources_->items_.erase(dataSources_->items_.begin() + index);
        if (auto* series = dynamic_cast<TChartSeries*>(component); series && series->linked_)
            series->linked_->Remove(this);
    }
    RefreshData();
}

// Follows the sources, and their sources in turn, without recursion. If A reads B and B reads C, A
// depends on C. The seen set keeps a source that is reached by two ways from being searched twice
// and ends the search even in a loop.
bool TChartSeries::DependsOn(const TChartSeries* series) const
{
    std::unordered_set<const TChartSeries*> seen;
    std::vector<const TChartSeries*> pending{this};
    while (!pending.empty()) {
        const TChartSeries* s = pending.back();
        pending.pop_back();
        if (!s->dataSources_) continue;
        for (TComponent* c : *s->dataSources_) {
            auto* source = dynamic_cast<const TChartSeries*>(c);
            if (!source) continue;
            if (source == series) return true;
            if (seen.insert(source).second) pending.push_back(source);
        }
    }
    return false;
}

void TChartSeries::CheckNoCircularSource(TChartSeries* candidate) const
{
    // A candidate that already reads from this series, directly or through others, would make the
    // two reload each other without end.
    if (candidate == this || candidate->DependsOn(this))
        throw ChartException(TxtCircularSeriesDependencesAreNot);
}

// Removes the back links only. dataSources_ keeps its entries, so the series still knows its
// sources but no longer gets their notices.
void TChartSeries::UnlinkFromSources()
{
    if (!dataSources_) return;
    for (TComponent* c : *dataSources_)
        if (auto* series = dynamic_cast<TChartSeries*>(c); series && series->linked_) series->linked_->Remove(this);
}

// The series becomes the function's owner: its previous function is freed, and a function taken
// from another series is unhooked there first, so that no two series point to it.
void TChartSeries::AttachFunction(TZebFunction* function)
{
    if (function == function_) return;
    if (TZebFunction* old = function_) {
        // Cleared before Free, so that nothing called during the destruction finds the old
        // function through this series.
        function_ = nullptr;
        old->StoreOutput(nullptr);
        old->RemoveFreeNotification(this);
        old->Free();
    }
    if (function) {
        if (TChartSeries* previous = function->OutputSeries(); previous && previous != this) {
            previous->function_ = nullptr;
            function->RemoveFreeNotification(previous);
        }
        function_ = function;
        function->StoreOutput(this);
        manualData_ = false;
        function->FreeNotification(this);
    }
    RefreshData();
}

// Lets the function go without freeing it, whereas AttachFunction(nullptr) frees it. The caller
// has to look after the object.
void TChartSeries::ForgetFunction()
{
    if (!function_) return;
    function_->RemoveFreeNotification(this);
    function_->StoreOutput(nullptr);
    function_ = nullptr;
    RefreshData();
}

void TChartSeries::Notification(TComponent* component, TOperation operation)
{
    TCustomChartSeries::Notification(component, operation);
    if (operation != opRemove) return;
    // The component is already being freed, so the pointer is only dropped. The computed points
    // stay; losing a data source, in contrast, goes through RemoveDataSource and refreshes.
    if (component == function_) {
        function_ = nullptr;
    } else if (visuals_ && component == visuals_->Template()) {
        visuals_->TemplateFreed();
    } else if (dataSources_ && dataSources_->IndexOf(component) >= 0) {
        RemoveDataSource(component);
    }
}

void TChartSeries::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TCustomChartSeries::GetChildren(proc, root);
    // Reporting the function as a child lets it be written with the series.
    if (function_) proc(function_);
}

// Sources are stored by name and can be found only now that the owner's components exist. The
// stored list replaces links made during reading, and the data is loaded once, after the last
// source is linked.
void TChartSeries::Loaded()
{
    TCustomChartSeries::Loaded();
    if (storedSourceNames_ && !storedSourceNames_->empty()) {
        if (dataSources_) {
            // Back links are removed while the list still names the sources; after the clear they
            // could not be found.
            UnlinkFromSources();
            dataSources_->items_.clear();
        }
        TComponent* owner = Owner();
        for (const String& name : *storedSourceNames_) {
            TComponent* source = owner ? owner->FindComponent(name) : nullptr;
            // A name that finds nothing, or a source that would feed this series from itself, is
            // left out.
            auto* series = dynamic_cast<TChartSeries*>(source);
            if (!source || source == this || (series && series->DependsOn(this))) continue;
            if (dataSources_ && dataSources_->IndexOf(source) >= 0) continue;
            linkSource(source);
        }
    }
    storedSourceNames_.reset();
    RefreshData();
}

// ---- axes ----

void TChartSeries::SetHorizAxis(THorizAxis value)
{
    horizAxis_ = value;
    // While loading, a custom axis read earlier stays, so the result does not depend on the order
    // in which the properties arrive.
    if (value != aCustomHorizAxis && !IsLoading()) customHorizAxis_ = nullptr;
    ResolveAxes();
    InvalidateChart();
}

void TChartSeries::SetVertAxis(TVertAxis value)
{
    vertAxis_ = value;
    if (value != aCustomVertAxis && !IsLoading()) customVertAxis_ = nullptr;
    ResolveAxes();
    InvalidateChart();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* axis)
{
    customHorizAxis_ = axis;
    horizAxis_ = aCustomHorizAxis;
    ResolveAxes();
    InvalidateChart();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* axis)
{
    customVertAxis_ = axis;
    vertAxis_ = aCustomVertAxis;
    ResolveAxes();
    InvalidateChart();
}

// Keeps the chosen axes as direct pointers, and has to run again when the choice or the chart
// changes. A custom choice without an axis falls back to the bottom or left one, and so does the
// setting for both axes; IsBoundToAxis adds the other side.
void TChartSeries::ResolveAxes()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) {
        horizAxisObject_ = vertAxisObject_ = nullptr;
        return;
    }
    if (horizAxis_ == aTopAxis)
        horizAxisObject_ = chart->TopAxis();
    else if (horizAxis_ == aCustomHorizAxis && customHorizAxis_)
        horizAxisObject_ = customHorizAxis_;
    else
        horizAxisObject_ = chart->BottomAxis();
    if (vertAxis_ == aRightAxis)
        vertAxisObject_ = chart->RightAxis();
    else if (vertAxis_ == aCustomVertAxis && customVertAxis_)
        vertAxisObject_ = customVertAxis_;
    else
        vertAxisObject_ = chart->LeftAxis();
}

bool TChartSeries::IsBoundToAxis(const TChartAxis* axis) const
{
    if (!DependsOnAxes()) return false;
    // The depth axis has no horizontal or vertical choice to compare with, so a series that uses
    // axes at all counts as bound to it.
    if (axis->IsDepthAxis()) return true;
    if (axis->Horizontal()) return horizAxis_ == aBothHorizAxis || axis == horizAxisObject_;
    return vertAxis_ == aBothVertAxis || axis == vertAxisObject_;
}

// Null means the axis does not belong to this series; callers must test for it before reading
// values.
TChartValueList* TChartSeries::GetAxisValueList(const TChartAxis* axis) const
{
    if (!IsBoundToAxis(axis)) return nullptr;
    return axis->Horizontal() ? xValues_ : yValues_;
}

// The value axis shows values even when the points have labels. On the other axis, texts are
// preferred once at least one label is not empty.
TAxisLabelStyle TChartSeries::PreferredLabelStyle(const TChartAxis* axis) const
{
    if (IsXYZSeries() || axis == GetValueAxis()) return talValue;
    if (PlacesByPointIndex()) return talPointValue;
    return labels_.NonEmptyCount() > 0 ? talText : talValue;
}

// ---- 3-D placement ----

void TChartSeries::ReserveZSlot()
{
    TCustomAxisPanel* chart = ParentChart();
    // Slots exist only in a 3-D view; in a flat one the series all lie at slot 0.
    zSlot_ = chart && chart->View3D() ? chart->TakeZSlot() : 0;
}

void TChartSeries::SetDepth(int value)
{
    // Depths in pixels, added to the start of the series' slot and halved with it: bounded so that
    // those sums stay within an int (-1, automatic, among the values kept).
    constexpr int maxDepth = 1 << 20;
    Change(depth_, std::clamp(value, -maxDepth, maxDepth));
}

TChartSeries::TDepthRange TChartSeries::ComputeDepthRange() const
{
    const int perSeries = ParentChart() ? ParentChart()->SeriesDepth3D() : 0;
    TDepthRange r{};
    // With 20 per series and slot 2 the range is 40 to 60 and its middle 50. An own depth of 10
    // gives 40 to 50 and the middle 45; the slot's start does not move.
    r.start = perSeries * zSlot_;
    r.end = r.start + (depth_ == -1 ? perSeries : depth_);
    r.middle = (r.start + r.end) / 2;
    return r;
}

void TChartSeries::SetDepthRange(const TDepthRange& value)
{
    depthRange_ = value;
    if (TSeriesMarks* marks = MarksOrNull()) marks->SetZPosition(value.middle);
}

// Tells whether another active series lies at the same depth. XYZ series are passed over, and a
// flat view answers false although its slots are all 0.
bool TChartSeries::SharesZSlot() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->View3D()) return false;
    for (const TChartSeries* other : chart->SeriesList())
        if (other != this && other->Active() && !other->IsXYZSeries() && other->zSlot_ == zSlot_) return true;
    return false;
}

// Looks at the series listed before this one, so inactive series do not count and reaching this
// one ends the search. Of several active series in a slot, just one gets true.
bool TChartSeries::IsFirstInZSlot() const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return true;
    for (const TChartSeries* other : chart->SeriesList()) {
        if (other == this) return true;
        if (other->Active() && other->zSlot_ == zSlot_) return false;
    }
    return true;
}

// ---- gallery ----

void TChartSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const { add(TxtNormal); }

void TChartSeries::SetupGalleryPreview()
{
    FillWithSamples(4);
    TSeriesMarks& marks = Marks();
    // Marks start hidden, but small text, short callouts and every second mark are set up in case
    // a preview turns them on.
    marks.SetVisible(false);
    marks.Font()->SetSize(7);
    marks.Callout()->SetLength(4);
    marks.SetDrawEvery(2);
    SetColorEachPoint(true);
    if (TCustomAxisPanel* chart = ParentChart())
        SetSeriesColor(chart->PaletteColor(IndexInChart() == 0 ? 0 : 3));
}

// ---- formats and settings ----

bool TChartSeries::IsValueFormatStored() const { return valueFormat_ != TxtValueFormat; }

bool TChartSeries::IsPercentFormatStored() const { return percentFormat_ != TxtPercentFormat; }

// The points come from the source, so a new name needs them loaded again, not just repainted.
void TChartSeries::SetColorSource(const String& value) { if (AssignIfChanged(colorSource_, value)) RefreshData(); }

void TChartSeries::SetXLabelsSource(const String& value) { if (AssignIfChanged(xLabelsSource_, value)) RefreshData(); }

void TChartSeries::SetTreatNulls(TTreatNullsStyle value) { Change(treatNulls_, value); }

void TChartSeries::CopyAppearance(TChartSeries* other)
{
    // Skipped when neither series has legend settings, because SetShowInLegend would make an
    // object just to say what is already the default.
    if (HasLegend() || other->HasLegend()) SetShowInLegend(other->ShowInLegend());
    Brush()->Assign(other->Brush());
    Pen()->Assign(other->Pen());
    seriesColor_ = other->seriesColor_;
    pickedColor_ = other->pickedColor_;
    // An automatic series takes a free colour of its own chart, so that it does not look the same
    // as the one it was copied from. CopySettings puts the source's colour back afterwards.
    if (seriesColor_ == clAutomatic && ParentChart()) pickedColor_ = ParentChart()->PickFreeColor(true, this);
    valueFormat_ = other->valueFormat_;
    percentFormat_ = other->percentFormat_;
    horizAxis_ = other->horizAxis_;
    vertAxis_ = other->vertAxis_;
    customHorizAxis_ = other->customHorizAxis_;
    customVertAxis_ = other->customVertAxis_;
    cursor_ = other->cursor_;
    depth_ = other->depth_;
    if (other->selected_)
        Selected()->Assign(other->selected_.get());
    else
        selected_.reset();
    transparency_ = other->transparency_;
    treatNulls_ = other->treatNulls_;
    // The marks' settings, while they stay as visible as they were.
    if (const TSeriesMarks* marks = other->MarksOrNull()) {
        // Remembered because Assign brings the other's visibility along with the settings.
        const bool visible = HasMarks() && Marks().Visible();
        Marks().Assign(const_cast<TSeriesMarks*>(marks));
        Marks().SetVisible(visible);
    }
}

void TChartSeries::CopySettings(TChartSeries* other)
{
    if (TComponent* source = DataSource()) RemoveDataSource(source);
    // When one series is vertical and the other horizontal, list settings follow their role and
    // not their name: the other's Y settings go to X here, as both hold the main values.
    const bool crossed = other->YMandatory() != yMandatory_;
    xValues_->Assign(crossed ? other->YValues() : other->XValues());
    yValues_->Assign(crossed ? other->XValues() : other->YValues());
    xLabelsSource_ = other->xLabelsSource_;
    colorSource_ = other->colorSource_;
    colorEachPoint_ = other->colorEachPoint_;
    const int extras = std::min(valueLists_.Count(), other->valueLists_.Count());
    for (int i = 2; i < extras; ++i) valueLists_.ValueListAt(i)->Assign(other->valueLists_.ValueListAt(i));
    CopyAppearance(other);
    // Overrides the free colour CopyAppearance picked: a full copy shows the same colour as its
    // original.
    pickedColor_ = other->pickedColor_;
    reactions_ = other->reactions_;
    ResolveAxes();
}

// Copies the settings and then either the points or the links to the sources. A function is moved,
// not copied: other is left without one if this series had none.
void TChartSeries::Assign(TPersistent* source)
{
    TCustomChartSeries::Assign(source);
    auto* other = dynamic_cast<TChartSeries*>(source);
    if (!other) return;
    CopySettings(other);
    if (other->HasMarks() || HasMarks()) Marks().SetVisible(other->HasMarks() && other->MarksOrNull()->Visible());
    if (other->function_ && !function_) {
        TZebFunction* moved = other->function_;
        other->function_ = nullptr;
        moved->RemoveFreeNotification(other);
        AttachFunction(moved);
    }
    manualData_ = other->manualData_;
    // Points are copied from a series with no sources or with manual data. dmForceData insists on
    // it; with dmNone it depends on manual data or on not being in the designer. Otherwise the
    // same sources are linked, and the refresh below loads the points.
    if (!other->HasDataSources() || other->manualData_) {
        const bool copyPoints = other->dataMark_ == dmForceData ||
                                (other->dataMark_ == dmNone && (other->manualData_ || !other->IsDesigning()));
        if (copyPoints) ReloadFromSource(other);
    } else {
        for (TComponent* c : *other->dataSources_)
            if (!HasDataSources() || dataSources_->IndexOf(c) < 0) linkSource(c);
    }
    RefreshData();
}

// ---- hover, selection, clicks ----

TZebSelected* TChartSeries::Selected()
{
    if (!selected_) selected_ = std::make_unique<TZebSelected>(this);
    return selected_.get();
}

void TChartSeries::SetSelected(TZebSelected* value)
{
    if (!value)
        selected_.reset();
    else
        Selected()->Assign(value);
}

// Needs the chart's hover setting, if there is a chart, and the series' own. A series without a
// highlight object has hovering off.
bool TChartSeries::IsHoverEnabled() const
{
    if (ParentChart() && !ParentChart()->Hover()->Visible()) return false;
    return selected_ && selected_->Hover()->Visible();
}

// Returns true when the mouse is over the series itself and a cursor or handler wants to know.
// hoverPart_ starts at 0 and is set by the hit tests it calls. With nobody interested, the hit
// test is skipped altogether.
bool TChartSeries::TrackHover(int x, int y)
{
    hoverPart_ = 0;
    const bool interested = cursor_ != crDefault || bool(onMouseEnter_) || bool(onMouseLeave_);
    if (!interested && !IsHoverEnabled()) return false;
    int index = HoverPartHitTest(x, y);
    bool result = false;
    if (index == -1) {
        // A mark under the mouse is hovered (part 3) without entering the series.
        if (HasVisibleMarks()) index = MarksOrNull()->MarkIndexAt({x, y});
        if (index == -1 && mouseInside_) {
            mouseInside_ = false;
            if (onMouseLeave_) onMouseLeave_(this);
        }
    } else {
        if (cursor_ != crDefault && IsPointUsable(index) && ParentChart()) ParentChart()->SetCursor(cursor_);
        // mouseInside_ lets onMouseEnter_ fire once on entry and not at each move; onMouseLeave_
        // clears it for the next time.
        if (!mouseInside_) {
            mouseInside_ = true;
            if (onMouseEnter_) onMouseEnter_(this);
        }
        result = interested;
    }
    Selected()->SetHoverIndex(index);
    return result;
}

// Records part 1, a point of the series, besides returning its index; HoveredPointIndex answers
// only for that part. PointerHitTest records part 2 instead.
int TChartSeries::HoverPartHitTest(int x, int y)
{
    const int index = HitTest(x, y);
    if (index != -1) hoverPart_ = 1;
    return index;
}

bool TChartSeries::PointerHitTest(int x, int y)
{
    const bool hit = IsOverPointer(x, y);
    if (hit) hoverPart_ = 2;
    return hit;
}

int TChartSeries::HoveredPointIndex() const
{
    return selected_ && IsHoverEnabled() && hoverPart_ == 1 ? selected_->HoverIndex() : -1;
}

int TChartSeries::HoveredMarkIndex() const
{
    return selected_ && IsHoverEnabled() && hoverPart_ == 3 ? selected_->HoverIndex() : -1;
}

bool TChartSeries::IsPointHovered(int index) const
{
    if (HoveredMarkIndex() == index && hoverElement_.Contains(heCurrent)) return true;
    const int hovered = HoveredPointIndex();
    if (hovered == -1 || !hoverElement_.Contains(heJoin)) return false;
    // With point 4 hovered, hePrevious marks index 4 and heNext marks index 5. Both count only
    // together with heJoin, which is tested above.
    return (hoverElement_.Contains(hePrevious) && index == hovered) ||
           (hoverElement_.Contains(heNext) && index == hovered + 1);
}

// True means the canvas now has the hover pen, so the caller should not set its usual one over it.
bool TChartSeries::ApplyHoverPen(int index)
{
    if (index == -1 || !selected_ || !IsHoverEnabled() || index != selected_->HoverIndex()) return false;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D()) return false;
    chart->Canvas3D()->UsePen(*selected_->Hover()->Pen());
    return true;
}

void TChartSeries::FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y)
{
    // A double click goes to onDblClick_ alone; it is not passed to onClick_, even when no
    // double-click handler is set.
    if (shift.Contains(ssDouble)) {
        if (onDblClick_) onDblClick_(this, index, button, shift, x, y);
    } else if (onClick_) {
        onClick_(this, index, button, shift, x, y);
    }
}

// ---- stored form ----

void TChartSeries::DefineProperties(TFiler& filer)
{
    TCustomChartSeries::DefineProperties(filer);
    filer.DefineProperty(
        "DataSources", [this](TReader& reader) { readDataSources(reader); },
        [this](TWriter& writer) { writeDataSources(writer); }, dataSources_ && dataSources_->Count() > 1);
    TCustomAxisPanel* chart = ParentChart();
    // A custom axis is stored as its position among the chart's custom axes. One from elsewhere,
    // or none, gives -1 and nothing is written.
    const auto axisIndex = [chart](TChartAxis* axis) {
        return chart && axis && axis->Collection() == chart->CustomAxes() ? axis->Index() : -1;
    };
    filer.DefineProperty(
        "CustomHorizAxis", [this](TReader& reader) { readCustomAxis(reader, true); },
        [this, axisIndex](TWriter& writer) { writer.WriteInteger(axisIndex(customHorizAxis_)); },
        axisIndex(customHorizAxis_) >= 0);
    filer.DefineProperty(
        "CustomVertAxis", [this](TReader& reader) { readCustomAxis(reader, false); },
        [this, axisIndex](TWriter& writer) { writer.WriteInteger(axisIndex(customVertAxis_)); },
        axisIndex(customVertAxis_) >= 0);
    defineDataProperties(filer);
}

void TChartSeries::readDataSources(TReader& reader)
{
    // Names are only collected here, since the series they refer to may not have been read yet.
    // Loaded looks them up and drops the list.
    storedSourceNames_ = std::make_unique<std::vector<String>>();
    reader.ReadListBegin();
    while (!reader.EndOfList()) storedSourceNames_->push_back(reader.ReadString());
    reader.ReadListEnd();
}

void TChartSeries::writeDataSources(TWriter& writer)
{
    writer.WriteListBegin();
    // Reached only when there are two or more sources, so dataSources_ exists.
    for (TComponent* source : *dataSources_) writer.WriteString(source->Name());
    writer.WriteListEnd();
}

void TChartSeries::readCustomAxis(TReader& reader, bool horizontal)
{
    // The number is read before any test, so the reader is past it even when the axis is then
    // ignored. Setting the axis also switches the series to its custom-axis choice.
    const int index = reader.ReadInteger();
    TCustomAxisPanel* chart = ParentChart();
    // A position outside the chart's custom axes names no axis.
    if (!chart || index < 0 || index >= chart->CustomAxes()->Count()) return;
    TChartAxis* axis = chart->CustomAxes()->GetAxisAt(index);
    if (horizontal)
        SetCustomHorizAxis(axis);
    else
        SetCustomVertAxis(axis);
}

// ---- stored-data tests ----

bool XValuesNeedStoring(const TChartSeries& series)
{
    const int n = series.Count();
    if (!series.StoreXValues() || n == 0) return false;
    const TChartValueList* x = series.XValues();
    // Positions that just count up from 0 can be made again when reading: 0, 1, 2 need no storing,
    // 0, 1, 5 do.
    for (int i = 0; i < n; ++i)
        if (x->ValueAt(i) != i) return true;
    return false;
}

bool HasOwnColors(const TChartSeries& series)
{
    if (!series.HasPointColors()) return false;
    const TColor own = series.SeriesColor();
    for (int i = 0; i < series.Count(); ++i) {
        const TColor c = series.GetStoredColor(i);
        // A stored colour equal to the series' own adds nothing, so it does not count as a reason
        // to store the colours.
        if (c != clAutomatic && c != own) return true;
    }
    return false;
}

bool HasAnyLabel(const TChartSeries& series)
{
    const TLabelsList& labels = series.Labels();
    if (labels.NonEmptyCount() == 0) return false;
    // Labels beyond the last point do not count, so a non-empty label list can still give false.
    const int n = std::min(series.Count(), labels.Count());
    for (int i = 0; i < n; ++i)
        if (!labels.GetLabel(i).empty()) return true;
    return false;
}
