#pragma once
// The format settings a text box publishes: frame, fill, font, effects, transparency. Visibility
// is left to the owner: a tool's box shows while the tool is active.
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/PanelZoom.h"
#include "platform/classes/Published.h"

template <class T>
void PublishShapeFormat(TPublishedBuilder<T>& b)
{
    b.PropEnum("Bevel", &T::Bevel, &T::SetBevel, bvNone, TBevelCutNames);
    b.Prop("BevelWidth", &T::BevelWidth, &T::SetBevelWidth, 2);
    b.Prop("Brush", &T::Brush, &T::SetBrush);
    b.Prop("Children", &T::Children, &T::SetChildren).Stored(&T::IsChildrenStored);
    b.PropEnum("ChildLayout", &T::ChildLayout, &T::SetChildLayout, slTopBottom, TZebShapeLayoutNames);
    b.PropColor("Color", &T::Color, &T::SetColor, clWhite);
    b.Prop("Emboss", &T::Emboss, &T::SetEmboss).Stored(&T::HasEmboss);
    b.Prop("Font", &T::Font, &T::SetFont);
    b.Prop("Frame", &T::Pen, &T::SetPen);
    // The gradient travels inside the brush.
    b.Prop("Gradient", &T::Gradient, &T::SetGradient).Stored(false);
    b.Prop("Picture", &T::Picture, &T::SetPicture).Stored(&T::HasPicture);
    b.Prop("Shadow", &T::Shadow, &T::SetShadow);
    b.Prop("ShapeCallout", &T::ShapeCallout, &T::SetShapeCallout).Stored(&T::HasShapeCallout);
    b.PropEnum("ShapeStyle", &T::ShapeStyle, &T::SetShapeStyle, fosRectangle, TChartObjectShapeStyleNames);
    b.Prop("Transparency", &T::Transparency, &T::SetTransparency, 0);
    b.Prop("Transparent", &T::Transparent, &T::SetTransparent).NoDefault().Stored(&T::IsTransparentStored);
}
