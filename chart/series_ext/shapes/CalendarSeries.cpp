/*
 * Draws one month as a grid of day cells under an optional month title and weekday row, and lets
 * the mouse choose the date. DrawVisiblePoints works out from date_ where day 1 falls and keeps
 * that in firstColumn_ and firstRow_; cellAt and DateAtPoint read them back to turn a mouse
 * position into a date, so hit testing relies on an earlier drawing. Cell edges come from the
 * pixel spans of the two axes. A left press reaches HandleChartEvent, which opens the month menu
 * or hands the picked date to SetDate, which invalidates the chart.
 */
#include "chart/series_ext/shapes/CalendarSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "platform/classes/Published.h"
#include "platform/forms/Menus.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// Passed to TV_PUBLISHED_AS below, which ties this editor form name to TCalendarSeries.
class TCalendarSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TCalendarSeriesEditor"; }
};

// Cells are numbered from 1 to 7 across, while the edges between them run from 0 to 7, so column c
// lies between edges c - 1 and c.
constexpr int Columns = 7;

}  // namespace

TV_PUBLISHED(TCalendarCell) {}

TV_PUBLISHED(TCalendarCellUpper)
{
    // The two cells of this type start with different formats, "ddd" and "mmmm, yyyy", so no
    // single default fits the type and IsFormatStored decides for the instance.
    Prop("Format", &TCalendarCellUpper::Format, &TCalendarCellUpper::SetFormat).NoDefault().Stored(&TCalendarCellUpper::IsFormatStored);
    Prop("UpperCase", &TCalendarCellUpper::UpperCase, &TCalendarCellUpper::SetUpperCase, false);
}

TV_PUBLISHED_AS(TCalendarSeries, TCalendarSeriesClass)
{
    Prop("Date", &TCalendarSeries::Date, &TCalendarSeries::SetDate).NoDefault();
    Prop("Days", &TCalendarSeries::Days, &TCalendarSeries::SetDays);
    Prop("Months", &TCalendarSeries::Months, &TCalendarSeries::SetMonths);
    Prop("NextButtonVisible", &TCalendarSeries::NextButtonVisible, &TCalendarSeries::SetNextButtonVisible, true);
    Prop("PreviousButtonVisible", &TCalendarSeries::PreviousButtonVisible, &TCalendarSeries::SetPreviousButtonVisible, true);
    Prop("Sunday", &TCalendarSeries::Sunday, &TCalendarSeries::SetSunday);
    Prop("Today", &TCalendarSeries::Today, &TCalendarSeries::SetToday);
    Prop("Trailing", &TCalendarSeries::Trailing, &TCalendarSeries::SetTrailing);
    Prop("WeekDays", &TCalendarSeries::WeekDays, &TCalendarSeries::SetWeekDays);
    Prop("OnChange", &TCalendarSeries::OnChange, &TCalendarSeries::SetOnChange);
    Prop("OnDrawCell", &TCalendarSeries::OnDrawCell, &TCalendarSeries::SetOnDrawCell);
}

// ---- cells ----

TCalendarCellUpper::TCalendarCellUpper(TCustomZebPanel* panel, const String& format)
    : TCalendarCell(panel), format_(format), defaultFormat_(format)
{
}

// Copies the format and the case flag, but defaultFormat_ stays the one this cell was constructed
// with. A source of another type goes straight to the base.
void TCalendarCellUpper::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCalendarCellUpper*>(source)) {
        format_ = s->format_;
        upperCase_ = s->upperCase_;
    }
    TCalendarCell::Assign(source);
}

// The case change is applied to the finished text, not to the format: with "mmmm, yyyy" and
// upperCase_ set, an English "March, 2024" becomes "MARCH, 2024".
String TCalendarCellUpper::TextOf(TDateTime date) const
{
    const String text = FormatDateTime(format_, date);
    return upperCase_ ? ::UpperCase(text) : text;
}

// ---- series ----

TCalendarSeries::TCalendarSeries(TComponent* owner)
    : TChartSeries(owner),
      date_(::Date()),
      days_(std::make_unique<TCalendarCell>()),
      today_(std::make_unique<TCalendarCell>()),
      sunday_(std::make_unique<TCalendarCell>()),
      trailing_(std::make_unique<TCalendarCell>()),
      weekDays_(std::make_unique<TCalendarCellUpper>(nullptr, "ddd")),
      months_(std::make_unique<TCalendarCellUpper>(nullptr, "mmmm, yyyy")),
      firstDayOfWeek_(FormatSettings.FirstDayOfWeek)
{
    days_->PresetTransparent(true);
    // clAutomatic marks the colours of these two cells as not chosen yet; SetParentChart replaces
    // it with palette colours once there is a chart to ask.
    for (TCalendarCell* cell : {today_.get(), sunday_.get()}) {
        cell->Shadow()->InitDefaults(cell->Shadow()->Visible(), cell->Shadow()->Color(), 0);
        cell->Font()->InitColor(clWhite);
        cell->SetColor(clAutomatic);
    }
    trailing_->PresetTransparent(true);
    trailing_->Font()->InitColor(clGray);
    weekDays_->Pen()->InitVisible(false);
    months_->PresetTransparent(true);
    SetScanVisibleRange(false);
    SetShowInLegend(false);
    // The calendar has no data of its own. This one null point gives HitTest an index, 0, to
    // report.
    AppendNull();
}

TCalendarSeries::~TCalendarSeries()
{
    if (listening_) listening_->RemoveListener(this);
}

// Cell settings are copied into the cells this series already owns, so the two series share none.
// date_ is written directly, without the date check and the OnChange call that SetDate makes.
void TCalendarSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCalendarSeries*>(source)) {
        date_ = s->date_;
        days_->Assign(s->days_.get());
        today_->Assign(s->today_.get());
        sunday_->Assign(s->sunday_.get());
        trailing_->Assign(s->trailing_.get());
        weekDays_->Assign(s->weekDays_.get());
        months_->Assign(s->months_.get());
        nextVisible_ = s->nextVisible_;
        previousVisible_ = s->previousVisible_;
    }
    TChartSeries::Assign(source);
}

void TCalendarSeries::SetDate(TDateTime value)
{
    if (value == date_) return;
    // A date outside the encodable calendar leaves the current one.
    Word y = 0, m = 0, d = 0;
    TDateTime check;
    DecodeDate(value, y, m, d);
    // The date has to survive a round trip through year, month and day. Comparing the floors
    // ignores the time of day, so a value of 45000.75 passes when its date encodes back to 45000.
    if (!TryEncodeDate(y, m, d, check) || std::floor(check) != std::floor(value)) return;
    // The handler runs before date_ changes: it gets the new date as an argument while Date()
    // still gives the old one. Setting the same value again returns earlier and raises no event.
    if (onChange_) onChange_(this, value);
    date_ = value;
    InvalidateChart();
}

void TCalendarSeries::SetNextButtonVisible(bool value)
{
    nextVisible_ = value;
    placeButtons();
}

void TCalendarSeries::SetPreviousButtonVisible(bool value)
{
    previousVisible_ = value;
    placeButtons();
}

// Created on first request and only while there is a chart to parent it, so callers must expect
// null. The unique_ptr is the owner, as the button is constructed without one.
TSpeedButton* TCalendarSeries::NextButton()
{
    if (!next_ && ParentChart()) {
        next_.reset(new TSpeedButton(nullptr));
        next_->SetFlat(true);
        next_->SetCaption(">");
        next_->SetBounds(30, 6, 20, 20);
        next_->SetOnClick(TNotifyEvent(this, &TCalendarSeries::nextClicked));
        next_->SetParent(ParentChart());
    }
    return next_.get();
}

TSpeedButton* TCalendarSeries::PreviousButton()
{
    if (!previous_ && ParentChart()) {
        previous_.reset(new TSpeedButton(nullptr));
        previous_->SetFlat(true);
        previous_->SetCaption("<");
        previous_->SetBounds(6, 6, 20, 20);
        previous_->SetOnClick(TNotifyEvent(this, &TCalendarSeries::previousClicked));
        previous_->SetParent(ParentChart());
    }
    return previous_.get();
}

// Going through NextButton and PreviousButton creates missing buttons when there is a chart, even
// if they are then hidden. Without a chart both return null and nothing happens.
void TCalendarSeries::placeButtons()
{
    if (TSpeedButton* b = NextButton()) b->SetVisible(Active() && nextVisible_);
    if (TSpeedButton* b = PreviousButton()) b->SetVisible(Active() && previousVisible_);
}

// Built once, on first use, with the month names in force at that moment. The tag holds the month
// number from 1 to 12, which monthPicked reads back, while LongMonthNames is indexed from 0.
TPopupMenu* TCalendarSeries::MonthMenu()
{
    if (!menu_) {
        menu_.reset(new TPopupMenu(nullptr));
        for (int m = 0; m < 12; ++m) {
            auto* item = new TMenuItem(menu_.get());
            item->SetCaption(FormatSettings.LongMonthNames[m]);
            item->SetTag(m + 1);
            item->SetOnClick(TNotifyEvent(this, &TCalendarSeries::monthPicked));
            menu_->Items()->Add(item);
        }
    }
    return menu_.get();
}

void TCalendarSeries::monthPicked(TObject* sender)
{
    const auto* item = dynamic_cast<TMenuItem*>(sender);
    if (!item) return;
    Word y = 0, m = 0, d = 0;
    DecodeDate(date_, y, m, d);
    const Word month = static_cast<Word>(item->Tag());
    // The day is cut to the length of the new month, since EncodeDate needs a valid day: 31
    // January with February picked gives 28 February, or 29 in a leap year.
    SetDate(EncodeDate(y, month, std::min<Word>(d, DaysInAMonth(y, month))));
}

// Uses the button fields directly instead of NextButton and PreviousButton, so switching the
// series on or off creates no buttons.
void TCalendarSeries::SetActive(bool value)
{
    TChartSeries::SetActive(value);
    if (next_) next_->SetVisible(value && nextVisible_);
    if (previous_) previous_->SetVisible(value && previousVisible_);
}

void TCalendarSeries::SetParentChart(TCustomAxisPanel* value)
{
    // The old chart is left before the base changes the parent. listening_ remembers which chart
    // holds the registration, so that this method and the destructor remove it from the right one.
    if (listening_) listening_->RemoveListener(this);
    listening_ = nullptr;
    TChartSeries::SetParentChart(value);
    // A series being destroyed stops here, with no listener registered and no buttons made again.
    if (IsDestroying()) return;
    for (TZebCustomShape* cell : {static_cast<TZebCustomShape*>(days_.get()), static_cast<TZebCustomShape*>(today_.get()),
                                  static_cast<TZebCustomShape*>(sunday_.get()), static_cast<TZebCustomShape*>(trailing_.get()),
                                  static_cast<TZebCustomShape*>(weekDays_.get()), static_cast<TZebCustomShape*>(months_.get())})
        cell->SetParentPanel(value);
    // The buttons were parented to the previous chart. They are dropped so that placeButtons makes
    // new ones on the new chart, which works because the base has already stored the new parent.
    next_.reset();
    previous_.reset();
    if (!value) return;
    value->AddListener(this);
    listening_ = value;
    placeButtons();
    // Only a colour still automatic is replaced. Once filled from this palette it counts as set,
    // so moving the series to another chart keeps it.
    if (today_->Color() == clAutomatic) today_->SetColor(value->PaletteColor(3));
    if (sunday_->Color() == clAutomatic) sunday_->SetColor(value->PaletteColor(0));
}

// Six week rows plus the two header rows, less any hidden header. Six weeks are enough: a 31-day
// month starting in column 7 takes 6 + 31 = 37 of the 42 cells.
int TCalendarSeries::RowCount() const { return 8 - (weekDays_->Visible() ? 0 : 1) - (months_->Visible() ? 0 : 1); }

// Row number of the first week, counted from 1: 3 below both headers, 2 below one, 1 with none. It
// drops in step with RowCount, so six week rows remain.
int TCalendarSeries::FirstDayRow() const { return 3 - (weekDays_->Visible() ? 0 : 1) - (months_->Visible() ? 0 : 1); }

// Pixel of the k-th vertical edge, k from 0 to 7. Scaling the whole span before rounding keeps
// errors from adding up: a size of 100 puts edge 3 at 43 (42.86) and edge 7 at exactly 100.
// Without an axis it is 0.
int TCalendarSeries::columnEdge(int k) const
{
    const TChartAxis* axis = GetHorizAxis();
    return axis ? RoundHalfEven(axis->AxisSize() * static_cast<double>(k) / Columns) + axis->StartPixel() : 0;
}

// The span is divided by the current RowCount, so hiding a header makes the other rows taller: 840
// pixels give rows of 105 with both headers and 140 with none.
int TCalendarSeries::rowEdge(int k) const
{
    const TChartAxis* axis = GetVertAxis();
    return axis ? RoundHalfEven(axis->AxisSize() * static_cast<double>(k) / RowCount()) + axis->StartPixel() : 0;
}

// Column and row count from 1. The rectangle stays one pixel inside its edges, leaving the edge
// pixels to the grid lines: edges 0 and 100 give 1 to 99.
TRect TCalendarSeries::cellRect(int column, int row) const
{
    return {columnEdge(column - 1) + 1, rowEdge(row - 1) + 1, columnEdge(column) - 1, rowEdge(row) - 1};
}

// Draws the cell's shape, then its centred text. The month title passes shape as false because its
// frame, wider than one cell, has been drawn already. A hidden cell returns at once and raises no
// OnDrawCell.
void TCalendarSeries::drawCell(TCalendarCell& cell, int column, int row, const String& text, bool shape)
{
    if (!cell.Visible()) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // Cells and texts stand at the series' depth, where the grid is drawn.
    const bool view3D = ParentChart()->View3D();
    const int z = DepthRange().start;
    if (shape) {
        TRect r = cellRect(column, row);
        // Makes room for the shadow inside the cell: a horizontal size of 4 takes 3 pixels off
        // both the right and the bottom. This is measured before the shadow is put aside, so a
        // turned cell keeps the reduced size.
        const int shrink = cell.Shadow()->Visible() ? std::max(cell.Shadow()->HorizSize() - 1, 0) : 0;
        r.Right -= shrink;
        r.Bottom -= shrink;
        cell.SetShapeBounds(r);
        cell.SetIs3D(view3D);
        // A shadow is an offset in the plane of the screen: beside a cell turned in 3-D it would
        // stand apart from the cell, so a turned cell goes without it.
        struct TShadowAside {
            TZebShadow& shadow;
            TCustomAxisPanel& chart;
            bool aside;
            void show(bool value)
            {
                // Visibility is switched in the middle of drawing, so automatic repainting is held
                // off to keep the change from asking for another paint.
                const TAutoRepaintOff quiet(chart);
                shadow.SetVisible(value);
            }
            ~TShadowAside()
            {
                // Restores the shadow when the block ends, also if drawing throws. aside is set
                // only for a shadow that was visible, so a hidden one is never switched on.
                if (aside) show(true);
            }
        } shadow{*cell.Shadow(), *ParentChart(), view3D && cell.Shadow()->Visible()};
        if (shadow.aside) shadow.show(false);
        cell.DrawInRect(r, 0, z);
    }
    String t = text;
    bool draw = true;
    // The shape is on the canvas by now, so a handler that clears draw suppresses the text alone.
    if (onDrawCell_) onDrawCell_(this, column, row, t, draw);
    if (!draw) return;
    ParentChart()->ApplyZoomedFont(*cell.Font());
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.SetTextAlignment(TA_CENTER | TA_TOP);
    const int x = RoundHalfEven((columnEdge(column) + columnEdge(column - 1)) * 0.5);
    // The text is aligned by its top, so half its height is taken off the middle of the row.
    // TextHeight has to follow ApplyZoomedFont, or it would measure with another font.
    const int y = RoundHalfEven((rowEdge(row) + rowEdge(row - 1)) * 0.5) - canvas.TextHeight(t) / 2;
    if (view3D)
        canvas.TextOutXYZ(x, y, z, t);
    else
        canvas.TextOut(x, y, t);
}

// Shrinks the chart rectangle in a projected 3-D view until the box around the calendar fits the
// panel. Flat charts and true 3-D canvases keep the layout of the base.
void TCalendarSeries::AdjustChartLayout()
{
    TChartSeries::AdjustChartLayout();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->View3D()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    if (canvas.IsTrue3D()) return;
    const TRect panel = chart->PanelBounds();
    TRect r = chart->ChartRect();
    // The projection turns about the rectangle's centre: cutting each side by what its corners
    // pass the panel by brings them inside, the next try confirms.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The projection depends on the rectangle, so it is set up again for each try before the
        // corners are projected.
        canvas.SetupProjection(chart->Depth3D(), panel, r);
        int left = 0, top = 0, right = 0, bottom = 0;
        for (const int z : {0, chart->Depth3D()})
            for (const int x : {r.Left, r.Right})
                for (const int y : {r.Top, r.Bottom}) {
                    const TPoint p = canvas.ProjectXYZ(x, y, z);
                    left = std::max(left, panel.Left - p.X);
                    top = std::max(top, panel.Top - p.Y);
                    // The last pixel inside the panel is Right - 1: with Right at 400, a corner
                    // projected to 410 cuts 11 pixels from the right side. The maximum over all
                    // eight corners is kept.
                    right = std::max(right, p.X - (panel.Right - 1));
                    bottom = std::max(bottom, p.Y - (panel.Bottom - 1));
                }
        if (left == 0 && top == 0 && right == 0 && bottom == 0) break;
        r = {r.Left + left, r.Top + top, r.Right - right, r.Bottom - bottom};
        // A rectangle that shrinks to nothing is given up, and the chart keeps the one it had.
        if (r.Width() <= 0 || r.Height() <= 0) return;
    }
    chart->SetChartRect(r);
}

// Paints the whole month in one pass: headers, days of the previous month, the month itself, days
// of the next month, then the grid on top. Needs a chart and both axes.
void TCalendarSeries::DrawVisiblePoints()
{
    TChartSeries::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !GetHorizAxis() || !GetVertAxis()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    Word year = 0, month = 0, day = 0;
    DecodeDate(date_, year, month, day);
    const int weekRow = months_->Visible() ? 2 : 1;
    // 1 January 1899 was a Sunday, so with firstDayOfWeek_ 0 the first column formats 2 January, a
    // Monday. The largest day used is 7 + 6 + 1 = 14, within the month.
    if (weekDays_->Visible())
        for (int i = 1; i <= Columns; ++i)
            drawCell(*weekDays_, i, weekRow, weekDays_->TextOf(EncodeDate(1899, 1, static_cast<Word>(i + firstDayOfWeek_ + 1))));
    if (months_->Visible()) {
        // The title spans all seven columns. Its bounds are stored in the shape because
        // HandleChartEvent tests mouse presses against them, and its text goes to column 4, the
        // middle one.
        const TRect r{columnEdge(0), rowEdge(0) + 1, columnEdge(Columns), rowEdge(1) - 1};
        months_->SetShapeBounds(r);
        months_->SetIs3D(chart->View3D());
        months_->DrawInRect(r, 0, DepthRange().start);
        drawCell(*months_, 4, 1, months_->TextOf(date_), false);
    }
    const int weekday = DayOfTheWeek(EncodeDate(year, month, 1));
    // DayOfTheWeek counts Monday as 1, and firstDayOfWeek_ counts Monday as 0. A month starting on
    // Wednesday (3) in a Monday-first week gives (3 - 0 + 6) % 7 + 1 = 3. Adding 6 keeps the left
    // operand of % from going negative.
    firstColumn_ = (weekday - firstDayOfWeek_ + 6) % Columns + 1;
    firstRow_ = FirstDayRow();
    const int rows = RowCount();
    if (trailing_->Visible() && firstColumn_ > 1) {
        const Word py = month == 1 ? year - 1 : year, pm = month == 1 ? 12 : month - 1;
        const int previousLength = DaysInAMonth(py, pm);
        // Counts up to the last day of the previous month: with 31 days and firstColumn_ 4,
        // columns 1 to 3 show 29, 30 and 31.
        for (int i = 1; i < firstColumn_; ++i) drawCell(*trailing_, i, firstRow_, IntToStr(previousLength + i - firstColumn_ + 1));
    }
    int column = firstColumn_, row = firstRow_;
    const int length = DaysInAMonth(year, month);
    for (int d = 1; d <= length; ++d) {
        // The today_ cell marks the day of date_, the chosen date, not the day on the system
        // clock. When that cell is hidden, the day is drawn as an ordinary day or Sunday.
        const bool isToday = d == day && today_->Visible();
        const bool isSunday = DayOfWeek(EncodeDate(year, month, static_cast<Word>(d))) == 1;
        // today_ wins over sunday_. Hiding sunday_ leaves Sundays blank, since drawCell skips a
        // hidden cell and days_ does not step in.
        drawCell(isToday ? *today_ : isSunday ? *sunday_ : *days_, column, row, IntToStr(d));
        if (++column > Columns) {
            column = 1;
            ++row;
        }
    }
    // Carries on from the cell after the last day and fills the remaining week rows with the days
    // of the next month, starting at 1.
    if (trailing_->Visible())
        for (int next = 1; row <= rows; ++next) {
            drawCell(*trailing_, column, row, IntToStr(next));
            if (++column > Columns) {
                column = 1;
                ++row;
            }
        }
    if (Pen()->Visible()) {
        canvas.UsePen(*Pen());
        const int z = DepthRange().start;
        // The grid starts at the edge above the first week, so the header rows get no lines.
        for (int k = 0; k <= Columns; ++k) canvas.LineAtZ(columnEdge(k), rowEdge(firstRow_ - 1), columnEdge(k), rowEdge(rows), z);
        for (int k = firstRow_ - 1; k <= rows; ++k) canvas.LineAtZ(columnEdge(0), rowEdge(k), columnEdge(Columns), rowEdge(k), z);
    }
}

// Tells whether a mouse position falls on a rectangle as it appears on screen. In 3-D the corners
// are projected at the depth the cells are drawn at and taken in order around the outline, as a
// polygon needs.
bool TCalendarSeries::shows(const TRect& r, int x, int y) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->View3D()) return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int z = DepthRange().start;
    const TPoint corners[4] = {canvas.ProjectXYZ(r.Left, r.Top, z), canvas.ProjectXYZ(r.Right, r.Top, z),
                               canvas.ProjectXYZ(r.Right, r.Bottom, z), canvas.ProjectXYZ(r.Left, r.Bottom, z)};
    return IsInsidePolygon({x, y}, corners);
}

// Callers must have checked the chart and the axes, which DateAtPoint does through HitTest. The
// flat case computes the cell directly: 250 pixels into 100-pixel columns gives column 3. It can
// also give a header row, whereas the 3-D search starts at firstRow_.
bool TCalendarSeries::cellAt(int x, int y, int& column, int& row) const
{
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!ParentChart()->View3D()) {
        column = static_cast<int>((x - h->StartPixel()) / (h->AxisSize() / static_cast<double>(Columns))) + 1;
        row = static_cast<int>((y - v->StartPixel()) / (v->AxisSize() / static_cast<double>(RowCount()))) + 1;
        return true;
    }
    for (row = firstRow_; row <= RowCount(); ++row)
        for (column = 1; column <= Columns; ++column)
            if (shows({columnEdge(column - 1), rowEdge(row - 1), columnEdge(column), rowEdge(row)}, x, y)) return true;
    return false;
}

// Returns 0, the index of the null point added by the constructor, for a hit. A miss, an inactive
// series or a missing axis or chart gives -1.
int TCalendarSeries::HitTest(int x, int y)
{
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!Active() || !h || !v || !ParentChart()) return -1;
    const int headers = (weekDays_->Visible() ? 1 : 0) + (months_->Visible() ? 1 : 0);
    const int top = v->StartPixel() + headers * RoundHalfEven(v->AxisSize() / 8.0);
    return shows({h->StartPixel(), top, h->StartPixel() + h->AxisSize(), v->StartPixel() + v->AxisSize()}, x, y) ? 0 : -1;
}

bool TCalendarSeries::DateAtPoint(int x, int y, TDateTime& date) const
{
    // HitTest is not declared const, hence the cast; it changes nothing in the series.
    if (const_cast<TCalendarSeries*>(this)->HitTest(x, y) != 0) return false;
    int column = 0, row = 0;
    if (!cellAt(x, y, column, row)) return false;
    Word year = 0, month = 0, day = 0;
    DecodeDate(date_, year, month, day);
    const int length = DaysInAMonth(year, month);
    const Word py = month == 1 ? year - 1 : year, pm = month == 1 ? 12 : month - 1;
    const Word ny = month == 12 ? year + 1 : year, nm = month == 12 ? 1 : month + 1;
    if (row < firstRow_) return false;
    if (row == firstRow_) {
        if (column >= firstColumn_) {
            date = EncodeDate(year, month, static_cast<Word>(column - firstColumn_ + 1));
            return true;
        }
        if (!trailing_->Visible()) return false;
        // Mirrors the numbering used in drawing: with a previous month of 31 days and firstColumn_
        // 4, column 1 gives 31 + 1 + 1 - 4 = 29.
        date = EncodeDate(py, pm, static_cast<Word>(DaysInAMonth(py, pm) + 1 + column - firstColumn_));
        return true;
    }
    // Day number counted from the 1st, running on past the end of the month. With firstColumn_ 4,
    // column 7 of the fifth week gives 28 + 7 - 4 + 1 = 32, which in a 31-day month is the 1st of
    // the next.
    const int d = (row - firstRow_) * Columns + column - firstColumn_ + 1;
    if (d <= length) {
        date = EncodeDate(year, month, static_cast<Word>(d));
        return true;
    }
    // Cells outside the month yield a date only while trailing_ is visible, matching what is
    // drawn.
    if (!trailing_->Visible()) return false;
    date = EncodeDate(ny, nm, static_cast<Word>(d - length));
    return true;
}

// Reacts to a left press while the series is active. The month title is tested first and opens the
// menu, whose position must be in screen coordinates. Picking a trailing day moves the calendar to
// that neighbouring month.
void TCalendarSeries::HandleChartEvent(TZebEvent& event)
{
    auto* mouse = dynamic_cast<TZebMouseEvent*>(&event);
    if (!mouse || mouse->Kind != meDown || mouse->Button != mbLeft || !Active()) return;
    if (months_->Visible() && shows(months_->ShapeBounds(), mouse->X, mouse->Y)) {
        const TPoint screen = ParentChart()->ClientToScreen({mouse->X, mouse->Y});
        MonthMenu()->Popup(screen.X, screen.Y);
        return;
    }
    TDateTime picked;
    if (DateAtPoint(mouse->X, mouse->Y, picked)) SetDate(picked);
}

// The requested count is ignored, since the calendar shows a date and not data; a point is added
// only when there is none.
void TCalendarSeries::AddRandomPoints(int, bool)
{
    if (Count() == 0) AppendNull();
}

// Strips the calendar down for a small preview: no grid, title, neighbouring days or buttons, and
// smaller fonts. With the title hidden, RowCount drops and the remaining rows grow.
void TCalendarSeries::SetupGalleryPreview()
{
    TChartSeries::SetupGalleryPreview();
    Pen()->SetVisible(false);
    months_->SetVisible(false);
    trailing_->SetVisible(false);
    SetNextButtonVisible(false);
    SetPreviousButtonVisible(false);
    for (TCalendarCell* cell : {days_.get(), sunday_.get(), today_.get()}) cell->Font()->SetSize(6);
    weekDays_->Font()->SetSize(5);
    weekDays_->Shadow()->SetSize(0);
}
