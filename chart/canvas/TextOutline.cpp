/*
 * Gets the outlines of text by writing it between BeginPath() and EndPath(), with the target's
 * font, alignment and background mode borrowed for the recording.
 */
#include "chart/canvas/TextOutline.h"

#include "chart/canvas/ZebFont.h"
#include "platform/graphics/DevicePath.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsObjects.h"

bool TextOutlinePath(TZebCanvas& canvas, std::span<const TPoint> at, std::span<const String> lines, int orientation,
                     std::vector<TPoint>& points, std::vector<Byte>& types)
{
    points.clear();
    types.clear();
    TCanvas* target = canvas.TargetCanvas();
    if (!target) return false;
    // The device font is the canvas font whatever the back end draws its own texts with.
    TFont& font = *target->Font();
    TFont saved;
    saved.Assign(&font);
    font.Assign(canvas.Font());
    font.SetOrientation(orientation);
    HDC dc = target->Handle();
    if (!dc) return false;
    const unsigned savedAlign = dc->GetTextAlign();
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    const int savedMode = dc->GetBkMode();
    dc->SetBkMode(TRANSPARENT);
    dc->BeginPath();
    // Stops at the shorter of the two spans: three lines with two points record two lines.
    for (size_t i = 0; i < lines.size() && i < at.size(); ++i) target->TextOut(at[i].X, at[i].Y, lines[i]);
    dc->EndPath();
    // Flattening comes first, so that GetPath() reads straight runs instead of curves.
    const bool ok = FlattenPath(dc) && GetPath(dc, points, types);
    // Comes after the reading, since it discards the path; it also clears one left by a failed
    // step.
    dc->AbortPath();
    dc->SetBkMode(savedMode);
    dc->SetTextAlign(savedAlign);
    font.Assign(&saved);
    return ok;
}
