#pragma once
// Chart attributes painted onto a control's canvas through the chart canvas: the pictures of the
// attribute buttons and of the dialogs' choice grids.
#include "platform/graphics/GraphicsTypes.h"

class TCanvas;
class TCustomZebGradient;
class TZebBrush;
class TPen;

void PaintGradient(TCanvas& canvas, TCustomZebGradient& gradient, const TRect& rect);
// A horizontal line with the pen from x0 to x1 at y.
void PaintPenLine(TCanvas& canvas, TPen& pen, int x0, int x1, int y);
// The rectangle filled with the brush in its colour (and back colour for patterns).
void PaintBrushFill(TCanvas& canvas, TZebBrush& brush, const TRect& rect);
