/*
 * Projects longitude and latitude onto a flattened, tilted globe. Prepare stores the turn and tilt
 * and has to run before Project, which looks up its angles in a table of sines and cosines shared
 * by all projections and built on first use. DepthKey turns the resulting depth into an integer
 * for comparing.
 */
#include "chart/series_ext/shapes/MapGlobe.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr int TableSize = 3600;  // one turn in tenths of a degree

struct TSinCosTable {
    std::array<float, TableSize> sine{}, cosine{};
    TSinCosTable()
    {
        for (int n = 0; n < TableSize; ++n) {
            const long double a = static_cast<long double>(n) * std::numbers::pi_v<long double> / 1800.0L;
            sine[static_cast<size_t>(n)] = static_cast<float>(std::sin(a));
            cosine[static_cast<size_t>(n)] = static_cast<float>(std::cos(a));
        }
    }
};

const TSinCosTable& table()
{
    static const TSinCosTable instance;
    return instance;
}

// Round half to even, as every rounding of the projection.
long long roundEven(double value) { return std::llrint(value); }

}  // namespace

void TGlobeProjection::SinCos(long long tenths, long double& sine, long double& cosine)
{
    // Any angle (a latitude beyond a turn, a steep tilt of the grid) lands inside the table.
    const auto n = static_cast<size_t>(((tenths % TableSize) + TableSize) % TableSize);
    sine = table().sine[n];
    cosine = table().cosine[n];
}

void TGlobeProjection::Prepare(double rotationX, double rotationY)
{
    rotX10_ = roundEven(rotationX * 10);
    const auto tilt = static_cast<float>(rotationY * std::numbers::pi / 180);
    sinT_ = std::sin(static_cast<long double>(tilt));
    cosT_ = std::cos(static_cast<long double>(tilt));
}

TGlobePoint TGlobeProjection::Project(double longitude, double latitude) const
{
    long double sL = 0, cL = 1, sB = 0, cB = 1;
    SinCos(roundEven(longitude * 10) - rotX10_, sL, cL);
    SinCos(roundEven(latitude * 10), sB, cB);
    TGlobePoint p;
    p.X = static_cast<float>(cB * sL * static_cast<long double>(GlobeHalfWidth));
    p.Y = static_cast<float>((cosT_ * sB - sinT_ * cB * cL) * static_cast<long double>(GlobeHalfHeight));
    // Without turn or tilt, longitude 0 and latitude 0 give depth 1, the point nearest the viewer;
    // longitude 90 gives depth 0 at X = GlobeHalfWidth, the rim.
    p.Depth = static_cast<float>(sinT_ * sB + cosT_ * cB * cL);
    return p;
}

int TGlobeProjection::DepthKey(float depth) { return static_cast<int>(roundEven(static_cast<double>(depth) * 10000)); }
