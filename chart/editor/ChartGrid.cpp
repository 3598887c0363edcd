/*
 * Shows the points of one series, or of a chart's series side by side, as an editable grid, with a
 * navigator bar that drives it. RecalcLayout turns the current chart, series and display settings
 * into a column table, and drawing, cell text, hit tests and editing look their column up there.
 * Typed text goes through SetEditText into the series, which is then marked as changed; chart
 * events come back through HandleChartEvent and rebuild the layout. An edit session spans
 * CanEditShow to PostEditing or CancelEditing and remembers the old text and the points it had to
 * add. In a 3-D view the first XYZ series is laid out as a matrix of X by Z instead. Pointers to
 * charts, series, navigator and grid are not owned, so each side drops them in Notification.
 */
#include "chart/editor/ChartGrid.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesColumns.h"
#include "chart/editor/AttributePaint.h"
#include "chart/editor/ChartListening.h"
#include "chart/editor/EditorButtons.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Menus.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// The constructor applies this set and the published Options property names it as its default, so
// both follow a change made here. ReadOnly is not separate state either: SetReadOnly adds or
// removes goEditing in these options.
constexpr TGridOptions ChartGridOptions{goFixedVertLine,     goFixedHorzLine, goVertLine,  goHorzLine, goRangeSelect,
                                        goDrawFocusSelected, goRowSizing,     goColSizing, goEditing,  goTabs,
                                        goThumbTracking};

// A series being destroyed can still stand in its chart's list, and shownSeries must not hand it
// to the layout.
bool leaving(const TChartSeries* series) { return series->ComponentState().Contains(csDestroying); }

// Each line break character becomes one blank, so a label with a CR LF pair between two words
// shows two blanks there.
String oneLine(String text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// A date, a time or both as the grid shows them (the short date and the long time of the
// locale's settings, AM and PM included), or a plain number of days.
bool textToDateTime(const String& text, double& value)
{
    // A bare number is tried first, so "45000.5" is taken as days and never reaches the date and
    // time parsing.
    if (TryStrToFloat(text, value)) return true;
    const TFormatSettings& fs = FormatSettings;
    String rest = text;
    double date = 0, time = 0;
    bool any = false;
    const size_t blank = rest.find(' ');
    String datePart = rest.substr(0, blank);
    // Without a date separator the whole text is left in rest and is read as a time alone.
    if (datePart.find(fs.DateSeparator) != String::npos) {
        int parts[3] = {0, 0, 0}, n = 0;
        for (size_t start = 0; n < 3;) {
            const size_t end = datePart.find(fs.DateSeparator, start);
            if (!TryStrToInt(datePart.substr(start, end - start), parts[n++])) return false;
            if (end == String::npos) break;
            start = end + 1;
        }
        // A date needs exactly three parts; "5/3" stops after two and is refused rather than
        // completed with a guessed year.
        if (n != 3) return false;
        // The order of day, month and year in the short date format.
        String order;
        // The first appearance of each letter fixes its place: "dd/mm/yyyy" gives "dmy", so
        // "5/3/24" reads as day 5, month 3. A format that lacks one of the three letters falls
        // back to month, day, year.
        for (char c : fs.ShortDateFormat) {
            const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == String::npos) order += l;
        }
        if (order.size() != 3) order = "mdy";
        int day = 0, month = 0, year = 0;
        // The nested conditional yields the variable itself, so each part is assigned straight to
        // day, month or year.
        for (int i = 0; i < 3; ++i) (order[i] == 'd' ? day : order[i] == 'm' ? month : year) = parts[i];
        // With a window of 50, year 24 becomes 2024 and year 87 becomes 1987; years from 100 up
        // are taken as typed.
        if (year < 100) year += year < fs.TwoDigitYearCenturyWindow ? 2000 : 1900;
        TDateTime d = 0;
        if (!TryEncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day), d)) return false;
        date = d;
        any = true;
        rest = blank == String::npos ? String() : Trim(rest.substr(blank));
    }
    if (!rest.empty()) {
        // Parts that are not typed stay 0, so "7:30" is 7, 30, 0 and "7 PM" is a valid time too.
        int hms[3] = {0, 0, 0}, n = 0;
        String clock = rest;
        bool pm = false, am = false;
        if (const size_t sp = clock.find(' '); sp != String::npos) {
            const String suffix = Trim(clock.substr(sp));
            pm = SameText(suffix, fs.TimePMString);
            am = SameText(suffix, fs.TimeAMString);
            if (!pm && !am) return false;
            clock = clock.substr(0, sp);
        }
        for (size_t start = 0; n < 3;) {
            const size_t end = clock.find(fs.TimeSeparator, start);
            if (!TryStrToInt(clock.substr(start, end - start), hms[n++])) return false;
            if (end == String::npos) break;
            start = end + 1;
        }
        // On the 12-hour clock 12 counts as 0 before the afternoon offset: 12 AM gives 0, 12 PM
        // gives 0 + 12 = 12, and 3 PM gives 15.
        if ((pm || am) && hms[0] == 12) hms[0] = 0;
        if (pm) hms[0] += 12;
        TDateTime t = 0;
        if (!TryEncodeTime(static_cast<Word>(hms[0]), static_cast<Word>(hms[1]), static_cast<Word>(hms[2]), 0, t))
            return false;
        time = t;
        any = true;
    }
    // Days and day fraction add up to one value. An empty text reaches this point with neither
    // part read, and any then reports failure.
    value = date + time;
    return any;
}

// X fills the upper 32 bits and Z the lower ones. The cast to unsigned keeps a negative Z from
// being sign-extended over the X half: for x = 1, z = -1 the lower half is all ones and the upper
// half is still 1.
long long cellKey(int x, int z) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned>(z); }

}  // namespace

// ---- grid ----

TV_PUBLISHED(TCustomChartGrid) {}

// The defaults given for DefaultRowHeight, GridLineWidth and Options repeat what the
// TCustomChartGrid constructor sets, so the two places must change together.
TV_PUBLISHED(TChartGrid)
{
    Prop("Chart", &TChartGrid::Chart, &TChartGrid::SetChart);
    Prop("Series", &TChartGrid::Series, &TChartGrid::SetSeries);
    Prop("ShowLabels", &TChartGrid::ShowLabels, &TChartGrid::SetShowLabels, true);
    Prop("ShowColors", &TChartGrid::ShowColors, &TChartGrid::SetShowColors, false);
    PropEnum("ShowXValues", &TChartGrid::ShowXValues, &TChartGrid::SetShowXValues, cgsAuto, TChartGridShowNames);
    PropEnum("ShowVisuals", &TChartGrid::ShowVisuals, &TChartGrid::SetShowVisuals, cgsAuto, TChartGridShowNames);
    Prop("DefaultColWidth", &TChartGrid::DefaultColWidth, &TChartGrid::SetDefaultColWidth, 64);
    Prop("DefaultRowHeight", &TChartGrid::DefaultRowHeight, &TChartGrid::SetDefaultRowHeight, 16);
    PropColor("FixedColor", &TChartGrid::FixedColor, &TChartGrid::SetFixedColor, clBtnFace);
    Prop("GridLineWidth", &TChartGrid::GridLineWidth, &TChartGrid::SetGridLineWidth, 1);
    PropSet("Options", &TChartGrid::Options, &TChartGrid::SetOptions, ChartGridOptions, TGridOptionNames);
    PropEnum("ScrollBars", &TChartGrid::ScrollBars, &TChartGrid::SetScrollBars, ssBoth, TScrollStyleNames);
    Prop("TabStop", &TChartGrid::TabStop, &TChartGrid::SetTabStop, true);
    PropColor("Color", &TChartGrid::Color, &TChartGrid::SetColor, clWindow).Stored(&TChartGrid::IsColorStored);
    Prop("ParentColor", &TChartGrid::ParentColor, &TChartGrid::SetParentColor, false);
    Prop("OnChangeColor", &TChartGrid::OnChangeColor, &TChartGrid::SetOnChangeColor);
    Prop("OnEditingCell", &TChartGrid::OnEditingCell, &TChartGrid::SetOnEditingCell);
    Prop("OnSetEditText", &TChartGrid::OnSetEditText, &TChartGrid::SetOnSetEditText);
    Prop("OnTopLeftChanged", &TChartGrid::OnTopLeftChanged, &TChartGrid::SetOnTopLeftChanged);
}

TCustomChartGrid::TCustomChartGrid(TComponent* owner) : TCustomGrid(owner)
{
    SetDefaultRowHeight(16);
    SetFixedCols(1);
    SetGridLineWidth(1);
    SetOptions(ChartGridOptions);
    SetColWidths(0, 30);
    SetRowHeights(0, 20);
    RecalcLayout();
}

TCustomChartGrid::~TCustomChartGrid() = default;

// Made on first request and repaints the grid when it changes. DrawCell tests gradient_ directly,
// so painting does not create one.
TZebGradient* TCustomChartGrid::Gradient()
{
    if (!gradient_) gradient_ = std::make_unique<TZebGradient>([this](TObject*) { Invalidate(); });
    return gradient_.get();
}

// Chart and navigator are let go while the grid is still a complete object, before the base class
// starts its own teardown.
void TCustomChartGrid::BeforeDestruction()
{
    listenTo(nullptr);
    if (navigator_) navigator_->SetGrid(nullptr);
    TCustomGrid::BeforeDestruction();
}

// RecalcLayout returns at once while the component is loading, so the property setters build
// nothing then; the layout is made here once the properties are in place.
void TCustomChartGrid::Loaded()
{
    TCustomGrid::Loaded();
    SetRowHeights(0, 20);
    RecalcLayout();
}

// The series' own parent wins over chart_, because that parent may be an axis panel that is no
// TCustomChart and so never gets into chart_.
TCustomAxisPanel* TCustomChartGrid::panel() const
{
    if (series_) return series_->ParentChart();
    return chart_;
}

void TCustomChartGrid::listenTo(TCustomAxisPanel* value) { ListenToChart(*this, *this, listened_, value); }

// All references to the leaving component are cleared before the layout is rebuilt, since
// RecalcLayout reads chart_ and series_ again.
void TCustomChartGrid::Notification(TComponent* component, TOperation operation)
{
    TCustomGrid::Notification(component, operation);
    if (operation != opRemove) return;
    bool relayout = false;
    if (component == listened_) listened_ = nullptr;
    if (component == chart_) chart_ = nullptr, relayout = true;
    if (component == series_) series_ = nullptr, relayout = true;
    if (component == xyz_) xyz_ = nullptr, relayout = true;
    if (component == navigator_) navigator_ = nullptr;
    // Without this, removeAddedPoints would later reach through a pointer to a series that is
    // gone.
    std::erase_if(added_, [component](const auto& a) { return a.first == component; });
    if (!IsDestroying()) {
        // columns_ holds plain series pointers. When the whole chart is shown the leaving series
        // is not series_, so the columns have to be searched for it.
        for (TColumn& c : columns_)
            if (c.Series == component) relayout = true;
        if (relayout) RecalcLayout();
    }
}

// Goes to the first cell past the fixed column and header rows, limited to the last column and row
// so that a grid with fewer cells still gets a valid position.
void TCustomChartGrid::moveToStart()
{
    MoveCurrent(std::min(ColCount() - 1, 1), std::min(RowCount() - 1, HeaderRows()), true);
}

void TCustomChartGrid::SetChart(TCustomChart* value)
{
    if (value == chart_) return;
    // Compared by hand: the old chart's notice goes before the new one is taken.
    if (chart_) chart_->RemoveFreeNotification(this);
    chart_ = value;
    if (chart_) chart_->FreeNotification(this);
    // A single series shown from another chart cannot stay once the chart changes. Setting the
    // chart to null also drops a series that has a parent.
    if (series_ && series_->ParentChart() != chart_) {
        series_->RemoveFreeNotification(this);
        series_ = nullptr;
    }
    RecalcLayout();
    moveToStart();
}

void TCustomChartGrid::SetSeries(TChartSeries* value)
{
    if (value == series_) return;
    // Compared by hand: the old series's notice goes before the new one is taken.
    if (series_) series_->RemoveFreeNotification(this);
    series_ = value;
    if (series_) {
        series_->FreeNotification(this);
        // The grid follows the series to its chart. If the parent is no TCustomChart, or there is
        // none, chart_ keeps its value.
        if (auto* c = dynamic_cast<TCustomChart*>(series_->ParentChart()); c && c != chart_) {
            if (chart_) chart_->RemoveFreeNotification(this);
            chart_ = c;
            chart_->FreeNotification(this);
        }
    }
    RecalcLayout();
    moveToStart();
}

void TCustomChartGrid::SetShowLabels(bool value)
{
    showLabels_ = value;
    RecalcLayout();
}

void TCustomChartGrid::SetShowColors(bool value)
{
    showColors_ = value;
    RecalcLayout();
}

void TCustomChartGrid::SetShowXValues(TChartGridShow value)
{
    showXValues_ = value;
    RecalcLayout();
}

void TCustomChartGrid::SetShowVisuals(TChartGridShow value)
{
    showVisuals_ = value;
    RecalcLayout();
}

void TCustomChartGrid::SetShowSeriesTitles(bool value)
{
    showSeriesTitles_ = value;
    RecalcLayout();
}

void TCustomChartGrid::SetReadOnly(bool value)
{
    TGridOptions o = Options();
    if (value)
        o -= goEditing;
    else
        o += goEditing;
    SetOptions(o);
    updateNavigator();
}

void TCustomChartGrid::SetView3D(bool value)
{
    view3D_ = value;
    RecalcLayout();
}

// An explicitly set series hides the others. The list is a copy, so callers can change series
// while looping over it, even if that rebuilds the layout.
std::vector<TChartSeries*> TCustomChartGrid::shownSeries() const
{
    std::vector<TChartSeries*> list;
    if (series_) {
        list.push_back(series_);
    } else if (chart_) {
        for (TChartSeries* s : chart_->SeriesList())
            if (!leaving(s)) list.push_back(s);
    }
    return list;
}

// cgsYes and cgsNo decide by themselves; the automatic case shows X only when XValuesNeedStoring
// says the values matter. RecalcLayout still skips a hidden list, even under cgsYes.
bool TCustomChartGrid::xColumnShown(const TChartSeries& series) const
{
    const TChartValueList* x = series.OrderValueList();
    if (showXValues_ == cgsYes) return true;
    if (showXValues_ == cgsNo || x->Hidden()) return false;
    return XValuesNeedStoring(series);
}

bool TCustomChartGrid::visualsShown(const TChartSeries& series) const
{
    // Format objects are edited only through the hook the editor installs.
    if (!EditVisualHook || showVisuals_ == cgsNo) return false;
    if (showVisuals_ == cgsYes) return true;
    // In the automatic case the column appears only if the series already has format objects or a
    // template to make them from.
    const TVisualsList* v = series.VisualsOrNull();
    return v && (v->Count() > 0 || v->Template());
}

// Indexes the points of the 3-D series by their rounded X and Z, so a cell finds its point without
// a search through the series. Matrix size is the number of distinct rounded values on each axis.
void TCustomChartGrid::buildXYZ()
{
    xyzIndex_.clear();
    const TChartValueList* x = xyz_->XValues();
    // Z is the third value list; a series with fewer lists, or with no points, gives an empty
    // matrix.
    const TChartValueList* z = xyz_->ValueLists().Count() > 2 ? xyz_->ValueLists().ValueListAt(2) : nullptr;
    const int n = xyz_->Count();
    if (!z || n == 0) {
        xyzLowX_ = xyzLowZ_ = 0;
        xyzCols_ = xyzRows_ = 0;
        return;
    }
    std::map<int, bool> xs, zs;
    int lowX = 0, lowZ = 0;
    for (int i = 0; i < n; ++i) {
        // Halves round to the even neighbour, so 1.5 and 2.5 both land on 2.
        const int xi = RoundHalfEven(x->ValueAt(i)), zi = RoundHalfEven(z->ValueAt(i));
        xs[xi] = zs[zi] = true;
        // Points that round to the same X and Z share a cell; the later one replaces the earlier,
        // which then cannot be reached from the grid.
        xyzIndex_[cellKey(xi, zi)] = i;
        if (i == 0 || xi < lowX) lowX = xi;
        if (i == 0 || zi < lowZ) lowZ = zi;
    }
    xyzLowX_ = lowX;
    xyzLowZ_ = lowZ;
    xyzCols_ = static_cast<int>(xs.size());
    xyzRows_ = static_cast<int>(zs.size());
}

// Column 1 stands for the lowest X and point index 0 for the lowest Z. With lows of 1 and 10,
// column 3 at point index 1 looks up X 3, Z 11. A result of -1 means that the cell has no point.
int TCustomChartGrid::xyzPoint(int col, int row) const
{
    if (!xyz_) return -1;
    auto it = xyzIndex_.find(cellKey(xyzLowX_ + col - 1, xyzLowZ_ + pointIndex(row)));
    return it == xyzIndex_.end() ? -1 : it->second;
}

// Rebuilds columns_, the row count, the fixed cells and the widths from the present state.
// References returned by Column are invalid after this call, and chart events can trigger it
// through HandleChartEvent, so code that changes a series must not keep such a reference.
void TCustomChartGrid::RecalcLayout()
{
    if (IsLoading()) return;
    const std::vector<TChartSeries*> list = shownSeries();
    listenTo(panel());
    // showX_ runs parallel to the list from shownSeries; DeleteRow relies on the same index in
    // both.
    showX_.assign(list.size(), false);
    for (size_t i = 0; i < list.size(); ++i) showX_[i] = xColumnShown(*list[i]);
    // Entry 0 stands for the fixed column at the left, so columns_ can be indexed directly by grid
    // column.
    columns_.assign(1, TColumn{});
    xyz_ = nullptr;
    if (view3D_)
        for (TChartSeries* s : list)
            if (s->IsXYZSeries()) {
                xyz_ = s;
                break;
            }
    int rows = 0;
    if (xyz_) {
        // The matrix of a 3-D grid: X across, Z down.
        buildXYZ();
        showLabels_ = showColors_ = false;
        for (int c = 0; c < xyzCols_; ++c) columns_.push_back({ckValues, xyz_, xyz_->MandatoryValueList(), c == 0});
        // At least one row is kept below the headers even with no points. Each of the three
        // branches does so, which leaves the fixed rows set further down with a scrollable row
        // after them.
        rows = 2 + std::max(1, xyzRows_);
    } else if (list.empty() && !panel()) {
        rows = HeaderRows() + 1;
    } else {
        if (showColors_) columns_.push_back({ckColors, list.empty() ? nullptr : list.front(), nullptr, false});
        if (showLabels_) columns_.push_back({ckLabels, nullptr, nullptr, false});
        int n = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            TChartSeries* s = list[i];
            bool first = true;
            const TChartValueList* notMandatory = s->OrderValueList();
            for (int l = 0; l < s->ValueLists().Count(); ++l) {
                TChartValueList* v = s->ValueLists().ValueListAt(l);
                // The order list is usually X; it gets a column only if xColumnShown agreed for
                // this series.
                if (v->Hidden() || (v == notMandatory && !showX_[i])) continue;
                // Only the first visible list of a series carries the flag, because title and
                // symbol are drawn over that column alone.
                columns_.push_back({ckValues, s, v, first});
                first = false;
            }
            if (visualsShown(*s)) columns_.push_back({ckVisuals, s, nullptr, false});
            n = std::max(n, s->Count());
        }
        // The longest series sets the height: with 3 and 5 points there are 5 data rows, and the
        // shorter series shows empty cells in the last two.
        rows = HeaderRows() + std::max(1, n);
    }
    const int h = xyz_ ? 2 : HeaderRows();
    SetColCount(static_cast<int>(columns_.size()));
    SetRowCount(rows);
    if (FixedRows() != h) SetFixedRows(h);
    if (FixedCols() != 1 && ColCount() > 1) SetFixedCols(1);
    SetColWidths(0, 30);
    if (xyz_) {
        // Column 1 may still have the narrow width it got as a colour column, so it takes the
        // width of its neighbour.
        if (ColCount() > 2) SetColWidths(1, ColWidths(2));
    } else if (showColors_ && ColCount() > 1) {
        SetColWidths(1, 40);
    }
    // Text can be measured only once the window exists; before that the widths stay as they are.
    if (HandleAllocated()) {
        TCanvas& c = *Canvas();
        c.SetFont(Font());
        // Widths only grow here, so a column the user made wider keeps its size. The colour column
        // is left out because its width is fixed at 40.
        for (int col = showColors_ ? 2 : 1; col < ColCount(); ++col) {
            const int w = c.TextWidth(Cells(col, h - 1)) + 4;
            if (w > ColWidths(col)) SetColWidths(col, w);
        }
    }
    // The fixed column must not hold the current cell: it has no value to edit.
    if (Col() == 0 && ColCount() > 1) SetCol(1);
    Invalidate();
    updateNavigator();
}

// An index out of range gives a shared empty column instead of failing, so callers can pass -1 or
// one past the end and just test Kind or Series.
const TCustomChartGrid::TColumn& TCustomChartGrid::Column(int col) const
{
    static const TColumn none{};
    return col >= 0 && col < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(col)] : none;
}

// A colour column answers for the series of the column to its right. If that is the label column,
// which has no series, the series stored with the colour column is used.
TChartSeries* TCustomChartGrid::SeriesAtColumn(int col) const
{
    const TColumn& c = Column(col);
    if (c.Kind == ckColors) return Column(col + 1).Series ? Column(col + 1).Series : c.Series;
    return c.Series;
}

String TCustomChartGrid::valueText(const TChartSeries& series, const TChartValueList& list, int index) const
{
    const double v = list.ValueAt(index);
    // A value below 1 has no whole days, so only its time is shown: 0.5 prints as noon, while
    // 45000.5 prints with its date.
    if (list.DateTime()) return v >= 1 ? DateTimeToStr(v) : TimeToStr(v);
    return FormatFloat(series.ValueFormat(), v);
}

// Gives the text for drawing, for measuring the headings and for the start of an edit. Cells
// outside the layout give an empty string.
String TCustomChartGrid::Cells(int col, int row) const
{
    if (col < 0 || col >= static_cast<int>(columns_.size()) || row < 0) return String();
    const TColumn& c = columns_[static_cast<size_t>(col)];
    const int h = xyz_ ? 2 : HeaderRows();
    if (row < h) {
        // With two header rows the captions stand in the lower one; DrawCell paints the series
        // titles in the upper one itself.
        if (row != h - 1) return String();
        switch (c.Kind) {
        case ckIndex: return "#";
        case ckLabels: return "Text";
        case ckColors: return "Colors";
        case ckVisuals: return "Visuals";
        case ckValues:
            if (xyz_) return IntToStr(xyzLowX_ + col - 1);
            return showSeriesTitles_ ? c.List->Name() : String();
        }
        return String();
    }
    const int p = row - h;
    switch (c.Kind) {
    case ckIndex: return IntToStr(xyz_ ? xyzLowZ_ + p : p);
    case ckColors: return String();
    // Rows share one label column, so the first series that has a label at this point supplies it.
    case ckLabels:
        for (TChartSeries* s : shownSeries())
            if (const String l = s->GetLabelAt(p); !l.empty()) return oneLine(l);
        return String();
    case ckVisuals: return p < c.Series->Count() ? String("...") : String();
    case ckValues: {
        if (xyz_) {
            const int i = xyzPoint(col, row);
            return i < 0 ? String() : valueText(*xyz_, *xyz_->YValues(), i);
        }
        if (p >= c.Series->Count()) return String();
        // A null point shows no main value: an empty cell is how one is typed.
        if (c.List == c.Series->MandatoryValueList() && c.Series->IsNullPoint(p)) return String();
        return valueText(*c.Series, *c.List, p);
    }
    }
    return String();
}

// A new cell is one with no stored value: no point in the matrix, a row past the end of the
// series, or a null point. For labels, one series reaching that row is enough to make the cell an
// existing one.
bool TCustomChartGrid::cellIsNew(int col, int row) const
{
    const TColumn& c = Column(col);
    if (xyz_) return xyzPoint(col, row) < 0;
    const int p = pointIndex(row);
    if (c.Kind == ckLabels) {
        for (TChartSeries* s : shownSeries())
            if (p < s->Count()) return false;
        return true;
    }
    return !c.Series || p >= c.Series->Count() || c.Series->IsNullPoint(p);
}

// A series filled from a data source is locked unless editSourcedSeries_ allows it.
bool TCustomChartGrid::seriesEditable(const TChartSeries* series) const
{
    return series && (editSourcedSeries_ || !series->DataSource());
}

// The result tells whether the column has a series at all; a row without a point still returns
// true, with clAutomatic as its colour.
bool TCustomChartGrid::CurrentPointColor(TChartSeries*& series, TColor& color) const
{
    series = SeriesAtColumn(Col());
    if (!series) return false;
    const int p = pointIndex(Row());
    color = p >= 0 && p < series->Count() ? series->GetStoredColor(p) : clAutomatic;
    return true;
}

// ---- drawing ----

void TCustomChartGrid::DrawCell(int col, int row, TRect rect, TGridDrawState state)
{
    TCanvas& cv = *Canvas();
    if (!chart_ && !series_) {
        cv.FillRect(rect);
        return;
    }
    // Over a gradient the brush is cleared so that the text drawn later leaves the gradient
    // visible.
    if (gradient_ && gradient_->Visible()) {
        PaintGradient(cv, *gradient_, rect);
        cv.Brush()->SetStyle(bsClear);
    } else {
        cv.FillRect(rect);
    }
    const TColumn& c = Column(col);
    const int h = xyz_ ? 2 : HeaderRows();
    // Upper header row: for a single series without titles it names the value list, otherwise the
    // symbol and title go over the first column of each series. The other cells of that row stay
    // blank.
    if (row == 0 && c.Kind == ckValues && ColCount() > 1) {
        cv.Brush()->SetStyle(bsClear);
        if (series_ && !showSeriesTitles_) {
            cv.TextOut(rect.Left + 18, rect.Top + 4, c.List->Name());
        } else if (xyz_ ? col == 1 : c.FirstOfSeries) {
            PaintSeriesSymbol(c.Series, &cv, Rect(rect.Left + 4, rect.Top + 4, rect.Left + 16, rect.Top + 16));
            cv.Brush()->SetStyle(bsClear);
            cv.Font()->SetColor(Font()->Color());
            String title = c.Series->GetTitleOrName(false);
            std::replace(title.begin(), title.end(), '|', ' ');
            cv.TextOut(rect.Left + 18, rect.Top + 4, title);
        }
        return;
    }
    // The second header row gives up its fixed colour while selected, so that a selected column
    // shows up in its heading too.
    if (col == 0 || (row == 1 && h == 2 && !state.Contains(gdSelected))) {
        cv.Brush()->SetColor(FixedColor());
        cv.FillRect(rect);
    }
    if (c.Kind == ckColors) {
        if (row == h - 1) {
            cv.Brush()->SetStyle(bsClear);
            cv.TextOut(rect.Left + 2, rect.Top + 3, "Colors");
        } else if (row >= h && c.Series) {
            const int p = row - h;
            TChartSeries& s = *c.Series;
            const bool point = p < s.Count() && !s.IsNullPoint(p);
            cv.Brush()->SetStyle(bsSolid);
            // Null and missing points are filled with the grid's own colour and so look empty. The
            // fill is one pixel inside the cell on each side.
            cv.Brush()->SetColor(point ? s.GetPointColor(p) : Color());
            cv.FillRect(Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1));
        }
        return;
    }
    const String text = Cells(col, row);
    if (text.empty()) return;
    cv.Brush()->SetStyle(bsClear);
    if (c.Kind == ckLabels) {
        cv.TextRect(rect, rect.Left + 2, rect.Top + 3, text);
    } else {
        const int top = col == 0 && row == 0 ? rect.Top + 4 : rect.Top + 3;
        // Numbers and captions are right-aligned, ending 2 pixels before the edge, which is why
        // their width is measured first; labels start at the left.
        cv.TextRect(rect, rect.Right - 2 - cv.TextWidth(text), top, text);
    }
}

// ---- editing ----

bool TCustomChartGrid::CanEditShow()
{
    // Besides answering whether the cell may be edited, this opens the edit session. Colour and
    // format cells never get a text editor, and the OnEditingCell handler can still refuse the
    // rest.
    if (!TCustomGrid::CanEditShow()) return false;
    const TColumn& c = Column(Col());
    if (c.Kind != ckValues && c.Kind != ckLabels) return false;
    if (c.Kind == ckValues && !seriesEditable(c.Series)) return false;
    bool allow = true;
    if (onEditingCell_) onEditingCell_(this, Col(), Row(), allow);
    if (!allow) return false;
    // This state must be taken before the first keystroke reaches the series, since CancelEditing
    // and a refused text go back to it.
    cellWasNew_ = cellIsNew(Col(), Row());
    startText_ = cellWasNew_ ? String() : Cells(Col(), Row());
    added_.clear();
    return true;
}

String TCustomChartGrid::GetEditText(int col, int row) { return cellIsNew(col, row) ? String() : Cells(col, row); }

// Makes the point at index exist by appending null points. For a series of 3 points and index 5 it
// appends three and notes the old count 3, so that cancelling can cut the series back. Only the
// first growth in a session is noted; a later one must not replace the original count.
void TCustomChartGrid::growTo(TChartSeries& series, int index)
{
    if (series.Count() > index) return;
    if (std::none_of(added_.begin(), added_.end(), [&](const auto& a) { return a.first == &series; })) {
        added_.emplace_back(&series, series.Count());
        // Asks for a notice if the series goes away, so that Notification can take it off added_.
        series.FreeNotification(this);
    }
    TPointUpdateBlock block(series);
    while (series.Count() <= index) series.AppendNull();
}

void TCustomChartGrid::removeAddedPoints()
{
    // The loop runs over a local copy with added_ already empty, because removing points raises
    // events that may come back to the grid.
    const auto added = std::move(added_);
    added_.clear();
    for (const auto& [series, from] : added)
        if (series->Count() > from) {
            series->RemovePoints(from, series->Count() - from);
            changed(*series);
        }
    if (!added.empty()) RecalcLayout();
}

// Each edit ends here: the data is marked as entered by hand, then the listeners are told in a
// single notice.
void TCustomChartGrid::changed(TChartSeries& series)
{
    series.SetManualData(true);
    series.NotifyBulkChange();
}

void TCustomChartGrid::repaintCharts()
{
    if (TCustomAxisPanel* p = panel()) p->Invalidate();
}

// Writes text into the series. It runs while the editor is open, on text that is only half typed,
// and once more after it closes; EditorMode tells the two apart, and only the closing call may set
// a point to null or put the old value back.
void TCustomChartGrid::SetEditText(int col, int row, const String& value)
{
    if (cancelling_ || (!chart_ && !series_)) return;
    // Typing into a chart without series makes a bar series to hold the value, if structure edits
    // are allowed. The column must be looked up after this, because the layout has been rebuilt.
    if (!series_ && chart_ && chart_->SeriesList().Count() == 0) {
        if (!editSeriesStructure_) return;
        if (const TMetaClass* bar = GetClass("TBarSeries")) {
            MakeSeriesOfClass(chart_->Owner(), chart_, *bar);
            RecalcLayout();
        }
    }
    const TColumn& c = Column(col);
    const int p = pointIndex(row);
    if (p < 0) return;
    const int rowsBefore = RowCount();
    const String text = Trim(value);
    if (c.Kind == ckLabels) {
        // The label column belongs to all shown series, so each gets the label and is extended if
        // it is too short. The label keeps its outer blanks; only numbers are read from the
        // trimmed text.
        for (TChartSeries* s : shownSeries()) {
            growTo(*s, p);
            s->SetLabelAt(p, value);
            changed(*s);
        }
    } else if (c.Kind == ckValues && c.Series) {
        TChartSeries& s = *c.Series;
        // Series and list are copied out of the column before growTo, since an event that rebuilds
        // the layout would leave c pointing at a discarded entry.
        TChartValueList* list = c.List;
        int index = p;
        if (xyz_) {
            index = xyzPoint(col, row);
            // An empty matrix cell has no X and Z point behind it, and typing does not create one.
            if (index < 0) return;
            list = s.MandatoryValueList();
        } else {
            growTo(s, p);
        }
        if (!text.empty()) {
            double v = 0;
            if (!(list->DateTime() ? textToDateTime(text, v) : TryStrToFloat(text, v))) {
                // A text that is no number (no date or time in a date-time list) leaves the value
                // as it was before the edit, not as a prefix typed on the way left it.
                if (!EditorMode() && text != Trim(startText_)) SetEditText(col, row, startText_);
                return;
            }
            list->SetValueAt(index, v);
            s.ValuesModified(index);
            // A number typed into a null point makes it a real one, and giving it the automatic
            // colour is what lifts the null state.
            if (s.IsNullPoint(index)) {
                s.SetPointColor(index, clAutomatic);
                if (showColors_) Invalidate();
            }
        } else if (!EditorMode()) {
            s.SetPointNull(index, true);
            Invalidate();
        }
        changed(s);
    } else {
        return;
    }
    if (RowCount() != rowsBefore || p >= RowCount() - HeaderRows()) RecalcLayout();
    repaintCharts();
    InvalidateCell(col, row);
    if (onSetEditText_) {
        String v = value;
        onSetEditText_(this, col, row, v);
    }
}

// F2, Delete and the navigator's edit button come here. Column 0 and locked series are turned away
// before the editor is shown.
void TCustomChartGrid::StartEditing()
{
    if (ReadOnly() || EditorMode() || Col() <= 0) return;
    const TColumn& c = Column(Col());
    if (c.Kind == ckValues && !seriesEditable(c.Series)) return;
    ShowEditor();
    if (EditorMode()) {
        // The editor starts empty on a new cell.
        InplaceEditor()->SetText(startText_);
        InplaceEditor()->SelectAll();
    }
    updateNavigator();
}

// Closing the editor delivers the final text, which may still grow a series, so added_ is emptied
// afterwards. From then on the added points are permanent.
void TCustomChartGrid::PostEditing()
{
    if (!EditorMode()) return;
    HideEditor();
    added_.clear();
    updateNavigator();
}

// Undoes the session in order: close the editor without taking its text, put back the old value,
// and only then remove added points, since the steps before may still touch them. While
// cancelling_ is set, SetEditText ignores what it is given.
void TCustomChartGrid::CancelEditing()
{
    if (!EditorMode()) return;
    const bool wasNew = cellWasNew_;
    cancelling_ = true;
    InplaceEditor()->SetText(String());
    // A new cell closes empty, so its point is null again; an old one gets its text back.
    cancelling_ = !wasNew;
    HideEditor();
    cancelling_ = false;
    if (!wasNew) SetEditText(Col(), Row(), startText_);
    removeAddedPoints();
    updateNavigator();
}

// ---- rows ----

void TCustomChartGrid::InsertRow()
{
    // The null point goes to the end of each shown series, not to the current row. Series of 3 and
    // 5 points become 4 and 6, and the current row moves to the last one.
    if (ReadOnly()) return;
    for (TChartSeries* s : shownSeries()) {
        s->AppendNull();
        changed(*s);
    }
    RecalcLayout();
    SetRow(RowCount() - 1);
    repaintCharts();
}

void TCustomChartGrid::DeleteRow()
{
    if (ReadOnly()) return;
    const int p = pointIndex(Row());
    if (p < 0) return;
    const auto list = shownSeries();
    for (size_t i = 0; i < list.size(); ++i) {
        TChartSeries* s = list[i];
        // A shorter series has nothing in this row and stays unchanged.
        if (p >= s->Count()) continue;
        s->RemovePoint(p);
        // Where X is not shown its values are mere positions, so they are filled in again to close
        // the gap left by the removed point. Shown X values are data and are kept.
        if (!showX_[i]) s->OrderValueList()->FillWithIndexes();
        changed(*s);
    }
    RecalcLayout();
    repaintCharts();
}

void TCustomChartGrid::AppendRow()
{
    if (ReadOnly() || xyz_ || !(allowAppend_ || editSeriesStructure_)) return;
    TChartSeries* s = SeriesAtColumn(Col());
    if (!s) return;
    // The new point goes onto a new last row, whatever the other series hold.
    const int index = std::max(s->Count(), RowCount() - HeaderRows());
    {
        // The update block closes before changed is called, so listeners are told after the whole
        // batch is in.
        TPointUpdateBlock block(*s);
        while (s->Count() <= index) s->AppendNull();
    }
    changed(*s);
    RecalcLayout();
    SetRow(RowCount() - 1);
    repaintCharts();
}

void TCustomChartGrid::SetCurrentPointColor(TColor color)
{
    TChartSeries* s = SeriesAtColumn(Col());
    const int p = pointIndex(Row());
    if (!s || p < 0) return;
    if (p >= s->Count()) {
        if (!editSeriesStructure_) return;
        growTo(*s, p);
        // Points grown for a colour belong to no edit session; forgetting them keeps a later
        // cancel from removing them.
        added_.clear();
    }
    s->SetPointColor(p, color);
    changed(*s);
    Invalidate();
    repaintCharts();
    if (onChangeColor_) onChangeColor_(this);
}

// An existing point opens the dialog with its present colour. Elsewhere the colour is chosen
// first, and only then is a series or point made, so backing out of the dialog leaves the chart as
// it was. colorsEditable_ permits this even in a read-only grid.
void TCustomChartGrid::PickCurrentColor()
{
    if ((ReadOnly() && !colorsEditable_) || Column(Col()).Kind != ckColors) return;
    TChartSeries* s = SeriesAtColumn(Col());
    const int p = pointIndex(Row());
    if (p < 0) return;
    if (s && p < s->Count()) {
        TColor color = s->GetPointColor(p);
        if (PickColor(this, color)) SetCurrentPointColor(color);
        return;
    }
    if (!editSeriesStructure_ || !chart_) return;
    TColor color = clNone;
    if (!PickColor(this, color)) return;
    if (!s) {
        const TMetaClass* bar = GetClass("TBarSeries");
        if (!bar) return;
        MakeSeriesOfClass(chart_->Owner(), chart_, *bar);
        // The new series must be in the column table before SetCurrentPointColor looks it up by
        // column.
        RecalcLayout();
    }
    SetCurrentPointColor(color);
}

// The point's format object through the editor's hook (made from the series' template first).
void TCustomChartGrid::editCurrentVisual()
{
    TChartSeries* s = SeriesAtColumn(Col());
    const int p = pointIndex(Row());
    if (ReadOnly() || !s || p < 0 || p >= s->Count()) return;
    // A point that has a format object gets the menu to edit, replace or delete it; one without
    // goes straight to the editor.
    if (s->Visuals().HasVisual(p)) {
        visualMenu(*s, p);
    } else {
        s->Visuals().EditVisual(p, false);
        InvalidateCell(Col(), Row());
    }
}

void TCustomChartGrid::visualMenu(TChartSeries& series, int point)
{
    if (!visualMenu_) {
        // Created once, owned by the grid and reused; only the click handlers are set anew for
        // each call.
        visualMenu_ = new TPopupMenu(this);
        for (const char* caption : {"Edit", "&Change...", "Delete"}) {
            auto* item = new TMenuItem(visualMenu_);
            item->SetCaption(caption);
            visualMenu_->Items()->Add(item);
        }
    }
    // The menu is modal: its items act on this point while Popup runs.
    TVisualsList& visuals = series.Visuals();
    TMenuItem& items = *visualMenu_->Items();
    items.Items(0)->SetOnClick(TNotifyEvent([&visuals, point](TObject*) { visuals.EditVisual(point, false); }));
    items.Items(1)->SetOnClick(TNotifyEvent([&series, &visuals, point](TObject*) {
        TSeriesVisual* current = visuals.VisualAt(point);
        if (!current || !EditVisualHook) return;
        // The hook fills a fresh object of the same class; only a change replaces the old one.
        TOwnedPtr<TSeriesVisual> fresh(static_cast<TSeriesVisual*>(current->ClassType().CreateComponent(&series)));
        fresh->Assign(current);
        // On acceptance the new object is released to the series' list; otherwise the owning
        // pointer deletes it and the old one stays in place.
        if (EditVisualHook(fresh.get(), true)) visuals.PutVisual(point, fresh.release());
    }));
    items.Items(2)->SetOnClick(TNotifyEvent([&visuals, point](TObject*) { visuals.PutVisual(point, nullptr); }));
    const TRect cell = CellRect(Col(), Row());
    const TPoint at = ClientToScreen({cell.Right, cell.Bottom});
    visualMenu_->SetPopupComponent(this);
    visualMenu_->Popup(at.X, at.Y);
    // The handlers hold references to this series and its list, so they are removed before either
    // can go away.
    for (int i = 0; i < items.Count(); ++i) items.Items(i)->SetOnClick({});
    InvalidateCell(Col(), Row());
}

// ---- keys and mouse ----

bool TCustomChartGrid::SelectCell(int col, int row)
{
    // Keeps the current cell out of the fixed column and header rows. The navigator gets the
    // requested row, because Row() may still be the old one at this point.
    if (col <= 0 || row < (xyz_ ? 2 : HeaderRows())) return false;
    if (navigator_) navigator_->EnableButtonsFor(row);
    return true;
}

void TCustomChartGrid::TopLeftChanged()
{
    TCustomGrid::TopLeftChanged();
    if (onTopLeftChanged_) onTopLeftChanged_(this);
}

void TCustomChartGrid::updateNavigator()
{
    if (navigator_) navigator_->EnableButtons();
}

// Keys handled here are set to 0 and end the method; the others reach the base class through
// break. Most cases step aside while the editor is open, so that the key acts on the text.
void TCustomChartGrid::KeyDown(Word& key, TShiftState shift)
{
    const TColumnKind kind = Column(Col()).Kind;
    const bool last = Row() == RowCount() - 1;
    switch (key) {
    case VK_ESCAPE:
        if (!EditorMode()) break;
        CancelEditing();
        key = 0;
        return;
    case VK_F2:
        if (kind == ckColors)
            PickCurrentColor();
        else if (kind == ckVisuals)
            editCurrentVisual();
        else
            StartEditing();
        key = 0;
        return;
    case VK_RETURN:
    case VK_SPACE:
        if ((kind != ckColors && kind != ckVisuals) || EditorMode()) break;
        if (kind == ckColors)
            PickCurrentColor();
        else
            editCurrentVisual();
        key = 0;
        return;
    case VK_INSERT:
        if (EditorMode()) break;
        InsertRow();
        key = 0;
        return;
    case VK_DELETE:
        if (EditorMode()) break;
        // Ctrl+Delete removes the row, while Delete alone opens the cell for editing.
        if (shift.Contains(ssCtrl))
            DeleteRow();
        else
            StartEditing();
        key = 0;
        return;
    case VK_DOWN:
        // Down on the last row extends the series of the current column, if appending is allowed.
        // An open editor is posted first, so its text goes into the row it was typed in.
        if (!last || ReadOnly() || xyz_ || !(allowAppend_ || editSeriesStructure_) || !SeriesAtColumn(Col())) break;
        PostEditing();
        AppendRow();
        key = 0;
        return;
    case VK_UP:
        if (!last || EditorMode()) break;
        if (TChartSeries* s = SeriesAtColumn(Col())) {
            // A trailing empty point goes with its row; the current row moves up by itself.
            const int p = pointIndex(Row());
            if (p >= 0 && p == s->Count() - 1 && s->IsNullPoint(p) && s->GetLabelAt(p).empty()) {
                s->RemovePoint(p);
                changed(*s);
                RecalcLayout();
                repaintCharts();
                key = 0;
                return;
            }
        }
        break;
    case VK_LEFT:
        if (EditorMode() || !editSeriesStructure_ || Col() != ColCount() - 1 || !chart_ || series_) break;
        if (const int n = chart_->SeriesList().Count(); n > 0) {
            TChartSeries* lastSeries = chart_->SeriesList().GetSeriesAt(n - 1);
            // On the last column, Left removes the chart's last series if it holds no points,
            // which takes back what Right adds.
            if (lastSeries->Count() == 0) {
                const bool repaint = chart_->AutoRepaint();
                // Automatic repainting is off while the series is freed and its former setting is
                // restored after; the chart is then repainted once the layout is rebuilt.
                chart_->SetAutoRepaint(false);
                lastSeries->Free();
                chart_->SetAutoRepaint(repaint);
                RecalcLayout();
                chart_->Invalidate();
                key = 0;
                return;
            }
        }
        break;
    case VK_RIGHT:
        if (EditorMode() || !editSeriesStructure_ || Col() != ColCount() - 1 || !chart_ || series_) break;
        if (const int n = chart_->SeriesList().Count(); n > 0) {
            // Adds a series of the same class as the last one. The key is left as it is, so the
            // base class handles it with the new column already present.
            MakeSeriesOfClass(chart_->Owner(), chart_, chart_->SeriesList().GetSeriesAt(n - 1)->ClassType());
            RecalcLayout();
        }
        break;
    default: break;
    }
    TCustomGrid::KeyDown(key, shift);
    updateNavigator();
}

// Tests the same 12 by 12 pixel box that DrawCell passes to PaintSeriesSymbol; the offsets 4 and
// 16 must change in both places together.
bool TCustomChartGrid::onSeriesSymbol(int x, int y) const
{
    const TGridCoord at = MouseCoord(x, y);
    if (at.Y != 0 || at.X < 1) return false;
    const TColumn& c = Column(at.X);
    if (c.Kind != ckValues || !(xyz_ ? at.X == 1 : c.FirstOfSeries)) return false;
    const TRect r = CellRect(at.X, 0);
    return x >= r.Left + 4 && x < r.Left + 16 && y >= r.Top + 4 && y < r.Top + 16;
}

void TCustomChartGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Kept for DblClick, which receives no coordinates.
    lastPress_ = {x, y};
    TCustomGrid::MouseDown(button, shift, x, y);
    // The base class runs first because it decides whether the press starts resizing a column or
    // row; such a press must not select a column as well.
    if (button == mbLeft && GridState() != gsColSizing && GridState() != gsRowSizing && !onSeriesSymbol(x, y)) {
        const TGridCoord at = MouseCoord(x, y);
        const int h = xyz_ ? 2 : HeaderRows();
        if (at.Y >= 0 && at.Y < h && at.X >= 2) {
            // A header selects its whole column; again, only the current row's cell.
            const TGridRect whole{at.X, h, at.X, RowCount() - 1};
            if (Selection() == whole)
                SetSelection({at.X, Row(), at.X, Row()});
            else
                SetSelection(whole);
        }
    }
    updateNavigator();
}

void TCustomChartGrid::MouseMove(TShiftState shift, int x, int y)
{
    TCustomGrid::MouseMove(shift, x, y);
    // The split cursors come from the base class near a cell border and are left alone, as is the
    // cursor during a drag.
    if (GridState() != gsNormal || (ReadOnly() && !colorsEditable_) || Cursor() == crHSplit || Cursor() == crVSplit) return;
    const TGridCoord at = MouseCoord(x, y);
    bool hand = changeSeriesColor_ && onSeriesSymbol(x, y);
    if (!hand && at.X >= 0 && Column(at.X).Kind == ckColors && at.Y >= HeaderRows()) {
        const TChartSeries* s = SeriesAtColumn(at.X);
        hand = s && pointIndex(at.Y) < s->Count();
    }
    SetCursor(hand ? crHandPoint : crDefault);
}

void TCustomChartGrid::DblClick()
{
    const TPoint p = lastPress_;
    // The symbol is tested by mouse position and so comes before the tests on the current cell,
    // which may be a different one.
    if (changeSeriesColor_ && onSeriesSymbol(p.X, p.Y)) {
        TChartSeries* s = Column(MouseCoord(p.X, p.Y).X).Series;
        TColor color = s->SeriesColor();
        if (PickColor(this, color)) s->SetSeriesColor(color);
        return;
    }
    if (Column(Col()).Kind == ckColors) {
        PickCurrentColor();
        return;
    }
    if (Column(Col()).Kind == ckVisuals) {
        editCurrentVisual();
        return;
    }
    TCustomGrid::DblClick();
}

void TCustomChartGrid::HandleChartEvent(TZebEvent& event)
{
    auto* e = dynamic_cast<TZebSeriesEvent*>(&event);
    if (!e || IsDestroying()) return;
    // Changes of title, colour or visibility leave the columns and rows in place and need just a
    // repaint; other series events may alter the points or lists, so the layout is rebuilt.
    if (e->Kind != seTitleChanged && e->Kind != seColorChanged && e->Kind != seActiveChanged) RecalcLayout();
    Invalidate();
}

// ---- navigator ----

TV_PUBLISHED(TChartGridNavigator) { Prop("Grid", &TChartGridNavigator::Grid, &TChartGridNavigator::SetGrid); }

void TChartGridNavigator::BeforeDestruction()
{
    SetGrid(nullptr);
    TCustomZebNavigator::BeforeDestruction();
}

// Keeps the link two-sided: a grid has at most one navigator, and that navigator points back to
// it. A navigator already on the new grid is detached first; its nested call clears the grid's
// pointer, which is then set to this one.
void TChartGridNavigator::SetGrid(TCustomChartGrid* value)
{
    if (value == grid_) return;
    // Compared by hand: the old grid forgets this navigator before the new one is taken.
    if (grid_) {
        grid_->RemoveFreeNotification(this);
        if (grid_->navigator_ == this) grid_->navigator_ = nullptr;
    }
    grid_ = value;
    if (grid_) {
        grid_->FreeNotification(this);
        if (grid_->navigator_ && grid_->navigator_ != this) grid_->navigator_->SetGrid(nullptr);
        grid_->navigator_ = this;
    }
    EnableButtons();
}

void TChartGridNavigator::Notification(TComponent* component, TOperation operation)
{
    TCustomZebNavigator::Notification(component, operation);
    if (operation == opRemove && component == grid_) {
        grid_ = nullptr;
        // No button update during destruction, when the buttons may already be going away.
        if (!IsDestroying()) EnableButtons();
    }
}

void TChartGridNavigator::EnableButtons() { EnableButtonsFor(grid_ ? grid_->Row() : 0); }

// Takes the row as an argument so that SelectCell can announce a move ahead of time. It is called
// on many occasions, including before the buttons exist, hence the first test.
void TChartGridNavigator::EnableButtonsFor(int row)
{
    if (!Buttons(0)) return;
    if (!grid_) {
        for (int i = 0; i < ZebNavButtonCount; ++i) Buttons(i)->SetEnabled(false);
        return;
    }
    // FixedRows covers both the normal and the 3-D headers. With one fixed row of 4, row 1
    // disables First and Prior, and row 3 disables Next and Last.
    const int h = grid_->FixedRows(), rows = grid_->RowCount();
    const bool editing = grid_->EditorMode();
    const auto shown = grid_->shownSeries();
    // An explicitly set series keeps Insert and Edit enabled even while an edit is open; otherwise
    // the grid has to be editable, idle and showing at least one series.
    const bool insert = (grid_->CanEdit() && !editing && !shown.empty()) || grid_->Series();
    const bool anyPoints = std::any_of(shown.begin(), shown.end(),
                                       [](const TChartSeries* s) { return s->Count() > 0; });
    Buttons(nbFirst)->SetEnabled(row > h);
    Buttons(nbPrior)->SetEnabled(row > h);
    Buttons(nbNext)->SetEnabled(row < rows - 1);
    Buttons(nbLast)->SetEnabled(row < rows - 1);
    Buttons(nbInsert)->SetEnabled(insert);
    Buttons(nbEdit)->SetEnabled(insert);
    Buttons(nbDelete)->SetEnabled(rows > 1 && insert && anyPoints);
    Buttons(nbPost)->SetEnabled(editing);
    Buttons(nbCancel)->SetEnabled(editing);
}

// The grid acts first and the base class is called last, so whatever the base does on a click
// finds the grid already moved or changed.
void TChartGridNavigator::BtnClick(int index)
{
    if (TCustomChartGrid* g = grid_) {
        const int h = g->FixedRows(), row = g->Row();
        switch (index) {
        case nbFirst:
            if (row > h) g->SetRow(h);
            break;
        case nbPrior:
            if (row > h) g->SetRow(row - 1);
            break;
        case nbNext:
            if (row < g->RowCount() - 1) g->SetRow(row + 1);
            break;
        case nbLast: g->SetRow(g->RowCount() - 1); break;
        case nbInsert: g->InsertRow(); break;
        case nbDelete: g->DeleteRow(); break;
        case nbEdit:
            // The grid takes the focus from the button before its editor opens, so that typing
            // goes to the cell.
            if (g->CanFocus()) g->SetFocus();
            g->StartEditing();
            break;
        case nbPost: g->PostEditing(); break;
        case nbCancel: g->CancelEditing(); break;
        default: break;
        }
    }
    TCustomZebNavigator::BtnClick(index);
}

// Makes the two concrete classes known by name to the class registry; the common base
// TCustomChartGrid is not registered.
void RegisterChartGrids() { RegisterClasses({&TChartGrid::StaticClass(), &TChartGridNavigator::StaticClass()}); }
