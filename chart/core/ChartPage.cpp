/*
 * Divides a chart's points into pages of maxPointsPerPage_ and keeps the current page within their
 * count. The count is worked out from the chart's active series on request, so it follows their
 * points without being stored. SetCurrent limits the page, repaints, broadcasts the change and
 * calls the chart's handler, in that order; NextPage and PreviousPage go through it. PageRange
 * turns the current page into point indexes.
 */
#include "chart/core/ChartPage.h"

#include <algorithm>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartException.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

TV_PUBLISHED(TChartPage)
{
    Prop("AutoScale", &TChartPage::AutoScale, &TChartPage::SetAutoScale, false);
    Prop("Current", &TChartPage::Current, &TChartPage::SetCurrent, 1);
    Prop("MaxPointsPerPage", &TChartPage::MaxPointsPerPage, &TChartPage::SetMaxPointsPerPage, 0);
    Prop("ScaleLastPage", &TChartPage::ScaleLastPage, &TChartPage::SetScaleLastPage, true);
}

void TChartPage::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TChartPage*>(source)) {
        autoScale_ = other->autoScale_;
        current_ = other->current_;
        maxPointsPerPage_ = other->maxPointsPerPage_;
        scaleLastPage_ = other->scaleLastPage_;
        return;
    }
    TPersistent::Assign(source);
}

TPersistent* TChartPage::GetOwner() const { return chart_; }

void TChartPage::change(bool& field, bool value)
{
    if (AssignIfChanged(field, value) && chart_) chart_->Invalidate();
}

void TChartPage::SetAutoScale(bool value) { change(autoScale_, value); }
void TChartPage::SetScaleLastPage(bool value) { change(scaleLastPage_, value); }

void TChartPage::pageChanged()
{
    if (chart_) chart_->BroadcastNewEvent<TChartChangePage>();
}

void TChartPage::SetCurrent(int value)
{
    // A chart being read has no series yet to count pages by: the stored page is kept.
    if (chart_ && chart_->IsLoading()) {
        current_ = std::max(1, value);
        return;
    }
    if (!AssignIfChanged(current_, std::max(1, std::min(value, GetPageCount()))) || !chart_) return;
    chart_->Invalidate();
    pageChanged();
    if (chart_->OnPageChange()) chart_->OnPageChange()(this);
}

void TChartPage::SetMaxPointsPerPage(int value)
{
    if (value < 0) throw ChartException(TxtMaxPointsPerPageMustBe0);
    if (AssignIfChanged(maxPointsPerPage_, value)) {
        if (chart_) chart_->Invalidate();
        // Bigger pages can mean fewer of them, so a current page past the new end moves back to
        // the last one: with 10 points on page 5, a size change from 2 to 4 leaves page 3.
        const int pages = GetPageCount();
        if (pages < current_) SetCurrent(pages);
    }
    pageChanged();
}

int TChartPage::PagesOfAxis(const TChartAxis* axis) const
{
    int most = 0;
    for (const TChartSeries* series : chart_->SeriesList())
        if (series->Active() && series->IsBoundToAxis(axis)) most = std::max(most, series->Count());
    if (most == 0) return 1;
    // Rounds up: 10 points at 4 a page give (10 - 1) / 4 + 1 = 3. The divisor must be above 0,
    // which GetPageCount checks before it calls.
    return (most - 1) / maxPointsPerPage_ + 1;
}

int TChartPage::GetPageCount() const
{
    if (maxPointsPerPage_ <= 0 || !chart_ || chart_->NumSeries() == 0) return 1;
    if (chart_->GetSeriesAt(0)->YMandatory())
        return std::max(PagesOfAxis(chart_->TopAxis()), PagesOfAxis(chart_->BottomAxis()));
    return std::max(PagesOfAxis(chart_->LeftAxis()), PagesOfAxis(chart_->RightAxis()));
}

void TChartPage::NextPage()
{
    if (maxPointsPerPage_ > 0 && current_ < GetPageCount()) SetCurrent(current_ + 1);
}

void TChartPage::PreviousPage()
{
    if (maxPointsPerPage_ > 0 && current_ > 1) SetCurrent(current_ - 1);
}

void TChartPage::PageRange(int count, int& first, int& last) const
{
    if (count <= 0) {
        first = last = -1;
        return;
    }
    const int p = maxPointsPerPage_;
    if (p <= 0) {
        first = 0;
        last = count - 1;
        return;
    }
    // In 64 bits: a stored page far past the points, or a page of billions of points.
    Int64 start = Int64{p} * (current_ - 1);
    // With 10 points at 4 a page, page 3 starts at 8 and would end at 11, so last becomes 10 % 4 +
    // 8 - 1 = 9. Page 5 would start at 16, past the points; start falls back to 4 * (10 / 4 - 1) =
    // 4 and the range is 4 to 7.
    if (start >= count) start = Int64{p} * std::max(0, count / p - 1);
    first = static_cast<int>(start);
    last = start + p - 1 >= count ? count % p + first - 1 : static_cast<int>(start + p - 1);
}
