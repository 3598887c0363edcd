#pragma once
// The optional per-point columns of a series beside its value lists: labels, pictures and format
// objects (visuals). Each keeps one entry per point or fewer (a missing entry is none) and grows
// geometrically, so appending a point costs O(1) amortised in every column.
#include <memory>
#include <vector>

#include "chart/canvas/CanvasTypes.h"
#include "chart/canvas/Geometry.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"

class TCanvas3D;
class TChartSeries;
class TZebBrush;
class TZebPen;
class TZebPicture;

// One optional text per point. It counts its non-empty entries, so "has any label" is O(1).
class TLabelsList {
public:
    explicit TLabelsList(TChartSeries* owner) : owner_(owner) {}

    int Count() const { return static_cast<int>(labels_.size()); }
    int NonEmptyCount() const { return nonEmpty_; }
    // Empty past the end.
    String GetLabel(int index) const;
    // Grows with empty entries up to index for a text; the owner repaints. A negative index
    // changes nothing.
    void SetLabel(int index, const String& text);
    void InsertLabel(int index, const String& text);
    // index must exist.
    void DeleteLabel(int index);
    // Entries start .. start+count-1 that exist.
    void DeleteRange(int start, int count);
    void SwapLabels(int a, int b);
    void Clear();

    bool IgnoreCase() const { return ignoreCase_; }
    void SetIgnoreCase(bool value);
    // A label was cleared since the last Clear.
    bool LabelCleared() const { return cleared_; }

private:
    void growTo(int count);

    TChartSeries* owner_;
    std::vector<String> labels_;
    int nonEmpty_ = 0;
    bool ignoreCase_ = false;
    bool cleared_ = false;
};

// One optional picture per point, owned.
class TZebPictureList {
public:
    TZebPictureList();
    ~TZebPictureList();
    TZebPictureList(const TZebPictureList&) = delete;
    TZebPictureList& operator=(const TZebPictureList&) = delete;

    int Count() const { return static_cast<int>(pictures_.size()); }
    // None past the end.
    TZebPicture* PictureAt(int index) const;
    // The picture at index, made (and the list grown) on first use.
    TZebPicture* EnsurePicture(int index);
    // Empty entry at index.
    void InsertEmpty(int index);
    void Insert(int index, std::unique_ptr<TZebPicture> picture);
    void DeleteRange(int start, int count);
    void Swap(int a, int b);
    void Clear();

private:
    std::vector<std::unique_ptr<TZebPicture>> pictures_;
};

// The template of per-point format objects and their base: its own switch says whether points take
// a copy of it. A series places the object over the screen rectangle of its point between two
// depths, then has it draw itself with the series' pen, brush, transparency and colour. The base
// draws its block as a box, or, when a 3-D line handed it its points, a ribbon through them;
// descendants draw what they like inside it.
class TSeriesVisual : public TComponent {
    TV_CLASS(TSeriesVisual, TComponent)
public:
    using TComponent::TComponent;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    void Assign(TPersistent* source) override;

    // The rectangle in screen pixels (y downwards from the top of a panel panelHeight tall) and the
    // depth range z0..z1 (either order).
    virtual void PlaceBlock(const TRect& rect, int panelHeight, int z0, int z1);
    virtual void Draw(TCanvas3D& canvas, TZebPen& pen, TZebBrush& brush, TZebTransparency transparency, TColor color);

    // Centre and size in chart space (y upwards), as canvases that keep 3-D elements take them.
    const TBlockPlacement& Placement() const { return placement_; }
    // The last placement in screen terms, the rectangle normalised and z0 <= z1.
    const TRect& PlacedRect() const { return rect_; }
    int PlacedZ0() const { return z0_; }
    int PlacedZ1() const { return z1_; }

    // A line's points, handed one by one in chart space: Up is the height above the panel's bottom
    // (panel height - screen y), X the screen x.
    struct TLinePoint {
        int Up = 0, X = 0;
        TColor Color{};
    };
    void ClearPoints() { points_.clear(); }
    void AddPoint(int up, int x, TColor color) { points_.push_back({up, x, color}); }
    const std::vector<TLinePoint>& Points() const { return points_; }
    // Whether the line's last point joins its first again.
    bool Closing() const { return closing_; }
    void SetClosing(bool value) { closing_ = value; }

private:
    void drawRibbon(TCanvas3D& canvas, TColor color) const;

    bool enabled_ = true;
    bool closing_ = false;
    int panelHeight_ = 0;
    std::vector<TLinePoint> points_;
    TBlockPlacement placement_;
    TRect rect_{};
    int z0_ = 0, z1_ = 0;
};

// Places the visual over rect between the depths and draws it with what the series gives.
void DrawSeriesVisual(TSeriesVisual& visual, TCanvas3D& canvas, const TRect& rect, int panelHeight, int z0, int z1,
                      TZebPen& pen, TZebBrush& brush, TZebTransparency transparency, TColor color);

// A routine that edits a format object (the editor registers it); true when it changed something.
using TEditVisualProc = bool (*)(TSeriesVisual* visual, bool flag);
extern TEditVisualProc EditVisualHook;

// One optional format object per point. Entries owned by the series are freed when replaced,
// removed or cleared.
class TVisualsList {
public:
    explicit TVisualsList(TChartSeries* owner) : owner_(owner) {}
    ~TVisualsList();
    TVisualsList(const TVisualsList&) = delete;
    TVisualsList& operator=(const TVisualsList&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    TSeriesVisual* Template() const { return template_; }
    void SetTemplate(TSeriesVisual* value);
    // A copy of the template is made for an empty entry while the template's switch is on.
    TSeriesVisual* VisualAt(int index);
    // Whether the point has a format object of its own (none made from the template).
    bool HasVisual(int index) const { return index >= 0 && index < Count() && items_[static_cast<size_t>(index)]; }
    void PutVisual(int index, TSeriesVisual* visual);
    void RemoveVisual(int index);
    void DeleteRange(int start, int count);
    void Swap(int a, int b);
    void Clear();
    void EditVisual(int index, bool flag);
    // The template went: forget it.
    void TemplateFreed() { template_ = nullptr; }

private:
    void release(TSeriesVisual* visual);

    TChartSeries* owner_;
    TSeriesVisual* template_ = nullptr;
    std::vector<TSeriesVisual*> items_;
};
