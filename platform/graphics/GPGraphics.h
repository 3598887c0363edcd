#pragma once
// The antialiased drawing surface of the object layer. On a device context it draws with the
// context's own painter (one painter per device: the aliased calls of the context and these calls
// may alternate freely), in the context's origin and inside its clip; on an image it draws into
// the image. Settings, world transform and clip belong to the graphics, not to the device.
// Coordinates are world units; the page unit is the pixel unless set otherwise. Pixel centres lie
// on whole coordinates (pixel offset none) or half-way (high quality and half).
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GPBase.h"
#include "platform/rtl/Types.h"

class TGPPen;
class TGPBrush;
class TGPSolidBrush;
class TGPImage;
class TGPImageAttributes;
class TGPMatrix;
class TGPRegion;
class TGPGraphicsPath;
class TGPFont;
class TGPStringFormat;

// A quadrilateral for FillHairlinedQuadsI: its corners, outlined whole, and the pieces of it to fill
// (fillPieces of them; the rest of it lies under quads drawn after it).
struct TGPHairlinedQuad {
    TPoint corners[4];
    TPoint pieces[2][4];
    int fillPieces = 1;
    TGPColor color = 0;
};

// Rows of upright hairline sides that UprightHairlinePolygonI holds back, struck together later
// (StrikeHeldSides): sides on one upright line in one outline colour. Rows (logical) from keepFrom
// to keepTill - 1 of the next polygon are struck in place, the rest of its sides' rows held.
struct TGPHeldSides {
    int keepFrom = 0, keepTill = 0;
    std::vector<std::pair<int, int>> ends;  // device row, +1 where a held run starts, -1 past it
    double x = 0;                           // the line's device x
    TGPColor color = 0;
};

class TGPGraphics : public TGdiplusBase {
public:
    // Null dc: InvalidParameter and no surface.
    explicit TGPGraphics(HDC dc);
    // Draws into a bitmap's pixels; a metafile image cannot be drawn on (InvalidParameter).
    explicit TGPGraphics(TGPImage& image);
    ~TGPGraphics() override;

    // The device context drawn on (for a bitmap, one over its pixels); null without a surface.
    HDC GetHDC();
    void ReleaseHDC(HDC dc);

    // ---- settings ----
    TGPStatus SetSmoothingMode(TGPSmoothingMode mode);
    TGPSmoothingMode GetSmoothingMode() const;
    TGPStatus SetPixelOffsetMode(TGPPixelOffsetMode mode);
    TGPPixelOffsetMode GetPixelOffsetMode() const;
    // The single-bit hints draw aliased text, the others antialiased (without sub-pixel colour).
    TGPStatus SetTextRenderingHint(TGPTextRenderingHint hint);
    TGPTextRenderingHint GetTextRenderingHint() const;
    // Nearest neighbour stretches images pixelated; every other mode smooths them (bilinear).
    TGPStatus SetInterpolationMode(TGPInterpolationMode mode);
    TGPInterpolationMode GetInterpolationMode() const;
    TGPStatus SetPageUnit(TGPUnit unit);  // UnitWorld: InvalidParameter
    TGPUnit GetPageUnit() const;
    float GetDpiX() const;
    float GetDpiY() const;

    // ---- world transform (non-finite values: InvalidParameter) ----
    TGPStatus SetWorldTransform(const TGPMatrix& matrix);
    TGPStatus ResetWorldTransform();
    TGPStatus MultiplyWorldTransform(const TGPMatrix& matrix, TGPMatrixOrder order = MatrixOrderPrepend);
    TGPStatus TranslateWorldTransform(float dx, float dy, TGPMatrixOrder order = MatrixOrderPrepend);
    TGPStatus ScaleWorldTransform(float sx, float sy, TGPMatrixOrder order = MatrixOrderPrepend);
    TGPStatus RotateWorldTransform(float angle, TGPMatrixOrder order = MatrixOrderPrepend);
    TGPStatus GetWorldTransform(TGPMatrix& matrix) const;

    // ---- lines and outlines ----
    TGPStatus DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2);
    TGPStatus DrawLineI(const TGPPen& pen, int x1, int y1, int x2, int y2);
    // A line from each even point to the next, the same pixels as DrawLine for each in turn.
    TGPStatus DrawLineSegments(const TGPPen& pen, const TGPPointF* points, int count);
    // A line from each even point to the next, each drawn as DrawLine draws it, in turn (a 3-D
    // line's edges, struck over one another): the surface looked at once for them all.
    TGPStatus DrawLinesInTurn(const TGPPen& pen, const TGPPointF* points, int count);
    TGPStatus DrawLines(const TGPPen& pen, const TGPPointF* points, int count);
    // The line from (x1, y1) to (x2, y2) moved by each shift in turn, as DrawLine for each: a 3-D
    // ribbon's ends across its depth are one slanted line at many rows, learned once where it can be.
    TGPStatus DrawLineCopies(const TGPPen& pen, float x1, float y1, float x2, float y2, const TGPPointF* shifts,
                             int count);
    // A line's vertical strokes of a thin solid opaque pen, antialiased, a pixel column at a time:
    // each pixel blended once with what its column's strokes make of it, as many blends of the
    // stroke's coverage as strokes pass over its row and of its end's coverage as ends reach it.
    // A column of a crowded line holds hundreds of strokes over a few dozen rows. NotImplemented,
    // with nothing drawn, where they must be stroked (not a bitmap's own rows, another pen). Under
    // a clip other than a rectangle, with cut given, the columns the clip holds whole or crosses
    // only along sides on whole pixel lines along the axes are drawn and the indexes of those it
    // cuts otherwise, left for the caller to stroke, added to cut; without it, NotImplemented.
    TGPStatus DrawStrokeColumns(const TGPPen& pen, const TGPStrokeColumn* columns, int count,
                                std::vector<int>* cut = nullptr);
    TGPStatus DrawLinesI(const TGPPen& pen, const TPoint* points, int count);
    // Angles in degrees, clockwise from the x axis.
    TGPStatus DrawArcI(const TGPPen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    TGPStatus DrawRectangleI(const TGPPen& pen, int x, int y, int width, int height);
    TGPStatus DrawEllipseI(const TGPPen& pen, int x, int y, int width, int height);
    TGPStatus DrawPieI(const TGPPen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
    TGPStatus DrawPolygon(const TGPPen& pen, const TGPPointF* points, int count);
    TGPStatus DrawPolygonI(const TGPPen& pen, const TPoint* points, int count);
    TGPStatus DrawPath(const TGPPen& pen, const TGPGraphicsPath& path);
    TGPStatus DrawCurve2I(const TGPPen& pen, const TPoint* points, int count, float tension);
    TGPStatus DrawClosedCurve2I(const TGPPen& pen, const TPoint* points, int count, float tension);

    // ---- fills ----
    // The whole surface inside the clip becomes the colour (alpha included, nothing blended).
    TGPStatus Clear(TGPColor color);
    TGPStatus FillRectangle(const TGPBrush& brush, float x, float y, float width, float height);
    TGPStatus FillRectangleI(const TGPBrush& brush, int x, int y, int width, int height);
    TGPStatus FillPolygon(const TGPBrush& brush, const TGPPointF* points, int count,
                          TGPFillMode fillMode = FillModeAlternate);
    TGPStatus FillPolygonI(const TGPBrush& brush, const TPoint* points, int count,
                           TGPFillMode fillMode = FillModeAlternate);
    // FillPolygonI then DrawPolygonI in one painter set-up (clip and transform applied once); a
    // null brush or pen leaves that part out.
    TGPStatus FillDrawPolygonI(const TGPBrush* brush, const TGPPen* pen, const TPoint* points, int count);
    // Polygons of perPolygon points each, in order, each filled with its colour through the solid
    // brush (left at the last colour) and outlined with the pen (none where null), all in one
    // painter set-up: what FillDrawPolygonI does polygon by polygon.
    TGPStatus FillDrawPolygonRunI(TGPSolidBrush& brush, const TGPColor* colors, const TGPPen* pen,
                                  const TPoint* points, int perPolygon, int polygons);
    // The same run, each polygon filled with its colour and outlined with the pen (none where null),
    // without a brush object to leave at the last colour (GPPolygonRows.cpp).
    TGPStatus FillPolygonRunI(const TGPColor* colors, const TGPPen* pen, const TPoint* points, int perPolygon,
                              int polygons);
    // Quadrilaterals in turn, each filled with its colour and outlined in a hairline pen (solid,
    // opaque, a pixel wide), smoothed, straight into the rows where they take it: the fill as
    // the painter fills it (but only in the pieces given), each side stroked as the painter strokes a
    // hairline. Elsewhere each is drawn whole as FillDrawPolygonI draws it.
    TGPStatus FillHairlinedQuadsI(std::span<const TGPHairlinedQuad> quads, const TGPPen& pen);
    // The rows from `from` to `to` of the upright line through ends[0] and ends[1], stroked `times`
    // over as that many hairline sides of polygons on it, each filled with brush and outlined with
    // pen (FillDrawPolygonI), would stroke them; false, with nothing drawn, unless every such
    // polygon with its corners on the line between the ends goes into the rows, or where from or to
    // lies past the ends.
    bool UprightHairlineSidesI(const TGPBrush* brush, const TGPPen& pen, const TPoint (&ends)[2], int from, int to,
                               int times);
    // A polygon whose corners all lie on one upright line, filled with brush and outlined with pen
    // as FillDrawPolygonI draws it; false, with nothing drawn, unless it goes into the rows there.
    // With held, only its kept rows are struck; its sides' other rows join held (on held's line and
    // in its colour, else false with nothing drawn).
    bool UprightHairlinePolygonI(const TGPBrush* brush, const TGPPen& pen, std::span<const TPoint> points,
                                 TGPHeldSides* held = nullptr);
    // Held's rows, each struck as often as held sides pass over it, as the polygons would have struck
    // them, and held emptied; ends hold every polygon held from (logical, on one upright line). False,
    // with nothing drawn, where the rows would not take a polygon there: with held empty, a check.
    bool StrikeHeldSides(const TGPPen& pen, const TPoint (&ends)[2], TGPHeldSides& held);
    TGPStatus FillEllipse(const TGPBrush& brush, float x, float y, float width, float height);
    TGPStatus FillEllipseI(const TGPBrush& brush, int x, int y, int width, int height);
    TGPStatus FillPieI(const TGPBrush& brush, int x, int y, int width, int height, float startAngle, float sweepAngle);
    // FillPieI then DrawPieI in one painter set-up; a null brush or pen leaves that part out.
    TGPStatus FillDrawPieI(const TGPBrush* brush, const TGPPen* pen, int x, int y, int width, int height,
                           float startAngle, float sweepAngle);
    TGPStatus FillPath(const TGPBrush& brush, const TGPGraphicsPath& path);
    TGPStatus FillClosedCurve2I(const TGPBrush& brush, const TPoint* points, int count, float tension,
                                TGPFillMode fillMode = FillModeAlternate);

    // ---- text ----
    // The text's top left at the layout rectangle's origin (its size is not used); lines break at
    // line feeds. Formats add no padding.
    TGPStatus DrawString(const String& text, const TGPFont& font, const TGPRectF& layout, const TGPStringFormat* format,
                         const TGPBrush& brush);
    // The box of the text drawn at the layout's origin: its advance width and line height.
    TGPStatus MeasureString(const String& text, const TGPFont& font, const TGPRectF& layout,
                            const TGPStringFormat* format, TGPRectF& boundingBox);

    // ---- images ----
    TGPStatus DrawImageI(const TGPImage& image, int x, int y);  // natural size
    TGPStatus DrawImageRectI(const TGPImage& image, int x, int y, int width, int height);
    // The source rectangle in srcUnit (pixels) of the image into the destination rectangle.
    TGPStatus DrawImageRectRectI(const TGPImage& image, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                                 int srcY, int srcWidth, int srcHeight, TGPUnit srcUnit = UnitPixel,
                                 const TGPImageAttributes* attributes = nullptr);

    // ---- clipping (in world units at the time of the call) ----
    TGPStatus SetClipRect(const TGPRectF& rect, TGPCombineMode mode = CombineModeReplace);
    TGPStatus SetClipRectI(const TGPRect& rect, TGPCombineMode mode = CombineModeReplace);
    TGPStatus SetClipPath(const TGPGraphicsPath& path, TGPCombineMode mode = CombineModeReplace);
    TGPStatus SetClipRegion(const TGPRegion& region, TGPCombineMode mode = CombineModeReplace);
    TGPStatus ResetClip();
    bool IsClipEmpty() const;
    // The bounds of what can be drawn (surface, the device's clip and this clip) in world units.
    TGPStatus GetVisibleClipBounds(TGPRectF& rect) const;
    bool IsVisible(float x, float y) const;

    struct Impl;
    Impl* impl() const { return impl_.get(); }  // null when the object was not made

private:
    std::unique_ptr<Impl> impl_;
};
