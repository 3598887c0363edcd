#pragma once
// Scope guards the scattered 3-D series draw with: anti-aliasing paused, an optional blend
// section, and a temporary side count of cylinders.
#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"

// Anti-aliasing off for the scope, so neighbouring faces meet without seams.
class TSmoothingPaused {
public:
    explicit TSmoothingPaused(TCanvas3D& canvas) : canvas_(canvas), was_(canvas.IsSmoothingOn())
    {
        if (was_) canvas_.SetSmoothingOn(false);
    }
    ~TSmoothingPaused()
    {
        if (was_) canvas_.SetSmoothingOn(true);
    }
    TSmoothingPaused(const TSmoothingPaused&) = delete;
    TSmoothingPaused& operator=(const TSmoothingPaused&) = delete;

private:
    TCanvas3D& canvas_;
    bool was_;
};

// A blend section over an empty rectangle when the transparency is above 0, finished on every way
// out; elements capture and blend back through Get().
class TOptionalBlend {
public:
    TOptionalBlend(TZebCanvas& canvas, int transparency)
        : canvas_(canvas),
          blend_(transparency > 0 ? canvas.StartBlend(TRect{}, static_cast<TZebTransparency>(transparency)) : nullptr)
    {
    }
    ~TOptionalBlend()
    {
        if (blend_) canvas_.FinishBlend(blend_);
    }
    TOptionalBlend(const TOptionalBlend&) = delete;
    TOptionalBlend& operator=(const TOptionalBlend&) = delete;
    TZebBlend* Get() const { return blend_; }

private:
    TZebCanvas& canvas_;
    TZebBlend* blend_;
};

