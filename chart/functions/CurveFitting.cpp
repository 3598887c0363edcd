/*
 * Fits curves to a source series by least squares and writes them as points of the output series.
 * For polynomials, RecomputeFrom has FitPolynomial build the equations and SolvePivoted solve
 * them, then EmitFittedPoints evaluates the stored coefficients through GetCurveYValue. The trend
 * and correlation classes share accumulate, whose sums become a slope and intercept in
 * CalculateTrend or a coefficient in TCorrelationFunction. Coefficients, offsets and sums stay in
 * member fields, so a curve value is meaningful only after the matching calculation on the same
 * source.
 */
#include "chart/functions/CurveFitting.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ZebProCo.h"
#include "chart/functions/FunctionClasses.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Exceptions.h"

namespace {
constexpr char CurveFittingForm[] = "TCurveFittingEditor";
}  // namespace

TV_PUBLISHED_AS(TCustomFittingFunction, TZebFunctionClass)
{
    Prop("PolyDegree", &TCustomFittingFunction::PolyDegree, &TCustomFittingFunction::SetPolyDegree, 5);
    PropEnum("TypeFitting", &TCustomFittingFunction::TypeFitting, &TCustomFittingFunction::SetTypeFitting,
             cfPolynomial, TTypeFittingNames);
    Prop("FirstCalcPoint", &TCustomFittingFunction::FirstCalcPoint, &TCustomFittingFunction::SetFirstCalcPoint, -1);
    Prop("LastCalcPoint", &TCustomFittingFunction::LastCalcPoint, &TCustomFittingFunction::SetLastCalcPoint, -1);
    Prop("FirstPoint", &TCustomFittingFunction::FirstPoint, &TCustomFittingFunction::SetFirstPoint, -1);
    Prop("LastPoint", &TCustomFittingFunction::LastPoint, &TCustomFittingFunction::SetLastPoint, -1);
    Prop("Factor", &TCustomFittingFunction::Factor, &TCustomFittingFunction::SetFactor, 1);
}
TV_PUBLISHED_AS(TCurveFittingFunction, TFunctionWithForm<CurveFittingForm>) {}
TV_PUBLISHED_AS(TCustomTrendFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TTrendFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TExpTrendFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TCorrelationFunction, TZebFunctionClass) {}

// ---- the numeric module ----

Extended SolvePivoted(int n, TFitMatrix& a, TFitVector& b, Extended eps, TFitVector& x)
{
    // Each row exchange flips the sign of the determinant, so the parity of this count decides the
    // sign returned at the end.
    int exchanges = 0;
    for (int i = 0; i < n - 1; ++i) {
        int d = i;
        // Taking the largest magnitude in the column as pivot keeps every factor f at 1 or below
        // in magnitude, which limits the growth of rounding errors.
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(a[r][i]) > std::fabs(a[d][i])) d = r;
        if (d != i) {
            for (int c = 0; c < n; ++c) std::swap(a[i][c], a[d][c]);
            std::swap(b[i], b[d]);
            ++exchanges;
        }
        // x is written only by the back substitution, so a return of 0 leaves the caller's vector
        // unchanged.
        if (eps > std::fabs(a[i][i])) return 0;
        for (int k = i + 1; k < n; ++k) {
            const Extended f = a[k][i] / a[i][i];
            // Column i below the pivot is not zeroed, because nothing after this step reads it.
            for (int c = i + 1; c < n; ++c) a[k][c] -= f * a[i][c];
            b[k] -= f * b[i];
        }
    }
    // The elimination loop ends at row n - 2, so the last pivot needs its own test before it is
    // divided by.
    if (eps > std::fabs(a[n - 1][n - 1])) return 0;
    Extended determinant = 1;
    // Unknowns are found from the last one up, since row j needs every x[k] with k > j. For 2u + v
    // = 5 and 3v = 3 this gives v = 1, then u = (5 - 1) / 2 = 2.
    for (int j = n - 1; j >= 0; --j) {
        Extended sum = b[j];
        for (int k = j + 1; k < n; ++k) sum -= a[j][k] * x[k];
        x[j] = sum / a[j][j];
        determinant *= a[j][j];
    }
    return exchanges % 2 == 1 ? -determinant : determinant;
}

void FitPolynomial(int m, int terms, const double* x, const double* y, TFitVector& coefficients)
{
    TFitMatrix a{};
    TFitVector b{};
    // Powers of each X in Extended, summed term by term.
    std::vector<Extended> powers(static_cast<size_t>(terms));
    for (int i = 0; i < m; ++i) {
        Extended p = 1;
        for (int k = 0; k < terms; ++k) {
            powers[static_cast<size_t>(k)] = p;
            p *= x[i];
        }
        for (int j = 0; j < terms; ++j) {
            // Accumulates the normal equations: a[j][k] sums x^(j+k) and b[j] sums x^j * y. Points
            // (0,1), (1,3), (2,5) with two terms give rows 3 3 | 9 and 3 5 | 13, solved by c0 = 1,
            // c1 = 2.
            for (int k = 0; k < terms; ++k) a[j][k] += powers[static_cast<size_t>(j)] * powers[static_cast<size_t>(k)];
            b[j] += powers[static_cast<size_t>(j)] * y[i];
        }
    }
    // Fewer distinct X than terms make the matrix singular. The exception then leaves the previous
    // coefficients in place.
    if (SolvePivoted(terms, a, b, 1e-15L, coefficients) == 0) throw Exception(TxtCannotProcessFitting);
}

Extended PolynomialValue(int terms, const TFitVector& coefficients, Extended x)
{
    Extended result = 0, power = 1;
    // terms counts coefficients, so the highest power is terms - 1. Coefficients 1 and 2 at x = 3
    // give 1 + 2 * 3 = 7.
    for (int k = 0; k < terms; ++k) {
        result += coefficients[k] * power;
        power *= x;
    }
    return result;
}

// ---- curve fitting ----

TCustomFittingFunction::TCustomFittingFunction(TComponent* owner) : TZebFunction(owner)
{
    UsesPeriod = false;
    InitPeriod(1);
    OneSource = true;
}

void TCustomFittingFunction::SetPolyDegree(int value)
{
    // The upper limit is the dimension of TFitVector and TFitMatrix, so a larger value would index
    // past them. The default of 5 reaches up to x^4.
    if (value < 1 || value > MaxPolyDegree) throw Exception(TxtPolynomialDegreeMustBeBetween);
    Change(polyDegree_, value);
}

void TCustomFittingFunction::SetTypeFitting(TTypeFitting value) { Change(typeFitting_, value); }

void TCustomFittingFunction::SetFirstCalcPoint(int value) { Change(firstCalcPoint_, value); }
void TCustomFittingFunction::SetLastCalcPoint(int value) { Change(lastCalcPoint_, value); }
void TCustomFittingFunction::SetFirstPoint(int value) { Change(firstPoint_, value); }
void TCustomFittingFunction::SetLastPoint(int value) { Change(lastPoint_, value); }
// Out-of-range values are clamped, not rejected. The lower bound of 1 also keeps the division by
// factor_ in EmitFittedPoints defined.
void TCustomFittingFunction::SetFactor(int value) { Change(factor_, std::clamp(value, 1, MaxFittingFactor)); }

double TCustomFittingFunction::GetCurveYValue(TChartSeries* source, double x) const
{
    // The coefficients describe X measured from the lowest source X and Y measured from yOffset_,
    // so both shifts are undone here. The lowest X is read again from the source and must be the
    // one used in the fit.
    const double x0 = source->IndependentValueList()->Lowest();
    return static_cast<double>(PolynomialValue(polyDegree_, coefficients_, static_cast<Extended>(x) - x0) + yOffset_);
}

void TCustomFittingFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output || Suspended()) return;
    output->RemoveAllPoints();
    const int count = source->Count();
    // The output is already cleared, so a source with too few points shows no curve.
    if (count < polyDegree_) return;
    TChartValueList* xs = source->IndependentValueList();
    TChartValueList* ys = SourceValueList(source);
    // Shifting X and Y to start at zero keeps the powers small. Five terms sum powers up to x^8,
    // which for X near 45000, as with dates, would swamp the lower terms.
    const double x0 = xs->Lowest();
    yOffset_ = ys->Lowest();
    // Apart from -1, indexes are clamped to the source: 10 and 100 on a source of 50 points give
    // 10 .. 49, so m = 40.
    const int first = firstCalcPoint_ == -1 ? 0 : std::max(firstCalcPoint_, 0);
    const int last = lastCalcPoint_ == -1 ? count - 1 : std::min(lastCalcPoint_, count - 1);
    const int m = last - first + 1;
    if (m <= 0) return;
    std::vector<double> fx(static_cast<size_t>(m)), fy(static_cast<size_t>(m));
    for (int i = 0; i < m; ++i) {
        fx[static_cast<size_t>(i)] = xs->ValueAt(first + i) - x0;
        fy[static_cast<size_t>(i)] = ys->ValueAt(first + i) - yOffset_;
    }
    FitPolynomial(m, polyDegree_, fx.data(), fy.data(), coefficients_);
    EmitFittedPoints(source);
}

void TCustomFittingFunction::EmitFittedPoints(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    const int count = source->Count();
    const TChartValueList* xs = source->IndependentValueList();
    // Limited to the source's points: outside them there is no X to place an output point at.
    const int s = std::max(firstPoint_ == -1 ? 0 : firstPoint_, 0);
    const int e = std::min(lastPoint_ == -1 ? count - 1 : lastPoint_, count - 1);
    if (s > e) return;
    auto add = [&](double x) {
        const double y = GetCurveYValue(source, x);
        // An output whose values run along X takes the pair swapped.
        if (output->YMandatory())
            output->InsertXY(x, y);
        else
            output->InsertXY(y, x);
    };
    // Each interval adds its left end and factor_ - 1 evenly spaced points, and the final end is
    // added once after the loop. Indexes 0 .. 3 with Factor 4 give 3 * 4 + 1 = 13 points.
    for (int i = s; i < e; ++i) {
        const double x = xs->ValueAt(i);
        add(x);
        const double step = (xs->ValueAt(i + 1) - x) / factor_;
        for (int k = 1; k < factor_; ++k) add(x + k * step);
    }
    add(xs->ValueAt(e));
}

// ---- trend ----

TCustomTrendFunction::TCustomTrendFunction(TComponent* owner) : TZebFunction(owner) {}

// Style 2 makes accumulate, CalculateTrend and curveAt work on logarithms, so it has to be set
// before any calculation.
TExpTrendFunction::TExpTrendFunction(TComponent* owner) : TCustomTrendFunction(owner) { trendStyle_ = 2; }

void TCustomTrendFunction::accumulate(TChartSeries* source, int first, int last)
{
    TChartValueList* xs = source->IndependentValueList();
    TChartValueList* ys = SourceValueList(source);
    n_ = last - first + 1;
    sumX_ = sumXY_ = sumY_ = sumX2_ = sumY2_ = 0;
    const bool exponential = trendStyle_ == 2;
    for (int i = first; i <= last; ++i) {
        const double x = xs->ValueAt(i);
        double y = ys->ValueAt(i);
        // A y of zero or below weighs in as if it were 1 instead of being dropped, so n_ still
        // matches the number of summed points.
        if (exponential) y = y > 0 ? std::log(y) : 0;
        sumXY_ += x * y;
        sumX2_ += x * x;
        sumY2_ += y * y;
        sumX_ += x;
        sumY_ += y;
    }
    // Over the whole source the lists' own sums replace the loop's. The exponential style cannot
    // use them, as it needs sums of logarithms.
    if (!exponential && first == 0 && last == source->Count() - 1) {
        sumX_ = xs->Sum();
        sumY_ = ys->Sum();
    }
}

bool TCustomTrendFunction::CalculateTrend(TChartSeries* source, int first, int last, double& m, double& b)
{
    // One point defines no slope. On false neither the arguments nor the stored line are written,
    // so callers must not read m and b.
    if (last - first + 1 <= 1) return false;
    accumulate(source, first, last);
    const double n = n_;
    if (trendStyle_ == 2) {
        const double meanX = sumX_ / n, meanY = sumY_ / n;
        const double d = sumX2_ - n * meanX * meanX;
        m = d == 0 ? 1 : (sumXY_ - n * meanX * meanY) / d;
        // The fit is ln y = ln b + m x, so the intercept has to be turned back with exp.
        b = std::exp(meanY - m * meanX);
    } else {
        // Points (1,3), (2,5), (3,7) give d = 3 * 14 - 36 = 6, m = (3 * 34 - 6 * 15) / 6 = 2 and b
        // = (15 * 14 - 6 * 34) / 6 = 1. d is zero when all X are equal, and the line y = x stands
        // in.
        const double d = n * sumX2_ - sumX_ * sumX_;
        if (d == 0) {
            m = 1;
            b = 0;
        } else {
            m = (n * sumXY_ - sumX_ * sumY_) / d;
            b = (sumY_ * sumX2_ - sumX_ * sumXY_) / d;
        }
    }
    m_ = m;
    b_ = b;
    return true;
}

double TCustomTrendFunction::curveAt(double x) const { return trendStyle_ == 2 ? b_ * std::exp(m_ * x) : m_ * x + b_; }

void TCustomTrendFunction::EmitPeriod(TChartSeries* source, int first, int last, double x)
{
    (void)x;
    double m, b;
    if (!CalculateTrend(source, first, last, m, b)) return;
    TChartValueList* xs = source->IndependentValueList();
    double x1 = xs->ValueAt(first), x2 = xs->ValueAt(last);
    // In an unordered list the first and last points need not be the extremes, so the line spans
    // the lowest and highest X of the whole list.
    if (xs->Order() == loNone) {
        x1 = xs->Lowest();
        x2 = xs->Highest();
    }
    TChartSeries* output = OutputSeries();
    // Only the two ends are emitted, for the exponential style as well.
    for (const double at : {x1, x2}) {
        if (output->YMandatory())
            output->InsertXY(at, curveAt(at));
        else
            output->InsertXY(curveAt(at), at);
    }
}

void TCustomTrendFunction::FillWhole(TChartSeries* source, TChartValueList* list)
{
    (void)list;
    // An empty source gives the range 0 .. -1, which CalculateTrend refuses, so nothing is added.
    EmitPeriod(source, 0, source->Count() - 1, 0);
}

// ---- correlation ----

double TCorrelationFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    if (first == -1) {
        first = 0;
        last = source->Count() - 1;
    }
    if (last - first + 1 <= 1) return 1;
    accumulate(source, first, last);
    const double n = n_;
    // Rounding can push one of the factors slightly below zero and make the root NaN, while a
    // constant X or Y makes it 0; both cases return 1 below. Points (1,1), (2,2), (3,4) give d of
    // about 3.055 and r = 3 / 3.055, about 0.98.
    const double d = std::sqrt((sumX2_ - sumX_ * sumX_ / n) * (sumY2_ - sumY_ * sumY_ / n));
    if (d == 0 || std::isnan(d)) return 1;
    return (sumXY_ - sumX_ * sumY_ / n) / d;
}

void TCorrelationFunction::EmitPeriod(TChartSeries* source, int first, int last, double x)
{
    (void)x;
    const double r = ComputeOverRange(source, first, last);
    TChartSeries* output = OutputSeries();
    if (output->SinglePointResult()) {
        output->AppendMainValue(r);
    } else {
        // The coefficient is drawn as a level line across the full X extent of the source, even
        // when r covers only one period.
        TChartValueList* xs = source->IndependentValueList();
        AddOutputPoint(source->YMandatory(), r, xs->Lowest());
        AddOutputPoint(source->YMandatory(), r, xs->Highest());
    }
}

void TCorrelationFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
    // r lies between -1 and 1, so the axis shows that full range whatever the sample data give.
    if (chart) chart->RightAxis()->ApplyRange(-1, 1);
}
