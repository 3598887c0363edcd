#pragma once
// Point series that draw a picture at every point instead of a symbol: one picture (or one given
// per point by an event), or one of three chosen by whether the value rose, fell or stayed.
#include <iterator>
#include <memory>

#include "chart/series/LineSeries.h"

class TPicture;
class TZebPicture;
class TCustomImagePointSeries;

using TGetImageEvent = TMethodEvent<void(TCustomImagePointSeries* Sender, int ValueIndex, TPicture* Picture)>;

class TCustomImagePointSeries : public TPointSeries {
    TV_CLASS(TCustomImagePointSeries, TPointSeries)
public:
    explicit TCustomImagePointSeries(TComponent* owner);
    void Assign(TPersistent* source) override;
    bool ImageTransparent() const { return imageTransparent_; }
    void SetImageTransparent(bool value) { Change(imageTransparent_, value); }
    const TGetImageEvent& OnGetImage() const { return onGetImage_; }
    void SetOnGetImage(TGetImageEvent value) { onGetImage_ = std::move(value); }
    // The picture the next point is drawn with (not owned).
    TZebPicture* CurrentImage = nullptr;

    void DrawPoint(int index) override;
    void FillLegendSymbol(int index, const TRect& rect) override;
    void SetupGalleryPreview() override;

protected:
    bool imageTransparent_ = false;

private:
    TGetImageEvent onGetImage_;
};

class TImagePointSeries : public TCustomImagePointSeries {
    TV_CLASS(TImagePointSeries, TCustomImagePointSeries)
public:
    explicit TImagePointSeries(TComponent* owner);
    TImagePointSeries(TComponent* owner, TZebPicture* picture);
    // The pointer's picture; a picture with a size sizes the pointer.
    TZebPicture* ImagePoint() const;
    void SetImagePoint(TZebPicture* value);
};

enum TDeltaImageStyle { disSmiles, disHands };
inline constexpr const char* TDeltaImageStyleNames[] = {"disSmiles", "disHands"};
static_assert(std::size(TDeltaImageStyleNames) == disHands + 1);

class TDeltaPointSeries : public TCustomImagePointSeries {
    TV_CLASS(TDeltaPointSeries, TCustomImagePointSeries)
public:
    explicit TDeltaPointSeries(TComponent* owner);
    ~TDeltaPointSeries() override;
    void Assign(TPersistent* source) override;
    TZebPicture* EqualImage() const { return equal_.get(); }
    void SetEqualImage(TZebPicture* value);
    TZebPicture* GreaterImage() const { return greater_.get(); }
    void SetGreaterImage(TZebPicture* value);
    TZebPicture* LowerImage() const { return lower_.get(); }
    void SetLowerImage(TZebPicture* value);
    TDeltaImageStyle ImageStyle() const { return imageStyle_; }
    void SetImageStyle(TDeltaImageStyle value);
    // The picture of point index: lower, equal or greater than the point before.
    TZebPicture* ImageOf(int index) const;

    void DrawPoint(int index) override;
    void FillLegendSymbol(int index, const TRect& rect) override;

private:
    void loadStyle();

    std::unique_ptr<TZebPicture> equal_, greater_, lower_;
    TDeltaImageStyle imageStyle_ = disSmiles;
};
