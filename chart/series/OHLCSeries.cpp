/*
 * Keeps candles as one date list and four price lists, and works out the price range across all of
 * them. Date and close sit in the X and Y lists of the base class, while high, low and open have
 * their own lists, created with the series. A new candle parks those three prices in their lists
 * and then inserts date and close, which ties the five values to one index. The sample generator
 * adds its points by the same route.
 */
#include "chart/series/OHLCSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TOHLCSeries)
{
    // The date and close lists travel as XValues and YValues; their names here are aliases.
    Prop("CloseValues", &TOHLCSeries::CloseValues, &TOHLCSeries::SetCloseValues).Stored(false);
    Prop("DateValues", &TOHLCSeries::DateValues, &TOHLCSeries::SetDateValues).Stored(false);
    Prop("HighValues", &TOHLCSeries::HighValues, &TOHLCSeries::SetHighValues);
    Prop("LowValues", &TOHLCSeries::LowValues, &TOHLCSeries::SetLowValues);
    Prop("OpenValues", &TOHLCSeries::OpenValues, &TOHLCSeries::SetOpenValues);
}

TOHLCSeries::TOHLCSeries(TComponent* owner)
    : TCustomSeries(owner),
      highValues_(new TChartValueList(this, TxtHigh2)),
      lowValues_(new TChartValueList(this, TxtLow2)),
      openValues_(new TChartValueList(this, TxtOpen))
{
    XValues()->SetName(TxtDate);
    XValues()->InitDateTime(true);
    YValues()->SetName(TxtClose);
}

int TOHLCSeries::AppendOHLC(const String& label, TColor color, double date, double open, double high, double low,
                            double close)
{
    // InsertXY takes only the date and the close, so the other three prices must be waiting in
    // their lists before it runs.
    highValues_->SetPendingValue(high);
    lowValues_->SetPendingValue(low);
    openValues_->SetPendingValue(open);
    return InsertXY(date, close, label, color);
}

double TOHLCSeries::ExtremeValue(bool lowest)
{
    if (Count() == 0) return 0;
    // Without null points to leave out, the lists' kept extremes answer: an automatic axis costs
    // no walk over every stored candle in each frame.
    if (NullPointCount() == 0 || TreatNulls() == tnIgnore) {
        double result = lowest ? highValues_->Lowest() : highValues_->Highest();
        for (TChartValueList* list : {CloseValues(), lowValues_, openValues_})
            result = lowest ? std::min(result, list->Lowest()) : std::max(result, list->Highest());
        return result;
    }
    bool any = false;
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        if (!IsPointUsable(i)) continue;
        const double prices[] = {highValues_->ValueAt(i), CloseValues()->ValueAt(i), lowValues_->ValueAt(i),
                                 openValues_->ValueAt(i)};
        const double point = lowest ? *std::min_element(std::begin(prices), std::end(prices))
                                    : *std::max_element(std::begin(prices), std::end(prices));
        // The first usable point seeds the result; otherwise the starting 0 would win as the
        // lowest value of all-positive prices.
        if (!any || (lowest ? point < result : point > result)) result = point;
        any = true;
    }
    return result;
}

void TOHLCSeries::AddRandomPoints(int count, bool)
{
    const TSampleRanges r = ComputeSampleRanges(count);
    const double span = r.spanY;
    double x = r.startX;
    double open = RandomInt(static_cast<int>(Round(span))) + r.minY;
    for (int i = 0; i < count; ++i) {
        // With a span of 1000 this is RandomInt(40) less 20, so the close moves to either side of
        // the open.
        const double close = open + RandomInt(static_cast<int>(Round(span / 25))) - span / 50;
        const int t = 3 * static_cast<int>(Round(std::fabs(close - open) / 10));
        const int s = std::abs(static_cast<int>(Round(span / 400)));
        const double high = std::max(open, close) + t + RandomInt(s);
        const double low = std::min(open, close) - t - RandomInt(s);
        AppendOHLC(String(), clAutomatic, x, open, high, low, close);
        x += r.stepX;
        // The next candle opens close to this close, so the samples read as one continuous walk.
        open = close + RandomInt(10) - 5;
    }
}

bool TOHLCSeries::AcceptsSourceSeries(const TChartSeries* series) const
{
    // Descendants of this class pass as well, and a null series gives false.
    return dynamic_cast<const TOHLCSeries*>(series) != nullptr;
}
