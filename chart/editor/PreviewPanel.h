#pragma once
// A sheet of paper in the printer page's proportions with a chart on it where its print margins
// put it. The chart's edges, corners or the whole chart are dragged on the sheet to change those
// margins; the panel also prints its charts.
#include <iterator>
#include <memory>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ZebPanelExtended.h"

class TBitmap;
class TCanvas3D;
class TZebShadow;

enum TZebPreviewPanelOrientation { ppoDefault, ppoPortrait, ppoLandscape };
inline constexpr const char* TZebPreviewPanelOrientationNames[] = {"ppoDefault", "ppoPortrait", "ppoLandscape"};
static_assert(std::size(TZebPreviewPanelOrientationNames) == ppoLandscape + 1);

// The drag modes of the hit test: none, the four edges, the whole chart, the four corners.
enum TPreviewDrag { pdNone, pdLeft, pdTop, pdRight, pdBottom, pdMove, pdTopLeft, pdTopRight, pdBottomLeft, pdBottomRight };

using TOnChangeMarginsEvent = TMethodEvent<void(TObject* Sender, bool DisableProportional, TRect& NewMargins)>;
using TOnGetPaperRect = TMethodEvent<void(TObject* Sender, const TRect& PaperRect)>;

class TZebPreviewPanel : public TCustomZebPanelExtended {
    TV_CLASS(TZebPreviewPanel, TCustomZebPanelExtended)
public:
    explicit TZebPreviewPanel(TComponent* owner);
    ~TZebPreviewPanel() override;
    // The preview options, then the panel's own settings.
    void Assign(TPersistent* source) override;

    // The chart shown; a chart drawing real 3-D is shown as a picture.
    TCustomZebPanel* Panel() const { return panels_.empty() ? nullptr : panels_.front(); }
    void SetPanel(TCustomZebPanel* value);
    const std::vector<TCustomZebPanel*>& Panels() const { return panels_; }
    bool AllowMove() const { return allowMove_; }
    void SetAllowMove(bool value) { allowMove_ = value; }
    bool AllowResize() const { return allowResize_; }
    void SetAllowResize(bool value) { allowResize_ = value; }
    bool AsBitmap() const { return asBitmap_; }
    void SetAsBitmap(bool value);
    bool SmoothBitmap() const { return smoothBitmap_; }
    void SetSmoothBitmap(bool value);
    bool DragImage() const { return dragImage_; }
    void SetDragImage(bool value) { dragImage_ = value; }
    bool ShowImage() const { return showImage_; }
    void SetShowImage(bool value);
    TZebPen* Margins() const { return margins_.get(); }
    void SetMargins(TZebPen* value);
    TZebPreviewPanelOrientation Orientation() const { return orientation_; }
    void SetOrientation(TZebPreviewPanelOrientation value);
    TColor PaperColor() const { return paperColor_; }
    void SetPaperColor(TColor value);
    TZebShadow* PaperShadow() const { return paperShadow_.get(); }
    void SetPaperShadow(TZebShadow* value);
    const String& Title() const { return title_; }
    void SetTitle(const String& value) { title_ = value; }
    const TOnChangeMarginsEvent& OnChangeMargins() const { return onChangeMargins_; }
    void SetOnChangeMargins(const TOnChangeMarginsEvent& e) { onChangeMargins_ = e; }
    const TOnGetPaperRect& OnGetPaperRect() const { return onGetPaperRect_; }
    void SetOnGetPaperRect(const TOnGetPaperRect& e) { onGetPaperRect_ = e; }

    // The printer page's size (the screen's without a printer).
    TSize PageSize() const;
    // The sheet in the client area, and the chart on it as its print margins place it.
    TRect CalcPaperRect();
    TRect CalcChartRect(const TRect& paper) const;
    TRect PaperRect() const { return paper_; }
    TRect ChartRectOnPaper() const { return chartRect_; }
    TPreviewDrag HitTest(int x, int y) const;
    // Prints every chart listed at its print margins.
    void Print();

    void DrawChart(const TRect& rect) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void applyOrientation() const;
    void dragTo(int x, int y);
    // The chart drawn into a picture of the rectangle's size (kept only while the user drags).
    TBitmap* chartPicture(TCustomZebPanel& chart, const TRect& rect);
    void drawChartPicture(TCanvas3D& canvas, TCustomZebPanel& chart, const TRect& rect);
    void drawMarginLines(TCanvas3D& canvas, const TRect& chart);

    std::vector<TCustomZebPanel*> panels_;  // not owned
    std::unique_ptr<TZebPen> margins_;
    std::unique_ptr<TZebShadow> paperShadow_;
    std::unique_ptr<TBitmap> picture_;
    TCustomZebPanel* pictureOf_ = nullptr;
    TRect paper_{}, chartRect_{}, pressRect_{};
    TPoint press_{};
    TPreviewDrag drag_ = pdNone;
    TZebPreviewPanelOrientation orientation_ = ppoDefault;
    TColor paperColor_ = clWhite;
    String title_;
    bool allowMove_ = true, allowResize_ = true, asBitmap_ = false, smoothBitmap_ = true;
    bool dragImage_ = false, showImage_ = true;
    TOnChangeMarginsEvent onChangeMargins_;
    TOnGetPaperRect onGetPaperRect_;
};

void RegisterPreviewPanel();
