/*
 * Draws points as pictures in place of the pointer symbol. TCustomImagePointSeries paints whatever
 * CurrentImage refers to and falls back to TPointSeries when that has no graphic to start with.
 * TImagePointSeries sets it once to the pointer's own picture, while TDeltaPointSeries sets it for
 * one call at a time, choosing by the change from the preceding value, and clears it afterwards.
 * The pointer's sizes give the drawn size, so both series bring them in line with the picture.
 */
#include "chart/series_ext/stats/ImagePointSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/StatsPictures.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

namespace {

void LoadPicture(TZebPicture& picture, const char* name)
{
    // Registration comes before the lookup by name. If the lookup fails, SetBitmap is skipped and
    // InitWithImage still runs.
    RegisterStatsPictures();
    TBitmap bitmap;
    if (LoadNamedBitmapResource(bitmap, name)) picture.SetBitmap(&bitmap);
    picture.InitWithImage();
}

}  // namespace

TV_PUBLISHED(TCustomImagePointSeries) {}

TV_PUBLISHED(TImagePointSeries)
{
    Prop("ImagePoint", &TImagePointSeries::ImagePoint, &TImagePointSeries::SetImagePoint);
    // The default is true here and false for TDeltaPointSeries, in step with the constructor of
    // TImagePointSeries, which turns the flag on.
    Prop("ImageTransparent", &TImagePointSeries::ImageTransparent, &TImagePointSeries::SetImageTransparent, true);
    Prop("OnGetImage", &TImagePointSeries::OnGetImage, &TImagePointSeries::SetOnGetImage);
}

TV_PUBLISHED(TDeltaPointSeries)
{
    Prop("EqualImage", &TDeltaPointSeries::EqualImage, &TDeltaPointSeries::SetEqualImage);
    Prop("GreaterImage", &TDeltaPointSeries::GreaterImage, &TDeltaPointSeries::SetGreaterImage);
    PropEnum("ImageStyle", &TDeltaPointSeries::ImageStyle, &TDeltaPointSeries::SetImageStyle, disSmiles,
             TDeltaImageStyleNames);
    Prop("ImageTransparent", &TDeltaPointSeries::ImageTransparent, &TDeltaPointSeries::SetImageTransparent, false);
    Prop("LowerImage", &TDeltaPointSeries::LowerImage, &TDeltaPointSeries::SetLowerImage);
    Prop("OnGetImage", &TDeltaPointSeries::OnGetImage, &TDeltaPointSeries::SetOnGetImage);
}

// ---- base ----

TCustomImagePointSeries::TCustomImagePointSeries(TComponent* owner) : TPointSeries(owner) {}

void TCustomImagePointSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomImagePointSeries*>(source)) imageTransparent_ = s->imageTransparent_;
    TPointSeries::Assign(source);
}

void TCustomImagePointSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !CurrentImage || !CurrentImage->HasGraphic()) {
        TPointSeries::DrawPoint(index);
        return;
    }
    // The handler runs only for an image that already has a graphic. It may empty the picture,
    // hence the second test, after which nothing is drawn for the point.
    if (onGetImage_) onGetImage_(this, index, CurrentImage);
    if (!CurrentImage->HasGraphic()) return;
    const TSeriesPointer& pointer = *Pointer();
    // The sizes count as full width and height here: at x = 100 a width of 32 covers 84 to 116.
    const int w = pointer.HorizSize(), h = pointer.VertSize();
    const int x = PointScreenX(index) - w / 2, y = PointScreenY(index) - h / 2;
    TCanvas3D& canvas = *chart->Canvas3D();
    TRect r = Rect(x, y, x + w, y + h);
    // Only two opposite corners are projected, so the picture may change size and place but stays
    // an upright rectangle.
    if (chart->View3D()) {
        const int z = ComputeDepthRange().start;
        const TPoint a = canvas.ProjectXYZ(r.Left, r.Top, z), b = canvas.ProjectXYZ(r.Right, r.Bottom, z);
        r = Rect(a.X, a.Y, b.X, b.Y);
    }
    TGraphic* graphic = CurrentImage->GetFilteredGraphic();
    graphic->SetTransparent(imageTransparent_);
    if (graphic->Width() == r.Width() && graphic->Height() == r.Height())
        canvas.DrawGraphic(r.Left, r.Top, graphic);
    else
        canvas.StretchGraphic(r, graphic);
}

void TCustomImagePointSeries::FillLegendSymbol(int index, const TRect& rect)
{
    if (!CurrentImage || !CurrentImage->HasGraphic() || !ParentChart()) {
        TPointSeries::FillLegendSymbol(index, rect);
        return;
    }
    // The picture is stretched to the legend's rectangle whatever its proportions, and OnGetImage
    // is not called here.
    ParentChart()->Canvas3D()->StretchGraphic(rect, CurrentImage->GetFilteredGraphic());
}

void TCustomImagePointSeries::SetupGalleryPreview()
{
    TPointSeries::SetupGalleryPreview();
    // This changes the view of the whole chart, not of this series alone.
    if (ParentChart()) ParentChart()->View3DOptions()->SetOrthogonal(true);
}

// ---- one picture ----

TImagePointSeries::TImagePointSeries(TComponent* owner) : TCustomImagePointSeries(owner)
{
    TZebPicture& picture = *Pointer()->Picture();
    // This refers to the pointer's own picture, so SetImagePoint can change the contents without
    // touching CurrentImage.
    CurrentImage = &picture;
    LoadPicture(picture, "ZebDefaultImage");
    imageTransparent_ = true;
    // A picture without a size leaves the pointer's sizes alone, so the points do not shrink to
    // nothing.
    if (picture.Width() > 0) Pointer()->SetHorizSize(picture.Width());
    if (picture.Height() > 0) Pointer()->SetVertSize(picture.Height());
}

TImagePointSeries::TImagePointSeries(TComponent* owner, TZebPicture* picture) : TImagePointSeries(owner)
{
    SetImagePoint(picture);
}

TZebPicture* TImagePointSeries::ImagePoint() const { return Pointer()->Picture(); }

void TImagePointSeries::SetImagePoint(TZebPicture* value)
{
    TZebPicture& picture = *Pointer()->Picture();
    picture.Assign(value);
    if (picture.Width() > 0) Pointer()->SetHorizSize(picture.Width());
    if (picture.Height() > 0) Pointer()->SetVertSize(picture.Height());
}

// ---- delta ----

TDeltaPointSeries::TDeltaPointSeries(TComponent* owner)
    : TCustomImagePointSeries(owner),
      equal_(std::make_unique<TZebPicture>()),
      greater_(std::make_unique<TZebPicture>()),
      lower_(std::make_unique<TZebPicture>())
{
    for (TZebPicture* p : {equal_.get(), greater_.get(), lower_.get()})
        p->SetOnChange(TNotifyEvent([this](TObject*) { InvalidateChart(); }));
    Pointer()->Pen()->InitVisible(false);
    loadStyle();
}

TDeltaPointSeries::~TDeltaPointSeries() = default;

void TDeltaPointSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TDeltaPointSeries*>(source)) {
        // The style is copied without SetImageStyle, which would load the stock pictures; the ones
        // copied next may be custom.
        imageStyle_ = s->imageStyle_;
        equal_->Assign(s->equal_.get());
        greater_->Assign(s->greater_.get());
        lower_->Assign(s->lower_.get());
    }
    TCustomImagePointSeries::Assign(source);
}

void TDeltaPointSeries::loadStyle()
{
    const bool hands = imageStyle_ == disHands;
    LoadPicture(*equal_, hands ? "ZebEqualHand" : "ZebEqualSmile");
    LoadPicture(*greater_, hands ? "ZebGreaterHand" : "ZebGreaterSmile");
    LoadPicture(*lower_, hands ? "ZebLowerHand" : "ZebLowerSmile");
}

void TDeltaPointSeries::SetEqualImage(TZebPicture* value) { equal_->Assign(value); }
void TDeltaPointSeries::SetGreaterImage(TZebPicture* value) { greater_->Assign(value); }
void TDeltaPointSeries::SetLowerImage(TZebPicture* value) { lower_->Assign(value); }

void TDeltaPointSeries::SetImageStyle(TDeltaImageStyle value)
{
    // An unchanged style returns early and so keeps custom pictures; a real change reloads all
    // three.
    if (!AssignIfChanged(imageStyle_, value)) return;
    loadStyle();
    InvalidateChart();
}

TZebPicture* TDeltaPointSeries::ImageOf(int index) const
{
    // Values 3, 5, 5, 2 give equal, greater, equal, lower. The first point has nothing before it
    // and counts as equal, as does a comparison with NaN, where both tests fail.
    if (index >= 1) {
        const double v = MandatoryValueList()->ValueAt(index), before = MandatoryValueList()->ValueAt(index - 1);
        if (v > before) return greater_.get();
        if (v < before) return lower_.get();
    }
    return equal_.get();
}

void TDeltaPointSeries::DrawPoint(int index)
{
    CurrentImage = ImageOf(index);
    // The picture's size for this point only: the pointer keeps its own, which the axes' margins
    // were measured with, so a drawing changes nothing that is stored.
    TSeriesPointer& pointer = *Pointer();
    const int horiz = pointer.HorizSize(), vert = pointer.VertSize();
    if (CurrentImage->Width() > 0) pointer.StoreHorizSize(CurrentImage->Width());
    if (CurrentImage->Height() > 0) pointer.StoreVertSize(CurrentImage->Height());
    // The inherited drawing reads the pointer's sizes, so they are restored only after it. An
    // OnGetImage handler runs inside this call, and a picture it loads is fitted to the size
    // stored above.
    TCustomImagePointSeries::DrawPoint(index);
    pointer.StoreHorizSize(horiz);
    pointer.StoreVertSize(vert);
    CurrentImage = nullptr;
}

void TDeltaPointSeries::FillLegendSymbol(int index, const TRect& rect)
{
    CurrentImage = ImageOf(index);
    TCustomImagePointSeries::FillLegendSymbol(index, rect);
    CurrentImage = nullptr;
}
