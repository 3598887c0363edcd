#pragma once
// The orthographic globe of the map series: longitude and latitude in degrees turned about the
// polar axis, tilted towards the viewer and flattened, from a table of sines and cosines in tenths
// of a degree. Depth is positive on the hemisphere that faces the viewer.

// Half the globe's width and height in axis units (360 / pi and 180 / pi).
inline constexpr double GlobeHalfWidth = 114.59155902616464175;
inline constexpr double GlobeHalfHeight = 57.295779513082320877;

struct TGlobePoint {
    float X = 0, Y = 0, Depth = 0;
};

class TGlobeProjection {
public:
    // Turn (degrees about the polar axis) and tilt (degrees towards the viewer).
    void Prepare(double rotationX, double rotationY);
    TGlobePoint Project(double longitude, double latitude) const;
    // The depth key of a projected point: Round(depth x 10000).
    static int DepthKey(float depth);
    // Sine and cosine of an angle in tenths of a degree, any angle wrapped into the table.
    static void SinCos(long long tenths, long double& sine, long double& cosine);

private:
    long long rotX10_ = 0;
    long double sinT_ = 0, cosT_ = 1;
};
